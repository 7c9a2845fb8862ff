#pragma once
// The axis editor application: command line ("fichero", -n/--noregistra),
// the program's configuration (reset when the stored version differs and a
// pane layout was stored), the interface language, the main window and the
// first axis window; an uncaught text exception ends the program with a
// message instead of a crash.

#include <wx/app.h>

#include <functional>

class GestorIdioma;
class wxCmdLineParser;

class OrtivanMDIApp : public wxApp {
public:
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    const wxString& getFichero() const { return fichero; }
    bool getNoRegistra() const { return noRegistra; }

    // The kit's start-up pieces (appkit/arranque.h) with the axis editor's
    // rules: its settings go at a new version only when "MainLayout" exists.
    static void preparaConfiguracion(const wxString& programa, const char* version);

    static int ejecutaConGuarda(const std::function<int()>& funcion);

    static void usaTextosDelToolkitEnEspanol();

private:
    GestorIdioma* gestorIdioma = nullptr;
    wxString fichero;
    bool noRegistra = false;
};
