// Speed of the conversions whose work grows with the stations of a file:
// the Clip TRV and Topsurv exports of a cross-section file, the ISPOL
// listing of a grade line and the Clip PLT import of an axis that changes
// hand at every vertex. Each runs at n and at 4n records; a conversion that
// is linear in its input takes about four times as long at 4n.
//
// The Clip TRV import is also timed against its floor in the same run, the
// two alternating iteration by iteration: reading the TRV file and parsing
// its numbers with std::from_chars, then writing the import's output bytes
// (checked before timing) made with std::to_chars and syncing them to the
// disk. Counters: "suelo_ms" the floor's time, "razon" the ratio. Target:
// within 2.
//
//   ./build/bench/brelix_bench
//   ./build/bench/brelix_bench --benchmark_filter=Trv

#include "bench/comun/suelos.h"
#include "converter/brelix/ejes.h"
#include "converter/brelix/rasantes.h"
#include "converter/brelix/secciones.h"
#include "converter/brelix/transversales.h"
#include "platform/texto.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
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

// A Clip "*TRV" file of n points, as the Clip export writes it: sections
// every 20 m of 16 points from -12 to +12 m with codes (each crosses the
// axis between its eighth and ninth point).
std::string trv(int n) {
    static const char* const CODIGOS[] = {"TERRENO", "CUNETA", "ARCEN", "CALZADA"};
    const int secciones = (n + 15) / 16;
    std::string t = "*TRV\n";
    t += plataforma::formatea("%s,%12.3lf,%12.3lf, 0\n", "secciones.trv", 0.0, 20.0 * (secciones - 1));
    t.reserve(static_cast<size_t>(n) * 30);
    for (int i = 0; i < n; ++i) {
        const int seccion = i / 16, k = i % 16;
        if (k == 0)
            t += plataforma::formatea("%12.3lf  ,%d\n", 20.0 * seccion, std::min(16, n - i));
        const double desplazamiento = -12.0 + 1.6 * k;
        t += plataforma::formatea("%9.3lf,%9.3lf,%s\n", desplazamiento, 700.0 + 0.01 * seccion + 0.02 * desplazamiento,
                                  CODIGOS[k % 4]);
    }
    return t;
}

std::string contenido(const std::string& ruta) {
    std::string c;
    FILE* f = std::fopen(ruta.c_str(), "rb");
    if (f == nullptr)
        return c;
    char bloque[1 << 16];
    size_t n;
    while ((n = std::fread(bloque, 1, sizeof bloque, f)) > 0)
        c.append(bloque, n);
    std::fclose(f);
    return c;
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

// One line of the suite's cross-section file the import writes.
struct Fila {
    double pk, desplazamiento, cota;
    std::string codigo;
};

// The rows of a suite cross-section file: its four fields per line.
std::vector<Fila> filas(const std::string& texto) {
    std::vector<Fila> v;
    size_t pos = 0;
    while (pos < texto.size()) {
        size_t fin = texto.find('\n', pos);
        if (fin == std::string::npos)
            fin = texto.size();
        const char* p = texto.data() + pos;
        const char* final = texto.data() + fin;
        double numeros[3] = {0.0, 0.0, 0.0};
        for (double& x : numeros) {
            while (p < final && *p == ' ')
                ++p;
            p = std::from_chars(p, final, x).ptr;
        }
        v.push_back({numeros[0], numeros[1], numeros[2], std::string(p < final ? p + 1 : final, final)});
        pos = fin + 1;
    }
    return v;
}

void BM_ImportaClipTrv(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string& fuente = entrada("trv", n, trv);
    const std::string salida = carpeta().fichero("trv-salida-" + std::to_string(n));
    const std::string suelo = carpeta().fichero("trv-suelo-" + std::to_string(n));
    if (brelix::importaClipTrv(fuente.c_str(), salida.c_str()) == 0) {
        estado.SkipWithError("la conversión no se ha hecho");
        return;
    }
    const std::string escrito = contenido(salida);
    const std::vector<Fila> lineas = filas(escrito);
    const suelos::Volcado volcado = [&lineas](std::string& s) {
        for (const Fila& f : lineas) {
            suelos::fijo(s, f.pk, 9, 3);
            s += ' ';
            suelos::fijo(s, f.desplazamiento, 8, 3);
            s += ' ';
            suelos::fijo(s, f.cota, 8, 3);
            s += ' ';
            s += f.codigo;
            s += '\n';
        }
    };
    suelos::escritura(suelo, volcado, escrito.size());
    if (contenido(suelo) != escrito) {
        estado.SkipWithError("el suelo no escribe los mismos bytes");
        return;
    }
    suelos::compara(
        estado, [&] { return suelos::lectura(fuente) + suelos::escritura(suelo, volcado, escrito.size()); },
        [&] { return brelix::importaClipTrv(fuente.c_str(), salida.c_str()) != 0; },
        static_cast<long>(contenido(fuente).size()));
    estado.SetItemsProcessed(estado.iterations() * n);
}

constexpr int PUNTOS = 160000;
constexpr int VERTICES_RASANTE = 40000;
constexpr int VERTICES_PLT = 80000;

BENCHMARK(BM_ExportaClipTrv)->Arg(PUNTOS)->Arg(4 * PUNTOS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportaTopsurv)->Arg(PUNTOS)->Arg(4 * PUNTOS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportaRasanteIspol)->Arg(VERTICES_RASANTE)->Arg(4 * VERTICES_RASANTE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportaClipTrv)->Arg(PUNTOS)->Arg(4 * PUNTOS)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportaClipPltConInflexiones)->Arg(VERTICES_PLT)->Arg(4 * VERTICES_PLT)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
