// Opening a long cant table in the superelevation editor, from the file to
// the first drawn picture with the grid and the tree filled: 1,000, 10,000
// and 100,000 rows 10 m apart, one in five a crown row. Beside it, the cant
// reader alone on the same file.
//
// Editing such a table, at 10,000 and 100,000 rows: a value typed into a
// cell and committed, and an undo through the window's menu, each timed from
// the edit to the end of the next paint of the drawing. Beside each, in the
// same iterations, the floor: the same view painted again with nothing
// changed. Each reports the medians (edicion_ms, suelo_ms) and their ratio
// (veces_suelo), which must stay at 2 or under.
//
// Run by hand inside an X server with Mesa's software GL:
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
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/dcclient.h>
#include <wx/stopwatch.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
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

void procesaPendientes() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// A cant window open on a long table, its first picture drawn; closed
// without asking on the way out.
class VentanaAbierta {
public:
    explicit VentanaAbierta(int filas) : ruta_(escribeTablaLarga(filas)) {
        ventana = ventanaPrincipal->creaVentanaPeralte(ruta_.c_str());
        std::chrono::steady_clock::time_point fin;
        pintada = banco_gui::esperaPintado(ventana->getCanvas(), fin);
        // The view settles (the zoom queued after the panes are laid out).
        for (int i = 0; i < 3; ++i)
            pintada = pintada && banco_gui::esperaPintado(ventana->getCanvas(), fin);
    }
    ~VentanaAbierta() {
        ventana->getPanel()->setModificado(false);
        ventana->Destroy();
        procesaPendientes();
        std::remove(ruta_.c_str());
    }
    CarvoltMDIFrame* ventana = nullptr;
    bool pintada = false;

private:
    std::string ruta_;
};

// The floor: the same view painted again, nothing changed.
double repinta(CanvasGL* canvas) {
    procesaPendientes();
    const auto inicio = std::chrono::steady_clock::now();
    canvas->Refresh(false);
    return banco_gui::msHastaPintado(canvas, inicio);
}

// The left value of the middle row, typed into its cell and committed as the
// table hands it over: it alternates between two values, so every commit
// changes the table.
double confirmaFila(CarvoltMDIFrame* v, int vuelta) {
    PeralteGrid* grid = v->getPanel()->getGrid();
    const int fila = v->getPeralte().getNumEntradas() / 2 + 2;
    const double valor = vuelta % 2 ? 4.5 : 3.5;
    grid->SetGridCursor(fila, 1);
    procesaPendientes();
    const auto inicio = std::chrono::steady_clock::now();
    grid->SetCellValue(fila, 1, wxString::Format("%.1f", valor));
    wxGridEvent cambio(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, fila, 1);
    grid->GetEventHandler()->ProcessEvent(cambio);
    const double ms = banco_gui::msHastaPintado(v->getCanvas(), inicio);
    double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
    v->getPeralte().getFila(fila, pk, izquierdo, derecho);
    return std::abs(izquierdo - valor) < 1e-9 ? ms : -1.0;
}

// Undo through the window's own menu.
double deshace(CarvoltMDIFrame* v) {
    wxMenu* menu = nullptr;
    if (v->GetMenuBar()->FindItem(wxID_UNDO, &menu) == nullptr || menu == nullptr)
        return -1.0;
    procesaPendientes();
    const auto inicio = std::chrono::steady_clock::now();
    menu->SendEvent(wxID_UNDO);
    return banco_gui::msHastaPintado(v->getCanvas(), inicio);
}

void anota(benchmark::State& estado, const std::vector<double>& edicion, const std::vector<double>& suelo) {
    const double e = banco_gui::mediana(edicion), s = banco_gui::mediana(suelo);
    estado.counters["edicion_ms"] = e;
    estado.counters["suelo_ms"] = s;
    estado.counters["veces_suelo"] = s > 0.0 ? e / s : 0.0;
}

// Each iteration: the floor, then the edit `edita` times (negative when it
// failed), on a window open on a table of range(0) rows.
// With QUORVEL_CAPTURA_BANCO, the window after the burst is saved as
// <nombre>_<rows>.png.
void mideEdicion(benchmark::State& estado, const std::string& nombre,
                 const std::function<double(CarvoltMDIFrame*, int)>& edita) {
    VentanaAbierta abierta(static_cast<int>(estado.range(0)));
    if (!abierta.pintada) {
        estado.SkipWithError("el lienzo no se ha dibujado");
        return;
    }
    std::vector<double> edicion, suelo;
    int vuelta = 0;
    for (auto _ : estado) {
        suelo.push_back(repinta(abierta.ventana->getCanvas()));
        const double ms = edita(abierta.ventana, vuelta++);
        if (ms < 0.0 || suelo.back() < 0.0) {
            estado.SkipWithError("no se ha podido editar o el lienzo no se ha dibujado");
            return;
        }
        edicion.push_back(ms);
        estado.SetIterationTime(ms / 1000.0);
    }
    anota(estado, edicion, suelo);
    banco_gui::capturaSiSePide(ventanaPrincipal, nombre + "_" + std::to_string(estado.range(0)));
}

void ConfirmaFilaPeralte(benchmark::State& estado) { mideEdicion(estado, "carvolt_confirma", confirmaFila); }

// A committed cell (untimed), then its undo.
void DeshacePeralte(benchmark::State& estado) {
    mideEdicion(estado, "carvolt_deshace",
                [](CarvoltMDIFrame* v, int vuelta) { return confirmaFila(v, vuelta) >= 0.0 ? deshace(v) : -1.0; });
}

BENCHMARK(ConfirmaFilaPeralte)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(DeshacePeralte)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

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
