#pragma once
// The GL counterpart of a model figure, and the conversion of a layer or a
// whole container from model figures to GL figures.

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
// convierteCapaAGL on every layer, in layer order.
void convierteContenedorAGL(ContenedorFiguras* contenedor);
