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

// A long axis of `n` vertices from (500000, 4400000): with `elementos`,
// straights of 60 m, clothoids (A 126.491) and curves (R 400) of 40 m in
// turn, bending one way and then the other every four; else chords, `n`
// straights of 1.2 m turning `giro` gon at each vertex, with a straight of
// `larga` m every `cada` vertices, the bends changing side at each of them
// (every `cambio` vertices).
struct Cuerdas {
    int cada = 50;
    double larga = 30.0;
    int cambio = 4;
    double giro = 0.25;
};

inline Eje ejeLargo(int n, bool elementos, Cuerdas cuerdas = {}) {
    Eje e;
    double pk = 0, az = 50;
    for (int i = 0; i < n; ++i) {
        VerticeEje v;
        v.PK = pk;
        v.azimut = az;
        if (elementos) {
            const int k = i % 4;
            const double signo = (i / 4) % 2 ? -1.0 : 1.0;
            v.tipo = k == 0 ? 0 : k == 2 ? 1 : 2;
            v.longitud = k == 0 ? 60.0 : 40.0;
            v.radio = (k == 1 || k == 2) ? signo * 400.0 : 0.0;
            v.parametro = (k == 1 || k == 3) ? 126.491 : 0.0;
            if (k == 1 || k == 3)
                az += signo * v.longitud * v.longitud / (2 * 126.491 * 126.491) * 200.0 / M_PI;
            else if (k == 2)
                az += v.longitud / v.radio * 200.0 / M_PI;
        } else {
            const bool larga = i % cuerdas.cada == 0;
            const double signo = (i / cuerdas.cambio) % 2 ? -1.0 : 1.0;
            v.longitud = larga ? cuerdas.larga : 1.2;
            if (!larga)
                az += signo * cuerdas.giro;
        }
        if (i + 1 == n)
            v.longitud = 0.0, v.tipo = 0, v.radio = 0.0, v.parametro = 0.0;
        az = std::fmod(az + 400.0, 400.0);
        pk += v.longitud;
        e.anade(v);
    }
    e[0].X = 500000;
    e[0].Y = 4400000;
    EntradaEje::modificaVertice(&e, 0, &e[0]);
    return e;
}

}  // namespace pruebas
