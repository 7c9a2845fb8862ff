#pragma once
// What every editor program does when it starts and while it runs, shared by
// their application classes: the program's own settings file (emptied when
// the stored version is another), the main loop guarded against an uncaught
// text exception, and the program's language (with the toolkit's and GTK's
// own texts in it whatever the system's locale, see
// platform/wx/textos_toolkit.h).

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

class GestorIdioma;
class wxAppConsole;
class wxCmdLineParser;

// Installs as the global configuration the program's settings file
// ($XDG_CONFIG_HOME/quorvel/<programa>.ini, else ~/.config/quorvel/...), over
// the machine's copy (<programa>.ini in the machine's settings folder,
// /etc/xdg/quorvel or QUORVEL_REGISTRO_MAQUINA), which gives every value the
// user's file lacks and is never written. When
// the stored "Version" is not `version` its settings are deleted: only when
// the entry `entradaDisposicion` exists (a stored window layout), or always
// when it is null. Then "Version" is written.
void preparaConfiguracionPrograma(const wxString& programa, const char* version, const char* entradaDisposicion);

// Runs the function; anything thrown out of it is shown as
// "Excepcion sin capturar\n<text>" in a box titled "Error", and 1 is
// answered: the text of a const char*, a standard exception's what(), or
// "Error desconocido" for anything else.
int ejecutaConGuarda(const std::function<int()>& funcion);

// The editors' command line: the files to open (the parameter "fichero", one
// at most, or "ficheros", any number, by `variosFicheros`) and the switch
// -n/--noregistra, with '-' as the switch character.
void declaraLineaOrdenes(wxCmdLineParser& parser, bool variosFicheros);
// The files of the parsed command line, in order, and whether -n was given.
wxArrayString leeLineaOrdenes(const wxCmdLineParser& parser, bool& noRegistra);

// The interface language of a program whose settings are installed: the
// language stored for it (see leeIdiomaRegistro; `rasante` for the grade-line
// editor) loaded by a new language manager of `aplicacion`, the toolkit's
// texts in it, and numbers read and written with '.' again whatever the
// language set. The manager is the caller's to delete.
GestorIdioma* iniciaIdiomaPrograma(wxAppConsole* aplicacion, bool rasante = false);

// The program's global configuration written to its file and deleted.
void cierraConfiguracionPrograma();
