// Opening a long axis in the axis editor, from the file to the first drawn
// picture with the table and the tree filled: 1,000, 10,000 and 100,000
// vertices. Run by hand inside an X server with Mesa's software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1000x24" ./build/bench/ortivan_bench

#include "canvas/canvas_gl.h"
#include "editors/axis/nucleo/entrada_eje.h"
#include "editors/axis/ui/eje_grid.h"
#include "editors/axis/ui/eje_panel.h"
#include "editors/axis/ui/ortivan_app.h"
#include "editors/axis/ui/ortivan_frame.h"
#include "editors/axis/ui/ortivan_parent.h"
#include "roadlib/eje.h"

#include "bench/comun/banco_gui.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/dcclient.h>
#include <wx/stopwatch.h>

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

OrtivanMDIParent* padre = nullptr;

// The axis an engineer gets from a parallel or a survey: long straights
// joined by curves given as chords of about a metre (every chord a short
// straight vertex), 100 chords per curve, turning left and right in turn.
// With `elementos` the bends are true clothoids and curves instead, 40 m each:
// far more drawing per vertex.
std::string escribeEjeLargo(int n, bool elementos) {
    Eje e;
    double pk = 0, az = 50;
    for (int i = 0; i < n; ++i) {
        VerticeEje v;
        v.PK = pk;
        v.azimut = az;
        if (elementos) {
            const int k = i % 4;
            const double signo = (i / 4) % 2 ? -1.0 : 1.0;
            v.tipo = k == 0 ? 0 : k == 2 ? 1 : 2;
            v.longitud = k == 0 ? 60.0 : 40.0;
            v.radio = (k == 1 || k == 2) ? signo * 400.0 : 0.0;
            v.parametro = (k == 1 || k == 3) ? 126.491 : 0.0;
            if (k == 1 || k == 3)
                az += signo * v.longitud * v.longitud / (2 * 126.491 * 126.491) * 200.0 / M_PI;
            else if (k == 2)
                az += v.longitud / v.radio * 200.0 / M_PI;
        } else {
            const int k = i % 101;
            const double signo = (i / 101) % 2 ? -1.0 : 1.0;
            v.tipo = 0;
            v.longitud = k == 0 ? 300.0 : 1.2;
            if (k != 0)
                az += signo * 0.25;  // a bend of 25 gon over 120 m: R about 300
        }
        if (i + 1 == n)
            v.longitud = 0.0, v.tipo = 0, v.radio = 0.0, v.parametro = 0.0;
        az = std::fmod(az + 400.0, 400.0);
        pk += v.longitud;
        e.anade(v);
    }
    e[0].X = 500000;
    e[0].Y = 4400000;
    EntradaEje::modificaVertice(&e, 0, &e[0]);
    const std::string ruta = "/tmp/quorvel_banco_" + std::to_string(getpid()) + "_" + std::to_string(n) +
                             (elementos ? "_elementos" : "_cuerdas") + ".eje";
    e.escribe(ruta.c_str());
    return ruta;
}

// Paints the canvas in its place: the time the first picture is on the
// screen is when its first paint, shown and of some size, has drawn.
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

void AbreEje(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeEjeLargo(n, estado.range(1) != 0);
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        OrtivanMDIFrame* v = padre->creaVentanaEje(ruta.c_str());
        // Until the first picture of the opened axis is on the screen.
        CanvasGL* canvas = v->getCanvas();
        VigiaPintado vigia(canvas);
        canvas->PushEventHandler(&vigia);
        wxStopWatch espera;
        while (!vigia.pintado && espera.Time() < 60000) {
            canvas->Refresh(false);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
        canvas->PopEventHandler();
        estado.SetIterationTime(std::chrono::duration<double>(vigia.fin - inicio).count());
        if (!vigia.pintado)
            estado.SkipWithError("el lienzo no se ha dibujado");
        if (v->getPanel()->getGrid()->GetNumberRows() != n)
            estado.SkipWithError("la tabla no tiene todas las filas");
        v->getPanel()->setModificado(false);
        v->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    std::remove(ruta.c_str());
}
// Second argument: 0 chorded bends, 1 true clothoids and curves.
BENCHMARK(AbreEje)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return banco_gui::ejecutaConVentanas(argc, argv, [] {
        setenv("XDG_CONFIG_HOME", "/tmp", 1);
        OrtivanMDIApp::preparaConfiguracion("ortivan_banco", kVersionOrtivan);
        padre = new OrtivanMDIParent(nullptr, wxID_ANY);
        padre->Show();
        benchmark::RunSpecifiedBenchmarks();
        padre->Destroy();
        wxTheApp->ProcessPendingEvents();
    });
}
