/*
 * Works out where the plug-in's files live and handles path texts. The module's own path gives the
 * module folder and, one level up, the installation; both are computed on first use and kept in
 * estadoBase. A file of the installation may have a copy at the same relative place below the
 * user's folder: reading prefers that copy, and writing goes there when the installation cannot be
 * written. The getRuta functions build a relative path, mostly from folder names in the catalogue,
 * and pass it through one of these lookups. Separators become '/' on the way, so Windows-style
 * paths are accepted.
 */
#include "tunnel/base/rutas.h"

#include "host/arx.h"
#include "platform/texto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/variables.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace galerix {

namespace {

EstadoBase::Rutas& rutas() { return estadoBase().rutas; }

// The file this code was loaded from (the plug-in module).
std::string rutaCargada() {
    Dl_info info;
    // dladdr finds the loaded module that contains this function's address.
    if (dladdr(reinterpret_cast<void*>(&rutaCargada), &info) && info.dli_fname && *info.dli_fname)
        return info.dli_fname;
    return std::string();
}

// The path of the plug-in module: as the host reports it, else found from
// this code's own address, else the host program's.
std::string rutaDelModulo() {
    // A path set by fijaRutaModuloPruebas goes before all other sources.
    if (!rutas().moduloPruebas.empty())
        return rutas().moduloPruebas;
    const char* host = acedGetAppName();
    if (host && *host)
        return host;
    std::string propia = rutaCargada();
    if (!propia.empty())
        return propia;
    char propio[4096];
    // readlink adds no terminator, so one byte is kept free for it.
    ssize_t n = readlink("/proc/self/exe", propio, sizeof propio - 1);
    if (n <= 0)
        return std::string();
    propio[n] = '\0';
    return propio;
}

void inicializaCarpetas() {
    if (rutas().inicializadas)
        return;
    // Set before the work, so the outcome is final even when a return below leaves both folders
    // empty; only fijaRutaModuloPruebas asks for a new computation.
    rutas().inicializadas = true;
    std::string ruta = normalizaSeparadores(rutaDelModulo());
    if (plataforma::igualesSinMayusculas(getVariableTexto("PROGRAM"), "acadlt") &&
        ruta.find("mod") != std::string::npos)
        return;
    size_t barra = ruta.find_last_of('/');
    if (barra == std::string::npos || barra == 0)
        return;
    // The last two parts of the path are cut off in turn: /opt/kvr/bin/x.so gives the module
    // folder /opt/kvr/bin and the installation /opt/kvr.
    rutas().modulo = ruta.substr(0, barra);
    size_t otra = rutas().modulo.find_last_of('/');
    rutas().instalacion = otra == std::string::npos ? std::string() : rutas().modulo.substr(0, otra);
}

bool perteneceAGrupo(gid_t g) {
    // Tested apart because getgroups need not list the effective group.
    if (g == getegid())
        return true;
    int n = getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> grupos(static_cast<size_t>(n));
    // The first call only asked for the number. If this one fails n is -1, the loop does not run
    // and the answer is false.
    n = getgroups(n, grupos.data());
    for (int i = 0; i < n; ++i)
        if (grupos[static_cast<size_t>(i)] == g)
            return true;
    return false;
}

// Whether the permission bits let this user do `que` (2 write, 3 write and
// enter) on the file: the owner's bits for its owner and for root, the
// group's for its group, the others' for the rest.
bool permite(const struct stat& st, unsigned que) {
    // Exactly one class of bits applies, as in the system's own check: an owner without the write
    // bit is refused even if the group has it. Mode 0640 gives a group member 4, so asking for 2
    // fails.
    unsigned bits;
    if (geteuid() == 0 || geteuid() == st.st_uid)
        bits = (st.st_mode >> 6) & 7;
    else if (perteneceAGrupo(st.st_gid))
        bits = (st.st_mode >> 3) & 7;
    else
        bits = st.st_mode & 7;
    return (bits & que) == que;
}

// The part of a path below the installation folder; false for a path outside.
bool relativaDe(const std::string& ruta, std::string& relativa) {
    std::string r = normalizaSeparadores(ruta);
    // A path that does not start with '/' is taken as already relative to the installation.
    if (!r.empty() && r[0] != '/') {
        relativa = r;
        return true;
    }
    const std::string& inst = carpetaInstalacion();
    // The character after the prefix must be a separator: with the installation /opt/kvr,
    // /opt/kvr2/a.dat is outside although its text begins the same. The installation folder
    // itself, with nothing below it, does not count either.
    if (inst.empty() || r.size() <= inst.size() + 1 || r.compare(0, inst.size(), inst) != 0 || r[inst.size()] != '/')
        return false;
    relativa = r.substr(inst.size() + 1);
    return true;
}

// The installation's path of a name (the path itself when it lies outside).
std::string rutaInstalacionDe(const std::string& ruta) {
    std::string rel;
    if (!relativaDe(ruta, rel))
        return normalizaSeparadores(ruta);
    return carpetaInstalacion() + "/" + rel;
}

// The user's copy of a path: the same place below the user's folder; a path
// outside the installation keeps its folder's name and its own.
bool copiaDeUsuario(const std::string& ruta, std::string& usuario) {
    std::string rel;
    if (!relativaDe(ruta, rel)) {
        std::string r = normalizaSeparadores(ruta);
        std::string carpeta = getUnidadYCarpeta(r);
        // The folder comes with its last separator; it is removed so that the folder's own name
        // can be taken. /srv/obra/a.dat becomes obra/a.dat below the user's folder.
        if (!carpeta.empty())
            carpeta.pop_back();
        rel = getNombreConExtension(carpeta) + "/" + getNombreConExtension(r);
    }
    return rutaUsuario(rel, usuario);
}

bool creaCarpetasDe(const std::string& ruta) {
    std::error_code ec;
    fs::path carpeta = fs::path(ruta).parent_path();
    if (carpeta.empty())
        return true;
    fs::create_directories(carpeta, ec);
    // create_directories also answers false when the folder was there already, so the test is
    // whether it exists now.
    return fs::is_directory(carpeta, ec);
}

std::string mensajeCarpeta(int g, int n) {
    std::string t;
    // Looks silently first; getMensaje is only the fallback for an entry that was not found.
    if (!buscaMensajeSilencioso(CAT_DIR, g, n, t))
        t = getMensaje(CAT_DIR, g, n);
    return normalizaSeparadores(t);
}

}  // namespace

void fijaRutaModuloPruebas(const std::string& rutaModulo) {
    rutas().moduloPruebas = rutaModulo;
    // Clearing the flag makes the next question work the folders out again. References already
    // given by carpetaModulo and carpetaInstalacion see the change, as they point into the same
    // state.
    rutas().inicializadas = false;
    rutas().modulo.clear();
    rutas().instalacion.clear();
}

std::string carpetaModuloCargado() {
    // Asks for this code's own address first and the host last, the opposite order to
    // rutaDelModulo, and does not touch the stored folders.
    std::string r = normalizaSeparadores(rutas().moduloPruebas.empty() ? rutaCargada() : rutas().moduloPruebas);
    if (r.empty()) {
        const char* host = acedGetAppName();
        r = normalizaSeparadores(host ? host : "");
    }
    size_t barra = r.find_last_of('/');
    return barra == std::string::npos ? std::string() : r.substr(0, barra);
}

const std::string& carpetaModulo() {
    inicializaCarpetas();
    return rutas().modulo;
}

const std::string& carpetaInstalacion() {
    inicializaCarpetas();
    return rutas().instalacion;
}

std::string carpetaUsuario() {
    const char* datos = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts; a relative one falls through to HOME. The folder is
    // named here, not created, and an empty answer means there is no user folder.
    if (datos && *datos == '/')
        return std::string(datos) + "/kvr5";
    const char* casa = std::getenv("HOME");
    if (casa && *casa)
        return std::string(casa) + "/.local/share/kvr5";
    return std::string();
}

bool rutaUsuario(const std::string& relativa, std::string& ruta) {
    std::string u = carpetaUsuario();
    // Without a user folder ruta is left as it was, so callers must look at the result first.
    if (u.empty())
        return false;
    ruta = u;
    anadeARuta(ruta, relativa);
    return true;
}

std::string getRutaInstalacion(const std::string& nombre) {
    std::string r = nombre;
    // ponEnCarpeta keeps only the last part of the name: sub/a.dat becomes a.dat directly in the
    // installation folder.
    ponEnCarpeta(r, carpetaInstalacion());
    return r;
}

std::string buscaEnUsuarioOInstalacion(const std::string& ruta) {
    std::string usuario;
    // The user's copy hides the installation's file. When there is none, the installation's path
    // is returned without checking that it exists.
    if (copiaDeUsuario(ruta, usuario) && existeFichero(usuario))
        return usuario;
    return rutaInstalacionDe(ruta);
}

std::string resuelveRutaEscritura(const std::string& ruta) {
    std::string usuario;
    bool hayUsuario = copiaDeUsuario(ruta, usuario);
    // An existing user copy goes first, so that writing reaches the same file that
    // buscaEnUsuarioOInstalacion reads.
    if (hayUsuario && existeFichero(usuario))
        return usuario;
    std::string inst = rutaInstalacionDe(ruta);
    // A pattern with '*' or '?' names no single file, so it stays in the installation and no
    // folders are made for it.
    if (!hayUsuario || esEscribible(inst) || inst.find_first_of("*?") != std::string::npos)
        return inst;
    // Only the folders are made, not the file: its contents are not copied from the installation.
    // If the folders cannot be made the installation's path is the answer.
    return creaCarpetasDe(usuario) ? usuario : inst;
}

std::string creaRutaUsuario(const std::string& ruta) {
    std::string usuario;
    if (!copiaDeUsuario(ruta, usuario))
        return rutaInstalacionDe(ruta);
    // The path is returned whether or not the folders could be made, so the caller still has to
    // check that the file opens.
    creaCarpetasDe(usuario);
    return usuario;
}

bool estaEnCarpetaUsuario(const std::string& ruta) {
    std::string u = carpetaUsuario();
    std::string r = normalizaSeparadores(ruta);
    return !u.empty() && r.size() >= u.size() && plataforma::igualesSinMayusculas(r.substr(0, u.size()), u);
}

namespace {
std::string rutaSoporte(const std::string& nombre) {
    std::string r = "support";
    anadeSufijoIdioma(r);
    anadeARuta(r, nombre);
    return r;
}
std::string rutaDatos(const std::string& nombre) {
    std::string r = mensajeCarpeta(4, 1);
    anadeARuta(r, nombre);
    return r;
}
}  // namespace

// Each kind of folder has a form for reading, which prefers an existing user copy, and one for
// writing, which may create the user's folders. The support folder has a third that goes to the
// user's copy without testing the installation.
std::string getRutaSoporte(const std::string& nombre) { return buscaEnUsuarioOInstalacion(rutaSoporte(nombre)); }
std::string getRutaSoporteEscritura(const std::string& nombre) { return resuelveRutaEscritura(rutaSoporte(nombre)); }
std::string getRutaSoporteUsuario(const std::string& nombre) { return creaRutaUsuario(rutaSoporte(nombre)); }
std::string getRutaDatos(const std::string& nombre) { return buscaEnUsuarioOInstalacion(rutaDatos(nombre)); }
std::string getRutaDatosEscritura(const std::string& nombre) { return resuelveRutaEscritura(rutaDatos(nombre)); }

std::string getRutaSubcarpeta(const std::string& subcarpeta, const std::string& nombre) {
    // The subfolder lies below the data folder, and the finished relative path goes through the
    // reading lookup.
    std::string r = mensajeCarpeta(4, 1);
    anadeARuta(r, subcarpeta);
    anadeARuta(r, nombre);
    return buscaEnUsuarioOInstalacion(r);
}
std::string getRutaSubcarpeta3(const std::string& nombre) { return getRutaSubcarpeta(mensajeCarpeta(4, 3), nombre); }
std::string getRutaSubcarpeta7(const std::string& nombre) { return getRutaSubcarpeta(mensajeCarpeta(4, 7), nombre); }

std::string getRutaAyuda(const std::string& nombre) {
    // Built on the installation folder alone: a user copy of a help file is not looked for.
    std::string r = carpetaInstalacion();
    anadeARuta(r, mensajeCarpeta(5, 1));
    anadeARuta(r, nombre);
    return r;
}

std::string relativaAInstalacion(const std::string& ruta) {
    std::string rel;
    std::string r = normalizaSeparadores(ruta);
    // A relative path, or one outside the installation, comes back with only its separators
    // changed. An absolute one inside it may be replaced by the user's copy.
    if (r.empty() || r[0] != '/' || !relativaDe(r, rel))
        return r;
    return buscaEnUsuarioOInstalacion(r);
}

std::string getRutaTemporal(const std::string& nombre) {
    std::string r = nombre;
    const char* carpeta = anfitrionCarpetaTemporal();
    // Without a temporary folder the name is returned unchanged; with one, only its last part is
    // kept.
    if (carpeta && *carpeta)
        ponEnCarpeta(r, carpeta);
    return r;
}

std::string getCarpetaDibujo() { return normalizaSeparadores(getVariableTexto("DWGPREFIX")); }
std::string getNombreDibujo() {
    std::string n = getVariableTexto("DWGNAME");
    // Without a '.' find gives npos and substr keeps the whole name.
    return n.substr(0, n.find('.'));
}
std::string getRutaDibujo() {
    return normalizaSeparadores(getVariableTexto("DWGPREFIX") + getVariableTexto("DWGNAME"));
}

std::string normalizaSeparadores(const std::string& ruta) {
    std::string r = ruta;
    for (auto& c : r)
        if (c == '\\')
            c = '/';
    return r;
}

namespace {
// Where the name starts (after the last separator) and where its extension
// starts (the last '.' of the name; the end when it has none).
void partes(const std::string& r, size_t& nombre, size_t& extension) {
    // Both separators are accepted, so the offsets fit the text as it was given. A '.' before the
    // name belongs to a folder: in /a.b/c the extension starts at the end and is empty.
    size_t barra = r.find_last_of("/\\");
    nombre = barra == std::string::npos ? 0 : barra + 1;
    size_t punto = r.find_last_of('.');
    extension = punto == std::string::npos || punto < nombre ? r.size() : punto;
}
}  // namespace

void reemplazaExtension(std::string& ruta, const std::string& extension) {
    std::string e = extension;
    if (!e.empty() && e[0] == '.')
        e.erase(0, 1);
    // An empty extension, or a text with ';' in it, leaves the path alone.
    if (e.empty() || extension.find(';') != std::string::npos)
        return;
    size_t n, x;
    partes(ruta, n, x);
    // The extension may come with or without its dot: /a/b.dat with .txt or txt gives /a/b.txt,
    // and a name without extension gains one.
    ruta = ruta.substr(0, x) + "." + e;
}

void quitaExtension(std::string& ruta) {
    size_t n, x;
    partes(ruta, n, x);
    ruta.resize(x);
}

void ponEnCarpeta(std::string& ruta, const std::string& carpeta) {
    if (carpeta.empty())
        return;
    std::string c = normalizaSeparadores(carpeta);
    // Stops at one character so that the root stays "/" and does not become empty; the root is
    // then joined without a second separator.
    while (c.size() > 1 && c.back() == '/')
        c.pop_back();
    std::string nombre = getNombreConExtension(ruta);
    ruta = c == "/" ? "/" + nombre : c + "/" + nombre;
}

void anadeARuta(std::string& ruta, const std::string& nombre) {
    std::string n = normalizaSeparadores(nombre);
    std::string r = normalizaSeparadores(ruta);
    // With nothing to append to, the name is taken whole, keeping a leading '/'.
    if (r.empty()) {
        ruta = n;
        return;
    }
    size_t i = 0;
    // Leading separators of the name are dropped so the join has just one: "a/" and "/b" give
    // "a/b".
    while (i < n.size() && n[i] == '/')
        ++i;
    if (r.back() != '/')
        r += '/';
    ruta = r + n.substr(i);
}

std::string getNombreConExtension(const std::string& ruta) {
    size_t n, x;
    partes(ruta, n, x);
    return ruta.substr(n);
}

std::string getExtension(const std::string& ruta) {
    size_t n, x;
    partes(ruta, n, x);
    return ruta.substr(x);
}

std::string getUnidadYCarpeta(const std::string& ruta) {
    size_t n, x;
    partes(ruta, n, x);
    return normalizaSeparadores(ruta.substr(0, n));
}

bool existeFichero(const std::string& ruta) {
    struct stat st;
    return !ruta.empty() && ::stat(normalizaSeparadores(ruta).c_str(), &st) == 0;
}

bool existeCarpeta(const std::string& ruta) {
    struct stat st;
    std::string r = normalizaSeparadores(ruta);
    // The last test asks for permission to enter the folder, not just for its existence.
    return !r.empty() && ::stat(r.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(r.c_str(), X_OK) == 0;
}

namespace {
std::string& carpetaGuardada() { return rutas().carpetaGuardada; }
}  // namespace

void guardaCarpetaActual() {
    // With a null buffer getcwd allocates the text itself, hence the free below. A failure is
    // stored as an empty text, which makes restauraCarpetaActual do nothing. There is one slot, so
    // a second save replaces the first.
    char* actual = getcwd(nullptr, 0);
    carpetaGuardada() = actual ? actual : "";
    std::free(actual);
}

void restauraCarpetaActual() {
    const std::string& c = carpetaGuardada();
    if (c.empty())
        return;
    if (::chdir(c.c_str()) != 0)
        lanzaError(formateaMensaje(CAT_BASICO, 0, 118, c.c_str()).c_str());
}

bool esEscribible(const std::string& ruta) {
    std::string r = normalizaSeparadores(ruta);
    if (r.empty())
        return false;
    std::string carpeta = getUnidadYCarpeta(r);
    // A bare name is written in the current folder.
    if (carpeta.empty())
        carpeta = ".";
    struct stat sc;
    // Written through a temporary file beside it: the folder must take one.
    if (::stat(carpeta.c_str(), &sc) != 0 || !S_ISDIR(sc.st_mode) || !permite(sc, 3))
        return false;
    struct stat sf;
    // A file that is not there yet counts as writable once its folder has passed; an existing one
    // must be a regular file with the write bit.
    if (::stat(r.c_str(), &sf) != 0)
        return true;
    return S_ISREG(sf.st_mode) && permite(sf, 2);
}

PathStrConf::PathStrConf(const char* seccion, const char* clave, const char* defecto)
    : StrConf(seccion, clave, defecto) {}

const char* PathStrConf::getValor() {
    std::string v = StrConf::getValor();
    // Only a value that starts with '.' is resolved against the installation; others are returned
    // as configured.
    if (v.empty() || v[0] != '.' || carpetaInstalacion().empty()) {
        resuelto_ = v;
        return resuelto_.c_str();
    }
    std::error_code ec;
    // weakly_canonical removes the '.' and '..' parts and accepts an end of the path that does not
    // exist: with the installation /opt/kvr, ./a/../b gives /opt/kvr/b when no links are involved.
    fs::path p = fs::weakly_canonical(fs::path(carpetaInstalacion()) / normalizaSeparadores(v), ec);
    resuelto_ = ec ? v : p.string();
    // A result over 999 characters is dropped in favour of the configured text.
    if (resuelto_.size() > 999)
        resuelto_ = v;
    while (resuelto_.size() > 1 && resuelto_.back() == '/')
        resuelto_.pop_back();
    // The pointer refers to the member resuelto_, so it is good until the next call on the same
    // object or the object's end.
    return resuelto_.c_str();
}

}  // namespace galerix
