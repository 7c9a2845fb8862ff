// Opening a long cant table in the superelevation editor, from the file to
// the first drawn picture with the grid and the tree filled: 1,000, 10,000
// and 100,000 rows 10 m apart, one in five a crown row. Beside it, the cant
// reader alone on the same file. Run by hand inside an X server with Mesa's
// software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1000x24"
//     ./build/bench/carvolt_bench

#include "bench/comun/banco_gui.h"
#include "bench/comun/vigia_pintado.h"

#include "canvas/edicion_canvas_gl.h"
#include "editors/superelevation/ui/carvolt_app.h"
#include "editors/superelevation/ui/carvolt_frame.h"
#include "editors/superelevation/ui/carvolt_parent.h"
#include "editors/superelevation/ui/peralte_grid.h"
#include "editors/superelevation/ui/peralte_panel.h"
#include "appkit/arbol_eventos.h"
#include "models/peralte.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/stopwatch.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

CarvoltMDIParent* ventanaPrincipal = nullptr;

// A road of n rows 10 m apart: crowns on the straights, cant rising to 7 %
// and back on the curves, turning left and right in turn.
std::string escribeTablaLarga(int n) {
    const std::string ruta = "/tmp/quorvel_banco_" + std::to_string(getpid()) + "_" + std::to_string(n) + ".per";
    std::ofstream f(ruta);
    for (int i = 0; i < n; ++i) {
        const double pk = 10.0 * i;
        const int k = i % 5;
        if (k == 0) {
            f << pk << " B\n";
            continue;
        }
        const double signo = (i / 5) % 2 ? -1.0 : 1.0;
        const double c = k == 2 || k == 3 ? 7.0 : 2.0;
        f << pk << " " << signo * c << " " << -signo * c << "\n";
    }
    return ruta;
}

void AbrePeralte(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeTablaLarga(n);
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        CarvoltMDIFrame* v = ventanaPrincipal->creaVentanaPeralte(ruta.c_str());
        CanvasGL* canvas = v->getCanvas();
        std::chrono::steady_clock::time_point fin;
        const bool pintado = banco_gui::esperaPintado(canvas, fin);
        estado.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
        if (!pintado)
            estado.SkipWithError("el lienzo no se ha dibujado");
        if (v->getPanel()->getGrid()->GetNumberRows() != n || v->getPeralte().getNumEntradas() != n)
            estado.SkipWithError("la tabla no tiene todas las filas");
        if (v->getArbol()->GetChildrenCount(v->getArbol()->GetRootItem(), false) == 0)
            estado.SkipWithError("el árbol está vacío");
        v->getPanel()->setModificado(false);
        v->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    std::remove(ruta.c_str());
}
BENCHMARK(AbrePeralte)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The cant reader alone on the same file.
void LeePeralte(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeTablaLarga(n);
    for (auto _ : estado) {
        ejes::Peralte t;
        if (!t.lee(ruta) || t.getNumEntradas() != n)
            estado.SkipWithError("la tabla no se ha leído");
        benchmark::DoNotOptimize(t);
    }
    std::remove(ruta.c_str());
}
BENCHMARK(LeePeralte)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return banco_gui::ejecutaConVentanas(argc, argv, [] {
        setenv("XDG_CONFIG_HOME", "/tmp", 1);
        CarvoltMDIApp::preparaConfiguracion("carvolt_banco");
        ventanaPrincipal = new CarvoltMDIParent(nullptr, wxID_ANY);
        ventanaPrincipal->Show();
        benchmark::RunSpecifiedBenchmarks();
        ventanaPrincipal->Destroy();
        wxTheApp->ProcessPendingEvents();
    });
}
