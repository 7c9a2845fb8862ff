#pragma once
// Plane geometry of profiles and section outlines in the cross-section plane
// (X to the right, Y up): outlines as axes whose stations run along them,
// and vertex chains with bulges (a polyline's vertices: the bulge of a
// vertex is that of the segment that starts at it, tan(angle / 4), positive
// counter-clockwise). Conversions, cuts at a level, stretches of an outline
// and joins. Every function returns new objects and leaves its inputs as
// they were.
#include "roadlib/eje.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/model/extension.h"

class Transversal;

#include <vector>

namespace galerix {

struct VerticeTraza {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double bulge = 0.0;
};
using Traza = std::vector<VerticeTraza>;

// The outline's vertices as a chain (X, Y, 0); without the ends, the first
// and last vertex are left out. An arc vertex gets the bulge of its arc to
// the end of its element; any other vertex bulge 0 (a clothoid becomes its
// chord).
Traza convierteEjeAPolilinea(const Eje& contorno, bool conExtremos);
// The outline of a chain (its first vertex repeated at the end when it is
// closed), stations from 0. It is built at a hundred times its size, so that
// the building's tolerances (points closer than 0.01 merge) act on
// centimetres of the section as on metres of a road.
Eje conviertePolilineaAEje(const Traza& traza, bool cerrada = false);
// At least 2 vertices and the last less than `tolerancia` (3D) from the first.
bool esPolilineaCerrada(const Traza& traza, double tolerancia);

// The part of an open chain at or above the level h. `cortada` is set when a
// segment crosses the level (left alone for an empty chain).
Traza recortaPorCota(const Traza& traza, double h, bool& cortada);
// The outline's part at or above the level h.
Eje recortaContornoPorCota(const Eje& contorno, double h);
// Splits the outline along the level h: the upper part, and the lower part
// starting at its highest vertex right of its middle.
void parteContornoPorCota(const Eje& contorno, double h, Eje& superior, Eje& inferior);
// Splits a closed chain (its last vertex joined to its first) along the
// level h into the part above and the part below; the crossing points go to
// both.
void partePolilineaPorCota(const Traza& traza, double h, Traza& superior, Traza& inferior);

// Whether the outline ends where it starts (within half a millimetre):
// its first vertex is then a seam, a joint like the others.
bool tieneCostura(const Eje& contorno);
// Station and offset of the point on the outline as EjeTransformado::
// proyecta gives them, but with the seam of a closed outline taken as one
// more joint: a point whose nearest point of the outline is the seam (or
// as near as the foot found) falls on it, at station 0, instead of on
// another joint far along the outline or nowhere. The offset is negative on
// the left of the outline's run, as proyecta's.
bool proyectaEnContorno(const EjeTransformado& contorno, double x, double y, double& pk, double& desplazamiento);

// The vertices of the chain but those that project onto the outline farther
// than d; a vertex that projects nowhere stays.
Traza filtraPorDistancia(const Traza& traza, const EjeTransformado& contorno, double d);
// A copy of the chain with the foot point of its first vertex on the outline
// put before it and that of its last vertex after it (Z 0, bulge 0); a point
// that projects nowhere is its own foot point.
Traza proyectaExtremos(const Traza& traza, const Eje& contorno);

// The stretch of the outline from station a to station b (a < b).
Eje extraeTramoEje(const Eje& contorno, double a, double b);
// The stretch of the outline between the projections of the chain's first
// and last points; across the start of a closed outline when they straddle
// it (stations from 0). An empty chain gives the whole outline; a join that
// fails an empty outline.
Eje recortaContorno(const Eje& contorno, const Traza& medido);
// X followed by Y when X ends where Y starts (within 0.001 in plan), else Y
// followed by X when Y ends where X starts; stations from 0. False, z left
// as it was, when neither meets the other.
bool uneContornos(const Eje& x, const Eje& y, Eje& z);

// One vertex per point of the cross section, in order: (offset, elevation
// - z0, 0), bulge 0.
Traza convierteTransversalAPolilinea(const Transversal& transversal, double z0);
// For each vertex of the chain, the first point of the cross section within
// 0.0005 of it in offset and in elevation (the vertex's Y + z0), with its
// code. The result holds points only.
Transversal filtraTransversal(const Transversal& transversal, double z0, const Traza& traza);

// The chain with each arc replaced by points along it at most `paso` apart.
Traza discretizaArcos(const Traza& traza, double paso);
// The corners of the box around the chain, arcs taken as points at most 0.25
// apart; (0, 0, 0) for both when it is empty.
void calculaLimitesPolilinea(const Traza& traza, Punto3D& minimo, Punto3D& maximo);
// {min.x, min.y, max.x, max.y} of calculaLimitesPolilinea.
Extension calculaExtension(const Traza& traza);

// Small tools: moves, the Y/Z swap, nearest pairs.
void trasladaPolilinea(const Punto3D& desplazamiento, Traza& traza);
void trasladaPolilineaXYZ(Traza& traza, double dx, double dy, double dz);
void trasladaPolilinea2D(const Punto3D& desplazamiento, Traza& traza);
void intercambiaYZ(Traza& traza);
// For each vertex p of P, p and then the vertex of Q nearest to it (3D, the
// first of equals) are appended to the list; nothing when Q is empty.
void emparejaPuntosCercanos(const Traza& p, const Traza& q, std::vector<Punto3D>& lista);
double moduloVector(const Punto3D& v);

// Puts the vertex at index i of the outline (0 to the count), moving the
// later ones up; another index ends the command (the outline as it was).
void insertaVerticeEn(Eje& contorno, int i, const VerticeEje& vertice);
// The outline's last vertex and the chain's first; on an empty one the
// command ends.
const VerticeEje& getUltimo(const Eje& contorno);
const VerticeTraza& getPrimero(const Traza& traza);
// The point of per-coordinate minima or maxima of two points.
Punto3D minimoComponentes(const Punto3D& a, const Punto3D& b);
Punto3D maximoComponentes(const Punto3D& a, const Punto3D& b);
// a - b, coordinate by coordinate.
Punto3D restaPuntos(const Punto3D& a, const Punto3D& b);
// Swaps the two points (nothing when both are the same one).
void intercambiaPuntos(Punto3D& a, Punto3D& b);

}  // namespace galerix
