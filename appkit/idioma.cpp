/*
 * Finds which interface languages have a message folder, loads the catalogues of one and stores
 * the choice. setIdioma accepts just the ids that listaIdiomas finds, installs the toolkit's
 * process-wide translations and gives the platform libraries the same lookup; the destructor
 * writes the setting and then withdraws both. The free functions at the end need no manager:
 * leeIdiomaRegistro goes through the suite's settings keys with leeIdiomaClave and turns the
 * number found into a toolkit language id.
 */
#include "appkit/idioma.h"

#include "appkit/ventanas.h"
#include "platform/registry/registro.h"
#include "platform/traduccion.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <clocale>

namespace {

// Numbers of the older toolkit for the languages a road engineer's
// installation may hold.
struct IdiomaAntiguo {
    int numero;
    wxLanguage idioma;
};
// 1 has no row here, so leeIdiomaRegistro must deal with that short code before it searches this
// table.
const IdiomaAntiguo kIdiomasAntiguos[] = {
    {0, wxLANGUAGE_DEFAULT},
    {32, wxLANGUAGE_BASQUE},
    {42, wxLANGUAGE_CATALAN},
    {56, wxLANGUAGE_ENGLISH},
    {57, wxLANGUAGE_ENGLISH_UK},
    {58, wxLANGUAGE_ENGLISH_US},
    {78, wxLANGUAGE_FRENCH},
    {85, wxLANGUAGE_GALICIAN},
    {87, wxLANGUAGE_GERMAN},
    {108, wxLANGUAGE_ITALIAN},
    {150, wxLANGUAGE_PORTUGUESE},
    {151, wxLANGUAGE_PORTUGUESE_BRAZILIAN},
    {175, wxLANGUAGE_SPANISH},
    {176, wxLANGUAGE_SPANISH_ARGENTINA},
    {177, wxLANGUAGE_SPANISH_BOLIVIA},
    {178, wxLANGUAGE_SPANISH_CHILE},
    {179, wxLANGUAGE_SPANISH_COLOMBIA},
    {180, wxLANGUAGE_SPANISH_COSTA_RICA},
    {181, wxLANGUAGE_SPANISH_DOMINICAN_REPUBLIC},
    {182, wxLANGUAGE_SPANISH_ECUADOR},
    {183, wxLANGUAGE_SPANISH_EL_SALVADOR},
    {184, wxLANGUAGE_SPANISH_GUATEMALA},
    {185, wxLANGUAGE_SPANISH_HONDURAS},
    {186, wxLANGUAGE_SPANISH_MEXICAN},
    {187, wxLANGUAGE_SPANISH_MODERN},
    {188, wxLANGUAGE_SPANISH_NICARAGUA},
    {189, wxLANGUAGE_SPANISH_PANAMA},
    {190, wxLANGUAGE_SPANISH_PARAGUAY},
    {191, wxLANGUAGE_SPANISH_PERU},
    {192, wxLANGUAGE_SPANISH_PUERTO_RICO},
    {193, wxLANGUAGE_SPANISH_URUGUAY},
    {194, wxLANGUAGE_SPANISH_US},
    {195, wxLANGUAGE_SPANISH_VENEZUELA},
};

wxString carpetaPrograma() { return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME); }

}  // namespace

// The path comes without a final separator, so one is added before the folder name: a base of
// "/opt/kit" gives "/opt/kit/mensajes".
GestorIdioma::GestorIdioma(wxAppConsole* app, const wxString& base, int)
    : aplicacion(app), idioma_(wxLANGUAGE_UNKNOWN), ruta(base.empty() ? carpetaPrograma() : base) {
    ruta += wxFileName::GetPathSeparator();
    ruta += "mensajes";
}

GestorIdioma::~GestorIdioma() {
    escribeIdioma(false);
    // The translations are global to the process, so they are withdrawn only if this object
    // installed some.
    if (idioma_ != wxLANGUAGE_UNKNOWN) {
        wxTranslations::Set(nullptr);
        plataforma::setTraductor(nullptr);
    }
}

// The two arrays run in parallel: the id at an index belongs to the name at the same index. Two
// folders that resolve to the same language, such as "en" and "English", give two entries.
void GestorIdioma::listaIdiomas(wxArrayString& nombres, wxArrayInt& ids) {
    nombres.clear();
    ids.clear();
    if (!wxLocale::GetLanguageName(wxLANGUAGE_DEFAULT).empty()) {
        nombres.Add(textoTraducido("Default"));
        ids.Add(wxLANGUAGE_DEFAULT);
    }
    wxDir carpeta;
    // Without the message folder the list ends here, with "Default" at most.
    if (!wxDir::Exists(ruta) || !carpeta.Open(ruta))
        return;
    // Every folder (an empty pattern: "*.*" would want a dot in the name).
    wxString nombre;
    for (bool hay = carpeta.GetFirst(&nombre, wxEmptyString, wxDIR_DIRS); hay; hay = carpeta.GetNext(&nombre)) {
        if (const wxLanguageInfo* info = wxLocale::FindLanguageInfo(nombre)) {
            nombres.Add(info->Description);
            ids.Add(info->Language);
        }
    }
}

bool GestorIdioma::setIdioma(int idioma) {
    wxArrayString nombres;
    wxArrayInt ids;
    listaIdiomas(nombres, ids);
    if (ids.Index(idioma) == wxNOT_FOUND)
        return false;
    // Catalogues without the C library's locale: the system may lack the
    // language's locale, and numbers must keep '.' anyway.
    auto* traducciones = new wxTranslations;
    // The language and the lookup folder must be settled before the catalogues are added, because
    // adding a catalogue searches for its file at once.
    traducciones->SetLanguage(static_cast<wxLanguage>(idioma));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(ruta);
    // The toolkit takes ownership of the object and deletes the one installed before, so it is not
    // deleted here.
    wxTranslations::Set(traducciones);
    traducciones->AddStdCatalog();
    if (aplicacion != nullptr)
        traducciones->AddCatalog(aplicacion->GetAppName());
    traducciones->AddCatalog("comunes");
    idioma_ = idioma;
    // The libraries without the toolkit translate through the same catalogues.
    plataforma::setTraductor(
        [](const char* texto) { return std::string(wxGetTranslation(wxString::FromUTF8(texto)).utf8_str()); });
    std::setlocale(LC_NUMERIC, "C");
    return true;
}

void GestorIdioma::escribeIdioma(bool ingles) {
    // Uses the configuration already installed and does not create one, so without it nothing is
    // stored.
    wxConfigBase* configuracion = wxConfigBase::Get(false);
    if (configuracion == nullptr)
        return;
    // 1 is the suite's short code for English; the value is written for
    // other programs of the suite and never read back here.
    const int valor = ingles || idioma_ == wxLANGUAGE_UNKNOWN ? 1 : idioma_;
    configuracion->Write("Idioma", valor);
    configuracion->Flush();
}

int idiomaGuardado(int valor) {
    for (const IdiomaAntiguo& i : kIdiomasAntiguos)
        if (i.numero == valor)
            return i.idioma;
    return wxLANGUAGE_UNKNOWN;
}

int leeIdiomaClave(const char* clave) {
    plataforma::AlmacenRegistro& almacen = plataforma::registro();
    // The machine's value wins; the user's is read only when the machine has none of the right
    // type and length.
    for (plataforma::RaizRegistro raiz : {plataforma::RaizRegistro::Maquina, plataforma::RaizRegistro::Usuario}) {
        plataforma::ValorRegistro valor;
        if (almacen.lee(raiz, clave, "Idioma", valor) && valor.tipo == plataforma::REG_DWORD &&
            valor.datos.size() >= 4) {
            // The bytes are stored lowest first: 176, 0, 0, 0 gives 176, and 1, 1, 0, 0 gives 257.
            // Each is widened to unsigned before its shift, so the top byte cannot overflow a
            // signed int.
            const uint32_t numero = static_cast<uint32_t>(valor.datos[0]) | static_cast<uint32_t>(valor.datos[1]) << 8 |
                                    static_cast<uint32_t>(valor.datos[2]) << 16 |
                                    static_cast<uint32_t>(valor.datos[3]) << 24;
            return static_cast<int>(numero);
        }
    }
    return -1;
}

int leeIdiomaRegistro(bool rasante) {
    // Silences the toolkit's log messages until the function returns.
    wxLogNull silencio;
    const char* const claves[] = {
        "\\SOFTWARE\\QUORVEL\\KVR v6\\Config\\General",
        "\\SOFTWARE\\QUORVEL\\KVR v5\\Config\\General",
        "\\SOFTWARE\\QUORVEL\\XkeGalerix\\Config\\General",
        "\\SOFTWARE\\QUORVEL\\Prentol3D",
    };
    const int numClaves = rasante ? 4 : 3;
    int valor = -1;
    // Stops at the first key that yields a value, so the order of the list is the order of
    // preference.
    for (int i = 0; i < numClaves && valor == -1; ++i)
        valor = leeIdiomaClave(claves[i]);
    // With `rasante` a 0 goes on to idiomaGuardado, whose first row turns it into
    // wxLANGUAGE_DEFAULT.
    if (valor == -1 || (valor == 0 && !rasante))
        return wxLANGUAGE_SPANISH;
    if (valor == 1)
        return wxLANGUAGE_ENGLISH;
    return idiomaGuardado(valor);
}
