/*
 * Ties the dialog's controls by validators to its own public text and index members, and moves one
 * group of settings through them. A factory picks the group by binding references to fields of a
 * configuration object. editaMarcaEje formats those fields into the dialog's members, shows it
 * and, once accepted, parses the members back through the references, so a cancelled dialog
 * changes no setting.
 */
#include "editors/axis/ui/marcas_dialogo.h"

#include "appkit/interaccion.h"
#include "editors/axis/nucleo/config_vista_eje.h"
#include "platform/texto.h"

#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <cmath>

namespace {

// The control clones the validator, so the local one may go, but the clone still points to
// destino: the string must live as long as the control. It fills the field when the dialog opens
// and takes the text back on OK.
wxTextCtrl* campoNumerico(wxWindow* padre, wxString* destino) {
    wxTextValidator v(wxFILTER_NUMERIC, destino);
    return new wxTextCtrl(padre, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT, v);
}

void fila(wxWindow* padre, wxFlexGridSizer* rejilla, const wxString& etiqueta, wxWindow* control) {
    rejilla->Add(new wxStaticText(padre, wxID_ANY, etiqueta), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rejilla->Add(control, 0, wxEXPAND | wxALL, 5);
}

// The leading number of a text, as the C library reads it (0 when none); a
// decimal comma counts as the point.
double real(const wxString& t) {
    // "2,5" becomes "2.5" and reads as 2.5; an infinite or NaN result turns into 0 so that it
    // can't reach the settings.
    const double v = plataforma::prefijoReal(plataforma::comaDecimalAPunto(t.utf8_string()).c_str());
    return std::isfinite(v) ? v : 0.0;
}
int32_t entero(const wxString& t) { return plataforma::prefijoEntero(t.utf8_str()); }

}  // namespace

MarcasEjeKVRDialog::MarcasEjeKVRDialog(wxWindow* parent, wxWindowID id, bool conPosicion, bool enPixeles)
    : wxDialog(parent, id, _("Marcas de acotación"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog") {
    auto* raiz = new wxBoxSizer(wxVERTICAL);

    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, _("Marcas"));
    auto* rejilla = new wxFlexGridSizer(2);
    rejilla->AddGrowableCol(1);
    wxWindow* panel = caja->GetStaticBox();
    // Texts without a control in the chosen layout keep what the caller put in them, and
    // editaMarcaEje reads them back all the same.
    if (enPixeles) {
        const wxString alturas[] = {"10", "12", "14", "16", "18"};
        auto* combo = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 5, alturas,
                                     wxCB_DROPDOWN, wxGenericValidator(&textoAltura));
        fila(panel, rejilla, _("Altura del texto"), combo);
        fila(panel, rejilla, _("Longitud fija"), campoNumerico(panel, &textoLongitudFija));
    } else {
        fila(panel, rejilla, _("Altura del texto"), campoNumerico(panel, &textoAltura));
        fila(panel, rejilla, _("Longitud marca"), campoNumerico(panel, &textoLongitud));
        fila(panel, rejilla, _("Longitud prolongación"), campoNumerico(panel, &textoProlongacion));
    }
    caja->Add(rejilla, 1, wxEXPAND);
    raiz->Add(caja, 0, wxEXPAND | wxALL, 5);

    auto* opciones = new wxBoxSizer(wxHORIZONTAL);
    const wxString alineaciones[] = {_("Sin texto"), _("Alinear a la izquierda"), _("Alinear a la derecha")};
    // The validator exchanges the selected index, so the order of the labels gives alineacionTexto
    // its meaning: the second entry is 1.
    opciones->Add(new wxRadioBox(this, wxID_ANY, _("Textos acotación"), wxDefaultPosition, wxDefaultSize, 3,
                                 alineaciones, 1, wxRA_SPECIFY_COLS, wxGenericValidator(&alineacionTexto)),
                  1, wxEXPAND | wxALL, 5);
    if (conPosicion) {
        const wxString posiciones[] = {_("Interior"), _("Exterior")};
        opciones->Add(new wxRadioBox(this, wxID_ANY, _("Posición texto"), wxDefaultPosition, wxDefaultSize, 2,
                                     posiciones, 1, wxRA_SPECIFY_COLS, wxGenericValidator(&posicionTexto)),
                      0, wxEXPAND | wxALL, 5);
    }
    raiz->Add(opciones, 0, wxEXPAND);
    raiz->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(raiz);
}

// The values bind by position to the reference members, so their order must follow the struct's
// declaration; swapping two doubles, such as length and extension, would still compile and edit
// the wrong field.
MarcaVistaEje MarcaVistaEje::corta(ConfigVistaEje& c) {
    return {c.AlturaMarcaCortaPixels,
            c.AlturaMarcaCorta,
            c.LongitudMarcaCorta,
            c.ProlongacionMarcaCorta,
            c.LongitudFijaMarcaCorta,
            c.TextoMarcaCorta,
            false};
}

MarcaVistaEje MarcaVistaEje::larga(ConfigVistaEje& c) {
    return {c.AlturaMarcaLargaPixels,
            c.AlturaMarcaLarga,
            c.LongitudMarcaLarga,
            c.ProlongacionMarcaLarga,
            c.LongitudFijaMarcaLarga,
            c.TextoMarcaLarga,
            false};
}

MarcaVistaEje MarcaVistaEje::singular(ConfigVistaEje& c) {
    return {c.AlturaPuntoSingularPixels,
            c.AlturaPuntoSingular,
            c.LongitudPuntoSingular,
            c.ProlongacionPuntoSingular,
            c.LongitudFijaPuntoSingular,
            c.TextoPuntoSingular,
            true};
}

// m is a copy, but its members are references: assigning to them changes the caller's
// configuration, which must outlive the call.
bool editaMarcaEje(wxWindow* parent, MarcaVistaEje m, bool enPixeles) {
    MarcasEjeKVRDialog d(parent, wxID_ANY, m.conPosicion, enPixeles);
    d.textoAltura = enPixeles ? wxString::Format("%d", m.alturaPixels)
                              : wxString(plataforma::formatea("%0.3lf", m.altura));
    // Three decimals survive the trip: a stored 1.23456 becomes "1.235" and is written back as
    // 1.235 on OK, even if untouched.
    d.textoLongitud = plataforma::formatea("%0.3lf", m.longitud);
    d.textoProlongacion = plataforma::formatea("%0.3lf", m.prolongacion);
    d.textoLongitudFija = wxString::Format("%d", m.longitudFija);
    decodificaTextoMarca(m.texto, d.alineacionTexto, d.posicionTexto);
    if (muestraModal(d) != wxID_OK)
        return false;
    // Only the height that the layout showed is written; the other keeps its stored value.
    if (enPixeles)
        m.alturaPixels = entero(d.textoAltura);
    else
        m.altura = real(d.textoAltura);
    m.longitud = real(d.textoLongitud);
    m.prolongacion = real(d.textoProlongacion);
    m.longitudFija = entero(d.textoLongitudFija);
    // Kinds without a position choice are stored with position 0, whatever decodificaTextoMarca
    // read from the old value.
    m.texto = codificaTextoMarca(d.alineacionTexto, m.conPosicion ? d.posicionTexto : 0);
    return true;
}
