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

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace banco_gui {

// Paints the canvas in its place: the time the picture is on the screen is
// when its first paint, shown and of some size, has drawn (and, when a
// condition is given, drawn a picture for which it holds: it is asked right
// after the paint, before anything can change the view).
class VigiaPintado : public wxEvtHandler {
public:
    explicit VigiaPintado(CanvasGL* canvas, std::function<bool()> condicion = {})
        : canvas_(canvas), condicion_(std::move(condicion)) {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(canvas_);
            if (canvas_->pintaAhora() && !pintado && (!condicion_ || condicion_())) {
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
    std::function<bool()> condicion_;
};

// Waits for the next paint of the canvas that puts a picture on the screen
// (one for which the condition holds, when given), and gives its time in
// `fin`; false when none came within a minute.
inline bool esperaPintado(CanvasGL* canvas, std::chrono::steady_clock::time_point& fin,
                          std::function<bool()> condicion = {}) {
    VigiaPintado vigia(canvas, std::move(condicion));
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

// The milliseconds from `inicio` to the end of the next paint of the canvas
// that puts a picture on the screen; negative when none came.
inline double msHastaPintado(CanvasGL* canvas, std::chrono::steady_clock::time_point inicio) {
    std::chrono::steady_clock::time_point fin;
    if (!esperaPintado(canvas, fin))
        return -1.0;
    return std::chrono::duration<double, std::milli>(fin - inicio).count();
}

// The median of some times (0 for none).
inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace banco_gui
