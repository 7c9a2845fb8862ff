/*
 * Shows the axis display settings as a form and stores them on request. Values go from
 * configuracion to the text members, which validators tie to the controls, and come back the same
 * way when saving. Controls, texts and configuracion are thus three copies that can differ while
 * the user edits: actualizaTextos refreshes the texts from configuracion, and
 * TransferDataFromWindow must run before the texts are read back.
 */
#include "editors/axis/ui/eje_config_panel.h"

#include "appkit/ventanas.h"

#include "appkit/validador_color.h"
#include "editors/axis/ui/ajustes_eje.h"
#include "editors/axis/ui/marcas_dialogo.h"
#include "platform/texto.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <cmath>

namespace {


// A decimal comma becomes a point before parsing, so "2,5" is read as "2.5". Infinity and NaN give
// 0, which keeps the stored intervals finite.
double real(const wxString& t) {
    const double v = plataforma::prefijoReal(plataforma::comaDecimalAPunto(t.utf8_string()).c_str());
    return std::isfinite(v) ? v : 0.0;
}

// Text that setHtml rejects gives the default ColorRGBA, not the black that c starts with.
ColorRGBA color(const wxString& t) {
    ColorRGBA c(0, 0, 0);
    return c.setHtml(t.ToStdString()) ? c : ColorRGBA();
}

}  // namespace

// The buttons are children of the static box, and their clicks travel up to this panel. The ids
// here must match those given to boton in the constructor.
wxBEGIN_EVENT_TABLE(EjeConfigKVRPanel, ConfigPanel)
    EVT_BUTTON(EjeConfigKVRPanel::ID_MARCAS_CORTAS, EjeConfigKVRPanel::editaMarcasCortas)
    EVT_BUTTON(EjeConfigKVRPanel::ID_MARCAS_LARGAS, EjeConfigKVRPanel::editaMarcasLargas)
    EVT_BUTTON(EjeConfigKVRPanel::ID_PUNTOS_SINGULARES, EjeConfigKVRPanel::editaPuntosSingulares)
wxEND_EVENT_TABLE()

EjeConfigKVRPanel::EjeConfigKVRPanel(wxWindow* parent, int id, int modoDinamico)
    : ConfigPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      configuracion(configVistaEjeGuardada()) {
    actualizaTextos();

    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, textoTraducido("Opciones"));
    wxWindow* panel = caja->GetStaticBox();
    // Four columns: label, interval, colour and button. Every row must add exactly four cells,
    // with vacio filling the gaps, or later controls slide into the wrong column. Column 2, the
    // colour, takes the spare width.
    auto* rejilla = new wxFlexGridSizer(4, 0, 0);
    rejilla->AddGrowableCol(2);
    auto etiqueta = [&](const char* texto) {
        rejilla->Add(new wxStaticText(panel, wxID_ANY, textoTraducido(texto)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    // The validator keeps the address of the string, not a copy, so it has to be a member that
    // outlives the control.
    auto intervalo = [&](wxString* texto) {
        rejilla->Add(new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                                    wxTextValidator(wxFILTER_NUMERIC, texto)),
                     0, wxALL, 5);
    };
    auto vacio = [&] { rejilla->AddSpacer(0); };
    auto selector = [&](wxString* texto) {
        rejilla->Add(new wxColourPickerCtrl(panel, wxID_ANY, *wxWHITE, wxDefaultPosition, wxDefaultSize,
                                            wxCLRP_DEFAULT_STYLE, ValidadorColor(texto)),
                     1, wxEXPAND | wxALL, 5);
    };
    auto boton = [&](int idBoton) {
        rejilla->Add(new wxButton(panel, idBoton, textoTraducido("Opciones...")), 0, wxALL, 5);
    };
    etiqueta("Intervalo marcas cortas");
    intervalo(&textoIntervaloCorta);
    selector(&textoColorMarcaCorta);
    boton(ID_MARCAS_CORTAS);
    etiqueta("Intervalo marcas largas");
    intervalo(&textoIntervaloLarga);
    selector(&textoColorMarcaLarga);
    boton(ID_MARCAS_LARGAS);
    etiqueta("Puntos singulares");
    vacio();
    selector(&textoColorPuntoSingular);
    boton(ID_PUNTOS_SINGULARES);
    // Element kinds have only a colour, so the interval and button cells are left empty.
    for (auto [texto, destino] : {std::pair<const char*, wxString*>{"Recta", &textoColorRecta},
                                  {"Curva", &textoColorCurva},
                                  {"Clotoide", &textoColorClotoide}}) {
        etiqueta(texto);
        vacio();
        selector(destino);
        vacio();
    }
    caja->Add(rejilla, 1, wxEXPAND);
    SetSizerAndFit(caja);

    // Comes after actualizaTextos, which sets dinamica from the stored settings; here the mode
    // asked for by the caller replaces it.
    dinamica = modoDinamico != 0;
    configuracion.AcotacionDinamica = dinamica;
}

void EjeConfigKVRPanel::actualizaTextos() {
    dinamica = configuracion.AcotacionDinamica;
    // Intervals are shown with three decimals, so 2.5 appears as 2.500, and saving reads back this
    // rounded text.
    textoIntervaloCorta = plataforma::formatea("%0.3lf", configuracion.IntervaloMarcaCorta);
    textoIntervaloLarga = plataforma::formatea("%0.3lf", configuracion.IntervaloMarcaLarga);
    textoColor = configuracion.Color.getHtml();
    textoColorMarcaCorta = configuracion.ColorMarcaCorta.getHtml();
    textoColorMarcaLarga = configuracion.ColorMarcaLarga.getHtml();
    textoColorPuntoSingular = configuracion.ColorPuntoSingular.getHtml();
    textoColorRecta = configuracion.ColorRecta.getHtml();
    textoColorCurva = configuracion.ColorCurva.getHtml();
    textoColorClotoide = configuracion.ColorClotoide.getHtml();
}

void EjeConfigKVRPanel::restauraDefecto() {
    configuracion.restauraDefecto();
    actualizaTextos();
}

void EjeConfigKVRPanel::leeConfiguracion(wxConfigBase*) {
    configuracion = configVistaEjeGuardada();
    actualizaTextos();
}

void EjeConfigKVRPanel::escribeConfiguracion(wxConfigBase* config) {
    // Brings the edits from the controls into the texts; without it the conversions below would
    // store the previous values.
    TransferDataFromWindow();
    configuracion.AcotacionDinamica = dinamica;
    configuracion.IntervaloMarcaCorta = real(textoIntervaloCorta);
    configuracion.IntervaloMarcaLarga = real(textoIntervaloLarga);
    // No control of this page is tied to textoColor, so this colour just makes the round trip
    // through its HTML form.
    configuracion.Color = color(textoColor);
    configuracion.ColorMarcaCorta = color(textoColorMarcaCorta);
    configuracion.ColorMarcaLarga = color(textoColorMarcaLarga);
    configuracion.ColorPuntoSingular = color(textoColorPuntoSingular);
    configuracion.ColorRecta = color(textoColorRecta);
    configuracion.ColorCurva = color(textoColorCurva);
    configuracion.ColorClotoide = color(textoColorClotoide);
    escribeConfigVistaEje(configuracion, config);
}

// Pending edits are taken into the texts before the dialog opens. They reach configuracion only in
// escribeConfiguracion, and the same holds for the other two buttons.
void EjeConfigKVRPanel::editaMarcasCortas(wxCommandEvent&) {
    TransferDataFromWindow();
    editaMarcaEje(this, MarcaVistaEje::corta(configuracion), dinamica);
}

void EjeConfigKVRPanel::editaMarcasLargas(wxCommandEvent&) {
    TransferDataFromWindow();
    editaMarcaEje(this, MarcaVistaEje::larga(configuracion), dinamica);
}

void EjeConfigKVRPanel::editaPuntosSingulares(wxCommandEvent&) {
    TransferDataFromWindow();
    editaMarcaEje(this, MarcaVistaEje::singular(configuracion), dinamica);
}
