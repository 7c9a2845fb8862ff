#include "platform/wx/textos_toolkit.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>

namespace plataforma {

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

}  // namespace plataforma
