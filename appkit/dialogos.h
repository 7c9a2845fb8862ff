#pragma once
// Small windows every editor shares: a window that paints one bitmap, the
// HTML text dialog and the "Acerca de" dialog, a one-number input dialog, a
// dialog that stacks any panels above a row of standard buttons, and the
// configuration dialog whose notebook pages are ConfigPanels.
// Visible texts are translated unless said otherwise.

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/window.h>

class wxBitmap;
class wxBoxSizer;
class wxConfigBase;
class wxHtmlWindow;
class wxNotebook;

// Paints its bitmap (owned, never null) at (0, 0) with its mask, and takes
// the bitmap's size.
class BitmapWindow : public wxWindow {
public:
    BitmapWindow(wxWindow* padre, int id, wxBitmap* bitmap);
    ~BitmapWindow() override;

private:
    void OnPaint(wxPaintEvent& evento);

    wxBitmap* bitmap_;
};

// "Versiones": an HTML page above an OK button.
class HtmlDialog : public wxDialog {
public:
    HtmlDialog(wxWindow* padre, int id);
    void setTexto(const wxString& html);
    wxHtmlWindow* getHtml() const { return html_; }

private:
    wxHtmlWindow* html_;
};

// "Acerca de <programa>": the maker, the program and its version, and a
// "Versiones..." button (id 6000) that shows the history, only when there is one.
class AboutDialog : public wxDialog {
public:
    AboutDialog(wxWindow* padre, int id, const wxString& programa, const wxString& version, const wxString& historial);

private:
    void OnVersiones(wxCommandEvent& evento);

    wxString historial_;
    wxDECLARE_EVENT_TABLE();
};

// Edits one number. The field starts with the value as "%0.3lf"; OK takes
// the longest leading number of the text ('.' as decimal point) into the
// caller's value; Cancel leaves it untouched.
class InputDialog : public wxDialog {
public:
    InputDialog(wxWindow* padre, int id, double* valor, const wxString& titulo, const wxString& texto,
                const wxString& etiqueta);

private:
    void OnOK(wxCommandEvent& evento);

    wxString texto_;
    double* valor_;  // not owned
    wxDECLARE_EVENT_TABLE();
};

// Panels stacked in insertion order above a row of standard buttons (the
// wxOK, wxCANCEL ... flags of `botones`). The title is shown as given.
class PanelDialog : public wxDialog {
public:
    PanelDialog(wxWindow* padre, int id, const wxString& titulo, long botones, long estilo = 0);
    void insertaPanel(wxWindow* panel, int proporcion, int banderas, int borde);

private:
    wxBoxSizer* sizer_;
    int numPaneles_ = 0;
};

// A page of the configuration dialog. It works on its own copy of its
// settings; only escribeConfiguracion writes them.
class ConfigPanel : public wxPanel {
public:
    ConfigPanel(wxWindow* padre, int id, const wxPoint& posicion = wxDefaultPosition,
                const wxSize& tamano = wxDefaultSize, long estilo = wxTAB_TRAVERSAL,
                const wxString& nombre = wxPanelNameStr);

    // The page's default values into its settings and its controls.
    virtual void restauraDefecto() = 0;
    // Reads the page's settings from the configuration and shows them.
    virtual void leeConfiguracion(wxConfigBase* configuracion) = 0;
    // Takes the controls' values into the settings and writes them.
    virtual void escribeConfiguracion(wxConfigBase* configuracion) = 0;
};

// "Configuración": a notebook of ConfigPanels, "Restaurar" (id 5999, resets
// the page being shown after a question), OK and Cancel. OK writes every
// page to the application's global configuration.
class ConfiguracionDialog : public wxDialog {
public:
    ConfiguracionDialog(wxWindow* padre, int id);
    ~ConfiguracionDialog() override;

    // The page gets its defaults and is appended (not selected).
    void insertaPanel(ConfigPanel* pagina, const char* titulo);
    // Every page reads the configuration; with none, every page takes its defaults.
    void leeConfiguracion(wxConfigBase* configuracion);
    // Every page takes its controls' values and writes them; answers the
    // number of pages.
    int escribeConfiguracion(wxConfigBase* configuracion);

    wxNotebook* getNotebook() const { return notebook_; }

private:
    void OnDefecto(wxCommandEvent& evento);
    void OnOK(wxCommandEvent& evento);
    ConfigPanel* pagina(size_t indice) const;

    wxNotebook* notebook_;
    wxDECLARE_EVENT_TABLE();
};
