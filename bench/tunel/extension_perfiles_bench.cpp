// The profile box of the drawing dialog for theoretical profiles: a section
// every 5 m along a 10 km axis (2000 sections, blended between two shapes
// and under an umbrella). The dialog asks for it twice at every change of
// a tile; the target is 0.5 s a change, and no more than twice the cost of
// computing those sections once.
//
//   ./build/bench/tunel_extension_perfiles_bench

#include "platform/ficheros.h"
#include "platform/registry/registro.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje.h"
#include "tunnel/model/tests/contornos_prueba.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/perfiles_dibujo.h"

#include <benchmark/benchmark.h>

namespace galerix {

namespace {

constexpr double LONGITUD = 10000, INTERVALO = 5;

AsignacionSecciones& asignaciones() {
    static AsignacionSecciones a("/nonexistent/a.asg", "/nonexistent/a.tnl");
    static bool hecho = false;
    if (!hecho) {
        for (const char* nombre : {"S1", "S2"}) {
            SeccionTunel s;
            s.nombre = nombre;
            s.setContorno(circuloDeCuartos(nombre[1] == '1' ? 5.0 : 5.3));
            a.getBiblioteca().inserta(s);
        }
        const struct {
            double pk;
            const char* nombre;
            double paraguas;
        } marcas[] = {{2000, "S1", 0}, {5000, "S2", 0}, {8000, "S2", 12}, {LONGITUD, "S1", 0}};
        for (const auto& m : marcas) {
            AsignacionSeccion s;
            s.pk = m.pk;
            s.nombre = m.nombre;
            s.longitudParaguas = m.paraguas;
            s.anguloParaguas = m.paraguas > 0 ? 6 : 0;
            a.inserta(s);
        }
        hecho = true;
    }
    return a;
}

// Every benchmark holds the one reading of the axis settings that the
// command holds while it runs.

// The floor: the sections alone, once.
void BM_SeccionesUnaVez(benchmark::State& estado) {
    ConfiguracionEjeFija fija;
    const AsignacionSecciones& a = asignaciones();
    for (auto _ : estado) {
        Eje contorno;
        int n = 0;
        for (double k = 0; k < LONGITUD; k += INTERVALO) {
            bool cerrado = false;
            n += a.calculaSeccionTeorica(k, 0, 0, 0, false, contorno, cerrado);
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SeccionesUnaVez)->Unit(benchmark::kMillisecond);

// The first change of the dialog (or one that changes the interval): the
// box computed, then asked for again in the same change.
void BM_CambioQueRecalcula(benchmark::State& estado) {
    ConfiguracionEjeFija fija;
    const AsignacionSecciones& a = asignaciones();
    for (auto _ : estado) {
        ExtensionTeoricas e;
        Extension c = e.calcula(a, 0, LONGITUD, INTERVALO, false);
        c.une(e.calcula(a, 0, LONGITUD, INTERVALO, false));
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CambioQueRecalcula)->Unit(benchmark::kMillisecond);

// Any other change: the box as it was.
void BM_OtroCambio(benchmark::State& estado) {
    ConfiguracionEjeFija fija;
    const AsignacionSecciones& a = asignaciones();
    ExtensionTeoricas e;
    e.calcula(a, 0, LONGITUD, INTERVALO, false);
    for (auto _ : estado) {
        Extension c = e.calcula(a, 0, LONGITUD, INTERVALO, false);
        c.une(e.calcula(a, 0, LONGITUD, INTERVALO, false));
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_OtroCambio)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace galerix

int main(int argc, char** argv) {
    // Settings kept in files, as users have them, in a scratch folder.
    plataforma::CarpetaTemporalPropia carpeta("tunel_extension_perfiles_bench");
    plataforma::instalaRegistro(plataforma::creaRegistroFicheros(carpeta.ruta() + "/m", carpeta.ruta() + "/u"));
    { Eje primero; }  // the defaults written once, as on a used installation
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
