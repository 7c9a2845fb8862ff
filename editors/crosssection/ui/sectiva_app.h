#pragma once
// The cross-section editor application: command line (any number of `.tra`
// paths, -n/--noregistra), the program's settings (forgotten at a new
// version only when a pane layout was stored), the interface language, the
// main window with every file of the command line opened in order, Page Up
// and Page Down through the sections, and an uncaught text exception ending
// the program with a message and exit code 1.

#include <wx/app.h>

#include <functional>

class GestorIdioma;
class MainFrame;
class wxCmdLineParser;

class SectivaApp : public wxApp {
public:
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    const wxArrayString& getFicheros() const { return ficheros; }
    bool getNoRegistra() const { return noRegistra; }
    MainFrame* getVentana() const { return ventana; }

    // The settings of the program `programa`: reset at a new version only
    // when "MainLayout" exists; "Version" then written.
    static void preparaConfiguracion(const wxString& programa);
    static int ejecutaConGuarda(const std::function<int()>& funcion);
    // Opens the paths in order in the window; one that is already open or
    // cannot be read is passed over and the next one opened.
    static void abreFicheros(MainFrame* ventana, const wxArrayString& rutas);

private:
    void OnTecla(wxKeyEvent& evento);

    MainFrame* ventana = nullptr;
    GestorIdioma* idiomas = nullptr;
    wxArrayString ficheros;
    bool noRegistra = false;

    wxDECLARE_EVENT_TABLE();
};
