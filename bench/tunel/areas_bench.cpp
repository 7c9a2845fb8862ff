// Over- and under-break of measured profiles of 500 points against the
// theoretical section at their chainage (blended between two sections, and
// under an umbrella): the section placed on the road, its arcs at 0.25, the
// tessellation and both areas, per profile. The floor tessellates the same
// two outlines, made before the timing, with GLU alone; the plain loop is
// the shoelace of both outlines and each point's distance to the circle.
//
//   ./build/bench/tunel_areas_bench

#include "roadlib/eje.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/colocador_seccion.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/teselador_areas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

Eje circulo(double r) {
    const double x[] = {0, r, 0, -r, 0}, y[] = {-r, 0, r, 0, -r}, az[] = {100, 0, 300, 200, 100};
    Eje e;
    for (int i = 0; i < 5; ++i) {
        VerticeEje v;
        v.X = x[i];
        v.Y = y[i];
        v.PK = i * r * PI / 2;
        v.tipo = i < 4 ? 1 : 0;
        v.radio = i < 4 ? -r : 0;
        v.longitud = i < 4 ? r * PI / 2 : 0;
        v.azimut = az[i];
        e.anade(v);
    }
    return e;
}

struct Datos {
    AsignacionSecciones asignaciones{"/nonexistent/a.asg", "/nonexistent/a.tnl"};
    std::vector<double> pks;
    std::vector<Polilinea> medidos;
    Datos() {
        for (const char* nombre : {"S1", "S2"}) {
            SeccionTunel s;
            s.nombre = nombre;
            s.setContorno(circulo(nombre[1] == '1' ? 5.0 : 5.3));
            asignaciones.getBiblioteca().inserta(s);
        }
        AsignacionSeccion a;
        a.pk = 100;
        a.nombre = "S1";
        asignaciones.inserta(a);
        a.pk = 200;
        a.nombre = "S2";
        asignaciones.inserta(a);
        a.pk = 300;
        a.longitudParaguas = 12;
        a.anguloParaguas = 6;
        asignaciones.inserta(a);
        std::mt19937 azar(3);
        std::uniform_real_distribution<double> u(0, 1);
        for (int i = 0; i < 10000; ++i) {
            pks.push_back(100 + 200 * u(azar));
            Polilinea p;
            for (int k = 0; k <= 500; ++k) {
                const double a0 = 2 * PI * (k % 500) / 500;
                const double r = 5.15 + 0.3 * std::sin(7 * a0) + 0.02 * u(azar);
                VerticePolilinea v;
                v.x = r * std::cos(a0);
                v.y = r * std::sin(a0);
                p.anade(v);
            }
            medidos.push_back(p);
        }
    }
};

Datos& datos() {
    static Datos d;
    return d;
}

Polilinea aPolilinea(const Traza& t) {
    Polilinea p;
    for (const VerticeTraza& v : t) {
        VerticePolilinea w;
        w.x = v.x;
        w.y = v.y;
        p.anade(w);
    }
    return p;
}

Polilinea teorica(double pk) {
    Eje c;
    bool cerrado = false;
    datos().asignaciones.calculaSeccionTeorica(pk, -2, 2, 0.5, false, c, cerrado);
    return aPolilinea(discretizaArcos(convierteEjeAPolilinea(c, true), 0.25));
}

void BM_SecuenciaCompleta(benchmark::State& estado) {
    Datos& d = datos();
    size_t i = 0;
    for (auto _ : estado) {
        const size_t k = i++ % d.pks.size();
        Polilinea t = teorica(d.pks[k]);
        Polilinea m = d.medidos[k];
        TeseladorAreas tes;
        tes.teselaCerradas(t, m, t);
        benchmark::DoNotOptimize(tes.getAreaFuera() + tes.getAreaDentro());
    }
}
BENCHMARK(BM_SecuenciaCompleta)->Unit(benchmark::kMicrosecond);

void BM_SoloGLU(benchmark::State& estado) {
    Datos& d = datos();
    std::vector<Polilinea> teoricas;
    for (size_t k = 0; k < 200; ++k)
        teoricas.push_back(teorica(d.pks[k]));
    size_t i = 0;
    for (auto _ : estado) {
        const size_t k = i++ % teoricas.size();
        Polilinea m = d.medidos[k];
        TeseladorAreas tes;
        tes.teselaCerradas(teoricas[k], m, teoricas[k]);
        benchmark::DoNotOptimize(tes.getTriangulos().size());
    }
}
BENCHMARK(BM_SoloGLU)->Unit(benchmark::kMicrosecond);

void BM_BucleSencillo(benchmark::State& estado) {
    Datos& d = datos();
    Polilinea t = teorica(150);
    size_t i = 0;
    for (auto _ : estado) {
        const Polilinea& m = d.medidos[i++ % d.medidos.size()];
        double a = 0, s = 0;
        for (const Polilinea* p : {static_cast<const Polilinea*>(&t), &m})
            for (int k = 0; k + 1 < p->getNumElementos(); ++k)
                a += (*p)[k].x * (*p)[k + 1].y - (*p)[k + 1].x * (*p)[k].y;
        for (int k = 0; k < m.getNumElementos(); ++k)
            s += std::hypot(m[k].x, m[k].y) - 5.15;
        benchmark::DoNotOptimize(a + s);
    }
}
BENCHMARK(BM_BucleSencillo)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace galerix
BENCHMARK_MAIN();
