/*
 * Builds the page of grade-line display settings and moves values between three layers: the
 * settings copy, one text per setting, and the controls. Each control is tied to its text by
 * address, so a transfer to or from the window carries the whole page at once. Loading or
 * restoring defaults changes the copy, then actualizaTextos formats it into the texts and shows
 * them. Storing runs the other way: escribeConfiguracion collects the texts, parses each one,
 * keeps the old value where the new one is unusable, writes the copy out and shows the result
 * again.
 */
#include "editors/gradeline/ui/rasante_config_panel.h"

#include "appkit/interaccion.h"
#include "appkit/validador_color.h"
#include "appkit/ventanas.h"
#include "canvas/numero_ctrl.h"
#include "editors/gradeline/ui/ajustes_rasante.h"
#include "platform/texto.h"

#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <cmath>

namespace {

// The number at the start of a text typed by the user (a decimal comma
// counts as a point); NaN when there is none.
double real(const wxString& t) {
    // The count of characters read tells a typed 0 from a text with no number. "2,5" gives 2.5; an
    // empty text or an infinite value gives NaN, which fails every > and >= test in
    // escribeConfiguracion.
    size_t usados = 0;
    const std::string texto = plataforma::comaDecimalAPunto(t.utf8_string());
    const double v = plataforma::prefijoReal(texto.c_str(), &usados);
    return usados > 0 && std::isfinite(v) ? v : NAN;
}

// Parses into a local colour first, so a text that is not a colour leaves the setting as it was. A
// parsed colour is stored fully opaque.
void color(const wxString& t, ColorRGBA& destino) {
    ColorRGBA c(0, 0, 0);
    if (c.setHtml(t.ToStdString())) {
        c.setAlfa(255);
        destino = c;
    }
}

}  // namespace

RasanteConfigPanel::RasanteConfigPanel(wxWindow* parent, int id, bool alturasEnPixeles, bool conRasantePrevia)
    : ConfigPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      configuracion_(configVistaRasanteGuardada()),
      alturasEnPixeles_(alturasEnPixeles) {
    // The controls are children of the static box, not of the panel, so the transfers must descend
    // past the panel's direct children to reach them.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // The texts must be filled before the controls are made, because the combo boxes take theirs
    // as initial value. No sizer is set yet, so this call does not touch the window.
    actualizaTextos();

    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, textoTraducido("Opciones"));
    wxWindow* panel = caja->GetStaticBox();
    // The grid fills from left to right, four cells to a row: label, spacing, text height, colour.
    // Each row below must add exactly four items, or all the later ones shift column.
    rejilla_ = new wxFlexGridSizer(4, 0, 0);
    rejilla_->AddGrowableCol(3);
    auto etiqueta = [&](const char* texto) {
        rejilla_->Add(new wxStaticText(panel, wxID_ANY, textoTraducido(texto)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    // Holds the place of a cell that has no control.
    auto vacio = [&] { rejilla_->AddSpacer(0); };
    // The validator keeps the address of the text, so that must be a member that lives as long as
    // the control, not a local.
    auto numero = [&](wxString* texto) {
        rejilla_->Add(new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                                     wxTextValidator(wxFILTER_NUMERIC, texto), "text"),
                      0, wxEXPAND | wxALL, 5);
    };
    // The list only suggests pixel heights: the box can also be typed in, so escribeConfiguracion
    // still checks the value.
    auto altura = [&](wxString* texto) {
        if (alturasEnPixeles_) {
            const wxString opciones[] = {"10", "12", "14", "16", "18"};
            rejilla_->Add(new wxComboBox(panel, wxID_ANY, *texto, wxDefaultPosition, wxDefaultSize, 5, opciones,
                                         wxCB_DROPDOWN, wxGenericValidator(texto), "comboBox"),
                          0, wxEXPAND | wxALL, 5);
        } else {
            auto* control = nuevoNumeroCtrl(panel, wxID_ANY, texto);
            rejilla_->Add(control, 0, wxEXPAND | wxALL, 5);
        }
    };
    auto selector = [&](wxString* texto) {
        rejilla_->Add(new wxColourPickerCtrl(panel, wxID_ANY, *wxWHITE, wxDefaultPosition, wxDefaultSize,
                                             wxCLRP_DEFAULT_STYLE, ValidadorColor(texto)),
                      1, wxEXPAND | wxALL, 5);
    };

    vacio();
    etiqueta("Separación");
    etiqueta("Texto");
    etiqueta("Color");
    etiqueta("Altura del texto");
    numero(&textoAlturaTexto);
    vacio();
    vacio();
    etiqueta("Intervalo marcas cortas");
    numero(&textoIntervaloCorta);
    altura(&textoAlturaCorta);
    selector(&textoColorMarcaCorta);
    etiqueta("Intervalo marcas largas");
    numero(&textoIntervaloLarga);
    altura(&textoAlturaLarga);
    selector(&textoColorMarcaLarga);
    etiqueta("Puntos singulares");
    vacio();
    altura(&textoAlturaSingular);
    selector(&textoColorPuntoSingular);
    etiqueta("Rasante");
    numero(&textoGrosor);
    vacio();
    selector(&textoColor);
    // Without this row the text keeps the colour given by actualizaTextos, and
    // escribeConfiguracion reads that same text back.
    if (conRasantePrevia) {
        etiqueta("Rasante previa");
        vacio();
        vacio();
        selector(&textoColorPrevia);
    }
    etiqueta("Color de relleno");
    vacio();
    vacio();
    selector(&textoColorRelleno);
    caja->Add(rejilla_, 1, wxEXPAND);
    SetSizerAndFit(caja);
    TransferDataToWindow();
}

// Formatting rounds, and storing reads the rounded text: a height of 2.34567 shows as 2.346 and is
// stored as 2.346 the next time the page is written.
void RasanteConfigPanel::actualizaTextos() {
    const ConfigVistaRasante& c = configuracion_;
    textoColor = c.Color.getHtml();
    textoColorPrevia = c.ColorPrevia.getHtml();
    textoColorRelleno = c.ColorRelleno.getHtml();
    textoColorGuitarra = c.ColorGuitarra.getHtml();
    textoColorMarcaCorta = c.ColorMarcaCorta.getHtml();
    textoColorMarcaLarga = c.ColorMarcaLarga.getHtml();
    textoColorPuntoSingular = c.ColorPuntoSingular.getHtml();
    textoAlturaTexto = plataforma::formatea("%0.3lf", c.AlturaTexto);
    textoIntervaloCorta = plataforma::formatea("%0.3lf", c.IntervaloMarcaCorta);
    textoIntervaloLarga = plataforma::formatea("%0.3lf", c.IntervaloMarcaLarga);
    // Only the heights of the page's own form are shown and stored; those in the other unit stay
    // untouched in the settings copy.
    if (alturasEnPixeles_) {
        textoAlturaCorta = plataforma::formatea("%d", c.AlturaMarcaCortaPixels);
        textoAlturaLarga = plataforma::formatea("%d", c.AlturaMarcaLargaPixels);
        textoAlturaSingular = plataforma::formatea("%d", c.AlturaPuntoSingularPixels);
    } else {
        textoAlturaCorta = plataforma::formatea("%0.3lf", c.AlturaMarcaCorta);
        textoAlturaLarga = plataforma::formatea("%0.3lf", c.AlturaMarcaLarga);
        textoAlturaSingular = plataforma::formatea("%0.3lf", c.AlturaPuntoSingular);
    }
    textoGrosor = plataforma::formatea("%0.1lf", c.GrosorRasante);
    // Null only while the constructor makes its first call, before there are controls to fill.
    if (GetSizer() != nullptr)
        TransferDataToWindow();
}

// Changes the page's copy and what it shows; the stored settings stay as they are until
// escribeConfiguracion.
void RasanteConfigPanel::restauraDefecto() {
    configuracion_.restauraDefecto();
    actualizaTextos();
}

void RasanteConfigPanel::leeConfiguracion(wxConfigBase*) {
    configuracion_ = configVistaRasanteGuardada();
    actualizaTextos();
}

void RasanteConfigPanel::escribeConfiguracion(wxConfigBase* config) {
    TransferDataFromWindow();
    ConfigVistaRasante& c = configuracion_;
    color(textoColor, c.Color);
    color(textoColorPrevia, c.ColorPrevia);
    color(textoColorRelleno, c.ColorRelleno);
    color(textoColorMarcaCorta, c.ColorMarcaCorta);
    color(textoColorMarcaLarga, c.ColorMarcaLarga);
    color(textoColorPuntoSingular, c.ColorPuntoSingular);

    // Zero, a negative height or NaN fails the test, and the earlier height stays.
    const double alturaTexto = real(textoAlturaTexto);
    if (alturaTexto > 0.0)
        c.AlturaTexto = alturaTexto;
    // An interval of 0 draws no marks; one below 0.001 would only make the
    // drawing slow or endless and is refused.
    bool rehusado = false;
    // "0" and "0.5" are stored; "0.0005", "-2" and an empty text (NaN, which fails both
    // comparisons) are refused. One refused interval does not stop the other, or the remaining
    // settings, from being stored.
    for (auto [texto, destino] : {std::pair<const wxString*, double*>{&textoIntervaloCorta, &c.IntervaloMarcaCorta},
                                  {&textoIntervaloLarga, &c.IntervaloMarcaLarga}}) {
        const double v = real(*texto);
        if (v == 0.0 || v >= kIntervaloMinimoMarcas)
            *destino = v;
        else
            rehusado = true;
    }
    c.GrosorRasante = limitaGrosorRasante(real(textoGrosor));
    if (alturasEnPixeles_) {
        for (auto [texto, destino] :
             {std::pair<const wxString*, int32_t*>{&textoAlturaCorta, &c.AlturaMarcaCortaPixels},
              {&textoAlturaLarga, &c.AlturaMarcaLargaPixels},
              {&textoAlturaSingular, &c.AlturaPuntoSingularPixels}}) {
            // A text that is not a whole number, or is not above zero, leaves the earlier pixel
            // height.
            int v = 0;
            if (plataforma::leeEntero(texto->utf8_string(), v) && v > 0)
                *destino = v;
        }
    } else {
        for (auto [texto, destino] : {std::pair<const wxString*, double*>{&textoAlturaCorta, &c.AlturaMarcaCorta},
                                      {&textoAlturaLarga, &c.AlturaMarcaLarga},
                                      {&textoAlturaSingular, &c.AlturaPuntoSingular}}) {
            const double v = real(*texto);
            if (v > 0.0)
                *destino = v;
        }
    }
    // Settings are written and shown again before the warning, so the page behind the message
    // already displays the interval that was kept.
    escribeConfigVistaRasante(c, config);
    actualizaTextos();
    if (rehusado)
        muestraMensaje(textoTraducido("El intervalo de las marcas debe ser 0 (sin marcas) o al menos 0.001: "
                                      "se conserva el anterior."),
                       textoTraducido("Rasante"), wxOK | wxICON_WARNING, this);
}
