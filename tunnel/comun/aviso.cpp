/*
 * Builds the notice for a name with control characters, rewriting them in caret form so that they
 * can be seen.
 */
#include "tunnel/comun/aviso.h"

namespace galerix {

Aviso avisoNombreConControl(const std::string& fichero, long linea, std::string_view nombre) {
    std::string visible;
    for (char c : nombre) {
        if (static_cast<unsigned char>(c) < 0x20) {
            visible += '^';
            // A tab, 9, plus '@', 64, gives 73, the letter I.
            visible += static_cast<char>(c + '@');
        } else {
            visible += c;
        }
    }
    return Aviso(AVISO_BASICO, 0, 124, {fichero, static_cast<long long>(linea), visible});
}

}  // namespace galerix
