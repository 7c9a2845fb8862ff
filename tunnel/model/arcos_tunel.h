#pragma once
// Plane geometry of the circular arcs of tunnel section outlines, given by
// their end points and a bulge, and the moves of an outline in its plane.
//
// Section plane: X to the right, Y up. The bulge of an arc is the tangent of
// a quarter of its included angle, positive when the arc turns
// counter-clockwise from its first point to its second, negative clockwise,
// 0 for a straight. A radius is signed the other way: positive for a
// clockwise arc, negative for a counter-clockwise one. Azimuths are radians
// clockwise from +Y in [0, 2pi).
#include "roadlib/punto3d.h"

class Eje;

namespace galerix {

// Azimuth of the vector (dx, dy): radians clockwise from +Y in [0, 2pi); a
// component smaller than 0.00001 in size counts as 0, a zero vector gives 0.
double acimutVector(double dx, double dy);

// Signed radius of the arc from p1 to p2 with bulge b: 0 for b = 0, else half
// the chord (3D distance) over sin(2 atan |b|), negative for b > 0.
double calculaRadioCurvatura(const Punto3D& p1, const Punto3D& p2, double b);
// Bulge of the arc of less than half a turn from p1 to p2 with radius |r|,
// clockwise for r > 0 and counter-clockwise for r < 0; 0 when p1 equals p2 or
// the chord is longer than 2 |r|.
double calculaCurvaturaRadio(const Punto3D& p1, const Punto3D& p2, double r);
// Centre of the arc from p1 to p2 with bulge b. A degenerate arc (p1 equal to
// p2, or a straight) has no circle: the answer is (0, 0, 0).
Punto3D calculaCentroCurvatura(const Punto3D& p1, const Punto3D& p2, double b);
// Clockwise sweep from p1 to p2 about c, in [0, 2pi).
double calculaAnguloBarrido(const Punto3D& p1, const Punto3D& p2, const Punto3D& c);
// Distance from p1 to c (3D) times the clockwise sweep from p1 to p2 about c.
double calculaLongitudArco(const Punto3D& p1, const Punto3D& p2, const Punto3D& c);
// The two crossing points of the circles of radii |r1| about c1 and |r2|
// about c2: q1 to the right of the direction from c1 to c2, q2 to its left.
// False, with q1 and q2 untouched, when the circles do not meet or share
// their centre.
bool intersectaCirculos(const Punto3D& c1, double r1, const Punto3D& c2, double r2, Punto3D& q1, Punto3D& q2);
bool intersectaCirculosIguales(const Punto3D& c1, const Punto3D& c2, double r, Punto3D& q1, Punto3D& q2);

// Moves the outline so that p becomes its origin: p.x and p.y are taken from
// the X and Y of every vertex (stations, azimuths, radii and lengths stay).
// The number of vertices.
int desplazaContornoAlOrigen(const Punto3D& p, Eje& contorno);
// Adds (dx, dy) to the X and Y of every vertex of the outline.
void desplazaEje(const Punto3D& desplazamiento, Eje& contorno);

}  // namespace galerix
