// The drawing's undo when the drawing is rebuilt under it, as an editor
// redraws its model after every table edit (the hidden layers noted,
// borraTodo, new layers and new figures).
//
// Invariants, checked for every kind of step the canvas records:
// - no undo or redo reaches a figure of the drawing before the rebuild, and
//   the steps that named one are gone from the undo and redo menus;
// - a step that still applies (a change of the view) stays, and undo
//   reaches it past the dropped ones;
// - an edit of the rebuilt drawing is one step that undoes and redoes alone;
// - every canvas that shows a drawing undoes through the drawing's one
//   processor, which goes with the drawing (a new drawing at the same
//   address starts with nothing to undo);
// - the processor's steps and the history's records share the drawing's
//   undo memory limit: past it the oldest go, never the newest.

#include "canvas/tests/soporte_edicion.h"

#include "canvas/estados_dibujo.h"
#include "canvas/estados_medicion.h"
#include "canvas/estados_vertices.h"
#include "cad/wx/comandos_canvas.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>

#include <new>
#include <string>
#include <vector>

namespace {

using pruebas::VentanaCanvas;
using pruebas::esperaCerca;

// What the tests compare of a drawing: per layer, each figure's kind and
// points (its box for a figure without points). Selection marks are left
// out: the tools set and clear them as they go.
std::vector<double> geometria(const ContenedorFiguras& c) {
    std::vector<double> r;
    for (int i = 0; i < c.getNumCapas(); ++i) {
        const CapaFiguras* capa = c.getCapa(i);
        r.push_back(capa->getNumFiguras());
        for (const cad::Figura* f : capa->getFiguras()) {
            r.push_back(f->getTipo());
            if (const auto* puntos = dynamic_cast<const cad::Puntos*>(f)) {
                for (int k = 0; k < puntos->getNumPuntos(); ++k) {
                    const Punto3D& q = puntos->getPunto(k);
                    r.insert(r.end(), {q.x, q.y, q.z});
                }
            } else {
                Punto3D a, b;
                f->calculaLimites(a, b);
                r.insert(r.end(), {a.x, a.y, a.z, b.x, b.y, b.z});
            }
        }
    }
    return r;
}

class Reconstruccion : public pruebas::PruebaEdicion {
protected:
    wxCommandProcessor& procesador() { return *canvas().getProcesadorComandos(); }

    // The drawing made again from the model: the same polyline, a new figure.
    PolilineaGL* reconstruye() {
        std::vector<std::string> ocultas;
        getCapasOcultas(v.contenedor, ocultas);
        v.contenedor.borraTodo();
        v.contenedor.insertaCapa("0", 7, true);
        PolilineaGL* p = polilinea({Punto3D(-8, 0), Punto3D(-4, 0), Punto3D(0, 0), Punto3D(4, 0), Punto3D(8, 0)});
        ocultaCapas(ocultas, v.contenedor);
        return p;
    }
    wxString nombreActual() {
        wxCommand* c = procesador().GetCurrentCommand();
        return c != nullptr ? c->GetName() : wxString();
    }
};

// One kind of step, recorded on the polyline of the drawing through the
// tool (or key) that records it.
struct Clase {
    const char* prueba;
    const char* nombre;  // the step's name in the undo menu
    void (*graba)(pruebas::PruebaEdicion& t, EstadoCanvasGL& m, PolilineaGL* p);
};

class ClasesDePaso : public Reconstruccion, public ::testing::WithParamInterface<Clase> {
public:
    // The fixture's clicks, for the table.
    static void clic(pruebas::PruebaEdicion& t, double x, double y) { static_cast<ClasesDePaso&>(t).suelta(x, y); }
};

const Clase CLASES[] = {
    {"Mover", "Traslada Figura",
     [](pruebas::PruebaEdicion&, EstadoCanvasGL& m, PolilineaGL* p) {
         p->marca(cad::FIGURA_SELECCIONADA);
         m.cambiaEstado(new EstadoMoverFigura(false));
         m.procesaCoordenadas(0, 0, 0, true);
         m.procesaCoordenadas(1, 2, 0, true);
     }},
    {"InsertarVertice", "Inserta vértice",
     [](pruebas::PruebaEdicion&, EstadoCanvasGL& m, PolilineaGL* p) {
         p->marca(cad::FIGURA_SELECCIONADA);
         m.cambiaEstado(new EstadoInsertaVertices);
         m.procesaCoordenadas(-2, 1, 0, true);
     }},
    // One vertex: a record that swaps the polyline with its copy.
    {"EliminarVertice", "Elimina vértices",
     [](pruebas::PruebaEdicion& t, EstadoCanvasGL& m, PolilineaGL* p) {
         p->marca(cad::FIGURA_SELECCIONADA);
         m.cambiaEstado(new EstadoEliminaVertices);
         ClasesDePaso::clic(t, -4, 0);
     }},
    // The vertices in a window: a group of vertex records.
    {"EliminarVerticesEnVentana", "Elimina vértices",
     [](pruebas::PruebaEdicion& t, EstadoCanvasGL& m, PolilineaGL* p) {
         p->marca(cad::FIGURA_SELECCIONADA);
         m.cambiaEstado(new EstadoEliminaVentanaVertices);
         ClasesDePaso::clic(t, -5, -2);
         ClasesDePaso::clic(t, 1, 2);
     }},
    // Figures out of the drawing and into it: container records.
    {"Borrar", "Borra",
     [](pruebas::PruebaEdicion&, EstadoCanvasGL& m, PolilineaGL* p) {
         p->marca(cad::FIGURA_SELECCIONADA);
         m.procesaTecla(WXK_DELETE, 0);
     }},
    {"DibujarLinea", "Inserta Lineas",
     [](pruebas::PruebaEdicion& t, EstadoCanvasGL& m, PolilineaGL*) {
         m.cambiaEstado(new EstadoLinea);
         ClasesDePaso::clic(t, 0, 3);
         ClasesDePaso::clic(t, 4, 3);
     }},
};

TEST_P(ClasesDePaso, SeDescartaAlReconstruirYNoTocaElDibujoNuevo) {
    const Clase& clase = GetParam();
    PolilineaGL* p = reconstruye();
    const auto antes = geometria(v.contenedor);
    clase.graba(*this, maquina(), p);
    maquina().terminaEstado();
    ASSERT_EQ(nombreActual(), wxString::FromUTF8(clase.nombre));
    ASSERT_NE(geometria(v.contenedor), antes);

    // The rebuild frees the figure the step names: the step goes.
    p = reconstruye();
    const auto reconstruido = geometria(v.contenedor);
    EXPECT_FALSE(procesador().CanUndo());
    canvas().deshace();
    EXPECT_EQ(geometria(v.contenedor), reconstruido);
    canvas().rehace();
    EXPECT_EQ(geometria(v.contenedor), reconstruido);

    // The same edit of the new drawing is a step of its own.
    clase.graba(*this, maquina(), p);
    maquina().terminaEstado();
    const auto editado = geometria(v.contenedor);
    ASSERT_NE(editado, reconstruido);
    canvas().deshace();
    EXPECT_EQ(geometria(v.contenedor), reconstruido);
    EXPECT_FALSE(procesador().CanUndo());
    canvas().rehace();
    EXPECT_EQ(geometria(v.contenedor), editado);
    EXPECT_FALSE(procesador().CanRedo());
}

INSTANTIATE_TEST_SUITE_P(Reconstruccion, ClasesDePaso, ::testing::ValuesIn(CLASES),
                         [](const ::testing::TestParamInfo<Clase>& info) { return std::string(info.param.prueba); });

TEST_F(Reconstruccion, LosPasosDeVistaSiguenYDeshacerLlegaAEllosPasadoElDibujo) {
    PolilineaGL* p = reconstruye();
    canvas().setCentro(Punto3D(1, 1, 0));
    canvas().registraVista();
    canvas().setCentro(Punto3D(2, 2, 0));
    canvas().registraVista();
    ComandoTrasladaFigura* movimiento = new ComandoTrasladaFigura(&v.contenedor, {p}, Punto3D(0, 5, 0));
    procesador().Submit(movimiento);
    reconstruye();
    const auto reconstruido = geometria(v.contenedor);
    ASSERT_TRUE(procesador().CanUndo());
    EXPECT_EQ(nombreActual(), wxString::FromUTF8("Zoom/Posición"));
    canvas().deshace();  // the second view step
    EXPECT_EQ(canvas().getCentro(), Punto3D(1, 1, 0));
    EXPECT_EQ(geometria(v.contenedor), reconstruido);
    canvas().rehace();
    EXPECT_EQ(canvas().getCentro(), Punto3D(2, 2, 0));
    EXPECT_FALSE(procesador().CanRedo());
}

TEST_F(Reconstruccion, LaHerramientaDeMoverQueEsperaNoMueveUnaFiguraDelDibujoAnterior) {
    PolilineaGL* p = reconstruye();
    p->marca(cad::FIGURA_SELECCIONADA);
    maquina().cambiaEstado(new EstadoMoverFigura(false));
    maquina().procesaCoordenadas(0, 0, 0, true);
    reconstruye();  // while the tool waits for the destination
    const auto reconstruido = geometria(v.contenedor);
    maquina().procesaCoordenadas(3, 3, 0, true);
    EXPECT_EQ(geometria(v.contenedor), reconstruido);
    EXPECT_FALSE(procesador().CanUndo());
    maquina().terminaEstado();
}

TEST_F(Reconstruccion, DosCanvasDelMismoDibujoDeshacenElMismoPaso) {
    PolilineaGL* p = reconstruye();
    VentanaCanvas otra(200, 200);
    otra.canvas->setContenedor(&v.contenedor);
    procesador().Submit(new ComandoTrasladaFigura(&v.contenedor, {p}, Punto3D(0, 5, 0)));
    esperaCerca(p->getPunto(0), Punto3D(-8, 5, 0), 1e-12);
    EXPECT_EQ(otra.canvas->getProcesadorComandos(), canvas().getProcesadorComandos());
    otra.canvas->deshace();
    esperaCerca(p->getPunto(0), Punto3D(-8, 0, 0), 1e-12);
    canvas().rehace();
    esperaCerca(p->getPunto(0), Punto3D(-8, 5, 0), 1e-12);
    // A step of another drawing is no step of this one.
    auto* ajena = new SegmentoGL(cad::Segmento(Punto3D(0, 0), Punto3D(1, 2)));
    otra.contenedor.insertaFigura(ajena);
    EXPECT_FALSE(procesador().Submit(new ComandoTrasladaFigura(&otra.contenedor, {ajena}, Punto3D(3, 4, 0))));
    EXPECT_EQ(ajena->getPuntoReferencia(), Punto3D(0.5, 1, 0));
    otra.canvas->setContenedor(nullptr);
}

TEST_F(Reconstruccion, UnDibujoNuevoEnLaDireccionDeOtroEmpiezaSinNadaQueDeshacer) {
    alignas(ContenedorFiguras) unsigned char sitio[sizeof(ContenedorFiguras)];
    auto* primero = new (sitio) ContenedorFiguras;
    auto* s = new SegmentoGL(cad::Segmento(Punto3D(0, 0), Punto3D(1, 2)));
    primero->insertaFigura(s);
    canvas().setContenedor(primero);
    canvas().getProcesadorComandos()->Submit(new ComandoTrasladaFigura(primero, {s}, Punto3D(3, 4, 0)));
    canvas().setContenedor(&v.contenedor);
    primero->~ContenedorFiguras();  // deletes the segment

    auto* segundo = new (sitio) ContenedorFiguras;
    canvas().setContenedor(segundo);
    EXPECT_FALSE(canvas().getProcesadorComandos()->CanUndo());
    canvas().deshace();
    EXPECT_EQ(segundo->getNumFiguras(), 0);
    canvas().setContenedor(&v.contenedor);
    segundo->~ContenedorFiguras();
}

TEST_F(Reconstruccion, LosPasosDelCanvasYElHistorialCompartenElLimiteDeMemoria) {
    PolilineaGL* p = reconstruye();
    // A vertex edit: the oldest step, a record of the history.
    p->marca(cad::FIGURA_SELECCIONADA);
    maquina().cambiaEstado(new EstadoInsertaVertices);
    maquina().procesaCoordenadas(-2, 1, 0, true);
    maquina().terminaEstado();
    ASSERT_EQ(historial().getNumDeshacer(), 1);
    ASSERT_EQ(p->getNumPuntos(), 6);

    historial().setLimiteMemoria(4096);
    const int movimientos = 200;
    for (int i = 0; i < movimientos; ++i)
        procesador().Submit(new ComandoTrasladaFigura(&v.contenedor, {p}, Punto3D(1, 0, 0)));
    const int guardados = static_cast<int>(procesador().GetCommands().GetCount());
    EXPECT_LT(guardados, movimientos);
    EXPECT_GT(guardados, 0);
    // The vertex edit was older than every move kept: it went first.
    EXPECT_EQ(historial().getNumDeshacer(), 0);

    // The newest moves undo; nothing older is reached.
    while (procesador().CanUndo())
        canvas().deshace();
    esperaCerca(p->getPunto(0), Punto3D(-8 + (movimientos - guardados), 0, 0), 1e-9);
    EXPECT_EQ(p->getNumPuntos(), 6);
}

}  // namespace
