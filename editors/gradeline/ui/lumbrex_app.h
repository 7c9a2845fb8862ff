#pragma once
// The grade-line editor application: command line ("fichero",
// -n/--noregistra), the program's configuration (reset whenever the stored
// version differs from the build's), the interface language, numbers with
// '.', the main window and the first grade-line window; an uncaught text
// exception ends the program with a message instead of a crash.

#include <wx/app.h>

class GestorIdioma;
class wxCmdLineParser;

class LumbrexMDIApp : public wxApp {
public:
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    const wxString& getFichero() const { return fichero; }
    bool getNoRegistra() const { return noRegistra; }

private:
    GestorIdioma* gestorIdioma = nullptr;
    wxString fichero;
    bool noRegistra = false;
};
