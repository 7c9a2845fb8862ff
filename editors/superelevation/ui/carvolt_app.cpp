/*
 * Starts and ends the program. wxApp::OnInit() parses the command line, so fichero and noRegistra
 * are set before the first windows are made. Configuration and language also come before the
 * windows, and OnExit() lets them go in the opposite order.
 */
#include "editors/superelevation/ui/carvolt_app.h"

#include "appkit/arranque.h"
#include "appkit/idioma.h"
#include "appkit/ventanas.h"
#include "editors/superelevation/ui/carvolt_parent.h"
#include "platform/texto.h"

#include <wx/cmdline.h>
#include <wx/config.h>

void CarvoltMDIApp::OnInitCmdLine(wxCmdLineParser& parser) { declaraLineaOrdenes(parser, false); }

bool CarvoltMDIApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    const wxArrayString ficheros = leeLineaOrdenes(parser, noRegistra);
    if (!ficheros.empty())
        fichero = ficheros[0];
    return true;
}

void CarvoltMDIApp::preparaConfiguracion(const wxString& programa) {
    preparaConfiguracionPrograma(programa, kVersionCarvolt, "MainLayout");
}

bool CarvoltMDIApp::OnInit() {
    if (!wxApp::OnInit())
        return false;
    plataforma::ajustaLocalePrograma();
    preparaConfiguracion("carvolt");
    gestorIdioma = iniciaIdiomaPrograma(this);

    auto* padre = new CarvoltMDIParent(nullptr, wxID_ANY);
    padre->Show(true);
    SetTopWindow(padre);
    // A named string, because the pointer passed two lines below must stay valid during the call.
    const std::string f = fichero.utf8_string();
    padre->creaVentanaPeralte(fichero.empty() ? nullptr : f.c_str());
    return true;
}

int CarvoltMDIApp::OnRun() {
    // Makes the main loop end once the last top-level window is gone.
    SetExitOnFrameDelete(true);
    return ejecutaConGuarda([this] { return wxApp::OnRun(); });
}

int CarvoltMDIApp::OnExit() {
    getCacheBitmaps().borraTodo();
    delete gestorIdioma;
    gestorIdioma = nullptr;
    cierraConfiguracionPrograma();
    return 0;
}
