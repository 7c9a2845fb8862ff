/*
 * Runs the file dialogs over one state block shared by the whole module, so two choosers cannot be
 * in use at once. A request first works out its starting path, then resets the chooser and gathers
 * the filters into a single string, and then hands everything to the host. The result travels back
 * through the shared buffer into the caller's path, and its folder may be stored in the settings
 * for the next dialog. Two flags in the same state carry decisions from one call to the next, so
 * the order of these steps matters.
 */
#include "tunnel/base/selector_fichero.h"

#include "host/arx.h"
#include "roadlib/configuracion.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"

#include <cstring>

namespace galerix {

namespace {

// The chooser's shared state.
EstadoBase::Selector& selector() { return estadoBase().selector; }

}  // namespace

// The flags usaCarpetaActual and recuerda are left alone, so carpetaInicial can set recuerda
// before the chooser is created.
SelectorFichero::SelectorFichero() {
    selector().fichero[0] = 0;
    selector().filtros.clear();
    selector().titulo.clear();
}

void SelectorFichero::anadeFiltro(const char* descripcion, const char* patron) {
    if (!selector().filtros.empty())
        selector().filtros += "|";
    // The host's separator cannot be part of a description or a pattern.
    std::string d = descripcion ? descripcion : "", p = patron ? patron : "";
    for (auto* t : {&d, &p})
        for (auto& c : *t)
            if (c == '|')
                c = ' ';
    selector().filtros += d + "|" + p;
}

int SelectorFichero::elige(int modo, const char* titulo, const char* ruta) {
    copiaCaracteres(selector().fichero, sizeof selector().fichero, ruta, CARACTERES_FICHERO);
    selector().titulo = titulo ? titulo : "";
    // The host answers into a separate buffer, so a cancelled dialog leaves the starting path in
    // the shared one.
    char elegido[sizeof selector().fichero];
    int r = anfitrionEligeFichero(modo, selector().titulo.c_str(), selector().filtros.c_str(), selector().fichero,
                                  elegido, sizeof elegido);
    // Emptied before the result is tested, so a cancel does not leak filters into the next use
    // either.
    selector().filtros.clear();
    selector().titulo.clear();
    if (r != RTNORM)
        return 0;
    std::memcpy(selector().fichero, elegido, sizeof elegido);
    return 1;
}

int SelectorFichero::eligeAbrir(const char* titulo, const char* ruta) { return elige(0, titulo, ruta); }
int SelectorFichero::eligeGuardar(const char* titulo, const char* ruta) { return elige(1, titulo, ruta); }
int SelectorFichero::eligeGuardarSinAviso(const char* titulo, const char* ruta) { return elige(2, titulo, ruta); }
const char* SelectorFichero::getFichero() const { return selector().fichero; }

// For "dat;txt" the description is "*.dat, *.txt" and the pattern "*.dat;*.txt". Empty pieces are
// dropped, and a null or empty list leaves both texts empty.
void describeFiltro(const char* lista, std::string& descripcion, std::string& patron) {
    std::string l = lista ? lista : "";
    if (l == "*") {
        descripcion = getMensaje(0, 102, 1);
        patron = "*.*";
        return;
    }
    std::vector<std::string> ext;
    for (size_t ini = 0;;) {
        size_t fin = l.find(';', ini);
        std::string e = l.substr(ini, fin == std::string::npos ? std::string::npos : fin - ini);
        if (!e.empty())
            ext.push_back(e);
        if (fin == std::string::npos)
            break;
        ini = fin + 1;
    }
    patron.clear();
    std::string texto;
    for (const auto& e : ext) {
        if (!patron.empty()) {
            patron += ";";
            texto += ", ";
        }
        patron += "*." + e;
        texto += "*." + e;
    }
    // No file-type names here: the extensions describe the filter.
    descripcion = texto;
}

void usaCarpetaActual() { selector().usaCarpetaActual = true; }

// Keeps the name but may change its extension: "proyecto.prj" with "dat;txt" stays as it is, while
// an empty path with "prj" becomes "*.prj". When no folder of the settings exists, the path is
// left untouched.
void carpetaInicial(std::string& ruta, const char* extension) {
    if (selector().usaCarpetaActual) {
        // The request holds for one dialog; returning here also leaves recuerda unset, so that
        // dialog's folder is not stored.
        selector().usaCarpetaActual = false;
        return;
    }
    selector().recuerda = true;
    std::string nombre = getNombreConExtension(ruta);
    std::string ext = getExtension(ruta);
    if (nombre.empty() || ext == ".*")
        nombre = "*";
    else
        quitaExtension(nombre);
    if (extension && *extension && !std::strpbrk(extension, ";*?"))
        nombre += std::string(".") + extension;
    else if (ext != ".*")
        nombre += ext;
    // In order of preference: the first folder that is set and still exists wins.
    for (const char* clave : {"UltimoDirectorio", "DirectorioProyecto", "DirectorioObras"}) {
        StrConf carpeta("General", clave, "");
        std::string c = carpeta.getValor();
        if (c.empty() || !existeCarpeta(c))
            continue;
        anadeARuta(c, nombre);
        ruta = c;
        return;
    }
}

void recuerdaCarpeta(const std::string& ruta) {
    StrConf carpeta("General", "UltimoDirectorio", "");
    carpeta.setValor(getUnidadYCarpeta(ruta).c_str());
}

namespace {

// On a cancel the path keeps what carpetaInicial put there, which may differ from what the caller
// passed. Both exits clear recuerda so it cannot affect a later dialog.
int termina(int r, std::string& ruta) {
    if (!r) {
        selector().recuerda = false;
        return 0;
    }
    ruta = selector().fichero;
    if (selector().recuerda)
        recuerdaCarpeta(ruta);
    selector().recuerda = false;
    return 1;
}

void anadeExtensionSiFalta(std::string& ruta, const char* extensiones) {
    if (!extensiones || std::strpbrk(extensiones, ";*?") || !getExtension(ruta).empty())
        return;
    reemplazaExtension(ruta, extensiones);
}

}  // namespace

int pideFicheroAbrir(const char* titulo, std::string& ruta, const char* e1, const char* e2, const char* e3) {
    // With several lists no single extension can be preferred, so the path keeps its own.
    carpetaInicial(ruta, e2 || e3 ? nullptr : e1);
    SelectorFichero s;
    for (const char* e : {e1, e2, e3}) {
        if (!e)
            continue;
        std::string d, p;
        describeFiltro(e, d, p);
        s.anadeFiltro(d.c_str(), p.c_str());
    }
    s.anadeFiltro(getMensaje(0, 102, 1), "*.*");
    return termina(s.eligeAbrir(titulo, ruta.c_str()), ruta);
}

int pideFicheroGuardar(const char* titulo, std::string& ruta, const char* extensiones) {
    carpetaInicial(ruta, extensiones);
    SelectorFichero s;
    std::string d, p;
    describeFiltro(extensiones, d, p);
    s.anadeFiltro(d.c_str(), p.c_str());
    int r = termina(s.eligeGuardar(titulo, ruta.c_str()), ruta);
    // Only a chosen name is completed: "nuevo" with "prj" becomes "nuevo.prj".
    if (r)
        anadeExtensionSiFalta(ruta, extensiones);
    return r;
}

int pideFicheroGuardarSinAviso(const char* titulo, std::string& ruta, const char* extensiones) {
    carpetaInicial(ruta, extensiones);
    SelectorFichero s;
    std::string d, p;
    describeFiltro(extensiones, d, p);
    s.anadeFiltro(d.c_str(), p.c_str());
    int r = termina(s.eligeGuardarSinAviso(titulo, ruta.c_str()), ruta);
    if (r)
        anadeExtensionSiFalta(ruta, extensiones);
    return r;
}

}  // namespace galerix
