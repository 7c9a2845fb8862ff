// The DXF release 12 writer (ExportaDXF) on drawings of about 1, 10 and 100
// MB of lines, points, polylines and texts, against its floor in the same
// run: the same bytes (checked before timing) made with std::to_chars, written
// and synced to the disk. Counters: "suelo_ms" the floor's time, "razon" the
// ratio of the two. Target: within 2.
//
//   ./build/bench/exporta_dxf_bench

#include "appbase/exporta_dxf.h"
#include "bench/comun/suelos.h"
#include "platform/ficheros.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>

namespace {

using suelos::Reloj;
using suelos::segundosDesde;

// One group of the drawing: an entity of each kind per step.
constexpr double BYTES_POR_PASO = 1000.0;

// Steps of 3.25 and 1.125 are exact in binary, so these coordinates carry no rounding: x(2) is
// 440006.5 and y(2) is 4469997.75.
double x(int i) { return 440000.0 + 3.25 * i; }
double y(int i) { return 4470000.0 - 1.125 * i; }

// Makes the calls whose output vuelca imitates, so a change to the entities here needs the same
// change there or the byte check fails. With pasos at 0 it draws no entity, which is how the
// benchmark obtains the floor's header.
void dibuja(ExportaDXF& d, int pasos) {
    d.setCapa("Eje", 1);
    d.setCapa("Textos", 3);
    d.inicioEntidades();
    for (int i = 0; i < pasos; ++i) {
        d.setCapa("Eje");
        d.linea(x(i), y(i), x(i + 1), y(i + 1), 1);
        d.punto(x(i), y(i), 612.5 + 0.01 * i, ExportaDXF::POR_CAPA);
        d.inicioPolilinea(0, ExportaDXF::POR_CAPA);
        // Each vertex adds one to x and takes one from y, while the last argument alternates 0,
        // 0.25, 0, 0.25; vuelca writes it as group 42.
        for (int k = 0; k < 4; ++k)
            d.verticePolilinea(x(i) + k, y(i) - k, k % 2 ? 0.25 : 0.0);
        d.finPolilinea();
        d.setCapa("Textos");
        d.texto("0+120", x(i), y(i), 0.0, 2.5, 30.0, 0);
    }
    d.finEntidades();
}

void real(std::string& s, const char* codigo, double v) {
    s += codigo;
    // The largest double in fixed form has 309 integer digits; with sign, point and six decimals
    // that makes 317 characters, so 400 hold any finite value and the error code is not needed.
    char texto[400];
    s.append(texto, static_cast<size_t>(std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed, 6).ptr -
                                        texto));
    s += '\n';
}

// The entities of dibuja, by hand.
void vuelca(std::string& s, const std::string& cabecera, int pasos) {
    s += cabecera;
    for (int i = 0; i < pasos; ++i) {
        // The line was drawn with colour 1 and so has a group 62; the point and the polyline were
        // drawn with POR_CAPA and have none.
        s += "  0\nLINE\n  8\nEje\n 62\n1\n";
        real(s, " 10\n", x(i));
        real(s, " 20\n", y(i));
        real(s, " 11\n", x(i + 1));
        real(s, " 21\n", y(i + 1));
        s += "  0\nPOINT\n  8\nEje\n";
        real(s, " 10\n", x(i));
        real(s, " 20\n", y(i));
        real(s, " 30\n", 612.5 + 0.01 * i);
        s += "  0\nPOLYLINE\n 66\n     1\n 70\n     0\n  8\nEje\n";
        for (int k = 0; k < 4; ++k) {
            s += "  0\nVERTEX\n 70\n     0\n  8\nEje\n";
            real(s, " 10\n", x(i) + k);
            real(s, " 20\n", y(i) - k);
            real(s, " 42\n", k % 2 ? 0.25 : 0.0);
        }
        s += "  0\nSEQEND\n  0\nTEXT\n  8\nTextos\n";
        real(s, " 10\n", x(i));
        real(s, " 20\n", y(i));
        real(s, " 30\n", 0.0);
        real(s, " 40\n", 2.5);
        s += " 72\n0\n";
        real(s, " 50\n", 30.0);
        s += "  1\n0+120\n";
    }
    s += "  0\nENDSEC\n  0\nEOF\n";
}

double suelo(const std::string& ruta, const std::string& cabecera, int pasos, size_t reserva) {
    return suelos::escritura(
        ruta, [&](std::string& s) { vuelca(s, cabecera, pasos); }, reserva);
}

void BM_ExportaDXF(benchmark::State& estado) {
    // At 1000 bytes a step, argument 1 gives 1000 steps and 100 gives 100000. The size is
    // approximate, so the MB counter reports the real one.
    const int pasos = static_cast<int>(static_cast<double>(estado.range(0)) * 1e6 / BYTES_POR_PASO);
    plataforma::FicheroTemporal salida("exportado.dxf"), vacio("vacio.dxf"), volcado("volcado.dxf");
    {
        ExportaDXF d(vacio.ruta().c_str());
        dibuja(d, 0);
        d.cierra();
    }
    std::string cabecera;
    plataforma::leeFichero(vacio.ruta(), cabecera);
    // vuelca writes this closing text itself, so it is cut from the empty drawing to leave the
    // part before the first entity.
    cabecera.resize(cabecera.size() - std::string("  0\nENDSEC\n  0\nEOF\n").size());
    {
        ExportaDXF d(salida.ruta().c_str());
        dibuja(d, pasos);
        d.cierra();
    }
    std::string a, b;
    plataforma::leeFichero(salida.ruta(), a);
    // Run here only for the file it leaves; the returned time is discarded.
    suelo(volcado.ruta(), cabecera, pasos, a.size());
    plataforma::leeFichero(volcado.ruta(), b);
    if (a != b) {
        estado.SkipWithError("el suelo no escribe los mismos bytes");
        return;
    }
    double totalSuelo = 0.0, totalProyecto = 0.0;
    for (auto _ : estado) {
        totalSuelo += suelo(volcado.ruta(), cabecera, pasos, a.size());
        const auto inicio = Reloj::now();
        ExportaDXF d(salida.ruta().c_str());
        dibuja(d, pasos);
        if (!d.cierra()) {
            estado.SkipWithError("no se pudo escribir");
            return;
        }
        const double t = segundosDesde(inicio);
        totalProyecto += t;
        estado.SetIterationTime(t);
    }
    estado.counters["suelo_ms"] = totalSuelo / static_cast<double>(estado.iterations()) * 1000.0;
    // A ratio of totals, so the iteration count cancels out and longer iterations weigh more.
    estado.counters["razon"] = totalSuelo > 0 ? totalProyecto / totalSuelo : 0.0;
    estado.counters["MB"] = static_cast<double>(a.size()) / 1e6;
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(a.size()));
}
// Manual time makes the library report the seconds given to SetIterationTime, leaving out the
// floor that runs in the same loop.
BENCHMARK(BM_ExportaDXF)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
