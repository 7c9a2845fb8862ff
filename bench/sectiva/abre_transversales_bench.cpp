// Opening a long cross-section file in the cross-section editor, from the
// file to the first drawn picture with the slider filled and the first
// section drawn and on its page: 10,000 sections of 100 points (1,000,000
// lines). Beside it, the reader alone on the same file in the same run. Run
// by hand inside an X server with Mesa's software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1000x24"
//     ./build/bench/sectiva_bench

#include "bench/comun/banco_gui.h"
#include "bench/comun/vigia_pintado.h"
#include "canvas/edicion_canvas_gl.h"
#include "editors/crosssection/ui/edit_slider.h"
#include "editors/crosssection/ui/grid_serializable.h"
#include "editors/crosssection/ui/main_frame.h"
#include "editors/crosssection/ui/sectiva_app.h"
#include "editors/crosssection/ui/transversal_panel.h"
#include "models/ficheros_transversales.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/choicebk.h>
#include <wx/dcclient.h>
#include <wx/stopwatch.h>

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

MainFrame* ventana = nullptr;

// Sections every 20 m of 100 points from -50 to +49.5 m, elevations of a
// gently rolling ground; the axis point coded "EJE".
std::string escribeTransversales(int secciones, int puntos) {
    const std::string ruta = "/tmp/quorvel_banco_" + std::to_string(getpid()) + "_" + std::to_string(secciones) +
                             ".tra";
    FILE* f = std::fopen(ruta.c_str(), "w");
    for (int s = 0; s < secciones; ++s) {
        const double pk = 20.0 * s;
        for (int p = 0; p < puntos; ++p) {
            const double d = -50.0 + p * 100.0 / puntos;
            const double z = 600.0 + 10.0 * std::sin(pk / 700.0) + 0.02 * d * std::cos(pk / 300.0);
            std::fprintf(f, "%0.3f\t%0.3f\t%0.3f%s\n", pk, d, z, d == 0.0 ? "\tEJE" : "");
        }
    }
    std::fclose(f);
    return ruta;
}

void AbreTransversales(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeTransversales(n, 100);
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        ventana->abreFichero(ruta);
        EdicionCanvasGL* canvas = ventana->getCanvas();
        std::chrono::steady_clock::time_point fin;
        const bool pintado = banco_gui::esperaPintado(canvas, fin);
        estado.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
        if (!pintado)
            estado.SkipWithError("el lienzo no se ha dibujado");
        if (static_cast<int>(ventana->getSlider()->getValores().size()) != n)
            estado.SkipWithError("el deslizador no tiene todos los P.K.");
        if (ventana->getPagina(0)->getGrid()->GetNumberRows() != 100 ||
            ventana->getFiguras().buscaFiguraPorAtributo(kAtributoTransversal) == nullptr)
            estado.SkipWithError("la primera sección no está en su página y dibujada");
        // Closed without a question, for the next round.
        ventana->getFicheros().getFichero(0)->setModificado(false);
        ventana->getFicheros().cierraFichero(0);
        ventana->getBook()->DeletePage(0);
        ventana->getSlider()->borraValores();
        ventana->dibujaTransversales();
    }
    std::remove(ruta.c_str());
}
BENCHMARK(AbreTransversales)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The reader alone, on the same file.
void LeeTransversales(benchmark::State& estado) {
    const std::string ruta = escribeTransversales(static_cast<int>(estado.range(0)), 100);
    for (auto _ : estado) {
        FicheroTransversales f;
        if (!f.lee(ruta))
            estado.SkipWithError("no se ha leído");
        benchmark::DoNotOptimize(f.getNumTransversales());
    }
    std::remove(ruta.c_str());
}
BENCHMARK(LeeTransversales)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return banco_gui::ejecutaConVentanas(argc, argv, [] {
        setenv("XDG_CONFIG_HOME", "/tmp", 1);
        SectivaApp::preparaConfiguracion("sectiva_banco");
        ventana = new MainFrame(nullptr, wxID_ANY);
        ventana->Show();
        benchmark::RunSpecifiedBenchmarks();
        ventana->Destroy();
        wxTheApp->ProcessPendingEvents();
    });
}
