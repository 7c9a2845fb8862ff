#include "cad/restriccion.h"

#include "cad/geometria_figuras.h"

#include <algorithm>
#include <cmath>

uint32_t modoRestriccion = 0;

namespace {

// Slides r along the line from `actual` through `hacia` (forwards or
// backwards), cutting it at the requested x within [lo.x, hi.x]; a cut that
// finds no point leaves r as it was.
void mantienePendiente(const Punto3D& actual, const Punto3D& hacia, bool haciaDelante, const Punto3D& lo,
                       const Punto3D& hi, Punto3D& r) {
    const Punto3D d = haciaDelante ? hacia - actual : actual - hacia;
    const double longitud = std::sqrt(d * d);
    if (!(longitud > 0.0))
        return;
    Punto3D u = d / longitud;
    if (r.x < actual.x)
        u = u * -1.0;
    const Punto3D q = actual + u * longitud;
    Punto3D corte;
    if (cortaSegmentoX(std::max(lo.x, r.x), actual, q, corte))
        r = corte;
    if (cortaSegmentoX(std::min(r.x, hi.x), actual, q, corte))
        r = corte;
}

}  // namespace

Punto3D aplicaRestriccionEjes(const Punto3D& actual, const Punto3D& propuesto) {
    Punto3D r = propuesto;
    if (modoRestriccion & RESTRICCION_X)
        r.x = actual.x;
    if (modoRestriccion & RESTRICCION_Y)
        r.y = actual.y;
    if (modoRestriccion & RESTRICCION_Z)
        r.z = actual.z;
    return r;
}

Punto3D restringeVertice(const Punto3D& actual, const Punto3D& propuesto, const Punto3D& anterior,
                         const Punto3D& siguiente) {
    const uint32_t modo = modoRestriccion;
    Punto3D r = aplicaRestriccionEjes(actual, propuesto);
    const Punto3D lo = minimo(anterior, siguiente);
    const Punto3D hi = maximo(anterior, siguiente);
    if (modo & RESTRICCION_ENTRE_X)
        r.x = std::clamp(r.x, lo.x, hi.x);
    if (modo & RESTRICCION_ENTRE_Y)
        r.y = std::clamp(r.y, lo.y, hi.y);
    if (modo & RESTRICCION_ENTRE_Z)
        r.z = std::clamp(r.z, lo.z, hi.z);
    if (!(modo & RESTRICCION_ENTRE_X))
        return r;
    // The slopes are those of the segments to the neighbours as they are:
    // the component-wise extremes would make up a corner point that is no
    // vertex (on a descending grade, the wrong line altogether).
    // Previous segment: along anterior -> actual, beyond actual when moving on.
    if ((modo & RESTRICCION_PENDIENTE_ANTERIOR) && lo.x < r.x)
        mantienePendiente(actual, anterior, false, lo, hi, r);
    // Next segment: along actual -> siguiente.
    if ((modo & RESTRICCION_PENDIENTE_SIGUIENTE) && r.x < hi.x)
        mantienePendiente(actual, siguiente, true, lo, hi, r);
    return r;
}
