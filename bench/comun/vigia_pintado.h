#pragma once
// The time an editor's window takes to put its first picture on the screen:
// a watch on the canvas's paints, and the wait for the first paint that
// draws.

#include "canvas/canvas_gl.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/event.h>
#include <wx/stopwatch.h>

#include <GL/gl.h>

#include <chrono>

namespace banco_gui {

// Paints the canvas in its place: the time the picture is on the screen is
// when its first paint, shown and of some size, has drawn.
class VigiaPintado : public wxEvtHandler {
public:
    explicit VigiaPintado(CanvasGL* canvas) : canvas_(canvas) {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(canvas_);
            if (canvas_->pintaAhora() && !pintado) {
                glFinish();
                pintado = true;
                fin = std::chrono::steady_clock::now();
            }
        });
    }
    bool pintado = false;
    std::chrono::steady_clock::time_point fin;

private:
    CanvasGL* canvas_;
};

// Waits for the next paint of the canvas that puts a picture on the screen,
// and gives its time in `fin`; false when none came within a minute.
inline bool esperaPintado(CanvasGL* canvas, std::chrono::steady_clock::time_point& fin) {
    VigiaPintado vigia(canvas);
    canvas->PushEventHandler(&vigia);
    wxStopWatch espera;
    while (!vigia.pintado && espera.Time() < 60000) {
        canvas->Refresh(false);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    canvas->PopEventHandler();
    fin = vigia.fin;
    return vigia.pintado;
}

}  // namespace banco_gui
