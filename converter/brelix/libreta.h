#pragma once
// The field book to Clip "*TER": surveyed points whose description carries
// the station of their section ("<code>_<P.K.>") are projected onto the road
// axis to get their signed offset (positive right of the direction of
// increasing station), grouped by station and written as terrain sections.
//
//   *TER
//   <P.K. "%0.3lf"> , <m> , 0 , 0      one line per station
//   <offset "%8.3lf"> , <elevation "%8.3lf">   m lines
//
// Azimuths in gon clockwise from +Y; radii signed, positive turning right.

#include "converter/brelix/registros.h"
#include "roadlib/punto3d.h"

namespace brelix {

// Offset that marks "no projection".
constexpr double SIN_DESPLAZAMIENTO = 100000000.0;

// The arc cosine of x in [-1, 1] (pi/2 - atan(x / sqrt(1 - x^2))).
double arcoCoseno(double x);

// Projections of a point onto element i (vertex i to vertex i + 1) of an
// axis given as one run of vertices: 1, with the foot's P.K. (and azimuth,
// radius) in `resultado` and the signed offset, when the foot lies on the
// element within the tolerance; else 0.
int proyectaRecta(const Punto3D& p, const eje_t* vertices, int i, eje_t& resultado, double& desplazamiento,
                  double tolerancia);
int proyectaCurva(const Punto3D& p, const eje_t* vertices, int n, int i, eje_t& resultado, double& desplazamiento,
                  double tolerancia);
int proyectaClotoideEje(const Punto3D& p, const eje_t* vertices, int n, int i, eje_t& resultado, double& desplazamiento,
                        double tolerancia);

// The projection of a point onto the whole axis: the element with the
// smallest |offset| (the earlier one on ties), or the corner between two
// straights when the point lies beyond it, nearer to the corner than to
// the neighbouring vertices (the offset is then the distance to the
// corner). 1 when some element or corner took the point and the P.K. found
// lies between the axis's start and its end (+ 0.001); else 0.
int proyectaPuntoEje(const Punto3D& p, int n, const eje_t* vertices, eje_t& resultado, double& desplazamiento);

// Sorts the terrain points by the exact station, then the number their code
// starts with, then the offset (stable).
void ordenaPuntosTer(Vector<ptransver_t>& puntos);

// Reads the axis and the field book and places every point whose
// description holds a station after its first '_' and that projects onto
// the axis: P.K. from the description, the offset, Z as elevation, the
// description as code; sorted with ordenaPuntosTer. True when some point
// was placed.
bool leeLibreta(const char* eje, const char* libreta, Vector<ptransver_t>& puntos);
// Writes the Clip "*TER" file of sorted points: 1 when written whole.
int escribeTerClip(const ptransver_t* puntos, int n, const char* salida);
// The whole conversion: 1 when the "*TER" file was written; 0 and no output
// when the field book or the axis cannot be read or no point was placed.
int libreta2ClipTer(const char* libreta, const char* eje, const char* salida);

}  // namespace brelix
