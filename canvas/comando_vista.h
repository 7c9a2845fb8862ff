#pragma once
// The undo step of a view change ("Zoom/Posición"): the view before and
// after. The view before is the last view recorded on the same canvas, so
// undoing a view step never applies a view that another canvas (another
// document) recorded; the first step recorded on a canvas cannot be undone.
// The step knows its canvas by a weak reference: once the canvas is closed
// the step no longer applies, and the drawing's processor drops it.

#include "canvas/gl/contexto.h"
#include "cad/wx/comandos_canvas.h"

#include <wx/weakref.h>
#include <wx/window.h>

class CanvasGL;

class ComandoVista : public ComandoCanvas {
public:
    explicit ComandoVista(CanvasGL* canvas);
    bool Do() override;
    bool Undo() override;
    bool esAplicable(const SeriesFiguras& vivas) const override;
    size_t getMemoria() const override { return sizeof(*this) + memoriaNombre(); }

    const DatosVista& getVistaAntes() const { return antes_; }
    const DatosVista& getVistaDespues() const { return despues_; }

private:
    // The canvas while it lives; none once it is closed.
    CanvasGL* getCanvas() const;

    wxWeakRef<wxWindow> ventana_;
    CanvasGL* canvas_;
    DatosVista despues_;
    DatosVista antes_;
};
