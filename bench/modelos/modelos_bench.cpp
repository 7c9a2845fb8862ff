// Speed and memory of the road files and of the fast grade-line evaluator.
//
//   ./build-x/bench/modelos_bench
//
// Targets on one core: reading and writing at 30 MB/s or more, linear in the
// size of the input (compare the per-byte rates of the two sizes), peak
// memory of a read no more than twice the model's own size ("pico/modelo");
// 5 million elevations per second or more.

#include "models/evaluador_rasante.h"
#include "models/rasante.h"
#include "models/transversal.h"
#include "platform/registry/registro.h"
#include "platform/texto.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int PUNTOS_POR_SECCION = 100;

std::string carpetaTemporal() {
    static std::string carpeta = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string plantilla = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/quorvel-bench-XXXXXX";
        if (mkdtemp(plantilla.data()) == nullptr)
            std::abort();
        return plantilla;
    }();
    return carpeta;
}

double tamanoFichero(const std::string& ruta) {
    struct stat st;
    return stat(ruta.c_str(), &st) == 0 ? static_cast<double>(st.st_size) : 0.0;
}

// A `.tra` file of n points: sections of 100 points every 20 m, one point
// in four with a code.
std::string ficheroTra(int puntos) {
    const std::string ruta = carpetaTemporal() + "/secciones-" + std::to_string(puntos) + ".tra";
    if (tamanoFichero(ruta) > 0)
        return ruta;
    FILE* f = std::fopen(ruta.c_str(), "w");
    for (int i = 0; i < puntos; ++i) {
        const int seccion = i / PUNTOS_POR_SECCION;
        const int k = i % PUNTOS_POR_SECCION;
        const double desplazamiento = -25.0 + 0.5 * k;
        const double cota = 600.0 + 0.01 * seccion + 0.02 * std::fabs(desplazamiento);
        const std::string linea = plataforma::formatea("%0.3lf\t%0.3lf\t%0.3lf", 1000.0 + 20.0 * seccion,
                                                       desplazamiento, cota);
        std::fputs(linea.c_str(), f);
        std::fputs(k % 4 == 0 ? "\tterreno\n" : "\n", f);
    }
    std::fclose(f);
    return ruta;
}

// A grade line of n vertices every 50 m, alternating crests and sags with
// curves of Kv (or R) 3000.
Rasante rasanteLarga(int vertices, int tipo) {
    Rasante r;
    for (int i = 0; i < vertices; ++i)
        r.anade(vrasante_t{1000.0 + 50.0 * i, 600.0 + (i % 2 ? 0.4 : 0.0), 0, 0, 0, 0, 0, 0});
    r.TipoAcuerdo = tipo;
    for (int i = 1; i + 1 < vertices; ++i)
        r.setKv(i, 3000.0);
    return r;
}

std::string ficheroRas(int vertices) {
    const std::string ruta = carpetaTemporal() + "/rasante-" + std::to_string(vertices) + ".ras";
    if (tamanoFichero(ruta) == 0)
        rasanteLarga(vertices, Rasante::PARABOLICO).guarda(ruta);
    return ruta;
}

// Resident memory from /proc/self/status (kB): the current size and the peak.
long memoria(const char* campo) {
    std::ifstream estado("/proc/self/status");
    std::string linea;
    const std::string clave = std::string(campo) + ":";
    while (std::getline(estado, linea)) {
        if (linea.compare(0, clave.size(), clave) == 0)
            return std::atol(linea.c_str() + clave.size());
    }
    return 0;
}

// Forgets the peak so far (Linux: "5" into clear_refs resets VmHWM).
void reiniciaPico() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double tamanoModelo(const ListaTransversales& lista) {
    double bytes = 0.0;
    for (const Transversal& t : lista) {
        bytes += sizeof(Transversal) + 2 * sizeof(void*);  // the list node
        bytes += static_cast<double>(t.getNumPuntos()) * sizeof(PuntoTransversal);
        for (int i = 0; i < t.getNumPuntos(); ++i) {
            if (t.getPunto(i).codigo.capacity() > 15)
                bytes += static_cast<double>(t.getPunto(i).codigo.capacity()) + 1;
        }
    }
    return bytes;
}

void instalaAjustesEnMemoria() {
    static bool hecho = false;
    if (!hecho) {
        plataforma::instalaRegistro(plataforma::creaRegistroMemoria());
        hecho = true;
    }
}

void BM_LeeTra(benchmark::State& estado) {
    const std::string ruta = ficheroTra(static_cast<int>(estado.range(0)));
    double pico = 0.0, modelo = 0.0;
    for (auto _ : estado) {
        estado.PauseTiming();
        reiniciaPico();
        const long antes = memoria("VmRSS");
        estado.ResumeTiming();
        ListaTransversales lista;
        if (!leeFicheroTransversales(ruta, lista))
            estado.SkipWithError("no se pudo leer");
        estado.PauseTiming();
        pico = static_cast<double>(memoria("VmHWM") - antes) * 1024.0;
        modelo = tamanoModelo(lista);
        benchmark::DoNotOptimize(lista);
        estado.ResumeTiming();
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * tamanoFichero(ruta)));
    estado.counters["modelo_MB"] = modelo / 1e6;
    estado.counters["pico_MB"] = pico / 1e6;
    estado.counters["pico/modelo"] = modelo > 0 ? pico / modelo : 0.0;
}
BENCHMARK(BM_LeeTra)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EscribeTra(benchmark::State& estado) {
    ListaTransversales lista;
    leeFicheroTransversales(ficheroTra(static_cast<int>(estado.range(0))), lista);
    const std::string salida = carpetaTemporal() + "/escrito.tra";
    for (auto _ : estado) {
        if (!escribeFicheroTransversales(salida, lista))
            estado.SkipWithError("no se pudo escribir");
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * tamanoFichero(salida)));
}
BENCHMARK(BM_EscribeTra)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LeeRas(benchmark::State& estado) {
    instalaAjustesEnMemoria();
    const std::string ruta = ficheroRas(static_cast<int>(estado.range(0)));
    double pico = 0.0, modelo = 0.0;
    for (auto _ : estado) {
        estado.PauseTiming();
        reiniciaPico();
        const long antes = memoria("VmRSS");
        estado.ResumeTiming();
        Rasante r;
        if (r.lee(ruta) != estado.range(0))
            estado.SkipWithError("no se pudo leer");
        estado.PauseTiming();
        pico = static_cast<double>(memoria("VmHWM") - antes) * 1024.0;
        modelo = static_cast<double>(r.getNumElementos()) * sizeof(vrasante_t);
        benchmark::DoNotOptimize(r);
        estado.ResumeTiming();
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * tamanoFichero(ruta)));
    estado.counters["modelo_MB"] = modelo / 1e6;
    estado.counters["pico_MB"] = pico / 1e6;
    estado.counters["pico/modelo"] = modelo > 0 ? pico / modelo : 0.0;
}
BENCHMARK(BM_LeeRas)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EscribeRas(benchmark::State& estado) {
    instalaAjustesEnMemoria();
    Rasante r;
    r.lee(ficheroRas(static_cast<int>(estado.range(0))));
    const std::string salida = carpetaTemporal() + "/escrita.ras";
    for (auto _ : estado) {
        if (!r.guarda(salida))
            estado.SkipWithError("no se pudo escribir");
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * tamanoFichero(salida)));
}
BENCHMARK(BM_EscribeRas)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The sum of `cotas` elevations at fractions x of the line: in order, or
// with a fixed irrational step (stations all along the line, in no order:
// the worst case for the caches).
template <class F>
double sumaDeCotas(int cotas, bool enOrden, F&& cota) {
    double suma = 0.0;
    double x = 0.0;
    for (int i = 0; i < cotas; ++i) {
        if (enOrden) {
            x = static_cast<double>(i) / cotas;
        } else {
            x += 0.6180339887498949;
            x -= std::floor(x);
        }
        suma += cota(x);
    }
    return suma;
}

// A million elevations over a 100,000-vertex grade line (5,000 km): in
// station order, as the drawing samples it, and at stations in no order at
// all (the worst case for the caches).
void cotasEvaluador(benchmark::State& estado, bool enOrden) {
    instalaAjustesEnMemoria();
    const int tipo = static_cast<int>(estado.range(0));
    const Rasante r = rasanteLarga(100000, tipo);
    const EvaluadorRasante ev(r);
    const double inicio = ev.getPKInicial();
    const double largo = ev.getPKFinal() - inicio;
    constexpr int COTAS = 1000000;
    for (auto _ : estado)
        benchmark::DoNotOptimize(sumaDeCotas(COTAS, enOrden, [&](double x) { return ev.getCota(inicio + x * largo); }));
    estado.SetItemsProcessed(estado.iterations() * COTAS);
    estado.SetLabel(tipo == Rasante::CIRCULAR ? "circular" : "parabolico");
}

void BM_CotasEnOrden(benchmark::State& estado) { cotasEvaluador(estado, true); }
void BM_CotasSinOrden(benchmark::State& estado) { cotasEvaluador(estado, false); }
BENCHMARK(BM_CotasEnOrden)->Arg(Rasante::PARABOLICO)->Arg(Rasante::CIRCULAR)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CotasSinOrden)->Arg(Rasante::PARABOLICO)->Arg(Rasante::CIRCULAR)->Unit(benchmark::kMillisecond);

// The grade line model's own elevation query against the fast evaluator, on
// grade lines of a road's size (a vertex every 50 m: 20 vertices are 1 km,
// 200 are 10 km) and a very long one, at stations in no order. Target: the
// model costs at most five times the evaluator per call.
void cotasModeloYEvaluador(benchmark::State& estado, bool modelo) {
    instalaAjustesEnMemoria();
    const int vertices = static_cast<int>(estado.range(0));
    const Rasante r = rasanteLarga(vertices, Rasante::PARABOLICO);
    const EvaluadorRasante ev(r);
    const double inicio = r.getPKInicial();
    const double largo = r.getPKFinal() - inicio;
    constexpr int COTAS = 10000;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(sumaDeCotas(COTAS, false, [&](double x) {
            double cota = 0.0;
            if (modelo)
                r.getCota(inicio + x * largo, cota);
            else
                cota = ev.getCota(inicio + x * largo);
            return cota;
        }));
    }
    estado.SetItemsProcessed(estado.iterations() * COTAS);
    estado.SetLabel(std::string(modelo ? "Rasante::getCota " : "EvaluadorRasante::getCota ") +
                    (ev.getTipo() == EvaluadorRasante::CIRCULAR ? "circular" : "parabolico"));
}

void BM_CotasRasante(benchmark::State& estado) { cotasModeloYEvaluador(estado, true); }
void BM_CotasRasanteEvaluador(benchmark::State& estado) { cotasModeloYEvaluador(estado, false); }
BENCHMARK(BM_CotasRasante)->Arg(20)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CotasRasanteEvaluador)->Arg(20)->Arg(200)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The generated files go with their folder.
    const std::string carpeta = carpetaTemporal();
    for (const char* nombre : {"/secciones-100000.tra", "/secciones-1000000.tra", "/escrito.tra", "/rasante-10000.ras",
                               "/rasante-100000.ras", "/escrita.ras"})
        std::remove((carpeta + nombre).c_str());
    rmdir(carpeta.c_str());
    return 0;
}
