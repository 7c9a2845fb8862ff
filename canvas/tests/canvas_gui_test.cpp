// The canvas's view in a real window with real GL: a new canvas, modes,
// presets, zoom, pan, extents, window points, snapshots and scroll bars,
// with the worked numbers of the canvas's rules.

#include "canvas/tests/soporte_canvas.h"

#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/utilidades_gl.h"
#include "canvas/seguidores_canvas.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using pruebas::VentanaCanvas;

void esperaRect(const Rectangulo& r, double x0, double y0, double x1, double y1, double tol = 1e-9) {
    EXPECT_NEAR(r.xmin, x0, tol);
    EXPECT_NEAR(r.ymin, y0, tol);
    EXPECT_NEAR(r.xmax, x1, tol);
    EXPECT_NEAR(r.ymax, y1, tol);
}

TEST(CanvasNuevo, ModoYOpcionesAntesYDespuesDeMostrarse) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "Lienzo");
    auto* canvas = new CanvasGL(marco, CanvasGL::getContextoGL(marco));
    EXPECT_EQ(canvas->getModo(), MODO_ORTOGONAL);
    EXPECT_EQ(canvas->getOpciones(), 0x10D88u);
    EXPECT_EQ(canvas->getEstado().getEstadoActivo()->getId(), idEstado("NULL"));
    // Not shown: the mode is only stored and GL stays untouched.
    canvas->setModo(MODO_PLANTA);
    EXPECT_EQ(canvas->getModo(), MODO_PLANTA);
    EXPECT_FALSE(canvas->glIniciado());
    marco->Show();
    ASSERT_TRUE(pruebas::esperaHasta([&] { return canvas->IsShownOnScreen(); }));
    canvas->setModo(MODO_PLANTA);
    EXPECT_TRUE(canvas->glIniciado());
    marco->Destroy();
    pruebas::procesaEventos(20);
}

// A follower that is no toolbar: the canvas knows the windows that follow
// it only through their interface.
class SeguidorAnotador : public SeguidorCanvas {
public:
    void actualiza(uint32_t opciones) override { recibidas.push_back(opciones); }
    std::vector<uint32_t> recibidas;
};

TEST(CanvasSeguidores, LasOpcionesLleganALosSeguidoresDeSuMarco) {
    VentanaCanvas v;
    auto* otro = new wxFrame(nullptr, wxID_ANY, "Otro");
    SeguidorAnotador deSuMarco, deOtroMarco;
    registraSeguidor(v.marco, &deSuMarco);
    registraSeguidor(otro, &deOtroMarco);
    const uint32_t antes = v.canvas->getOpciones();
    v.canvas->activaOpcion(OPCION_REJILLA);
    v.canvas->activaOpcion(OPCION_REJILLA);  // the same word is not told again
    v.canvas->desactivaOpcion(OPCION_REJILLA);
    EXPECT_EQ(deSuMarco.recibidas, (std::vector<uint32_t>{antes | OPCION_REJILLA, antes & ~OPCION_REJILLA}));
    EXPECT_TRUE(deOtroMarco.recibidas.empty());
    // A follower withdrawn hears nothing more.
    retiraSeguidor(&deSuMarco);
    v.canvas->activaOpcion(OPCION_REJILLA);
    EXPECT_EQ(deSuMarco.recibidas.size(), 2u);
    retiraSeguidor(&deOtroMarco);
    otro->Destroy();
}

TEST(CanvasModos, CambiosDeModoYPresetsDeVista) {
    VentanaCanvas v;
    CanvasGL* c = v.canvas;
    c->setVentanaSolicitada(Rectangulo(-3, -3, 3, 3));
    c->setCentro(Punto3D(4, 5, 6));
    c->setModo(MODO_ORTOGONAL);
    esperaRect(c->getVentanaSolicitada(), -10, -10, 10, 10);
    EXPECT_EQ(c->getCentro(), Punto3D());

    c->setVista(3);
    const Cuaternio& q = c->getCuaternio();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(q[i], 0.5f, 1e-6f);
    c->setModo(MODO_PLANTA);
    EXPECT_EQ(c->getCuaternio()[3], -1.0f);
    EXPECT_EQ(c->getCuaternio()[0], 0.0f);
    bool lanzado = false;
    try {
        c->setVista(3);
    } catch (const char* texto) {
        lanzado = true;
        EXPECT_STREQ(texto, "Cambio de perpectiva estando en modo 2D, CanvasGL3D::setVista");
    }
    EXPECT_TRUE(lanzado);

    c->setModo(MODO_PERSPECTIVA);
    c->desactivaOpcion(OPCION_PERSPECTIVA);
    EXPECT_EQ(c->getModo(), MODO_ORTOGONAL);
}

TEST(CanvasModos, LasMatricesDeGLSonLasDeLaVista) {
    VentanaCanvas v(400, 300);
    CanvasGL* c = v.canvas;
    for (int modo : {MODO_PLANTA, MODO_PERSPECTIVA, MODO_ORTOGONAL}) {
        c->setModo(modo);
        if (modo == MODO_ORTOGONAL)
            c->setVista(2);
        c->setCentro(Punto3D(7, -3, 2));
        ASSERT_TRUE(c->haceActual());
        c->aplicaProyeccion();
        glMatrixMode(GL_MODELVIEW);
        c->cargaVista();
        Matriz4 p, m;
        glGetDoublev(GL_PROJECTION_MATRIX, p.m);
        glGetDoublev(GL_MODELVIEW_MATRIX, m.m);
        Rectangulo e = c->getVentanaSolicitada();
        ajustaAspecto(e, 400, 300);
        const Matriz4 pe = matrizProyeccionModo(modo, e, 400, 300, 60, 0.5, 500);
        const Matriz4 me = matrizVistaModo(modo, c->getCuaternio(), c->getCentro());
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(p.m[i], pe.m[i], 1e-6) << modo << " " << i;
            EXPECT_NEAR(m.m[i], me.m[i], 1e-6) << modo << " " << i;
        }
    }
}

TEST(CanvasZoom, NumerosDelZoomYVistaQueNoSeHunde) {
    VentanaCanvas v(400, 400);
    CanvasGL* c = v.canvas;
    c->setModo(MODO_PLANTA);
    c->setVentanaSolicitada(Rectangulo(-10, -10, 10, 10));
    c->amplia(0.75);
    esperaRect(c->getVentanaSolicitada(), -7.5, -7.5, 7.5, 7.5);
    for (double malo : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e-320})
        c->amplia(malo);
    esperaRect(c->getVentanaSolicitada(), -7.5, -7.5, 7.5, 7.5);
    c->ampliaVentana(120, 80, 120, 80);  // a window of no size
    esperaRect(c->getVentanaSolicitada(), -7.5, -7.5, 7.5, 7.5);
    EXPECT_EQ(c->getCentro(), Punto3D());
    // A window of 100 x 50 pixels about (250, 150): pixel 0.0375 units.
    c->ampliaVentana(200, 125, 300, 175);
    EXPECT_NEAR(c->getCentro().x, 50 * 0.0375, 1e-12);
    EXPECT_NEAR(c->getCentro().y, -50 * 0.0375, 1e-12);
    esperaRect(c->getVentanaSolicitada(), -1.875, -1.875, 1.875, 1.875);

    c->setModo(MODO_PERSPECTIVA);
    const Rectangulo antes = c->getVentanaSolicitada();
    c->amplia(0.5);
    esperaRect(c->getVentanaSolicitada(), antes.xmin, antes.ymin, antes.xmax, antes.ymax);
}

TEST(CanvasZoom, ExtensionDeUnSegmentoEnPlanta) {
    VentanaCanvas v(400, 400);
    CanvasGL* c = v.canvas;
    c->setModo(MODO_PLANTA);
    v.contenedor.insertaFigura(new SegmentoGL(cad::Segmento(Punto3D(0, 0), Punto3D(10, 0))));
    c->ampliaExtension();
    esperaRect(c->getExtension(), 0, 0, 10, 1);
    EXPECT_EQ(c->getCentro(), Punto3D(5, 0.5, 0));
    // f = max(10 / 20, 1 / 20) = 0.5, then 1.05 without the grid.
    esperaRect(c->getVentanaSolicitada(), -5.25, -5.25, 5.25, 5.25);
    c->setVentanaSolicitada(Rectangulo(-10, -10, 10, 10));
    c->activaOpcion(OPCION_REJILLA);
    c->ampliaExtension();
    esperaRect(c->getVentanaSolicitada(), -6, -6, 6, 6);
}

TEST(CanvasZoom, ExtensionEnOrtogonalFrontalCentraElDibujo) {
    VentanaCanvas v(400, 400);
    CanvasGL* c = v.canvas;
    c->setModo(MODO_ORTOGONAL);
    c->setVista(4);
    auto* p = new PolilineaGL(0);
    p->anadeVertice(Punto3D(10, 20, 0));
    p->anadeVertice(Punto3D(30, 40, 0));
    v.contenedor.insertaFigura(p);
    c->ampliaExtension();
    EXPECT_EQ(c->getCentro(), Punto3D(20, 30, 0));
    ASSERT_TRUE(c->haceActual());
    c->aplicaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    c->cargaVista();
    Punto3D w;
    proyectaPunto(w, Punto3D(20, 30, 0));
    EXPECT_NEAR(w.x, 200, 1e-6);
    EXPECT_NEAR(w.y, 200, 1e-6);
}

TEST(CanvasCoordenadas, PuntoDeVentanaAMundoConYSinAjuste) {
    VentanaCanvas v(400, 400);
    CanvasGL* c = v.canvas;
    v.plano(Rectangulo(-10, -10, 10, 10), Punto3D(1.26, -0.74, 0));
    ASSERT_TRUE(v.canvas->pintaAhora());
    // The middle of the client area (y counted from the top).
    // GL keeps its matrices in single precision.
    Punto3D p = c->convierteAMundo(wxPoint(200, 200));
    EXPECT_NEAR(p.x, 1.26, 1e-6);
    EXPECT_NEAR(p.y, -0.74, 1e-6);
    EXPECT_EQ(p.z, 0.0);
    // One pixel is 0.05 units: 20 pixels right and 40 up.
    p = c->convierteAMundo(wxPoint(220, 160));
    EXPECT_NEAR(p.x, 2.26, 1e-6);
    EXPECT_NEAR(p.y, 1.26, 1e-6);

    c->activaOpcion(OPCION_AJUSTE_REJILLA);
    c->getGrid().snapX = c->getGrid().snapY = 0.5;
    p = c->convierteAMundo(wxPoint(200, 200));
    EXPECT_DOUBLE_EQ(p.x, 1.5);
    EXPECT_DOUBLE_EQ(p.y, -0.5);
    // A bad stored step is used as 1.0: never a point that is not a number.
    c->getGrid().snapX = 0.0;
    c->getGrid().snapY = -3.0;
    p = c->convierteAMundo(wxPoint(200, 200));
    EXPECT_DOUBLE_EQ(p.x, 1.0);
    EXPECT_DOUBLE_EQ(p.y, -1.0);
    c->setOrigen(Punto3D(1000, 2000, 0));
    p = c->getPuntoMundo(wxPoint(200, 200), false);
    EXPECT_DOUBLE_EQ(p.x, 1001.0);
    EXPECT_DOUBLE_EQ(p.y, 1999.0);
}

// What the owner does before a paint is in the picture that paint draws: a
// view moved there is the view painted. A canvas not shown paints nothing
// and asks nothing; with the call taken away, paints go on as before.
TEST(CanvasPintado, LoHechoAntesDePintarEntraEnEsePintado) {
    VentanaCanvas v(400, 400);
    CanvasGL* c = v.canvas;
    v.plano(Rectangulo(-10, -10, 10, 10), Punto3D(0, 0, 0));
    int llamadas = 0;
    c->setAntesDePintar([&] {
        ++llamadas;
        c->setCentro(Punto3D(5.0, -3.0, 0.0));
    });
    ASSERT_TRUE(c->pintaAhora());
    EXPECT_EQ(llamadas, 1);
    const Punto3D p = c->convierteAMundo(wxPoint(200, 200));
    EXPECT_NEAR(p.x, 5.0, 1e-6) << "the paint drew the view set before it";
    EXPECT_NEAR(p.y, -3.0, 1e-6);

    v.marco->Hide();
    pruebas::procesaEventos(50);
    const int antes = llamadas;
    EXPECT_FALSE(c->pintaAhora());
    EXPECT_EQ(llamadas, antes) << "no paint, no call";
    v.marco->Show();
    pruebas::esperaHasta([c] { return c->IsShownOnScreen(); });
    pruebas::procesaEventos(50);
    c->setAntesDePintar(nullptr);
    const int sinLlamada = llamadas;
    c->setCentro(Punto3D(1.0, 1.0, 0.0));
    ASSERT_TRUE(c->pintaAhora());
    EXPECT_EQ(llamadas, sinLlamada);
    EXPECT_NEAR(c->convierteAMundo(wxPoint(200, 200)).x, 1.0, 1e-6);
}

TEST(CanvasCaptura, TamanoMultiploDeCuatroYOpcionesIntactas) {
    VentanaCanvas v(403, 301);
    CanvasGL* c = v.canvas;
    c->activaOpcion(OPCION_INDICADOR_EJES | OPCION_CONTROLES);
    const uint32_t opciones = c->getOpciones();
    wxImage imagen;
    ASSERT_TRUE(c->capturaImagen(imagen));
    EXPECT_EQ(imagen.GetWidth(), 400);
    EXPECT_EQ(imagen.GetHeight(), 300);
    EXPECT_EQ(c->getOpciones(), opciones);
}

TEST(CanvasBarras, LaBarraMueveLaVistaHaciaDondeSePulsa) {
    VentanaCanvas v(400, 400);
    CanvasGL* c = v.canvas;
    c->setModo(MODO_PLANTA);
    c->desactivaOpcion(OPCION_VISTA_FIJA);
    c->setVentanaSolicitada(Rectangulo(-10, -10, 10, 10));
    c->aplicaProyeccion();
    // Before any extents the bars are empty, without a division by zero.
    c->amplia(1.0);
    EXPECT_LE(c->GetScrollRange(wxHORIZONTAL), 1);  // GTK reports an empty bar's range as 1
    c->desplazaBarra(wxHORIZONTAL, 500);
    EXPECT_EQ(c->getCentro(), Punto3D());

    c->setExtension(Rectangulo(0, 0, 200, 100));
    c->setCentro(Punto3D(30, 50, 0));
    c->actualizaBarras();
    EXPECT_EQ(c->GetScrollRange(wxHORIZONTAL), 10000);
    const int n = c->GetScrollPos(wxHORIZONTAL);
    EXPECT_EQ(n, 1000);  // (30 - 0 - 10) / 200
    c->desplazaBarra(wxHORIZONTAL, n + 100);
    EXPECT_NEAR(c->getCentro().x, 32.0, 1e-9);
    c->desplazaBarra(wxVERTICAL, 2000);  // measured from the top
    EXPECT_NEAR(c->getCentro().y, 100 - 10 - 20, 1e-9);
    // A click on the bar's right arrow: 0.02 of the thumb (1000) to the right.
    const double x = c->getCentro().x;
    wxScrollWinEvent linea(wxEVT_SCROLLWIN_LINEDOWN, 0, wxHORIZONTAL);
    c->ProcessWindowEvent(linea);
    EXPECT_NEAR(c->getCentro().x, x + 20.0 / 10000 * 200, 1e-9);
    // A drawing narrower than the window: the bar does nothing.
    c->setExtension(Rectangulo(0, 0, 15, 100));
    const Punto3D antes = c->getCentro();
    c->desplazaBarra(wxHORIZONTAL, 100);
    EXPECT_EQ(c->getCentro(), antes);
}

TEST(CanvasDesplaza, PanEnPlantaMueveElCentroLoQueMidenLosPixeles) {
    VentanaCanvas v(400, 400);
    v.plano();
    v.canvas->desplaza(40, -20);  // 0.05 units per pixel
    EXPECT_NEAR(v.canvas->getCentro().x, -2.0, 1e-12);
    EXPECT_NEAR(v.canvas->getCentro().y, 1.0, 1e-12);
}

}  // namespace

#include "canvas/estados_vista.h"

namespace {

TEST(VarianteRasante, CentroEnOjoPanComoEnPlantaYEnterTerminaLaHerramienta) {
    pruebas::VentanaCanvas v(400, 400);
    CanvasGL* c = v.canvas;
    c->setVarianteRasante(true);
    c->setModo(MODO_ORTOGONAL);
    c->setVista(4);
    auto* p = new PolilineaGL(0);
    p->anadeVertice(Punto3D(10, 20, 0));
    p->anadeVertice(Punto3D(30, 40, 0));
    v.contenedor.insertaFigura(p);
    c->ampliaExtension();
    // The centre is the box centre turned by the view: still drawn in the middle.
    const Matriz4 giro = matrizRotacion(c->getCuaternio());
    EXPECT_NEAR(c->getCentro().x, 20 * giro.m[0] + 30 * giro.m[4], 1e-5);
    EXPECT_NEAR(c->getCentro().y, 20 * giro.m[1] + 30 * giro.m[5], 1e-5);
    ASSERT_TRUE(c->haceActual());
    c->aplicaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    c->cargaVista();
    Matriz4 m;
    glGetDoublev(GL_MODELVIEW_MATRIX, m.m);
    const Matriz4 esperada = matrizVistaModo(MODO_ORTOGONAL, c->getCuaternio(), c->getCentro(), true);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i], esperada.m[i], 1e-5) << i;
    Punto3D w;
    proyectaPunto(w, Punto3D(20, 30, 0));
    EXPECT_NEAR(w.x, 200, 1e-3);
    EXPECT_NEAR(w.y, 200, 1e-3);

    // Pan moves the eye-space centre as in the plan.
    const Punto3D antes = c->getCentro();
    const double px = c->getTamanoPixel();
    c->desplaza(40, -20);
    EXPECT_NEAR(c->getCentro().x, antes.x - 40 * px, 1e-9);
    EXPECT_NEAR(c->getCentro().y, antes.y + 20 * px, 1e-9);
    EXPECT_NEAR(c->getCentro().z, antes.z, 1e-12);

    c->getEstado().cambiaEstado(new EstadoEncuadre);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    c->ProcessWindowEvent(enter);
    EXPECT_EQ(c->getEstado().getEstadoActivo()->getId(), idEstado("NULL"));
}

}  // namespace
