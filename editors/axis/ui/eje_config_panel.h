#pragma once
// The settings page of the axis display ("Eje"): mark intervals and colours,
// element colours, and an "Opciones..." button per mark kind for the marks
// dialog. It edits its own copy of the settings (read from the program's
// configuration when it is made) and writes it only through
// escribeConfiguracion. In dynamic mode the marks are sized in pixels, in
// static mode (the DXF export) in drawing units.

#include "appkit/dialogos.h"
#include "editors/axis/nucleo/config_vista_eje.h"

class EjeConfigKVRPanel : public ConfigPanel {
public:
    enum { ID_MARCAS_CORTAS = 5999, ID_MARCAS_LARGAS = 6000, ID_PUNTOS_SINGULARES = 6001 };

    EjeConfigKVRPanel(wxWindow* parent, int id, int modoDinamico);

    void restauraDefecto() override;
    void leeConfiguracion(wxConfigBase* config) override;
    void escribeConfiguracion(wxConfigBase* config) override;
    virtual void actualizaTextos();

    void editaMarcasCortas(wxCommandEvent& evento);
    void editaMarcasLargas(wxCommandEvent& evento);
    void editaPuntosSingulares(wxCommandEvent& evento);

    ConfigVistaEje configuracion;
    bool dinamica = true;
    wxString textoIntervaloCorta;
    wxString textoIntervaloLarga;
    wxString textoColor;
    wxString textoColorMarcaCorta;
    wxString textoColorMarcaLarga;
    wxString textoColorPuntoSingular;
    wxString textoColorRecta;
    wxString textoColorCurva;
    wxString textoColorClotoide;

private:
    wxDECLARE_EVENT_TABLE();
};
