// Committing one row of a long axis in the axis editor: from the value typed
// into the table to the end of the next paint of the drawing (the table
// updated, the tree and the drawing brought up to the edit, the picture on
// the screen), beside its floor in the same run, a repaint of the same view
// with nothing changed (timed in turn with the commits), and the drawing's
// whole rebuild alone; on axes of 10,000 and 100,000 vertices. The row is
// the one in the middle (its new length moves half the axis, which is drawn
// again) or, in ConfirmaFilaFinal, one near the end. A run of 20 commits in a
// row tells whether commits slow down as they go (its counter
// "ultima_primera" is the last over the first); run it alone, in a process
// of its own (--benchmark_filter=ConfirmaSerie/100000/0): the benchmarks run
// before it in the same process leave the heap as a run of commits does.
// Run by hand inside an X server with Mesa's software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1000x24"
//     ./build/bench/ortivan_bench --benchmark_filter='Confirma|RedibujaEje'
// Each benchmark reports the median, the fastest and the slowest iteration
// as counters (milliseconds) beside the mean.

#include "bench/comun/banco_gui.h"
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
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/grid.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void procesaPendientes() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// An axis window open on a long axis, its first picture drawn; closed
// without asking on the way out.
class VentanaAbierta {
public:
    VentanaAbierta(int vertices, bool elementos) : ruta_(banco_ortivan::escribeEjeLargo(vertices, elementos)) {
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
    estado.counters["mediana_ms"] = banco_gui::mediana(ms);
    estado.counters["min_ms"] = ms.front();
    estado.counters["max_ms"] = ms.back();
}

// A row in the middle of the axis gets a new length, typed into its cell and
// committed as the table hands it over; the time runs to the end of the
// paint that follows. The length alternates between two values, so every
// commit changes the axis from that row on.
class ConfirmacionFila {
public:
    // The row in the middle, or with `alFinal` the straight four rows from
    // the end (the edit moves only the few elements after it).
    explicit ConfirmacionFila(OrtivanMDIFrame* ventana, bool alFinal = false)
        : grid_(ventana->getPanel()->getGrid()),
          canvas_(ventana->getCanvas()),
          eje_(ventana->getEje()),
          fila_(alFinal ? eje_.getNumElementos() - 4 : eje_.getNumElementos() / 2),
          original_(eje_[fila_].longitud) {}

    // The time of one commit in seconds; negative when no paint came or the
    // row was not committed.
    double confirma() {
        const double longitud = original_ + (vuelta_++ % 2 ? 0.0 : 0.5);
        char texto[32];
        std::snprintf(texto, sizeof texto, "%.3f", longitud);
        grid_->SetGridCursor(fila_, 7);
        procesaPendientes();

        const auto inicio = std::chrono::steady_clock::now();
        grid_->SetCellValue(fila_, 7, texto);
        wxGridEvent cambio(grid_->GetId(), wxEVT_GRID_CELL_CHANGED, grid_, fila_, 7);
        grid_->GetEventHandler()->ProcessEvent(cambio);
        std::chrono::steady_clock::time_point fin;
        const bool pintado = banco_gui::esperaPintado(canvas_, fin);
        if (!pintado || std::abs(eje_[fila_].longitud - longitud) > 1e-6)
            return -1.0;
        return std::chrono::duration<double>(fin - inicio).count();
    }

private:
    EjeGrid* grid_;
    CanvasGL* canvas_;
    Eje& eje_;
    int fila_;
    double original_;
    int vuelta_ = 0;
};

// The time of the same view painted again with nothing changed, in seconds
// (negative when no paint came): the floor of a commit.
double repinta(CanvasGL* canvas) {
    procesaPendientes();
    const auto inicio = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point fin;
    if (!banco_gui::esperaPintado(canvas, fin))
        return -1.0;
    return std::chrono::duration<double>(fin - inicio).count();
}

// Commits a row at every iteration of the benchmark on a window open on the
// benchmark's axis, the times in `ms`. With `suelo`, each commit is followed
// by a repaint of the view it left, with nothing changed, its time there: the
// floor, timed in turn with the commits so that a busy machine weighs on both
// alike.
void confirmaSeguidas(benchmark::State& estado, std::vector<double>& ms, std::vector<double>* suelo,
                      bool alFinal = false) {
    VentanaAbierta abierta(static_cast<int>(estado.range(0)), estado.range(1) != 0);
    if (!abierta.pintada) {
        estado.SkipWithError("el lienzo no se ha dibujado");
        return;
    }
    ConfirmacionFila confirmacion(abierta.ventana, alFinal);
    for (auto _ : estado) {
        const double segundos = confirmacion.confirma();
        if (segundos < 0.0) {
            estado.SkipWithError("la fila no se ha confirmado y dibujado");
            break;
        }
        estado.SetIterationTime(segundos);
        ms.push_back(segundos * 1000.0);
        if (!suelo)
            continue;
        const double repintado = repinta(abierta.ventana->getCanvas());
        if (repintado < 0.0) {
            estado.SkipWithError("el lienzo no se ha vuelto a dibujar");
            break;
        }
        suelo->push_back(repintado * 1000.0);
    }
    // With QUORVEL_CAPTURA_BANCO naming a folder, the axis window's parent
    // frame is saved there.
    banco_gui::capturaSiSePide(banco_ortivan::padre(), "ortivan_" + std::string(alFinal ? "final_" : "") +
                                                           std::to_string(estado.range(0)) + "_" +
                                                           std::to_string(estado.range(1)));
}

// Commits, each beside its floor. Counters: the floor's median
// ("repinta_ms") and the commit's median over it ("confirma_repinta").
void ConfirmaFila(benchmark::State& estado) {
    std::vector<double> ms, suelo;
    confirmaSeguidas(estado, ms, &suelo);
    if (suelo.empty())
        return;
    estado.counters["repinta_ms"] = banco_gui::mediana(suelo);
    estado.counters["confirma_repinta"] = banco_gui::mediana(ms) / banco_gui::mediana(suelo);
    anotaTiempos(estado, ms);
}

// The same with a row near the end: a length changes the stations and
// places of the elements after the row, and only theirs are drawn again.
void ConfirmaFilaFinal(benchmark::State& estado) {
    std::vector<double> ms, suelo;
    confirmaSeguidas(estado, ms, &suelo, true);
    if (suelo.empty())
        return;
    estado.counters["repinta_ms"] = banco_gui::mediana(suelo);
    estado.counters["confirma_repinta"] = banco_gui::mediana(ms) / banco_gui::mediana(suelo);
    anotaTiempos(estado, ms);
}

// Twenty commits in a row on one window: the last against the first.
void ConfirmaSerie(benchmark::State& estado) {
    std::vector<double> ms;
    confirmaSeguidas(estado, ms, nullptr);
    if (ms.size() < 2)
        return;
    estado.counters["primera_ms"] = ms.front();
    estado.counters["ultima_ms"] = ms.back();
    estado.counters["ultima_primera"] = ms.back() / ms.front();
    anotaTiempos(estado, ms);
}

// The drawing's rebuild alone, as the window does it after a committed row.
void RedibujaEje(benchmark::State& estado) {
    VentanaAbierta abierta(static_cast<int>(estado.range(0)), estado.range(1) != 0);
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

// Arguments: the vertices, and 0 chorded bends or 1 true clothoids and
// curves.
void argumentos(benchmark::internal::Benchmark* b) {
    for (const int n : {10000, 100000})
        for (const int elementos : {0, 1})
            b->Args({n, elementos});
}
BENCHMARK(ConfirmaFila)->Apply(argumentos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(ConfirmaFilaFinal)->Apply(argumentos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(ConfirmaSerie)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK(RedibujaEje)->Apply(argumentos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
