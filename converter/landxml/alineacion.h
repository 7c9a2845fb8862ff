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
// A curve may be given by its PI alone (no Start, Center or End): it is
// rebuilt from the PI, its tangent directions dirStart and dirEnd and its
// radius (tangent length R tan(delta/2)), and its stated length must agree
// within 1 mm. Its directions are read in the file's direction unit; the
// schema measures them counter-clockwise from north, and since producers
// differ, the reading taken is the first of those the other elements'
// directions may use (the schema's first) that joins the element before it
// and the one after it.
//
// Station equations (<StaEquation>): one at the start gives the station of
// the first vertex. The axis file holds one continuous stationing, so an
// alignment with equations further on converts with continuous stations,
// and one remark tells, for each equation, its stations back and ahead and
// from which station of the axis its stations differ from the file's, and
// by how much.
//
// Refused (Rechazo): elements other than those three, spirals that are not
// clothoids or that start at a radius the element before them does not end
// at, elements that do not join, curves by their PI whose numbers disagree,
// station equations outside the alignment or with decreasing stations,
// values out of range.

#include "converter/landxml/documento.h"
#include "roadlib/eje.h"

namespace landxml {

// Tolerances of the checks, in metres: how far a point the file states may
// lie from the one its other values give.
constexpr double TOLERANCIA_POSICION = 0.002;
// Elements shorter than this are left out (they have no direction).
constexpr double LONGITUD_NULA = 1e-6;

// Tolerance of a curve's stated length against the one its PI, directions and radius give.
constexpr double TOLERANCIA_LONGITUD_PI = 0.001;

// Fills `eje` (emptied first) with the alignment's vertices; remarks go to `avisos`.
void leeAlineacion(const Documento& documento, pugi::xml_node alineacion, Eje& eje, Avisos& avisos);

}  // namespace landxml
