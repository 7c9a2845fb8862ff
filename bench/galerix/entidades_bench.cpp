// 2,000 polylines of 200 vertices and 400,000 lines made through the
// toolkit's builders, against the same entities made with bare acdbEntMake
// calls (target: at most 1.5 times as long); 1,000,000 elements appended to
// the plug-in's container against std::vector (at most twice as long).
#include "host/arx.h"
#include "host/sesion.h"
#include "tunnel/base/progreso.h"
#include "tunnel/comun/vector.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace galerix;

namespace {

// A direct polyline iteration makes 2,000 x (1 header + 200 vertices + 1 end) = 404,000 entities,
// close to the 400,000 of a line iteration.
const int kPolilineas = 2000, kVertices = 200, kLineas = 400000, kElementos = 1000000;

// Runs vacia() on the session's database with the clock stopped, so its cost stays out of the
// result. It has to be the first step of each iteration, before any entity is made.
void empieza(benchmark::State& estado) {
    estado.PauseTiming();
    anfitrion::sesion().bd().vacia();
    estado.ResumeTiming();
}

// Takes over the list: it is released here once the entity is made, so a caller must not use or
// release it afterwards.
void haz(resbuf* l) {
    acdbEntMake(l);
    acutRelRb(l);
}

void PolilineasHerramientas(benchmark::State& estado) {
    for (auto _ : estado) {
        empieza(estado);
        for (int i = 0; i < kPolilineas; ++i) {
            creaCabeceraPolilinea(false, "TUNEL_MEDIDO");
            for (int k = 0; k < kVertices; ++k) {
                ads_point p = {static_cast<double>(k), static_cast<double>(i), 0};
                creaVertice(p, 0, "TUNEL_MEDIDO");
            }
            creaFinSecuencia("TUNEL_MEDIDO");
        }
    }
}

void PolilineasDirectas(benchmark::State& estado) {
    for (auto _ : estado) {
        empieza(estado);
        for (int i = 0; i < kPolilineas; ++i) {
            // The header, its vertices and the SEQEND must be made in this order. RTDXF0 stands in
            // for group 0 because a plain 0 ends the argument list, as the last argument does
            // here.
            haz(acutBuildList(RTDXF0, "POLYLINE", 8, "TUNEL_MEDIDO", 66, 1, 70, 0, 0));
            for (int k = 0; k < kVertices; ++k) {
                ads_point p = {static_cast<double>(k), static_cast<double>(i), 0};
                // The arguments are variadic and read by group code: 42 needs a double, so it must
                // be 0.0 and not 0, while 70 takes an integer.
                haz(acutBuildList(RTDXF0, "VERTEX", 8, "TUNEL_MEDIDO", 10, p, 70, 0, 42, 0.0, 0));
            }
            haz(acutBuildList(RTDXF0, "SEQEND", 8, "TUNEL_MEDIDO", 0));
        }
    }
}

void LineasHerramientas(benchmark::State& estado) {
    for (auto _ : estado) {
        empieza(estado);
        for (int i = 0; i < kLineas; ++i) {
            ads_point a = {0, static_cast<double>(i), 0}, b = {1, static_cast<double>(i), 0};
            creaLinea(a, b);
        }
    }
}

void LineasDirectas(benchmark::State& estado) {
    for (auto _ : estado) {
        empieza(estado);
        for (int i = 0; i < kLineas; ++i) {
            ads_point a = {0, static_cast<double>(i), 0}, b = {1, static_cast<double>(i), 0};
            // No group 8 is given, just as creaLinea above gets no layer.
            haz(acutBuildList(RTDXF0, "LINE", 10, a, 11, b, 0));
        }
    }
}

void AnadeVector(benchmark::State& estado) {
    for (auto _ : estado) {
        // Made inside the loop, so growing from empty and freeing the storage are both timed, as
        // in the std::vector case.
        Vector<double> v;
        for (int i = 0; i < kElementos; ++i)
            v.anade(i);
        benchmark::DoNotOptimize(v.getUltimo());
    }
}

void AnadeStdVector(benchmark::State& estado) {
    for (auto _ : estado) {
        std::vector<double> v;
        for (int i = 0; i < kElementos; ++i)
            v.push_back(i);
        benchmark::DoNotOptimize(v.back());
    }
}

}  // namespace

BENCHMARK(PolilineasHerramientas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PolilineasDirectas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LineasHerramientas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LineasDirectas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AnadeVector)->Unit(benchmark::kMillisecond);
BENCHMARK(AnadeStdVector)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
