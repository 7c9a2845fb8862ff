#include "editors/superelevation/ui/carvolt_app.h"

#include "appkit/arranque.h"
#include "appkit/idioma.h"
#include "appkit/ventanas.h"
#include "editors/superelevation/ui/carvolt_parent.h"
#include "platform/texto.h"

#include <wx/cmdline.h>
#include <wx/config.h>

void CarvoltMDIApp::OnInitCmdLine(wxCmdLineParser& parser) {
    parser.AddParam("fichero", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    parser.AddSwitch("n", "noregistra", "No registra la aplicacion");
    parser.SetSwitchChars("-");
}

bool CarvoltMDIApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    noRegistra = false;
    if (parser.GetParamCount() > 0)
        fichero = parser.GetParam(0);
    noRegistra = parser.Found("n");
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
    gestorIdioma = new GestorIdioma(this, wxEmptyString, 1);
    const int idioma = leeIdiomaRegistro();
    gestorIdioma->setIdioma(idioma);
    textosDelToolkitEnIdioma(idioma);
    // The language may have set the user's number format: files and status
    // texts keep the '.'.
    plataforma::ajustaLocalePrograma();

    auto* padre = new CarvoltMDIParent(nullptr, wxID_ANY);
    padre->Show(true);
    SetTopWindow(padre);
    const std::string f = fichero.utf8_string();
    padre->creaVentanaPeralte(fichero.empty() ? nullptr : f.c_str());
    return true;
}

int CarvoltMDIApp::OnRun() {
    SetExitOnFrameDelete(true);
    return ejecutaConGuarda([this] { return wxApp::OnRun(); });
}

int CarvoltMDIApp::OnExit() {
    getCacheBitmaps().borraTodo();
    delete gestorIdioma;
    gestorIdioma = nullptr;
    if (wxConfigBase* cfg = wxConfigBase::Set(nullptr)) {
        cfg->Flush();
        delete cfg;
    }
    return 0;
}
