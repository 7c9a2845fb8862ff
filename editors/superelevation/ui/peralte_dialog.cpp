/*
 * Edits a row as three texts and two ticks, which validators carry between the members and the
 * controls. A caller puts the row's texts into textos and then calls cargaFila, which derives the
 * crown tick from the table and fills the controls. After OK the members hold what was typed;
 * aplicaFila then settles the texts for a crown, and pk, izquierdo and derecho read them as
 * numbers. For a crown, those numbers are therefore to be read after aplicaFila.
 */
#include "editors/superelevation/ui/peralte_dialog.h"

#include "appbase/serializable.h"
#include "appkit/ventanas.h"
#include "platform/texto.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <cmath>

DialogoGrid::DialogoGrid(wxWindow* parent, int id, const wxString& titulo)
    : wxDialog(parent, id, titulo, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog") {}

void DialogoGrid::cargaFila(Serializable*, int) {}
void DialogoGrid::aplicaFila() {}

wxBEGIN_EVENT_TABLE(PeralteDialog, DialogoGrid)
    EVT_CHECKBOX(PeralteDialog::ID_BOMBEO, PeralteDialog::OnBombeo)
    EVT_CHECKBOX(PeralteDialog::ID_INTERPOLAR, PeralteDialog::OnInterpolar)
wxEND_EVENT_TABLE()

PeralteDialog::PeralteDialog(wxWindow* parent, int id) : DialogoGrid(parent, id, textoTraducido("Peralte")) {
    // The validators keep pointers to these three elements: their texts may be changed later, but
    // the vector must not be resized, which could move them.
    textos.assign(3, "0.000");
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* marco = caja->GetStaticBox();
    auto* rejilla = new wxFlexGridSizer(2, 4, 0);
    rejilla->AddGrowableCol(1);
    auto etiqueta = [&](const char* texto) {
        rejilla->Add(new wxStaticText(marco, wxID_ANY, textoTraducido(texto)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    const struct {
        const char* etiqueta;
        int id;
    } campos[3] = {{"P.K.", wxID_ANY}, {"Izquierdo", ID_IZQUIERDO}, {"Derecho", ID_DERECHO}};
    for (size_t i = 0; i < 3; ++i) {
        etiqueta(campos[i].etiqueta);
        // Digits, sign, point and the decimal comma that Spanish users type.
        wxTextValidator v(wxFILTER_INCLUDE_CHAR_LIST, &textos[i]);
        v.SetCharIncludes("0123456789.,-+eE");
        rejilla->Add(new wxTextCtrl(marco, campos[i].id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                                    v),
                     1, wxEXPAND | wxALL, 5);
    }
    etiqueta("Bombeo");
    rejilla->Add(new wxCheckBox(marco, ID_BOMBEO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxGenericValidator(&bombeo)),
                 1, wxEXPAND | wxALL, 5);
    etiqueta("Interpolar");
    rejilla->Add(new wxCheckBox(marco, ID_INTERPOLAR, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxGenericValidator(&interpolar)),
                 1, wxEXPAND | wxALL, 5);
    caja->Add(rejilla, 1, wxEXPAND);
    principal->Add(caja, 1, wxEXPAND | wxALL, 5);
    principal->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(principal);
    Centre(wxBOTH);
}

double PeralteDialog::numero(size_t i) const {
    // A missing cell counts as 0.0, as does a text whose number is infinite or not a number; "2,5"
    // gives 2.5.
    if (i >= textos.size())
        return 0.0;
    const double v = plataforma::prefijoReal(plataforma::comaDecimalAPunto(textos[i].utf8_string()).c_str());
    return std::isfinite(v) ? v : 0.0;
}

void PeralteDialog::aplicaFila() {
    // Has to run after the transfer from the controls, which would otherwise overwrite the crown
    // values with the disabled fields' texts.
    if (bombeo && textos.size() >= 3)
        textos[1] = textos[2] = "-2.000";
}

void PeralteDialog::cargaFila(Serializable* tabla, int fila) {
    if (tabla && fila >= 0) {
        const double izquierdo = leeValorReal(tabla->getValor(fila, 1));
        const double derecho = leeValorReal(tabla->getValor(fila, 2));
        // Exact comparison on both sides: -2.0 with -1.999 is not a crown.
        bombeo = izquierdo == -2.0 && derecho == -2.0;
    } else {
        bombeo = false;
    }
    TransferDataToWindow();
    // Setting a check box from code sends no event, so OnBombeo does not run and the fields are
    // set here.
    habilitaControl(!bombeo, ID_IZQUIERDO, this);
    habilitaControl(!bombeo, ID_DERECHO, this);
}

void PeralteDialog::OnBombeo(wxCommandEvent& evento) {
    // Only the fields' enabled state changes here; their texts stay, so unticking gives back what
    // was typed.
    const bool marcado = evento.IsChecked();
    habilitaControl(!marcado, ID_IZQUIERDO, this);
    habilitaControl(!marcado, ID_DERECHO, this);
}

void PeralteDialog::OnInterpolar(wxCommandEvent& evento) {
    const bool marcado = evento.IsChecked();
    habilitaControl(!marcado, ID_BOMBEO, this);
    habilitaControl(!marcado, ID_IZQUIERDO, this);
    habilitaControl(!marcado, ID_DERECHO, this);
}
