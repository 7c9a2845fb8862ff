#pragma once
// Section shapes of the library drawn into the host's drawing: the outline
// on layer "TUNEL_TEORICO" (colour 3), its name and its reference marks on
// "TUNEL_INFO" (colour 7).
#include "roadlib/punto3d.h"
#include "tunnel/model/biblioteca_secciones.h"

namespace galerix {

// The reference marks of a section: E, R and P relative to the origin (x, y,
// z), drawn at elevation 0; the title (when given) of height 2h, n 2h to the
// left of the origin (n its characters), at the origin's elevation. A single
// " ER" mark when E and R coincide, else " E" and " R"; P only as a point on
// the outline's layer.
void dibujaPuntosReferencia(const Punto3D& e, const Punto3D& r, const Punto3D& p, double x, double y, double z,
                            double altura, const char* titulo);
// The section's outline moved by (x, y, z), its name and its marks (text
// height 0.15). Layers are created when missing.
void dibujaSeccion(const SeccionTunel& seccion, double x, double y, double z);

}  // namespace galerix
