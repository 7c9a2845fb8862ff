#include "appkit/arranque.h"

#include "appkit/idioma.h"
#include "appkit/interaccion.h"
#include "platform/registry/registro.h"
#include "platform/texto.h"

#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <clocale>
#include <cstdlib>

void preparaConfiguracionPrograma(const wxString& programa, const char* version, const char* entradaDisposicion) {
    wxString carpeta;
    if (!wxGetEnv("XDG_CONFIG_HOME", &carpeta) || carpeta.empty())
        carpeta = wxFileName::GetHomeDir() + "/.config";
    carpeta += "/quorvel";
    wxFileName::Mkdir(carpeta, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The machine's copy gives the values the user's file lacks; it is only
    // read, so a user who cannot write it still gets them.
    const wxString maquina = wxString::FromUTF8(plataforma::carpetaRegistroMaquina()) + "/" + programa + ".ini";
    auto* cfg = new wxFileConfig(programa, "Quorvel", carpeta + "/" + programa + ".ini", maquina,
                                 wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    delete wxConfigBase::Set(cfg);
    const wxString guardada = cfg->Read("Version", wxEmptyString);
    const wxString actual = wxString::FromUTF8(version);
    if (guardada != actual && (entradaDisposicion == nullptr || cfg->HasEntry(entradaDisposicion)))
        cfg->DeleteAll();
    cfg->Write("Version", actual);
    cfg->Flush();
}

int ejecutaConGuarda(const std::function<int()>& funcion) {
    try {
        return funcion();
    } catch (const char* texto) {
        muestraMensaje(wxString::Format("Excepcion sin capturar\n%s", wxString::FromUTF8(texto ? texto : "")), "Error",
                       wxOK | wxICON_ERROR, nullptr);
        return 1;
    }
}

namespace {

bool esEspanol(int idioma) {
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(idioma);
    return info != nullptr && info->CanonicalName.StartsWith("es");
}

}  // namespace

void textosDelToolkitEnIdioma(int idioma) {
    if (idioma == wxLANGUAGE_DEFAULT)
        return;  // the system's own language, as its locale says
    const bool espanol = esEspanol(idioma);
    // GTK and the C library translate through gettext, which reads LANGUAGE
    // unless the message locale is "C": a Spanish one where the system has
    // it, else C.UTF-8 (always there), and LANGUAGE names the language.
    if (espanol) {
        setenv("LANGUAGE", "es_ES:es", 1);
        for (const char* nombre : {"es_ES.UTF-8", "es_ES.utf8", "C.UTF-8", "C.utf8"})
            if (std::setlocale(LC_MESSAGES, nombre) != nullptr)
                break;
    } else {
        const wxLanguageInfo* info = wxLocale::GetLanguageInfo(idioma);
        const wxString nombre = info ? info->CanonicalName : wxString("en");
        setenv("LANGUAGE", nombre.utf8_string().c_str(), 1);
        if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr)
            std::setlocale(LC_MESSAGES, "C.utf8");
    }
    // The toolkit's own catalogue ("Cancelar", "Sí"), unless the program's
    // catalogues are already installed with it.
    if (espanol && wxTranslations::Get() == nullptr) {
        auto* traducciones = new wxTranslations;
        traducciones->SetLanguage(wxLANGUAGE_SPANISH);
        wxTranslations::Set(traducciones);
        traducciones->AddStdCatalog();
    }
}

void declaraLineaOrdenes(wxCmdLineParser& parser, bool variosFicheros) {
    if (variosFicheros)
        parser.AddParam("ficheros", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
    else
        parser.AddParam("fichero", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    parser.AddSwitch("n", "noregistra", "No registra la aplicacion");
    parser.SetSwitchChars("-");
}

wxArrayString leeLineaOrdenes(const wxCmdLineParser& parser, bool& noRegistra) {
    wxArrayString ficheros;
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        ficheros.Add(parser.GetParam(i));
    noRegistra = parser.Found("n");
    return ficheros;
}

GestorIdioma* iniciaIdiomaPrograma(wxAppConsole* aplicacion, bool rasante) {
    auto* gestor = new GestorIdioma(aplicacion, wxEmptyString, 1);
    const int idioma = leeIdiomaRegistro(rasante);
    gestor->setIdioma(idioma);
    textosDelToolkitEnIdioma(idioma);
    plataforma::ajustaLocalePrograma();
    return gestor;
}

void cierraConfiguracionPrograma() {
    if (wxConfigBase* cfg = wxConfigBase::Set(nullptr)) {
        cfg->Flush();
        delete cfg;
    }
}
