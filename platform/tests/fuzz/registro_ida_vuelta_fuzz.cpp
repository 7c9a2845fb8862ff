// Fuzz target: read, write, read. Whatever the bytes, the text written after
// the first read reads back to the same settings and writes the same text
// again: opening and saving a settings file is a fixed point after the first
// save.

#include "platform/registry/arbol_registro.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every key and value of the tree, in one text to compare.
void vuelca(const plataforma::ArbolRegistro& a, const std::string& clave, std::string& salida) {
    salida += "[" + clave + "]\n";
    for (const std::string& nombre : a.nombresValores(clave)) {
        const plataforma::ValorRegistro* v = a.busca(clave, nombre);
        salida += nombre + "=" + std::to_string(v->tipo) + ":";
        char dos[3];
        for (uint8_t b : v->datos) {
            std::snprintf(dos, sizeof dos, "%02x", b);
            salida += dos;
        }
        salida += "\n";
    }
    for (const std::string& hija : a.subclaves(clave))
        vuelca(a, clave.empty() ? hija : clave + "\\" + hija, salida);
}

[[noreturn]] void falla(const char* que, const std::string& a, const std::string& b) {
    std::fprintf(stderr, "%s\n--- primero:\n%s\n--- después:\n%s\n", que, a.c_str(), b.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    plataforma::ArbolRegistro primero;
    primero.deTexto(std::string(reinterpret_cast<const char*>(datos), n));
    const std::string escrito = primero.aTexto("HKEY_CURRENT_USER");
    plataforma::ArbolRegistro segundo;
    segundo.deTexto(escrito);
    std::string valoresPrimero, valoresSegundo;
    vuelca(primero, "", valoresPrimero);
    vuelca(segundo, "", valoresSegundo);
    if (valoresPrimero != valoresSegundo)
        falla("lo escrito se lee con otros valores", valoresPrimero, valoresSegundo);
    const std::string reescrito = segundo.aTexto("HKEY_CURRENT_USER");
    if (reescrito != escrito)
        falla("guardar otra vez cambia el fichero", escrito, reescrito);
    return 0;
}
