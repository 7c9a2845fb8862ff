#pragma once
// One <Alignment> of a LandXML file as the suite's axis.
//
// Each element of <CoordGeom> (<Line>, <Curve>, <Spiral>) becomes one vertex
// record; a last record holds the end point. Positions, lengths and
// directions come from the coordinates the file gives (Start, End, Center,
// PI) with the lengths, radii and parameters of its attributes; a direction,
// length, radius or parameter the file states must agree with them, or the
// alignment is refused. Stations run from the alignment's staStart along the
// element lengths; an element's own staStart must agree with them.
//
// Refused (Rechazo): elements other than those three, spirals that are not
// clothoids or that start at a radius the element before them does not end
// at, elements that do not join, station equations inside the alignment
// (the axis file has one continuous stationing), values out of range.

#include "converter/landxml/documento.h"
#include "roadlib/eje.h"

namespace landxml {

// Tolerances of the checks, in metres: how far a point the file states may
// lie from the one its other values give.
constexpr double TOLERANCIA_POSICION = 0.002;
// Elements shorter than this are left out (they have no direction).
constexpr double LONGITUD_NULA = 1e-6;

// Fills `eje` (emptied first) with the alignment's vertices.
void leeAlineacion(const Documento& documento, pugi::xml_node alineacion, Eje& eje);

}  // namespace landxml
