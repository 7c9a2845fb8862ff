// The four road files (.eje, .ras, .per, .tra), read and written at 1, 10
// and 100 MB, each against its floor timed on the same bytes in the same
// run, the two alternating iteration by iteration:
//   - a reader's floor reads the file's bytes and parses every token of it
//     with std::from_chars;
//   - a writer's floor dumps byte-identical output (checked before timing)
//     made with std::to_chars, then syncs it to the disk as the writers do.
// Counters: "ms" the project's time per iteration, "suelo_ms" the floor's,
// "razon" their ratio. Target: every ratio within 2.
//
//   ./build/bench/ficheros_bench

#include "bench/comun/suelos.h"
#include "models/peralte.h"
#include "models/rasante.h"
#include "models/transversal.h"
#include "platform/ficheros.h"
#include "platform/registry/registro.h"
#include "roadlib/eje.h"
#include "roadlib/tests/eje_prueba.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using suelos::compara;
using suelos::fijo;
using suelos::Volcado;

// Puts an in-memory registry in place, once per process however many benchmarks ask for it. The
// .eje and .ras benchmarks call it before they touch their models; the .per and .tra ones do not.
void instalaAjustesEnMemoria() {
    static bool hecho = false;
    if (!hecho) {
        plataforma::instalaRegistro(plataforma::creaRegistroMemoria());
        hecho = true;
    }
}

// The folder is made on the first call and the same path is answered from then on. mkdtemp writes
// the unique name over the X's in place, which is why it gets the string's own buffer. An unset or
// empty TMPDIR means /tmp.
std::string carpetaTemporal() {
    static std::string carpeta = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string plantilla = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/quorvel-ficheros-XXXXXX";
        if (mkdtemp(plantilla.data()) == nullptr)
            std::abort();
        return plantilla;
    }();
    return carpeta;
}

// The paths main deletes at the end. A path asked for twice is listed twice, which does no harm:
// the second removal finds nothing and its result is ignored.
std::vector<std::string>& creados() {
    static std::vector<std::string> v;
    return v;
}

// Every file of the benchmark has to get its path here: one left off the list would stay behind
// and keep rmdir from removing the folder.
std::string rutaTemporal(const std::string& nombre) {
    const std::string ruta = carpetaTemporal() + "/" + nombre;
    creados().push_back(ruta);
    return ruta;
}

// A missing file and an empty one both give 0, which the fichero... functions take as the sign to
// generate it.
long tamanoFichero(const std::string& ruta) {
    struct stat st;
    return stat(ruta.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

std::string contenido(const std::string& ruta) {
    std::string c;
    plataforma::leeFichero(ruta, c);
    return c;
}

// Checks that the floor writes the project's bytes.
bool mismosBytes(benchmark::State& estado, const std::string& a, const std::string& b) {
    if (contenido(a) == contenido(b))
        return true;
    // Marks the benchmark as failed; the callers then return before compara, so no ratio is given
    // against a floor that does different work.
    estado.SkipWithError("el suelo no escribe los mismos bytes");
    return false;
}

// The argument is in millions of bytes and the result is cut down to a whole number: 1 MB at 106
// bytes a line gives 9433 lines.
int cuantos(benchmark::State& estado, double bytesPorLinea) {
    return static_cast<int>(static_cast<double>(estado.range(0)) * 1e6 / bytesPorLinea);
}

// -------------------------------------------------------------------- .eje

std::string ficheroEje(benchmark::State& estado) {
    // The size is part of the name, so the reading and the writing benchmark of one size share a
    // file, and whichever runs first generates it.
    const std::string ruta = rutaTemporal("eje-" + std::to_string(estado.range(0)) + ".eje");
    if (tamanoFichero(ruta) == 0)
        pruebas::ejeSinuoso(cuantos(estado, 106.0)).escribe(ruta.c_str());
    return ruta;
}

void BM_LeeEje(benchmark::State& estado) {
    instalaAjustesEnMemoria();
    const std::string ruta = ficheroEje(estado);
    compara(
        estado, [&] { return suelos::lectura(ruta); },
        [&] {
            // A new axis for each call, so every read starts from an empty model; a file that
            // yields no elements counts as a failure.
            Eje eje;
            return eje.lee(ruta.c_str()) > 0;
        },
        tamanoFichero(ruta));
}

void BM_EscribeEje(benchmark::State& estado) {
    instalaAjustesEnMemoria();
    Eje eje;
    eje.lee(ficheroEje(estado).c_str());
    const std::string salida = rutaTemporal("escrito.eje"), suelo = rutaTemporal("suelo.eje");
    eje.escribe(salida.c_str());  // long arcs split once and for all
    const std::string escrito = contenido(salida);
    // The floor copies the header from the project's own output, up to and including the first
    // blank line: with "ab\n\ncd" the search gives 2 and four characters are kept. Without a blank
    // line the header is empty.
    const std::string cabecera = escrito.substr(0, escrito.find("\n\n") == std::string::npos
                                                       ? 0
                                                       : escrito.find("\n\n") + 2);
    const Volcado volcado = [&](std::string& s) {
        s += cabecera;
        for (int i = 0; i < eje.getNumElementos(); ++i) {
            const VerticeEje& v = eje.getElemento(i);
            // The widths add up to 100; with five spaces and the line end that makes the 106 bytes
            // a line that ficheroEje counts on.
            fijo(s, v.PK, 15, 8);
            s += ' ';
            fijo(s, v.X, 20, 8);
            s += ' ';
            fijo(s, v.Y, 20, 8);
            s += ' ';
            fijo(s, v.azimut, 15, 8);
            s += ' ';
            fijo(s, v.parametro, 15, 8);
            s += ' ';
            fijo(s, v.radio, 15, 8);
            s += '\n';
        }
    };
    // One untimed run, so that there is a file to compare with the project's.
    suelos::escritura(suelo, volcado, escrito.size());
    if (!mismosBytes(estado, salida, suelo))
        return;
    compara(
        estado, [&] { return suelos::escritura(suelo, volcado, escrito.size()); },
        [&] { return eje.escribe(salida.c_str()); }, static_cast<long>(escrito.size()));
}

// -------------------------------------------------------------------- .ras

std::string ficheroRas(benchmark::State& estado) {
    const std::string ruta = rutaTemporal("rasante-" + std::to_string(estado.range(0)) + ".ras");
    if (tamanoFichero(ruta) > 0)
        return ruta;
    const int n = cuantos(estado, 48.0);
    Rasante r;
    // The small remainders vary the decimals from row to row, so the files are not one repeated
    // line: vertex 8 falls at 1400.001 with elevation 600.104.
    for (int i = 0; i < n; ++i)
        r.anade(vrasante_t{1000.0 + 50.0 * i + 0.001 * (i % 7), 600.0 + (i % 2 ? 0.4 : 0.0) + 0.013 * (i % 11), 0, 0, 0,
                           0, 0, 0});
    r.TipoAcuerdo = Rasante::PARABOLICO;
    // The first and last vertices have a grade on one side only, so they get no curve. The others
    // take Kv from 3000 to 3012.
    for (int i = 1; i + 1 < n; ++i)
        r.setKv(i, 3000.0 + (i % 13));
    r.guarda(ruta);
    return ruta;
}

void BM_LeeRas(benchmark::State& estado) {
    instalaAjustesEnMemoria();
    const std::string ruta = ficheroRas(estado);
    compara(
        estado, [&] { return suelos::lectura(ruta); },
        [&] {
            Rasante r;
            return r.lee(ruta) > 0;
        },
        tamanoFichero(ruta));
}

void BM_EscribeRas(benchmark::State& estado) {
    instalaAjustesEnMemoria();
    Rasante r;
    r.lee(ficheroRas(estado));
    const std::string salida = rutaTemporal("escrita.ras"), suelo = rutaTemporal("suelo.ras");
    r.guarda(salida);
    // Taken after the project's first write, since it is the size of that output, not of the input
    // file, that is passed to the floor and to compara.
    const size_t tam = static_cast<size_t>(tamanoFichero(salida));
    const Volcado volcado = [&](std::string& s) {
        for (int i = 0; i < r.getNumElementos(); ++i) {
            const vrasante_t& v = r.getElemento(i);
            // 43 columns, four spaces and the line end: the 48 bytes a line used in ficheroRas.
            fijo(s, v.pk, 10, 3);
            s += ' ';
            fijo(s, v.cota, 8, 3);
            s += ' ';
            fijo(s, v.kv, 9, 3);
            s += ' ';
            fijo(s, v.tangente, 8, 3);
            s += ' ';
            fijo(s, v.flecha, 8, 6);
            s += '\n';
        }
    };
    suelos::escritura(suelo, volcado, tam);
    if (!mismosBytes(estado, salida, suelo))
        return;
    compara(
        estado, [&] { return suelos::escritura(suelo, volcado, tam); }, [&] { return r.guarda(salida); },
        static_cast<long>(tam));
}

// -------------------------------------------------------------------- .per

std::string ficheroPer(benchmark::State& estado) {
    const std::string ruta = rutaTemporal("peraltes-" + std::to_string(estado.range(0)) + ".per");
    if (tamanoFichero(ruta) > 0)
        return ruta;
    // An average, as the rows differ in length: those with -2 on both sides are written in a short
    // form.
    const int n = cuantos(estado, 22.0);
    ejes::Peralte p;
    for (int i = 0; i < n; ++i) {
        // Steps of 0.125 and 0.25 are exact both in binary and in three decimals, so the values
        // survive the trip through the file unchanged and the floor can compare them with ==.
        const double pk = 20.0 * i + 0.001 * (i % 9);
        if (i % 5 == 0)
            p.setPeralte(pk, -2.0, -2.0);
        else
            p.setPeralte(pk, -2.0 + 0.125 * (i % 57), 2.0 - 0.25 * (i % 31));
    }
    p.guarda(ruta);
    return ruta;
}

void BM_LeePer(benchmark::State& estado) {
    const std::string ruta = ficheroPer(estado);
    compara(
        estado, [&] { return suelos::lectura(ruta); },
        [&] {
            ejes::Peralte p;
            // Reading without an error is not enough; a file that gives no entries also fails.
            return p.lee(ruta) && p.getNumEntradas() > 0;
        },
        tamanoFichero(ruta));
}

void BM_EscribePer(benchmark::State& estado) {
    ejes::Peralte p;
    p.lee(ficheroPer(estado));
    const std::string salida = rutaTemporal("escrito.per"), suelo = rutaTemporal("suelo.per");
    p.guarda(salida);
    const size_t tam = static_cast<size_t>(tamanoFichero(salida));
    struct Fila {
        double pk, izquierdo, derecho;
    };
    // The rows are copied out beforehand, so the floor's time holds only formatting and writing,
    // not the calls to getFila.
    std::vector<Fila> filas(static_cast<size_t>(p.getNumEntradas()));
    for (size_t i = 0; i < filas.size(); ++i)
        p.getFila(static_cast<int>(i), filas[i].pk, filas[i].izquierdo, filas[i].derecho);
    const Volcado volcado = [&](std::string& s) {
        for (const Fila& f : filas) {
            fijo(s, f.pk, 0, 3);
            // Decided by the values and not by the row number, because rows outside the one in
            // five can also have -2 on both sides: row 171 does, with 171 % 57 = 0 and 171 % 31 =
            // 16.
            if (f.izquierdo == -2.0 && f.derecho == -2.0) {
                s += " B\n";
                continue;
            }
            s += ' ';
            fijo(s, f.izquierdo, 0, 3);
            s += ' ';
            fijo(s, f.derecho, 0, 3);
            s += '\n';
        }
    };
    suelos::escritura(suelo, volcado, tam);
    if (!mismosBytes(estado, salida, suelo))
        return;
    compara(
        estado, [&] { return suelos::escritura(suelo, volcado, tam); }, [&] { return p.guarda(salida); },
        static_cast<long>(tam));
}

// -------------------------------------------------------------------- .tra

std::string ficheroTra(benchmark::State& estado) {
    const std::string ruta = rutaTemporal("secciones-" + std::to_string(estado.range(0)) + ".tra");
    if (tamanoFichero(ruta) > 0)
        return ruta;
    const int n = cuantos(estado, 26.0);
    ListaTransversales lista;
    // Whole sections of 100 points, so the count is rounded up: 1 MB asks for 38461 points and
    // gets 385 sections, 38500 points.
    for (int i = 0; i < n; i += 100) {
        Transversal t;
        t.setPK(1000.0 + 20.0 * (i / 100));
        for (int k = 0; k < 100; ++k) {
            PuntoTransversal q;
            // Offsets run from -25 to 24.5, and the ground rises 2 cm for each metre away from the
            // axis on either side.
            q.desplazamiento = -25.0 + 0.5 * k;
            q.cota = 600.0 + 0.01 * (i / 100) + 0.02 * std::fabs(q.desplazamiento);
            if (k % 4 == 0)
                q.codigo = "terreno";
            t.anadePunto(q);
        }
        lista.push_back(t);
    }
    escribeFicheroTransversales(ruta, lista);
    return ruta;
}

void BM_LeeTra(benchmark::State& estado) {
    const std::string ruta = ficheroTra(estado);
    compara(
        estado, [&] { return suelos::lectura(ruta); },
        [&] {
            ListaTransversales lista;
            return leeFicheroTransversales(ruta, lista) && !lista.empty();
        },
        tamanoFichero(ruta));
}

void BM_EscribeTra(benchmark::State& estado) {
    ListaTransversales lista;
    leeFicheroTransversales(ficheroTra(estado), lista);
    const std::string salida = rutaTemporal("escrito.tra"), suelo = rutaTemporal("suelo.tra");
    escribeFicheroTransversales(salida, lista);
    const size_t tam = static_cast<size_t>(tamanoFichero(salida));
    const Volcado volcado = [&](std::string& s) {
        // The station is repeated on every point's row, as a section has no row of its own; one
        // without points would write nothing.
        for (const Transversal& t : lista) {
            for (int i = 0; i < t.getNumPuntos(); ++i) {
                const PuntoTransversal& q = t.getPunto(i);
                fijo(s, t.getPK(), 0, 3);
                s += '\t';
                fijo(s, q.desplazamiento, 0, 3);
                s += '\t';
                fijo(s, q.cota, 0, 3);
                // The third tab goes with the code, so a point without one ends its row right
                // after the elevation.
                if (!q.codigo.empty()) {
                    s += '\t';
                    s += q.codigo;
                }
                s += '\n';
            }
        }
    };
    suelos::escritura(suelo, volcado, tam);
    if (!mismosBytes(estado, salida, suelo))
        return;
    compara(
        estado, [&] { return suelos::escritura(suelo, volcado, tam); },
        [&] { return escribeFicheroTransversales(salida, lista); }, static_cast<long>(tam));
}

// The arguments are the sizes in MB that cuantos reads. Manual time is needed because each
// iteration runs both the floor and the project, and the clock around the whole would add the two.
void tamanos(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LeeEje)->Apply(tamanos);
BENCHMARK(BM_LeeRas)->Apply(tamanos);
BENCHMARK(BM_LeePer)->Apply(tamanos);
BENCHMARK(BM_LeeTra)->Apply(tamanos);
BENCHMARK(BM_EscribeEje)->Apply(tamanos);
BENCHMARK(BM_EscribeRas)->Apply(tamanos);
BENCHMARK(BM_EscribePer)->Apply(tamanos);
BENCHMARK(BM_EscribeTra)->Apply(tamanos);

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own options out of argv, so that whatever is left is unknown and ends
    // the program before any file is made.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& ruta : creados())
        std::remove(ruta.c_str());
    // Comes after the removals because rmdir only takes an empty folder. If no benchmark asked for
    // a path, this call makes the folder and it is removed at once.
    rmdir(carpetaTemporal().c_str());
    return 0;
}
