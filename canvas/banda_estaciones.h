#pragma once
// What the profile editors' creation tools share (the grade line drawn as a
// polyline, a cant line drawn as a polyline): the points are kept in
// station order (x), and a rubber band links the cursor to its station
// neighbours among them.

#include "roadlib/punto3d.h"

#include <vector>

namespace cad {
class Polilinea;
class Puntos;
}  // namespace cad

// The index of the first vertex whose x is not below x; the vertex count
// when there is none.
int buscaPorEstacion(const cad::Puntos& puntos, double x);

// Inserts the point before the first vertex whose x is not below its x (a
// point of an existing vertex's x goes before it); answers its index.
int insertaPorEstacion(cad::Polilinea& polilinea, const Punto3D& p);

// The rubber band at a cursor point r: from the vertex just before r in
// station order (vertex 0 when none is before it) to r, and on to the
// vertex at r's index when that index is at least 1 and less than the
// vertex count. Empty without vertices.
std::vector<Punto3D> puntosBandaEstaciones(const cad::Puntos& puntos, const Punto3D& r);

// Draws that band as a GL line strip in the current colour, every point
// moved by -origen (the canvas's local coordinates).
void dibujaBandaEstaciones(const cad::Puntos& puntos, const Punto3D& r, const Punto3D& origen);
