#pragma once
// The geometry core of the axis: point, azimuth and radius at any station of
// a chain of vertex records, optionally displaced sideways, and the
// projection of a point onto a clothoid.
//
// Straights and circular curves are solved in closed form. Clothoids (radius
// x length = A^2) use the truncated power series of the clothoid's own
// coordinates and a chord between two points of that series. The series, the
// rounded angle constants of geometria.h and the 9e9 stand-in for an infinite
// radius are kept exactly as the stored axes were computed with them: do not
// replace the series by exact Fresnel integrals.
//
// Conventions: stations (P.K.) and lengths in metres; azimuths in gon (400
// per turn) clockwise from north; radii signed, positive turning right, 0 for
// none; offsets positive to the right of the direction of travel.

#include "roadlib/punto3d.h"

#include <cstdint>

// One vertex of the axis in the core's layout. Record k describes the element
// that starts at its station and ends at record k + 1's station.
//
// A clothoid record's radio is the radius at its end (0: a straight follows);
// its start radius is the previous record's radio, taken as 0 (infinite) when
// there is no previous record or when the two radii have opposite signs.
struct RegistroGeometria {
    int32_t tipo = 0;  // 0 straight, 1 circular curve, 2 clothoid
    double PK = 0.0;
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double azimut = 0.0;  // gon, at the element's start
    double radio = 0.0;
    double parametro = 0.0;  // clothoid A, 0 otherwise
    double longitud = 0.0;
};

// A point of the axis with the azimuth (gon) and the signed radius there.
struct PuntoEje {
    Punto3D punto;
    double azimut = 0.0;
    double radio = 0.0;
};

namespace geo {
constexpr double RADIO_INFINITO = 9000000000.0;  // stands for an infinite radius where one divides by it
constexpr double DISTANCIA_VERTICE = 0.002;      // a station this close to a vertex is the vertex
}  // namespace geo

// The clothoid of parameter A at the point where its radius is R: tangent
// angle tau (radians) and coordinates in the clothoid's own frame (origin at
// the point of infinite radius, x along the tangent there, y towards the
// centre). R = 0 gives the origin: tau, x and y all 0.
void serieClotoide(double R, double A, double& tau, double& x, double& y);

// The length of a clothoid of parameter A between its start and end radii
// (0: infinite, a straight's end): A^2 * |1/Rs - 1/Re|. A start radius of the
// other hand counts as infinite (an inflection point), as in a record chain.
double longitudClotoideEntreRadios(double A, double Rs, double Re);

// The radius of a curve displaced sideways by d (positive to the right): R - d,
// or 0 when |R| <= 0.001.
double radioDesplazado(double R, double d);

// Orders two radii by curvature: 0 (infinite) is always the wider; otherwise
// the smaller magnitude is the tighter (R1 when the magnitudes are equal).
void ordenaRadios(double R1, double R2, double& estrecho, double& amplio);

// Azimuth (gon) and point at the radius Rp of a clothoid of parameter A that
// starts at radius Rs with azimuth az0 at (X0, Y0) and ends at radius Re.
void puntoClotoideEntreRadios(double Rs, double Rp, double Re, double A, double az0, double X0, double Y0,
                              double& azimut, double& X, double& Y);

// Point on one element. The straight and the curve look at their record only
// and return it undisplaced (the curve's radius is the record's). The clothoid
// reads records k - 1 (when k > 0), k and k + 1, and returns the radius at the
// station displaced by d (radioDesplazado); its point is not displaced.
PuntoEje puntoEnRecta(const RegistroGeometria& r, double pk);
PuntoEje puntoEnCurva(const RegistroGeometria& r, double pk);
PuntoEje puntoEnClotoide(const RegistroGeometria* registros, int k, double pk, double d);

// The first k in [0, n - 2] with PK_k <= pk <= PK_(k+1); -1 when none (and for n < 2).
int buscaElementoEnPK(int n, const RegistroGeometria* registros, double pk);

// The point at station pk displaced sideways by d. A station within 0.002 of a
// vertex is that vertex (its point, radius and azimuth; the bisector at a
// corner between two straights and at the joint of a closed axis). With
// |d| > 0.001 the azimuth returned is the direction from the displaced point
// back towards the axis; with 0 < |d| <= 0.001 the point moves back along the
// azimuth by |d|. Z is interpolated between the vertices. False when pk lies
// on no element.
bool calculaPuntoEnPK(int n, const RegistroGeometria* registros, double pk, double d, PuntoEje& resultado);

// Projects p onto clothoid record k (records k - 1 when k > 0, k and k + 1 are
// read) by bisection with tolerance tol. Gives the station, the azimuth there,
// the radius sign x A^2 / s (s the distance from the element's start, 0 below
// 0.001) displaced by the offset, and the offset (negative on the left).
// False when the foot is not more than 0.01 inside both ends of the element.
bool proyectaEnClotoide(const Punto3D& p, const RegistroGeometria* registros, int k, double tol, double& pk,
                        double& azimut, double& radio, double& desplazamiento);
