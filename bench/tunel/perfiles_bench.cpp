// Measured profiles of a large survey: 5,000,000 points (10,000 profiles of
// 500 every 2 m along a straight axis) read from the points file, given
// their chainages, grouped by chainage and written as a cross-section file,
// against the floor of reading the same file and projecting every point on
// the axis. Target: the whole computation within 5 times the floor.
//
//   ./build/bench/tunel_perfiles_bench

#include "roadlib/eje_transformado.h"
#include "tunnel/model/eje_tunel.h"
#include "tunnel/model/perfiles_medidos.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

using namespace galerix;

namespace {

constexpr int kPerfiles = 10000;
constexpr int kPuntosPorPerfil = 500;
// Also passed to calculaAutomaticos as the profile interval, so the generated spacing and the
// grouping stay in step.
constexpr double kPaso = 2.0;

// The input and output paths lie in the folder of inst, which is declared first and so is
// destroyed last.
struct Datos {
    std::unique_ptr<pruebas_modelo::Instalacion> inst;
    std::string puntos;
    std::string salida;
    Eje eje;
    ::Rasante rasante;
};
// Null until preparaDatos runs; both benchmarks dereference it unchecked.
Datos* datos = nullptr;

void preparaDatos() {
    datos = new Datos;
    datos->inst = std::make_unique<pruebas_modelo::Instalacion>();
    const std::string carpeta = datos->inst->dir.ruta();
    datos->puntos = carpeta + "/levantamiento.pun";
    datos->salida = carpeta + "/perfiles.tra";
    // 20100 m: the stations run from 50 to 20048, so the scatter along the axis never takes a
    // point past either end.
    const double largo = kPerfiles * kPaso + 100.0;
    const PuntoPolilinea v[2] = {{500000, 4000000, 0, 0}, {500000 + largo, 4000000, 0, 0}};
    creaEjeDesdePuntos(datos->eje, 2, v, 0.0);
    // A 1 % grade from 600 to 801, the same line that gives the points their height below.
    datos->rasante.anade(vrasante_t{0.0, 600.0, 0, 0, 0, 0, 0, 0});
    datos->rasante.anade(vrasante_t{largo, 600.0 + largo * 0.01, 0, 0, 0, 0, 0, 0});
    // Binary mode, so that the \r\n written for each point is not translated.
    FILE* f = std::fopen(datos->puntos.c_str(), "wb");
    const double pi = std::acos(-1.0);
    for (int k = 0; k < kPerfiles; ++k) {
        const double pk = 50.0 + k * kPaso;
        for (int i = 0; i < kPuntosPorPerfil; ++i) {
            // From -45 to 225 degrees: an arch of 270 degrees, open at the bottom.
            const double a = pi * (-0.25 + 1.5 * i / (kPuntosPorPerfil - 1));
            const double r = 5.0 + 0.05 * std::sin(7.0 * a + k);
            // The points of a profile scatter up to 0.2 m either side of its station, which leaves
            // at least 1.6 m between neighbouring profiles.
            std::fprintf(f, "%d %.3f %.3f %.3f  \r\n", k * kPuntosPorPerfil + i, 500000 + pk + 0.2 * std::sin(i + k),
                         4000000 + r * std::cos(a), 600.0 + pk * 0.01 + r * std::sin(a));
        }
    }
    std::fclose(f);
}

void Suelo(benchmark::State& estado) {
    for (auto _ : estado) {
        PuntosPerfil p;
        leePuntosPerfil(datos->puntos, p);
        EjeTransformado te(datos->eje);
        double suma = 0.0;
        for (const PuntoPerfil& q : p) {
            double pk, d;
            te.proyecta(q.x, q.y, pk, d);
            suma += pk;
        }
        // Keeps the compiler from dropping the projections, whose results are otherwise unused.
        benchmark::DoNotOptimize(suma);
    }
}
BENCHMARK(Suelo)->Unit(benchmark::kMillisecond)->Iterations(1);

void PerfilesAutomaticos(benchmark::State& estado) {
    for (auto _ : estado) {
        PuntosPerfil p;
        leePuntosPerfil(datos->puntos, p);
        EjeTransformado te(datos->eje);
        EvaluadorRasante ev(datos->rasante);
        Avance sinMedidor;
        // Works on the points in place, and must come before the grouping, which goes by their
        // chainages.
        calculaPKPuntos(te, ev, false, p, sinMedidor);
        CalculadorPerfiles c(0.0, 1e9, 3, true, false);
        galerix::ListaTransversales l;
        c.calculaAutomaticos(p, kPaso, 0.5, false, l);
        l.guarda(datos->salida);
        // To be compared with kPerfiles: one profile per generated station.
        estado.counters["perfiles"] = l.getNumTransversales();
    }
}
BENCHMARK(PerfilesAutomaticos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Made before any benchmark runs, so writing the five million points is not timed.
    preparaDatos();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete datos;
    return 0;
}
