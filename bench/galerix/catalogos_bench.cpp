// A catalogue of 3,000 messages: parsing its text against loading its cache
// (the cache should be at least 3 times faster), and 1,000,000 lookups in the
// loaded catalogue against the same lookups in a std::unordered_map of the
// same keys (at most 3 times slower). The closing table gives both ratios.
#include "platform/registry/registro.h"
#include "roadlib/configuracion.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/rutas.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using namespace galerix;

namespace {

// The numbers of a group run from 1 to kPorGrupo, which must stay below 10000 for the keys of the
// map to be unique.
const int kGrupos = 30, kPorGrupo = 100, kBusquedas = 1000000;

// The text, the cache and the map all come from the same messages, so each benchmark and its rival
// work on equal content. The constructor runs in order: the text is written, parsed, and the
// parsed tables then feed both the cache and the map.
struct Escenario {
    std::string carpeta, texto, cache;
    std::vector<std::pair<int, int>> claves;  // (group, number) in lookup order
    // Keyed by group * 10000 + number: group 3, number 7 is 30007.
    std::unordered_map<int, std::string> mapa;
    Escenario() {
        const char* t = std::getenv("TMPDIR");
        carpeta = std::string(t && *t ? t : "/tmp") + "/galerix-banco";
        std::filesystem::create_directories(carpeta + "/inst/arx");
        std::filesystem::create_directories(carpeta + "/inst/support");
        texto = carpeta + "/inst/support/TUNEL.MSG";
        cache = carpeta + "/inst/support/TUNEL.MSB";
        FILE* f = std::fopen(texto.c_str(), "w");
        for (int g = 0; g < kGrupos; ++g)
            for (int n = 1; n <= kPorGrupo; ++n) {
                // The file receives the escapes themselves, a backslash before each inner quote
                // and a backslash with a t, so the parser has escapes to deal with.
                std::string m = "Mensaje " + std::to_string(g) + "." + std::to_string(n) +
                                " del túnel: \\\"sección\\\" teórica y medida\\tcon %s";
                // The message goes in as an argument, so its own %s reaches the file as it is.
                std::fprintf(f, "%d,%d,\"%s\"\r\n", g, n, m.c_str());
            }
        std::fclose(f);
        TablasCatalogo tablas;
        std::string error;
        f = std::fopen(texto.c_str(), "rb");
        parseaCatalogo(f, CAT_TUNEL, tablas, error);
        std::fclose(f);
        escribeCache(cache, tablas);
        for (int g = 0; g < kGrupos; ++g)
            for (int n = 1; n <= kPorGrupo; ++n) {
                // Numbers start at 1, so number 1 sits in the group's first slot and number 100
                // lies 99 slots further on.
                int slot = tablas.grupos[static_cast<size_t>(g)].primero + n - 1;
                mapa[g * 10000 + n] = tablas.textos[static_cast<size_t>(slot)];
            }
        // The fixed seed gives the same lookups in every run. Groups fall in 0 to 29 and numbers
        // in 1 to 100, so every key exists; BuscaEnMapa relies on that.
        std::mt19937 azar(42);
        for (int i = 0; i < kBusquedas; ++i)
            claves.push_back({static_cast<int>(azar() % kGrupos), 1 + static_cast<int>(azar() % kPorGrupo)});
        // The plug-in installed there, with empty settings.
        plataforma::instalaRegistro(plataforma::creaRegistroMemoria());
        setenv("XDG_DATA_HOME", (carpeta + "/xdg").c_str(), 1);
        fijaRutaModuloPruebas(carpeta + "/inst/arx/galerix.so");
    }
    ~Escenario() { std::filesystem::remove_all(carpeta); }
};

Escenario& escenario() {
    // Built on the first call, which each benchmark makes before its timed loop, then shared until
    // the program exits, when the folder is removed.
    static Escenario e;
    return e;
}

void ParseaTexto(benchmark::State& estado) {
    Escenario& e = escenario();
    TablasCatalogo t;
    std::string error;
    for (auto _ : estado) {
        // Opening and closing count in the time, as leeCache is given a path and has to open its
        // file itself.
        FILE* f = std::fopen(e.texto.c_str(), "rb");
        benchmark::DoNotOptimize(parseaCatalogo(f, CAT_TUNEL, t, error));
        std::fclose(f);
    }
}
BENCHMARK(ParseaTexto)->Unit(benchmark::kMillisecond);

void LeeCache(benchmark::State& estado) {
    Escenario& e = escenario();
    TablasCatalogo t;
    for (auto _ : estado)
        benchmark::DoNotOptimize(leeCache(e.cache, t));
}
BENCHMARK(LeeCache)->Unit(benchmark::kMillisecond);

void BuscaEnCatalogo(benchmark::State& estado) {
    Escenario& e = escenario();
    getMensaje(CAT_TUNEL, 0, 1);  // loaded before the timing
    // Adding up the lengths makes each lookup's result used, so the compiler cannot drop the loop.
    size_t total = 0;
    for (auto _ : estado)
        for (const auto& c : e.claves)
            total += std::strlen(getMensaje(CAT_TUNEL, c.first, c.second));
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BuscaEnCatalogo)->Unit(benchmark::kMillisecond);

// The same lookups copied into a buffer of the same size, as getMensaje does.
void BuscaEnMapa(benchmark::State& estado) {
    Escenario& e = escenario();
    static char buffer[TAM_MENSAJE];
    size_t total = 0;
    for (auto _ : estado)
        for (const auto& c : e.claves) {
            // The result of find is used unchecked, which holds only while claves and mapa cover
            // the same groups and numbers.
            const std::string& t = e.mapa.find(c.first * 10000 + c.second)->second;
            // The extra byte is the terminator that strlen needs; text and terminator must fit in
            // TAM_MENSAJE.
            std::memcpy(buffer, t.c_str(), t.size() + 1);
            benchmark::DoNotOptimize(buffer);
            total += std::strlen(buffer);
        }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BuscaEnMapa)->Unit(benchmark::kMillisecond);

// Prints the usual console table and keeps the times by function name, since a ratio needs two
// benchmarks and can only be worked out once all have run.
class InformeConCocientes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // A later run under the same name replaces the earlier one. All four benchmarks report in
        // milliseconds, so their times divide directly.
        for (const Run& r : runs)
            tiempos_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A benchmark left out by a filter counts as 0, and the checks below then avoid dividing
        // by it.
        auto t = [&](const char* n) { return tiempos_.count(n) ? tiempos_[n] : 0.0; };
        // Higher is better here: 12 ms of parsing against 3 ms of loading prints 4.0.
        if (t("LeeCache") > 0)
            std::printf("\nTexto / caché: %.1f (objetivo: al menos 3)\n", t("ParseaTexto") / t("LeeCache"));
        // Lower is better here: 30 ms against 15 ms prints 2.00.
        if (t("BuscaEnMapa") > 0)
            std::printf("Catálogo / unordered_map en 1.000.000 búsquedas: %.2f (objetivo: como mucho 3)\n",
                        t("BuscaEnCatalogo") / t("BuscaEnMapa"));
    }

private:
    std::map<std::string, double> tiempos_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    InformeConCocientes informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    return 0;
}
