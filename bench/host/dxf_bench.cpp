// Loading and saving a DXF of 1,000,000 entities. The same file is read and
// written by ezdxf with ezdxf_tiempos.py, for comparison.
#include "host/dxf.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace anfitrion;

namespace {

const int kEntidades = 1000000;

std::string rutaBanco() {
    const char* t = std::getenv("TMPDIR");
    return std::string(t && *t ? t : "/tmp") + "/anfitrion-banco-1M.dxf";
}

// Lines, points, circles, texts and 4-vertex polylines (each polyline counts
// its vertices and end), 1,000,000 entities in all.
void llena(BaseDatos& bd) {
    bd.creaCapa("TUNEL_TEORICO", 3);
    int n = 0;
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
                v.pon(Grupo::deReal(42, k == 0 ? 0.41421356 : 0));
                v.pon(Grupo::deEntero(70, 0));
                bd.anade(v);
            }
            e.tipo = "SEQEND";
            n += 5;
            break;
        }
        }
        bd.anade(std::move(e));
        ++n;
    }
}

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
        BaseDatos bd;
        llena(bd);
        if (!guardaDxf(bd, rutaBanco(), error)) {
            estado.SkipWithError(error.c_str());
            return;
        }
    }
    size_t n = 0;
    for (auto _ : estado) {
        BaseDatos bd;
        if (!cargaDxf(rutaBanco(), bd, error))
            estado.SkipWithError(error.c_str());
        n = bd.entidades().size();
    }
    estado.counters["entidades"] = static_cast<double>(n);
}

}  // namespace

BENCHMARK(GuardaDxf1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CargaDxf1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
