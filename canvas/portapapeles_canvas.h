#pragma once
// Cut, copy and paste of figures between a canvas's drawing and the system
// clipboard, in the figure format "cad::Figuras". Every figure cut or copied
// goes to the clipboard, all of them in one data object. Paste takes a
// polyline only: on the editing canvas a pasted figure becomes a cross
// section. The editing canvas's own cortaSeleccion, copiaSeleccion and
// pegaFigura are these.
//
// Each change is one step of the drawing's history (a removal for cut, an
// insertion for paste), so undo restores exactly it. A clipboard that cannot
// be opened makes each operation do nothing, without a message.

#include <vector>

class CanvasGL;

namespace cad {
class Figura;
}

// Empties the system clipboard and puts copies of the figures on it, in
// order; false, and the clipboard untouched, when it cannot be opened.
bool llevaAlPortapapeles(const std::vector<const cad::Figura*>& figuras);

// Nothing selected: the message "Debe seleccionar alguna figura antes de
// poder cortar." ("Portapapeles"). Otherwise the selected figures go to the
// clipboard and leave the drawing; the canvas sends event 1.
void cortaSeleccion(CanvasGL* canvas);
// The same without removing anything ("... antes de poder copiar.").
void copiaSeleccion(CanvasGL* canvas);
// The clipboard's polyline as a new figure of the current layer, which is
// answered (the drawing owns it); of several figures on the clipboard, the
// first polyline. No polyline among them: the message "La sección teórica
// debe ser una polilinea" ("Copiar y pegar") and none.
cad::Figura* pegaFigura(CanvasGL* canvas);
