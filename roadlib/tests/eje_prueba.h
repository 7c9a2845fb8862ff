#pragma once
// Axes made in tests from their vertex rows.

#include "roadlib/eje.h"

#include <array>
#include <initializer_list>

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

}  // namespace pruebas
