/*
 * Carries the program from its command line to its exit. Start-up prepares the settings and the
 * language before it opens the main window and a first axis window, with the file given or none.
 * The event loop then runs inside a guard, and the exit empties the shared containers and frees
 * the language manager before closing the configuration.
 */
#include "editors/axis/ui/ortivan_app.h"

#include "appkit/arranque.h"
#include "appkit/idioma.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "cad/acotacion/acotacion.h"
#include "cad/contenedor.h"
#include "editors/axis/ui/ortivan_parent.h"
#include "platform/texto.h"
#include "platform/wx/textos_toolkit.h"

#include <wx/cmdline.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

void OrtivanMDIApp::OnInitCmdLine(wxCmdLineParser& parser) { declaraLineaOrdenes(parser, false); }

bool OrtivanMDIApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    const wxArrayString ficheros = leeLineaOrdenes(parser, noRegistra);
    // Only the first file is kept; further ones are ignored.
    if (!ficheros.empty())
        fichero = ficheros[0];
    return true;
}

void OrtivanMDIApp::preparaConfiguracion(const wxString& programa, const char* version) {
    // The axis editor forgets its settings at a new version only when a
    // window layout was stored.
    preparaConfiguracionPrograma(programa, version, "MainLayout");
}

void OrtivanMDIApp::usaTextosDelToolkitEnEspanol() { plataforma::textosDelToolkitEnIdioma(wxLANGUAGE_SPANISH); }

bool OrtivanMDIApp::OnInit() {
    // The base call parses the command line, so fichero is set before it is used below; a false
    // result ends the program before a window exists.
    if (!wxApp::OnInit())
        return false;
    plataforma::ajustaLocalePrograma();
    preparaConfiguracion("ortivan", kVersionOrtivan);
    gestorIdioma = iniciaIdiomaPrograma(this);

    auto* padre = new OrtivanMDIParent(nullptr, wxID_ANY);
    padre->Show(true);
    SetTopWindow(padre);
    const std::string f = fichero.utf8_string();
    padre->creaVentanaEje(fichero.empty() ? nullptr : f.c_str());
    return true;
}

// The leading :: reaches the kit's free function; without it the method would call itself without
// end.
int OrtivanMDIApp::ejecutaConGuarda(const std::function<int()>& funcion) { return ::ejecutaConGuarda(funcion); }

int OrtivanMDIApp::OnRun() {
    // Makes the event loop end when the last top-level window is deleted.
    SetExitOnFrameDelete(true);
    return ejecutaConGuarda([this] { return wxApp::OnRun(); });
}

int OrtivanMDIApp::OnExit() {
    getContenedorAcotacion().borraTodo();
    getCacheBitmaps().borraTodo();
    delete gestorIdioma;
    gestorIdioma = nullptr;
    cierraConfiguracionPrograma();
    return 0;
}
