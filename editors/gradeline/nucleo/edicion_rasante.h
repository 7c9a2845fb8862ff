#pragma once
// What the grade-line document makes of an edit on its profile, and its DXF
// export, without a window.
//
// An edit of the vertex polygon (a drag) comes back as the polygon's points
// (stations along x, elevations times the vertical scale along y):
// - a polygon that is still the grade line (same count, every point on its
//   vertex) is no edit;
// - with as many points as vertices, each moved vertex takes its point, an
//   unmoved one keeps its values exactly, every vertex keeps its tangent
//   length, and Kv and external distance are derived again only for the
//   vertices whose grades changed (a moved vertex and its neighbours), so
//   the values of the others are never touched;
// - with another count the grade line becomes one bare vertex per point.

#include "editors/gradeline/nucleo/config_vista_rasante.h"

#include <string>

class Rasante;
namespace cad {
class Puntos;
}

// Whether the figure's points are the grade line's vertices.
bool poligonoEsRasante(const cad::Puntos& figura, double escalaVertical, const Rasante& rasante);

// Writes the figure's points into the grade line as described above.
void rasanteDesdePoligono(const cad::Puntos& figura, double escalaVertical, Rasante& rasante);

// The grade line's DXF drawing (the profile and its band, with the vertex
// polygon) written to the path as DXF R12; false with the reason in Spanish
// when the file could not be written.
bool exportaRasanteDXF(const Rasante& rasante, const std::string& ruta, double escalaVertical,
                       const ConfigVistaRasante& config, std::string* error = nullptr);
