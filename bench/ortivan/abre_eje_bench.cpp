// Opening a long axis in the axis editor, from the open call to the first
// drawn picture of the whole axis (the view holding the drawing's whole
// extent) with the table and the tree filled: 1,000, 10,000 and 100,000
// vertices. Run by hand inside an X server with Mesa's software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1000x24"
//     ./build/bench/ortivan_bench --benchmark_filter=AbreEje

#include "bench/comun/vigia_pintado.h"
#include "bench/ortivan/banco_ortivan.h"

#include "cad/contenedor.h"
#include "canvas/canvas_gl.h"
#include "editors/axis/ui/eje_grid.h"
#include "editors/axis/ui/eje_panel.h"
#include "editors/axis/ui/ortivan_frame.h"
#include "editors/axis/ui/ortivan_parent.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/stopwatch.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using banco_ortivan::escribeEjeLargo;

void AbreEje(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeEjeLargo(n, estado.range(1) != 0);
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        OrtivanMDIFrame* v = banco_ortivan::padre()->creaVentanaEje(ruta.c_str());
        // Until the first picture of the whole opened axis is on the screen:
        // a picture of part of it (a view made before the panes had their
        // sizes) is not the opening the user waits for. The extent is the
        // one the canvas zoomed to, checked against the drawing below.
        CanvasGL* canvas = v->getCanvas();
        const auto entero = [canvas] {
            const Rectangulo& e = canvas->getExtension();
            const Rectangulo& vista = canvas->getVentanaEfectiva();
            return e.xmax > e.xmin && vista.xmin <= e.xmin && vista.xmax >= e.xmax && vista.ymin <= e.ymin &&
                   vista.ymax >= e.ymax;
        };
        std::chrono::steady_clock::time_point fin;
        const bool pintado = banco_gui::esperaPintado(canvas, fin, entero);
        estado.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
        if (!pintado)
            estado.SkipWithError("el lienzo no ha dibujado el eje entero");
        Punto3D min, max;
        const Rectangulo& e = canvas->getExtension();
        if (!v->getCanvas()->getContenedor()->calculaLimites(min, max) || min.x < e.xmin - 1e-6 ||
            max.x > e.xmax + 1e-6 || min.y < e.ymin - 1e-6 || max.y > e.ymax + 1e-6)
            estado.SkipWithError("la extensión del lienzo no es la del dibujo");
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
