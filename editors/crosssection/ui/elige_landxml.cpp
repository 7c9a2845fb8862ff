/*
 * Hands the listed lines to the shared import dialog and returns its answer unchanged.
 */
#include "editors/crosssection/ui/elige_landxml.h"

#include "appkit/interaccion.h"
#include "appkit/ventanas.h"

int eligeConjuntoLandXML(wxWindow* padre, const std::vector<std::string>& lineas) {
    return eligeParaImportar(padre, textoTraducido("Transversales"), lineas);
}
