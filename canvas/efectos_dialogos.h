#pragma once
// The fog of a canvas, edited live in the floating frame "Niebla"
// (NieblaPanel inside NieblaFrame), and the choice of a sky box among the
// folders under a base directory, in the dialog "Cielo" (SkyBoxPanel inside
// SkyBoxDialog), stored as the folder's position under "/cielo" "SkyBox".

#include "appkit/dialogos.h"
#include "canvas/coordenadas_panel.h"
#include "cad/contenedor.h"
#include "canvas/gl/render_gl.h"

#include <wx/dialog.h>
#include <wx/minifram.h>
#include <wx/panel.h>

#include <vector>

class CanvasGL;
class wxScrollBar;
class wxScrollEvent;
class wxUpdateUIEvent;

class NieblaPanel : public wxPanel {
public:
    // One factor both ways between the density slider (0 to 1000) and the
    // fog density: position = density x 10000.
    static constexpr double FACTOR_DENSIDAD = 10000.0;

    NieblaPanel(wxWindow* padre, int id);

    // Shows the record: distances truncated to whole numbers, everything
    // held within the sliders' range 0 to 1000.
    void setConfiguracion(const ConfigNiebla& niebla);
    // The record of the controls' values (colour with alpha 255).
    ConfigNiebla getConfiguracion();

private:
    void actualizaInterfaz(wxUpdateUIEvent& evento);

    int modo_ = 0;
    wxString color_ = "#A0A0A0";
    int inicio_ = 50;
    int fin_ = 500;
    int densidad_ = 300;
};

// A floating frame that keeps its place and size (group "/frame").
class NieblaFrame : public MiniFrameConfig {
public:
    // `niebla` is the canvas's fog record (the canvas is the parent); the
    // frame writes into it whenever a value changes and redraws the canvas.
    NieblaFrame(wxWindow* padre, int id, ConfigNiebla* niebla);
    void setConfiguracion(ConfigNiebla* niebla);
    NieblaPanel* getPanel() const { return panel_; }

private:
    void aplica(wxScrollEvent& evento);

    NieblaPanel* panel_;
    ConfigNiebla* niebla_;
    ConfigNiebla mostrada_;  // the panel's values when last shown or applied
};

class SkyBoxPanel : public ConfigPanel {
public:
    SkyBoxPanel(wxWindow* padre, int id);
    ~SkyBoxPanel() override;

    // Lists the folders under the directory (sorted by name), which becomes
    // the remembered base directory of every panel.
    void leeDirectorio(const wxString& directorio);
    void setSeleccion(int indice);
    int getSeleccion() const { return seleccion_; }
    // The chosen folder; empty when the index lies outside the list.
    wxString getDirectorio() const;
    float getAltura() const { return altura_; }
    const wxArrayString& getCarpetas() const { return carpetas_; }
    CanvasGL* getVista() const { return vista_; }
    wxScrollBar* getBarra() const { return barra_; }

    void restauraDefecto() override;
    void leeConfiguracion(wxConfigBase* configuracion) override;
    void escribeConfiguracion(wxConfigBase* configuracion) override;

    // The base directory every new panel lists (empty at start).
    static wxString& directorioBase();

private:
    void cambiaBarra(wxScrollEvent& evento);
    void actualizaBarra();
    void cargaVista();

    float altura_ = 0.0f;
    CanvasGL* vista_ = nullptr;
    wxScrollBar* barra_ = nullptr;
    ContenedorFiguras contenedor_;
    int seleccion_ = 0;
    wxArrayString carpetas_;
};

class SkyBoxDialog : public wxDialog {
public:
    SkyBoxDialog(wxWindow* padre, int id);
    wxString getDirectorio() const { return panel_->getDirectorio(); }
    float getAltura() const { return panel_->getAltura(); }
    void escribeConfiguracion();
    SkyBoxPanel* getPanel() const { return panel_; }

private:
    SkyBoxPanel* panel_;
};
