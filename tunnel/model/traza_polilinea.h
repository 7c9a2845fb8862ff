#pragma once
// A section outline's chain of vertices (point and bulge) and the plug-in's
// working polyline, one turned into the other.
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/comun/polilinea.h"

namespace galerix {

// The polyline's vertices as a chain (point and bulge).
Traza trazaDePolilinea(const Polilinea& polilinea);
// The chain as a polyline (point and bulge), every vertex appended as it
// stands; with `sinRepetidos`, a vertex within 0.001 in plan of the last or
// the second-last one is left out.
Polilinea polilineaDeTraza(const Traza& traza, bool sinRepetidos = false);
// The outline moved by (dx, dy) in its plane, every vertex at elevation 0,
// bulges kept: as a profile is drawn in a sheet's cell.
Polilinea polilineaDeTrazaEn(const Traza& traza, double dx, double dy);

}  // namespace galerix
