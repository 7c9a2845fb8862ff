#pragma once
// The working polyline and the drawing: a polyline read from a drawing
// entity, and drawn into the drawing.
#include "tunnel/base/entidades.h"
#include "tunnel/comun/polilinea.h"

namespace galerix {

// Writes it into the drawing (2D at its elevation when flat, else 3D),
// replacing the entity it came from once the new one is complete: 0 with
// fewer than 2 vertices, else 1.
int dibujaPolilinea(Polilinea& polilinea);

// Fill it from an entity of that kind; false for another kind or no vertex.
bool leeEntidadPolilinea(Polilinea& polilinea, const ads_name entidad);
bool leeEntidadLinea(Polilinea& polilinea, const ads_name entidad);
bool leeEntidadArco(Polilinea& polilinea, const ads_name entidad);
bool leeEntidadCirculo(Polilinea& polilinea, const ads_name entidad);

}  // namespace galerix
