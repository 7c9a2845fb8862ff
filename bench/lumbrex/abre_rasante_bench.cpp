// Opening a long grade line in the grade-line editor, from the file to the
// first drawn picture of the whole line (the view holding every station),
// with the table and the tree filled: 1,000, 10,000 and
// 100,000 vertices 20 m apart, every interior vertex with a parabolic curve
// (at 100,000: 2,000 km, two million samples of the line). Beside it, on
// the same file, the grade-line reader alone and the profile drawing alone
// (marks, line, polygon, labels and the conversion to GL figures); the
// opening also counts, as "ventana_ms", the time until the window is made
// and filled, before its first paint, as "primer_pintado_ms" the time to
// its first paint of all and as "pintados_parciales" the paints before the
// whole line that showed only part of it. Last, the resident memory of five
// openings and closings of the longest one in the same process. Run by
// hand inside an X server with Mesa's software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1000x24"
//     ./build/bench/lumbrex_bench

#include "appkit/arbol_eventos.h"
#include "appkit/arranque.h"
#include "canvas/canvas_gl.h"
#include "canvas/edicion_canvas_gl.h"
#include "editors/gradeline/ui/lumbrex_frame.h"
#include "editors/gradeline/ui/lumbrex_parent.h"
#include "editors/gradeline/ui/rasante_grid.h"
#include "editors/gradeline/ui/rasante_panel.h"
#include "models/rasante.h"

#include "bench/comun/banco_gui.h"
#include "bench/lumbrex/banco_lumbrex.h"
#include "bench/comun/vigia_pintado.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/stopwatch.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using banco_lumbrex::escribeRasanteLarga;

void LeeRasante(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeRasanteLarga(n);
    for (auto _ : estado) {
        Rasante r;
        if (r.lee(ruta) != n)
            estado.SkipWithError("no se han leído todos los vértices");
        benchmark::DoNotOptimize(r.getNumElementos());
    }
    std::remove(ruta.c_str());
}
BENCHMARK(LeeRasante)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void DibujaPerfil(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeRasanteLarga(n);
    Rasante r;
    r.lee(ruta);
    ContenedorFiguras dibujo;
    for (auto _ : estado)
        redibujaRasante(r, dibujo, 1.0, 5.0);
    estado.counters["figuras"] = dibujo.getNumFiguras();
    std::remove(ruta.c_str());
}
BENCHMARK(DibujaPerfil)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void AbreRasante(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeRasanteLarga(n);
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        LumbrexMDIFrame* v = banco_lumbrex::padre()->creaVentanaRasante(ruta.c_str());
        // The part before the first paint: reading, table, tree and drawing.
        estado.counters["ventana_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        // Until the first picture of the whole opened grade line is on the
        // screen; a paint of part of it before does not count.
        CanvasGL* canvas = v->getCanvas();
        std::chrono::steady_clock::time_point fin, primero;
        int parciales = 0;
        const bool pintado = banco_lumbrex::esperaPintadoEntero(canvas, 0.0, 20.0 * (n - 1), fin, primero, parciales);
        estado.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
        estado.counters["primer_pintado_ms"] = std::chrono::duration<double, std::milli>(primero - inicio).count();
        estado.counters["pintados_parciales"] = parciales;
        if (!pintado)
            estado.SkipWithError("el lienzo no ha mostrado la rasante entera");
        if (v->getPanel()->getGrid()->GetNumberRows() < n)
            estado.SkipWithError("la tabla no tiene todas las filas");
        if (v->getArbol()->GetCount() < 2)
            estado.SkipWithError("el árbol está vacío");
        estado.counters["figuras"] = v->getDibujo().getNumFiguras();
        v->getPanel()->setModificado(false);
        v->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    std::remove(ruta.c_str());
}
BENCHMARK(AbreRasante)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// Resident memory of the process, in megabytes.
double residenteMB() {
    long paginas = 0, residentes = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2)
            residentes = 0;
        std::fclose(f);
    }
    return static_cast<double>(residentes) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A long grade line opened and closed five times in one process: the memory
// the process keeps after the last close stays within 1.3 times what it kept
// after the first (what one opening leaves behind is not kept again and
// again, nor held by the allocator for good).
void AbreYCierraCincoVeces(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeRasanteLarga(n);
    for (auto _ : estado) {
        estado.counters["rss_antes_MB"] = residenteMB();
        double primera = 0.0, ultima = 0.0;
        for (int vez = 0; vez < 5; ++vez) {
            LumbrexMDIFrame* v = banco_lumbrex::padre()->creaVentanaRasante(ruta.c_str());
            std::chrono::steady_clock::time_point fin;
            if (!banco_gui::esperaPintado(v->getCanvas(), fin))
                estado.SkipWithError("el lienzo no se ha dibujado");
            // Closed as the user closes it, and gone (the toolkit destroys
            // a closed window when it is idle).
            v->getPanel()->setModificado(false);
            v->Close(true);
            for (int k = 0; k < 20 && !banco_lumbrex::padre()->getVentanas().empty(); ++k) {
                wxTheApp->ProcessPendingEvents();
                wxYield();
            }
            wxTheApp->ProcessIdle();
            wxTheApp->ProcessPendingEvents();
            (vez == 0 ? primera : ultima) = residenteMB();
        }
        estado.counters["rss_primera_MB"] = primera;
        estado.counters["rss_ultima_MB"] = ultima;
        estado.counters["razon"] = primera > 0.0 ? ultima / primera : 0.0;
        if (ultima > 1.3 * primera)
            estado.SkipWithError("la memoria residente crece de una apertura a otra");
    }
    std::remove(ruta.c_str());
}
BENCHMARK(AbreYCierraCincoVeces)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
