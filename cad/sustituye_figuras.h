#pragma once
// A run of a layer's figures put in the place of another run of any length.

#include <vector>

class CapaFiguras;

namespace cad {
class Figura;
}

// Puts the figures, in their order, in the place of the `cuantas` figures
// from the index of the layer, and gives those back, now in no layer and
// not deleted; the figures before and after keep their order. As many new
// figures as old cost nothing that grows with the layer (each one more or
// fewer costs a move of the layer's list). Nothing given back, and nothing
// changed, for a range outside the layer or a new figure that is none or
// that some layer holds.
std::vector<cad::Figura*> sustituyeFiguras(CapaFiguras& capa, int desde, int cuantas,
                                           const std::vector<cad::Figura*>& figuras);
