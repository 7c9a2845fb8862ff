/*
 * Builds a text field and a file picker side by side and keeps both in step with a string the
 * caller owns. The text validator holds a pointer to that string, so the string must outlive the
 * panel. A pick runs through OnFichero, which fills the field, then the string, and then lets the
 * event travel on.
 */
#include "appkit/fichero_panel.h"

#include "appkit/ventanas.h"

#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {
constexpr int ID_SELECTOR = 5999;
}

wxBEGIN_EVENT_TABLE(FicheroPanel, wxPanel)
    EVT_FILEPICKER_CHANGED(ID_SELECTOR, FicheroPanel::OnFichero)
wxEND_EVENT_TABLE()

FicheroPanel::FicheroPanel(wxWindow* padre, int id, int tipo, bool guardar, wxString* fichero, long estiloTexto,
                           const char* titulo, int ancho, int alto)
    : wxPanel(padre, id, wxDefaultPosition, wxSize(ancho, alto), wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    // With a title the field is a child of the static box, so a grandchild of the panel; this flag
    // carries data transfer down to its validator.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    wxBoxSizer* sizer;
    wxWindow* dentro = this;
    if (titulo != nullptr) {
        auto* caja = new wxStaticBoxSizer(wxHORIZONTAL, this, textoTraducido(titulo));
        dentro = caja->GetStaticBox();
        sizer = caja;
    } else {
        sizer = new wxBoxSizer(wxHORIZONTAL);
    }
    texto_ = new wxTextCtrl(dentro, wxID_ANY, fichero != nullptr ? *fichero : wxString(), wxDefaultPosition,
                            wxSize(ancho, alto), estiloTexto, wxTextValidator(wxFILTER_NONE, fichero), "text");
    sizer->Add(texto_, 1, wxEXPAND | (titulo != nullptr ? wxALL : 0), titulo != nullptr ? 5 : 0);
    // A kind outside the table falls back to filter 0, so -1 does not index before the array.
    const int indice = tipo >= 0 && tipo < NUM_COMODINES_FICHERO ? tipo : 0;
    const long modo = guardar ? wxFLP_SAVE | wxFLP_OVERWRITE_PROMPT : wxFLP_OPEN | wxFLP_FILE_MUST_EXIST;
    selector_ = new wxFilePickerCtrl(dentro, ID_SELECTOR, wxEmptyString, wxEmptyString,
                                     wxString::FromUTF8(comodinesFichero[indice]), wxDefaultPosition, wxDefaultSize,
                                     modo, wxDefaultValidator, "filepicker");
    sizer->Add(selector_, 0, titulo != nullptr ? wxALL : wxTOP, 5);
    SetSizer(sizer);
    Fit();
    // Applied after Fit so that a given size wins: 300 and -1 give 300 wide at the fitted height.
    SetSize(wxDefaultCoord, wxDefaultCoord, ancho, alto, wxSIZE_USE_EXISTING);
}

void FicheroPanel::OnFichero(wxFileDirPickerEvent& evento) {
    texto_->SetValue(evento.GetPath());
    // The string must be filled before Skip, because the parent's handler may read it.
    TransferDataFromWindow();
    evento.Skip();
}
