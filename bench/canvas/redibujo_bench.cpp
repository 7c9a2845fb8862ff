// Redrawing big drawings on the software GL: a million segments and a
// hundred thousand texts, after a change of view and after a change of one
// figure, drawn through runs of display lists (the canvas's renderer, with
// and without its level of detail) and, side by side, through one display
// list that holds everything.
// Run by hand inside an X server with Mesa's software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/canvas_bench
// With QUORVEL_CAPTURA_BANCO naming a folder, the pictures of the drawings
// (reduced and plain) are written there first.

#include "canvas/canvas_gl.h"
#include "canvas/gl/figura_gl.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/texto_gl.h"
#include "cad/capa.h"
#include "cad/contenedor.h"

#include "bench/comun/banco_gui.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <GL/gl.h>

#include <wx/image.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

namespace {

// Draws every figure of every layer through one display list compiled once:
// the fastest a view change can be on this GL, for comparison.
class RenderListaUnica : public RenderGL {
public:
    ~RenderListaUnica() override {
        if (lista_ != 0)
            glDeleteLists(lista_, 1);
    }
    void dibuja(const Punto3D&, ContenedorFiguras* contenedor, ContextoDibujo* ctx) override {
        if (lista_ == 0) {
            lista_ = glGenLists(1);
            glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
            glEnableClientState(GL_VERTEX_ARRAY);
            glNewList(lista_, GL_COMPILE);
            {
                FiguraGL::LoteCompilacion lote;
                for (int i = 0; i < contenedor->getNumCapas(); ++i)
                    for (cad::Figura* f : contenedor->getCapa(i)->getFiguras())
                        f->dibuja(ctx);
            }
            glEndList();
            glPopClientAttrib();
        }
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glCallList(lista_);
        glPopAttrib();
    }

private:
    GLuint lista_ = 0;
};

// Every figure drawn on its own, glyph by glyph and line by line.
class RenderDirecto : public RenderGL {
public:
    void dibuja(const Punto3D&, ContenedorFiguras* contenedor, ContextoDibujo* ctx) override {
        for (int i = 0; i < contenedor->getNumCapas(); ++i)
            for (cad::Figura* f : contenedor->getCapa(i)->getFiguras())
                f->dibuja(ctx);
    }
};

CapasRenderGL* sinReduccion() {
    auto* r = new CapasRenderGL;
    r->getCache().setReduccion(false);
    return r;
}

struct Banco {
    wxFrame* marco = nullptr;
    CanvasGL* canvas = nullptr;
    ContenedorFiguras segmentos;
    ContenedorFiguras textos;
    std::vector<SegmentoGL*> listaSegmentos;
    std::vector<TextoGL*> listaTextos;
};

Banco* banco = nullptr;

void esperaVentana() {
    for (int i = 0; i < 200 && !banco->canvas->IsShownOnScreen(); ++i) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Short segments laid out as a drawing is made, row after row (each run of
// the renderer then covers one strip of the plan).
void preparaSegmentos() {
    std::mt19937 azar(12345);
    std::uniform_real_distribution<double> desvio(0.0, 1.0), giro(0.0, 6.283185307179586);
    for (int i = 0; i < 1000000; ++i) {
        const Punto3D a((i % 1000) + desvio(azar), (i / 1000) + 0.5 * desvio(azar));
        const double t = giro(azar);
        auto* s = new SegmentoGL(cad::Segmento(a, a + Punto3D(2.0 * std::cos(t), 2.0 * std::sin(t))));
        s->setColor(ColorRGBA(static_cast<uint8_t>(80 + i % 170), 200, static_cast<uint8_t>(i % 255)));
        banco->listaSegmentos.push_back(s);
        banco->segmentos.insertaFigura(s);
    }
}

void preparaTextos() {
    for (int i = 0; i < 100000; ++i) {
        char texto[32];
        std::snprintf(texto, sizeof texto, "PK %d+%03d", i / 1000, i % 1000);
        auto* t = new TextoGL(cad::Texto(Punto3D((i % 316) * 10.0, (i / 316) * 10.0), texto, 2.0, 0));
        banco->listaTextos.push_back(t);
        banco->textos.insertaFigura(t);
    }
}

// The whole drawing (detalle 0) or a window of a third of its width.
void vistaPlanta(ContenedorFiguras& contenedor, RenderGL* render, bool detalle = false) {
    CanvasGL* c = banco->canvas;
    c->setContenedor(&contenedor);
    c->setModo(MODO_PLANTA);
    c->ampliaExtension();
    if (detalle)
        c->amplia(1.0 / 3.0);
    c->setRender(render);
    c->pintaAhora();  // the first drawing compiles what the renderer keeps
    glFinish();
}

// A view change: one pixel of pan, back and forth, then the redraw.
long compilaciones() {
    auto* r = dynamic_cast<CapasRenderGL*>(banco->canvas->getRender());
    return r == nullptr ? 0 : r->getCache().getCompilaciones();
}

void redibujaTrasVista(benchmark::State& estado) {
    CanvasGL* c = banco->canvas;
    const long antes = compilaciones();
    int lado = 1;
    for (auto _ : estado) {
        c->desplaza(lado, 0);
        lado = -lado;
        c->pintaAhora();
        glFinish();
    }
    estado.counters["redibujos/s"] = benchmark::Counter(static_cast<double>(estado.iterations()),
                                                        benchmark::Counter::kIsRate);
    estado.counters["listas/redibujo"] = static_cast<double>(compilaciones() - antes) /
                                         static_cast<double>(estado.iterations());
}

void BM_Segmentos_Vista_Lotes(benchmark::State& estado) {
    vistaPlanta(banco->segmentos, new CapasRenderGL, estado.range(0) != 0);
    redibujaTrasVista(estado);
}

void BM_Segmentos_Vista_LotesSinReduccion(benchmark::State& estado) {
    vistaPlanta(banco->segmentos, sinReduccion(), estado.range(0) != 0);
    redibujaTrasVista(estado);
}

void BM_Segmentos_Vista_ListaUnica(benchmark::State& estado) {
    vistaPlanta(banco->segmentos, new RenderListaUnica, estado.range(0) != 0);
    redibujaTrasVista(estado);
}

// A zoom (in and out by 1%, in turn), then the redraw: every frame at a new
// scale.
void redibujaTrasZoom(benchmark::State& estado) {
    CanvasGL* c = banco->canvas;
    bool dentro = true;
    for (auto _ : estado) {
        c->amplia(dentro ? 1.01 : 1.0 / 1.01);
        dentro = !dentro;
        c->pintaAhora();
        glFinish();
    }
    estado.counters["redibujos/s"] = benchmark::Counter(static_cast<double>(estado.iterations()),
                                                        benchmark::Counter::kIsRate);
}

void BM_Segmentos_Zoom_Lotes(benchmark::State& estado) {
    vistaPlanta(banco->segmentos, new CapasRenderGL, estado.range(0) != 0);
    redibujaTrasZoom(estado);
}

void BM_Segmentos_Zoom_ListaUnica(benchmark::State& estado) {
    vistaPlanta(banco->segmentos, new RenderListaUnica, estado.range(0) != 0);
    redibujaTrasZoom(estado);
}

// One segment moves, then the redraw: the difference with the view change
// is the cost of the change.
void BM_Segmentos_CambioFigura_Lotes(benchmark::State& estado) {
    vistaPlanta(banco->segmentos, new CapasRenderGL, estado.range(0) != 0);
    CanvasGL* c = banco->canvas;
    int i = 0;
    for (auto _ : estado) {
        SegmentoGL* s = banco->listaSegmentos[static_cast<size_t>(i * 7919 % 1000000)];
        Punto3D a, b;
        s->getPuntos(a, b);
        s->setPuntos(a + Punto3D(0.5, 0.0), b + Punto3D(0.5, 0.0));
        ++i;
        c->pintaAhora();
        glFinish();
    }
}

// The cost of a change alone: one segment moves and the cache brings its
// run up to date, without drawing.
void BM_Segmentos_CambioFigura_SoloCache(benchmark::State& estado) {
    vistaPlanta(banco->segmentos, new CapasRenderGL);
    auto* render = static_cast<CapasRenderGL*>(banco->canvas->getRender());
    CapaFiguras* capa = banco->segmentos.getCapa(0);
    ContextoDibujo ctx;
    banco->canvas->haceActual();
    int i = 0;
    for (auto _ : estado) {
        SegmentoGL* s = banco->listaSegmentos[static_cast<size_t>(i * 7919 % 1000000)];
        Punto3D a, b;
        s->getPuntos(a, b);
        s->setPuntos(a + Punto3D(0.5, 0.0), b + Punto3D(0.5, 0.0));
        ++i;
        render->getCache().actualiza(capa, &ctx);
        glFinish();
    }
}

// The compilation of everything, as the first drawing of a drawing does.
template <class Render>
void BM_Segmentos_PrimerDibujo(benchmark::State& estado) {
    for (auto _ : estado)
        vistaPlanta(banco->segmentos, new Render);
}

// Texts: the whole drawing (every text under five pixels, so skipped; 0), a
// window of 270 x 200 units where some 550 texts of 6 pixels show (1), and
// one of 135 x 100 units with some 140 texts of 12 pixels (2).
void vistaTextos(RenderGL* render, int detalle) {
    CanvasGL* c = banco->canvas;
    c->setContenedor(&banco->textos);
    c->setModo(MODO_PLANTA);
    // The extents of a drawing leave its texts out: the window is set here.
    const double lado = detalle == 0 ? 1600.0 : detalle == 1 ? 100.0 : 50.0;
    c->setCentro(detalle ? Punto3D(1500, 1500, 0) : Punto3D(1580, 1580, 0));
    c->setVentanaSolicitada(Rectangulo(-lado, -lado, lado, lado));
    c->setRender(render);  // the single list is compiled for this view
    c->pintaAhora();
    glFinish();
}

void BM_Textos_Vista_Lotes(benchmark::State& estado) {
    vistaTextos(new CapasRenderGL, static_cast<int>(estado.range(0)));
    redibujaTrasVista(estado);
}

void BM_Textos_Vista_ListaUnica(benchmark::State& estado) {
    vistaTextos(new RenderListaUnica, static_cast<int>(estado.range(0)));
    redibujaTrasVista(estado);
}

void BM_Textos_CambioFigura_Lotes(benchmark::State& estado) {
    vistaTextos(new CapasRenderGL, static_cast<int>(estado.range(0)));
    CanvasGL* c = banco->canvas;
    int i = 0;
    for (auto _ : estado) {
        TextoGL* t = banco->listaTextos[static_cast<size_t>(47000 + i % 300)];
        t->setTexto(i % 2 ? "PK 47+001" : "Cambiado");
        ++i;
        c->pintaAhora();
        glFinish();
    }
}

void guarda(const std::string& ruta) {
    wxImage imagen;
    if (banco->canvas->capturaImagen(imagen))
        imagen.Mirror(false).SaveFile(ruta, wxBITMAP_TYPE_PNG);  // rows come bottom first
}

// The drawings as the level of detail draws them and as the plain drawing does.
void capturas(const std::string& carpeta) {
    wxImage::AddHandler(new wxPNGHandler);
    vistaPlanta(banco->segmentos, new CapasRenderGL);
    guarda(carpeta + "/segmentos_reducidos.png");
    vistaPlanta(banco->segmentos, sinReduccion());
    guarda(carpeta + "/segmentos_lineas.png");
    vistaTextos(new CapasRenderGL, 1);
    guarda(carpeta + "/textos_grupos.png");
    vistaTextos(new RenderDirecto, 1);
    guarda(carpeta + "/textos_glifos.png");
    vistaTextos(new CapasRenderGL, 2);
    guarda(carpeta + "/textos_grupos_12px.png");
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Segmentos_PrimerDibujo, CapasRenderGL)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_Segmentos_PrimerDibujo, RenderListaUnica)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Segmentos_Vista_Lotes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Segmentos_Vista_LotesSinReduccion)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Segmentos_Vista_ListaUnica)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Segmentos_Zoom_Lotes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Segmentos_Zoom_ListaUnica)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Segmentos_CambioFigura_Lotes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_Segmentos_CambioFigura_SoloCache)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Textos_Vista_Lotes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Textos_Vista_ListaUnica)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Textos_CambioFigura_Lotes)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

int main(int argc, char** argv) {
    return banco_gui::ejecutaConVentanas(argc, argv, [] {
        banco = new Banco;
        banco->marco = new wxFrame(nullptr, wxID_ANY, "Banco", wxPoint(0, 0), wxDefaultSize);
        banco->canvas = new CanvasGL(banco->marco, CanvasGL::getContextoGL(banco->marco));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(banco->canvas, 1, wxEXPAND);
        banco->marco->SetSizer(sizer);
        banco->marco->SetClientSize(800, 600);
        banco->marco->Show();
        esperaVentana();
        banco->canvas->activaOpcion(OPCION_VISTA_FIJA);
        banco->canvas->desactivaOpcion(OPCION_INDICADOR_EJES);
        const wxSize t = banco->canvas->GetClientSize();
        banco->canvas->setViewport(0, 0, t.x, t.y);
        preparaSegmentos();
        preparaTextos();
        if (const char* carpeta = std::getenv("QUORVEL_CAPTURA_BANCO"))
            capturas(carpeta);
        benchmark::RunSpecifiedBenchmarks();
        banco->canvas->setContenedor(nullptr);
        banco->marco->Destroy();
    });
}
