#pragma once
// Comparing and blending section outlines in the section plane: whether an
// outline is closed, whether two can be blended vertex by vertex, and the
// blend itself.
#include <vector>

#include "roadlib/eje.h"
#include "roadlib/punto3d.h"

class Transversal;

namespace galerix {

// |a - b| < t in x, in y and in z (all strict).
bool puntosCercanos(const Punto3D& a, const Punto3D& b, double t);
// At least 2 vertices, and the first and the last closer than 0.1 in X and
// in Y.
bool esContornoCerrado(const Eje& contorno);
// As many vertices, of the same kind pair by pair, both closed or both open.
bool sonInterpolables(const Eje& a, const Eje& b);
// a + t (b - a), per coordinate.
Punto3D interpolaPunto(double t, const Punto3D& a, const Punto3D& b);
// The blend from A (t = 0) to B (t = 1): each vertex moved along the line
// to its partner, straights staying straights and the rest becoming arcs of
// the blended radius; stations, lengths and azimuths rebuilt from the new
// vertices. Empty when the two cannot be blended; A when their stations
// agree within 0.001.
Eje interpolaEjes(double t, const Eje& a, const Eje& b);
// For every three consecutive points of the cross section, the three as
// (offset, elevation, 0): count - 2 triples, none with fewer than 3 points.
void anadeTriangulosTransversal(const Transversal& transversal, std::vector<Punto3D>& puntos);

}  // namespace galerix
