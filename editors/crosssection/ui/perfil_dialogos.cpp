/*
 * Asks for the parameters of the section commands in two modal dialogs whose controls are bound by
 * validators to public members. The members fill the controls when the dialog opens, and an
 * accepted OK first validates the fields, then copies them back, so callers read the members
 * afterwards. Numbers stay as text in the members and are converted on request by the same parser
 * that validated them. The extension dialog also takes its starting values from one store shared
 * by the whole run and writes them back when destroyed.
 */
#include "editors/crosssection/ui/perfil_dialogos.h"

#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/numero_ctrl.h"
#include "platform/texto.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <cmath>

namespace {

// What the next extension dialog of the run starts with.
struct ValoresProlongar {
    int sentido = 0;
    int modo = 0;
    wxString codigo = "prolongado";
    wxString distancia = "0.000";
};

// The store is created on the first call and lives until the program ends. Callers get a reference
// to the one object, so a write through it is seen by the next dialog.
ValoresProlongar& valoresProlongar() {
    static ValoresProlongar valores;
    return valores;
}

// Turns the decimal comma into a point before parsing, so "2,5" is read as "2.5". The answer tells
// whether the text was a number; `valor` is to be used only when it is true.
bool esNumero(const wxString& texto, double& valor) {
    return plataforma::leeReal(plataforma::comaDecimalAPunto(texto.utf8_string()), valor);
}

// The order of the texts matters: the radio boxes store the chosen index in an int member, so
// moving an entry changes what a stored 0, 1 or 2 stands for.
wxArrayString opciones(std::initializer_list<const char*> textos) {
    wxArrayString r;
    for (const char* t : textos)
        r.Add(textoTraducido(t));
    return r;
}

}  // namespace

ValidadorCampo::ValidadorCampo(long estilo, wxString* valor, bool esNumero)
    : wxTextValidator(estilo, valor), esNumero_(esNumero) {}

ValidadorCampo ValidadorCampo::numero(wxString* valor) {
    // The character list only limits what can be typed. A text such as "1-e" is made of permitted
    // characters, so the flag passed as true makes Validate parse the whole text as well.
    ValidadorCampo v(wxFILTER_INCLUDE_CHAR_LIST, valor, true);
    // Written out: the toolkit's numeric filter has changed its set between versions.
    v.SetCharIncludes("0123456789.,+-eE");
    return v;
}

ValidadorCampo ValidadorCampo::nombre(wxString* valor) { return ValidadorCampo(wxFILTER_ALPHANUMERIC, valor, false); }

// Runs for each field when OK is pressed. The toolkit's character check comes first and the number
// check only if that found nothing, so a field reports a single reason. Answering false keeps the
// dialog open, with the focus on the field to correct.
bool ValidadorCampo::Validate(wxWindow* padre) {
    auto* campo = dynamic_cast<wxTextCtrl*>(GetWindow());
    // A disabled field must not block OK, since the user could not correct it.
    if (campo == nullptr || !campo->IsEnabled())
        return true;
    const wxString texto = campo->GetValue();
    wxString error = IsValid(texto);
    double valor = 0.0;
    if (error.empty() && esNumero_ && !esNumero(texto, valor))
        error = wxString::Format(textoTraducido("\"%s\" no es un número."), texto);
    if (error.empty())
        return true;
    muestraMensaje(error, textoTraducido("Error"), wxOK | wxICON_EXCLAMATION, padre);
    campo->SetFocus();
    return false;
}

// The explicit 0 drops whatever a failed parse may have left in `valor`. Since 0 is also a valid
// entry, a caller cannot tell the two cases apart from the result.
double numeroDeCampo(const wxString& texto) {
    double valor = 0.0;
    return esNumero(texto, valor) ? valor : 0.0;
}

// ---------------------------------------------------------------------------

PerfilDialog::PerfilDialog(wxWindow* padre, wxWindowID id, const wxString& titulo, const wxString& etiqueta)
    : wxDialog(padre, id, wxGetTranslation(titulo), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog") {
    auto* caja = new wxBoxSizer(wxVERTICAL);
    auto* aplicarA = new wxRadioBox(this, wxID_ANY, textoTraducido("Aplicar a"), wxDefaultPosition, wxDefaultSize,
                                    opciones({"Perfil actual", "Todos los perfiles"}), 0, wxRA_SPECIFY_ROWS,
                                    wxGenericValidator(&aplicar), "radioBox");
    caja->Add(aplicarA, 0, wxEXPAND | wxALL, 5);
    auto* rejilla = new wxFlexGridSizer(2);
    rejilla->AddGrowableCol(1);
    rejilla->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(etiqueta), wxDefaultPosition, wxDefaultSize, 0,
                                  "staticText"),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Created empty because the validator writes the text of `valor` into it when the dialog is
    // initialised.
    rejilla->Add(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                ValidadorCampo::numero(&valor), "text"),
                 1, wxEXPAND | wxALL, 5);
    caja->Add(rejilla, 1, wxEXPAND | wxALL, 5);
    caja->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(caja);
}

// ---------------------------------------------------------------------------

ProlongarPerfilDialog::ProlongarPerfilDialog(wxWindow* padre, wxWindowID id)
    : wxDialog(padre, id, textoTraducido("Prolongar perfil"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      sentido(valoresProlongar().sentido),
      modo(valoresProlongar().modo),
      codigo(valoresProlongar().codigo),
      distancia(valoresProlongar().distancia) {
    // The members already hold the stored values here, as they are set in the initialiser list;
    // the validators below take their addresses and show those values on opening.
    auto* caja = new wxBoxSizer(wxVERTICAL);
    auto* rejilla = new wxFlexGridSizer(2);
    rejilla->AddGrowableCol(1);
    rejilla->Add(new wxStaticText(this, wxID_ANY, textoTraducido("Distancia")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rejilla->Add(new NumeroCtrl(this, ID_DISTANCIA, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                                ValidadorCampo::numero(&distancia), "text"),
                 0, wxEXPAND | wxALL, 5);
    rejilla->Add(new wxStaticText(this, wxID_ANY, textoTraducido("Código")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rejilla->Add(new NombreCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                                ValidadorCampo::nombre(&codigo), "text"),
                 0, wxEXPAND | wxALL, 5);
    caja->Add(rejilla, 0, wxEXPAND | wxALL, 5);

    auto* fila = new wxBoxSizer(wxHORIZONTAL);
    fila->Add(new wxRadioBox(this, wxID_ANY, textoTraducido("Sentido"), wxDefaultPosition, wxDefaultSize,
                             opciones({"Izquierda", "Derecha", "Ambos"}), 0, wxRA_SPECIFY_ROWS,
                             wxGenericValidator(&sentido), "radioBox"),
              1, wxEXPAND | wxALL, 5);
    auto* modos = new wxRadioBox(this, ID_MODO, textoTraducido("Modo"), wxDefaultPosition, wxDefaultSize,
                                 opciones({"Horizontal", "Pendiente", "Intersección"}), 0, wxRA_SPECIFY_ROWS,
                                 wxGenericValidator(&modo), "radioBox");
    fila->Add(modos, 1, wxEXPAND | wxALL, 5);
    caja->Add(fila, 1, wxEXPAND | wxALL, 5);
    caja->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(caja);
    modos->Bind(wxEVT_RADIOBOX, &ProlongarPerfilDialog::OnModo, this);
}

// Can store without asking how the dialog ended, because the validators change the members only on
// an accepted OK. A caller that assigns to these members before the dialog is destroyed also
// changes what the next one starts with.
ProlongarPerfilDialog::~ProlongarPerfilDialog() {
    ValoresProlongar& v = valoresProlongar();
    v.sentido = sentido;
    v.modo = modo;
    v.codigo = codigo;
    v.distancia = distancia;
}

// The sign is dropped because the side is chosen separately in `sentido`: "-2,5" gives 2.5.
double ProlongarPerfilDialog::getDistancia() const { return std::fabs(numeroDeCampo(distancia)); }

// Index 2 is "Intersección"; choosing 0 or 1 enables the field again. While it is disabled,
// ValidadorCampo::Validate skips it.
void ProlongarPerfilDialog::OnModo(wxCommandEvent& evento) {
    // An extension to the other sections needs no distance.
    habilitaControl(evento.GetSelection() != 2, ID_DISTANCIA, this);
}
