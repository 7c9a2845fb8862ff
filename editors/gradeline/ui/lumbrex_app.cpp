/*
 * Takes the editor from command line to exit. wxApp::OnInit parses the arguments through the two
 * overrides, so fichero and noRegistra are set before the main window is made. Locale,
 * configuration and language come first, in that order, and OnExit drops the language before
 * closing the configuration.
 */
#include "editors/gradeline/ui/lumbrex_app.h"

#include "appkit/arranque.h"
#include "appkit/idioma.h"
#include "appkit/ventanas.h"
#include "editors/gradeline/ui/lumbrex_parent.h"
#include "platform/texto.h"

#include <wx/cmdline.h>
#include <wx/config.h>

void LumbrexMDIApp::OnInitCmdLine(wxCmdLineParser& parser) { declaraLineaOrdenes(parser, false); }

bool LumbrexMDIApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    const wxArrayString ficheros = leeLineaOrdenes(parser, noRegistra);
    if (!ficheros.empty())
        fichero = ficheros[0];
    return true;
}

bool LumbrexMDIApp::OnInit() {
    // Also false when the command line is wrong or only asks for help; no window is then made.
    if (!wxApp::OnInit())
        return false;
    plataforma::ajustaLocalePrograma();
    // The grade-line editor starts afresh whenever the version differs.
    preparaConfiguracionPrograma("lumbrex", kVersionLumbrex, nullptr);
    gestorIdioma = iniciaIdiomaPrograma(this, true);

    auto* padre = new LumbrexMDIParent(nullptr, wxID_ANY);
    padre->Show(true);
    SetTopWindow(padre);
    // A named copy, so that the pointer from c_str() stays valid during the call below.
    const std::string f = fichero.utf8_string();
    padre->creaVentanaRasante(fichero.empty() ? nullptr : f.c_str());
    return true;
}

int LumbrexMDIApp::OnRun() {
    SetExitOnFrameDelete(true);
    return ejecutaConGuarda([this] { return wxApp::OnRun(); });
}

int LumbrexMDIApp::OnExit() {
    getCacheBitmaps().borraTodo();
    delete gestorIdioma;
    gestorIdioma = nullptr;
    cierraConfiguracionPrograma();
    return 0;
}
