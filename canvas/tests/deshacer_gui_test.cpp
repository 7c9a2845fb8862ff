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
//
// And for every tool that holds a figure between two clicks: a rebuild while
// it waits leaves it no figure (the rebuilt drawing's figure at the old one's
// address included); what follows changes nothing of the new drawing, says
// nothing, records nothing, and Esc ends the tool.

#include "canvas/tests/soporte_edicion.h"

#include "canvas/estados_dibujo.h"
#include "canvas/estados_medicion.h"
#include "canvas/estados_vertices.h"
#include "canvas/eventos_canvas.h"
#include "canvas/barras/tests/soporte_barras.h"
#include "canvas/barras/toolbar_edicion.h"
#include "cad/wx/comandos_canvas.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using pruebas::esperaCerca;
using pruebas::VentanaCanvas;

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

    // The drawing made again from the model: the same polyline, a new figure
    // (of that class).
    template <class Clase = PolilineaGL>
    PolilineaGL* reconstruye() {
        std::vector<std::string> ocultas;
        getCapasOcultas(v.contenedor, ocultas);
        v.contenedor.borraTodo();
        v.contenedor.insertaCapa("0", 7, true);
        PolilineaGL* p = polilinea<Clase>(
            {Punto3D(-8, 0), Punto3D(-4, 0), Punto3D(0, 0), Punto3D(4, 0), Punto3D(8, 0)});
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

// --- Tools that wait for the next click while the drawing is rebuilt ---

// A polyline whose memory, once deleted, is kept for the next one made: the
// polyline of a rebuilt drawing then lies at the address of the one the
// rebuild deleted, where a tool that kept the old address would reach it.
class PolilineaEnElMismoSitio : public PolilineaGL {
public:
    using PolilineaGL::PolilineaGL;
    static void* operator new(std::size_t n) {
        if (n == sizeof(PolilineaEnElMismoSitio) && libre_ != nullptr)
            return std::exchange(libre_, nullptr);
        return ::operator new(n);
    }
    static void operator delete(void* p) {
        if (libre_ == nullptr)
            libre_ = p;
        else
            ::operator delete(p);
    }
    // Frees the memory kept.
    static void suelta() { ::operator delete(std::exchange(libre_, nullptr)); }

private:
    static inline void* libre_ = nullptr;
};

// What the user does on the canvas, at a world point where it takes one.
struct Gesto {
    enum Accion { CLIC, MUEVE, ESC, TECLEA } accion;
    double x = 0.0, y = 0.0;
};

Gesto clic(double x, double y) { return {Gesto::CLIC, x, y}; }
Gesto mueve(double x, double y) { return {Gesto::MUEVE, x, y}; }
Gesto teclea(double x, double y) { return {Gesto::TECLEA, x, y}; }
const Gesto ESC{Gesto::ESC};

enum class Barra { MODIFICAR, RESTRICCIONES, MOVER };

// A tool started from its toolbar, made to hold the drawing's polyline
// (`antes`), then given the gestures that follow the rebuild (`despues`,
// ending with Esc). On the polyline (-8, 0) … (8, 0); the rebuilt drawing
// has the same one, so a tool that still held the old figure's address
// would edit (or read) a new figure, or freed memory.
struct Espera {
    const char* prueba;
    Barra barra;
    int orden;          // the toolbar command
    bool preseleccion;  // the polyline selected before the tool starts
    std::vector<Gesto> antes, despues;
};

void PrintTo(const Espera& espera, std::ostream* os) { *os << espera.prueba; }

const Espera ESPERAS[] = {
    {"InsertarVertice", Barra::MODIFICAR, 6003, false, {clic(-6, 0)}, {mueve(-2, 1), clic(-2, 1), ESC}},
    {"InsertarVerticeTecleado", Barra::MODIFICAR, 6003, true, {}, {teclea(-2, 1), ESC}},
    {"EliminarVertice", Barra::MODIFICAR, 6004, false, {clic(-6, 0)}, {mueve(-4, 0), clic(-4, 0), ESC}},
    // The first vertex of the range taken before the rebuild.
    {"EliminarRango", Barra::MODIFICAR, 6005, false, {clic(-6, 0), clic(-8, 0)}, {clic(0, 0), clic(4, 0), ESC}},
    {"EliminarVentana", Barra::MODIFICAR, 6006, true, {clic(-5, -2)}, {mueve(1, 2), clic(1, 2), ESC}},
    {"Intercambiar", Barra::MODIFICAR, 6007, false, {clic(-6, 0)}, {clic(-8, 0), clic(4, 0), ESC}},
    // The selection tool holding a grip of the selected polyline.
    {"AgarreMovido", Barra::RESTRICCIONES, 5999, false, {clic(-6, 0), clic(-4, 0)}, {mueve(-4, 3), clic(-4, 3), ESC}},
    {"AgarreTecleado", Barra::RESTRICCIONES, 5999, false, {clic(-6, 0), clic(-4, 0)}, {teclea(3, -2), ESC}},
    {"AgarreCancelado", Barra::RESTRICCIONES, 5999, false, {clic(-6, 0), clic(-4, 0)}, {mueve(-4, 3), ESC}},
    {"Mover", Barra::MOVER, 5999, false, {clic(-6, 0), clic(0, 0)}, {mueve(2, 3), clic(2, 3), ESC}},
    {"MoverAlOrigen", Barra::MOVER, 6000, false, {clic(-6, 0)}, {clic(1, 1), ESC}},
    {"Copiar", Barra::MOVER, 6001, false, {clic(-6, 0)}, {clic(0, 0), ESC}},
};

class HerramientaQueEspera : public Reconstruccion, public ::testing::WithParamInterface<std::tuple<Espera, bool>> {
protected:
    void SetUp() override {
        Reconstruccion::SetUp();
        marcoBarras_ = new wxFrame(nullptr, wxID_ANY, "Barras");
        barras_[0] = new ToolBarModificar(marcoBarras_, wxID_ANY, &canvas());
        barras_[1] = new ToolBarRestricciones(marcoBarras_, wxID_ANY, &canvas());
        barras_[2] = new ToolBarMoverFigura(marcoBarras_, wxID_ANY, &canvas());
    }
    void TearDown() override {
        maquina().cambiaEstado(new EstadoNull);
        v.contenedor.borraTodo();
        PolilineaEnElMismoSitio::suelta();
        marcoBarras_->Destroy();
        pruebas::procesaEventos(20);
        Reconstruccion::TearDown();
    }

    void pulsa(Barra barra, int orden) { pruebas::MarcoBarras::pulsa(barras_[static_cast<int>(barra)], orden); }
    void haz(const std::vector<Gesto>& gestos) {
        for (const Gesto& g : gestos) {
            const wxPoint p = ventana(g.x, g.y);
            switch (g.accion) {
            case Gesto::CLIC:
                pruebas::MarcoBarras::raton(&canvas(), wxEVT_LEFT_DOWN, p);
                pruebas::MarcoBarras::raton(&canvas(), wxEVT_LEFT_UP, p);
                break;
            case Gesto::MUEVE: pruebas::MarcoBarras::raton(&canvas(), wxEVT_MOTION, p); break;
            case Gesto::ESC: {
                wxKeyEvent tecla(wxEVT_KEY_DOWN);
                tecla.m_keyCode = WXK_ESCAPE;
                tecla.SetEventObject(&canvas());
                canvas().ProcessWindowEvent(tecla);
                break;
            }
            case Gesto::TECLEA: {
                EventoCoordenadas coordenadas(canvas().GetId());
                coordenadas.setPunto(g.x, g.y, 0.0, true);
                canvas().GetEventHandler()->ProcessEvent(coordenadas);
                break;
            }
            }
        }
    }

private:
    wxFrame* marcoBarras_ = nullptr;
    wxToolBar* barras_[3] = {};
};

TEST_P(HerramientaQueEspera, NoTocaElDibujoReconstruidoMientrasEspera) {
    const Espera& caso = std::get<0>(GetParam());
    const bool mismoSitio = std::get<1>(GetParam());
    auto hazDibujo = [&] { return mismoSitio ? reconstruye<PolilineaEnElMismoSitio>() : reconstruye(); };
    PolilineaGL* p = hazDibujo();
    if (caso.preseleccion)
        p->marca(cad::FIGURA_SELECCIONADA);
    pulsa(caso.barra, caso.orden);
    ASSERT_FALSE(maquina().estaEnDefecto());
    haz(caso.antes);
    ASSERT_NE(p->getFlags() & cad::FIGURA_SELECCIONADA, 0u) << "the tool holds the polyline";
    const auto sitio = reinterpret_cast<std::uintptr_t>(p);

    p = hazDibujo();
    if (mismoSitio) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p), sitio);
    }
    pruebas::procesaEventos(20);
    const auto reconstruido = geometria(v.contenedor);
    haz(caso.despues);

    EXPECT_EQ(geometria(v.contenedor), reconstruido);
    EXPECT_TRUE(mensajes.empty()) << mensajes.front();
    EXPECT_FALSE(procesador().CanUndo());
    EXPECT_TRUE(maquina().estaEnDefecto()) << maquina().getNombreEstado();
}

// A vertex tool that lost its target to a rebuild asks for a polyline again
// and takes the next click as a pick; it then edits the new drawing's
// polyline as one step of its own.
TEST_F(Reconstruccion, UnaHerramientaDeVerticesQuePierdeSuPolilineaPideOtra) {
    PolilineaGL* p = reconstruye();
    p->marca(cad::FIGURA_SELECCIONADA);
    maquina().cambiaEstado(new EstadoInsertaVertices);
    EXPECT_EQ(maquina().getMensaje().utf8_string(), "Marque unas coordenadas para añadirlas a la polilinea");
    p = reconstruye();
    EXPECT_EQ(maquina().getMensaje().utf8_string(), "Seleccione una polilinea para añadir vertices");
    suelta(-6, 0);  // a pick, not a point
    EXPECT_EQ(p->getNumPuntos(), 5);
    EXPECT_NE(p->getFlags() & cad::FIGURA_SELECCIONADA, 0u);
    suelta(-2, 1);
    esperaCerca(p->getPunto(2), Punto3D(-2, 1));
    EXPECT_EQ(nombreActual().utf8_string(), "Inserta vértice");
    canvas().deshace();
    EXPECT_EQ(p->getNumPuntos(), 5);
    EXPECT_FALSE(procesador().CanUndo());
    maquina().terminaEstado();
}

// A redo that takes the target out of the drawing (parked for undo, still
// alive) while a vertex tool waits: the tool edits no figure the drawing
// does not show, and the steps stay as they were.
TEST_F(Reconstruccion, UnaHerramientaNoEditaLaFiguraQueUnRehacerSaca) {
    PolilineaGL* p = reconstruye();
    p->marca(cad::FIGURA_SELECCIONADA);
    maquina().procesaTecla(WXK_DELETE, 0);
    ASSERT_EQ(nombreActual().utf8_string(), "Borra");
    canvas().deshace();
    ASSERT_EQ(capa().getNumFiguras(), 1);
    p->marca(cad::FIGURA_SELECCIONADA);
    maquina().cambiaEstado(new EstadoInsertaVertices);  // takes p
    canvas().rehace();
    ASSERT_EQ(v.contenedor.getExpropiadas().getNumFiguras(), 1);
    EXPECT_EQ(maquina().getMensaje().utf8_string(), "Seleccione una polilinea para añadir vertices");
    suelta(-2, 1);
    maquina().procesaCoordenadas(2, 1, 0, true);
    EXPECT_EQ(p->getNumPuntos(), 5);
    EXPECT_EQ(nombreActual().utf8_string(), "Borra");
    canvas().deshace();
    EXPECT_EQ(capa().getNumFiguras(), 1);
    EXPECT_EQ(p->getNumPuntos(), 5);
    maquina().terminaEstado();
}

INSTANTIATE_TEST_SUITE_P(Reconstruccion, HerramientaQueEspera,
                         ::testing::Combine(::testing::ValuesIn(ESPERAS), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Espera, bool>>& info) {
                             return std::string(std::get<0>(info.param).prueba) +
                                    (std::get<1>(info.param) ? "_EnLaMismaDireccion" : "");
                         });

}  // namespace
