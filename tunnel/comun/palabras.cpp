/*
 * Helpers for text taken from data lines: bounded copying, a check for control bytes, number
 * parsing and splitting. They keep no state; the string views given by primerosTokens point into
 * the caller's line, which must outlive them.
 */
#include "tunnel/comun/palabras.h"

#include "platform/lectura.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace galerix {

namespace {

// Length in bytes of the UTF-8 sequence that starts with `c` (1 for a byte
// that starts none: a stray byte counts as one character).
size_t largoSecuencia(unsigned char c) {
    if (c < 0xC0)
        return 1;
    if (c < 0xE0)
        return 2;
    if (c < 0xF0)
        return 3;
    return 4;
}

}  // namespace

size_t copiaCaracteres(char* destino, size_t tam, const char* texto, size_t maxCaracteres) {
    if (!destino || tam == 0)
        return 0;
    size_t i = 0, caracteres = 0;
    if (texto) {
        while (texto[i] && caracteres + 1 < maxCaracteres) {
            size_t n = largoSecuencia(static_cast<unsigned char>(texto[i]));
            size_t k = 1;
            // Takes only the continuation bytes really present, so a sequence cut short by the end
            // of the text is never read past its terminator.
            while (k < n && texto[i + k] && (static_cast<unsigned char>(texto[i + k]) & 0xC0) == 0x80)
                ++k;
            // One byte is kept for the terminator: a two-byte character does not fit in a buffer
            // of 2.
            if (i + k + 1 > tam)
                break;  // the whole character does not fit
            i += k;
            ++caracteres;
        }
        std::memcpy(destino, texto, i);
    }
    destino[i] = '\0';
    return i;
}


bool tieneCaracterDeControl(std::string_view texto) {
    for (char c : texto)
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
    return false;
}

bool leeNumeroToken(std::string_view token, double& valor) {
    // strtod needs a terminated string, which a view does not guarantee. Trailing text is
    // accepted: "12abc" gives 12.
    const std::string t(token);
    char* fin = nullptr;
    const double v = std::strtod(t.c_str(), &fin);
    if (fin == t.c_str() || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

int primerosTokens(std::string_view linea, std::string_view separadores, std::string_view* tokens, int maximo) {
    size_t pos = 0;
    int n = 0;
    std::string_view tk;
    while (n < maximo && lectura::siguienteToken(linea, pos, separadores, tk))
        tokens[n++] = tk;
    return n;
}

}  // namespace galerix
