#pragma once
// Section outlines the model's tests build by hand.
#include "roadlib/eje.h"

namespace galerix {

// The circle of radius r about (cx, cy) in four quarter arcs from the
// bottom: counter-clockwise, or clockwise (turning right, positive radius)
// with `horario`.
inline Eje circuloDeCuartos(double r, bool horario = false, double cx = 0, double cy = 0) {
    constexpr double PI = 3.14159265358979323846;
    const double s = horario ? -1 : 1;
    const double x[] = {0, s * r, 0, -s * r, 0}, y[] = {-r, 0, r, 0, -r};
    const double azIzquierda[] = {100, 0, 300, 200, 100}, azDerecha[] = {300, 0, 100, 200, 300};
    Eje e;
    for (int i = 0; i < 5; ++i) {
        VerticeEje v;
        v.X = cx + x[i];
        v.Y = cy + y[i];
        v.PK = i * r * PI / 2;
        v.tipo = i < 4 ? 1 : 0;
        v.radio = i < 4 ? -s * r : 0;
        v.longitud = i < 4 ? r * PI / 2 : 0;
        v.azimut = horario ? azDerecha[i] : azIzquierda[i];
        e.anade(v);
    }
    return e;
}

}  // namespace galerix
