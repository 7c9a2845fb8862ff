/*
 * Writes long test grade lines, handles pending events and times paints for the editor's
 * benchmarks, and runs them. main makes the main window inside the callback it gives to
 * ejecutaConVentanas and only then starts the benchmarks, so padre() answers null before that
 * point. escribeRasanteLarga leaves its file on the disk for the caller to remove.
 */
#include "bench/lumbrex/banco_lumbrex.h"

#include "appkit/arranque.h"
#include "editors/gradeline/ui/lumbrex_parent.h"
#include "models/rasante.h"

#include "bench/comun/banco_gui.h"

#include "canvas/canvas_gl.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/stopwatch.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace banco_lumbrex {

namespace {
LumbrexMDIParent* ventanaPrincipal = nullptr;
}

LumbrexMDIParent* padre() { return ventanaPrincipal; }

std::string escribeRasanteLarga(int n) {
    Rasante r;
    for (int i = 0; i < n; ++i) {
        vrasante_t v{};
        v.pk = 20.0 * i;
        v.cota = 100.0 + (i % 2 ? 0.2 : 0.0);
        // The slope changes by 0.02 at each interior vertex, so T = 500 * 0.02 / 2 = 5 and the
        // offset is 5 * 5 / (2 * 500) = 0.025. The end vertices have a slope on one side only and
        // keep zeros.
        if (i > 0 && i + 1 < n) {
            v.tangente = 5.0;
            v.kv = 500.0;
            v.flecha = 0.025;
        }
        r.anade(v);
    }
    const std::string ruta = "/tmp/quorvel_banco_lumbrex_" + std::to_string(getpid()) + "_" + std::to_string(n) +
                             ".ras";
    r.guarda(ruta);
    return ruta;
}

void procesaPendientes() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

bool esperaPintadoEntero(CanvasGL* canvas, double pkInicial, double pkFinal, std::chrono::steady_clock::time_point& fin,
                         std::chrono::steady_clock::time_point& primero, int& parciales) {
    bool entero = false, alguno = false;
    parciales = 0;
    // Sits in front of the canvas's own handlers and does not skip the event, so pintaAhora() is
    // the one drawing made for each paint.
    wxEvtHandler vigia;
    vigia.Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(canvas);
        if (entero || !canvas->pintaAhora())
            return;
        // Waits until GL has finished, so the time covers the rendering and not just the queueing
        // of commands.
        glFinish();
        const auto ahora = std::chrono::steady_clock::now();
        if (!alguno)
            primero = ahora;
        alguno = true;
        const double p = canvas->getTamanoPixel();
        const double medio = 0.5 * canvas->getViewport().ancho() * p;
        const double x = canvas->getCentro().x + canvas->getOrigen().x;
        // The zoom to the whole line leaves a margin of a few percent at
        // each side; a zoom made for another size of the canvas leaves far
        // more, or cuts the line.
        if (x - medio <= pkInicial && x + medio >= pkFinal && pkFinal - pkInicial >= 0.8 * 2.0 * medio) {
            entero = true;
            fin = ahora;
        } else {
            ++parciales;
        }
    });
    canvas->PushEventHandler(&vigia);
    wxStopWatch espera;
    while (!entero && espera.Time() < 60000) {
        canvas->Refresh(false);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    // The handler lives on the stack and has to leave the chain before the function returns.
    canvas->PopEventHandler();
    return entero;
}

void anotaTiempos(benchmark::State& estado, std::vector<double> ms) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    estado.counters["mediana_ms"] = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2.0;
    estado.counters["min_ms"] = ms.front();
    estado.counters["max_ms"] = ms.back();
}

}  // namespace banco_lumbrex

int main(int argc, char** argv) {
    return banco_gui::ejecutaConVentanas(argc, argv, [] {
        setenv("XDG_CONFIG_HOME", "/tmp", 1);
        preparaConfiguracionPrograma("lumbrex_banco", kVersionLumbrex, nullptr);
        banco_lumbrex::ventanaPrincipal = new LumbrexMDIParent(nullptr, wxID_ANY);
        banco_lumbrex::ventanaPrincipal->Show();
        benchmark::RunSpecifiedBenchmarks();
        // A top-level window is only scheduled for deletion here; the pass over the pending events
        // carries it out.
        banco_lumbrex::ventanaPrincipal->Destroy();
        wxTheApp->ProcessPendingEvents();
    });
}
