#pragma once
// Axes made in tests from their vertex rows.

#include "roadlib/clotoide.h"
#include "roadlib/eje.h"

#include <array>
#include <initializer_list>
#include <random>

namespace pruebas {

// Vertices (PK, X, Y, azimuth, A, radius) as in a file; lengths, types and
// points derived as reading does.
inline Eje ejeDe(std::initializer_list<std::array<double, 6>> filas) {
    Eje eje;
    for (const auto& f : filas) {
        VerticeEje v;
        v.PK = f[0];
        v.X = f[1];
        v.Y = f[2];
        v.azimut = f[3];
        v.parametro = f[4];
        v.radio = f[5];
        eje.anade(v);
    }
    eje.recalculaLongitudes();
    eje.eliminaCurvasNulas();
    eje.calculaTipos();
    eje.recalculaCoordenadas(0);
    return eje;
}

// A winding axis of that many vertices: straight, clothoid into a curve,
// curve, clothoid back, turning right and left in turn, every start point
// the end of the element before it. With a generator the lengths, radii and
// parameters are drawn from it (sharp and long bends, so that the axis may
// cross itself); without one they are fixed (100, 50, 60 and 50 m, radius 200).
inline Eje ejeSinuoso(int vertices, std::mt19937* azar = nullptr) {
    auto entre = [&](double a, double b, double fijo) {
        return azar != nullptr ? std::uniform_real_distribution<double>(a, b)(*azar) : fijo;
    };
    Eje eje;
    VerticeEje v;
    v.X = 500000;
    v.Y = 4400000;
    v.azimut = entre(0, 400, 50);
    double lado = 1;
    double radio = 200;
    double parametro = 100;
    for (int i = 0; i < vertices; ++i) {
        switch (i % 4) {
        case 0:
            v.tipo = 0;
            v.radio = 0;
            v.parametro = 0;
            v.longitud = entre(1, 300, 100);
            radio = entre(40, 2000, 200);
            break;
        case 1: {
            v.tipo = 2;
            v.radio = radio * lado;
            parametro = entre(0.3, 1.2, 100.0 / 200.0) * radio;
            v.parametro = parametro;
            v.longitud = parametro * parametro / radio;
            break;
        }
        case 2:
            v.tipo = 1;
            v.radio = radio * lado;
            v.parametro = 0;
            v.longitud = entre(1, 3 * radio, 60);
            break;
        default:
            v.tipo = 2;
            v.radio = 0;
            v.parametro = parametro;
            v.longitud = parametro * parametro / radio;
            lado = azar != nullptr && (*azar)() % 3 == 0 ? lado : -lado;
            break;
        }
        if (i == vertices - 1) {
            v.tipo = 0;
            v.radio = v.parametro = v.longitud = 0;
        }
        eje.anade(v);
        if (i == vertices - 1)
            break;
        RegistroGeometria r[3];
        r[0] = eje.getElemento(i > 0 ? i - 1 : 0).getRegistro();
        if (i == 0)
            r[0].radio = 0;
        r[1] = v.getRegistro();
        r[2] = r[1];
        r[2].PK = v.PK + v.longitud;
        const PuntoEje fin = v.tipo == 0   ? puntoEnRecta(r[1], r[2].PK)
                             : v.tipo == 1 ? puntoEnCurva(r[1], r[2].PK)
                                           : puntoEnClotoide(r, 1, r[2].PK, 0.0);
        v.PK += v.longitud;
        v.X = fin.punto.x;
        v.Y = fin.punto.y;
        v.azimut = fin.azimut;
    }
    return eje;
}

}  // namespace pruebas
