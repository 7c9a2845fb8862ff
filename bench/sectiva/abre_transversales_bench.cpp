// Opening a long cross-section file in the cross-section editor, from the
// file to the first drawn picture with the slider filled and the first
// section drawn and on its page: 10,000 sections of 100 points (1,000,000
// lines). Beside it, the reader alone on the same file in the same run.
//
// Editing such a file, of 1,000 and 10,000 sections of 100 points (100,000
// and 1,000,000 points): an elevation typed into the table of the section
// in view and committed as the table hands it over, timed to the end of the
// next paint; beside it, in the same iterations, the floor: the same view
// painted again with nothing changed. It reports the medians (edicion_ms,
// suelo_ms) and their ratio (veces_suelo). With QUORVEL_CAPTURA_BANCO naming
// a folder, the window after the edits and an undo from the menu is saved
// there as sectiva_edita_<sections>.png.
//
// Run by hand inside an X server with Mesa's software GL:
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
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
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

// The open file closed without a question, for the next round.
void cierraSinPreguntar() {
    ventana->getFicheros().getFichero(0)->setModificado(false);
    ventana->getFicheros().cierraFichero(0);
    ventana->getBook()->DeletePage(0);
    ventana->getSlider()->borraValores();
    ventana->dibujaTransversales();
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
        cierraSinPreguntar();
    }
    std::remove(ruta.c_str());
}
BENCHMARK(AbreTransversales)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void procesaPendientes() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

void EditaCota(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string ruta = escribeTransversales(n, 100);
    if (!ventana->abreFichero(ruta)) {
        estado.SkipWithError("no se ha abierto");
        return;
    }
    EdicionCanvasGL* canvas = ventana->getCanvas();
    std::chrono::steady_clock::time_point fin;
    banco_gui::esperaPintado(canvas, fin);
    // The section in the middle of the file.
    const int seccion = n / 2;
    ventana->getSlider()->cambiaPosicion(seccion);
    // The view settles (the zoom queued after the pages are laid out): no
    // step of the view comes between the edits and their undo.
    for (int i = 0; i < 3; ++i) {
        procesaPendientes();
        banco_gui::esperaPintado(canvas, fin);
    }
    GridSerializable* grid = ventana->getPagina(0)->getGrid();
    const Transversal* transversal = ventana->getFicheros().getFichero(0)->getTransversal(seccion);
    std::vector<double> edicion, suelo;
    int vuelta = 0;
    for (auto _ : estado) {
        procesaPendientes();
        auto inicio = std::chrono::steady_clock::now();
        canvas->Refresh(false);
        suelo.push_back(banco_gui::msHastaPintado(canvas, inicio));
        // A point in the middle of the section, its elevation up and down in
        // turn.
        const int fila = 50;
        const double cota = 610.0 + (vuelta++ % 2 ? 0.25 : 0.5);
        grid->SetGridCursor(fila, 1);
        procesaPendientes();
        inicio = std::chrono::steady_clock::now();
        grid->SetCellValue(fila, 1, wxString::Format("%.3f", cota));
        wxGridEvent cambio(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, fila, 1);
        grid->GetEventHandler()->ProcessEvent(cambio);
        const double ms = banco_gui::msHastaPintado(canvas, inicio);
        if (ms < 0.0 || suelo.back() < 0.0 || std::abs(transversal->getPunto(fila).cota - cota) > 1e-9) {
            estado.SkipWithError("no se ha podido editar o el lienzo no se ha dibujado");
            break;
        }
        edicion.push_back(ms);
        estado.SetIterationTime(ms / 1000.0);
    }
    const double e = banco_gui::mediana(edicion), s = banco_gui::mediana(suelo);
    estado.counters["edicion_ms"] = e;
    estado.counters["suelo_ms"] = s;
    estado.counters["veces_suelo"] = s > 0.0 ? e / s : 0.0;
    // One undo from the menu, then the picture.
    wxMenu* menu = nullptr;
    if (ventana->GetMenuBar()->FindItem(wxID_UNDO, &menu) != nullptr && menu != nullptr) {
        menu->SendEvent(wxID_UNDO);
        banco_gui::esperaPintado(canvas, fin);
        if (vuelta >= 2 && std::abs(transversal->getPunto(50).cota - (610.0 + ((vuelta - 2) % 2 ? 0.25 : 0.5))) > 1e-9)
            estado.SkipWithError("deshacer no ha devuelto la cota anterior");
    }
    banco_gui::capturaSiSePide(ventana, "sectiva_edita_" + std::to_string(n));
    cierraSinPreguntar();
    std::remove(ruta.c_str());
}
BENCHMARK(EditaCota)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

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
