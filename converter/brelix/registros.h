#pragma once
// The records the conversion library holds its data in, and the library's
// build of the grade line.
//
// Every list of records is a `Vector` (blocks of 128, an index outside the
// list reads a zeroed record). Stations, offsets, coordinates and elevations
// are metres; azimuths gon; offsets negative on the left of the axis.

#include "models/rasante.h"
#include "roadlib/eje.h"
#include "roadlib/vector.h"

#include <string>

namespace brelix {

// One axis vertex, the start of its element: kind (0 straight, 1 curve,
// 2 clothoid), P.K., X, Y, Z (unused), azimuth, signed radius, clothoid
// parameter and length (next P.K. minus this one, 0 on the last vertex).
using eje_t = VerticeEje;

// One cross-section point.
struct ptransver_t {
    double pk = 0.0;
    double desplazamiento = 0.0;  // negative on the left
    double cota = 0.0;
    std::string codigo;  // empty when the point has none
};

// One surveyed point of a field book.
struct plibreta_t {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::string descripcion;
    std::string nombre;
};

// The library's grade line: the suite's grade line, writing Flecha with
// three decimals and deriving the curve of the last vertex too. Every grade
// line the library builds has parabolic curves.
class Rasante : public ::Rasante {
public:
    Rasante() : ::Rasante(VarianteRasante{3, true}) {}
};

using ::vrasante_t;

}  // namespace brelix
