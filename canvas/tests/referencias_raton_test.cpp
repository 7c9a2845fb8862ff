// The snap marker under the real pointer: the pointer is moved through the X
// server onto the canvas, the canvas's motion handler restarts the snap
// timer, and once the pointer rests the marker of the reference found shows
// and the active tool gets the point. These tests move the pointer, so they
// run alone.

#include "canvas/tests/soporte_canvas.h"

#include "canvas/edicion_canvas_gl.h"
#include "canvas/estados_dibujo.h"
#include "canvas/estados_seleccion.h"
#include "canvas/gl/figuras_gl.h"
#include "cad/capa.h"
#include "cad/lineas.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/imagpng.h>
#include <wx/uiaction.h>

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

namespace {

using pruebas::VentanaCanvas;

// A line tool that notes the snapped points it is given.
class LineaQueAnota : public EstadoLinea {
public:
    Estado* clona() const override { return new LineaQueAnota(*this); }
    void puntoReferencia(const Punto3D& p) override {
        ++puntos;
        ultimo = p;
    }
    int puntos = 0;
    Punto3D ultimo;
};

bool amarillo(pruebas::Rgb c) { return c.r > 200 && c.g > 200 && c.b < 60; }

TEST(ReferenciasConRaton, AlDetenerseJuntoAUnExtremoApareceSuMarcaYElClicLoRecibe) {
    VentanaCanvas v(400, 400,
                    [](wxWindow* padre) { return new EdicionCanvasGL(padre, CanvasGL::getContextoGL(padre)); });
    v.plano();
    v.marco->Raise();
    auto& canvas = *static_cast<EdicionCanvasGL*>(v.canvas);
    cad::Polilinea pl;
    pl.anadeVertice(Punto3D(-5, 0));
    pl.anadeVertice(Punto3D(0, 0));
    pl.anadeVertice(Punto3D(5, 3));
    auto* figura = new PolilineaGL(pl);
    figura->marca(cad::FIGURA_SELECCIONABLE | cad::FIGURA_EDITABLE);
    v.contenedor.insertaFigura(figura);
    auto* herramienta = new LineaQueAnota;
    canvas.getEstado().cambiaEstado(herramienta);
    canvas.pintaAhora();

    // Near the end (5, 3): 4 pixels left of it and 3 below (y from the top).
    const wxPoint extremo = v.pixelDe(5, 3);
    const wxPoint cerca(extremo.x - 4, 400 - extremo.y + 3);
    wxUIActionSimulator simulador;
    auto llevaA = [&](const wxPoint& p) {
        simulador.MouseMove(canvas.ClientToScreen(p - wxPoint(6, 6)));
        pruebas::procesaEventos(30);
        simulador.MouseMove(canvas.ClientToScreen(p));
    };

    // Without a snap kind the pointer can rest: no marker.
    llevaA(cerca);
    pruebas::procesaEventos(400);
    EXPECT_EQ(canvas.getTipoMarcador(1), 0);
    EXPECT_EQ(herramienta->puntos, 0);

    canvas.activaReferencia(REFERENCIA_FINAL);
    llevaA(cerca);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return canvas.getTipoMarcador(1) == 1; }, 3000));
    EXPECT_EQ(canvas.getPuntoMarcador(1), Punto3D(5, 3, 0));
    EXPECT_GE(herramienta->puntos, 1);
    EXPECT_EQ(herramienta->ultimo, Punto3D(5, 3, 0));
    // The square marker is drawn over the scene, yellow, round the end.
    ASSERT_TRUE(canvas.componeSuperpuesto());
    wxImage imagen;
    {
        std::vector<unsigned char> rgb(400 * 400 * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 400, 400, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        imagen.Create(400, 400, false);
        std::copy(rgb.begin(), rgb.end(), imagen.GetData());
    }
    EXPECT_TRUE(VentanaCanvas::hayCerca(imagen, extremo.x, extremo.y, 5, amarillo));
    if (const char* ruta = std::getenv("QUORVEL_CAPTURA")) {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        imagen.Mirror(false).SaveFile(ruta, wxBITMAP_TYPE_PNG);
    }

    // A click there gives the line tool the end itself.
    simulador.MouseClick();
    pruebas::procesaEventos(80);
    simulador.MouseMove(canvas.ClientToScreen(wxPoint(200, 100)));
    pruebas::procesaEventos(40);
    simulador.MouseClick();
    CapaFiguras* capa = v.contenedor.getCapa(0);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return capa->getNumFiguras() == 2; }, 2000));
    auto* linea = dynamic_cast<cad::Lineas*>(capa->getFigura(1));
    ASSERT_NE(linea, nullptr);
    EXPECT_EQ(linea->getPunto(0), Punto3D(5, 3, 0));

    // A motion clears the marker until the pointer rests again.
    simulador.MouseMove(canvas.ClientToScreen(wxPoint(300, 300)));
    ASSERT_TRUE(pruebas::esperaHasta([&] { return canvas.getTipoMarcador(1) == 0; }, 2000));
}

TEST(SeleccionConRaton, ClicVentanaYSuprConElRatonYElTeclado) {
    VentanaCanvas v(400, 400,
                    [](wxWindow* padre) { return new EdicionCanvasGL(padre, CanvasGL::getContextoGL(padre)); });
    v.plano();
    v.marco->Raise();
    auto& canvas = *static_cast<EdicionCanvasGL*>(v.canvas);
    auto polilinea = [&](std::initializer_list<Punto3D> puntos) {
        cad::Polilinea pl;
        for (const Punto3D& p : puntos)
            pl.anadeVertice(p);
        auto* f = new PolilineaGL(pl);
        f->marca(cad::FIGURA_SELECCIONABLE | cad::FIGURA_EDITABLE);
        v.contenedor.insertaFigura(f);
        return f;
    };
    PolilineaGL* a = polilinea({Punto3D(-5, 0), Punto3D(0, 0), Punto3D(5, 3)});
    PolilineaGL* b = polilinea({Punto3D(-4, -6), Punto3D(-2, -5)});
    PolilineaGL* c = polilinea({Punto3D(7, 7), Punto3D(9, 8)});
    canvas.pintaAhora();
    canvas.getEstado().cambiaEstado(new EstadoSeleccion);
    wxUIActionSimulator simulador;
    auto clic = [&](double x, double y) {
        const wxPoint p = v.pixelDe(x, y);
        simulador.MouseMove(canvas.ClientToScreen(wxPoint(p.x, 400 - p.y)));
        pruebas::procesaEventos(40);
        simulador.MouseClick();
        pruebas::procesaEventos(80);
    };
    auto seleccionada = [](cad::Figura* f) { return (f->getFlags() & cad::FIGURA_SELECCIONADA) != 0; };

    clic(-2.5, 0);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return seleccionada(a); }, 2000));
    // A window dragged to the left round b.
    clic(-1, -4);
    clic(-5, -7);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return seleccionada(b); }, 2000));
    EXPECT_TRUE(seleccionada(a));
    EXPECT_FALSE(seleccionada(c));

    // Esc ends the selection tool; Del in the idle tool deletes both as one
    // step, which the canvas's undo takes back.
    canvas.SetFocus();
    pruebas::procesaEventos(50);
    simulador.Char(WXK_ESCAPE);
    ASSERT_TRUE(
        pruebas::esperaHasta([&] { return canvas.getEstado().getEstadoActivo()->getId() == idEstado("NULL"); }, 2000));
    simulador.Char(WXK_DELETE);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v.contenedor.getCapa(0)->getNumFiguras() == 1; }, 2000));
    EXPECT_EQ(v.contenedor.getCapa(0)->getFigura(0), c);
    canvas.deshace();
    ASSERT_EQ(v.contenedor.getCapa(0)->getNumFiguras(), 3);
    EXPECT_EQ(v.contenedor.getCapa(0)->getFigura(0), a);
    EXPECT_EQ(v.contenedor.getCapa(0)->getFigura(1), b);
}

}  // namespace
