/*
 * Splits paths at their last separator and builds related names by text alone; only the check for
 * a readable file touches the disk.
 */
#include "tunnel/model/rutas_proyecto.h"

#include <cstdio>
#include <sys/stat.h>

namespace galerix {

namespace {
size_t ultimoSeparador(const std::string& ruta) { return ruta.find_last_of("/\\"); }
}  // namespace

std::string getNombreFichero(const std::string& ruta) {
    const size_t s = ultimoSeparador(ruta);
    return s == std::string::npos ? ruta : ruta.substr(s + 1);
}

std::string getDirectorio(const std::string& ruta) {
    const size_t s = ultimoSeparador(ruta);
    return s == std::string::npos ? std::string() : ruta.substr(0, s + 1);
}

std::string cambiaExtension(const std::string& ruta, const std::string& extension) {
    const size_t punto = ruta.rfind('.');
    const size_t s = ultimoSeparador(ruta);
    // A dot before the last separator belongs to a folder: "a.b/c" with "inf" becomes "a.b/c.inf",
    // not "a.inf".
    if (punto != std::string::npos && (s == std::string::npos || punto > s))
        return ruta.substr(0, punto + 1) + extension;
    return ruta + "." + extension;
}

bool esFicheroLegible(const std::string& ruta) {
    if (ruta.empty())
        return false;
    // The type is checked before opening, since fopen can succeed on a folder and would wait on a
    // pipe that has no writer.
    struct stat st;
    if (stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    FILE* f = std::fopen(ruta.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::fclose(f);
    return true;
}

}  // namespace galerix
