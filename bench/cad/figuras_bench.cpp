// Undo snapshots copy whole figures: a copy must cost nothing until one side
// changes. Run by hand: ./build-x/bench/cad_bench

#include "cad/polilinea.h"
#include "cad/registro.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

namespace {

// Vertex i lies at x = i, y = i % 7, and gets 0.25 when i is a multiple of 3: vertex 9 is (9, 2,
// 0) with 0.25.
cad::Polilinea polilinea(int n) {
    cad::Polilinea p(n);
    for (int i = 0; i < n; ++i)
        p.anadeVertice({static_cast<double>(i), static_cast<double>(i % 7), 0.0}, i % 3 == 0 ? 0.25 : 0.0);
    return p;
}

// Taking the snapshot: independent of the number of points.
void BM_ClonaPuntos(benchmark::State& estado) {
    const cad::Polilinea p = polilinea(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        // The clone is freed at the end of each pass, so its destruction is timed too.
        std::unique_ptr<cad::Figura> copia(p.clona());
        benchmark::DoNotOptimize(copia.get());
    }
}
BENCHMARK(BM_ClonaPuntos)->Arg(1000)->Arg(100000);

// The first change after the snapshot pays for the copy of the points.
void BM_ClonaYMueveUnVertice(benchmark::State& estado) {
    const cad::Polilinea p = polilinea(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        // A fresh clone each pass keeps setVertice the first change to it; one clone reused across
        // passes would pay for the copy only once.
        std::unique_ptr<cad::Polilinea> copia(static_cast<cad::Polilinea*>(p.clona()));
        copia->setVertice(0, {1, 1, 1}, 0.0);
        benchmark::DoNotOptimize(copia.get());
    }
}
BENCHMARK(BM_ClonaYMueveUnVertice)->Arg(1000)->Arg(100000);

void BM_RegistroDatosIdaYVuelta(benchmark::State& estado) {
    const cad::Polilinea p = polilinea(static_cast<int>(estado.range(0)));
    // Sized and allocated once, outside the timing; p is const, so the size holds for every pass.
    std::vector<uint8_t> datos(p.getTamanoDatos());
    for (auto _ : estado) {
        cad::EscritorBytes escritor(datos.data(), datos.size());
        p.guardaDatos(escritor);
        cad::Polilinea leida;
        cad::LectorBytes lector(datos.data(), datos.size());
        benchmark::DoNotOptimize(leida.leeDatos(lector));
    }
    // The buffer counts once per pass although it is both written and read: 10 passes over 4,000
    // bytes report 40,000.
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(datos.size()));
}
BENCHMARK(BM_RegistroDatosIdaYVuelta)->Arg(100000);

void BM_RegistroFlujoIdaYVuelta(benchmark::State& estado) {
    const cad::Polilinea p = polilinea(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        // Built anew each pass, so the stream's own allocation and growth are timed, unlike the
        // preallocated buffer above.
        std::stringstream flujo;
        p.guarda(flujo);
        cad::Polilinea leida;
        leida.lee(flujo);
        benchmark::DoNotOptimize(leida.getNumPuntos());
    }
}
BENCHMARK(BM_RegistroFlujoIdaYVuelta)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
