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
//
// What producers write differently:
// - A circular curve's radius may carry a sign, negative for a crest: its
//   magnitude is taken and the kind comes from the grades; a negative
//   radius on a sag converts with a remark.
// - A vertex written twice in a row (same station, elevation and curve) is
//   kept once, with one remark for the profile; two vertices at one station
//   that differ are refused.

#include "converter/landxml/documento.h"
#include "models/rasante.h"

namespace landxml {

// The profiles of the file with a name, in file order (under every alignment).
std::vector<pugi::xml_node> perfiles(const Documento& documento);

// Fills `rasante` (emptied first) with the profile's vertices and sets its
// curve kind; remarks go to `avisos`.
void leePerfil(const Documento& documento, pugi::xml_node perfil, Rasante& rasante, Avisos& avisos);

}  // namespace landxml
