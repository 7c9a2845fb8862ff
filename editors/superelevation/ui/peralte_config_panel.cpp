/*
 * Shows the cant settings in controls tied by validators to text members, and turns those texts
 * back into settings. Values travel from configuracion through actualizaTextos into the texts, and
 * through TransferDataToWindow into the controls; escribeConfiguracion goes the opposite way and
 * then stores the result. After a change to configuracion both steps are needed, in that order, or
 * the controls show the earlier values.
 */
#include "editors/superelevation/ui/peralte_config_panel.h"

#include "appkit/validador_color.h"
#include "appkit/ventanas.h"
#include "editors/superelevation/ui/ajustes_peralte.h"
#include "platform/texto.h"

#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

namespace {

// Text that setHtml does not accept as a colour gives back `actual`, so a bad entry leaves the
// setting unchanged.
ColorRGBA color(const wxString& t, ColorRGBA actual) {
    ColorRGBA c(0, 0, 0);
    return c.setHtml(t.utf8_string()) ? c : actual;
}

wxString html(ColorRGBA c) { return wxString::FromUTF8(c.getHtml()); }

}  // namespace

PeralteConfigPanel::PeralteConfigPanel(wxWindow* parent, int id, bool pixels)
    : ConfigPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      configuracion(configPeralteGuardada()),
      alturaEnPixels(pixels) {
    // The validators below point at these texts, so they are filled before a transfer can show
    // them.
    actualizaTextos();
    auto* principal = new wxBoxSizer(wxVERTICAL);

    auto* colores = new wxStaticBoxSizer(wxVERTICAL, this, textoTraducido("Colores"));
    wxWindow* caja = colores->GetStaticBox();
    auto* rejilla = new wxFlexGridSizer(2, 0, 0);
    rejilla->AddGrowableCol(1);
    // Each validator receives the address of its panel member, so the members must stay in place
    // as long as the controls.
    for (auto [etiqueta, texto] : {std::pair<const char*, wxString*>{"Peralte izquierdo", &textoColorIzquierdo},
                                   {"Peralte derecho", &textoColorDerecho},
                                   {"Texto P.K.", &textoColorTexto},
                                   {"Línea acotación", &textoColorLinea}}) {
        rejilla->Add(new wxStaticText(caja, wxID_ANY, textoTraducido(etiqueta)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        rejilla->Add(new wxColourPickerCtrl(caja, wxID_ANY, *wxWHITE, wxDefaultPosition, wxDefaultSize,
                                            wxCLRP_DEFAULT_STYLE, ValidadorColor(texto)),
                     1, wxEXPAND | wxALL, 5);
    }
    colores->Add(rejilla, 1, wxEXPAND);
    principal->Add(colores, 0, wxEXPAND | wxALL, 5);

    auto* acotacion = new wxStaticBoxSizer(wxHORIZONTAL, this, textoTraducido("Acotación"));
    wxWindow* caja2 = acotacion->GetStaticBox();
    acotacion->Add(new wxStaticText(caja2, wxID_ANY, textoTraducido("Altura del texto")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Just one of the two heights gets a control. The other's text stays as actualizaTextos wrote
    // it, and escribeConfiguracion reads it back from there.
    if (alturaEnPixels) {
        const wxString opciones[] = {"10", "12", "14", "16", "18"};
        acotacion->Add(new wxComboBox(caja2, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 5, opciones, 0,
                                      wxGenericValidator(&textoAlturaPixels), "comboBox"),
                       1, wxALL, 5);
    } else {
        acotacion->Add(new wxTextCtrl(caja2, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                                      wxTextValidator(wxFILTER_NUMERIC, &textoAltura), "text"),
                       1, wxALL, 5);
    }
    principal->Add(acotacion, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(principal);
}

void PeralteConfigPanel::actualizaTextos() {
    textoColorIzquierdo = html(configuracion.colorIzquierdo);
    textoColorDerecho = html(configuracion.colorDerecho);
    textoColorTexto = html(configuracion.colorTexto);
    textoColorLinea = html(configuracion.colorLinea);
    textoAlturaPixels = wxString::FromUTF8(plataforma::formatea("%d", configuracion.alturaTextoPixels));
    // Three decimals, so a height of 2.5 is shown as 2.500.
    textoAltura = wxString::FromUTF8(plataforma::formatea("%0.3lf", configuracion.alturaTexto));
}

void PeralteConfigPanel::restauraDefecto() {
    // Affects the panel's copy and its controls; the stored settings change when
    // escribeConfiguracion runs.
    configuracion.restauraDefecto();
    actualizaTextos();
    TransferDataToWindow();
}

void PeralteConfigPanel::leeConfiguracion(wxConfigBase*) {
    configuracion = configPeralteGuardada();
    actualizaTextos();
    TransferDataToWindow();
}

void PeralteConfigPanel::escribeConfiguracion(wxConfigBase* config) {
    // Must come first: the lines below read the text members, which hold the old values until the
    // controls are transferred.
    TransferDataFromWindow();
    configuracion.colorIzquierdo = color(textoColorIzquierdo, configuracion.colorIzquierdo);
    configuracion.colorDerecho = color(textoColorDerecho, configuracion.colorDerecho);
    configuracion.colorTexto = color(textoColorTexto, configuracion.colorTexto);
    configuracion.colorLinea = color(textoColorLinea, configuracion.colorLinea);
    configuracion.alturaTextoPixels = leeAlturaPixels(textoAlturaPixels.utf8_string());
    configuracion.alturaTexto = leeAlturaUnidades(textoAltura.utf8_string());
    escribeConfigPeralte(configuracion, config);
}
