// Speed of the conversions whose work grows with the stations of a file:
// the Clip TRV and Topsurv exports of a cross-section file, the ISPOL
// listing of a grade line and the Clip PLT import of an axis that changes
// hand at every vertex. Each runs at n and at 4n records; a conversion that
// is linear in its input takes about four times as long at 4n.
//
//   ./build/bench/brelix_bench
//   ./build/bench/brelix_bench --benchmark_filter=Trv

#include "converter/brelix/ejes.h"
#include "converter/brelix/rasantes.h"
#include "converter/brelix/transversales.h"
#include "platform/texto.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A scratch folder for the inputs and outputs, removed at exit.
class Carpeta {
public:
    Carpeta() {
        const char* t = std::getenv("TMPDIR");
        std::string plantilla = std::string(t != nullptr && *t != '\0' ? t : "/tmp") + "/brelix-banco-XXXXXX";
        if (mkdtemp(plantilla.data()) != nullptr)
            ruta_ = plantilla;
    }
    ~Carpeta() {
        for (const std::string& f : ficheros_)
            unlink(f.c_str());
        if (!ruta_.empty())
            rmdir(ruta_.c_str());
    }
    std::string fichero(const std::string& nombre) {
        ficheros_.push_back(ruta_ + "/" + nombre);
        return ficheros_.back();
    }

private:
    std::string ruta_;
    std::vector<std::string> ficheros_;
};

Carpeta& carpeta() {
    static Carpeta c;
    return c;
}

void escribe(const std::string& ruta, const std::string& texto) {
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    std::fwrite(texto.data(), 1, texto.size(), f);
    std::fclose(f);
}

// The input of one benchmark at one size, made once.
template <class Genera>
const std::string& entrada(const char* nombre, int n, Genera&& genera) {
    static std::map<std::pair<std::string, int>, std::string> hechas;
    auto clave = std::make_pair(std::string(nombre), n);
    auto it = hechas.find(clave);
    if (it == hechas.end()) {
        const std::string ruta = carpeta().fichero(std::string(nombre) + "-" + std::to_string(n));
        escribe(ruta, genera(n));
        it = hechas.emplace(clave, ruta).first;
    }
    return it->second;
}

// A suite cross-section file of n points: sections every 20 m of 16 points
// from -12 to +12 m with codes, stations increasing.
std::string secciones(int n) {
    static const char* const CODIGOS[] = {"TERRENO", "CUNETA", "ARCEN", "CALZADA"};
    std::string t;
    t.reserve(static_cast<size_t>(n) * 40);
    for (int i = 0; i < n; ++i) {
        const int seccion = i / 16, k = i % 16;
        const double desplazamiento = -12.0 + 1.6 * k;
        t += plataforma::formatea("%9.3lf %8.3lf %8.3lf %s\n", 20.0 * seccion, desplazamiento,
                                  700.0 + 0.01 * seccion + 0.02 * desplazamiento, CODIGOS[k % 4]);
    }
    return t;
}

// A suite grade-line file of n vertices every 100 m, grades of +2 % and
// -1 % in turn, a curve of Kv 2000 (tangent 30 m) at every inner vertex.
std::string rasante(int n) {
    std::string t;
    double cota = 600.0;
    for (int i = 0; i < n; ++i) {
        const bool interior = i > 0 && i < n - 1;
        t += plataforma::formatea("%10.3lf %8.3lf %9.3lf %8.3lf %8.3lf\n", 100.0 * i, cota, interior ? 2000.0 : 0.0,
                                  interior ? 30.0 : 0.0, interior ? 0.225 : 0.0);
        cota += i % 2 == 0 ? 2.0 : -1.0;
    }
    return t;
}

// A Clip PLT axis of n vertices whose elements turn right and left in turn,
// each ending in a clothoid: an inflection at every vertex.
std::string plt(int n) {
    std::string t = "*PLT1\n";
    for (int i = 0; i < n; ++i) {
        const double radio = i % 2 == 0 ? 300.0 : -300.0;
        t += plataforma::formatea("%12.4lf ,%13.4lf ,%13.4lf ,%11.5lf ,%12.4lf ,%12.4lf\n", 50.0 * i,
                                  400000.0 + 50.0 * i, 4500000.0 + 3.0 * (i % 7), 100.0 + (i % 3), radio, 120.0);
    }
    return t;
}

template <class Genera, class Convierte>
void mide(benchmark::State& estado, const char* nombre, Genera&& genera, Convierte&& convierte) {
    const int n = static_cast<int>(estado.range(0));
    const std::string& fuente = entrada(nombre, n, genera);
    const std::string salida = carpeta().fichero(std::string(nombre) + "-salida-" + std::to_string(n));
    for (auto _ : estado) {
        if (convierte(fuente.c_str(), salida.c_str()) == 0)
            estado.SkipWithError("la conversión no se ha hecho");
    }
    estado.SetItemsProcessed(estado.iterations() * n);
}

void BM_ExportaClipTrv(benchmark::State& estado) { mide(estado, "secciones", secciones, brelix::exportaClipTrv); }
void BM_ExportaTopsurv(benchmark::State& estado) { mide(estado, "secciones", secciones, brelix::exportaTopsurv); }
void BM_ExportaRasanteIspol(benchmark::State& estado) { mide(estado, "rasante", rasante, brelix::exportaRasanteIspol); }
void BM_ImportaClipPltConInflexiones(benchmark::State& estado) { mide(estado, "plt", plt, brelix::importaEjeClipPlt); }

constexpr int PUNTOS = 160000;
constexpr int VERTICES_RASANTE = 40000;
constexpr int VERTICES_PLT = 80000;

BENCHMARK(BM_ExportaClipTrv)->Arg(PUNTOS)->Arg(4 * PUNTOS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportaTopsurv)->Arg(PUNTOS)->Arg(4 * PUNTOS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportaRasanteIspol)->Arg(VERTICES_RASANTE)->Arg(4 * VERTICES_RASANTE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportaClipPltConInflexiones)->Arg(VERTICES_PLT)->Arg(4 * VERTICES_PLT)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
