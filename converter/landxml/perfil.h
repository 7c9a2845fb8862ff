#pragma once
// One <ProfAlign> of a LandXML file as the suite's grade line.
//
// Each <PVI>, <ParaCurve length> and <CircCurve length radius> ("station
// elevation") is one vertex. A parabolic curve of length L over a change of
// grade dg gets Kv = L/|dg| (so T = L/2 and F = |dg| T/4); a circular one
// keeps its radius (or, without one, the radius its length gives). The
// grade line's own relations derive T and F. A grade line holds curves of
// one kind only: a profile that mixes both is refused, as are unsymmetrical
// curves, curves at the end vertices, stations that do not increase and
// curves that overlap.

#include "converter/landxml/documento.h"
#include "models/rasante.h"

namespace landxml {

// The profiles of the file with a name, in file order (under every alignment).
std::vector<pugi::xml_node> perfiles(const Documento& documento);

// Fills `rasante` (emptied first) with the profile's vertices and sets its curve kind.
void leePerfil(const Documento& documento, pugi::xml_node perfil, Rasante& rasante);

}  // namespace landxml
