// Over- and under-break of measured profiles of 500 points against the
// theoretical section at their chainage (blended between two sections, and
// under an umbrella): the section placed on the road, its arcs at 0.25, the
// tessellation and both areas, per profile. The floor tessellates the same
// two outlines, made before the timing, with GLU alone; the plain loop is
// the shoelace of both outlines and each point's distance to the circle.
//
// The example tunnel's run takes measured profiles shaped as a survey gives
// them (points along the excavated outline with varying over-break, a few
// under-break dips, millimetre noise and stray points off the wall) at
// chainages along the circular stretch, the blend between two sections,
// the umbrella stretch and the open arch with cant and transitions, and
// runs the volume listing's whole sequence on each: grade line, cant, curve
// factor, theoretical section, distance filter, clip, stretch or projected
// ends, arcs at 0.25, tessellation, both areas and the excavated area.
//
//   ./build/bench/tunel_areas_bench

#include "roadlib/eje.h"
#include "tunnel/model/tests/contornos_prueba.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/colocador_seccion.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/cubicacion.h"
#include "tunnel/model/eje_tunel.h"
#include "tunnel/model/teselador_areas.h"

#include "models/transversal.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <random>
#include <vector>

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

struct Datos {
    AsignacionSecciones asignaciones{"/nonexistent/a.asg", "/nonexistent/a.tnl"};
    std::vector<double> pks;
    std::vector<Polilinea> medidos;
    Datos() {
        for (const char* nombre : {"S1", "S2"}) {
            SeccionTunel s;
            s.nombre = nombre;
            s.setContorno(circuloDeCuartos(nombre[1] == '1' ? 5.0 : 5.3));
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

// --- the example tunnel, profiles shaped as surveyed

std::string ejemplo(const char* nombre) { return std::string(QUORVEL_EJEMPLOS) + "/tunel/" + nombre; }

struct Tunel {
    std::unique_ptr<Eje> eje = std::make_unique<Eje>();
    Rasante rasante;
    ejes::Peralte peralte;
    AsignacionSecciones asignaciones{ejemplo("variante.asg"), ejemplo("variante.tnl")};
    std::vector<Transversal> perfiles;
    std::vector<Polilinea> teoricas, medidas;  // the floor's outlines
    std::vector<bool> cerradas;

    Tunel() {
        eje->lee(ejemplo("variante.eje").c_str());
        Aviso motivo;
        rasante.lee(ejemplo("variante.ras"), motivo);
        peralte.lee(ejemplo("variante.per"));
        std::mt19937 azar(51);
        std::uniform_real_distribution<double> u(0, 1);
        std::normal_distribution<double> ruido(0, 0.005);
        auto contorno = std::make_unique<Eje>();
        for (int i = 0; i < 1000; ++i) {
            const double pk = 150 + 1300.0 * i / 1000;
            double z = 0, cL = 0, cR = 0;
            rasante.getCota(pk, &z);
            peralte.getPeralte(pk, cL, cR);
            bool cerrado = false;
            if (!asignaciones.calculaSeccionTeorica(pk, cL, cR, calculaFactorCurva(1, pk, *eje), false, *contorno,
                                                    cerrado))
                continue;
            // 500 points evenly along the outline (its walls for an open one),
            // pushed out by the over-break of the round.
            const Traza t = discretizaArcos(convierteEjeAPolilinea(*contorno, cerrado), 0.01);
            std::vector<double> s(1, 0.0);
            for (size_t k = 1; k < t.size(); ++k)
                s.push_back(s.back() + std::hypot(t[k].x - t[k - 1].x, t[k].y - t[k - 1].y));
            const double media = 0.05 + 0.3 * u(azar), onda = 0.05 + 0.2 * u(azar), fase = 6.3 * u(azar);
            Transversal m;
            m.setPK(pk);
            Polilinea pm;
            size_t k = 0;
            for (int j = 0; j < 500; ++j) {
                const double d = s.back() * j / (cerrado ? 500 : 499);
                while (k + 2 < t.size() && s[k + 1] < d)
                    ++k;
                const double f = (d - s[k]) / std::max(1e-12, s[k + 1] - s[k]);
                const double x = t[k].x + f * (t[k + 1].x - t[k].x), y = t[k].y + f * (t[k + 1].y - t[k].y);
                const double l = std::max(1e-12, std::hypot(t[k + 1].x - t[k].x, t[k + 1].y - t[k].y));
                // The outline runs clockwise: outwards is to its left.
                const double nx = -(t[k + 1].y - t[k].y) / l, ny = (t[k + 1].x - t[k].x) / l;
                double o = media + onda * std::sin(9 * d / s.back() * 6.2832 + fase) + ruido(azar);
                if (u(azar) < 0.01)
                    o -= 6;  // a stray point on the equipment inside the tunnel
                PuntoTransversal p;
                p.desplazamiento = x + o * nx;
                p.cota = z + y + o * ny;
                m.anadePunto(p);
                VerticePolilinea v;
                v.x = p.desplazamiento;
                v.y = p.cota - z;
                if (o > -1)
                    pm.anade(v);
            }
            if (cerrado) {
                m.anadePunto(m.getPunto(0));
                pm.anade(pm[0]);
            }
            perfiles.push_back(m);
            Polilinea pt;
            for (const VerticeTraza& v : discretizaArcos(convierteEjeAPolilinea(*contorno, cerrado), 0.25)) {
                VerticePolilinea w;
                w.x = v.x;
                w.y = v.y;
                pt.anade(w);
            }
            teoricas.push_back(pt);
            medidas.push_back(pm);
            cerradas.push_back(cerrado);
        }
    }
};

Tunel& tunel() {
    static Tunel t;
    return t;
}

// The volume listing's sequence for one profile, as the listing runs it.
void BM_SecuenciaListadoTunelEjemplo(benchmark::State& estado) {
    Tunel& t = tunel();
    // As inside a command: the axes built share one reading of their settings.
    ConfiguracionEjeFija ajustes;
    auto contorno = std::make_unique<Eje>();
    size_t i = 0;
    for (auto _ : estado) {
        const Transversal& m = t.perfiles[i++ % t.perfiles.size()];
        double z = 0, cL = 0, cR = 0;
        t.rasante.getCota(m.getPK(), &z);
        t.peralte.getPeralte(m.getPK(), cL, cR);
        bool cerrado = false;
        t.asignaciones.calculaSeccionTeorica(m.getPK(), cL, cR, calculaFactorCurva(1, m.getPK(), *t.eje), false,
                                             *contorno, cerrado);
        const AreasPerfil a = calculaAreasPerfil(m, z, *contorno, cerrado, 5, -10, false);
        benchmark::DoNotOptimize(a.fuera + a.dentro + a.excavada);
    }
    estado.counters["perfiles"] = static_cast<double>(t.perfiles.size());
}
BENCHMARK(BM_SecuenciaListadoTunelEjemplo)->Unit(benchmark::kMicrosecond)->Iterations(10000);

// The floor: GLU alone on the same two outlines, made before the timing.
void BM_SoloGLUTunelEjemplo(benchmark::State& estado) {
    Tunel& t = tunel();
    size_t i = 0;
    for (auto _ : estado) {
        const size_t k = i++ % t.perfiles.size();
        Polilinea a = t.teoricas[k], b = t.medidas[k];
        TeseladorAreas tes;
        if (t.cerradas[k])
            tes.teselaCerradas(t.teoricas[k], a, b);
        else
            tes.teselaAbiertas(t.teoricas[k], a, b);
        benchmark::DoNotOptimize(tes.getTriangulos().size());
    }
}
BENCHMARK(BM_SoloGLUTunelEjemplo)->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace

}  // namespace galerix
BENCHMARK_MAIN();
