#pragma once
// The superelevation editor application: command line ("fichero",
// -n/--noregistra), the program's configuration (reset when the stored
// version differs and a pane layout was stored), the interface language with
// '.' kept as the decimal point, the main window and the first cant window;
// an uncaught text exception ends the program with a message and exit code 1.

#include <wx/app.h>

class GestorIdioma;
class wxCmdLineParser;

class CarvoltMDIApp : public wxApp {
public:
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    const wxString& getFichero() const { return fichero; }
    bool getNoRegistra() const { return noRegistra; }

    // The program's configuration as the application installs it: the
    // settings of `programa`, emptied when "MainLayout" exists and the stored
    // "Version" is not this build's; "Version" written.
    static void preparaConfiguracion(const wxString& programa);

private:
    GestorIdioma* gestorIdioma = nullptr;
    wxString fichero;
    bool noRegistra = false;
};
