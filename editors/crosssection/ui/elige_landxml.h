#pragma once
// The choice of a LandXML cross-section set: a single-choice dialog
// ("Transversales", caption "Importar") over the lines the library listed.

#include <string>
#include <vector>

class wxWindow;

// The 0-based index of the chosen line; -1 when the user cancels.
int eligeConjuntoLandXML(wxWindow* padre, const std::vector<std::string>& lineas);
