#pragma once
// Geometry of the figure model: distances and projections on lines, closest
// points of two lines, cuts of a segment at a given x or y, circle
// intersections, quadrant points and the azimuth of a direction.
//
// Angles about a point are azimuths in radians, measured from +Y clockwise,
// in [0, 2pi) (unlike the road geometry's gon). Where a formula would divide
// by zero (coincident points, parallel lines, a segment lying in the cutting
// plane) the functions answer no point rather than a NaN.

#include "roadlib/geometria.h"
#include "roadlib/punto3d.h"

// Distance from p to the line through a and b; when a equals b, the distance
// from p to that point.
double distanciaPuntoRecta(const Punto3D& a, const Punto3D& b, const Punto3D& p);

// Orthogonal projection of p on the line through a and b (a when a equals b);
// writes and returns it.
Punto3D proyectaPuntoRecta(Punto3D& resultado, const Punto3D& a, const Punto3D& b, const Punto3D& p);

// Shortest distance between the line a-b and the line c-d. For parallel lines
// it is the distance from c to the line a-b (and for a line of two equal
// points, the distance from that point).
double distanciaEntreRectas(const Punto3D& a, const Punto3D& b, const Punto3D& c, const Punto3D& d);

// Closest points of the line a-b and the line c-d (the same point when they
// meet). False when either direction is below 1e-6 in every component or the
// lines are parallel.
bool intersecaRectas(const Punto3D& a, const Punto3D& b, const Punto3D& c, const Punto3D& d, Punto3D& enPrimera,
                     Punto3D& enSegunda);

// The point of the segment p-q at the given x (or y). False when the value is
// outside the segment's range, or when the segment lies in the cutting plane.
bool cortaSegmentoX(double x, const Punto3D& p, const Punto3D& q, Punto3D& resultado);
bool cortaSegmentoY(double y, const Punto3D& p, const Punto3D& q, Punto3D& resultado);

// True when the projection of p on the line a-b falls on the closed segment.
bool proyeccionEnSegmento(const Punto3D& a, const Punto3D& b, const Punto3D& p);

// The meeting points of two circles (radii taken as absolute values); two
// circles that touch give the same point twice. False when they do not meet
// or share their centre.
bool intersecaCirculos(const Punto3D& c1, double r1, const Punto3D& c2, double r2, Punto3D& primero, Punto3D& segundo);

// Meeting points of a circle and the line a-b in the XY plane: returns how
// many (0, 1 or 2); 0 when a equals b in XY.
int intersecaCirculoRecta(const Punto3D& c, double r, const Punto3D& a, const Punto3D& b, Punto3D& primero,
                          Punto3D& segundo);

// The quadrant point of the circle nearest to p, tried east, west, north,
// south; the earlier one wins ties.
Punto3D buscaCuadranteCercano(const Punto3D& p, const Punto3D& c, double r);

// Into [0, 2pi).
double normalizaAngulo(double a);

// Azimuth of the direction (dx, dy): radians from +Y clockwise, in [0, 2pi).
double calculaAcimut(double dx, double dy);

// intersecaSegmentosPlano lives with the road geometry (roadlib/geometria.h).
