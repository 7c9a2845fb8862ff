// Large drawings: each edit, undo and redo, the projection onto an axis and
// the screen-text overlap pass, run once at a size n and once at 4n. The
// closing table gives the ratio of the two times: about 4 for work linear in
// what it touches, about 1 for a search that should not grow with the
// drawing. Run by hand: ./build/bench/grandes_bench

#include "cad/comandos.h"
#include "cad/contenedor.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "roadlib/eje_transformado.h"
#include "roadlib/tests/eje_prueba.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <chrono>
#include <malloc.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

double segundosDesde(Reloj::time_point inicio) { return std::chrono::duration<double>(Reloj::now() - inicio).count(); }

// The history's limit for every drawing here, so that no settings are read.
constexpr size_t LIMITE = size_t{512} << 20;

std::vector<cad::Figura*> segmentos(int n) {
    std::vector<cad::Figura*> v;
    v.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v.push_back(new cad::Segmento(Punto3D(i, 0, 0), Punto3D(i, 1, 0)));
    return v;
}

cad::Polilinea* polilinea(int n, double x0 = 0.0) {
    auto* p = new cad::Polilinea(n);
    for (int i = 0; i < n; ++i)
        p->anadeVertice(Punto3D(x0 + i, (i % 7) * 0.5, 0.0), i % 5 == 0 ? 0.2 : 0.0, i % 50 == 0 ? "v" : nullptr);
    return p;
}

// Each operation times itself (the set-up is not timed) and reports extra
// figures as counters.
using Operacion = std::function<double(int n, benchmark::State& estado)>;

enum class Paso { HACE, DESHACE, REHACE };

// One record inserting n figures, or deleting n selected figures (every
// other one of a layer of 2n); the step timed: recording it (which makes
// the change), its undo, or its redo after the undo.
double figuras(int n, bool quita, Paso paso) {
    ContenedorFiguras c;
    HistorialComandos& h = c.getHistorial();
    h.setLimiteMemoria(LIMITE);
    std::vector<cad::Figura*> figuras = segmentos(quita ? 2 * n : n);
    if (quita) {
        for (cad::Figura* f : figuras)
            c.insertaFigura(f);
        std::vector<cad::Figura*> seleccionadas;
        for (int i = 0; i < 2 * n; i += 2)
            seleccionadas.push_back(figuras[static_cast<size_t>(i)]);
        figuras.swap(seleccionadas);
    }
    const int modo = quita ? cad::ComandoContenedor::QUITADAS : cad::ComandoContenedor::INSERTADAS;
    auto inicio = Reloj::now();
    h.insertaComando(new cad::ComandoContenedor(modo, figuras));
    if (paso == Paso::HACE)
        return segundosDesde(inicio);
    inicio = Reloj::now();
    h.deshace();
    if (paso == Paso::DESHACE)
        return segundosDesde(inicio);
    inicio = Reloj::now();
    h.rehace();
    return segundosDesde(inicio);
}

// 10,000 figures spread over a layer of n deleted one record at a time
// (as a user deletes them one by one), going along the layer or in no order
// at all: the time of the 10,000 deletes, so that the ratio of the two
// sizes is that of the cost of one delete. In no order, each delete also
// reaches a figure anywhere in memory, which the caches hold at n (tens of
// MB) and not at 4n: that part of the ratio is the machine's.
double borradoUnaAUna(int n, bool sinOrden, benchmark::State& estado) {
    constexpr int BORRADAS = 10000;
    ContenedorFiguras c;
    HistorialComandos& h = c.getHistorial();
    h.setLimiteMemoria(LIMITE);
    const std::vector<cad::Figura*> todas = segmentos(n);
    for (cad::Figura* f : todas)
        c.insertaFigura(f);
    c.getCapaActual()->numeraFiguras();
    std::vector<cad::Figura*> elegidas;
    for (int i = 0; i < n && static_cast<int>(elegidas.size()) < BORRADAS; i += n / BORRADAS)
        elegidas.push_back(todas[static_cast<size_t>(i)]);
    if (sinOrden) {
        std::mt19937 azar(11);
        std::shuffle(elegidas.begin(), elegidas.end(), azar);
    }
    const auto inicio = Reloj::now();
    for (cad::Figura* f : elegidas)
        h.insertaComando(new cad::ComandoContenedor(cad::ComandoContenedor::QUITADAS, std::vector<cad::Figura*>{f}));
    const double segundos = segundosDesde(inicio);
    estado.counters["us_por_borrado"] = segundos * 1e6 / BORRADAS;
    return segundos;
}

// Two polylines of n vertices joined end to start.
double unePolilineas(int n, benchmark::State&) {
    std::unique_ptr<cad::Polilinea> a(polilinea(n)), b(polilinea(n, n - 1));
    b->setVertice(0, a->getPunto(n - 1), 0.0);
    const auto inicio = Reloj::now();
    a->getModifica()->une(b.get());
    return segundosDesde(inicio);
}

// The middle half of a polyline of n vertices deleted as a range.
double borraRango(int n, benchmark::State&) {
    std::unique_ptr<cad::Polilinea> p(polilinea(n));
    const auto inicio = Reloj::now();
    p->getModifica()->borraRangoVertices(n / 4, 3 * n / 4);
    return segundosDesde(inicio);
}

// Every other vertex of a polyline of n selected and deleted as one step,
// then the undo.
struct PolilineaEnDibujo {
    ContenedorFiguras c;
    cad::Polilinea* p;
    explicit PolilineaEnDibujo(int n) : p(polilinea(n)) {
        c.getHistorial().setLimiteMemoria(LIMITE);
        c.insertaFigura(p);
        for (int i = 0; i < n; i += 2)
            p->getSeleccion().insert(i);
    }
};

double borraVerticesSeleccionados(int n, benchmark::State&) {
    PolilineaEnDibujo d(n);
    const auto inicio = Reloj::now();
    d.p->getModifica()->borraVerticesSeleccionados();
    return segundosDesde(inicio);
}

double deshaceVerticesSeleccionados(int n, benchmark::State&) {
    PolilineaEnDibujo d(n);
    d.p->getModifica()->borraVerticesSeleccionados();
    const auto inicio = Reloj::now();
    d.c.getHistorial().deshace();
    return segundosDesde(inicio);
}

// 100 recorded edits (one vertex moved each) of a polyline of n vertices:
// the time, and the memory the history keeps under its 512 MB limit.
double edicionesPolilinea(int n, benchmark::State& estado) {
    constexpr int EDICIONES = 100;
    PolilineaEnDibujo d(n);
    d.p->getSeleccion().clear();
    const auto inicio = Reloj::now();
    for (int k = 0; k < EDICIONES; ++k) {
        cad::Figura* copia = d.p->clona();
        d.p->setVertice(k, Punto3D(k, -1, 0), 0.0);
        d.c.getHistorial().insertaComando(new cad::ComandoIntercambia(d.p, copia));
    }
    const double t = segundosDesde(inicio);
    const HistorialComandos& h = d.c.getHistorial();
    estado.counters["MB_retenidos"] = static_cast<double>(h.getMemoria()) / (1 << 20);
    estado.counters["MB_por_edicion"] = static_cast<double>(h.getMemoria()) / (1 << 20) /
                                        static_cast<double>(h.getNumDeshacer());
    estado.counters["pasos"] = h.getNumDeshacer();
    return t;
}

// 20,000 projections of points near an axis of n vertices.
double proyeccion(int n, benchmark::State&) {
    const Eje eje = pruebas::ejeSinuoso(n);
    const EjeTransformado t(&eje);
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> pk(eje.getPKInicial(), eje.getPKFinal());
    std::normal_distribution<double> lado(0.0, 30.0);
    std::vector<Punto3D> puntos;
    for (int i = 0; i < 20000; ++i) {
        double x, y;
        t.getPunto(pk(azar), x, y);
        puntos.emplace_back(x + lado(azar), y + lado(azar));
    }
    double suma = 0.0;
    const auto inicio = Reloj::now();
    for (const Punto3D& p : puntos) {
        double q, o;
        t.proyecta(p.x, p.y, q, o);
        suma += q;
    }
    benchmark::DoNotOptimize(suma);
    return segundosDesde(inicio);
}

// The scan of every element and joint, kept as the reference: 100 calls.
double proyeccionRecorriendo(int n, benchmark::State& estado) {
    const Eje eje = pruebas::ejeSinuoso(n);
    const EjeTransformado t(&eje);
    double suma = 0.0;
    constexpr int LLAMADAS = 100;
    const auto inicio = Reloj::now();
    for (int i = 0; i < LLAMADAS; ++i) {
        double x, y, q, o;
        t.getPunto(eje.getPKFinal() * i / LLAMADAS, x, y);
        t.proyectaRecorriendo(x + 5, y - 5, q, o);
        suma += q;
    }
    benchmark::DoNotOptimize(suma);
    const double segundos = segundosDesde(inicio);
    estado.counters["ms_por_llamada"] = segundos * 1000.0 / LLAMADAS;
    return segundos;
}

// The overlap pass over n station texts along a winding line, close enough
// that neighbours overlap.
double textosSolapados(int n, benchmark::State&) {
    std::vector<std::unique_ptr<cad::Texto>> textos;
    TextosPantalla lista;
    std::mt19937 azar(3);
    std::uniform_real_distribution<double> giro(-30, 30);
    for (int i = 0; i < n; ++i) {
        const double x = i * 3.0;
        textos.push_back(std::make_unique<cad::Texto>(Punto3D(x, 50 * std::sin(i / 200.0), 0), "0+123.456", 1.0, 0));
        textos.back()->setAngulo(giro(azar));
        textos.back()->setPrioridad(static_cast<uint32_t>(i % 3));
        lista.insertaTexto(1.0, textos.back().get());
    }
    const auto inicio = Reloj::now();
    lista.ocultaSolapados(1.0, Rectangulo(-1e9, -1e9, 1e9, 1e9));
    return segundosDesde(inicio);
}

// After the overlap pass over n station texts along a winding line in
// three priorities, a run of a thousand in the middle replaced by new ones
// near the same places: the pass again, whole or deciding again only what
// the change reaches (the texts' bits set: what the next paint shows).
double textosTrasCambiar(int n, bool soloCambios) {
    std::vector<std::unique_ptr<cad::Texto>> textos;
    std::vector<cad::Texto*> lista;
    TextosPantalla pase;
    std::mt19937 azar(3);
    std::uniform_real_distribution<double> giro(-30, 30);
    const auto nuevo = [&](double x, int i) {
        textos.push_back(std::make_unique<cad::Texto>(Punto3D(x, 50 * std::sin(x / 600.0), 0), "0+123.456", 1.0, 0));
        textos.back()->setAngulo(giro(azar));
        textos.back()->setPrioridad(static_cast<uint32_t>(i % 3));
        return textos.back().get();
    };
    for (int i = 0; i < n; ++i)
        lista.push_back(nuevo(i * 3.0, i));
    const Rectangulo vista(-1e9, -1e9, 1e9, 1e9);
    pase.ocultaSolapados(1.0, vista, lista);
    // Two edits, the second one timed: the first leaves the pass's tables
    // as an editing session has them.
    Reloj::time_point inicio;
    for (const double corrimiento : {0.5, 0.25}) {
        const int desde = n / 2;
        for (int i = desde; i < desde + 1000; ++i)
            lista[static_cast<size_t>(i)] = nuevo(i * 3.0 + corrimiento, i);
        inicio = Reloj::now();
        if (!soloCambios || !pase.ocultaSolapadosCambiados(1.0, vista, lista, false, {}))
            pase.ocultaSolapados(1.0, vista, lista);
    }
    return segundosDesde(inicio);
}

// The overlap pass at a view of a whole long axis: n texts crowded along a
// winding line, many on every text's place, in blocks of priority as the
// axis editor makes them (short marks, long marks, singular points with
// their labels).
double textosAmontonados(int n, benchmark::State&) {
    std::vector<std::unique_ptr<cad::Texto>> textos;
    TextosPantalla lista;
    std::mt19937 azar(5);
    std::uniform_real_distribution<double> posicion(0, 1000), giro(-90, 90);
    for (int i = 0; i < n; ++i) {
        const uint32_t prioridad = i < n / 3 ? 2u : i < n / 3 + n / 30 ? 1u : 0u;
        const double s = posicion(azar);
        const char* texto = prioridad == 0 ? "0+123.456\nRecta\nR=300" : "0+123.456";
        textos.push_back(std::make_unique<cad::Texto>(Punto3D(s, 80 * std::sin(s / 90), 0), texto, 4.0, 0));
        textos.back()->setAngulo(giro(azar));
        textos.back()->setPrioridad(prioridad);
        lista.insertaTexto(1.0, textos.back().get());
    }
    const auto inicio = Reloj::now();
    lista.ocultaSolapados(1.0, Rectangulo(-1e9, -1e9, 1e9, 1e9));
    return segundosDesde(inicio);
}

// An operation at a size, repeated on fresh drawings so that one run at n
// takes a tenth of a second or more.
struct Caso {
    const char* nombre;
    Operacion operacion;
    int n;
    int repeticiones;
};

const std::vector<Caso>& casos() {
    static const std::vector<Caso> v = {
        {"Insercion", [](int n, benchmark::State&) { return figuras(n, false, Paso::HACE); }, 250000, 7},
        {"DeshaceInsercion", [](int n, benchmark::State&) { return figuras(n, false, Paso::DESHACE); }, 250000, 8},
        {"RehaceInsercion", [](int n, benchmark::State&) { return figuras(n, false, Paso::REHACE); }, 250000, 6},
        {"BorradoSeleccionadas", [](int n, benchmark::State&) { return figuras(n, true, Paso::HACE); }, 160000, 10},
        {"DeshaceBorradoSeleccionadas", [](int n, benchmark::State&) { return figuras(n, true, Paso::DESHACE); },
         160000, 8},
        {"RehaceBorradoSeleccionadas", [](int n, benchmark::State&) { return figuras(n, true, Paso::REHACE); }, 160000,
         10},
        {"BorradoUnaAUna", [](int n, benchmark::State& e) { return borradoUnaAUna(n, false, e); }, 100000, 5},
        {"BorradoUnaAUnaSinOrden", [](int n, benchmark::State& e) { return borradoUnaAUna(n, true, e); }, 100000, 5},
        {"UnePolilineas", unePolilineas, 1000000, 8},
        {"BorraRango", borraRango, 2000000, 3},
        {"BorraVerticesSeleccionados", borraVerticesSeleccionados, 1000000, 3},
        {"DeshaceVerticesSeleccionados", deshaceVerticesSeleccionados, 1000000, 15},
        {"EdicionesPolilinea", edicionesPolilinea, 400000, 1},
        {"Proyeccion", proyeccion, 25000, 2},
        {"TextosSolapados", textosSolapados, 100000, 5},
        {"TextosAmontonados", textosAmontonados, 100000, 2},
        {"TextosTrasCambiarEntero", [](int n, benchmark::State&) { return textosTrasCambiar(n, false); }, 125000, 2},
        {"TextosTrasCambiarSoloCambios", [](int n, benchmark::State&) { return textosTrasCambiar(n, true); }, 125000,
         10},
    };
    return v;
}

// The console report, then the table of ratios.
class InformeConCocientes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            tiempos_[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-30s %9s %8s %11s %11s %7s\n", "operacion", "n", "veces", "n (ms)", "4n (ms)", "4n/n");
        for (const Caso& c : casos()) {
            const auto it = tiempos_.find(c.nombre);
            if (it == tiempos_.end() || it->second.size() < 2)
                continue;
            const double a = it->second[0], b = it->second[1];
            std::printf("%-30s %9d %8d %11.1f %11.1f %7.2f\n", c.nombre, c.n, c.repeticiones, a, b, b / a);
        }
    }

private:
    std::map<std::string, std::vector<double>> tiempos_;
};

}  // namespace

int main(int argc, char** argv) {
    // Large blocks come from the heap and stay there when freed, so that
    // both sizes reuse memory alike: otherwise blocks above the allocator's
    // mapping threshold (at most 32 MB) are mapped afresh each time, and the
    // kernel's clearing of new pages, not the edit, sets the time at 4n.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    // And the heap is grown to the largest case's needs once, so that no run
    // pays for pages the runs before it did not need.
    {
        constexpr size_t MONTON = size_t{3} << 30;
        std::vector<char> previo(MONTON, 1);
        benchmark::DoNotOptimize(previo.data());
    }
    for (const Caso& c : casos()) {
        const Operacion operacion = c.operacion;
        const int repeticiones = c.repeticiones;
        benchmark::RegisterBenchmark(c.nombre,
                                     [operacion, repeticiones](benchmark::State& estado) {
                                         for (auto _ : estado) {
                                             double segundos = 0.0;
                                             for (int r = 0; r < repeticiones; ++r)
                                                 segundos += operacion(static_cast<int>(estado.range(0)), estado);
                                             estado.SetIterationTime(segundos);
                                         }
                                     })
            ->Arg(c.n)
            ->Arg(4 * c.n)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    // The scan that the projection used before, at one size: the time of a call.
    benchmark::RegisterBenchmark("ProyeccionRecorriendo",
                                 [](benchmark::State& estado) {
                                     for (auto _ : estado)
                                         estado.SetIterationTime(proyeccionRecorriendo(100000, estado));
                                 })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    InformeConCocientes informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    return 0;
}
