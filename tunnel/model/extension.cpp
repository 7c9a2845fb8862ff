/*
 * Builds, widens and tests boxes. Emptiness is checked before bounds are mixed, because the 0 and
 * -1 of an empty box would otherwise enter the minima and maxima as if they were real limits.
 */
#include "tunnel/model/extension.h"

#include <algorithm>

namespace galerix {

// Two equal points give a box of zero size, which does not count as empty.
Extension::Extension(const Punto3D& a, const Punto3D& b)
    : xmin(std::min(a.x, b.x)), ymin(std::min(a.y, b.y)), xmax(std::max(a.x, b.x)), ymax(std::max(a.y, b.y)) {}

void Extension::une(const Extension& otra) {
    if (otra.estaVacia())
        return;
    if (estaVacia()) {
        *this = otra;
        return;
    }
    xmin = std::min(xmin, otra.xmin);
    ymin = std::min(ymin, otra.ymin);
    xmax = std::max(xmax, otra.xmax);
    ymax = std::max(ymax, otra.ymax);
}

void Extension::incluyePunto(const Punto3D& p) {
    if (estaVacia())
        return;
    xmin = std::min(xmin, p.x);
    ymin = std::min(ymin, p.y);
    xmax = std::max(xmax, p.x);
    ymax = std::max(ymax, p.y);
}

bool Extension::contiene(const Punto3D& p) const {
    return !estaVacia() && p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax;
}

}  // namespace galerix
