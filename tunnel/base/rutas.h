#pragma once
// Where the plug-in's files live. Three places: the module folder (where the
// plug-in module lies), the installation folder (its parent) and the user's
// data folder ("kvr5" under the XDG data home). Files a user may change are
// looked for in the user's folder first and fall back to the installation;
// files to be written go to the installation only when it can be written
// (decided by its permission bits, for every user alike), else to the user's
// folder, whose subfolders are created on demand.
//
// Paths take '/' and '\' alike as separators and are given back with '/';
// drive letters have no meaning. Nothing here changes the process's current
// folder.
#include "roadlib/configuracion.h"

#include <string>

namespace galerix {

// Module and installation folders, without a trailing separator; found once,
// on first need. On the LT host (PROGRAM "acadlt") a module path holding
// "mod" leaves both unset (empty).
const std::string& carpetaModulo();
const std::string& carpetaInstalacion();
// The folder of the module file as this process loaded it (else as the host
// reports it), whatever the host: where the catalogues are looked for.
std::string carpetaModuloCargado();
// The user's data folder; empty when there is no home folder.
std::string carpetaUsuario();
// The user folder joined with a relative name; false without a user folder.
bool rutaUsuario(const std::string& relativa, std::string& ruta);

// The name's file name and extension in the installation folder.
std::string getRutaInstalacion(const std::string& nombre);
// For a name relative to the installation folder (or a path inside it): the
// user's copy when it exists, else the installation's path.
std::string buscaEnUsuarioOInstalacion(const std::string& ruta);
// The user's copy when it exists; else the installation's path when it can be
// written, holds '*' or '?', or no user folder is known; else the user's path
// with its folders created (the installation's when they cannot be).
std::string resuelveRutaEscritura(const std::string& ruta);
// The user's path with its folders created.
std::string creaRutaUsuario(const std::string& ruta);
bool estaEnCarpetaUsuario(const std::string& ruta);
// "support" with the language suffix, joined with the name.
std::string getRutaSoporte(const std::string& nombre);
std::string getRutaSoporteEscritura(const std::string& nombre);
std::string getRutaSoporteUsuario(const std::string& nombre);
// The data folder of message (26,4,1), joined with the name.
std::string getRutaDatos(const std::string& nombre);
std::string getRutaDatosEscritura(const std::string& nombre);
std::string getRutaSubcarpeta(const std::string& subcarpeta, const std::string& nombre);
std::string getRutaSubcarpeta3(const std::string& nombre);
std::string getRutaSubcarpeta7(const std::string& nombre);
// The installation folder, the help folder of (26,5,1), the name.
std::string getRutaAyuda(const std::string& nombre);
// A path inside the installation folder resolved again through the user's copy.
std::string relativaAInstalacion(const std::string& ruta);
// The name inside the host's private temporary folder.
std::string getRutaTemporal(const std::string& nombre);

// The drawing's folder (DWGPREFIX), name (DWGNAME up to its first '.') and path.
std::string getCarpetaDibujo();
std::string getNombreDibujo();
std::string getRutaDibujo();

// Path helpers.
// Replaces the extension (given without its dot); nothing when it is empty or
// holds ';' (a list of extensions).
void reemplazaExtension(std::string& ruta, const std::string& extension);
void quitaExtension(std::string& ruta);
// The path's name and extension put into the folder; nothing for an empty folder.
void ponEnCarpeta(std::string& ruta, const std::string& carpeta);
// Appends the name with exactly one separator between.
void anadeARuta(std::string& ruta, const std::string& nombre);
std::string getNombreConExtension(const std::string& ruta);
// The extension with its dot; empty when there is none.
std::string getExtension(const std::string& ruta);
// The folder part with its last separator; empty when there is none.
std::string getUnidadYCarpeta(const std::string& ruta);
// Both separators as '/'.
std::string normalizaSeparadores(const std::string& ruta);
bool existeFichero(const std::string& ruta);
bool existeCarpeta(const std::string& ruta);
// Keep the process's current folder, and go back to the one kept; a folder
// that cannot be entered again ends the command with a message naming it.
// Nothing is restored when nothing could be kept.
void guardaCarpetaActual();
void restauraCarpetaActual();
// Whether this user may write the file (or create it in its folder), by the
// permission bits alone, also for root.
bool esEscribible(const std::string& ruta);

// A text setting whose value, when it starts with '.', is made absolute
// against the installation folder (".\Bloques" is the folder "Bloques" of
// the installation), without changing the process's current folder.
class PathStrConf : public StrConf {
public:
    PathStrConf(const char* seccion, const char* clave, const char* defecto);
    // The resolved value.
    const char* getValor();

private:
    std::string resuelto_;
};

// Test hooks: the module folder as a host would report it (before the first
// need), and back to finding it.
void fijaRutaModuloPruebas(const std::string& rutaModulo);

}  // namespace galerix
