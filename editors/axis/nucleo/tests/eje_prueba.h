#pragma once
// Axes for the axis editor's tests: rows of (type, A, R, L) eastwards from a
// point, with start azimuths that follow each curve's turn (so no vertex has
// a kink), the points computed from the elements.

#include "editors/axis/nucleo/entrada_eje.h"
#include "roadlib/eje.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace pruebas {

inline Eje ejeDe(std::initializer_list<std::array<double, 4>> filas, double x0 = 0, double y0 = 0) {
    Eje e;
    double pk = 0, az = 100;
    for (const auto& f : filas) {
        VerticeEje v;
        v.PK = pk;
        v.tipo = static_cast<int>(f[0]);
        v.parametro = f[1];
        v.radio = f[2];
        v.longitud = f[3];
        v.azimut = az;
        if (v.tipo == 1)
            az += f[3] / f[2] * 200.0 / M_PI;
        pk += f[3];
        e.anade(v);
    }
    e[0].X = x0;
    e[0].Y = y0;
    EntradaEje::modificaVertice(&e, 0, &e[0]);
    return e;
}

}  // namespace pruebas
