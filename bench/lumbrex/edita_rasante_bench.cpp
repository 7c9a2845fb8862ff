// Edits of a long grade line in the grade-line editor, each timed from the
// user's action to the end of the next paint of the profile (the table,
// the tree and the drawing brought up to date, the picture on the screen):
// a value typed into a cell of a row in the middle and committed through
// the cell's editor, a drag of one vertex of the profile, and the undo of
// such a drag through the Edit menu. Beside them, in the same run and on
// the same window, the floor: the same view painted again with nothing
// changed. 10,000 and 100,000 vertices 20 m apart, every interior vertex
// with a parabolic curve. Run by hand inside an X server with Mesa's
// software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1600x1000x24"
//     ./build/bench/lumbrex_bench --benchmark_filter='Repinta|Confirma|Arrastra|Deshace'
// Each benchmark reports the median, the fastest and the slowest iteration
// as counters (milliseconds) beside the mean. With QUORVEL_CAPTURA_BANCO
// naming a folder, the window after the edits of each benchmark is saved
// there as lumbrex_<benchmark>_<vertices>.png.

#include "bench/comun/banco_gui.h"
#include "bench/comun/vigia_pintado.h"
#include "bench/lumbrex/banco_lumbrex.h"

#include "cad/polilinea.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/eventos_canvas.h"
#include "editors/gradeline/nucleo/dibujo_rasante.h"
#include "editors/gradeline/ui/lumbrex_frame.h"
#include "editors/gradeline/ui/lumbrex_parent.h"
#include "editors/gradeline/ui/rasante_grid.h"
#include "editors/gradeline/ui/rasante_panel.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using banco_lumbrex::procesaPendientes;

// A grade-line window open on a long grade line of the benchmark's argument
// vertices, its first picture drawn (the benchmark fails when it was not);
// closed without asking on the way out.
class VentanaAbierta {
public:
    explicit VentanaAbierta(benchmark::State& estado)
        : n(static_cast<int>(estado.range(0))), ruta_(banco_lumbrex::escribeRasanteLarga(n)) {
        ventana = banco_lumbrex::padre()->creaVentanaRasante(ruta_.c_str());
        std::chrono::steady_clock::time_point fin;
        pintada = banco_gui::esperaPintado(ventana->getCanvas(), fin);
        // The start-up view settles before the edits begin.
        for (int k = 0; k < 10; ++k)
            procesaPendientes();
        pintada = pintada && banco_gui::esperaPintado(ventana->getCanvas(), fin);
        if (!pintada)
            estado.SkipWithError("el lienzo no se ha dibujado");
        original = ventana->getRasante()[medio].cota;
    }
    ~VentanaAbierta() {
        ventana->getPanel()->setModificado(false);
        ventana->Destroy();
        procesaPendientes();
        std::remove(ruta_.c_str());
    }
    const int n;
    // The vertex in the middle that the edits change, and its elevation as
    // read.
    const int medio = n / 2 + 1;
    double original = 0.0;
    LumbrexMDIFrame* ventana = nullptr;
    bool pintada = false;

private:
    std::string ruta_;
};

// Runs the action, then waits for the paint that follows it: the time
// between the two, in milliseconds; negative when no paint came.
template <typename Accion>
double hastaPintado(CanvasGL* canvas, Accion accion) {
    const auto inicio = std::chrono::steady_clock::now();
    accion();
    std::chrono::steady_clock::time_point fin;
    if (!banco_gui::esperaPintado(canvas, fin))
        return -1.0;
    return std::chrono::duration<double, std::milli>(fin - inicio).count();
}

// Keeps one measured time; false (the error given) when no paint came.
bool anota(benchmark::State& estado, std::vector<double>& ms, double tiempo) {
    if (tiempo < 0.0) {
        estado.SkipWithError("el lienzo no se ha dibujado");
        return false;
    }
    estado.SetIterationTime(tiempo / 1000.0);
    ms.push_back(tiempo);
    return true;
}

// The floor: the same view painted again, nothing changed.
void RepintaVista(benchmark::State& estado) {
    VentanaAbierta abierta(estado);
    if (!abierta.pintada)
        return;
    std::vector<double> ms;
    for (auto _ : estado)
        if (!anota(estado, ms, hastaPintado(abierta.ventana->getCanvas(), [] {})))
            break;
    banco_lumbrex::anotaTiempos(estado, ms);
}

// The elevation of a vertex in the middle, typed into its cell's editor and
// committed, as Return does; it alternates between two values, so every
// commit changes the grade line.
void ConfirmaFila(benchmark::State& estado) {
    VentanaAbierta abierta(estado);
    if (!abierta.pintada)
        return;
    RasanteGrid* grid = abierta.ventana->getPanel()->getGrid();
    const int fila = abierta.medio;
    const double original = abierta.original;
    std::vector<double> ms;
    int vuelta = 0;
    for (auto _ : estado) {
        const double cota = original + (vuelta++ % 2 ? 0.0 : 0.05);
        char texto[32];
        std::snprintf(texto, sizeof texto, "%.3f", cota);
        grid->SetGridCursor(fila, 1);
        procesaPendientes();
        grid->EnableCellEditControl();
        procesaPendientes();
        wxGridCellEditorPtr editor(grid->GetCellEditor(fila, 1));
        auto* campo = grid->IsCellEditControlShown() ? dynamic_cast<wxTextCtrl*>(editor->GetControl()) : nullptr;
        if (campo == nullptr) {
            estado.SkipWithError("el editor de la celda no se ha abierto");
            break;
        }
        campo->ChangeValue(texto);
        if (!anota(estado, ms, hastaPintado(abierta.ventana->getCanvas(), [grid] {
                       grid->SaveEditControlValue();
                       grid->DisableCellEditControl();
                   })))
            break;
        if (std::abs(abierta.ventana->getRasante()[fila].cota - cota) > 1e-6) {
            estado.SkipWithError("la fila no se ha confirmado");
            break;
        }
    }
    banco_lumbrex::anotaTiempos(estado, ms);
    banco_gui::capturaSiSePide(banco_lumbrex::padre(), "lumbrex_confirma_" + std::to_string(abierta.n));
}

// One vertex of the profile's polygon moved as a drag leaves it, and the
// canvas's news of the changed drawing.
void arrastra(LumbrexMDIFrame* v, int i, double cota) {
    auto* p = dynamic_cast<cad::Polilinea*>(v->getDibujo().buscaFiguraPorAtributo(kAtributoPoligonoRasante));
    if (p == nullptr)
        return;
    p->setVertice(i, Punto3D(p->getPunto(i).x, cota * 5.0, 0.0), 0.0);
    v->getCanvas()->enviaEvento(CANVAS_DIBUJO_CAMBIADO, 0);
}

// A drag of a vertex in the middle, up and down in turn.
void ArrastraVertice(benchmark::State& estado) {
    VentanaAbierta abierta(estado);
    if (!abierta.pintada)
        return;
    LumbrexMDIFrame* v = abierta.ventana;
    const int i = abierta.medio;
    const double original = abierta.original;
    std::vector<double> ms;
    int vuelta = 0;
    for (auto _ : estado) {
        const double cota = original + (vuelta++ % 2 ? 0.0 : 0.05);
        if (!anota(estado, ms, hastaPintado(v->getCanvas(), [&] { arrastra(v, i, cota); })))
            break;
        if (std::abs(v->getRasante()[i].cota - cota) > 1e-6) {
            estado.SkipWithError("el arrastre no ha llegado a la rasante");
            break;
        }
        procesaPendientes();
    }
    banco_lumbrex::anotaTiempos(estado, ms);
    banco_gui::capturaSiSePide(banco_lumbrex::padre(), "lumbrex_arrastra_" + std::to_string(abierta.n));
}

// The undo of a drag, through the Edit menu; the drag itself is not timed.
void DeshaceArrastre(benchmark::State& estado) {
    VentanaAbierta abierta(estado);
    if (!abierta.pintada)
        return;
    LumbrexMDIFrame* v = abierta.ventana;
    const int i = abierta.medio;
    const double original = abierta.original;
    std::vector<double> ms;
    for (auto _ : estado) {
        arrastra(v, i, original + 0.05);
        std::chrono::steady_clock::time_point fin;
        banco_gui::esperaPintado(v->getCanvas(), fin);
        procesaPendientes();
        const double tiempo = hastaPintado(v->getCanvas(), [v] {
            wxCommandEvent e(wxEVT_MENU, wxID_UNDO);
            e.SetEventObject(v);
            v->GetEventHandler()->ProcessEvent(e);
        });
        if (!anota(estado, ms, tiempo))
            break;
        if (v->getRasante()[i].cota != original) {
            estado.SkipWithError("deshacer no ha devuelto la rasante");
            break;
        }
        procesaPendientes();
    }
    banco_lumbrex::anotaTiempos(estado, ms);
    banco_gui::capturaSiSePide(banco_lumbrex::padre(), "lumbrex_deshace_" + std::to_string(abierta.n));
}

BENCHMARK(RepintaVista)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(ConfirmaFila)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(ArrastraVertice)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(DeshaceArrastre)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace
