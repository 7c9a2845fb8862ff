// The canvas's input, menus and undo: the wheel, the view record one second
// after a burst of view changes, view and figure steps undone and redone
// through the canvas's command processor, the context and view menus, Esc,
// the zoom-window and pan tools, and tools that leave the machine while a
// context menu holds them on the handler chain.

#include "canvas/tests/soporte_canvas.h"

#include "canvas/comando_vista.h"
#include "canvas/estados_vista.h"
#include "canvas/gl/figuras_gl.h"
#include "cad/registro.h"
#include "cad/wx/comandos_canvas.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/menu.h>

#include <chrono>

namespace {

using pruebas::VentanaCanvas;

void rueda(CanvasGL* c, int x, int y, int giro) {
    wxMouseEvent e(wxEVT_MOUSEWHEEL);
    e.SetPosition(wxPoint(x, y));
    e.m_wheelRotation = giro;
    e.m_wheelDelta = 120;
    e.SetEventObject(c);
    c->ProcessWindowEvent(e);
}

void tecla(CanvasGL* c, int codigo) {
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = codigo;
    e.SetEventObject(c);
    c->ProcessWindowEvent(e);
}

TEST(Rueda, EnElCentroDelPlanoAmpliaSinMoverElCentro) {
    VentanaCanvas v(400, 400);
    v.plano(Rectangulo(-10, -10, 10, 10), Punto3D(3, 4, 0));
    v.canvas->desactivaOpcion(OPCION_VISTA_FIJA);
    rueda(v.canvas, 200, 200, 120);
    EXPECT_EQ(v.canvas->getCentro(), Punto3D(3, 4, 0));
    EXPECT_NEAR(v.canvas->getVentanaSolicitada().xmax, 9.0, 1e-12);
    // Away from the centre the view centre moves a tenth of the way to the
    // mouse (away from it when zooming out): 100 pixels of 0.045 units.
    rueda(v.canvas, 300, 200, -120);
    EXPECT_NEAR(v.canvas->getCentro().x, 3.0 - 100 * 0.045 * 0.1, 1e-12);
    EXPECT_NEAR(v.canvas->getVentanaSolicitada().xmax, 9.9, 1e-9);
    // A fixed view ignores the wheel.
    v.canvas->activaOpcion(OPCION_VISTA_FIJA);
    const Rectangulo antes = v.canvas->getVentanaSolicitada();
    rueda(v.canvas, 200, 200, 120);
    EXPECT_EQ(v.canvas->getVentanaSolicitada().xmax, antes.xmax);
}

TEST(RegistroVista, UnaRafagaDeCambiosEsUnSoloPasoUnSegundoDespues) {
    VentanaCanvas v(400, 400);
    v.plano();
    v.canvas->desactivaOpcion(OPCION_VISTA_FIJA);
    wxCommandProcessor* p = v.canvas->getProcesadorComandos();
    ASSERT_NE(p, nullptr);
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        rueda(v.canvas, 200, 200, 120);
        pruebas::procesaEventos(100);
    }
    v.canvas->desplaza(20, 0);
    EXPECT_EQ(p->GetCommands().GetCount(), 0u);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return p->GetCommands().GetCount() > 0; }, 4000));
    const auto pasado = std::chrono::steady_clock::now() - inicio;
    EXPECT_GE(pasado, std::chrono::milliseconds(1250));
    pruebas::procesaEventos(1300);
    ASSERT_EQ(p->GetCommands().GetCount(), 1u);
    EXPECT_EQ(p->GetCurrentCommand()->GetName(), wxString::FromUTF8("Zoom/Posición"));
}

TEST(RegistroVista, DeshacerDevuelveLaVistaAnteriorDelMismoCanvas) {
    VentanaCanvas v(400, 400);
    VentanaCanvas otra(200, 200);
    v.plano();
    CanvasGL* c = v.canvas;
    c->setCentro(Punto3D(1, 1, 0));
    c->registraVista();  // A: the first step of this canvas
    otra.plano(Rectangulo(-3, -3, 3, 3), Punto3D(50, 50, 0));
    otra.canvas->registraVista();  // another canvas records in between
    c->setCentro(Punto3D(2, 2, 0));
    c->setVentanaSolicitada(Rectangulo(-5, -5, 5, 5));
    c->registraVista();  // B
    wxCommandProcessor* p = c->getProcesadorComandos();
    p->Undo();  // back to A, not to the other canvas's view
    EXPECT_EQ(c->getCentro(), Punto3D(1, 1, 0));
    EXPECT_EQ(c->getVentanaSolicitada().xmax, 10.0);
    p->Undo();  // the first step cannot be undone: the view stays
    EXPECT_EQ(c->getCentro(), Punto3D(1, 1, 0));
    p->Redo();
    p->Redo();
    EXPECT_EQ(c->getCentro(), Punto3D(2, 2, 0));
    EXPECT_EQ(c->getVentanaSolicitada().xmax, 5.0);
}

// The whole drawing as bytes: every layer's figures, in order, with their records.
std::vector<uint8_t> instantanea(const ContenedorFiguras& c) {
    std::vector<uint8_t> bytes;
    cad::EscritorBytes escritor(bytes);
    for (int i = 0; i < c.getNumCapas(); ++i) {
        escritor.u32(static_cast<uint32_t>(c.getCapa(i)->getNumFiguras()));
        for (const cad::Figura* f : c.getCapa(i)->getFiguras())
            f->guardaDatos(escritor);
    }
    return bytes;
}

TEST(Deshacer, OrdenesDeFigurasRestauranElDibujoExacto) {
    VentanaCanvas v(300, 300);
    v.plano();
    CanvasGL* c = v.canvas;
    auto* s = new SegmentoGL(cad::Segmento(Punto3D(0, 0), Punto3D(1, 2)));
    auto* k = new CirculoGL(cad::Circulo(Punto3D(3, 3), 1.0));
    s->setFlags(s->getFlags() | cad::FIGURA_SELECCIONABLE);
    v.contenedor.insertaFigura(s);
    v.contenedor.insertaFigura(k);
    v.contenedor.setModificado(false);
    const auto original = instantanea(v.contenedor);
    wxCommandProcessor* p = c->getProcesadorComandos();

    p->Submit(new ComandoTrasladaFigura(&v.contenedor, {s, k}, Punto3D(3, 4, 0)));
    EXPECT_EQ(k->getCentro(), Punto3D(6, 7, 0));
    EXPECT_TRUE(v.contenedor.estaModificado());
    const auto movido = instantanea(v.contenedor);

    // Del with nothing selected is no step: undo must still reach the move.
    tecla(c, WXK_DELETE);
    EXPECT_EQ(p->GetCommands().GetCount(), 1u);
    EXPECT_EQ(v.contenedor.getNumFiguras(), 2);

    // Del on a selection: the idle tool records it in both histories.
    s->marca(cad::FIGURA_SELECCIONADA);
    tecla(c, WXK_DELETE);
    EXPECT_EQ(v.contenedor.getNumFiguras(), 1);
    EXPECT_EQ(p->GetCommands().GetCount(), 2u);

    c->deshace();
    EXPECT_EQ(v.contenedor.getNumFiguras(), 2);
    s->desmarca(cad::FIGURA_SELECCIONADA);
    EXPECT_EQ(instantanea(v.contenedor), movido);
    c->deshace();
    EXPECT_EQ(instantanea(v.contenedor), original);
    EXPECT_FALSE(v.contenedor.estaModificado());
    c->rehace();
    EXPECT_EQ(instantanea(v.contenedor), movido);
    c->rehace();
    EXPECT_EQ(v.contenedor.getNumFiguras(), 1);
}

std::vector<wxString> etiquetas(wxMenu* menu) {
    std::vector<wxString> r;
    for (wxMenuItem* i : menu->GetMenuItems())
        r.push_back(i->IsSeparator() ? wxString("-") : i->GetItemLabelText());
    return r;
}

TEST(Menus, ElMenuContextualDeCadaModo) {
    VentanaCanvas v(300, 300);
    CanvasGL* c = v.canvas;
    c->setModo(MODO_PLANTA);
    std::unique_ptr<wxMenu> m(c->creaMenuContextual());
    wxCommandProcessor* p = c->getProcesadorComandos();
    EXPECT_EQ(etiquetas(m.get()),
              (std::vector<wxString>{wxMenuItem::GetLabelText(p->GetUndoMenuLabel()),
                                     wxMenuItem::GetLabelText(p->GetRedoMenuLabel()), "-", "Ampliar", "Reducir", "-",
                                     wxString::FromUTF8("Zoom Extensión"), "Zoom Ventana"}));
    EXPECT_EQ(m->FindItem(6027), nullptr);  // no "Vista" submenu in the plan
    c->setModo(MODO_PERSPECTIVA);
    m.reset(c->creaMenuContextual());
    EXPECT_FALSE(m->IsEnabled(6003));
    EXPECT_FALSE(m->IsEnabled(6004));
    EXPECT_FALSE(m->IsEnabled(6005));
    EXPECT_FALSE(m->IsEnabled(6006));
    EXPECT_NE(m->FindItem(6027), nullptr);  // the "Vista" submenu with the presets
    c->setModo(MODO_ORTOGONAL);
    c->getEstado().cambiaEstado(new EstadoEncuadre);
    m.reset(c->creaMenuContextual());
    EXPECT_EQ(etiquetas(m.get()).front(), "Salir de Encuadre");
    EXPECT_TRUE(m->IsEnabled(6003));
    c->desactivaOpcion(OPCION_DESHACER_MENU);
    m.reset(c->creaMenuContextual());
    EXPECT_EQ(m->FindItem(wxID_UNDO), nullptr);
}

TEST(Menus, ElMenuDeVistaDeLaRejillaSinEjes) {
    VentanaCanvas v(300, 300);
    CanvasGL* c = v.canvas;
    c->setModo(MODO_PLANTA);
    std::unique_ptr<wxMenu> m(c->creaMenuVista(v.marco, 8));
    EXPECT_EQ(etiquetas(m.get()), (std::vector<wxString>{"Rejilla", "-", "Propiedades..."}));
    // Its commands work from the frame, with the canvas's id block.
    const int b = c->getBaseId();
    wxCommandEvent orden(wxEVT_MENU, b + 6014);
    orden.SetInt(1);
    v.marco->ProcessWindowEvent(orden);
    EXPECT_TRUE(c->getOpciones() & OPCION_REJILLA);
    EXPECT_TRUE(m->IsChecked(b + 6014));
    // A menu destroyed before the canvas is forgotten, not touched.
    m.reset();
    c->activaOpcion(OPCION_EJES);
}

TEST(Herramientas, EscTerminaLaHerramientaYSacaLasApiladasEnOrden) {
    VentanaCanvas v(300, 300);
    v.plano();
    EstadoCanvasGL& e = v.canvas->getEstado();
    e.cambiaEstado(new EstadoEncuadre);
    e.apilaEstado(new EstadoVentana);
    e.apilaEstado(new EstadoVentana);
    tecla(v.canvas, WXK_ESCAPE);
    EXPECT_EQ(e.getNumApilados(), 1);
    tecla(v.canvas, WXK_ESCAPE);
    EXPECT_EQ(e.getNumApilados(), 0);
    EXPECT_EQ(e.getEstadoActivo()->getId(), idEstado("_PAN"));
    // After the last pop the current tool counts as resting: Esc keeps it.
    tecla(v.canvas, WXK_ESCAPE);
    EXPECT_EQ(e.getEstadoActivo()->getId(), idEstado("_PAN"));
    // Installed by a command, a tool is ended by Esc.
    e.cambiaEstado(new EstadoEncuadre);
    tecla(v.canvas, WXK_ESCAPE);
    EXPECT_EQ(e.getEstadoActivo()->getId(), idEstado("NULL"));
    EXPECT_TRUE(e.estaEnDefecto());
}

TEST(Herramientas, VentanaDeZoomYEncuadre) {
    VentanaCanvas v(400, 400);
    v.plano();  // 0.05 units per pixel
    EstadoCanvasGL& e = v.canvas->getEstado();
    e.apilaEstado(new EstadoVentana);
    // Client points (y downward): a 100 x 100 window centred on (250, 150),
    // which is GL (250, 250): 2.5 units right and up of the centre.
    e.botonPulsado(200, 100);
    e.mueveRaton(260, 160);
    EXPECT_TRUE(v.canvas->componeSuperpuesto());  // the rubber band over the scene
    e.botonPulsado(300, 200);
    EXPECT_NEAR(v.canvas->getCentro().x, 2.5, 1e-9);
    EXPECT_NEAR(v.canvas->getCentro().y, 2.5, 1e-9);
    EXPECT_NEAR(v.canvas->getVentanaSolicitada().xmax, 2.5, 1e-9);

    e.cambiaEstado(new EstadoEncuadre);
    const Punto3D antes = v.canvas->getCentro();
    const double p = v.canvas->getTamanoPixel();
    e.botonPulsado(100, 100);
    e.mueveRaton(140, 120);  // 40 right, 20 down
    e.botonSoltado(140, 120);
    EXPECT_NEAR(v.canvas->getCentro().x, antes.x - 40 * p, 1e-12);
    EXPECT_NEAR(v.canvas->getCentro().y, antes.y + 20 * p, 1e-12);
}

// A tool whose destruction is seen.
class Testigo : public Estado {
public:
    explicit Testigo(bool* vivo) : Estado("Testigo", idEstado("TEST")), vivo_(vivo) { *vivo_ = true; }
    Testigo(const Testigo& o) : Estado(o), vivo_(o.vivo_) {}
    ~Testigo() override { *vivo_ = false; }
    Estado* clona() const override { return new Testigo(*this); }

private:
    bool* vivo_;
};

TEST(Herramientas, UnaHerramientaCambiadaDesdeSuMenuViveHastaQueElMenuSeCierra) {
    VentanaCanvas v(300, 300);
    v.plano();
    EstadoCanvasGL& e = v.canvas->getEstado();
    bool vivo = false;
    e.cambiaEstado(new Testigo(&vivo));
    Estado* testigo = e.getEstadoActivo();
    // As the right-button handler does around its popup menu.
    e.setMenuAbierto(true);
    e.muestraMenu(nullptr, v.canvas);
    EXPECT_EQ(v.canvas->GetEventHandler(), testigo);
    // A menu command (here the canvas's "Encuadre") changes the tool while
    // the old one is still on the handler chain.
    wxCommandEvent orden(wxEVT_MENU, 6007);
    v.canvas->GetEventHandler()->ProcessEvent(orden);
    EXPECT_EQ(e.getEstadoActivo()->getId(), idEstado("_PAN"));
    EXPECT_TRUE(vivo);
    v.canvas->PopEventHandler(false);
    e.setMenuAbierto(false);
    EXPECT_FALSE(vivo);

    // A pushed tool ended from its own dispatch lives until the dispatch returns.
    bool apilado = false;
    e.apilaEstado(new Testigo(&apilado));
    e.terminaEstado();
    EXPECT_TRUE(apilado);
    e.borraAnterior();
    EXPECT_FALSE(apilado);
}

}  // namespace
