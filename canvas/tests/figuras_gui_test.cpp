// Every GL figure kind drawn in a known plan view lights the expected pixels
// (read back from the canvas), and a GL selection pass over each kind gives
// the name tables of the figures, decoded through the id registry.

#include "canvas/tests/soporte_canvas.h"

#include "canvas/gl/fabrica_gl.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/nombres_gl.h"
#include "canvas/gl/texto_gl.h"
#include "cad/comandos.h"
#include "cad/malla.h"
#include "platform/testsupport/soporte_gui.h"

#include <FTGL/ftgl.h>
#include <gtest/gtest.h>

#include <cmath>

#include <GL/glu.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using pruebas::Rgb;
using pruebas::VentanaCanvas;

using pruebas::blanco;
using pruebas::rojo;
using pruebas::verde;
bool encendido(Rgb c) { return !pruebas::esNegro(c); }

// The arc of radius 2 about (5, -6) over the top, from (7, -6) to (3, -6).
ArcoGL* arcoDePrueba() {
    cad::Arco arco;
    arco.setCentro(Punto3D(5, -6));
    arco.setInicio(Punto3D(7, -6));
    arco.setFin(Punto3D(3, -6));
    return new ArcoGL(arco);
}

template <class F>
F* conColor(F* figura, uint32_t color) {
    figura->setColor(ColorRGBA(color));
    return figura;
}

class FigurasEnPlanta : public ::testing::Test {
protected:
    // 400 x 400 pixels over (-10, -10)-(10, 10): 20 pixels per unit.
    void SetUp() override { v.plano(); }
    bool cerca(const wxImage& im, double x, double y, bool (*prueba)(Rgb), int radio = 1) {
        const wxPoint p = v.pixelDe(x, y);
        return VentanaCanvas::hayCerca(im, p.x, p.y, radio, prueba);
    }
    VentanaCanvas v;
};

TEST_F(FigurasEnPlanta, CadaClaseEnciendeSusPixeles) {
    cad::Puntos puntos;
    puntos.insertaPunto(Punto3D(-8.975, 8.975, 0));
    v.contenedor.insertaFigura(conColor(new PuntosGL(puntos), 0xFF0000FF));
    v.contenedor.insertaFigura(conColor(new SegmentoGL(cad::Segmento(Punto3D(-9, 6), Punto3D(-1, 6))), 0xFF0000FF));
    cad::Lineas lineas;
    lineas.insertaLinea(Punto3D(1, 6), Punto3D(9, 6));
    lineas.insertaLinea(Punto3D(1, 4), Punto3D(9, 4));
    v.contenedor.insertaFigura(conColor(new LineasGL(lineas), 0x00FF00FF));
    cad::Polilinea pl;
    pl.anadeVertice(Punto3D(-9, -1));
    pl.anadeVertice(Punto3D(-5, -1));
    pl.anadeVertice(Punto3D(-5, 2));
    v.contenedor.insertaFigura(conColor(new PolilineaGL(pl), 0xFFFFFFFF));
    cad::Polilinea cuadro;
    cuadro.anadeVertice(Punto3D(1, -1));
    cuadro.anadeVertice(Punto3D(5, -1));
    cuadro.anadeVertice(Punto3D(5, 2));
    cuadro.anadeVertice(Punto3D(1, 2));
    cuadro.setCerrada(true);
    v.contenedor.insertaFigura(creaFiguraGL(&*std::make_unique<cad::Poligono>(cuadro)));
    v.contenedor.getCapa(0)->getFigura(4)->setColor(ColorRGBA(0x00FF00FFu));
    v.contenedor.insertaFigura(conColor(new CirculoGL(cad::Circulo(Punto3D(-5, -6), 2.0)), 0xFF0000FF));
    v.contenedor.insertaFigura(conColor(arcoDePrueba(), 0xFFFFFFFF));

    const wxImage im = v.captura();
    EXPECT_TRUE(cerca(im, -8.975, 8.975, rojo, 0));                        // the GL point, on its pixel
    EXPECT_TRUE(cerca(im, -5, 6, rojo));                                   // segment
    EXPECT_TRUE(cerca(im, 5, 6, verde) && cerca(im, 5, 4, verde));         // both lines of the set
    EXPECT_FALSE(cerca(im, 5, 5, encendido, 2));                           // nothing between them
    EXPECT_TRUE(cerca(im, -7, -1, blanco) && cerca(im, -5, 0.5, blanco));  // open polyline
    EXPECT_FALSE(cerca(im, -7, 0.5, encendido, 3));                        // its missing closing side
    EXPECT_TRUE(cerca(im, 3, 0.5, verde, 0));                              // inside the filled polygon
    EXPECT_TRUE(cerca(im, -5, -8, rojo) && cerca(im, -3, -6, rojo));       // circle: lowest point, right point
    EXPECT_FALSE(cerca(im, -5, -6, encendido, 5));                         // its centre is empty
    EXPECT_TRUE(cerca(im, 5, -4, blanco));                                 // the arc runs over the top
    EXPECT_FALSE(cerca(im, 5, -8, encendido, 3));                          // not below
}

TEST_F(FigurasEnPlanta, ElCirculoCompilaSesentaYCincoVerticesDesdeAbajo) {
    auto* c = new CirculoGL(cad::Circulo(Punto3D(10, 20, 5), 2.0));
    v.contenedor.insertaFigura(c);
    ASSERT_TRUE(v.canvas->haceActual());
    // The compiled strip read back through feedback: 65 vertices from (10, 18).
    std::vector<GLfloat> retorno(2000);
    glFeedbackBuffer(static_cast<GLsizei>(retorno.size()), GL_3D, retorno.data());
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 400, 0, 400, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glCallList(c->getLista());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint n = glRenderMode(GL_RENDER);
    // Each segment of the strip is a GL_LINE_TOKEN (or LINE_RESET) and two vertices.
    int segmentos = 0;
    std::vector<std::pair<float, float>> vertices;
    for (GLint i = 0; i < n;) {
        const GLfloat token = retorno[static_cast<size_t>(i)];
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            if (vertices.empty())
                vertices.emplace_back(retorno[static_cast<size_t>(i) + 1], retorno[static_cast<size_t>(i) + 2]);
            vertices.emplace_back(retorno[static_cast<size_t>(i) + 4], retorno[static_cast<size_t>(i) + 5]);
            ++segmentos;
            i += 7;
        } else {
            ++i;
        }
    }
    EXPECT_EQ(segmentos, 64);
    ASSERT_EQ(vertices.size(), 65u);
    EXPECT_NEAR(vertices.front().first, 10.0f, 1e-3f);
    EXPECT_NEAR(vertices.front().second, 18.0f, 1e-3f);
    EXPECT_NEAR(vertices.back().first, 10.0f, 1e-3f);
    EXPECT_NEAR(vertices.back().second, 18.0f, 1e-3f);
    // The first step turns counter-clockwise: to the right of the bottom.
    EXPECT_GT(vertices[1].first, 10.0f);
}

TEST_F(FigurasEnPlanta, EstilosDePuntoYEstilosFueraDeLaTabla) {
    cad::Puntos puntos;
    puntos.insertaPunto(Punto3D(0.025, 0.025, 0));
    auto* p = conColor(new PuntosGL(puntos), 0xFF0000FF);
    v.contenedor.insertaFigura(p);
    const wxPoint centro = v.pixelDe(0.025, 0.025);
    const auto rojos = [&](const wxImage& im) {
        int n = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                n += rojo(VentanaCanvas::pixel(im, centro.x + dx, centro.y + dy)) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(rojos(v.captura()), 1);  // style 0: one GL point
    p->setEstiloPunto(4);              // a circle marker: 20 pixels
    EXPECT_EQ(rojos(v.captura()), 20);
    p->setEstiloPunto(3);  // a plus: 17 pixels
    EXPECT_EQ(rojos(v.captura()), 17);
    for (int fuera : {6, 9, -1, 1000}) {
        p->setEstiloPunto(fuera);
        EXPECT_EQ(rojos(v.captura()), 1) << fuera;
    }
}

TEST_F(FigurasEnPlanta, UnSegmentoSeleccionadoMuestraSusMarcadoresVerdes) {
    auto* s = conColor(new SegmentoGL(cad::Segmento(Punto3D(-5, 0.025), Punto3D(5, 0.025))), 0xFF0000FF);
    s->setFlags(cad::FIGURA_SELECCIONABLE);
    v.contenedor.insertaFigura(s);
    EXPECT_FALSE(cerca(v.captura(), -5, 0.025, verde, 4));
    s->marca(cad::FIGURA_SELECCIONADA);
    const wxImage im = v.captura();
    EXPECT_TRUE(cerca(im, -5, 0.025, verde, 4));
    EXPECT_TRUE(cerca(im, 5, 0.025, verde, 4));
    // The stipple leaves gaps in the line.
    int huecos = 0;
    const wxPoint a = v.pixelDe(-3, 0.025);
    for (int x = a.x; x < a.x + 40; ++x)
        huecos += pruebas::esNegro(VentanaCanvas::pixel(im, x, a.y)) ? 1 : 0;
    EXPECT_GT(huecos, 10);
}

TEST_F(FigurasEnPlanta, TextosDeMundoYDePantalla) {
    auto* mundo = new TextoGL(cad::Texto(Punto3D(-8, 2), "HHH", 2.0, 0));
    mundo->setColor(ColorRGBA(0xFFFFFFFFu));
    v.contenedor.insertaFigura(mundo);
    auto* pantalla = new Texto2DGL;
    pantalla->setTexto("HHH");
    pantalla->setPunto(Punto3D(2, -6));
    pantalla->setColor(ColorRGBA(0x00FF00FFu));
    v.contenedor.insertaFigura(pantalla);
    const wxImage im = v.captura();
    // The world text covers about 2 units (40 pixels) above its point.
    const wxPoint m = v.pixelDe(-8, 2);
    int blancos = 0, verdes = 0;
    for (int y = m.y; y < m.y + 45; ++y)
        for (int x = m.x; x < m.x + 120; ++x)
            blancos += blanco(VentanaCanvas::pixel(im, x, y)) ? 1 : 0;
    EXPECT_GT(blancos, 200);
    const wxPoint p = v.pixelDe(2, -6);
    for (int y = p.y - 4; y < p.y + 16; ++y)
        for (int x = p.x; x < p.x + 50; ++x)
            verdes += verde(VentanaCanvas::pixel(im, x, y)) ? 1 : 0;
    EXPECT_GT(verdes, 20);
    // Under five pixels high the world text is skipped: 1 unit at 0.25
    // units per pixel is 4 pixels.
    v.plano(Rectangulo(-50, -50, 50, 50));
    mundo->setAltura(1.0);
    const wxImage lejos = v.captura();
    const wxPoint ml = v.pixelDe(-8, 2);
    EXPECT_FALSE(VentanaCanvas::hayCerca(lejos, ml.x + 6, ml.y + 2, 6, blanco));
}

// A name list of a hit: the figure's id, its kind, then what its parts pushed.
bool hayRegistro(const std::vector<std::vector<uint32_t>>& r, const std::vector<uint32_t>& esperado) {
    return std::find(r.begin(), r.end(), esperado) != r.end();
}

TEST_F(FigurasEnPlanta, LosNombresDeSeleccionDeCadaClase) {
    cad::Puntos pts;
    pts.insertaPunto(Punto3D(-8, 8));
    pts.insertaPunto(Punto3D(-6, 8));
    auto* puntos = new PuntosGL(pts);
    auto* segmento = new SegmentoGL(cad::Segmento(Punto3D(-9, 5), Punto3D(-1, 5)));
    cad::Lineas ls;
    ls.insertaLinea(Punto3D(1, 8), Punto3D(9, 8));
    ls.insertaLinea(Punto3D(1, 6), Punto3D(9, 6));
    auto* lineas = new LineasGL(ls);
    cad::Polilinea pl;
    pl.anadeVertice(Punto3D(-9, -1));
    pl.anadeVertice(Punto3D(-3, -1));
    pl.anadeVertice(Punto3D(-3, 3));
    pl.setVertice(2, Punto3D(-3, 3), 0.3);  // the closing segment bulges
    pl.setCerrada(true);
    auto* polilinea = new PolilineaGL(pl);
    auto* circulo = new CirculoGL(cad::Circulo(Punto3D(-5, -6), 2.0));
    auto* arco = arcoDePrueba();
    auto* texto = new TextoGL(cad::Texto(Punto3D(2, 1), "HHH", 2.0, 0));
    cad::Polilinea cuadro;
    cuadro.anadeVertice(Punto3D(6, 0));
    cuadro.anadeVertice(Punto3D(9, 0));
    cuadro.anadeVertice(Punto3D(9, 3));
    auto* poligono = new PoligonoGL(cuadro);
    for (cad::Figura* f :
         std::vector<cad::Figura*>{puntos, segmento, lineas, polilinea, circulo, arco, texto, poligono})
        v.contenedor.insertaFigura(f);
    ASSERT_TRUE(v.canvas->pintaAhora());

    const auto registros = [&](double x, double y, int lado = 5) {
        const wxPoint p = v.pixelDe(x, y);
        return v.selecciona(p.x, p.y, lado);
    };
    const auto id = [](cad::Figura* f, FiguraGL& gl) {
        EXPECT_NE(gl.getNombre(), 0u);
        EXPECT_EQ(figuraDeNombre(gl.getNombre()), f);
        return gl.getNombre();
    };

    auto r = registros(-6, 8);
    const uint32_t idPuntos = id(puntos, puntos->getFiguraGL());
    EXPECT_TRUE(hayRegistro(r, {idPuntos, 1, NOMBRE_VERT, 1}));
    EXPECT_FALSE(hayRegistro(r, {idPuntos, 1, NOMBRE_VERT, 0}));

    const uint32_t idSegmento = id(segmento, segmento->getFiguraGL());
    EXPECT_TRUE(hayRegistro(registros(-5, 5), {idSegmento, 2, NOMBRE_EDGE, 0}));
    r = registros(-1, 5);
    EXPECT_TRUE(hayRegistro(r, {idSegmento, 2, NOMBRE_VERT, 1}));
    EXPECT_TRUE(hayRegistro(r, {idSegmento, 2, NOMBRE_EDGE, 0}));

    const uint32_t idLineas = id(lineas, lineas->getFiguraGL());
    EXPECT_EQ(registros(5, 6), (std::vector<std::vector<uint32_t>>{{idLineas, 3, 1}}));

    const uint32_t idPolilinea = id(polilinea, polilinea->getFiguraGL());
    r = registros(-3, -1);
    EXPECT_TRUE(hayRegistro(r, {idPolilinea, 4}));  // the body
    EXPECT_TRUE(hayRegistro(r, {idPolilinea, 4, NOMBRE_VERT, 1}));
    EXPECT_TRUE(hayRegistro(r, {idPolilinea, 4, NOMBRE_EDGE, 0}));
    EXPECT_TRUE(hayRegistro(r, {idPolilinea, 4, NOMBRE_EDGE, 1}));
    const Punto3D medio = polilinea->getMedios().at(1);
    r = registros(medio.x, medio.y);  // the bulged segment's handle
    EXPECT_TRUE(hayRegistro(r, {idPolilinea, 4, NOMBRE_VPAN, 1}));

    const uint32_t idCirculo = id(circulo, circulo->getFiguraGL());
    EXPECT_TRUE(hayRegistro(registros(-5, -6), {idCirculo, 7, NOMBRE_CENT}));
    r = registros(-3, -6);
    EXPECT_TRUE(hayRegistro(r, {idCirculo, 7, NOMBRE_VRAD}));
    EXPECT_TRUE(hayRegistro(r, {idCirculo, 7, NOMBRE_EDGE}));

    const uint32_t idArco = id(arco, arco->getFiguraGL());
    EXPECT_TRUE(hayRegistro(registros(5, -6), {idArco, 6, NOMBRE_CENT}));
    EXPECT_TRUE(hayRegistro(registros(5, -4), {idArco, 6, NOMBRE_EDGE}));
    EXPECT_TRUE(hayRegistro(registros(7, -6), {idArco, 6, NOMBRE_VERT, 0}));
    EXPECT_TRUE(hayRegistro(registros(3, -6), {idArco, 6, NOMBRE_VERT, 1}));

    const uint32_t idTexto = id(texto, texto->getFiguraGL());
    EXPECT_TRUE(hayRegistro(registros(2.7, 1.7, 21), {idTexto, 8}));

    // Polygons cannot be picked.
    EXPECT_TRUE(registros(8, 1).empty());

    // A figure deleted after drawing: its name decodes to none.
    delete segmento;
    EXPECT_EQ(figuraDeNombre(idSegmento), nullptr);
    EXPECT_TRUE(registros(-5, 5).empty());
    EXPECT_EQ(figuraDeNombre(idPuntos), puntos);

    // A vertex moved: the bulge handle is where a polyline made afresh has it.
    polilinea->setVertice(2, Punto3D(-3, 4), 0.3);
    const PolilineaGL fresca(static_cast<const cad::Polilinea&>(*polilinea));
    EXPECT_EQ(polilinea->getMedios(), fresca.getMedios());
    const Punto3D movido = polilinea->getMedios().at(1);
    EXPECT_NE(movido, medio);
    EXPECT_TRUE(hayRegistro(registros(movido.x, movido.y), {idPolilinea, 4, NOMBRE_VPAN, 1}));
}

TEST_F(FigurasEnPlanta, UnConjuntoDeLineasConNombresDeSegmentosSeEligeComoLosSegmentos) {
    // The same two lines as two segments and as one line set named as
    // segments: a pick gives the same records but for the figure and the
    // indices (the line's edge, its ends as the set's vertices 2i, 2i + 1).
    cad::Lineas ls;
    ls.insertaLinea(Punto3D(1, 8), Punto3D(9, 8));
    ls.insertaLinea(Punto3D(1, 6), Punto3D(9, 6));
    auto* lineas = new LineasGL(ls);
    lineas->setNombresDeSegmentos(true);
    auto* a = new SegmentoGL(cad::Segmento(Punto3D(-9, 8), Punto3D(-1, 8)));
    auto* b = new SegmentoGL(cad::Segmento(Punto3D(-9, 6), Punto3D(-1, 6)));
    for (cad::Figura* f : std::vector<cad::Figura*>{lineas, a, b})
        v.contenedor.insertaFigura(f);
    ASSERT_TRUE(v.canvas->pintaAhora());
    const auto registros = [&](double x, double y) {
        const wxPoint p = v.pixelDe(x, y);
        return v.selecciona(p.x, p.y, 5);
    };
    const auto enMedio = registros(5, 6);
    const auto enMedioB = registros(-5, 6);
    // The names are given at the first pick.
    const uint32_t idLineas = lineas->getFiguraGL().getNombre();
    const uint32_t idB = b->getFiguraGL().getNombre();
    EXPECT_EQ(enMedio, (std::vector<std::vector<uint32_t>>{{idLineas, 3, NOMBRE_EDGE, 1}}));
    EXPECT_EQ(enMedioB, (std::vector<std::vector<uint32_t>>{{idB, 2, NOMBRE_EDGE, 0}}));
    const auto extremo = registros(9, 6);
    EXPECT_EQ(extremo.size(), registros(-1, 6).size());
    EXPECT_TRUE(hayRegistro(extremo, {idLineas, 3, NOMBRE_EDGE, 1}));
    EXPECT_TRUE(hayRegistro(extremo, {idLineas, 3, NOMBRE_VERT, 3}));
    EXPECT_TRUE(hayRegistro(registros(-1, 6), {idB, 2, NOMBRE_VERT, 1}));
    // The setting goes with a copy.
    std::unique_ptr<cad::Figura> copia(lineas->clona());
    EXPECT_TRUE(static_cast<LineasGL&>(*copia).getNombresDeSegmentos());
}

TEST_F(FigurasEnPlanta, LasListasPropiasSeHacenAlSeleccionarYSiguenLosCambios) {
    // Drawn through the layer's runs, no figure compiles a list of its own;
    // a picking pass compiles those its names need, and a change is followed.
    cad::Puntos pts;
    pts.insertaPunto(Punto3D(-8, 8));
    auto* puntos = new PuntosGL(pts);
    auto* circulo = new CirculoGL(cad::Circulo(Punto3D(-5, -6), 2.0));
    auto* arco = arcoDePrueba();
    cad::Polilinea pl;
    pl.anadeVertice(Punto3D(-9, 2));
    pl.anadeVertice(Punto3D(-3, 2));
    auto* polilinea = new PolilineaGL(pl);
    cad::Polilinea cuadro;
    cuadro.anadeVertice(Punto3D(1, 1));
    cuadro.anadeVertice(Punto3D(5, 1));
    cuadro.anadeVertice(Punto3D(5, 4));
    auto* poligono = new PoligonoGL(cuadro);
    poligono->setColor(ColorRGBA(0x00FF00FFu));
    for (cad::Figura* f : std::vector<cad::Figura*>{puntos, circulo, arco, polilinea, poligono})
        v.contenedor.insertaFigura(f);
    const wxImage im = v.captura();
    EXPECT_TRUE(cerca(im, 4, 1.5, verde, 0));  // the fill, from the run's list
    EXPECT_TRUE(cerca(im, -5, -8, encendido) && cerca(im, 5, -4, encendido) && cerca(im, -6, 2, encendido));
    for (FiguraGL* gl : {&puntos->getFiguraGL(), &circulo->getFiguraGL(), &arco->getFiguraGL(),
                         &polilinea->getFiguraGL(), &poligono->getFiguraGL()})
        EXPECT_EQ(gl->getLista(), 0u);

    const auto registros = [&](double x, double y) {
        const wxPoint p = v.pixelDe(x, y);
        return v.selecciona(p.x, p.y, 5);
    };
    EXPECT_FALSE(registros(-5, -8).empty());
    EXPECT_NE(circulo->getFiguraGL().getLista(), 0u);
    EXPECT_NE(arco->getFiguraGL().getLista(), 0u);
    EXPECT_NE(polilinea->getFiguraGL().getLista(), 0u);
    EXPECT_EQ(puntos->getFiguraGL().getLista(), 0u);    // picked by its vertices
    EXPECT_EQ(poligono->getFiguraGL().getLista(), 0u);  // cannot be picked

    // The circle grows: its own list is compiled again before it is used.
    const uint32_t id = circulo->getFiguraGL().getNombre();
    circulo->setRadio(3.0);
    EXPECT_FALSE(hayRegistro(registros(-5, -8), {id, 7, NOMBRE_EDGE}));
    EXPECT_TRUE(hayRegistro(registros(-5, -9), {id, 7, NOMBRE_EDGE}));
    EXPECT_TRUE(hayRegistro(registros(-8, -6), {id, 7, NOMBRE_VRAD}));
    // Drawn on its own, the polygon compiles its fill from the kept triangles.
    ASSERT_TRUE(v.canvas->haceActual());
    ContextoDibujo ctx;
    poligono->dibuja(&ctx);
    EXPECT_NE(poligono->getFiguraGL().getLista(), 0u);
    EXPECT_EQ(poligono->getTriangulos().size(), 1u);
}

// A polyline and a segment whose parent it is, neither in a drawing.
std::pair<cad::Polilinea*, cad::Segmento*> padreEHijo() {
    auto* padre = new cad::Polilinea;
    padre->anadeVertice(Punto3D(0, 0));
    padre->anadeVertice(Punto3D(1, 1));
    auto* hijo = new cad::Segmento(Punto3D(0, 0), Punto3D(2, 2));
    hijo->setPadre(padre);
    return {padre, hijo};
}

TEST(FabricaGL, ConvierteUnaCapaConPadresYSinMallas) {
    ContenedorFiguras contenedor;
    auto [padre, hijo] = padreEHijo();
    cad::Segmento ajeno;
    auto* huerfano = new cad::Circulo(Punto3D(0, 0), 1.0);
    huerfano->setPadre(&ajeno);
    contenedor.insertaFigura(new cad::Malla);
    contenedor.insertaFigura(padre);
    contenedor.insertaFigura(hijo);
    contenedor.insertaFigura(huerfano);
    contenedor.insertaFigura(new cad::Texto(Punto3D(1, 1), "a", 1.0, 0));
    convierteContenedorAGL(&contenedor);
    CapaFiguras* capa = contenedor.getCapa(0);
    ASSERT_EQ(capa->getNumFiguras(), 4);
    auto* p = dynamic_cast<PolilineaGL*>(capa->getFigura(0));
    auto* s = dynamic_cast<SegmentoGL*>(capa->getFigura(1));
    auto* c = dynamic_cast<CirculoGL*>(capa->getFigura(2));
    ASSERT_TRUE(p && s && c);
    EXPECT_NE(dynamic_cast<TextoGL*>(capa->getFigura(3)), nullptr);
    EXPECT_EQ(s->getPadre(), p);
    EXPECT_EQ(c->getPadre(), nullptr);
    EXPECT_EQ(std::unique_ptr<cad::Figura>(creaFiguraGL(&ajeno))->getTipo(), cad::TIPO_SEGMENTO);
    cad::Malla malla;
    EXPECT_EQ(creaFiguraGL(&malla), nullptr);
    cad::Polilinea contorno;  // the converted model figures are gone
    contorno.anadeVertice(Punto3D(0, 0));
    contorno.anadeVertice(Punto3D(1, 1));
    contorno.anadeVertice(Punto3D(1, 0));
    auto* poligono = dynamic_cast<PoligonoGL*>(creaFiguraGL(&*std::make_unique<cad::Poligono>(contorno)));
    ASSERT_NE(poligono, nullptr);
    EXPECT_EQ(poligono->getReglaRelleno(), GLU_TESS_WINDING_ODD);
    delete poligono;
}

TEST(FabricaGL, CadaFiguraConvertidaOcupaElSitioDeSuModelo) {
    // Every model has a counterpart (the layer is converted in place): the
    // order stays, a parent is the counterpart of the model's parent, and
    // no model is left in the drawing.
    ContenedorFiguras contenedor;
    auto [padre, hijo] = padreEHijo();
    contenedor.insertaFigura(new cad::Texto(Punto3D(1, 1), "a", 1.0, 0));
    contenedor.insertaFigura(hijo);
    contenedor.insertaFigura(padre);
    convierteContenedorAGL(&contenedor);
    CapaFiguras* capa = contenedor.getCapa(0);
    ASSERT_EQ(capa->getNumFiguras(), 3);
    EXPECT_EQ(contenedor.getNumFiguras(), 3);
    auto* t = dynamic_cast<TextoGL*>(capa->getFigura(0));
    auto* s = dynamic_cast<SegmentoGL*>(capa->getFigura(1));
    auto* p = dynamic_cast<PolilineaGL*>(capa->getFigura(2));
    ASSERT_TRUE(t && s && p);
    EXPECT_EQ(t->getTexto(), "a");
    EXPECT_EQ(s->getPadre(), p);
    for (cad::Figura* f : capa->getFiguras())
        EXPECT_EQ(f->getCapa(), capa);
}

TEST(FabricaGL, UnaListaDeFigurasSueltasPasaASusContrapartidas) {
    // Figures in no layer: each replaced in its place, a parent followed to
    // its counterpart, one outside the list dropped, none for a mesh.
    auto [padre, hijo] = padreEHijo();
    cad::Segmento ajeno;
    auto* huerfano = new cad::Circulo(Punto3D(0, 0), 1.0);
    huerfano->setPadre(&ajeno);
    std::vector<cad::Figura*> figuras{hijo,  new cad::Malla, nullptr,
                                      padre, huerfano,       new cad::Texto(Punto3D(1, 1), "a", 1.0, 0)};
    convierteFigurasAGL(figuras);
    ASSERT_EQ(figuras.size(), 6u);
    std::vector<std::unique_ptr<cad::Figura>> hechas(figuras.begin(), figuras.end());
    auto* s = dynamic_cast<SegmentoGL*>(figuras[0]);
    auto* p = dynamic_cast<PolilineaGL*>(figuras[3]);
    auto* c = dynamic_cast<CirculoGL*>(figuras[4]);
    auto* t = dynamic_cast<TextoGL*>(figuras[5]);
    ASSERT_TRUE(s && p && c && t);
    EXPECT_EQ(figuras[1], nullptr);
    EXPECT_EQ(figuras[2], nullptr);
    EXPECT_EQ(s->getPadre(), p);
    EXPECT_EQ(c->getPadre(), nullptr);
    EXPECT_EQ(t->getTexto(), "a");
    EXPECT_EQ(p->getNumPuntos(), 2);
}

TEST(FabricaGL, UnaFiguraQueElHistorialGuardaNoQuedaDuplicada) {
    // The history refers to the model figure, so the layer parks it instead
    // of deleting it: the layer must still end with the counterpart alone.
    ContenedorFiguras contenedor;
    auto* s = new cad::Segmento(Punto3D(0, 0), Punto3D(1, 0));
    contenedor.insertaFigura(s);
    contenedor.getHistorial().insertaComando(new cad::ComandoContenedor(cad::ComandoContenedor::INSERTADAS, s));
    convierteCapaAGL(contenedor.getCapa(0));
    CapaFiguras* capa = contenedor.getCapa(0);
    ASSERT_EQ(capa->getNumFiguras(), 1);
    EXPECT_NE(dynamic_cast<SegmentoGL*>(capa->getFigura(0)), nullptr);
    EXPECT_EQ(contenedor.getNumFiguras(), 1);
}

TEST(FiguraGL, LasFuentesSeCarganConLaPrimeraFiguraYOtraVezTrasLaUltima) {
    const int vivasAntes = FiguraGL::getNumVivas();
    if (vivasAntes != 0)
        GTEST_SKIP() << "other GL figures are alive";
    const int cargas = FiguraGL::getCargasFuentes();
    {
        SegmentoGL a(cad::Segmento{});
        EXPECT_EQ(FiguraGL::getCargasFuentes(), cargas + 1);
        EXPECT_NE(FiguraGL::fuentePoligono(), nullptr);
        SegmentoGL b(cad::Segmento{});
        EXPECT_EQ(FiguraGL::getCargasFuentes(), cargas + 1);
    }
    EXPECT_EQ(FiguraGL::fuentePoligono(), nullptr);
    SegmentoGL c(cad::Segmento{});
    EXPECT_EQ(FiguraGL::getCargasFuentes(), cargas + 2);
    EXPECT_FALSE(rutaFuente().empty());
}

TEST(FiguraGL, MedidasDeTextosSinLineas) {
    Texto2DGL t2;
    TextoGL t;
    // An empty model text has one empty line; with none the width is as stated.
    EXPECT_GE(t.getAlto(), 0.0);
    EXPECT_EQ(t.getAncho(), 0.0);
    t.setTexto("HH\nH");
    EXPECT_GT(t.getAncho(), 0.0);
    EXPECT_DOUBLE_EQ(t.getAlto(), 2 * t.getAltoLinea());
}

// Widths are the font's own to the bit, kerned pairs, spaces, one-byte and
// accented lines alike, in screen and world texts.
TEST(FiguraGL, AnchosComoLosDeLaFuente) {
    TextoGL mundo(cad::Texto(Punto3D(), "x", 2.5, 0));
    TextoGL pantalla(cad::Texto(Punto3D(), "x", 1.0, 0));
    pantalla.setModo(cad::Texto::MODO_PANTALLA);
    FTFont* poligono = FiguraGL::fuentePoligono();
    FTFont* pixmap = FiguraGL::fuentePixmap();
    ASSERT_NE(poligono, nullptr);
    ASSERT_NE(pixmap, nullptr);
    for (const char* linea :
         {"AVATAR To Ty", "P.K. 12+345.678", " 0+100 ", "R=300 A=126.491", "", "Parámetro", "WAWA.,;:-_()", "1"}) {
        for (int vez = 0; vez < 2; ++vez) {  // asked of the font, then kept
            mundo.setTexto(linea);
            pantalla.setTexto(linea);
            EXPECT_EQ(mundo.getAncho(), static_cast<double>(poligono->Advance(linea)) * 2.5) << linea;
            EXPECT_EQ(pantalla.getAncho(), static_cast<double>(pixmap->Advance(linea)) * pantalla.getAltura()) << linea;
        }
    }
}

}  // namespace

TEST(PoligonoGL, UnaLineaCerradaPorSuBaseSeRellenaComoFranja) {
    // A profile over increasing x closed along a base under it, the base
    // reaching past the line's last point: one strip, the area between line
    // and base.
    cad::Polilinea perfil;
    const std::vector<double> ys = {3, 5, 4, 6, 2};
    for (size_t i = 0; i < ys.size(); ++i)
        perfil.anadeVertice(Punto3D(static_cast<double>(i), ys[i]));
    perfil.anadeVertice(Punto3D(4.5, 1));
    perfil.anadeVertice(Punto3D(0, 1));
    perfil.setCerrada(true);
    PoligonoGL franja(perfil);
    EXPECT_TRUE(franja.getTriangulos().empty());
    double area = 0.0;
    for (size_t i = 0; i + 1 < ys.size(); ++i)
        area += (ys[i] + ys[i + 1]) / 2.0 - 1.0;
    area += 0.5 * 0.5 * (2.0 - 1.0);  // from the last point to the base's end
    EXPECT_NEAR(franja.getAreaRelleno(), area, 1e-12);

    // Another polygon is tessellated as before, to its area.
    cad::Polilinea l;
    for (const Punto3D& p : {Punto3D(0, 0), Punto3D(4, 0), Punto3D(4, 3), Punto3D(2, 1), Punto3D(0, 3)})
        l.anadeVertice(p);
    l.setCerrada(true);
    PoligonoGL otro(l);
    EXPECT_EQ(otro.getTriangulos().size(), 3u);
    EXPECT_NEAR(otro.getAreaRelleno(), 12.0 - 4.0, 1e-12);
}

TEST(PoligonoGL, LaReglaDadaAlHacerloRellenaComoLaPuestaDespues) {
    // Two overlapping squares in one outline: the odd rule leaves their
    // common part empty, the positive one fills it.
    cad::Polilinea l;
    for (const Punto3D& p : {Punto3D(0, 0), Punto3D(4, 0), Punto3D(4, 4), Punto3D(0, 4), Punto3D(0, 0), Punto3D(2, 2),
                             Punto3D(6, 2), Punto3D(6, 6), Punto3D(2, 6), Punto3D(2, 2)})
        l.anadeVertice(p);
    l.setCerrada(true);
    PoligonoGL despues(l);
    despues.setReglaRelleno(GLU_TESS_WINDING_ODD);
    const PoligonoGL alHacerlo(l, GLU_TESS_WINDING_ODD);
    EXPECT_EQ(alHacerlo.getReglaRelleno(), GLU_TESS_WINDING_ODD);
    EXPECT_NEAR(alHacerlo.getAreaRelleno(), despues.getAreaRelleno(), 1e-12);
    EXPECT_NEAR(alHacerlo.getAreaRelleno(), 16.0 + 16.0 - 2.0 * 4.0, 1e-9);
    const PoligonoGL positiva(l, GLU_TESS_WINDING_POSITIVE);
    EXPECT_NEAR(positiva.getAreaRelleno(), 16.0 + 16.0 - 4.0, 1e-9);
}
