#pragma once
// The axis as the plug-in uses it: the road-geometry library's Eje, read
// with the plug-in's rules (a file that does not open is given back with its
// reason, on which the command ends; the norm file looked up in the
// plug-in's norm folder), and built from chains
// of polyline vertices (section outlines, measured profiles, comparison
// lines).
#include "roadlib/eje.h"
#include "tunnel/comun/aviso.h"

#include <string>
#include <vector>

namespace galerix {

// One vertex of a host polyline: point and bulge (tan of a quarter of the
// arc's angle, positive counter-clockwise) of the segment that starts there.
struct PuntoPolilinea {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double bulge = 0.0;
};

// Reads the axis file: the number of vertices (0 for none). A file that does
// not open is not read (0, the axis as it was) and gives its reason in
// `motivo`, (0,0,4) and the path. The norm named by the file's header is
// looked for in the norm folder; when it is not there the axis takes the
// norm of the setting "Eje"/"FicheroNorma" in that folder.
int leeEje(Eje& eje, const std::string& ruta, Aviso& motivo);

// Replaces the axis's vertices by the straights and arcs of the chain,
// stations from pkInicial. Points within 0.01 of the one before merge (a
// bulged one replaces it), zero segments are dropped, radii just above a
// whole number are rounded to it, and a closed chain (last point within
// 0.001 of the first) ends 0.001 short of its start.
void creaEjeDesdePuntos(Eje& eje, int n, const PuntoPolilinea* puntos, double pkInicial);
// The same from a polyline's vertices, its first vertex repeated at the end
// when it is closed; stations from 0.
void ejeDesdePolilinea(Eje& eje, const std::vector<PuntoPolilinea>& vertices, bool cerrada);

// 1 when both axes have as many vertices and every pair of stations agrees
// within 0.001; else 0.
int comparaPKEjes(const Eje& a, const Eje& b);

// The point of element i (a straight or an arc) at station pk: 1, or 0 for
// another type or an index outside the axis.
int getPuntoEnElemento(const Eje& eje, int i, double pk, double& x, double& y);

}  // namespace galerix
