#pragma once
// The settings page of the grade-line display, in two forms: the
// configuration dialog's page (label heights in screen pixels, chosen from a
// list) and the upper part of the DXF export dialog (heights in drawing
// units, and the colour of the vertex polygon). It edits its own copy of
// the settings, read from the program's configuration when it is made, and
// writes it only through escribeConfiguracion.
//
// A mark interval typed below 0.001 (other than 0, which means no marks of
// that kind) is refused when the page is stored: the interval keeps its
// value and the user is told. The line width is stored within [1, 4].

#include "appkit/dialogos.h"
#include "editors/gradeline/nucleo/config_vista_rasante.h"

class wxFlexGridSizer;

class RasanteConfigPanel : public ConfigPanel {
public:
    // The configuration dialog passes (true, false), the DXF export (false, true).
    RasanteConfigPanel(wxWindow* parent, int id, bool alturasEnPixeles, bool conRasantePrevia);

    void restauraDefecto() override;
    // Reads the program's configuration again, whatever is passed.
    void leeConfiguracion(wxConfigBase* config) override;
    void escribeConfiguracion(wxConfigBase* config) override;
    virtual void actualizaTextos();

    const ConfigVistaRasante& getConfiguracion() const { return configuracion_; }

    ConfigVistaRasante configuracion_;
    wxFlexGridSizer* rejilla_ = nullptr;
    wxString textoColor, textoColorPrevia, textoColorRelleno, textoColorGuitarra, textoColorMarcaCorta,
        textoColorMarcaLarga, textoColorPuntoSingular;
    wxString textoAlturaTexto, textoIntervaloCorta, textoIntervaloLarga;
    wxString textoAlturaCorta, textoAlturaLarga, textoAlturaSingular;  // pixels or drawing units, by the form
    wxString textoGrosor;
    bool alturasEnPixeles_;
};
