/*
 * Sets up an editor's surroundings: it installs the user's settings file as the global
 * configuration, runs a function under a guard, puts the toolkit's own texts in Spanish and works
 * out the undo limit from a setting.
 */
#include "appkit/arranque_programa.h"

#include "appkit/interaccion.h"
#include "roadlib/configuracion.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/utils.h>

void preparaConfiguracionPrograma(const wxString& programa, const char* version, const char* claveExigida) {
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
    if (guardada != actual && (claveExigida == nullptr || cfg->HasEntry(claveExigida)))
        cfg->DeleteAll();
    cfg->Write("Version", actual);
    cfg->Flush();
}

// Only a thrown const char* ends here as 1; other exceptions, std::exception among them, go on to
// the caller.
int ejecutaConGuardaPrograma(const std::function<int()>& funcion) {
    try {
        return funcion();
    } catch (const char* texto) {
        muestraMensaje(wxString::Format("Excepcion sin capturar\n%s", wxString::FromUTF8(texto ? texto : "")), "Error",
                       wxOK | wxICON_ERROR, nullptr);
        return 1;
    }
}

void usaTextosDelToolkitEnEspanolPrograma() {
    auto* traducciones = new wxTranslations;
    traducciones->SetLanguage(wxLANGUAGE_SPANISH);
    // Set takes ownership of the object. The language is chosen before the catalogue is added,
    // since it decides which one is loaded.
    wxTranslations::Set(traducciones);
    traducciones->AddStdCatalog();
}

size_t limiteMemoriaDeshacer() {
    constexpr int MB_DEFECTO = 512, MB_MAXIMO = 1 << 20;
    const int mb = EnteroConf("Dibujo", "MemoriaDeshacerMB", MB_DEFECTO, 1, MB_MAXIMO).getValor();
    // Widened before the shift: 2048 MB is 2^31 bytes, more than a 32-bit int holds. The default
    // 512 gives 536870912.
    return static_cast<size_t>(mb) << 20;
}
