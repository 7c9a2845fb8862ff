// Real input through the X server (run alone: it moves the pointer of the
// X server that every GUI test shares).

#include "canvas/tests/soporte_canvas.h"

#include "canvas/estados_vista.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

namespace {

using pruebas::VentanaCanvas;

// Real input through the X server: a drag with the pan tool, then Esc.
TEST(EntradaSimulada, ArrastreDeEncuadreYEsc) {
    VentanaCanvas v(400, 400);
    v.plano();
    CanvasGL* c = v.canvas;
    c->getEstado().cambiaEstado(new EstadoEncuadre);
    c->SetFocus();
    pruebas::procesaEventos(100);
    const double p = c->getTamanoPixel();
    wxUIActionSimulator simulador;
    const wxPoint inicio = c->ClientToScreen(wxPoint(100, 100));
    simulador.MouseMove(inicio);
    pruebas::procesaEventos(50);
    simulador.MouseDown();
    pruebas::procesaEventos(50);
    simulador.MouseMove(inicio + wxPoint(60, 30));
    pruebas::procesaEventos(50);
    simulador.MouseUp();
    ASSERT_TRUE(pruebas::esperaHasta([&] { return c->getCentro().x != 0.0; }, 3000));
    pruebas::procesaEventos(50);
    EXPECT_NEAR(c->getCentro().x, -60 * p, 1e-9);
    EXPECT_NEAR(c->getCentro().y, 30 * p, 1e-9);

    simulador.Char(WXK_ESCAPE);
    EXPECT_TRUE(
        pruebas::esperaHasta([&] { return c->getEstado().getEstadoActivo()->getId() == idEstado("NULL"); }, 3000));

    // A zoom window of two clicks: (200, 100) and (300, 200) in the client
    // area, a window of 100 x 100 pixels whose middle is 50 right and 50 up
    // of the view's middle.
    c->setCentro(Punto3D());
    c->getEstado().apilaEstado(new EstadoVentana);
    simulador.MouseMove(c->ClientToScreen(wxPoint(200, 100)));
    pruebas::procesaEventos(50);
    simulador.MouseClick();
    pruebas::procesaEventos(50);
    simulador.MouseMove(c->ClientToScreen(wxPoint(300, 200)));
    pruebas::procesaEventos(50);
    simulador.MouseClick();
    ASSERT_TRUE(pruebas::esperaHasta([&] { return c->getVentanaSolicitada().xmax < 5.0; }, 3000));
    EXPECT_NEAR(c->getCentro().x, 50 * p, 1e-9);
    EXPECT_NEAR(c->getCentro().y, 50 * p, 1e-9);
    EXPECT_NEAR(c->getVentanaSolicitada().xmax, 2.5, 1e-9);
}

}  // namespace
