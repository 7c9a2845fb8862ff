#pragma once
// Drawing blocks (the sheet frames), text styles, the host's release, other
// modules of the host and external programs.
//
// Block files are DXF drawings: a block missing from the drawing is looked
// for as the ".dxf" file of its name (any letter case) in its folder. Other
// modules are loaded only from the plug-in's own module folder, never from
// the host's search path (which may hold the drawing's folder). Programs are
// started from an argument vector with an absolute path, never through a
// command line that a shell or the program would split.
#include "host/codigos.h"

#include <string>
#include <vector>

namespace galerix {

bool existeBloque(const char* nombre);
// The name when the drawing has the block; else the folder and the name
// joined, resolved through the user's copy of the installation.
std::string rutaBloque(const char* carpeta, const char* nombre);
// `ruta` becomes rutaBloque (just the name without a folder); true when the
// drawing has the block, or when its ".dxf" file exists (`ruta` then names
// it). Otherwise (0,0,95) with the path on the command line, and false.
bool buscaFicheroBloque(std::string& ruta, const char* carpeta, const char* nombre);
// Inserts the block (from its file when the drawing lacks it) at the point
// with the scale, Y scale as X, rotation 0, the file's units ignored, with
// the seven insertion variables and the four of silenciaComandos pushed and
// popped again. The attribute prompts of the block stay open for the
// caller's answers (ejecutaComando). Whether the host inserted it.
bool insertaBloque(const char* carpeta, const char* nombre, const ads_point punto, double escala);
// Pushes ATTDIA 0, ATTREQ 1, ATTMODE 1, OSMODE 0, INSUNITS 0,
// INSUNITSDEFSOURCE 0 and INSUNITSDEFTARGET 0, in this order.
void silenciaInsercion();

// The drawing's text styles, sorted, names whole; more than `maximo` ends
// the command with (0,101,8). The count.
int listaEstilosTexto(std::vector<std::string>& nombres, int maximo);
// Compared without regard to case among the first 200; a drawing without
// styles alerts (0,101,7).
bool existeEstiloTexto(const char* nombre);

// ACADVER begins with "17.2".
bool esVersion172();

// A module of that file name (folder, extension and case aside) is loaded.
bool estaModuloCargado(const char* ruta);
// Loads the module of that name from the plug-in's module folder; when it
// is not there (0,0,98), when it does not load (0,0,99), each only with
// `informa`. Whether it is loaded.
bool cargaModuloHost(const char* nombre, bool informa);
// Calls the module's LISP function (loading the module first); true when it
// ran and answered nothing, T or void.
bool invocaFuncionModulo(const char* modulo, const char* funcion, bool informa);
// The printer set-up function: its first "4_" becomes "5_".
bool invocaConfiguracion(const char* funcion, bool informa);
// The name of the printer set-up module.
extern const char* const kModuloConfiguracion;

// Starts the program (argv[0] an absolute path; every argument passed as it
// stands), waits for it to end and brings the host's window to the front.
// When it cannot be started: the alert "CreateProcess failed." and -1;
// otherwise its exit status.
int ejecutaPrograma(const std::vector<std::string>& argumentos);
// A road editor of the installation ("Editores" folder) with "-n" and the file.
std::vector<std::string> argumentosEditor(const std::string& programa, const std::string& fichero);

}  // namespace galerix
