// Speed of the axis: reading and writing .eje files of 10,000 and 100,000
// vertices (bytes per second, so that linear growth shows as a flat rate),
// and points at stations of a 1,000-element axis, on straights and curves
// and on clothoids.
//
//   ./build/bench/eje_bench

#include "platform/ficheros.h"
#include "platform/registry/registro.h"
#include "roadlib/clotoide.h"
#include "roadlib/eje.h"
#include "roadlib/tests/eje_prueba.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A winding axis: straight 100 m, clothoid A 100 to a curve of 200 (50 m),
// curve 60 m, clothoid back to a straight, turning right and left in turn.
Eje creaEje(int vertices) { return pruebas::ejeSinuoso(vertices); }

struct Ficheros {
    std::string ruta10k, ruta100k;
    Ficheros() {
        ruta10k = plataforma::creaFicheroTemporal("banco10k.eje");
        ruta100k = plataforma::creaFicheroTemporal("banco100k.eje");
        creaEje(10000).escribe(ruta10k.c_str());
        creaEje(100000).escribe(ruta100k.c_str());
    }
    ~Ficheros() {
        std::remove(ruta10k.c_str());
        std::remove(ruta100k.c_str());
    }
    const std::string& ruta(int n) const { return n == 10000 ? ruta10k : ruta100k; }
};

Ficheros& ficheros() {
    static Ficheros f;
    return f;
}

long tamano(const std::string& ruta) {
    std::string contenido;
    plataforma::leeFichero(ruta, contenido);
    return static_cast<long>(contenido.size());
}

void BM_LeeEje(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string& ruta = ficheros().ruta(n);
    Eje eje;
    for (auto _ : estado) {
        const int leidos = eje.lee(ruta.c_str());
        if (leidos != n)
            estado.SkipWithError("the axis was not read whole");
        benchmark::DoNotOptimize(leidos);
    }
    estado.SetBytesProcessed(estado.iterations() * tamano(ruta));
}
BENCHMARK(BM_LeeEje)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EscribeEje(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    Eje eje = creaEje(n);
    const std::string ruta = plataforma::creaFicheroTemporal("escrito.eje");
    for (auto _ : estado) {
        if (!eje.escribe(ruta.c_str()))
            estado.SkipWithError("the axis was not written");
    }
    estado.SetBytesProcessed(estado.iterations() * tamano(ruta));
    std::remove(ruta.c_str());
}
BENCHMARK(BM_EscribeEje)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One million stations on the elements of the chosen kinds of a 1,000-element axis.
std::vector<double> estaciones(const Eje& eje, bool clotoides) {
    std::mt19937 azar(7);
    std::vector<int> elementos;
    for (int i = 0; i + 1 < eje.getNumElementos(); ++i)
        if ((eje.getElemento(i).tipo == 2) == clotoides)
            elementos.push_back(i);
    std::uniform_int_distribution<size_t> cual(0, elementos.size() - 1);
    std::uniform_real_distribution<double> donde(0.01, 0.99);
    std::vector<double> pk(1000000);
    for (double& s : pk) {
        const VerticeEje& v = eje.getElemento(elementos[cual(azar)]);
        s = v.PK + donde(azar) * v.longitud;
    }
    return pk;
}

// The floor of a point at a station: the bisection of the stations and one
// sine and cosine.
double suelo(const std::vector<double>& estacionesEje, const std::vector<double>& pk) {
    double suma = 0.0;
    for (double s : pk) {
        const auto k = std::upper_bound(estacionesEje.begin(), estacionesEje.end(), s) - estacionesEje.begin();
        const double a = (s - estacionesEje[static_cast<size_t>(k > 0 ? k - 1 : 0)]) * 0.001;
        suma += std::sin(a) + std::cos(a);
    }
    return suma;
}

// The points, timed against their floor in the same run, the two in turn:
// "suelo_ms" the floor's time, "razon" the ratio.
void puntos(benchmark::State& estado, bool clotoides) {
    const Eje eje = creaEje(1001);
    const std::vector<double> pk = estaciones(eje, clotoides);
    std::vector<double> estacionesEje;
    for (int i = 0; i < eje.getNumElementos(); ++i)
        estacionesEje.push_back(eje.getElemento(i).PK);
    const double desplazamiento = static_cast<double>(estado.range(0));
    using Reloj = std::chrono::steady_clock;
    double totalSuelo = 0.0, totalPuntos = 0.0;
    for (auto _ : estado) {
        auto inicio = Reloj::now();
        benchmark::DoNotOptimize(suelo(estacionesEje, pk));
        totalSuelo += std::chrono::duration<double>(Reloj::now() - inicio).count();
        inicio = Reloj::now();
        for (double s : pk) {
            PuntoEje p;
            benchmark::DoNotOptimize(eje.calculaPunto(s, desplazamiento, p));
            benchmark::DoNotOptimize(p);
        }
        const double t = std::chrono::duration<double>(Reloj::now() - inicio).count();
        totalPuntos += t;
        estado.SetIterationTime(t);
    }
    estado.SetItemsProcessed(estado.iterations() * static_cast<long>(pk.size()));
    estado.counters["suelo_ms"] = totalSuelo / static_cast<double>(estado.iterations()) * 1000.0;
    estado.counters["razon"] = totalSuelo > 0 ? totalPuntos / totalSuelo : 0.0;
}

void BM_PuntosRectasYCurvas(benchmark::State& estado) { puntos(estado, false); }
BENCHMARK(BM_PuntosRectasYCurvas)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PuntosClotoides(benchmark::State& estado) { puntos(estado, true); }
BENCHMARK(BM_PuntosClotoides)->Arg(0)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The axis reads its settings: keep them in memory, away from the user's.
    plataforma::instalaRegistro(plataforma::creaRegistroMemoria());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
