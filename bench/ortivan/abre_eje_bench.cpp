// Opening a long axis in the axis editor, from the file to the first drawn
// picture with the table and the tree filled: 1,000, 10,000 and 100,000
// vertices. Run by hand inside an X server with Mesa's software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1000x24"
//     ./build/bench/ortivan_bench --benchmark_filter=AbreEje

#include "bench/comun/vigia_pintado.h"
#include "bench/ortivan/banco_ortivan.h"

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
        // Until the first picture of the opened axis is on the screen.
        CanvasGL* canvas = v->getCanvas();
        std::chrono::steady_clock::time_point fin;
        const bool pintado = banco_gui::esperaPintado(canvas, fin);
        estado.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
        if (!pintado)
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
