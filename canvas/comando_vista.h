#pragma once
// The undo step of a view change ("Zoom/Posición"): the view before and
// after. The view before is the last view recorded on the same canvas, so
// undoing a view step never applies a view that another canvas (another
// document) recorded; the first step recorded on a canvas cannot be undone.

#include "canvas/gl/contexto.h"

#include <wx/cmdproc.h>

class CanvasGL;

class ComandoVista : public wxCommand {
public:
    explicit ComandoVista(CanvasGL* canvas);
    bool Do() override;
    bool Undo() override;

    const DatosVista& getVistaAntes() const { return antes_; }
    const DatosVista& getVistaDespues() const { return despues_; }

private:
    CanvasGL* canvas_;
    DatosVista despues_;
    DatosVista antes_;
};
