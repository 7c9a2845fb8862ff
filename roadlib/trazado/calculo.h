#pragma once
// Numerical helpers of the alignment elements.
//
// The shared helpers of roadlib/geometria.h work in slope-intercept form with
// 0.001 dead bands, which is what the side tests and the tolerant containment
// checks want. The points that fix where one element ends and the next begins
// (line crossings, feet of perpendiculars, azimuths of an element's own
// direction) are computed here in vector form instead, so that a chain of
// elements stays continuous to far below a millimetre even at map
// coordinates and for directions close to north or east.

#include "roadlib/angulos.h"
#include "roadlib/punto3d.h"

namespace trazado {

// The elements use the exact angle constants (roadlib/angulos.h). The rounded
// gon factors are not inverse across a whole turn: an azimuth taken to
// radians, through atan2 and back gains 5e-8 gon whenever atan2 wraps, and a
// straight whose azimuth is recomputed from its ends at every edit would
// creep away from its neighbours.

// Planimetric distance.
double distancia(const Punto3D& a, const Punto3D& b);

// Brings a mathematical angle (radians) into [0, 2pi).
double reduceAngulo(double r);

// Brings an azimuth (gon) into [0, 400). Unlike normalizaAzimut it does not
// turn values just below 400 into 0: an element's own azimuth must stay
// exactly the direction of its geometry.
double reduceAzimut(double a);

// Mathematical angle (radians, counter-clockwise from +X, in [0, 2pi)) of the
// direction a -> b; 0 when the points coincide.
double anguloHacia(const Punto3D& a, const Punto3D& b);

// Azimuth (gon, [0, 400)) of the direction a -> b; 0 when the points coincide.
double azimutHacia(const Punto3D& a, const Punto3D& b);

// Azimuth (gon) of the direction of mathematical angle theta (radians).
double azimutDeAngulo(double theta);

// p + d along the azimuth (gon); Z of p.
Punto3D enAzimut(const Punto3D& p, double d, double azimut);

// p + d along the mathematical angle (radians); Z of p.
Punto3D enAngulo(const Punto3D& p, double d, double theta);

// Crossing of the unbounded lines a1-a2 and b1-b2 (Z 0); false when they are
// parallel or one of them has no direction.
bool corteLineas(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2, Punto3D& corte);

// Crossing of the segments a1-a2 and b1-b2 as interseccionSegmentos finds it
// (shared end points within 0.001 count; the crossing must lie on both within
// 0.001), with the point computed exactly unless it is a shared end point.
bool corteSegmentos(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2, Punto3D& corte);

// Foot of the perpendicular from p on the unbounded line a-b; p itself when
// a and b coincide.
Punto3D pieEnLinea(const Punto3D& a, const Punto3D& b, const Punto3D& p);

// Signed distance from p to the line a-b, positive to the right of a -> b.
double distanciaConSigno(const Punto3D& a, const Punto3D& b, const Punto3D& p);

// The smaller angle between two azimuths, in gon, in [0, 200].
double difAzimut(double a, double b);

// An azimuth difference folded into [-200, 200].
double pliegaAzimut(double d);

// Crossings of the line a-b with the circle (centre, radius), written into
// p[0] and p[1] in the direction a -> b (equal for a tangent line); false when
// the line misses the circle or has no direction.
bool corteLineaCirculo(const Punto3D& a, const Punto3D& b, const Punto3D& centro, double radio, Punto3D p[2]);

}  // namespace trazado
