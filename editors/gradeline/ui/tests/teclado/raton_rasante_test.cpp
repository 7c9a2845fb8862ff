// The grade-line tools under the real pointer, moved and clicked through
// the X server onto an editing canvas that shows the crest (0, 100),
// (100, 101, Kv 2000, T 30), (200, 99) at a vertical exaggeration of 5.
// These tests move the pointer, so they run alone.

#include "editors/gradeline/nucleo/dibujo_rasante.h"
#include "editors/gradeline/nucleo/restriccion_rasante.h"
#include "editors/gradeline/ui/herramientas_rasante.h"

#include "cad/contenedor.h"
#include "cad/restriccion.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/estados_seleccion.h"
#include "canvas/gl/fabrica_gl.h"
#include "canvas/tests/soporte_canvas.h"
#include "models/rasante.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <utility>
#include <vector>

namespace {

// Drives the grade-line tools with the real pointer and checks their effect on the grade line, the
// drawing and the events sent. The canvas notes each event's type and value before passing it on
// to the base class, so a test can look for it later. The fixture turns drawing points into screen
// points, then moves or clicks there. A test installs a tool as the canvas's active state, works
// the pointer, and reads the result from the state's message or points, the Rasante, or a figure
// in the container.
class CanvasQueAnota : public EdicionCanvasGL {
public:
    using EdicionCanvasGL::EdicionCanvasGL;
    void enviaEvento(int tipo, int valor) override {
        eventos.emplace_back(tipo, valor);
        EdicionCanvasGL::enviaEvento(tipo, valor);
    }
    std::vector<std::pair<int, int>> eventos;
};

Rasante cresta() {
    Rasante r;
    for (const vrasante_t& v : {vrasante_t{0, 100, 0, 0, 0, 0, 0, 0}, vrasante_t{100, 101, 2000, 30, 0.225, 0, 0, 0},
                                vrasante_t{200, 99, 0, 0, 0, 0, 0, 0}})
        r.anade(v);
    return r;
}

class RatonRasante : public ::testing::Test {
protected:
    // The factory builds a CanvasQueAnota, which is what makes the static_cast in canvas() valid.
    RatonRasante()
        : v(400, 400, [](wxWindow* padre) { return new CanvasQueAnota(padre, CanvasGL::getContextoGL(padre)); }) {}
    void SetUp() override {
        // The view spans stations 50 to 150 and y 460 to 560, that is elevations 92 to 112 at five
        // times, so the points the tests use fall inside it.
        v.plano(Rectangulo(50, 460, 150, 560));
        v.canvas->setEscala(1.0, 5.0, 1.0);
        v.marco->Raise();
        pruebas::procesaEventos(50);
    }
    CanvasQueAnota& canvas() { return *static_cast<CanvasQueAnota*>(v.canvas); }
    // The screen point of a drawing point (x station, y elevation times 5).
    wxPoint pantalla(double x, double y) {
        const wxPoint p = v.pixelDe(x, y);
        // pixelDe counts y from the bottom and the window from the top, hence the flip over the
        // 400-pixel height: 100 becomes 300.
        return canvas().ClientToScreen(wxPoint(p.x, 400 - p.y));
    }
    void lleva(double x, double y) {
        // Stops three pixels short first, so that the last step is a real movement even when the
        // pointer already stood on the target.
        simulador.MouseMove(pantalla(x, y) - wxPoint(3, 3));
        pruebas::procesaEventos(20);
        simulador.MouseMove(pantalla(x, y));
        pruebas::procesaEventos(40);
    }
    void clic(double x, double y) {
        lleva(x, y);
        simulador.MouseClick();
        pruebas::procesaEventos(60);
    }

    pruebas::VentanaCanvas v;
    wxUIActionSimulator simulador;
};

TEST_F(RatonRasante, AnalisisAlMoverElRaton) {
    const Rasante r = cresta();
    canvas().getEstado().cambiaEstado(new EstadoAnalisisRasante(&r));
    EXPECT_EQ(canvas().getEstado().getMensaje(), "El punto no proyecta en la rasante");
    lleva(85, 504);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return canvas().getEstado().getMensaje().StartsWith("P.K.=0+08"); }, 3000))
        << canvas().getEstado().getMensaje();
    // The curve runs from 70 to 130. At 85 the first grade gives 100.85, less 15 * 15 / (2 * 2000)
    // = 0.05625, so 100.79375. The short prefixes leave room for the pointer landing on a whole
    // pixel.
    EXPECT_NE(canvas().getEstado().getMensaje().Find("Cota=100.7"), wxNOT_FOUND) << canvas().getEstado().getMensaje();
}

TEST_F(RatonRasante, ClicsEnDesordenDanUnaPolilineaOrdenada) {
    canvas().getEstado().cambiaEstado(new EstadoRasante(kAtributoRasanteNueva));
    for (double pk : {140.0, 60.0, 100.0})
        clic(pk, 500.0);
    // Moving without a click changes only the current point; the count stays at three.
    lleva(120.0, 510.0);
    auto* nueva = dynamic_cast<EstadoRasante*>(canvas().getEstado().getEstadoActivo());
    ASSERT_NE(nueva, nullptr);
    ASSERT_EQ(nueva->getPuntos().getNumPuntos(), 3);
    EXPECT_NEAR(nueva->getPuntos().getPunto(0).x, 60.0, 0.5);
    EXPECT_NEAR(nueva->getPuntos().getPunto(1).x, 100.0, 0.5);
    EXPECT_NEAR(nueva->getPuntos().getPunto(2).x, 140.0, 0.5);
    EXPECT_NEAR(nueva->getActual().x, 120.0, 0.5);
    canvas().getEstado().terminaEstado();
    auto* figura = dynamic_cast<cad::Polilinea*>(v.contenedor.buscaFiguraPorAtributo(kAtributoRasanteNueva));
    ASSERT_NE(figura, nullptr);
    EXPECT_EQ(figura->getNumPuntos(), 3);
    bool fin = false;
    // The list is not cleared between steps, so this asks only whether an event of type 1 was sent
    // at some moment.
    for (const auto& e : canvas().eventos)
        fin = fin || e.first == 1;
    EXPECT_TRUE(fin);
}

TEST_F(RatonRasante, PuntoDePasoEInsercionConUnClic) {
    Rasante r = cresta();
    r[1].kv = 1000.0;
    // The grades +0.01 and -0.02 differ by 0.03, so Kv 1000 gives T = 1000 * 0.03 / 2 = 15. The
    // point clicked lies on the Kv 2000 curve, whose T is 30; the check for more than 20 tells the
    // two apart.
    r.calculaTangenteYFlecha();
    canvas().getEstado().cambiaEstado(new PuntoPasoRasante(&r, nullptr));
    // Where the click lands, as the canvas reads it: the curve then passes
    // through that point (elevation = y / 5).
    const wxPoint p = v.pixelDe(85.0, 100.79375 * 5.0);
    const Punto3D bajoElRaton = canvas().getPuntoMundo(wxPoint(p.x, 400 - p.y), true);
    clic(85.0, 100.79375 * 5.0);
    double z = 0.0;
    ASSERT_TRUE(r.getCota(bajoElRaton.x, z));
    EXPECT_NEAR(z, bajoElRaton.y / 5.0, 1e-6);
    EXPECT_GT(static_cast<const Rasante&>(r)[1].tangente, 20.0);
    bool cambio = false;
    for (const auto& e : canvas().eventos)
        cambio = cambio || e.first == 12;
    EXPECT_TRUE(cambio);

    Rasante otra = cresta();
    canvas().getEstado().cambiaEstado(new InsertaVerticesRasante(&otra, nullptr));
    // Station 60 lies on the first grade, before the curve begins at 70, where the elevation is
    // 100 + 0.01 * 60 = 100.6. The new vertex therefore takes index 1.
    clic(60.0, 100.6 * 5.0);
    ASSERT_EQ(otra.getNumElementos(), 4);
    EXPECT_NEAR(static_cast<const Rasante&>(otra)[1].pk, 60.0, 0.5);
    EXPECT_NEAR(static_cast<const Rasante&>(otra)[1].cota, 100.6, 0.1);
}

TEST_F(RatonRasante, ArrastrarUnVerticeConPKFijoConservaLaEstacion) {
    const Rasante r = cresta();
    DibujoRasante dibujo(1.0, 5.0, false);
    dibujo.dibujaRasante(r, v.contenedor, true);
    convierteContenedorAGL(&v.contenedor);
    auto* restriccion = new RestriccionMovimientoRasante();
    restriccion->setRasante(r);
    cad::instalaRestriccionMovimiento(restriccion);
    // The mode and the installed restriction are shared beyond this test, so both are reset at its
    // end.
    const uint32_t modoAnterior = modoRestriccion;
    modoRestriccion = 17;
    auto* poligono = dynamic_cast<cad::Polilinea*>(v.contenedor.buscaFiguraPorAtributo(kAtributoPoligonoRasante));
    ASSERT_NE(poligono, nullptr);
    poligono->marca(cad::FIGURA_SELECCIONADA);
    canvas().getEstado().cambiaEstado(new EstadoModifica());
    canvas().pintaAhora();

    // The grip of vertex 1, moved right and up, put down with a second click.
    clic(100.0, 505.0);
    // The drag passes through (105, 507.5), (110, 510) and (115, 512.5) before reaching (120,
    // 515).
    for (double t : {0.25, 0.5, 0.75, 1.0})
        lleva(100.0 + 20.0 * t, 505.0 + 10.0 * t);
    clic(120.0, 515.0);

    // The station is compared exactly, since the restriction holds it at 100 although the pointer
    // went to 120; only y follows the pointer, within pixel rounding.
    EXPECT_EQ(poligono->getPunto(1).x, 100.0);
    EXPECT_NEAR(poligono->getPunto(1).y, 515.0, 0.5);
    modoRestriccion = modoAnterior;
    cad::instalaRestriccionMovimiento(nullptr);
}

}  // namespace
