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

    // Installs the program's configuration (wxFileConfig of vendor "Quorvel"
    // named after the program, in the user's configuration folder) as the
    // global one, deleting what it holds when "MainLayout" exists and the
    // stored "Version" is not `version`; writes "Version".
    static void preparaConfiguracion(const wxString& programa, const char* version);

    // Runs the function; a const char* thrown out of it is shown as
    // "Excepcion sin capturar\n<text>" in a box titled "Error", and 1 is
    // answered.
    static int ejecutaConGuarda(const std::function<int()>& funcion);

    // With the suite's own language (Spanish, whose texts need no catalogue),
    // the toolkit's stock labels and buttons are shown in Spanish too.
    static void usaTextosDelToolkitEnEspanol();

private:
    GestorIdioma* gestorIdioma = nullptr;
    wxString fichero;
    bool noRegistra = false;
};
