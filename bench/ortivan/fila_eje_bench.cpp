// Committing one row of a long axis in the axis editor: from the value typed
// into the table to the end of the next paint of the drawing (the table
// updated, the tree and the drawing rebuilt, the picture on the screen),
// beside the drawing's rebuild alone in the same run, on a 5,001-vertex axis.
// Run by hand inside an X server with Mesa's software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1000x24"
//     ./build/bench/ortivan_bench --benchmark_filter='ConfirmaFila|RedibujaEje'
// Each benchmark reports the median, the fastest and the slowest iteration
// as counters (milliseconds) beside the mean.

#include "bench/comun/vigia_pintado.h"
#include "bench/ortivan/banco_ortivan.h"

#include "canvas/canvas_gl.h"
#include "editors/axis/ui/eje_grid.h"
#include "editors/axis/ui/eje_panel.h"
#include "editors/axis/ui/ortivan_frame.h"
#include "editors/axis/ui/ortivan_parent.h"
#include "roadlib/eje.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kVertices = 5001;

void procesaPendientes() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// An axis window open on a long axis, its first picture drawn; closed
// without asking on the way out.
class VentanaAbierta {
public:
    explicit VentanaAbierta(bool elementos) : ruta_(banco_ortivan::escribeEjeLargo(kVertices, elementos)) {
        ventana = banco_ortivan::padre()->creaVentanaEje(ruta_.c_str());
        std::chrono::steady_clock::time_point fin;
        pintada = banco_gui::esperaPintado(ventana->getCanvas(), fin);
    }
    ~VentanaAbierta() {
        ventana->getPanel()->setModificado(false);
        ventana->Destroy();
        procesaPendientes();
        std::remove(ruta_.c_str());
    }
    OrtivanMDIFrame* ventana = nullptr;
    bool pintada = false;

private:
    std::string ruta_;
};

void anotaTiempos(benchmark::State& estado, std::vector<double> ms) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    const double mediana = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2.0;
    estado.counters["mediana_ms"] = mediana;
    estado.counters["min_ms"] = ms.front();
    estado.counters["max_ms"] = ms.back();
}

// A row in the middle of the axis gets a new length, typed into its cell and
// committed as the table hands it over; the time runs to the end of the
// paint that follows. The length alternates between two values, so every
// commit changes the axis from that row on.
void ConfirmaFila(benchmark::State& estado) {
    const bool elementos = estado.range(0) != 0;
    VentanaAbierta abierta(elementos);
    if (!abierta.pintada) {
        estado.SkipWithError("el lienzo no se ha dibujado");
        return;
    }
    EjeGrid* grid = abierta.ventana->getPanel()->getGrid();
    CanvasGL* canvas = abierta.ventana->getCanvas();
    Eje& eje = abierta.ventana->getEje();
    const int fila = kVertices / 2;
    const double original = eje[fila].longitud;
    std::vector<double> ms;
    int vuelta = 0;
    for (auto _ : estado) {
        const double longitud = original + (vuelta++ % 2 ? 0.0 : 0.5);
        char texto[32];
        std::snprintf(texto, sizeof texto, "%.3f", longitud);
        grid->SetGridCursor(fila, 7);
        procesaPendientes();

        const auto inicio = std::chrono::steady_clock::now();
        grid->SetCellValue(fila, 7, texto);
        wxGridEvent cambio(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, fila, 7);
        grid->GetEventHandler()->ProcessEvent(cambio);
        std::chrono::steady_clock::time_point fin;
        const bool pintado = banco_gui::esperaPintado(canvas, fin);
        const double segundos = std::chrono::duration<double>(fin - inicio).count();
        estado.SetIterationTime(segundos);
        ms.push_back(segundos * 1000.0);
        if (!pintado)
            estado.SkipWithError("el lienzo no se ha dibujado tras confirmar la fila");
        if (std::abs(eje[fila].longitud - longitud) > 1e-6)
            estado.SkipWithError("la fila no se ha confirmado");
    }
    anotaTiempos(estado, ms);
}

// The drawing's rebuild alone, as the window does it after a committed row.
void RedibujaEje(benchmark::State& estado) {
    VentanaAbierta abierta(estado.range(0) != 0);
    if (!abierta.pintada) {
        estado.SkipWithError("el lienzo no se ha dibujado");
        return;
    }
    std::vector<double> ms;
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        abierta.ventana->redibuja();
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        estado.SetIterationTime(segundos);
        ms.push_back(segundos * 1000.0);
    }
    anotaTiempos(estado, ms);
}

// Argument: 0 chorded bends, 1 true clothoids and curves.
BENCHMARK(ConfirmaFila)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(RedibujaEje)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
