/*
 * Takes the application from command line to exit. Parsing the command line fills ficheros before
 * OnInit builds the main window and passes it those paths; OnRun then runs the event loop under
 * the exception guard. OnExit frees the language object and closes the settings last.
 */
#include "editors/crosssection/ui/sectiva_app.h"

#include "appkit/arranque.h"
#include "appkit/idioma.h"
#include "editors/crosssection/ui/main_frame.h"
#include "platform/texto.h"

#include <wx/cmdline.h>
#include <wx/config.h>

wxBEGIN_EVENT_TABLE(SectivaApp, wxApp)
    EVT_KEY_DOWN(SectivaApp::OnTecla)
wxEND_EVENT_TABLE()

void SectivaApp::OnInitCmdLine(wxCmdLineParser& parser) { declaraLineaOrdenes(parser, true); }

bool SectivaApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    for (const wxString& f : leeLineaOrdenes(parser, noRegistra))
        ficheros.Add(f);
    return true;
}

void SectivaApp::preparaConfiguracion(const wxString& programa) {
    preparaConfiguracionPrograma(programa, kVersionSectiva, "MainLayout");
}

// The leading :: picks the free function; without it this method would call itself without end.
int SectivaApp::ejecutaConGuarda(const std::function<int()>& funcion) { return ::ejecutaConGuarda(funcion); }

bool SectivaApp::OnInit() {
    // The base call parses the command line, so it must come before ficheros is read; false ends
    // the start with no window made.
    if (!wxApp::OnInit())
        return false;
    plataforma::ajustaLocalePrograma();
    preparaConfiguracion("sectiva");
    idiomas = iniciaIdiomaPrograma(this);

    ventana = new MainFrame(nullptr, wxID_ANY);
    ventana->Show(true);
    SetTopWindow(ventana);
    abreFicheros(ventana, ficheros);
    return true;
}

void SectivaApp::abreFicheros(MainFrame* destino, const wxArrayString& rutas) {
    for (const wxString& f : rutas)
        destino->abreFichero(f);
}

int SectivaApp::OnRun() {
    SetExitOnFrameDelete(true);
    return ejecutaConGuarda([this] { return wxApp::OnRun(); });
}

int SectivaApp::OnExit() {
    delete idiomas;
    idiomas = nullptr;
    cierraConfiguracionPrograma();
    return 0;
}

void SectivaApp::OnTecla(wxKeyEvent& evento) {
    // Skip hands an unused key on to its normal handling.
    if (ventana == nullptr || !ventana->teclaNavegacion(evento.GetKeyCode()))
        evento.Skip();
}
