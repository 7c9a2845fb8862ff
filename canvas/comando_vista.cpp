/*
 * The first Do only records, keeping the view on screen and the canvas's last recorded one, while
 * later runs of Do, and Undo, put a stored view back and refresh.
 */
#include "canvas/comando_vista.h"

#include "canvas/canvas_gl.h"

#include <wx/intl.h>

ComandoVista::ComandoVista(CanvasGL* canvas)
    : ComandoCanvas(wxGetTranslation(wxString::FromUTF8("Zoom/Posición"))), ventana_(canvas), canvas_(canvas) {}

// The weak reference empties when the window dies, which the raw pointer cannot show.
CanvasGL* ComandoVista::getCanvas() const { return ventana_ ? canvas_ : nullptr; }

bool ComandoVista::esAplicable(const SeriesFiguras&) const { return getCanvas() != nullptr; }

bool ComandoVista::Do() {
    CanvasGL* canvas = getCanvas();
    if (canvas == nullptr)
        return false;
    if (despues_.valido) {
        canvas->setDatosVista(despues_);
        canvas->Refresh(false);
        return true;
    }
    despues_ = canvas->getDatosVista();
    antes_ = canvas->getUltimaVistaRegistrada();
    // Written after antes_ is read, or the step would undo to its own view.
    canvas->setUltimaVistaRegistrada(despues_);
    return true;
}

bool ComandoVista::Undo() {
    CanvasGL* canvas = getCanvas();
    if (canvas == nullptr)
        return false;
    if (antes_.valido) {
        canvas->setDatosVista(antes_);
        canvas->Refresh(false);
    }
    return true;
}
