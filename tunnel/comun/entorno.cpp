/*
 * Gives the model its file access and folders: entorno() picks the installed object or, when there
 * is none, the built-in one defined here, whose methods use plain C files and return names
 * unchanged.
 */
#include "tunnel/comun/entorno.h"

#include <atomic>
#include <sys/stat.h>

namespace galerix {

namespace {

Entorno propio;
std::atomic<Entorno*> instalado{nullptr};

}  // namespace

FILE* Entorno::abreLectura(const std::string& ruta, Aviso& motivo) {
    FILE* f = std::fopen(ruta.c_str(), "r");
    // The reason is written only on failure; otherwise motivo keeps what it had.
    if (!f)
        motivo = Aviso(AVISO_BASICO, 0, 4, {ruta});
    return f;
}

void Entorno::cierra(FILE* f) {
    if (f)
        std::fclose(f);
}

bool Entorno::existe(const std::string& ruta) {
    struct stat st;
    // True for folders as well as files, since only stat's success counts.
    return !ruta.empty() && ::stat(ruta.c_str(), &st) == 0;
}

void Entorno::anotaLeido(const std::string&) {}
void Entorno::anotaEscrito(const std::string&) {}

std::string Entorno::rutaDatos(const std::string& nombre) { return nombre; }
std::string Entorno::rutaFormatosHoja(const std::string& nombre) { return nombre; }
std::string Entorno::rutaNormas(const std::string& nombre) { return nombre; }

Entorno& entorno() {
    Entorno* e = instalado.load();
    return e ? *e : propio;
}

// Only the pointer is kept, so clear it before the object is destroyed.
void fijaEntorno(Entorno* e) { instalado.store(e); }

}  // namespace galerix
