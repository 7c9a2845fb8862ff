/*
 * Hands out 32-bit ids from one process-wide counter and maps them back to figure pointers,
 * without owning the figures or taking a lock.
 */
#include "canvas/gl/nombres_gl.h"

#include <unordered_map>

namespace {

struct RegistroNombres {
    std::unordered_map<uint32_t, cad::Figura*> figuras;
    uint32_t siguiente = 1;
};

RegistroNombres& registro() {
    // Built on first use, so a figure registered during static initialization already finds the
    // map ready.
    static RegistroNombres r;
    return r;
}

}  // namespace

uint32_t registraNombreFigura(cad::Figura* figura) {
    RegistroNombres& r = registro();
    // Ids are not reused while they live; after a wrap the next free one.
    for (;;) {
        const uint32_t id = r.siguiente++;
        if (id == 0 || id == NOMBRE_BASE)
            continue;
        // emplace leaves an entry already there untouched and returns false.
        if (r.figuras.emplace(id, figura).second)
            return id;
    }
}

void olvidaNombreFigura(uint32_t nombre) {
    if (nombre != 0)
        registro().figuras.erase(nombre);
}

cad::Figura* figuraDeNombre(uint32_t nombre) {
    const auto& figuras = registro().figuras;
    const auto it = figuras.find(nombre);
    return it == figuras.end() ? nullptr : it->second;
}
