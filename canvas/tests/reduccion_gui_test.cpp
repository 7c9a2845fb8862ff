// The faster forms of the layer renderer draw what the plain drawing draws:
// runs of short segments drawn as the pixels their lines light, and groups
// of world texts drawn from the font's triangles read back once, short runs
// between labels and runs of very many points sent without a list,
// compared pixel by pixel with each figure drawn on its own or with the
// runs' lists.

#include "canvas/tests/soporte_canvas.h"

#include "canvas/gl/contexto.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/lotes_gl.h"
#include "canvas/gl/render_gl.h"
#include "canvas/gl/texto_gl.h"
#include "cad/capa.h"
#include "cad/lineas.h"
#include "cad/polilinea.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

using pruebas::Rgb;
using pruebas::VentanaCanvas;

// Every figure drawn on its own (in its layer's colour when coloured by
// layer), as the canvas drew before the runs.
class RenderDirecto : public RenderGL {
public:
    void dibuja(const Punto3D&, ContenedorFiguras* contenedor, ContextoDibujo* ctx) override {
        for (int i = 0; i < contenedor->getNumCapas(); ++i) {
            CapaFiguras* capa = contenedor->getCapa(i);
            if (capa->esVisible())
                for (cad::Figura* f : capa->getFiguras())
                    if ((f->getFlags() & cad::FIGURA_OCULTA) == 0)
                        dibujaConColorCapa(f, capa->getColor(), ctx);
        }
    }
};

struct Diferencias {
    int distintos = 0;  // pixels of another colour
    int lejanos = 0;    // of those, pixels whose colour is not within a pixel in the other picture
};

Diferencias compara(const wxImage& a, const wxImage& b) {
    Diferencias d;
    const auto hay = [](const wxImage& im, int x, int y, Rgb c) {
        return VentanaCanvas::hayCerca(im, x, y, 1, [c](Rgb o) { return o == c; });
    };
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const Rgb pa = VentanaCanvas::pixel(a, x, y), pb = VentanaCanvas::pixel(b, x, y);
            if (pa == pb)
                continue;
            ++d.distintos;
            if (!hay(b, x, y, pa) || !hay(a, x, y, pb))
                ++d.lejanos;
        }
    return d;
}

// One step of length d of a walk heading along `rumbo`, kept inside the
// window: turned back at its edges.
void avanzaDentro(double& x, double& y, double& rumbo, double d) {
    x += d * std::cos(rumbo);
    y += d * std::sin(rumbo);
    if (std::fabs(x) > 9.6 || std::fabs(y) > 9.6) {
        rumbo += M_PI;
        x = std::max(-9.6, std::min(9.6, x));
        y = std::max(-9.6, std::min(9.6, y));
    }
}

class Reduccion : public ::testing::Test {
protected:
    // 400 x 400 pixels over (-10, -10)-(10, 10): 20 pixels per unit.
    void SetUp() override { v.plano(); }

    // The picture through the layer renderer (reduced or not) and through
    // the plain drawing.
    wxImage conLotes(bool reduccion, bool cortosSinLista = true) {
        auto* r = new CapasRenderGL;
        r->getCache().setReduccion(reduccion);
        r->getCache().setCortosSinLista(cortosSinLista);
        v.canvas->setRender(r);
        const wxImage im = v.captura();
        lotesReducidos = r->getCache().getLotesReducidos();
        lotesSinLista = r->getCache().getLotesSinLista();
        compilaciones = r->getCache().getCompilaciones();
        return im;
    }
    wxImage directa() {
        v.canvas->setRender(new RenderDirecto);
        return v.captura();
    }

    VentanaCanvas v;
    int lotesReducidos = 0;
    int lotesSinLista = 0;
    long compilaciones = 0;
};

TEST_F(Reduccion, LaReglaDeLasLineasEsLaDelGL) {
    // Single lines drawn by the GL in a 64 x 64 corner, read back, against
    // the pixels found on the CPU: random ends, and ends on pixel edges and
    // centres (the ties of the rule).
    ASSERT_TRUE(v.canvas->haceActual());
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glLineWidth(1.0f);
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    std::mt19937 azar(31);
    std::uniform_real_distribution<double> inicio(28.0, 36.0), paso(-4.0, 4.0);
    std::vector<unsigned char> px(64 * 64 * 3);
    int distintas = 0, distintasEnEmpates = 0, pixelesLejos = 0;
    const int N = 3000;
    for (int k = 0; k < N; ++k) {
        double x1 = static_cast<float>(inicio(azar)), y1 = static_cast<float>(inicio(azar));
        double x2 = static_cast<float>(x1 + paso(azar) * (k % 2 ? 0.4 : 1.0)), y2 = static_cast<float>(y1 + paso(azar));
        const bool empate = k >= 2 * N / 3;
        if (empate) {  // ends on halves and quarters of a pixel
            x1 = std::floor(x1 * 2.0) / 2.0;
            y2 = std::floor(y2 * 4.0) / 4.0;
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(GL_LINES);
        glVertex2d(x1, y1);
        glVertex2d(x2, y2);
        glEnd();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        std::set<std::pair<long, long>> gl, cpu;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (px[(static_cast<size_t>(y) * 64 + x) * 3] != 0)
                    gl.insert({x, y});
        std::vector<std::pair<long, long>> pixeles;
        pixelesDeLineaGL(x1, y1, x2, y2, pixeles);
        cpu.insert(pixeles.begin(), pixeles.end());
        EXPECT_EQ(pixeles.size(), cpu.size());  // no pixel twice
        if (gl == cpu)
            continue;
        ++(empate ? distintasEnEmpates : distintas);
        // A pixel one way has and the other has not: within a pixel of the line.
        for (const auto& p : gl)
            cpu.erase(p) || cpu.insert(p).second;
        for (const auto& p : cpu) {
            const double cx = p.first + 0.5 - x1, cy = p.second + 0.5 - y1, dx = x2 - x1, dy = y2 - y1;
            const double t = std::min(1.0, std::max(0.0, (cx * dx + cy * dy) / (dx * dx + dy * dy)));
            if (std::hypot(cx - t * dx, cy - t * dy) > 1.0)
                ++pixelesLejos;
        }
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    EXPECT_LE(distintas, N * 2 / 3 / 1000);  // at most 1 in 1000 random lines
    EXPECT_LE(distintasEnEmpates, N / 3 / 100);
    EXPECT_EQ(pixelesLejos, 0);
}

TEST_F(Reduccion, LosSegmentosCortosDibujadosComoPixelesDanLaMismaImagen) {
    // 39,999 level segments of up to 1.4 pixels at three heights, opaque
    // colours of their own and of the layer, some hidden. Of the 40 runs,
    // one holds a polyline with an arc, one a half-transparent segment and
    // one sloping segments: those three are drawn as lines.
    std::mt19937 azar(2026);
    std::uniform_real_distribution<double> x(-9.9, 9.9), d(-0.07, 0.07);
    std::uniform_int_distribution<int> z(0, 2), c(0, 255);
    CapaFiguras* capa = v.contenedor.getCapa(0);
    capa->setColor(ColorRGBA(0xFF8000FFu));
    for (int i = 0; i < 39999; ++i) {
        const Punto3D a(x(azar), x(azar), z(azar));
        const bool sube = i >= 30000 && i < 30010;
        auto* s = new SegmentoGL(cad::Segmento(a, a + Punto3D(d(azar), d(azar), sube ? 1.0 : 0.0)));
        if (i % 5 != 0)
            s->setColor(
                ColorRGBA(static_cast<uint8_t>(c(azar)), static_cast<uint8_t>(c(azar)), static_cast<uint8_t>(c(azar))));
        if (i % 997 == 0)
            s->setFlags(s->getFlags() | cad::FIGURA_OCULTA);
        if (i == 3500)
            s->setColor(ColorRGBA(0x00FF0080u));
        v.contenedor.insertaFigura(s);
        if (i == 21500) {
            cad::Polilinea pl;
            pl.anadeVertice(Punto3D(-9, -9, 3), 0.2);
            pl.anadeVertice(Punto3D(9, 9, 3));
            v.contenedor.insertaFigura(new PolilineaGL(pl));
        }
    }
    const wxImage reducida = conLotes(true);
    EXPECT_EQ(lotesReducidos, 37);
    const wxImage lineas = conLotes(false);
    EXPECT_EQ(lotesReducidos, 0);
    const wxImage sola = directa();

    const int encendidos = VentanaCanvas::cuenta(lineas, [](Rgb p) { return !pruebas::esNegro(p); });
    EXPECT_GT(encendidos, 30000);
    EXPECT_EQ(compara(lineas, sola).distintos, 0);
    // Lines that pass within 1/256 of a pixel of a decision of the rule.
    const Diferencias conLineas = compara(reducida, lineas);
    EXPECT_LE(conLineas.distintos, encendidos / 1000) << conLineas.distintos;
    EXPECT_LE(compara(reducida, sola).distintos, encendidos / 1000);

    // A change of one segment is seen at once.
    auto* s = static_cast<SegmentoGL*>(capa->getFigura(100));
    s->setPuntos(Punto3D(-9.8, 9.8), Punto3D(-9.75, 9.78));
    s->setColor(ColorRGBA(0xFFFFFFFFu));
    const wxImage cambiada = conLotes(true);
    const wxPoint p = v.pixelDe(-9.78, 9.79);
    EXPECT_TRUE(VentanaCanvas::hayCerca(cambiada, p.x, p.y, 1, [](Rgb c) { return c == Rgb{255, 255, 255}; }));
    EXPECT_EQ(lotesReducidos, 37);
    EXPECT_LE(compara(cambiada, directa()).distintos, encendidos / 1000);

    // A pan by whole pixels keeps the points; a zoom finds them again.
    v.canvas->desplaza(7, -3);
    const wxImage movida = conLotes(true);
    EXPECT_EQ(lotesReducidos, 37);
    EXPECT_LE(compara(movida, directa()).distintos, encendidos / 1000);
    v.canvas->amplia(1.3);
    const wxImage ampliada = conLotes(true);
    EXPECT_GT(lotesReducidos, 0);
    EXPECT_LE(compara(ampliada, directa()).distintos, encendidos / 1000);
}

// A long axis seen whole: polylines of points a fraction of a pixel apart
// (curves and clothoids sampled densely), open and closed, in colours of
// their own and of the layer. Seen whole they are drawn as the pixels their
// segments light, and their runs' lists are not compiled; zoomed close they
// are drawn by their lists, compiled then. Each picture is the plain
// drawing's, to the pixel bar lines that pass within 1/256 of a pixel of a
// decision of the rule (the same allowance as for separate segments). A
// polyline with an arc, or drawn wider, leaves its run as lines.
TEST_F(Reduccion, LasPolilineasDensasDibujadasComoPixelesDanLaMismaImagenYNoSeCompilanHastaVerseDeCerca) {
    std::mt19937 azar(4);
    std::uniform_int_distribution<int> c(0, 255);
    CapaFiguras* capa = v.contenedor.getCapa(0);
    capa->setColor(ColorRGBA(0x40C0FFFFu));
    // 4,000 polylines of 12 to 50 points along a winding line, 0.015 to
    // 0.04 units (0.3 to 0.8 pixels) apart, turning as a clothoid does.
    const int n = 4000;
    double x = -9.5, y = -9.0, rumbo = 0.3, curvatura = 0.0;
    std::uniform_int_distribution<int> largo(12, 50);
    std::uniform_real_distribution<double> paso(0.015, 0.04), giro(-0.02, 0.02);
    for (int i = 0; i < n; ++i) {
        std::vector<Punto3D> puntos;
        const int m = largo(azar);
        const double d = paso(azar), cambio = giro(azar);
        for (int k = 0; k < m; ++k) {
            puntos.emplace_back(x, y, 0.0);
            curvatura = std::max(-2.0, std::min(2.0, curvatura + cambio));
            rumbo += curvatura * d;
            avanzaDentro(x, y, rumbo, d);
        }
        cad::Polilinea pl;
        pl.anadeVertices(puntos);
        pl.setCerrada(i % 101 == 7);
        auto* p = new PolilineaGL(pl);
        if (i % 3 != 0)
            p->setColor(
                ColorRGBA(static_cast<uint8_t>(c(azar)), static_cast<uint8_t>(c(azar)), static_cast<uint8_t>(c(azar))));
        if (i % 499 == 0)
            p->setFlags(p->getFlags() | cad::FIGURA_OCULTA);
        v.contenedor.insertaFigura(p);
    }
    // The fourth run holds a polyline with an arc, the fifth a wide one.
    auto* arco = static_cast<PolilineaGL*>(capa->getFigura(3500));
    arco->setVertice(1, arco->getPunto(1), 0.3);
    static_cast<PolilineaGL*>(capa->getFigura(2500))->setGrosor(2.0f);

    const wxImage reducida = conLotes(true);
    EXPECT_EQ(lotesReducidos, 2);
    EXPECT_EQ(compilaciones, 2);  // the two runs drawn by their lists
    const wxImage lineas = conLotes(false);
    EXPECT_EQ(lotesReducidos, 0);
    EXPECT_EQ(compilaciones, 4);
    const wxImage sola = directa();
    const int encendidos = VentanaCanvas::cuenta(lineas, [](Rgb p) { return !pruebas::esNegro(p); });
    EXPECT_GT(encendidos, 20000);
    EXPECT_EQ(compara(lineas, sola).distintos, 0);
    const Diferencias d = compara(reducida, sola);
    EXPECT_LE(d.distintos, encendidos / 1000) << d.distintos << " de " << encendidos;

    // Close on one polyline: a pixel is a few thousandths of a unit, the
    // segments many pixels long. The runs in sight are drawn by their
    // lists, compiled now, and the picture is the plain drawing's.
    auto* cerca = static_cast<PolilineaGL*>(capa->getFigura(1234));
    const Punto3D centro = cerca->getPunto(cerca->getNumPuntos() / 2);
    auto* r = new CapasRenderGL;
    v.canvas->setRender(r);
    v.captura();
    EXPECT_EQ(r->getCache().getCompilaciones(), 2);
    EXPECT_EQ(r->getCache().getLotesReducidos(), 2);
    v.plano(Rectangulo(centro.x - 0.5, centro.y - 0.5, centro.x + 0.5, centro.y + 0.5));
    const wxImage ampliada = v.captura();
    EXPECT_EQ(r->getCache().getLotesReducidos(), 0);
    EXPECT_GT(r->getCache().getCompilaciones(), 2);
    const wxImage ampliadaSola = directa();
    const int encendidosCerca = VentanaCanvas::cuenta(ampliadaSola, [](Rgb p) { return !pruebas::esNegro(p); });
    EXPECT_GT(encendidosCerca, 400);
    EXPECT_EQ(compara(ampliada, ampliadaSola).distintos, 0);
}

TEST_F(Reduccion, LosTextosDeUnGrupoDibujadosConSusTriangulosDanLaMismaImagen) {
    // Texts from 6 to 40 pixels high, turned, aligned each way, of several
    // lines, with accents: drawn through the layer's compiled groups and on
    // their own.
    const char* textos[] = {"PK 0+120", "Eje 1: planta", "Radio 40 m\nA = 25", "Peralte 8 %", "AVA Tüñel áé"};
    int n = 0;
    for (int i = 0; i < 40; ++i) {
        auto* t = new TextoGL(
            cad::Texto(Punto3D(-9.5 + (i % 5) * 4.0, -9.0 + (i / 5) * 2.3), textos[i % 5], 0.3 + 0.05 * i, i % 3));
        t->setAngulo(i * 9.5);
        t->setColor(ColorRGBA(static_cast<uint8_t>(100 + i * 3), 255, static_cast<uint8_t>(i * 6)));
        v.contenedor.insertaFigura(t);
        ++n;
    }
    const wxImage grupos = conLotes(true);
    const wxImage sola = directa();
    const int encendidos = VentanaCanvas::cuenta(sola, [](Rgb p) { return !pruebas::esNegro(p); });
    EXPECT_GT(encendidos, 5000);
    const Diferencias d = compara(grupos, sola);
    EXPECT_LE(d.distintos, encendidos / 1000) << d.distintos;
    EXPECT_EQ(d.lejanos, 0) << d.distintos;
    for (cad::Figura* f : v.contenedor.getCapa(0)->getFiguras())
        EXPECT_TRUE(static_cast<TextoGL*>(f)->geometriaLista());

    // A changed text is read again.
    auto* t = static_cast<TextoGL*>(v.contenedor.getCapa(0)->getFigura(0));
    t->setTexto("Cambiado 1+000");
    EXPECT_FALSE(t->geometriaLista());
    const Diferencias e = compara(conLotes(true), directa());
    EXPECT_TRUE(t->geometriaLista());
    EXPECT_LE(e.distintos, encendidos / 1000);
}

// A long profile's fill far from the origin, many of its triangles to a
// pixel when seen whole: in a plan view only the triangles that may light a
// pixel are sent, and the picture is the one of the whole strip (the
// polygon's own list), to the pixel, seen whole, zoomed in down to where the
// GL's single precision no longer tells the vertices apart, panned and with
// the drawing's centre as origin.
TEST_F(Reduccion, UnRellenoLargoEnviaSoloLosTriangulosQueSeVenYDaLaMismaImagen) {
    // Too many points for a list of the run.
    const int n = static_cast<int>(CacheLotes::PUNTOS_MAXIMOS_LISTA) + 20000;
    const double x0 = 2.0e6;
    cad::Polilinea contorno;
    std::vector<Punto3D> puntos;
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> ruido(-0.3, 0.3);
    for (int i = 0; i < n; ++i) {
        const double x = x0 + 0.9 * i + 0.1 * std::sin(i * 0.37);
        puntos.emplace_back(x, 1000.0 + 80000.0 * (0.5 + 0.5 * std::sin(i * 0.00002)) + ruido(azar));
    }
    contorno.anadeVertices(puntos);
    contorno.anadeVertice(Punto3D(puntos.back().x + 3.0, 0.0));
    contorno.anadeVertice(Punto3D(puntos.front().x - 2.0, 0.0));
    contorno.setCerrada(true);
    auto* relleno = new PoligonoGL(contorno);
    relleno->setColor(ColorRGBA(64, 0, 128, 180));
    v.contenedor.insertaFigura(relleno);
    EXPECT_TRUE(relleno->getTriangulos().empty());

    // Views of a side w about the point of the line at i, the origin at 0
    // or at that point.
    struct Vista {
        Rectangulo ventana;
        Punto3D centro;
    };
    const auto vista = [&puntos](size_t i, double w, bool centrada) {
        const Punto3D p = puntos[i];
        return centrada ? Vista{Rectangulo(-w / 2.0, -w / 2.0, w / 2.0, w / 2.0), p}
                        : Vista{Rectangulo(p.x - w / 2.0, p.y - w / 2.0, p.x + w / 2.0, p.y + w / 2.0), Punto3D()};
    };
    const double largo = puntos.back().x - x0;
    const std::vector<Vista> vistas = {
        {Rectangulo(x0 - 1000.0, -1000.0, x0 + largo + 1000.0, largo + 1000.0), Punto3D()},
        vista(static_cast<size_t>(n / 2), largo * 1.05, true),
        vista(1000, 8000.0, false),
        vista(50000, 400.0, false),
        vista(77777, 12.0, false),
        vista(123456, 0.5, false),
        vista(200000, 60.0, true),
        vista(static_cast<size_t>(n - 3), 30.0, false),
    };
    for (size_t k = 0; k < vistas.size(); ++k) {
        v.plano(vistas[k].ventana, vistas[k].centro);
        const wxImage recortada = conLotes(true);
        const size_t enviados = relleno->getVerticesEnviados();
        const wxImage entera = directa();
        const int encendidos = VentanaCanvas::cuenta(entera, [](Rgb p) { return !pruebas::esNegro(p); });
        EXPECT_GT(encendidos, 100) << k;
        EXPECT_EQ(compara(recortada, entera).distintos, 0) << k;
        if (k < 2)  // seen whole: a small part of the strip's triangles
            EXPECT_LT(enviados, static_cast<size_t>(n) / 4) << k;
        else
            EXPECT_GT(enviados, 0u) << k;
    }
}

// Marks of a profile: a vertical segment and its label on the screen, one
// after the other (as the grade-line editor draws them), in colours of their
// own and of the layer. Each segment is a run of one figure between two
// labels: it is sent at each drawing instead of compiled into a list of its
// own (a hundred thousand tiny lists took the software GL minutes), and the
// picture is the one the lists give, to the pixel.
// A fill of fewer points than a list takes, alone in its run, is sent from
// its outline too: seen whole, only the triangles that light pixels, and no
// list compiled that would hold the whole strip.
TEST_F(Reduccion, UnRellenoDeMenosPuntosQueUnaListaTambienEnviaSoloLoQueSeVe) {
    const int n = static_cast<int>(CacheLotes::PUNTOS_MAXIMOS_LISTA) / 2;
    ASSERT_GE(n, static_cast<int>(CacheLotes::PUNTOS_LOTE_PROPIO));
    std::vector<Punto3D> puntos;
    for (int i = 0; i < n; ++i)
        puntos.emplace_back(i, 1000.0 + 30000.0 * (0.5 + 0.5 * std::sin(i * 0.0001)));
    cad::Polilinea contorno;
    contorno.anadeVertices(puntos);
    contorno.anadeVertice(Punto3D(puntos.back().x, 0.0));
    contorno.anadeVertice(Punto3D(puntos.front().x, 0.0));
    contorno.setCerrada(true);
    auto* relleno = new PoligonoGL(contorno);
    relleno->setColor(ColorRGBA(64, 0, 128, 180));
    v.contenedor.insertaFigura(relleno);
    v.plano(Rectangulo(-1000.0, -1000.0, n + 1000.0, n + 1000.0));
    const wxImage recortada = conLotes(true);
    EXPECT_EQ(compilaciones, 0);
    EXPECT_LT(relleno->getVerticesEnviados(), static_cast<size_t>(n) / 4);
    const wxImage entera = directa();
    EXPECT_GT(VentanaCanvas::cuenta(entera, [](Rgb p) { return !pruebas::esNegro(p); }), 1000);
    EXPECT_EQ(compara(recortada, entera).distintos, 0);
}

// A fill cut into pieces that join at a point of the line (each closed
// along the base under its own points) gives the picture of the whole
// fill: its strips hold the whole strip's triangles, corners in the same
// order, and no pixel of a joint is left out, seen whole (the pieces'
// strips sent in part) and close to a joint.
TEST_F(Reduccion, UnRellenoEnTrozosDaLaImagenDelEntero) {
    const int n = 3 * static_cast<int>(CacheLotes::PUNTOS_LOTE_PROPIO) + 7;
    std::vector<Punto3D> puntos;
    for (int i = 0; i < n; ++i)
        puntos.emplace_back(0.37 * i, 500.0 + 4000.0 * (0.5 + 0.5 * std::sin(i * 0.0003)) + 3.0 * std::sin(i * 0.9));
    const double base = 0.0;
    const auto relleno = [&](int desde, int hasta, double xFin) {
        cad::Polilinea contorno;
        contorno.anadeVertices(std::vector<Punto3D>(puntos.begin() + desde, puntos.begin() + hasta + 1));
        contorno.anadeVertice(Punto3D(xFin, base));
        contorno.anadeVertice(Punto3D(puntos[static_cast<size_t>(desde)].x, base));
        contorno.setCerrada(true);
        auto* p = new PoligonoGL(contorno);
        p->setColor(ColorRGBA(64, 0, 128, 180));
        return p;
    };
    const int corte1 = n / 3, corte2 = 2 * n / 3;
    const double xFin = puntos.back().x + 0.2;
    const std::vector<Rectangulo> vistas = {
        Rectangulo(-100.0, -100.0, puntos.back().x + 100.0, puntos.back().x + 100.0),
        Rectangulo(puntos[corte1].x - 20.0, puntos[corte1].y - 20.0, puntos[corte1].x + 20.0, puntos[corte1].y + 20.0),
        Rectangulo(puntos[corte2].x - 2.0, base - 1.0, puntos[corte2].x + 2.0, base + 3.0),
    };
    for (size_t k = 0; k < vistas.size(); ++k) {
        v.plano(vistas[k]);
        v.contenedor.getCapa(0)->borraFiguras();
        v.contenedor.insertaFigura(relleno(0, n - 1, xFin));
        const wxImage entero = conLotes(true);
        v.contenedor.getCapa(0)->borraFiguras();
        v.contenedor.insertaFigura(relleno(0, corte1, puntos[corte1].x));
        v.contenedor.insertaFigura(relleno(corte1, corte2, puntos[corte2].x));
        v.contenedor.insertaFigura(relleno(corte2, n - 1, xFin));
        const wxImage enTrozos = conLotes(true);
        EXPECT_GT(VentanaCanvas::cuenta(entero, [](Rgb p) { return !pruebas::esNegro(p); }), 1000) << k;
        EXPECT_EQ(compara(enTrozos, entero).distintos, 0) << k;
    }
}

TEST_F(Reduccion, LasMarcasEntreEtiquetasSeDibujanSinListaYDanLaMismaImagen) {
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        const double x = -9.5 + 19.0 * i / n;
        const double cota = 2.0 + 3.0 * std::sin(i * 0.05);
        auto* s = new SegmentoGL(cad::Segmento(Punto3D(x, cota), Punto3D(x, -8.0)));
        if (i % 3 == 0)
            s->setColor(ColorRGBA(0xFF8000FFu));
        v.contenedor.insertaFigura(s);
        auto* t = new TextoGL(cad::Texto(Punto3D(x, cota), std::to_string(100 + i), 1.0, i % 2 ? 0 : 2));
        t->setAngulo(90.0);
        t->setAlturaPixels(10);
        t->setModo(cad::Texto::MODO_PANTALLA);
        v.contenedor.insertaFigura(t);
    }
    const wxImage conListas = conLotes(false, false);
    EXPECT_EQ(lotesSinLista, 0);
    EXPECT_GE(compilaciones, n);
    const wxImage sinListas = conLotes(false, true);
    EXPECT_EQ(lotesSinLista, n);
    EXPECT_EQ(compilaciones, 0);
    const int encendidos = VentanaCanvas::cuenta(conListas, [](Rgb p) { return !pruebas::esNegro(p); });
    EXPECT_GT(encendidos, 3000);
    EXPECT_EQ(compara(sinListas, conListas).distintos, 0);
    EXPECT_EQ(compara(sinListas, directa()).lejanos, 0);

    // A long run keeps its list: the marks without their labels.
    std::vector<cad::Figura*> etiquetas;
    for (cad::Figura* f : v.contenedor.getCapa(0)->getFiguras())
        if (f->getTipo() == cad::TIPO_TEXTO)
            etiquetas.push_back(f);
    for (cad::Figura* f : etiquetas)
        delete f;
    conLotes(false, true);
    EXPECT_EQ(lotesSinLista, 0);
    EXPECT_EQ(compilaciones, 1);
}

TEST_F(Reduccion, UnaLineaYSuRellenoDeMuchosPuntosSeEnvianSinListaYDanLaMismaImagen) {
    // A profile line of more points than a list takes, the strip under it,
    // and after screen labels a set of mark lines: the picture of the runs
    // is the one of their lists and of the plain drawing, and the set keeps
    // its colour after the labels' own arrays.
    const int n = static_cast<int>(CacheLotes::PUNTOS_MAXIMOS_LISTA) + 1000;
    std::vector<Punto3D> puntos;
    for (int i = 0; i < n; ++i) {
        const double x = -9.5 + 19.0 * i / n;
        puntos.emplace_back(x, 2.0 + 3.0 * std::sin(x));
    }
    cad::Polilinea linea;
    linea.anadeVertices(puntos);
    auto* perfil = new PolilineaGL(linea);
    perfil->setColor(ColorRGBA(0xFFFFFFFFu));
    v.contenedor.insertaFigura(perfil);
    cad::Polilinea contorno;
    contorno.anadeVertices(puntos);
    contorno.anadeVertice(Punto3D(puntos.back().x, -8.0));
    contorno.anadeVertice(Punto3D(puntos.front().x, -8.0));
    contorno.setCerrada(true);
    auto* relleno = new PoligonoGL(contorno);
    relleno->setColor(ColorRGBA(64, 0, 128, 180));
    v.contenedor.insertaFigura(relleno);
    for (int i = 0; i < 20; ++i) {
        auto* t = new TextoGL(Punto3D(-9.0 + i, 6.0), "100.000", 1.0, 0);
        t->setAngulo(90.0);
        t->setAlturaPixels(10);
        t->setModo(cad::Texto::MODO_PANTALLA);
        v.contenedor.insertaFigura(t);
    }
    auto* marcas = new LineasGL();
    marcas->setColor(ColorRGBA(0xFF0000FFu));
    v.contenedor.insertaFigura(marcas);
    marcas->insertaLineas({Punto3D(-7.2, -9.8), Punto3D(-7.2, -8.5), Punto3D(7.2, -9.8), Punto3D(7.2, -8.5)});

    const wxImage sinListas = conLotes(false, true);
    EXPECT_GE(lotesSinLista, 1);
    EXPECT_EQ(compilaciones, 0);
    EXPECT_TRUE(VentanaCanvas::hayCerca(sinListas, v.pixelDe(-7.2, -9.0).x, v.pixelDe(-7.2, -9.0).y, 1, pruebas::rojo));
    EXPECT_GT(VentanaCanvas::cuenta(sinListas, [](Rgb p) { return p.b > 60 && p.r < 60; }), 10000);
    const wxImage sola = directa();
    EXPECT_EQ(compara(sinListas, sola).distintos, 0);

    // The line is a run of its own, whatever follows it in the layer: seen
    // whole, it is drawn as the pixels it lights, under the same fill.
    const wxImage reducida = conLotes(true, true);
    EXPECT_EQ(lotesReducidos, 1);
    EXPECT_EQ(compilaciones, 0);
    const int encendidos = VentanaCanvas::cuenta(sola, [](Rgb p) { return !pruebas::esNegro(p); });
    const Diferencias d = compara(reducida, sola);
    EXPECT_LE(d.distintos, encendidos / 1000) << d.distintos << " de " << encendidos;
}

// A run of very many short lines (polylines and a set of marks), at three
// heights and crossing each other in every order, is cut into stretches
// found side by side: where lines of
// two stretches light one pixel, the fragment kept is the one the GL keeps,
// and the picture is the plain drawing's (within the rule's allowance).
TEST_F(Reduccion, UnaTiradaDeMuchasLineasPartidaEnTrozosDaLaMismaImagen) {
    std::mt19937 azar(11);
    std::uniform_real_distribution<double> paso(0.015, 0.04), giro(-0.3, 0.3);
    const ColorRGBA colores[] = {ColorRGBA(0xFF4040FFu), ColorRGBA(0x40FF40FFu), ColorRGBA(0x4040FFFFu),
                                 ColorRGBA(0xFFFF40FFu)};
    long lineas = 0;
    // Polylines short enough to share a run.
    const int puntosPorLinea = static_cast<int>(CacheLotes::PUNTOS_LOTE_PROPIO) - 1;
    for (int k = 0; k < 8; ++k) {
        std::vector<Punto3D> puntos;
        double x = -9.0 + k, y = 9.0 - 2.0 * k, rumbo = 0.7 * k;
        const double z = static_cast<double>((k * 2) % 3);
        for (int i = 0; i < puntosPorLinea; ++i) {
            puntos.emplace_back(x, y, z);
            rumbo += giro(azar);
            avanzaDentro(x, y, rumbo, paso(azar));
        }
        cad::Polilinea pl;
        pl.anadeVertices(puntos);
        auto* p = new PolilineaGL(pl);
        p->setColor(colores[k % 4]);
        v.contenedor.insertaFigura(p);
        lineas += static_cast<long>(puntos.size()) - 1;
    }
    // And a set of 20,000 short marks, as a profile's are.
    auto* marcas = new LineasGL();
    marcas->setColor(ColorRGBA(0xFF40FFFFu));
    std::vector<Punto3D> extremos;
    std::uniform_real_distribution<double> donde(-9.5, 9.5), largo(0.01, 0.06);
    for (int i = 0; i < 20000; ++i) {
        const Punto3D a(donde(azar), donde(azar), 1.0);
        extremos.push_back(a);
        extremos.push_back(a + Punto3D(0.0, largo(azar), 0.0));
    }
    v.contenedor.insertaFigura(marcas);
    marcas->insertaLineas(std::move(extremos));
    lineas += 20000;
    ASSERT_GT(lineas - 20000, 2L << 15);
    const wxImage reducida = conLotes(true);
    EXPECT_EQ(lotesReducidos, 2);  // the polylines' run and the set of marks, a run of its own
    const wxImage lineasGL = conLotes(false);
    const wxImage sola = directa();
    EXPECT_EQ(compara(lineasGL, sola).distintos, 0);
    const int encendidos = VentanaCanvas::cuenta(sola, [](Rgb p) { return !pruebas::esNegro(p); });
    EXPECT_GT(encendidos, 20000);
    const Diferencias d = compara(reducida, sola);
    EXPECT_LE(d.distintos, encendidos / 1000) << d.distintos << " de " << encendidos;
}

}  // namespace
