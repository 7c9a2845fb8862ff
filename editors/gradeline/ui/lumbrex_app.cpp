#include "editors/gradeline/ui/lumbrex_app.h"

#include "appkit/arranque.h"
#include "appkit/idioma.h"
#include "appkit/ventanas.h"
#include "editors/gradeline/ui/lumbrex_parent.h"
#include "platform/texto.h"

#include <wx/cmdline.h>
#include <wx/config.h>

void LumbrexMDIApp::OnInitCmdLine(wxCmdLineParser& parser) {
    parser.AddParam("fichero", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    parser.AddSwitch("n", "noregistra", "No registra la aplicacion");
    parser.SetSwitchChars("-");
}

bool LumbrexMDIApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    noRegistra = false;
    if (parser.GetParamCount() > 0)
        fichero = parser.GetParam(0);
    noRegistra = parser.Found("n");
    return true;
}

bool LumbrexMDIApp::OnInit() {
    if (!wxApp::OnInit())
        return false;
    plataforma::ajustaLocalePrograma();
    // The grade-line editor starts afresh whenever the version differs.
    preparaConfiguracionPrograma("lumbrex", kVersionLumbrex, nullptr);
    gestorIdioma = new GestorIdioma(this, wxEmptyString, 1);
    const int idioma = leeIdiomaRegistro(true);
    gestorIdioma->setIdioma(idioma);
    textosDelToolkitEnIdioma(idioma);
    // Numbers are read and written with '.', whatever the language.
    plataforma::ajustaLocalePrograma();

    auto* padre = new LumbrexMDIParent(nullptr, wxID_ANY);
    padre->Show(true);
    SetTopWindow(padre);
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
    if (wxConfigBase* cfg = wxConfigBase::Set(nullptr)) {
        cfg->Flush();
        delete cfg;
    }
    return 0;
}
