// Converting a layer of model figures into GL figures (convierteCapaAGL), as
// an editor does when it opens a drawing: 100,000 circles, arcs, point sets
// and texts. The GL figures compile nothing until they are drawn on their
// own, so the conversion is the copy of the figures.
// Run by hand inside an X server with Mesa's software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/canvas_conversion_bench

#include "canvas/canvas_gl.h"
#include "canvas/gl/fabrica_gl.h"
#include "cad/arco.h"
#include "cad/capa.h"
#include "cad/circulo.h"
#include "cad/puntos.h"
#include "cad/texto.h"

#include "bench/comun/banco_gui.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

CanvasGL* canvas = nullptr;
constexpr int N = 100000;

cad::Figura* circulo(int i) { return new cad::Circulo(Punto3D(i % 1000, i / 1000), 0.4); }

cad::Figura* arco(int i) {
    auto* a = new cad::Arco;
    a->setCentro(Punto3D(i % 1000, i / 1000));
    a->setInicio(Punto3D(i % 1000 + 0.4, i / 1000));
    a->setFin(Punto3D(i % 1000, i / 1000 + 0.4));
    return a;
}

cad::Figura* puntos(int i) {
    auto* p = new cad::Puntos;
    p->insertaPunto(Punto3D(i % 1000, i / 1000));
    return p;
}

cad::Figura* texto(int i) {
    char t[32];
    std::snprintf(t, sizeof t, "PK %d+%03d", i / 1000, i % 1000);
    return new cad::Texto(Punto3D(i % 1000, i / 1000), t, 0.5, 0);
}

// Each iteration: a layer of N model figures (not timed), then its conversion.
void convierte(benchmark::State& estado, const std::function<cad::Figura*(int)>& crea) {
    canvas->haceActual();
    for (auto _ : estado) {
        estado.PauseTiming();
        auto capa = std::make_unique<CapaFiguras>("Marcas");
        for (int i = 0; i < N; ++i)
            capa->insertaFigura(crea(i));
        estado.ResumeTiming();
        convierteCapaAGL(capa.get());
        estado.PauseTiming();
        capa.reset();
        estado.ResumeTiming();
    }
    estado.counters["figuras"] = N;
}

void BM_Convierte_Circulos(benchmark::State& e) { convierte(e, circulo); }
void BM_Convierte_Arcos(benchmark::State& e) { convierte(e, arco); }
void BM_Convierte_Puntos(benchmark::State& e) { convierte(e, puntos); }
void BM_Convierte_Textos(benchmark::State& e) { convierte(e, texto); }

}  // namespace

BENCHMARK(BM_Convierte_Circulos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Convierte_Arcos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Convierte_Puntos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Convierte_Textos)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return banco_gui::ejecutaConVentanas(argc, argv, [] {
        auto* marco = new wxFrame(nullptr, wxID_ANY, "Banco", wxPoint(0, 0), wxSize(400, 300));
        canvas = new CanvasGL(marco, CanvasGL::getContextoGL(marco));
        marco->Show();
        for (int i = 0; i < 100 && !canvas->IsShownOnScreen(); ++i)
            wxTheApp->Yield(true);
        benchmark::RunSpecifiedBenchmarks();
        marco->Destroy();
    });
}
