#pragma once
// The cross-section sets of a LandXML file: under an alignment's
// <CrossSects>, every <CrossSect sta> may hold design surfaces
// (<DesignCrossSectSurf name>) whose <CrossSectPnt code> give "offset
// elevation" pairs (offset negative on the left). A set is one alignment and
// one surface name; it becomes one cross section per station that has the
// surface, its points in file order with their codes.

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

// The set's sections, sorted by station; Rechazo for a station given twice,
// a point that is not an offset-elevation pair, or no section at all.
void leeSecciones(const Documento& documento, const ConjuntoSecciones& conjunto, ListaTransversales& secciones);

}  // namespace landxml
