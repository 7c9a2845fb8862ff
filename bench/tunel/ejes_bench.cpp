// The cost of constructing an axis, as the tunnel computations build one
// section outline per chainage: every axis reading its annotation and norm
// settings from the settings store (kept in files, as users have it), against
// axes built while one shared reading is held for the command.
//
//   ./build/bench/tunel_ejes_bench

#include "platform/ficheros.h"
#include "platform/registry/registro.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_EjeLeeAjustes(benchmark::State& estado) {
    for (auto _ : estado) {
        Eje eje;
        benchmark::DoNotOptimize(eje.getAcotacion().marcaCorta);
    }
}
BENCHMARK(BM_EjeLeeAjustes)->Unit(benchmark::kMicrosecond);

void BM_EjeConAjustesDeLaOrden(benchmark::State& estado) {
    ConfiguracionEjeFija fija;
    for (auto _ : estado) {
        Eje eje;
        benchmark::DoNotOptimize(eje.getAcotacion().marcaCorta);
    }
}
BENCHMARK(BM_EjeConAjustesDeLaOrden)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    plataforma::CarpetaTemporalPropia carpeta("tunel_ejes_bench");
    plataforma::instalaRegistro(plataforma::creaRegistroFicheros(carpeta.ruta() + "/m", carpeta.ruta() + "/u"));
    { Eje primero; }  // the defaults written once, as on a used installation
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
