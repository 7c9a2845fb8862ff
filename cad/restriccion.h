#pragma once
// Restrictions on dragging a vertex of a profile polyline (x the station or
// offset, y the elevation), chosen by one process-wide word of bits:
//   0x1, 0x2, 0x4     keep x, y, z of the current position;
//   0x10, 0x20, 0x40  keep x, y, z between the two neighbours' values;
//   0x100             keep the slope of the previous segment (with 0x10 only);
//   0x200             keep the slope of the next segment (with 0x10 only).
// The restriction toolbar writes 16 "Libre", 17 "P.K Fijo", 18 "Cota Fija",
// 272 "Pendiente izquierda fija" and 528 "Pendiente derecha fija".

#include "roadlib/punto3d.h"

#include <cstdint>

enum : uint32_t {
    RESTRICCION_X = 0x1u,
    RESTRICCION_Y = 0x2u,
    RESTRICCION_Z = 0x4u,
    RESTRICCION_ENTRE_X = 0x10u,
    RESTRICCION_ENTRE_Y = 0x20u,
    RESTRICCION_ENTRE_Z = 0x40u,
    RESTRICCION_PENDIENTE_ANTERIOR = 0x100u,
    RESTRICCION_PENDIENTE_SIGUIENTE = 0x200u,
};

// 0 at start: no restriction.
extern uint32_t modoRestriccion;

// The proposed point with x, y and z taken from the current one where bits
// 0x1, 0x2 and 0x4 are set (used for the first and last vertex).
Punto3D aplicaRestriccionEjes(const Punto3D& actual, const Punto3D& propuesto);

// The position allowed for an interior vertex moving from `actual` towards
// `propuesto`, between the vertices `anterior` and `siguiente`. The range
// locks keep each coordinate between the neighbours' values; the slope locks
// keep the vertex on the line through the current position and that
// neighbour as it is. A slope lock whose neighbour coincides with the current
// position has no direction to keep and is skipped.
Punto3D restringeVertice(const Punto3D& actual, const Punto3D& propuesto, const Punto3D& anterior,
                         const Punto3D& siguiente);
