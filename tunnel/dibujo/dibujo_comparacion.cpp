/*
 * Writes the chosen data of a comparison as centred text lines, one under another. The layer is
 * created even when no flag is set; the position then comes back unchanged.
 */
#include "tunnel/dibujo/dibujo_comparacion.h"

#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/progreso.h"

#include <cstdio>
#include <string>

namespace galerix {

double dibujaInfoComparacion(double x, double y, double h, double valor, const double areas[4], int banderas) {
    creaCapa("TUNEL_INFO", 7);
    // y is captured by reference, so each line written moves the next one down and the final value
    // is the result: from y = 100 with h = 2.5, both flags give three lines and return 85.
    auto linea = [&](const char* texto) {
        const ads_point p = {x, y, 0};
        creaTextoAlineado(p, h, 0, texto, 1, 2, p);
        y -= 2 * h;
    };
    char t[600];
    if (banderas & INFO_PK) {
        std::snprintf(t, sizeof t, "%s=%0.3lf", getMensaje(CAT_TUNEL, 1, 48), valor);
        linea(t);
    }
    if (banderas & INFO_SUPERFICIE) {
        std::string a = getMensaje(CAT_TUNEL, 1, 51), b = getMensaje(CAT_TUNEL, 1, 52);
        std::snprintf(t, sizeof t, "%s=%0.3lf m2 %s=%0.3lf m2", a.c_str(), areas[0], b.c_str(), areas[1]);
        linea(t);
        a = getMensaje(CAT_TUNEL, 1, 53);
        b = getMensaje(CAT_TUNEL, 1, 54);
        std::snprintf(t, sizeof t, "%s=%0.3lf m2 %s=%0.3lf m2", a.c_str(), areas[2], b.c_str(), areas[3]);
        linea(t);
    }
    return y;
}

}  // namespace galerix
