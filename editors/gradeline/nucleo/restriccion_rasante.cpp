/*
 * Clamps the station of a dragged vertex against its neighbours in the stored grade line, counting
 * the vertex's own tangent on both sides.
 */
#include "editors/gradeline/nucleo/restriccion_rasante.h"

Punto3D RestriccionMovimientoRasante::restringe(int a, const Punto3D&, const Punto3D& propuesto) {
    Punto3D p = propuesto;
    const int n = rasante_.getNumElementos();
    if (a < 0 || a >= n)
        return p;
    const Rasante& r = rasante_;
    // With neighbours at 0 and 200 and tangents 10, 30 and 20, the station stays within 40 to 150.
    if (a > 0) {
        const double inferior = r[a - 1].pk + r[a - 1].tangente + r[a].tangente;
        if (inferior > p.x)
            p.x = inferior;
    }
    if (a < n - 1) {
        const double superior = r[a + 1].pk - r[a + 1].tangente - r[a].tangente;
        if (p.x >= superior)
            p.x = superior;
    }
    return p;
}
