// Fuzz target: the settings reader takes any bytes. It never fails, and each
// note it gives names a line of the text.

#include "platform/registry/arbol_registro.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const std::string texto(reinterpret_cast<const char*>(datos), n);
    plataforma::ArbolRegistro arbol;
    std::vector<std::pair<int, std::string>> avisos;
    arbol.deTexto(texto, &avisos);
    const long lineas = std::count(texto.begin(), texto.end(), '\n') + 1;
    for (const auto& aviso : avisos) {
        if (aviso.first < 1 || aviso.first > lineas) {
            std::fprintf(stderr, "nota de la línea %d en un texto de %ld líneas: %s\n", aviso.first, lineas,
                         aviso.second.c_str());
            std::abort();
        }
    }
    return 0;
}
