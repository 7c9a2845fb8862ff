// Reading and drawing polylines through the plug-in against the host's bare
// calls, in the same run. Targets: at most 1.5 times the bare time each.
#include "host/arx.h"
#include "host/sesion.h"
#include "tunnel/base/entidades.h"
#include "tunnel/base/polilinea.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

using namespace galerix;

namespace {

constexpr int POLILINEAS = 2000;
constexpr int VERTICES = 200;

// Puts vertex k of polyline i on a circle of radius 4 centred at (10i, 0), in steps of 0.03 rad.
// The last one, k = 199, is at 5.97 rad, short of a full turn, and neighbouring circles stay 2
// units apart.
void verticeDe(int i, int k, double p[3], double& b) {
    p[0] = i * 10.0 + std::cos(k * 0.03) * 4;
    p[1] = std::sin(k * 0.03) * 4;
    p[2] = 1.5;
    // Vertices 0, 7, ... 196 carry a bulge: 29 of the 200.
    b = (k % 7 == 0) ? 0.2 : 0.0;
}

// Bare entity making of one polyline.
void polilineaDesnuda(int i) {
    double base[3] = {0, 0, 1.5};
    ListaResbuf cab(acutBuildList(RTDXF0, "POLYLINE", 66, 1, 10, base, 70, 0, RTNONE));
    acdbEntMake(cab.get());
    for (int k = 0; k < VERTICES; ++k) {
        double p[3], b;
        verticeDe(i, k, p, b);
        ListaResbuf v(acutBuildList(RTDXF0, "VERTEX", 10, p, 42, b, 70, 0, RTNONE));
        acdbEntMake(v.get());
    }
    ListaResbuf fin(acutBuildList(RTDXF0, "SEQEND", RTNONE));
    acdbEntMake(fin.get());
}

// Fills a drawing with the bare calls and returns the polylines' names, so both reading benchmarks
// walk the same entities. Callers run it before their timed loop.
std::vector<std::array<int64_t, 2>> dibujoDePrueba() {
    std::string error;
    anfitrion::sesion().abreDibujo("", error);
    std::vector<std::array<int64_t, 2>> nombres;
    for (int i = 0; i < POLILINEAS; ++i) {
        polilineaDesnuda(i);
        ads_name e;
        // acdbEntLast gives the last main entity, so after the SEQEND it names the POLYLINE and
        // not one of its parts.
        acdbEntLast(e);
        // ads_name is a plain array, which a vector cannot hold, so its two values are copied into
        // a std::array.
        nombres.push_back({e[0], e[1]});
    }
    return nombres;
}

void BM_LeeVerticesEntidad(benchmark::State& st) {
    auto nombres = dibujoDePrueba();
    ListaVertices vs;
    for (auto _ : st) {
        long total = 0;
        for (const auto& n : nombres) {
            ads_name e = {n[0], n[1]};
            total += leeVerticesEntidad(e, vs);
        }
        benchmark::DoNotOptimize(total);
    }
}

// The bare counterpart of leeVerticesEntidad: it fetches the header, each vertex and the SEQEND,
// 202 acdbEntGet calls for a polyline of 200 vertices, and stores the coordinates and bulges in
// one flat array.
void BM_RecorridoDesnudo(benchmark::State& st) {
    auto nombres = dibujoDePrueba();
    std::vector<double> xyzb;
    for (auto _ : st) {
        long total = 0;
        for (const auto& n : nombres) {
            ads_name e = {n[0], n[1]};
            xyzb.clear();
            ListaResbuf cab(acdbEntGet(e));
            ads_name v = {e[0], e[1]};
            // The walk starts at the header, and each call replaces v with the entity that follows
            // it.
            while (acdbEntNext(v, v) == RTNORM) {
                ListaResbuf l(acdbEntGet(v));
                const resbuf* r = l.get();
                bool vertice = false;
                for (; r; r = r->rbnext) {
                    if (r->restype == 0)
                        vertice = std::strcmp(r->resval.rstring, "VERTEX") == 0;
                    else if (r->restype == 10)
                        xyzb.insert(xyzb.end(), r->resval.rpoint, r->resval.rpoint + 3);
                    else if (r->restype == 42)
                        xyzb.push_back(r->resval.rreal);
                }
                // The SEQEND ends the walk before it is counted, so total comes to 2,000 x 200 =
                // 400,000.
                if (!vertice)
                    break;
                ++total;
            }
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_PolilineaDibuja(benchmark::State& st) {
    Polilinea p;
    for (int k = 0; k < VERTICES; ++k) {
        double q[3], b;
        verticeDe(0, k, q, b);
        VerticePolilinea v;
        v.x = q[0];
        v.y = q[1];
        v.z = q[2];
        v.curvatura = b;
        p.anade(v);
    }
    for (auto _ : st) {
        st.PauseTiming();
        std::string error;
        anfitrion::sesion().abreDibujo("", error);
        st.ResumeTiming();
        for (int i = 0; i < POLILINEAS; ++i) {
            // Each drawing call gets its own copy, so p stays as built whatever the call does to
            // its argument. The copying is part of the time measured.
            Polilinea copia(p);
            dibujaPolilinea(copia);
        }
    }
}

// Draws polyline 0 every time because BM_PolilineaDibuja repeats that same geometry. Here the
// sines and cosines are worked out again inside the timed part.
void BM_CreacionDesnuda(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        std::string error;
        anfitrion::sesion().abreDibujo("", error);
        st.ResumeTiming();
        for (int i = 0; i < POLILINEAS; ++i)
            polilineaDesnuda(0);
    }
}

}  // namespace

BENCHMARK(BM_LeeVerticesEntidad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecorridoDesnudo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PolilineaDibuja)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CreacionDesnuda)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
