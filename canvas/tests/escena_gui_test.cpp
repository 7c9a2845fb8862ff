// The scene around the figures: the grid and its labels, colours by layer,
// hidden screen labels, fog, the overlay over the cached scene, the runs of
// display lists, the sky box's pictures, and a picture of a whole drawing.

#include "canvas/tests/soporte_canvas.h"

#include "canvas/gl/figuras_gl.h"
#include "canvas/imagenes.h"
#include "canvas/gl/render_gl.h"
#include "canvas/gl/skybox.h"
#include "canvas/gl/texto_gl.h"
#include "canvas/gl/utilidades_gl.h"
#include "platform/paralelo.h"
#include "cad/registro.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/log.h>

#include <GL/gl.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>

namespace {

using pruebas::Rgb;
using pruebas::VentanaCanvas;

using pruebas::blanco;
using pruebas::rojo;
using pruebas::verde;

TEST(Rejilla, EtiquetasDelEjemploConEscalaYOrigen) {
    VentanaCanvas v(400, 400);
    v.plano(Rectangulo(-5, -5, 5, 5), Punto3D(0, 5, 0));  // visible y from 0 to 10
    CanvasGL* c = v.canvas;
    c->setEscala(1.0, 2.0, 1.0);
    c->setOrigen(Punto3D(0, 100, 0));
    c->activaOpcion(OPCION_REJILLA);
    ASSERT_TRUE(c->pintaAhora());
    std::vector<std::string> textos;
    for (const EtiquetaEscala& e : c->getGrid().getEtiquetasVerticales())
        textos.push_back(e.texto);
    EXPECT_EQ(textos, (std::vector<std::string>{"50.0", "50.5", "51.0", "51.5", "52.0", "52.5", "53.0", "53.5", "54.0",
                                                "54.5", "55.0"}));
    textos.clear();
    for (const EtiquetaEscala& e : c->getGrid().getEtiquetasHorizontales())
        textos.push_back(e.texto);
    EXPECT_EQ(textos.front(), "-5");
    EXPECT_EQ(textos.back(), "5");
    // The labels at the frame's corners would be cut in half: they are not
    // written, the others are, whole.
    textos.clear();
    for (const EtiquetaEscala& e : c->getGrid().getTextosHorizontales())
        textos.push_back(e.texto);
    ASSERT_FALSE(textos.empty());
    EXPECT_NE(textos.front(), "-5");
    EXPECT_NE(textos.back(), "5");
    EXPECT_NE(std::find(textos.begin(), textos.end(), "0"), textos.end());
    textos.clear();
    for (const EtiquetaEscala& e : c->getGrid().getTextosVerticales())
        textos.push_back(e.texto);
    EXPECT_NE(textos.front(), "50.0");
    EXPECT_NE(textos.back(), "55.0");
    // After the renderer the scissor box of the grid is off again.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    // The labels are drawn in the bands and the dashed lines inside.
    const wxImage im = v.captura();
    int blancosBanda = 0, grisesDentro = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const Rgb p = VentanaCanvas::pixel(im, x, y);
            if (x < 25 && blanco(p))
                ++blancosBanda;
            if (x > 80 && x < 320 && y > 80 && y < 320 && p.r == 0xB3 && p.g == 0xB3 && p.b == 0xB3)
                ++grisesDentro;
        }
    EXPECT_GT(blancosBanda, 50);
    EXPECT_GT(grisesDentro, 100);
}

TEST(Rejilla, LasFigurasQuedanDentroDelMarcoYUnaVistaPequenaNoDibujaNada) {
    VentanaCanvas v(400, 400);
    v.plano();
    v.canvas->activaOpcion(OPCION_REJILLA);
    // A red segment across the whole view: clipped to the inner frame.
    auto* s = new SegmentoGL(cad::Segmento(Punto3D(-10, 0.025), Punto3D(10, 0.025)));
    s->setColor(ColorRGBA(0xFF0000FFu));
    v.contenedor.insertaFigura(s);
    const wxImage im = v.captura();
    EXPECT_TRUE(rojo(VentanaCanvas::pixel(im, 200, 200)));
    EXPECT_FALSE(VentanaCanvas::hayCerca(im, 3, 200, 2, rojo));
    EXPECT_FALSE(VentanaCanvas::hayCerca(im, 397, 200, 2, rojo));

    ASSERT_TRUE(v.canvas->haceActual());
    GLint antes = 0, despues = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &antes);
    ContextoDibujo ctx;
    ctx.ancho = 60;
    ctx.alto = 60;
    ctx.ventana = Rectangulo(-5, -5, 5, 5);
    ctx.tamanoPixel = 10.0f / 60.0f;
    v.canvas->getGrid().dibuja(&ctx);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &despues);
    EXPECT_EQ(antes, despues);
    EXPECT_TRUE(v.canvas->getGrid().getEtiquetasVerticales().empty());
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST(Capas, UnaFiguraPorCapaEnUnaCapaRojaSeDibujaRoja) {
    VentanaCanvas v(400, 400);
    v.plano();
    v.contenedor.insertaCapa("roja", 1, true);  // colour index 1: red
    auto* s = new SegmentoGL(cad::Segmento(Punto3D(-5, 0.025), Punto3D(5, 0.025)));
    ASSERT_EQ(s->getIndiceColor(), 256);
    v.contenedor.insertaFigura(s, "roja");
    const wxImage im = v.captura();
    EXPECT_TRUE(rojo(VentanaCanvas::pixel(im, 200, 200)));
    EXPECT_EQ(s->getIndiceColor(), 256);
    // A change of the layer's colour shows at the next drawing.
    v.contenedor.getCapa("roja")->setIndiceColor(3);  // green
    EXPECT_TRUE(verde(VentanaCanvas::pixel(v.captura(), 200, 200)));
    // A hidden layer draws nothing.
    v.contenedor.setCapaVisible(v.contenedor.getNumCapas() - 1, false);
    EXPECT_TRUE(pruebas::esNegro(VentanaCanvas::pixel(v.captura(), 200, 200)));
}

// The buffer record of a figure (what the clipboard keeps of it).
std::vector<uint8_t> registro(const cad::Figura& figura) {
    std::vector<uint8_t> bytes;
    cad::EscritorBytes escritor(bytes);
    figura.guardaDatos(escritor);
    return bytes;
}

// Painting never changes a figure: each kind coloured by layer draws in the
// layer's colour and keeps its own, so its record is the same byte for byte
// before and after a paint.
TEST(Capas, PintarNoCambiaElRegistroDeUnaFiguraPorCapa) {
    VentanaCanvas v(400, 400);
    v.plano();
    v.contenedor.insertaCapa("roja", 1, true);
    cad::Polilinea quebrada;
    quebrada.anadeVertice(Punto3D(-9, 4));
    quebrada.anadeVertice(Punto3D(-6, 6));
    quebrada.anadeVertice(Punto3D(-3, 4));
    cad::Polilinea parcela;
    parcela.anadeVertice(Punto3D(1, 1));
    parcela.anadeVertice(Punto3D(4, 1));
    parcela.anadeVertice(Punto3D(4, 4));
    parcela.setCerrada(true);
    cad::Lineas lineas;
    lineas.insertaLinea(Punto3D(-9, 0), Punto3D(-3, 0));
    lineas.insertaLinea(Punto3D(-9, -1), Punto3D(-3, -1));
    cad::Puntos puntos;
    puntos.insertaPunto(Punto3D(6, -2));
    cad::Arco arco;
    arco.setCentro(Punto3D(6, -6));
    arco.setInicio(Punto3D(8, -6));
    arco.setFin(Punto3D(4, -6));
    auto* pantalla = new TextoGL(cad::Texto(Punto3D(-6, -8), "MMMM", 1.0, 0));
    pantalla->setModo(cad::Texto::MODO_PANTALLA);
    // The overlap pass marks every screen-size text it examines (a flag of
    // the record): set beforehand, so the whole record compares.
    pantalla->marca(cad::FIGURA_EXAMINADA);
    struct Fila {
        const char* nombre;
        cad::Figura* figura;
        Punto3D sobre;  // a point of its drawing
    };
    const std::vector<Fila> filas = {
        {"segmento", new SegmentoGL(cad::Segmento(Punto3D(-9, 8), Punto3D(-3, 8))), Punto3D(-6, 8)},
        {"polilinea", new PolilineaGL(quebrada), Punto3D(-6, 6)},
        {"poligono", new PoligonoGL(parcela), Punto3D(4, 2.5)},
        {"lineas", new LineasGL(lineas), Punto3D(-6, 0)},
        {"puntos", new PuntosGL(puntos), Punto3D(6, -2)},
        {"circulo", new CirculoGL(cad::Circulo(Punto3D(6, 6), 2.0)), Punto3D(8, 6)},
        {"arco", new ArcoGL(arco), Punto3D(6, -4)},
        {"texto de dibujo", new TextoGL(cad::Texto(Punto3D(-1, -6), "I", 3.0, 0)), Punto3D(-0.7, -4.5)},
        {"texto de pantalla", pantalla, Punto3D(-6, -8)},
    };
    std::vector<std::vector<uint8_t>> antes;
    for (const Fila& f : filas) {
        ASSERT_EQ(f.figura->getIndiceColor(), cad::INDICE_POR_CAPA) << f.nombre;
        v.contenedor.insertaFigura(f.figura, "roja");
        antes.push_back(registro(*f.figura));
    }
    const wxImage im = v.captura();
    EXPECT_EQ(VentanaCanvas::cuenta(im, blanco), 0) << "a figure drew in its own colour, not its layer's";
    for (size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE(filas[i].nombre);
        EXPECT_EQ(registro(*filas[i].figura), antes[i]);
        EXPECT_EQ(filas[i].figura->getColor(), ColorRGBA(0xFFFFFFFFu));
        const wxPoint p = v.pixelDe(filas[i].sobre.x, filas[i].sobre.y);
        EXPECT_TRUE(VentanaCanvas::hayCerca(im, p.x, p.y, 4, rojo));
    }
}

TEST(Capas, DeDosEtiquetasSolapadasSoloSeDibujaLaDeMenorPrioridad) {
    VentanaCanvas v(400, 400);
    v.plano();
    const auto etiqueta = [&](uint32_t color, uint32_t prioridad, int32_t modo) {
        auto* t = new TextoGL(cad::Texto(Punto3D(0, 0), "MMMM", 1.0, 0));
        t->setModo(modo);
        t->setPrioridad(prioridad);
        t->setColor(ColorRGBA(color));
        v.contenedor.insertaFigura(t);
        return t;
    };
    TextoGL* segunda = etiqueta(0x00FF00FFu, 2, cad::Texto::MODO_PANTALLA);
    TextoGL* primera = etiqueta(0xFF0000FFu, 1, cad::Texto::MODO_PANTALLA);
    TextoGL* dibujo = etiqueta(0xFFFFFFFFu, 5, cad::Texto::MODO_DIBUJO);
    const wxImage im = v.captura();
    EXPECT_TRUE(segunda->getFlags() & cad::FIGURA_OCULTA);
    EXPECT_FALSE(primera->getFlags() & cad::FIGURA_OCULTA);
    EXPECT_FALSE(dibujo->getFlags() & cad::FIGURA_OCULTA);
    EXPECT_GT(VentanaCanvas::cuenta(im, rojo), 20);
    EXPECT_EQ(VentanaCanvas::cuenta(im, verde), 0);
}

// Paints of one view with nothing changed keep the last pass over the
// overlapping labels; a moved label, another window or a hidden layer make
// it again, and the labels then show what the new view needs.
TEST(Capas, LasEtiquetasSolapadasSeRehacenSoloSiAlgoCambia) {
    VentanaCanvas v(400, 400);
    v.plano();
    const auto etiqueta = [&](uint32_t prioridad, const char* capa) {
        auto* t = new TextoGL(cad::Texto(Punto3D(0, 0), "MMMM", 1.0, 0));
        t->setModo(cad::Texto::MODO_PANTALLA);
        t->setPrioridad(prioridad);
        v.contenedor.insertaFigura(t, capa);
        return t;
    };
    v.contenedor.insertaCapa("una", 7, true);
    v.contenedor.insertaCapa("otra", 7, true);
    TextoGL* segunda = etiqueta(2, "una");
    TextoGL* primera = etiqueta(1, "otra");
    auto* render = dynamic_cast<CapasRenderGL*>(v.canvas->getRender());
    ASSERT_NE(render, nullptr);
    v.captura();
    const long pases = render->getPasesSolapados();
    EXPECT_TRUE(segunda->getFlags() & cad::FIGURA_OCULTA);
    v.captura();
    v.captura();
    EXPECT_EQ(render->getPasesSolapados(), pases) << "nothing changed";
    EXPECT_TRUE(segunda->getFlags() & cad::FIGURA_OCULTA);

    primera->traslada(Punto3D(8, 8, 0));  // now far from the other
    v.captura();
    EXPECT_EQ(render->getPasesSolapados(), pases + 1);
    EXPECT_FALSE(segunda->getFlags() & cad::FIGURA_OCULTA);
    EXPECT_FALSE(primera->getFlags() & cad::FIGURA_OCULTA);

    primera->traslada(Punto3D(-8, -8, 0));
    v.captura();
    EXPECT_TRUE(segunda->getFlags() & cad::FIGURA_OCULTA);
    v.plano(Rectangulo(-1000, -1000, 1000, 1000));  // another window, other pixels
    v.captura();
    EXPECT_EQ(render->getPasesSolapados(), pases + 3);
    v.contenedor.getCapa("otra")->setVisible(false);
    v.captura();
    EXPECT_EQ(render->getPasesSolapados(), pases + 4);
    EXPECT_FALSE(segunda->getFlags() & cad::FIGURA_OCULTA) << "its rival is on a hidden layer";
}

// A label freed and another made at its address and place in the layer,
// without a change notification (as figures made on worker threads): the
// overlap pass is worked out again for the new label.
TEST(Capas, UnaEtiquetaNuevaEnLaDireccionDeUnaBorradaRehaceLasSolapadas) {
    VentanaCanvas v(400, 400);
    v.plano();
    const auto etiqueta = [](const Punto3D& donde, uint32_t prioridad, uint32_t color) {
        auto t = std::make_unique<TextoGL>(cad::Texto(donde, "MMMM", 1.0, 0));
        t->setModo(cad::Texto::MODO_PANTALLA);
        t->setPrioridad(prioridad);
        t->setColor(ColorRGBA(color));
        return t;
    };
    const std::unique_ptr<TextoGL> lejos = etiqueta(Punto3D(7, 7), 1, 0xFF0000FFu);
    void* memoria = TextoGL::operator new(sizeof(TextoGL));
    auto* primera = new (memoria) TextoGL(*etiqueta(Punto3D(0, 0), 1, 0xFF0000FFu));
    v.contenedor.insertaFigura(primera);
    TextoGL* segunda = etiqueta(Punto3D(0, 0), 2, 0x00FF00FFu).release();
    v.contenedor.insertaFigura(segunda);
    v.captura();
    ASSERT_TRUE(segunda->getFlags() & cad::FIGURA_OCULTA);

    CapaFiguras* capa = v.contenedor.getCapa(0);
    const int indice = capa->indiceDe(primera);
    primera->~TextoGL();                          // leaves the layer
    auto* nueva = new (memoria) TextoGL(*lejos);  // a copy: no notification
    capa->insertaFiguraEn(indice, nueva);
    ASSERT_EQ(static_cast<void*>(nueva), memoria);
    const wxImage im = v.captura();
    EXPECT_FALSE(segunda->getFlags() & cad::FIGURA_OCULTA) << "its rival went away";
    EXPECT_GT(VentanaCanvas::cuenta(im, verde), 10);
    EXPECT_GT(VentanaCanvas::cuenta(im, rojo), 10);
}

TEST(Niebla, ModosDeGL) {
    VentanaCanvas v(100, 100);
    ASSERT_TRUE(v.canvas->haceActual());
    ConfigNiebla niebla;
    niebla.modo = ConfigNiebla::LINEAL;
    niebla.aplica();
    GLint modo = 0;
    GLfloat inicio = 0, fin = 0, densidad = 0;
    glGetIntegerv(GL_FOG_MODE, &modo);
    glGetFloatv(GL_FOG_START, &inicio);
    glGetFloatv(GL_FOG_END, &fin);
    EXPECT_EQ(modo, GL_LINEAR);
    EXPECT_FLOAT_EQ(inicio, 50.0f);
    EXPECT_FLOAT_EQ(fin, 250.0f);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    niebla.modo = ConfigNiebla::EXPONENCIAL;
    niebla.aplica();
    glGetIntegerv(GL_FOG_MODE, &modo);
    glGetFloatv(GL_FOG_DENSITY, &densidad);
    EXPECT_EQ(modo, GL_EXP);
    EXPECT_FLOAT_EQ(densidad, 0.001f);
    niebla.modo = 7;  // outside the table: off
    niebla.aplica();
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    ConfigLuces luces;
    glEnable(GL_LIGHTING);
    luces.aplica();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

// A tool that draws a filled rubber band while asked to.
class EstadoBanda : public Estado {
public:
    EstadoBanda() : Estado("Banda", idEstado("BAND")) {}
    Estado* clona() const override { return new EstadoBanda(*this); }
    bool dibuja(ContextoDibujo*) override {
        if (!activa_)
            return false;
        glColor3f(0.0f, 0.0f, 1.0f);
        dibujaRectangulo(100, 120, 300, 260, true);
        return true;
    }
    bool activa_ = false;
};

std::vector<unsigned char> leeBufferTrasero(int w, int h) {
    std::vector<unsigned char> pixeles(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixeles.data());
    return pixeles;
}

TEST(Superpuesto, UnaBandaDibujadaYQuitadaDejaLaEscenaComoEstaba) {
    VentanaCanvas v(400, 400);
    v.plano();
    v.canvas->activaOpcion(OPCION_REJILLA | OPCION_EJES);
    auto* c = new CirculoGL(cad::Circulo(Punto3D(0, 0), 5.0));
    c->setColor(ColorRGBA(0xFF0000FFu));
    v.contenedor.insertaFigura(c);
    auto* banda = new EstadoBanda;
    v.canvas->getEstado().cambiaEstado(banda);
    ASSERT_TRUE(v.canvas->pintaAhora());

    ASSERT_TRUE(v.canvas->componeSuperpuesto());
    const auto escena = leeBufferTrasero(400, 400);
    banda->activa_ = true;
    ASSERT_TRUE(v.canvas->componeSuperpuesto());
    const auto conBanda = leeBufferTrasero(400, 400);
    banda->activa_ = false;
    ASSERT_TRUE(v.canvas->componeSuperpuesto());
    const auto despues = leeBufferTrasero(400, 400);

    // The band is there, over the scene and only where it was drawn.
    size_t distintos = 0, fuera = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const size_t i = (static_cast<size_t>(y) * 400 + x) * 3;
            const bool cambia = conBanda[i] != escena[i] || conBanda[i + 1] != escena[i + 1] ||
                                conBanda[i + 2] != escena[i + 2];
            distintos += cambia;
            if (cambia && (x < 99 || x > 301 || y < 119 || y > 261))
                ++fuera;
        }
    EXPECT_GT(distintos, 20000u);
    EXPECT_EQ(fuera, 0u);
    EXPECT_TRUE(despues == escena);
    v.canvas->dibujaSuperpuesto();  // and shown, without a full repaint
}

// 2,500 grey horizontal segments packed between x -9 and -8 (three runs),
// drawn once; the cache is none when the canvas has no layer renderer.
struct TresLotes {
    std::vector<SegmentoGL*> segmentos;
    CacheLotes* cache = nullptr;
};
TresLotes pintaTresLotes(VentanaCanvas& v) {
    v.plano();
    TresLotes r;
    for (int i = 0; i < 2500; ++i) {
        const double y = -9 + (i % 1000) * 0.018;
        auto* s = new SegmentoGL(cad::Segmento(Punto3D(-9, y), Punto3D(-8, y)));
        s->setColor(ColorRGBA(0x404040FFu));
        r.segmentos.push_back(s);
        v.contenedor.insertaFigura(s);
    }
    if (auto* render = dynamic_cast<CapasRenderGL*>(v.canvas->getRender()))
        r.cache = &render->getCache();
    EXPECT_TRUE(v.canvas->pintaAhora());
    EXPECT_TRUE(r.cache != nullptr && r.cache->getNumLotes() == 3);
    return r;
}

TEST(Lotes, UnCambioRecompilaSoloSuLote) {
    VentanaCanvas v(400, 400);
    const TresLotes lotes = pintaTresLotes(v);
    ASSERT_NE(lotes.cache, nullptr);
    CacheLotes& cache = *lotes.cache;
    const std::vector<SegmentoGL*>& segmentos = lotes.segmentos;
    const long antes = cache.getCompilaciones();
    ASSERT_TRUE(v.canvas->pintaAhora());  // a repaint compiles nothing
    EXPECT_EQ(cache.getCompilaciones(), antes);

    // One figure moves: its run alone is compiled again, and it is drawn
    // where it went.
    segmentos[1500]->setPuntos(Punto3D(2, 0.025), Punto3D(6, 0.025));
    segmentos[1500]->setColor(ColorRGBA(0xFF0000FFu));
    const wxImage im = v.captura();
    EXPECT_EQ(cache.getCompilaciones(), antes + 1);
    EXPECT_TRUE(rojo(VentanaCanvas::pixel(im, v.pixelDe(4, 0.025).x, v.pixelDe(4, 0.025).y)));

    // A selection shows at once.
    segmentos[1500]->setFlags(cad::FIGURA_SELECCIONABLE);
    segmentos[1500]->marca(cad::FIGURA_SELECCIONADA);
    EXPECT_TRUE(VentanaCanvas::hayCerca(v.captura(), v.pixelDe(6, 0.025).x, v.pixelDe(6, 0.025).y, 4, verde));
    EXPECT_EQ(cache.getCompilaciones(), antes + 2);
    segmentos[1500]->desmarca(cad::FIGURA_SELECCIONADA);
    ASSERT_TRUE(v.canvas->pintaAhora());

    // Deleting a figure in the middle rebuilds the runs around it only.
    const long antesDeBorrar = cache.getCompilaciones();
    delete segmentos[1200];
    ASSERT_TRUE(v.canvas->pintaAhora());
    EXPECT_LE(cache.getCompilaciones(), antesDeBorrar + 2);
    EXPECT_EQ(cache.getNumLotes(), 3);
    // Appending fills the short last run.
    const long antesDeAnadir = cache.getCompilaciones();
    v.contenedor.insertaFigura(new SegmentoGL(cad::Segmento(Punto3D(0, 0), Punto3D(1, 1))));
    ASSERT_TRUE(v.canvas->pintaAhora());
    EXPECT_EQ(cache.getCompilaciones(), antesDeAnadir + 1);
    EXPECT_EQ(cache.getNumLotes(), 3);
}

// Figures of a drawn layer changed side by side (each by one thread) are
// not named to the cache, which hears of them once after the work: every
// run is compiled again at the next paint, and the picture shows the change.
TEST(Lotes, CambiosHechosEnParaleloRecompilanAlPintar) {
    VentanaCanvas v(400, 400);
    const TresLotes lotes = pintaTresLotes(v);
    ASSERT_NE(lotes.cache, nullptr);
    const long antes = lotes.cache->getCompilaciones();
    const uint64_t cambios = CacheLotes::getCambios();

    plataforma::enParalelo(
        lotes.segmentos.size(),
        [&](size_t desde, size_t hasta) {
            for (size_t i = desde; i < hasta; ++i)
                lotes.segmentos[i]->setColor(ColorRGBA(0xFF0000FFu));
        },
        1);
    EXPECT_EQ(CacheLotes::getCambios(), cambios + 1);
    const wxImage im = v.captura();
    EXPECT_EQ(lotes.cache->getCompilaciones(), antes + 3);
    const wxPoint p = v.pixelDe(-8.5, -9 + 500 * 0.018);
    EXPECT_TRUE(rojo(VentanaCanvas::pixel(im, p.x, p.y)));
}

// A figure freed and a new one made at its address and place in the layer
// before the next paint (with no change notification in between): the run
// that held the freed figure is compiled again, so the old line goes and
// the new one shows.
TEST(Lotes, UnaFiguraNuevaEnLaDireccionDeUnaBorradaSeDibujaEnSuLugar) {
    VentanaCanvas v(400, 400);
    v.plano();
    CapaFiguras* capa = v.contenedor.getCapa(0);
    for (int i = 0; i < 5; ++i)
        v.contenedor.insertaFigura(new SegmentoGL(cad::Segmento(Punto3D(-9, -9 + i), Punto3D(-8, -9 + i))));
    void* memoria = ::operator new(sizeof(SegmentoGL));
    auto* vieja = new (memoria) SegmentoGL(cad::Segmento(Punto3D(-5, 5.025), Punto3D(5, 5.025)));
    capa->insertaFiguraEn(2, vieja);
    auto* render = dynamic_cast<CapasRenderGL*>(v.canvas->getRender());
    ASSERT_NE(render, nullptr);
    const wxPoint arriba = v.pixelDe(0, 5.025), abajo = v.pixelDe(0, -5.025);
    wxImage im = v.captura();
    ASSERT_TRUE(blanco(VentanaCanvas::pixel(im, arriba.x, arriba.y)));
    ASSERT_TRUE(pruebas::esNegro(VentanaCanvas::pixel(im, abajo.x, abajo.y)));
    const long compiladas = render->getCache().getCompilaciones();

    vieja->~SegmentoGL();  // leaves the layer
    auto* nueva = new (memoria) SegmentoGL(cad::Segmento(Punto3D(-5, -5.025), Punto3D(5, -5.025)));
    capa->insertaFiguraEn(2, nueva);
    ASSERT_EQ(static_cast<void*>(nueva), memoria);
    ASSERT_EQ(capa->getFigura(2), nueva);
    im = v.captura();
    EXPECT_TRUE(pruebas::esNegro(VentanaCanvas::pixel(im, arriba.x, arriba.y))) << "the freed figure still shows";
    EXPECT_TRUE(blanco(VentanaCanvas::pixel(im, abajo.x, abajo.y))) << "the new figure does not show";
    EXPECT_GT(render->getCache().getCompilaciones(), compiladas);
}

// A figure of a hidden layer freed and a new one made at its address in
// another layer: a change of the new figure recompiles the new figure's run,
// whichever of the two layers the cache looks at first (the hidden layer's
// runs are not matched again while it is hidden).
TEST(Lotes, UnaFiguraEnLaDireccionDeOtraDeUnaCapaOcultaSeVeCambiar) {
    for (const bool viejaPrimero : {true, false}) {
        SCOPED_TRACE(viejaPrimero ? "la capa oculta antes" : "la capa oculta despues");
        VentanaCanvas v(400, 400);
        v.plano();
        v.contenedor.insertaCapa("a", 7, true);
        v.contenedor.insertaCapa("b", 7, true);
        const char* capaVieja = viejaPrimero ? "a" : "b";
        const char* capaNueva = viejaPrimero ? "b" : "a";
        void* memoria = ::operator new(sizeof(SegmentoGL));
        auto* vieja = new (memoria) SegmentoGL(cad::Segmento(Punto3D(-5, 5.025), Punto3D(5, 5.025)));
        v.contenedor.insertaFigura(vieja, capaVieja);
        v.contenedor.insertaFigura(new SegmentoGL(cad::Segmento(Punto3D(-9, -9), Punto3D(-8, -9))), capaNueva);
        v.captura();
        v.contenedor.getCapa(capaVieja)->setVisible(false);
        vieja->~SegmentoGL();
        auto* nueva = new (memoria) SegmentoGL(cad::Segmento(Punto3D(-5, -5.025), Punto3D(5, -5.025)));
        v.contenedor.insertaFigura(nueva, capaNueva);
        ASSERT_EQ(static_cast<void*>(nueva), memoria);
        const wxPoint antes = v.pixelDe(0, -5.025), despues = v.pixelDe(0, -7.025);
        ASSERT_TRUE(blanco(VentanaCanvas::pixel(v.captura(), antes.x, antes.y)));

        nueva->setPuntos(Punto3D(-5, -7.025), Punto3D(5, -7.025));
        const wxImage im = v.captura();
        EXPECT_TRUE(pruebas::esNegro(VentanaCanvas::pixel(im, antes.x, antes.y)));
        EXPECT_TRUE(blanco(VentanaCanvas::pixel(im, despues.x, despues.y)));
    }
}

class ContadorErrores : public wxLog {
public:
    int errores = 0;

protected:
    void DoLogRecord(wxLogLevel nivel, const wxString&, const wxLogRecordInfo&) override {
        if (nivel == wxLOG_Error)
            ++errores;
    }
};

TEST(Cielo, CarasQueFaltanImagenesGrandesYCabecerasDesmesuradas) {
    VentanaCanvas v(100, 100);
    ASSERT_TRUE(v.canvas->haceActual());
    pruebas::CarpetaTemporal carpeta;
    wxImage cara(4, 4);
    cara.SetRGB(1, 1, 0, 1, 0);
    wxInitAllImageHandlers();
    ASSERT_TRUE(cara.SaveFile(wxString::FromUTF8(carpeta / "Derecha.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(cara.SaveFile(wxString::FromUTF8(carpeta / "Delante.png"), wxBITMAP_TYPE_PNG));

    auto* contador = new ContadorErrores;
    wxLog* anterior = wxLog::SetActiveTarget(contador);
    SkyBox cielo;
    cargaCielo(cielo, carpeta.ruta().c_str(), true);
    EXPECT_EQ(contador->errores, 0);
    const uint32_t primera = cielo.getTextura(SkyBox::DERECHA);
    cargaCielo(cielo, carpeta.ruta().c_str(), false);
    EXPECT_EQ(contador->errores, 4);
    EXPECT_TRUE(cielo.estaCargada());
    EXPECT_TRUE(glIsTexture(cielo.getTextura(SkyBox::DERECHA)));
    (void)primera;
    wxLog::SetActiveTarget(anterior);
    delete contador;

    for (const auto& [dado, esperado] : {std::pair<float, float>{0.7f, 0.5f}, {-2.0f, -0.5f}, {0.25f, 0.25f}}) {
        cielo.setDesplazamiento(dado);
        EXPECT_FLOAT_EQ(cielo.getDesplazamiento(), esperado);
    }

    ImagenRGBA imagen;
    double escala = 0;
    ASSERT_TRUE(cargaImagen((carpeta / "Derecha.png").c_str(), &imagen, empaquetaColor(0, 1, 0, 255), &escala));
    EXPECT_EQ(imagen.getPixel(1, 1), 0x00010000u);  // the transparent colour lost its alpha
    EXPECT_EQ(imagen.getPixel(0, 0) & 0xFF, 0xFFu);

    wxImage ancha(8002, 2);
    ASSERT_TRUE(ancha.SaveFile(wxString::FromUTF8(carpeta / "ancha.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(cargaImagen((carpeta / "ancha.png").c_str(), &imagen, 0, &escala));
    EXPECT_EQ(imagen.getAncho(), 4001);
    EXPECT_EQ(imagen.getAlto(), 1);
    EXPECT_DOUBLE_EQ(escala, 2.0);

    // A header that declares 60000 x 60000 pixels is refused before decoding.
    const unsigned char cabecera[] = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1A, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                      'R',  0,   0,   0xEA, 0x60, 0,    0,    0xEA, 0x60, 8, 2, 0,  0,   0};
    std::ofstream(carpeta / "bomba.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(cabecera), sizeof cabecera);
    EXPECT_FALSE(cargaImagen((carpeta / "bomba.png").c_str(), &imagen, 0, &escala));
    EXPECT_FALSE(cargaImagen((carpeta / "no-existe.png").c_str(), &imagen, 0, &escala));
}

// A drawing with every kind, the grid, the axes and texts; the picture is
// written where QUORVEL_CAPTURA says, for a person to look at.
TEST(Captura, DibujoConTodasLasFiguras) {
    VentanaCanvas v(800, 600);
    v.plano(Rectangulo(-60, -60, 60, 60), Punto3D(50, 40, 0));
    CanvasGL* c = v.canvas;
    c->activaOpcion(OPCION_REJILLA | OPCION_EJES);
    v.contenedor.insertaCapa("eje", 1, true);
    v.contenedor.insertaCapa("bordes", 3, true);
    v.contenedor.insertaCapa("textos", 2, true);
    cad::Polilinea eje;
    eje.anadeVertice(Punto3D(0, 0));
    eje.anadeVertice(Punto3D(40, 10), -0.25);
    eje.anadeVertice(Punto3D(80, 60));
    eje.anadeVertice(Punto3D(110, 70));
    auto* pEje = new PolilineaGL(eje);
    pEje->setGrosor(2.0f);
    v.contenedor.insertaFigura(pEje, "eje");
    cad::Lineas bordes;
    for (int i = 0; i <= 10; ++i)
        bordes.insertaLinea(Punto3D(i * 10.0, -10), Punto3D(i * 10.0, -5));
    v.contenedor.insertaFigura(new LineasGL(bordes), "bordes");
    cad::Puntos puntos;
    for (int i = 0; i < 8; ++i)
        puntos.insertaPunto(Punto3D(10 + i * 12.0, 85));
    auto* pp = new PuntosGL(puntos);
    pp->setEstiloPunto(4);
    pp->setColor(ColorRGBA(0xFFFF00FFu));
    v.contenedor.insertaFigura(pp, "bordes");
    auto* seg = new SegmentoGL(cad::Segmento(Punto3D(0, 30), Punto3D(30, 50)));
    seg->setColor(ColorRGBA(0x00FFFFFFu));
    v.contenedor.insertaFigura(seg);
    v.contenedor.insertaFigura(new CirculoGL(cad::Circulo(Punto3D(20, 60), 8.0)), "bordes");
    cad::Arco arco;
    arco.setCentro(Punto3D(90, 20));
    arco.setInicio(Punto3D(100, 20));
    arco.setFin(Punto3D(80, 20));
    v.contenedor.insertaFigura(new ArcoGL(arco), "eje");
    cad::Polilinea parcela;
    parcela.anadeVertice(Punto3D(55, -2));
    parcela.anadeVertice(Punto3D(75, -2));
    parcela.anadeVertice(Punto3D(70, 12));
    parcela.anadeVertice(Punto3D(58, 8));
    parcela.setCerrada(true);
    auto* pol = new PoligonoGL(parcela);
    pol->setColor(ColorRGBA(0x3060C0FFu));
    v.contenedor.insertaFigura(pol);
    auto* titulo = new TextoGL(cad::Texto(Punto3D(52, 74), "Eje 1: planta", 4.0, 0));
    v.contenedor.insertaFigura(titulo, "textos");
    auto* pk = new TextoGL(cad::Texto(Punto3D(40, 10), "PK 0+040", 1.0, 0));
    pk->setModo(cad::Texto::MODO_PANTALLA);
    pk->setAngulo(14.0);
    pk->setSeparacionPixels(6);
    pk->setMarco(true);
    v.contenedor.insertaFigura(pk, "textos");
    auto* nota = new Texto2DGL;
    nota->setTexto("Radio 40 m");
    nota->setPunto(Punto3D(86, 26));
    nota->setColor(ColorRGBA(0xFF8080FFu));
    v.contenedor.insertaFigura(nota);

    wxImage imagen;
    ASSERT_TRUE(c->capturaImagen(imagen));
    EXPECT_GT(VentanaCanvas::cuenta(imagen, [](Rgb p) { return !pruebas::esNegro(p); }), 3000);
    if (const char* ruta = std::getenv("QUORVEL_CAPTURA")) {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        EXPECT_TRUE(imagen.Mirror(false).SaveFile(wxString::FromUTF8(ruta), wxBITMAP_TYPE_PNG));
    }
}

}  // namespace

namespace {

TEST(Lotes, UnGrupoDeTextosDeMundoSigueLaEscalaYLosCambios) {
    VentanaCanvas v(400, 400);
    v.plano();  // 0.05 units per pixel
    auto* render = dynamic_cast<CapasRenderGL*>(v.canvas->getRender());
    ASSERT_NE(render, nullptr);
    std::vector<TextoGL*> textos;
    for (int i = 0; i < 3; ++i) {
        auto* t = new TextoGL(cad::Texto(Punto3D(-8, -6 + 5.0 * i), "HHHH", i == 0 ? 2.0 : 0.5, 0));
        t->setColor(ColorRGBA(0xFFFFFFFFu));
        textos.push_back(t);
        v.contenedor.insertaFigura(t);
    }
    const auto blancosEn = [&](const wxImage& im, int i) {
        const wxPoint p = v.pixelDe(-8, -6 + 5.0 * i);
        int n = 0;
        for (int y = p.y; y < p.y + 45; ++y)
            for (int x = p.x; x < p.x + 180; ++x)
                n += blanco(VentanaCanvas::pixel(im, x, y)) ? 1 : 0;
        return n;
    };
    wxImage im = v.captura();
    EXPECT_GT(blancosEn(im, 0), 100);
    EXPECT_GT(blancosEn(im, 1), 10);  // 10 pixels high
    const long compiladas = render->getCache().getCompilaciones();
    v.captura();
    EXPECT_EQ(render->getCache().getCompilaciones(), compiladas);  // same scale, same list

    // At 0.125 units per pixel the small texts are 4 pixels high: gone.
    v.plano(Rectangulo(-25, -25, 25, 25), Punto3D(-15, 0, 0));
    im = v.captura();
    EXPECT_EQ(render->getCache().getCompilaciones(), compiladas + 1);
    const wxPoint p1 = v.pixelDe(-8, -1);
    EXPECT_FALSE(VentanaCanvas::hayCerca(im, p1.x + 8, p1.y + 2, 6, blanco));
    const wxPoint p0 = v.pixelDe(-8, -6);
    EXPECT_TRUE(VentanaCanvas::hayCerca(im, p0.x + 4, p0.y + 4, 6, blanco));

    // A changed text shows at once.
    v.plano();
    textos[0]->setColor(ColorRGBA(0xFF0000FFu));
    im = v.captura();
    int rojos = 0;
    const wxPoint q = v.pixelDe(-8, -6);
    for (int y = q.y; y < q.y + 45; ++y)
        for (int x = q.x; x < q.x + 180; ++x)
            rojos += rojo(VentanaCanvas::pixel(im, x, y)) ? 1 : 0;
    EXPECT_GT(rojos, 100);
}

}  // namespace
