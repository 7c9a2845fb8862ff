/*
 * Searches a table by example: the panel builds one value control per column, boolean columns
 * excepted, and looks for rows that resemble the values entered. Changing a value only marks the
 * search as stale; the next click on Siguiente runs it, and further clicks walk its results with
 * two iterators, the current one and the end of the exact matches. Each row reached goes as a menu
 * event from the panel to the dialog, which sends it on to its own parent as an EventoBuscar.
 */
#include "appkit/buscar_dialog.h"

#include "appbase/busqueda.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/validador_color.h"
#include "appkit/ventanas.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <iterator>

namespace {
constexpr int ID_SIGUIENTE = 5999;
constexpr int ID_ANTERIOR = 6000;
// Shared by the value controls of all columns, so one set of event table entries serves them all.
constexpr int ID_VALOR = 6001;
}  // namespace

wxBEGIN_EVENT_TABLE(SerializableBuscarPanel, wxPanel)
    EVT_BUTTON(ID_SIGUIENTE, SerializableBuscarPanel::OnSiguiente)
    EVT_BUTTON(ID_ANTERIOR, SerializableBuscarPanel::OnAnterior)
    EVT_TEXT(ID_VALOR, SerializableBuscarPanel::OnCambio)
    EVT_COLOURPICKER_CHANGED(ID_VALOR, SerializableBuscarPanel::OnCambioColor)
    EVT_UPDATE_UI(ID_VALOR, SerializableBuscarPanel::OnUpdateUIValor)
wxEND_EVENT_TABLE()

SerializableBuscarPanel::SerializableBuscarPanel(wxWindow* padre, int id, Serializable* tablaBuscada)
    : wxPanel(padre, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      tabla(tablaBuscada),
      numColumnas(tablaBuscada != nullptr ? tablaBuscada->getNumColumnas() : 0),
      valores(static_cast<size_t>(numColumnas)) {
    actual = finExactas = resultados.end();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, textoTraducido("Campos"));
    wxWindow* dentro = caja->GetStaticBox();
    auto* rejilla = new wxFlexGridSizer(4, numColumnas, 0);
    for (int c = 0; c < numColumnas; ++c) {
        std::string nombre, opciones;
        int tipo = Serializable::TEXTO;
        tabla->describeColumna(c, nombre, tipo, opciones);
        rejilla->Add(new wxStaticText(dentro, wxID_ANY, textoTraducido(nombre.c_str()), wxDefaultPosition,
                                      wxDefaultSize, 0, "staticText"),
                     0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        // The text validators keep this address and read and write the value through it, so
        // valores must not be resized once the controls exist.
        wxString* valor = &valores[static_cast<size_t>(c)];
        wxWindow* control = nullptr;
        switch (tipo) {
        case Serializable::TEXTO:
            control = new wxTextCtrl(dentro, ID_VALOR, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                                     wxTextValidator(wxFILTER_NONE, valor), "text");
            break;
        case Serializable::REAL:
            control = new wxTextCtrl(dentro, ID_VALOR, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                                     wxTextValidator(wxFILTER_NUMERIC, valor), "text");
            break;
        case Serializable::COLOR:
            control = new wxColourPickerCtrl(dentro, ID_VALOR, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                             wxCLRP_DEFAULT_STYLE, ValidadorColor(valor), "colourpicker");
            break;
        case Serializable::OPCION: {
            wxArrayString lista;
            for (const std::string& o : separaOpciones(opciones))
                lista.Add(wxString::FromUTF8(o));
            *valor = lista[0];
            control = new wxComboBox(dentro, ID_VALOR, wxEmptyString, wxDefaultPosition, wxDefaultSize, lista,
                                     wxCB_READONLY, wxGenericValidator(valor), "comboBox");
            break;
        }
        default:  // booleans: the label stands alone
            break;
        }
        if (control != nullptr)
            rejilla->Add(control, 0, wxEXPAND | wxALL, 5);
    }
    caja->Add(rejilla, 0, wxEXPAND);
    sizer->Add(caja, 0, wxEXPAND | wxALL, 5);
    auto* botones = new wxBoxSizer(wxHORIZONTAL);
    botones->Add(new wxButton(this, ID_ANTERIOR, textoTraducido("Anterior")), 0, wxALL, 5);
    botones->Add(new wxButton(this, ID_SIGUIENTE, textoTraducido("Siguiente")), 0, wxALL, 5);
    botones->Add(new wxButton(this, wxID_CANCEL, textoTraducido("Cancelar")), 0, wxALL, 5);
    sizer->Add(botones, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(sizer);
    TransferDataToWindow();
}

// Leaves one text per column, in column order; a boolean column, which has no control, gives an
// empty one.
void SerializableBuscarPanel::getValores(std::vector<std::string>& lista) {
    TransferDataFromWindow();
    lista.clear();
    for (const wxString& v : valores)
        lista.emplace_back(v.utf8_str());
}

void SerializableBuscarPanel::informa(const char* mensaje) {
    muestraMensaje(textoTraducido(mensaje), textoTraducido("Buscar"), wxOK | wxICON_INFORMATION);
}

void SerializableBuscarPanel::reporta() {
    // Callers must leave actual on a result, as it is dereferenced here. The row is kept in a
    // member because the event carries its address.
    fila = *actual;
    wxCommandEvent evento(wxEVT_MENU, wxID_FIND);
    evento.SetEventObject(this);
    evento.SetClientData(&fila);
    procesaEnPadre(this, evento);
}

// With five results of which two are exact, the first click reports result 0 and the second result
// 1; the third moves to 2, the end of the exact ones, steps back to 1, says that there are no more
// and reports 1 again.
void SerializableBuscarPanel::OnSiguiente(wxCommandEvent&) {
    bool sinCoincidencia = false;
    if (nuevaBusqueda) {
        std::vector<std::string> lista;
        getValores(lista);
        const int n = tabla != nullptr ? buscaSimilares(*tabla, lista, resultados) : -1;
        if (n <= 0) {
            informa(
                "No hay ningún elemento que coincida con los parámetros de búsqueda.\n"
                "Se marcará la fila más cercana.");
            // Keeps the test further down from showing a second message for the same click.
            sinCoincidencia = true;
        }
        // The old positions may belong to results that the search has replaced, so both iterators
        // are taken again. The first n results count as the exact matches, hence finExactas n
        // places on.
        actual = finExactas = resultados.begin();
        if (n > 0)
            std::advance(finExactas, n);
        nuevaBusqueda = false;
    } else if (actual != finExactas) {
        ++actual;
    }
    if (resultados.empty())
        return;
    // Tested before the end of the exact matches: when all results are exact the two ends are the
    // same, and this message is the one shown.
    if (actual == resultados.end()) {
        actual = std::prev(resultados.end());
        informa("Se ha llegado al último elemento de la búsqueda.");
    } else if (!sinCoincidencia && actual == finExactas) {
        // Without exact matches actual is already on the first result, and there is nothing before
        // it to step back to.
        if (actual != resultados.begin())
            --actual;
        informa("No hay más elementos que coincidan con los parámetros de búsqueda.");
    }
    reporta();
}

// Walks back only through results already found; at the first one it says so and reports that row
// again. With no results it returns before the iterators are used.
void SerializableBuscarPanel::OnAnterior(wxCommandEvent&) {
    if (resultados.empty())
        return;
    if (actual == resultados.begin())
        informa("Se ha llegado al primer elemento de la búsqueda");
    else
        --actual;
    reporta();
}

void SerializableBuscarPanel::OnCambio(wxCommandEvent& evento) {
    nuevaBusqueda = true;
    evento.Skip();
}

void SerializableBuscarPanel::OnCambioColor(wxColourPickerEvent& evento) {
    nuevaBusqueda = true;
    evento.Skip();
}

void SerializableBuscarPanel::OnUpdateUIValor(wxUpdateUIEvent&) {
    // Reads the controls on each update pass, so that valores follows what is entered. Siguiente
    // needs one non-empty value; Anterior also needs a search made since the last change.
    TransferDataFromWindow();
    bool alguno = false;
    for (const wxString& v : valores)
        alguno = alguno || !v.empty();
    habilitaControl(alguno, ID_SIGUIENTE, this);
    habilitaControl(alguno && !nuevaBusqueda, ID_ANTERIOR, this);
}

wxBEGIN_EVENT_TABLE(SerializableBuscarDialog, wxDialog)
    EVT_MENU(wxID_FIND, SerializableBuscarDialog::OnEncontrado)
wxEND_EVENT_TABLE()

SerializableBuscarDialog::SerializableBuscarDialog(wxWindow* padre, int id, Serializable* tabla)
    : wxDialog(padre, id, textoTraducido("Buscar en la tabla"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel_ = new SerializableBuscarPanel(this, wxID_ANY, tabla);
    sizer->Add(panel_, 0, 0, 0);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
}

void SerializableBuscarDialog::OnEncontrado(wxCommandEvent& evento) {
    // The pointer leads to the panel's own member, so the row is copied into the new event;
    // without a row nothing is sent.
    const auto* fila = static_cast<const int*>(evento.GetClientData());
    if (fila == nullptr)
        return;
    EventoBuscar encontrado(GetId());
    encontrado.SetEventObject(this);
    encontrado.fila = *fila;
    procesaEnPadre(this, encontrado);
}
