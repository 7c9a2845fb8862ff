#include "editors/axis/ui/ortivan_app.h"

#include "appkit/idioma.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "cad/acotacion/acotacion.h"
#include "cad/contenedor.h"
#include "editors/axis/ui/ortivan_parent.h"
#include "platform/texto.h"

#include <wx/cmdline.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

void OrtivanMDIApp::OnInitCmdLine(wxCmdLineParser& parser) {
    parser.AddParam("fichero", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    parser.AddSwitch("n", "noregistra", "No registra la aplicacion");
    parser.SetSwitchChars("-");
}

bool OrtivanMDIApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    noRegistra = false;
    if (parser.GetParamCount() > 0)
        fichero = parser.GetParam(0);
    noRegistra = parser.Found("n");
    return true;
}

void OrtivanMDIApp::preparaConfiguracion(const wxString& programa, const char* version) {
    // One text file of the program's settings in the user's configuration
    // folder ($XDG_CONFIG_HOME/quorvel, else ~/.config/quorvel).
    wxString carpeta;
    if (!wxGetEnv("XDG_CONFIG_HOME", &carpeta) || carpeta.empty())
        carpeta = wxFileName::GetHomeDir() + "/.config";
    carpeta += "/quorvel";
    wxFileName::Mkdir(carpeta, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    auto* cfg = new wxFileConfig(programa, "Quorvel", carpeta + "/" + programa + ".ini", wxEmptyString,
                                 wxCONFIG_USE_LOCAL_FILE);
    delete wxConfigBase::Set(cfg);
    const wxString guardada = cfg->Read("Version", wxEmptyString);
    const wxString actual = wxString::FromUTF8(version);
    if (cfg->HasEntry("MainLayout") && guardada != actual)
        cfg->DeleteAll();
    cfg->Write("Version", actual);
    cfg->Flush();
}

void OrtivanMDIApp::usaTextosDelToolkitEnEspanol() {
    // The program's own texts are Spanish already; the toolkit's stock items
    // ("Abrir", "Guardar", "Cancelar") come from its own Spanish catalogue.
    auto* traducciones = new wxTranslations;
    traducciones->SetLanguage(wxLANGUAGE_SPANISH);
    wxTranslations::Set(traducciones);
    traducciones->AddStdCatalog();
}

bool OrtivanMDIApp::OnInit() {
    if (!wxApp::OnInit())
        return false;
    plataforma::ajustaLocalePrograma();
    preparaConfiguracion("ortivan", kVersionOrtivan);
    gestorIdioma = new GestorIdioma(this, wxEmptyString, 1);
    if (!gestorIdioma->setIdioma(leeIdiomaRegistro()))
        usaTextosDelToolkitEnEspanol();
    plataforma::ajustaLocalePrograma();

    auto* padre = new OrtivanMDIParent(nullptr, wxID_ANY);
    padre->Show(true);
    SetTopWindow(padre);
    const std::string f = fichero.utf8_string();
    padre->creaVentanaEje(fichero.empty() ? nullptr : f.c_str());
    return true;
}

int OrtivanMDIApp::ejecutaConGuarda(const std::function<int()>& funcion) {
    try {
        return funcion();
    } catch (const char* texto) {
        muestraMensaje(wxString::Format("Excepcion sin capturar\n%s", wxString::FromUTF8(texto ? texto : "")), "Error",
                       wxOK | wxICON_ERROR, nullptr);
        return 1;
    }
}

int OrtivanMDIApp::OnRun() {
    SetExitOnFrameDelete(true);
    return ejecutaConGuarda([this] { return wxApp::OnRun(); });
}

int OrtivanMDIApp::OnExit() {
    getContenedorAcotacion().borraTodo();
    getCacheBitmaps().borraTodo();
    delete gestorIdioma;
    gestorIdioma = nullptr;
    if (wxConfigBase* cfg = wxConfigBase::Set(nullptr)) {
        cfg->Flush();
        delete cfg;
    }
    return 0;
}
