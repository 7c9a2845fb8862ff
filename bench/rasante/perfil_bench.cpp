// Speed of the grade-line profile: the screen drawing of a long grade line
// (100,000 vertices, 2,000 km sampled every metre: two million elevations)
// and the GL fill under it.
//
//   ./build/bench/perfil_rasante_bench
//
// Targets on one core: the whole screen drawing (line, vertex polygon,
// labels and fill figure) under a second; the fill made ready to draw in the
// same order of time as computing its elevations (a general tessellation of
// that polygon took seconds).

#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "canvas/gl/figuras_gl.h"
#include "editors/gradeline/nucleo/dibujo_rasante.h"
#include "models/evaluador_rasante.h"
#include "models/rasante.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

const Rasante& rasanteLarga() {
    static const Rasante r = [] {
        Rasante l;
        for (int i = 0; i < 100000; ++i) {
            vrasante_t v{};
            v.pk = 20.0 * i;
            v.cota = 100.0 + ((i % 2) != 0 ? 0.3 : 0.0);
            if (i > 0 && i < 99999) {
                v.kv = 1000.0;
                v.tangente = 1000.0 * 0.03 / 2.0;
            }
            l.anade(v);
        }
        l.calculaTangenteYFlecha();
        return l;
    }();
    return r;
}

void DibujoPantalla(benchmark::State& estado) {
    const Rasante& r = rasanteLarga();
    ConfigVistaRasante cfg;
    cfg.IntervaloMarcaCorta = 0.0;  // the line itself, not the marks
    cfg.IntervaloMarcaLarga = 0.0;
    for (auto _ : estado) {
        ContenedorFiguras c;
        DibujoRasante d(1.0, 5.0, true, cfg);
        d.dibujaMarcas(r, c);
        d.dibujaRasante(r, c, true);
        benchmark::DoNotOptimize(c.getNumFiguras());
    }
}
BENCHMARK(DibujoPantalla)->Unit(benchmark::kMillisecond);

void Elevaciones(benchmark::State& estado) {
    const Rasante& r = rasanteLarga();
    for (auto _ : estado) {
        const EvaluadorRasante e(r);
        double suma = 0.0;
        for (double s = r.getPKInicial(); s < r.getPKFinal(); s += 1.0)
            suma += e.getCota(s);
        benchmark::DoNotOptimize(suma);
    }
}
BENCHMARK(Elevaciones)->Unit(benchmark::kMillisecond);

void RellenoFranja(benchmark::State& estado) {
    const Rasante& r = rasanteLarga();
    const EvaluadorRasante e(r);
    cad::Polilinea contorno;
    std::vector<Punto3D> puntos;
    for (double s = r.getPKInicial(); s < r.getPKFinal(); s += 1.0)
        puntos.emplace_back(s, 5.0 * e.getCota(s), 0.0);
    contorno.anadeVertices(puntos);
    contorno.anadeVertice(Punto3D(r.getPKFinal(), 500.0, 0.0));
    contorno.anadeVertice(Punto3D(r.getPKInicial(), 500.0, 0.0));
    contorno.setCerrada(true);
    for (auto _ : estado) {
        PoligonoGL relleno(contorno);
        benchmark::DoNotOptimize(relleno.getAreaRelleno());
    }
}
BENCHMARK(RellenoFranja)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
