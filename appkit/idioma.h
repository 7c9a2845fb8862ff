#pragma once
// The interface language. The programs' texts are Spanish in the code and go
// through the message catalogues: the one named after the application and
// the shared one "comunes", both under "<base folder>/mensajes/<language>/",
// where <language> is a folder the toolkit recognises by canonical name
// ("en", "es_ES") or description ("English").
//
// Language ids are the toolkit's named constants (wxLANGUAGE_SPANISH ...).
// The suite's shared settings hold "Idioma" in the numbering of the older
// toolkit (or the short codes 0 Spanish, 1 English); idiomaGuardado reads
// them.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class wxAppConsole;

class GestorIdioma {
public:
    // `base` empty: the folder of the program file. The third argument is
    // kept for the callers and not used.
    GestorIdioma(wxAppConsole* aplicacion, const wxString& base, int = 1);
    ~GestorIdioma();
    GestorIdioma(const GestorIdioma&) = delete;
    GestorIdioma& operator=(const GestorIdioma&) = delete;

    // Loads the catalogues of an available language and answers true; an
    // unavailable one changes nothing and answers false (the Spanish texts
    // stay).
    bool setIdioma(int idioma);
    // "Default" (id wxLANGUAGE_DEFAULT) when the system names a language,
    // then every recognised language folder.
    void listaIdiomas(wxArrayString& nombres, wxArrayInt& ids);
    // Stores "Idioma" in the program's (global) configuration: the language
    // in use, or 1 (the suite's code for English) when `ingles` is set or no
    // language was set.
    void escribeIdioma(bool ingles);

    // The language set, or wxLANGUAGE_UNKNOWN before any.
    int getIdioma() const { return idioma_; }
    const wxString& getRuta() const { return ruta; }

private:
    wxAppConsole* aplicacion;  // not owned
    int idioma_;
    wxString ruta;
};

// The language of a stored "Idioma" number of the older toolkit;
// wxLANGUAGE_UNKNOWN for a number it does not know.
int idiomaGuardado(int valor);

// The suite's interface language, from the shared settings keys
// "\SOFTWARE\QUORVEL\KVR v6\Config\General", then "...KVR v5...", then
// "...XkeGalerix\Config\General" (and, for the grade-line editor,
// "\SOFTWARE\QUORVEL\Prentol3D"). Nothing found, or 0, gives Spanish (the
// grade-line editor keeps 0 as the system's language); 1 gives English; any
// other number is read as a stored language number.
int leeIdiomaRegistro(bool rasante = false);

// The value "Idioma" of the key below the machine's root, else below the
// user's; -1 when neither has it.
int leeIdiomaClave(const char* clave);
