/*
 * Finds the grade at a vertex and picks tree icons by sign alone, with no tolerance around zero.
 */
#include "editors/gradeline/nucleo/arbol_rasante.h"

#include <cmath>

double pendienteVertice(const Rasante& rasante, int i) {
    if (i < 0 || i >= rasante.getNumElementos())
        return 0.0;
    double g = 0.0;
    if (!rasante.getPendiente(rasante[i].pk, g) || !std::isfinite(g))
        return 0.0;
    return g;
}

int iconoPendiente(double g) {
    if (g > 0.0)
        return ICONO_SUBIDA;
    if (g < 0.0)
        return ICONO_BAJADA;
    return ICONO_LLANO;
}

// A grade of 0.03 after -0.02 gives ICONO_VALLE; a level grade gives ICONO_LLANO whatever came
// before.
int iconoVertice(double g, double anterior) {
    if (g > 0.0)
        return anterior < 0.0 ? ICONO_VALLE : ICONO_SUBIDA;
    if (g < 0.0)
        return anterior > 0.0 ? ICONO_CIMA : ICONO_BAJADA;
    return ICONO_LLANO;
}
