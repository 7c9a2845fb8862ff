/*
 * Carries an editor program from its start to its end. The settings are installed first, because
 * the language is read from them, and are written and deleted last; in between, the command line
 * is declared, parsed by the caller and read, and the main function runs under a guard that turns
 * what it throws into a message and the result 1. The global wxConfigBase object is the state
 * these steps share.
 */
#include "appkit/arranque.h"

#include "appkit/idioma.h"
#include "appkit/interaccion.h"
#include "platform/registry/registro.h"
#include "platform/texto.h"
#include "platform/wx/textos_toolkit.h"

#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <exception>

void preparaConfiguracionPrograma(const wxString& programa, const char* version, const char* entradaDisposicion) {
    wxString carpeta;
    // An empty variable counts as unset, or the folder would start at the root as /quorvel.
    if (!wxGetEnv("XDG_CONFIG_HOME", &carpeta) || carpeta.empty())
        carpeta = wxFileName::GetHomeDir() + "/.config";
    carpeta += "/quorvel";
    wxFileName::Mkdir(carpeta, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The machine's copy gives the values the user's file lacks; it is only
    // read, so a user who cannot write it still gets them.
    const wxString maquina = wxString::FromUTF8(plataforma::carpetaRegistroMaquina()) + "/" + programa + ".ini";
    auto* cfg = new wxFileConfig(programa, "Quorvel", carpeta + "/" + programa + ".ini", maquina,
                                 wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    // Set answers the configuration installed before, which now belongs to this code; deleting
    // null is harmless.
    delete wxConfigBase::Set(cfg);
    const wxString guardada = cfg->Read("Version", wxEmptyString);
    const wxString actual = wxString::FromUTF8(version);
    if (guardada != actual && (entradaDisposicion == nullptr || cfg->HasEntry(entradaDisposicion)))
        cfg->DeleteAll();
    // Written after the deletion, which would take it away too; without it the next start would
    // find a different version again.
    cfg->Write("Version", actual);
    cfg->Flush();
}

namespace {

int avisaExcepcion(const char* texto) {
    muestraMensaje(wxString::Format("Excepcion sin capturar\n%s", wxString::FromUTF8(texto ? texto : "")), "Error",
                   wxOK | wxICON_ERROR, nullptr);
    return 1;
}

}  // namespace

int ejecutaConGuarda(const std::function<int()>& funcion) {
    try {
        return funcion();
    } catch (const char* texto) {
        return avisaExcepcion(texto);
    } catch (const std::exception& e) {
        return avisaExcepcion(e.what());
    } catch (...) {
        return avisaExcepcion("Error desconocido");
    }
}

void declaraLineaOrdenes(wxCmdLineParser& parser, bool variosFicheros) {
    if (variosFicheros)
        parser.AddParam("ficheros", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
    else
        parser.AddParam("fichero", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    parser.AddSwitch("n", "noregistra", "No registra la aplicacion");
    // With '-' alone, an argument such as /obras/a.txt is a file and not a switch.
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
    plataforma::textosDelToolkitEnIdioma(idioma);
    // Comes last, because setting the language may change how numbers are read and written.
    plataforma::ajustaLocalePrograma();
    return gestor;
}

void cierraConfiguracionPrograma() {
    // Detached before it is deleted, so that no later use finds the dead object; when none is
    // installed nothing happens.
    if (wxConfigBase* cfg = wxConfigBase::Set(nullptr)) {
        cfg->Flush();
        delete cfg;
    }
}
