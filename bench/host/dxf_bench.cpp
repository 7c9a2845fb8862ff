// Loading and saving a DXF of 1,000,000 entities. The same file is read and
// written by ezdxf with ezdxf_tiempos.py, for comparison.
#include "host/dxf.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>

using namespace anfitrion;

namespace {

const int kEntidades = 1000000;

// Uses /tmp when TMPDIR is unset or empty; with TMPDIR=/var/tmp the file is
// /var/tmp/anfitrion-banco-1M.dxf. The saving and loading benchmarks share this path and leave the
// file there.
std::string rutaBanco() {
    const char* t = std::getenv("TMPDIR");
    return std::string(t && *t ? t : "/tmp") + "/anfitrion-banco-1M.dxf";
}

// Lines, points, circles, texts and 4-vertex polylines (each polyline counts
// its vertices and end), 1,000,000 entities in all.
void llena(BaseDatos& bd) {
    bd.creaCapa("TUNEL_TEORICO", 3);
    int n = 0;
    // i picks the type and position, while n counts entities. Five steps of i add 4 single
    // entities and a polyline of 6, so 10 in all, and 1,000,000 entities take 500,000 steps.
    for (int i = 0; n < kEntidades; ++i) {
        double x = i * 0.5, y = (i % 1000) * 0.25;
        Entidad e;
        e.capa = "TUNEL_TEORICO";
        switch (i % 5) {
        case 0:
            e.tipo = "LINE";
            e.pon(Grupo::dePunto(10, {x, y, 0}));
            e.pon(Grupo::dePunto(11, {x + 1, y + 2, 0}));
            break;
        case 1:
            e.tipo = "POINT";
            e.pon(Grupo::dePunto(10, {x, y, 1.5}));
            break;
        case 2:
            e.tipo = "CIRCLE";
            e.pon(Grupo::dePunto(10, {x, y, 0}));
            e.pon(Grupo::deReal(40, 2.5));
            break;
        case 3:
            e.tipo = "TEXT";
            e.pon(Grupo::dePunto(10, {x, y, 0}));
            e.pon(Grupo::deReal(40, 0.5));
            e.pon(Grupo::deTexto(1, "PK " + std::to_string(i)));
            break;
        default: {
            // A polyline needs 6 places: header, 4 vertices and end. If fewer remain, a point is
            // added instead, so the total never passes kEntidades. With 1,000,005, for instance,
            // the last entity would be such a point.
            if (n + 6 > kEntidades) {
                e.tipo = "POINT";
                e.pon(Grupo::dePunto(10, {x, y, 0}));
                break;
            }
            Entidad cab;
            cab.tipo = "POLYLINE";
            cab.capa = e.capa;
            cab.pon(Grupo::deEntero(66, 1));
            cab.pon(Grupo::dePunto(10, {0, 0, 0}));
            cab.pon(Grupo::deEntero(70, 1));
            bd.anade(cab);
            for (int k = 0; k < 4; ++k) {
                Entidad v;
                v.tipo = "VERTEX";
                v.capa = e.capa;
                v.pon(Grupo::dePunto(10, {x + k, y + (k % 2), 0}));
                // The bulge is the tangent of a quarter of the arc's angle: tan(90/4 degrees) =
                // 0.41421356, so the first side is a quarter circle and the others are straight.
                v.pon(Grupo::deReal(42, k == 0 ? 0.41421356 : 0));
                v.pon(Grupo::deEntero(70, 0));
                bd.anade(v);
            }
            // The header and vertices are already in the database; the SEQEND goes in through the
            // common call below, which keeps it last. Hence 5 is added here and the sixth is
            // counted there.
            e.tipo = "SEQEND";
            n += 5;
            break;
        }
        }
        bd.anade(std::move(e));
        ++n;
    }
}

// The database is built once before the loop, so only saving is timed. Every iteration writes over
// the same file.
void GuardaDxf1M(benchmark::State& estado) {
    BaseDatos bd;
    llena(bd);
    std::string error;
    for (auto _ : estado)
        if (!guardaDxf(bd, rutaBanco(), error))
            estado.SkipWithError(error.c_str());
    estado.counters["entidades"] = static_cast<double>(bd.entidades().size());
}

void CargaDxf1M(benchmark::State& estado) {
    std::string error;
    {
        // The block frees this database before the timed loop, so it does not sit in memory beside
        // the loaded one.
        BaseDatos bd;
        llena(bd);
        if (!guardaDxf(bd, rutaBanco(), error)) {
            estado.SkipWithError(error.c_str());
            return;
        }
    }
    size_t n = 0;
    for (auto _ : estado) {
        // A new database each time keeps loads from piling up; destroying it at the end of the
        // iteration is timed too.
        BaseDatos bd;
        if (!cargaDxf(rutaBanco(), bd, error))
            estado.SkipWithError(error.c_str());
        n = bd.entidades().size();
    }
    estado.counters["entidades"] = static_cast<double>(n);
}

// Resident memory from /proc/self/status (kB).
long memoria(const char* campo) {
    std::ifstream estado("/proc/self/status");
    std::string linea;
    // The colon makes the whole field name match, not just the start of a longer one.
    const std::string clave = std::string(campo) + ":";
    while (std::getline(estado, linea))
        if (linea.compare(0, clave.size(), clave) == 0)
            return std::atol(linea.c_str() + clave.size());
    // Also the result when the file cannot be opened or has no such field.
    return 0;
}

// Forgets the peak so far (Linux: "5" into clear_refs resets VmHWM).
void reiniciaPico() {
    // Free heap pages go back to the system first, because the reset sets the peak to the current
    // resident size. Pages kept from building the input would raise that starting point and be
    // reused by the load, hiding part of its growth.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Peak memory of loading a release 2000 file of 1,000,000 entities, and of
// loading it and saving it again: "pico_guardar/pico_cargar" is the ratio of
// the two (target 1.1 at most: the save adds little to what the drawing
// takes). Also the sizes of the file read and of the file saved.
void MemoriaCargaYGuarda1M(benchmark::State& estado) {
    std::string error;
    const std::string entrada = rutaBanco() + ".2000.dxf", salida = rutaBanco() + ".guardado.dxf";
    {
        // This database must be gone before the measurement starts, hence the block.
        BaseDatos bd;
        llena(bd);
        Entidad m;
        m.tipo = "MTEXT";  // needs release 2000
        m.capa = "TUNEL_TEORICO";
        m.pon(Grupo::dePunto(10, {0, 0, 0}));
        m.pon(Grupo::deReal(40, 1.0));
        m.pon(Grupo::deTexto(1, "Tunel"));
        bd.anade(std::move(m));
        if (!guardaDxf(bd, entrada, error)) {
            estado.SkipWithError(error.c_str());
            return;
        }
    }
    double cargar = 0, guardar = 0;
    for (auto _ : estado) {
        reiniciaPico();
        // Read after the reset and before loading; both peaks are given as growth over this value.
        const long antes = memoria("VmRSS");
        BaseDatos bd;
        if (!cargaDxf(entrada, bd, error)) {
            estado.SkipWithError(error.c_str());
            return;
        }
        cargar = static_cast<double>(memoria("VmHWM") - antes);
        if (!guardaDxf(bd, salida, error)) {
            estado.SkipWithError(error.c_str());
            return;
        }
        // The peak is not reset between loading and saving, so this covers both and the ratio is
        // normally at least 1: 500 MB after loading and 540 MB after saving give 1.08.
        guardar = static_cast<double>(memoria("VmHWM") - antes);
    }
    auto tamano = [](const std::string& ruta) {
        FILE* f = std::fopen(ruta.c_str(), "rb");
        if (f == nullptr)
            return 0.0;
        std::fseek(f, 0, SEEK_END);
        const double n = static_cast<double>(std::ftell(f));
        std::fclose(f);
        return n;
    };
    // The status fields are in kB, so these are units of 1024 x 1024 bytes, while the file sizes
    // below are in millions of bytes.
    estado.counters["pico_cargar_MB"] = cargar / 1024.0;
    estado.counters["pico_guardar_MB"] = guardar / 1024.0;
    estado.counters["pico_guardar/pico_cargar"] = cargar > 0 ? guardar / cargar : 0.0;
    estado.counters["MB_leido"] = tamano(entrada) / 1e6;
    estado.counters["MB_guardado"] = tamano(salida) / 1e6;
    std::remove(entrada.c_str());
    std::remove(salida.c_str());
}

}  // namespace

// Benchmarks run in the order they are registered, so this one measures before the other two have
// used the heap. Its peaks are overwritten in each iteration, so one is enough.
BENCHMARK(MemoriaCargaYGuarda1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GuardaDxf1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CargaDxf1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
