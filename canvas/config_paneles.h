#pragma once
// The canvas settings pages and dialogs:
// - CanvasConfigPanel: background and axis colours, axes indicator shown;
// - VentanasConfigPanel: colour and fill of the selection, capture and zoom
//   windows;
// - CapasDialog ("Configuración"): both pages in a notebook, "Dibujo" and
//   "Ventanas"; a hidden form builds the pages only to read the stored values;
// - PropiedadesGridDialog ("Propiedades de la rejilla"): the grid colours and
//   the snap steps, keeping the whole of the groups "/grid" and "/guitarra".
// Pages load their defaults first and read the configuration over them;
// values move between members and controls only through validators, so a
// dialog that is cancelled writes nothing.

#include "appkit/dialogos.h"
#include "canvas/config_canvas.h"

#include <wx/dialog.h>

class CanvasGL;
class wxConfigBase;
class wxNotebook;

class CanvasConfigPanel : public ConfigPanel {
public:
    // The canvas must not be null: the page shows its axes indicator option
    // and switches it when written.
    CanvasConfigPanel(wxWindow* padre, int id, CanvasGL* canvas);

    void restauraDefecto() override;
    void leeConfiguracion(wxConfigBase* configuracion) override;
    void escribeConfiguracion(wxConfigBase* configuracion) override;

    const ConfigCanvas& getConfiguracion() const { return configuracion_; }

private:
    void actualizaControles();
    void actualizaConfiguracion();

    ConfigCanvas configuracion_;
    CanvasGL* canvas_;
    wxString colorFondo_, colorEjeX_, colorEjeY_, colorEjeZ_;
    bool ejesVisibles_ = true;
};

class VentanasConfigPanel : public ConfigPanel {
public:
    VentanasConfigPanel(wxWindow* padre, int id);

    void restauraDefecto() override;
    void leeConfiguracion(wxConfigBase* configuracion) override;
    void escribeConfiguracion(wxConfigBase* configuracion) override;

    const ConfigCanvas& getConfiguracion() const { return configuracion_; }

private:
    void actualizaControles();
    void actualizaConfiguracion();

    ConfigCanvas configuracion_;
    bool rellenaSeleccion_ = true, rellenaCaptura_ = true, rellenaZoom_ = true;
    wxString colorSeleccion_, colorCaptura_, colorZoom_;
};

class CapasDialog : public wxDialog {
public:
    // The dialog that is shown: loaded from the global configuration and
    // shown in its controls.
    CapasDialog(wxWindow* padre, int id, CanvasGL* canvas);
    // The hidden form: both pages, loaded, never shown.
    explicit CapasDialog(CanvasGL* canvas);

    void leeConfiguracion(wxConfigBase* configuracion);
    void escribeConfiguracion(wxConfigBase* configuracion);

    CanvasConfigPanel* getPanelCanvas() const { return panelCanvas_; }
    VentanasConfigPanel* getPanelVentanas() const { return panelVentanas_; }

private:
    CanvasConfigPanel* panelCanvas_ = nullptr;
    VentanasConfigPanel* panelVentanas_ = nullptr;
};

// The grid settings as stored: texts as typed, one flag.
struct ValoresGrid {
    wxString gridX, gridY, snapX, snapY, colorTexto, colorGrid;
    bool textoVisible = false;
    wxString alturaTexto;
};

class PropiedadesGridDialog : public wxDialog {
public:
    // The shown form; the caller transfers the values to the controls.
    PropiedadesGridDialog(wxWindow* padre, int id);
    // The hidden form: no window, only the loaded values.
    PropiedadesGridDialog();

    // Every value takes its default, then the stored ones under "/grid" and
    // "/guitarra" (absolute); the configuration's path is kept.
    void leeConfiguracion(wxConfigBase* configuracion);
    // Writes all eight values under the same groups.
    void escribeConfiguracion(wxConfigBase* configuracion);

    ValoresGrid valores;

private:
    wxWindow* creaPanelRejilla(wxNotebook* notebook);
};
