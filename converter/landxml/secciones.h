#pragma once
// The cross-section sets of a LandXML file: under an alignment's
// <CrossSects>, every <CrossSect sta> may hold design surfaces
// (<DesignCrossSectSurf name>) whose <CrossSectPnt code> give "offset
// elevation" pairs (offset negative on the left). A set is one alignment and
// one surface name; it becomes one cross section per station that has the
// surface, its points in file order with their codes.
//
// Some producers write a surface in pieces: one <DesignCrossSectSurf> per
// side of the road at a station (side="left" and side="right", the
// schema's sideofRoadType, or unmarked). The pieces of one station become
// one section: each piece runs from its smaller offset to its larger one,
// the left piece goes first, and a point where two pieces meet (same offset
// and elevation) is kept once. Pieces that are not one left and one right
// half join in the order of their offsets when those do not overlap; pieces
// whose offsets overlap are refused.
//
// The schema does not say whether these elevations are absolute or relative
// to the profile: they are taken as written.

#include "converter/landxml/documento.h"
#include "models/transversal.h"

#include <string>
#include <vector>

namespace landxml {

struct ConjuntoSecciones {
    pugi::xml_node alineacion;
    std::string superficie;  // as written in the list (nombreEnLista)
    // The list line: "alignment: surface".
    std::string linea() const;
};

// Every set of the file, in the order of its first section.
std::vector<ConjuntoSecciones> conjuntosSecciones(const Documento& documento);

// The set's sections, sorted by station; Rechazo for pieces of one station
// that cannot be joined, a point that is not an offset-elevation pair, or no
// section at all.
void leeSecciones(const Documento& documento, const ConjuntoSecciones& conjunto, ListaTransversales& secciones);

}  // namespace landxml
