#pragma once
// The GL counterpart of a model figure, and the conversion of a layer or a
// whole container from model figures to GL figures.

#include <vector>

class CapaFiguras;
class ContenedorFiguras;

namespace cad {
class Figura;
}

// A new GL figure (owned by the caller) made from the model figure: custom
// figures (kind 0) give their own copy, kinds 1 to 8 their GL class (a
// polygon filled by the odd rule); meshes and unknown kinds give none.
cad::Figura* creaFiguraGL(cad::Figura* figura);

// Replaces the layer's figures by their GL counterparts, in order; parent
// links follow to the counterparts (none when the parent had none). Figures
// without a counterpart are dropped. The layer never ends holding a model
// figure beside its counterpart.
void convierteCapaAGL(CapaFiguras* capa);
// Replaces each figure of the list (figures in no layer, or null) by its GL
// counterpart, or null where it has none, and deletes it: the counterparts
// are made side by side. Parent links within the list follow to the
// counterparts (none when the parent had none or is not in the list).
void convierteFigurasAGL(std::vector<cad::Figura*>& figuras);
// convierteCapaAGL on every layer, in layer order.
void convierteContenedorAGL(ContenedorFiguras* contenedor);
