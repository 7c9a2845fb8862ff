#pragma once
// The settings page of the cant diagram: the four colours and the label
// height, in screen pixels (the document's configuration dialog, a choice
// of 10 to 18 that takes any typed number) or in drawing units (the DXF
// export). It edits its own copy of the settings, read from the program's
// configuration; only escribeConfiguracion writes them.

#include "appkit/dialogos.h"
#include "editors/superelevation/nucleo/config_peralte.h"

class PeralteConfigPanel : public ConfigPanel {
public:
    PeralteConfigPanel(wxWindow* parent, int id, bool alturaEnPixels);

    void restauraDefecto() override;
    // Reads the program's configuration (whatever the argument) and shows it.
    void leeConfiguracion(wxConfigBase* config) override;
    // The controls' values into the settings, then written into `config`.
    void escribeConfiguracion(wxConfigBase* config) override;
    void actualizaTextos();

    ConfigPeralte configuracion;
    bool alturaEnPixels;
    wxString textoColorIzquierdo;
    wxString textoColorDerecho;
    wxString textoColorTexto;
    wxString textoColorLinea;
    wxString textoAlturaPixels;
    wxString textoAltura;
};
