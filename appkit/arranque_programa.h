#pragma once
// What every editor program does as it starts and around its main loop:
// its own configuration file installed as the global configuration (reset
// when the stored build version differs), the toolkit's own texts in
// Spanish, and the guard that turns a text thrown out of the main loop into
// a message instead of a crash.

#include <wx/string.h>

#include <functional>

// Installs the program's configuration (wxFileConfig of vendor "Quorvel"
// named after the program, in the user's configuration folder:
// $XDG_CONFIG_HOME/quorvel, else ~/.config/quorvel) as the global one. When
// the stored "Version" is not `version`, everything stored is deleted, but
// only when `claveExigida` is null or names a stored value. Then "Version" is
// written.
void preparaConfiguracionPrograma(const wxString& programa, const char* version, const char* claveExigida = nullptr);

// Runs the function; a const char* thrown out of it is shown as
// "Excepcion sin capturar\n<text>" in a box titled "Error" (through
// muestraModal), and 1 is answered.
int ejecutaConGuardaPrograma(const std::function<int()>& funcion);

// With the suite's own language (Spanish, whose texts need no catalogue),
// the toolkit's stock labels and buttons are shown in Spanish too.
void usaTextosDelToolkitEnEspanolPrograma();

// The limit of an editor's undo history of whole models, in bytes: the
// setting "MemoriaDeshacerMB" of section "Dibujo" (512 MB by default), the
// one that bounds the drawing's own history.
size_t limiteMemoriaDeshacer();
