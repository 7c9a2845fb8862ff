#pragma once
// A section outline taken from an entity drawn in the host: the user picks a
// polyline, line, arc or circle, and the outline is built from it running
// clockwise.
#include "roadlib/eje.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/traza_polilinea.h"
#include "tunnel/base/polilinea.h"

namespace galerix {

// Asks the user to pick an entity (prompt "\n<mensaje>\n") and reads a
// polyline, line, arc or circle into the polyline: false when nothing, or
// nothing of those kinds, was picked.
bool seleccionaPolilinea(const char* mensaje, Polilinea& polilinea);
// The same, giving the picked entity and the point where it was picked.
bool seleccionaPolilinea(const char* mensaje, ads_name entidad, ads_point punto, Polilinea& polilinea);
// Picks the entity and builds the outline from it, turned to run clockwise;
// `abierta` says whether its ends lie 0.1 or more apart. 1 when an outline
// was built, 0 when nothing was picked.
int capturaContornoPolilinea(Eje& contorno, Polilinea& polilinea, bool& abierta);

}  // namespace galerix
