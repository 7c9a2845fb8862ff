// The toolbars of the editing canvas and of the drawing, moving, view and
// effects tools; the tool-state event; the fog frame and the sky-box dialog;
// the figure clipboard.

#include "canvas/barras/capas_combo.h"
#include "canvas/efectos_dialogos.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/herramientas_barra.h"
#include "canvas/portapapeles_canvas.h"
#include "canvas/barras/tests/soporte_barras.h"
#include "canvas/barras/toolbar_edicion.h"
#include "cad/circulo.h"
#include "cad/polilinea.h"
#include "cad/restriccion.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <filesystem>

using namespace pruebas;

namespace {

// Records which tools the toolbars ask for.
class FabricaDePrueba {
public:
    // The installed lambda keeps a pointer to this object, so the object must stay at the same
    // address and outlive any tool request. The factory that was in place is kept so the
    // destructor can put it back.
    FabricaDePrueba() {
        anterior_ = instalaFabricaHerramientas([this](Herramienta h) -> Estado* {
            pedidas.push_back(h);
            return new EstadoNull();
        });
    }
    // Puts the earlier factory back before the members go, so no later click calls a lambda whose
    // object is dead. With nested instances the inner one has to be destroyed first, as scopes do
    // by themselves.
    ~FabricaDePrueba() { instalaFabricaHerramientas(anterior_); }
    std::vector<Herramienta> pedidas;

private:
    FabricaHerramientas anterior_;
};

// An editing canvas as far as the snap toolbar sees it.
class CanvasConReferencias : public CanvasRegistro, public CanvasReferencias {
public:
    using CanvasRegistro::CanvasRegistro;
    // Adds the bit to those already set, so the word shows the sum of the clicks so far and not
    // just the last one.
    void activaReferencia(uint32_t bit) override { referencias |= bit; }
    void desactivaReferencia(uint32_t bit) override { referencias &= ~bit; }
    uint32_t referencias = 0;
};

// A tool with an id of its own, "PRUE", so that a test can pick out its events from those of other
// states.
class HerramientaPrueba : public Estado {
public:
    HerramientaPrueba() : Estado("Prueba", idEstado("PRUE")) {}
    Estado* clona() const override { return new HerramientaPrueba(*this); }
};

// getEscala hands back three factors through references; the scale tests compare the vertical one.
double escalaY(CanvasGL* c) {
    double sx, sy, sz;
    c->getEscala(sx, sy, sz);
    return sy;
}

}  // namespace

// Drives the scale combo by hand-made events, which are handled inside ProcessEvent, so the
// results can be read on the next line without running the event loop.
TEST(ToolBarEscala, FactoresEscritosYElegidos) {
    MarcoBarras m;
    auto* escala = new ToolBarEscala(m.marco, wxID_ANY, nullptr);
    m.coloca({escala});
    m.plano();
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    wxComboBox* combo = escala->getCombo();
    EXPECT_TRUE(combo->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_EQ(combo->GetCount(), 10u);
    EXPECT_EQ(combo->GetString(9), "x10");
    EXPECT_EQ(escala->getTitulo(), "Escalas");

    // Without option 0x40 the combo is off and the scale goes back to 1.
    m.canvas->setEscala(1, 3, 1);
    // The vertical scale was just set to 3 with the option off, so the 1 read below can come only
    // from this update and not from a starting value.
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    EXPECT_FALSE(combo->IsEnabled());
    EXPECT_EQ(escalaY(m.canvas), 1.0);
    // No new setCanvasActivo here: the change of option has to reach the toolbar through the
    // canvas's own notification.
    m.canvas->activaOpcion(0x40);
    EXPECT_TRUE(combo->IsEnabled());

    // The text typed, the vertical scale expected after it and the text the combo must then show.
    struct Caso {
        const char* texto;
        double escala;
        const char* mostrado;
    };
    // The order matters, because a text that gives no finite number keeps the scale of the case
    // before: "abc", "nan" and "inf" expect the 25 left by "x25", and "1e999" the 7 left by " x7
    // ". The others show the limits and the sign: "-3" gives 3, "5000" stops at 1000 and "x0"
    // gives 1. With "2.5" the scale keeps its fraction while the text shows "x2".
    const Caso casos[] = {
        {"X5", 5, "x5"},    {"2.5", 2.5, "x2"}, {"-3", 3, "x3"},    {"5000", 1000, "x1000"},
        {"x25", 25, "x25"}, {"abc", 25, "x25"}, {"nan", 25, "x25"}, {"inf", 25, "x25"},
        {"x0", 1, "x1"},    {" x7 ", 7, "x7"},  {"1e999", 7, "x7"},
    };
    for (const Caso& c : casos) {
        m.canvas->setCentro(Punto3D(3, 14, 0));
        // Read before the event, which replaces the scale. The centre has just gone back to y =
        // 14, so the point in view is 14 divided by this value. For "2.5", entered at scale 5,
        // that is 2.8, and the new centre must be y = 7, since 7 / 2.5 is 2.8 again.
        const double antes = escalaY(m.canvas);
        // Emptied for each case so that the comparison below finds exactly the one notification of
        // this entry.
        m.eventos.clear();
        combo->SetValue(c.texto);
        // SetValue does not send the Enter event, so it is built here with the combo's id and the
        // combo as its source.
        wxCommandEvent intro(wxEVT_TEXT_ENTER, 6000);
        intro.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(intro);
        EXPECT_DOUBLE_EQ(escalaY(m.canvas), c.escala) << c.texto;
        EXPECT_EQ(combo->GetValue(), c.mostrado) << c.texto;
        // The same profile point stays at the centre of the view.
        EXPECT_NEAR(m.canvas->getCentro().y / c.escala, 14.0 / antes, 1e-9) << c.texto;
        // One event of kind 6 is expected even for the texts that leave the scale as it was, such
        // as "abc".
        EXPECT_EQ(m.eventos, (std::vector<std::pair<int, int>>{{6, 0}})) << c.texto;
    }
    // A choice in the list.
    wxCommandEvent eleccion(wxEVT_COMBOBOX, 6000);
    // The combo itself still shows "x7" from the last case, so the 4 expected below has to come
    // from the string the event carries.
    eleccion.SetString("x4");
    eleccion.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(eleccion);
    EXPECT_EQ(escalaY(m.canvas), 4.0);

    // Disabling the toolbar gives the drawing scale 1 before it greys out.
    escala->Enable(false);
    // The list choice left the scale at 4, which makes the return to 1 visible.
    EXPECT_EQ(escalaY(m.canvas), 1.0);
    // A child of a disabled window also answers false to IsEnabled, so the toolbar is enabled
    // again; otherwise the 3D check at the end would pass whatever the mode.
    escala->Enable(true);

    // In a 3D mode the combo is off.
    m.canvas->setModo(MODO_PERSPECTIVA);
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    EXPECT_FALSE(combo->IsEnabled());
}

// The same entry as in the test above, but with simulated key strokes, so it also covers the way
// from the keyboard to the combo's Enter event.
TEST(ToolBarEscala, IntroConElTeclado) {
    MarcoBarras m;
    auto* escala = new ToolBarEscala(m.marco, wxID_ANY, nullptr);
    m.coloca({escala});
    m.plano();
    m.canvas->activaOpcion(0x40);
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    wxComboBox* combo = escala->getCombo();
    combo->SetFocus();
    // With the whole text selected the typed "x6" replaces it; otherwise it would be joined to the
    // text already there.
    combo->SelectAll();
    // Simulated keys go to the window that holds the focus, so the focus change gets time to take
    // effect before the first one is sent.
    procesaEventos(100);
    wxUIActionSimulator teclado;
    teclado.Text("x6");
    teclado.Char(WXK_RETURN);
    // The keys arrive through the event loop, so the scale is polled for up to three seconds; a
    // failure prints what the combo held.
    EXPECT_TRUE(esperaHasta([&] { return escalaY(m.canvas) == 6.0; }, 3000)) << combo->GetValue();
}

// The constraint tools write the global word modoRestriccion, while the tools 5999 and 6000 go
// through the tool factory and need a canvas; the two groups are checked apart.
TEST(ToolBarRestricciones, PalabrasDeRestriccionYHerramientas) {
    MarcoBarras m;
    auto* r = new ToolBarRestricciones(m.marco, wxID_ANY, nullptr);
    m.coloca({r});
    EXPECT_TRUE(r->GetToolState(6001));
    EXPECT_EQ(r->FindById(6004)->GetShortHelp(), "Pendiente izquierda fija");
    // The restriction tools need no canvas.
    const std::pair<int, uint32_t> casos[] = {{6002, 17}, {6003, 18}, {6004, 272}, {6005, 528}, {6001, 16}};
    // All five words contain 16: 17 and 18 add 1 and 2 to it, 272 is 256 + 16 and 528 is 512 + 16.
    // The word outlives the test, so 6001, the tool checked at the start, comes last and leaves
    // the plain 16.
    for (auto [id, palabra] : casos) {
        MarcoBarras::pulsa(r, id, true);
        EXPECT_EQ(modoRestriccion, palabra) << id;
    }
    // Installed before the click without a canvas, so that an unwanted request would be recorded.
    FabricaDePrueba fabrica;
    MarcoBarras::pulsa(r, 5999);
    EXPECT_TRUE(fabrica.pedidas.empty());  // no canvas, no tool
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    MarcoBarras::pulsa(r, 5999);
    MarcoBarras::pulsa(r, 6000);
    EXPECT_EQ(fabrica.pedidas, (std::vector<Herramienta>{Herramienta::Seleccion, Herramienta::Informacion}));
    EXPECT_EQ(m.canvas->getEstado().getNombreEstado(), "Estado Nulo");
}

TEST(ToolBarReferencias, BitsDeReferenciaSoloEnElCanvasDeEdicion) {
    MarcoBarras m;
    // The second canvas gets an event list of its own. The list is declared after m and so is
    // destroyed before it, which is why the canvas must be destroyed by hand at the end of the
    // test.
    std::vector<std::pair<int, int>> eventos;
    auto* edicion = new CanvasConReferencias(m.marco, &eventos);
    auto* ref = new ToolBarReferencias(m.marco, wxID_ANY, nullptr);
    m.coloca({ref});
    EXPECT_EQ(ref->GetToolsCount(), 6u);
    EXPECT_EQ(ref->FindById(6004), nullptr);
    // On a plain canvas nothing happens.
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    MarcoBarras::pulsa(ref, 6002, true);
    ToolBarCanvasGL::setCanvasActivo(edicion);
    const std::pair<int, uint32_t> bits[] = {{5999, 1}, {6000, 2}, {6001, 4}, {6002, 8}, {6003, 16}, {6006, 128}};
    // Collects the expected word: 1, 3, 7, 15, 31 and finally 159, because the last tool adds 128.
    // A click that replaced the word instead of adding to it would fail at the second tool.
    uint32_t todos = 0;
    for (auto [id, bit] : bits) {
        MarcoBarras::pulsa(ref, id, true);
        todos |= bit;
        EXPECT_EQ(edicion->referencias, todos) << id;
    }
    MarcoBarras::pulsa(ref, 6002, false);
    // Releasing 6002 takes away its 8 alone: 159 becomes 151.
    EXPECT_EQ(edicion->referencias, todos & ~8u);
    // The bit is 1 shifted by the distance from 5999, so 6004 gives 1 << 5 = 32 even though the
    // toolbar has no such tool. The range ends at 6006; 6007 gives 0, not 256.
    EXPECT_EQ(ToolBarReferencias::bitReferencia(6004), 32u);
    EXPECT_EQ(ToolBarReferencias::bitReferencia(6005), 64u);
    EXPECT_EQ(ToolBarReferencias::bitReferencia(6007), 0u);
    // The toolbars let go of the canvas first, so none of them is still working with it when it is
    // destroyed on the next line.
    ToolBarCanvasGL::setCanvasActivo(nullptr);
    edicion->Destroy();
}

TEST(ToolBarCanvasGL, HerramientasDeModificarFigurasMoverYAyudas) {
    MarcoBarras m;
    auto* modificar = new ToolBarModificar(m.marco, wxID_ANY, nullptr);
    auto* figuras = new ToolBarFiguras(m.marco, wxID_ANY, nullptr);
    auto* mover = new ToolBarMoverFigura(m.marco, wxID_ANY, nullptr);
    auto* ayudas = new ToolBarAyudas(m.marco, wxID_ANY, nullptr);
    m.coloca({modificar, figuras, mover, ayudas});
    EXPECT_EQ(modificar->FindById(6005)->GetLabel(), wxString::FromUTF8("Elimina rango vértices"));
    EXPECT_EQ(modificar->FindById(6005)->GetShortHelp(), wxString::FromUTF8("Elimina rango de vértices"));
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    FabricaDePrueba fabrica;
    // The loops click whole ranges of ids, including some that ask the factory for nothing; those
    // must neither add a request nor fail.
    for (int id = 5999; id <= 6007; ++id)
        MarcoBarras::pulsa(modificar, id);
    for (int id = 5999; id <= 6004; ++id)
        MarcoBarras::pulsa(figuras, id);
    for (int id = 5999; id <= 6001; ++id)
        MarcoBarras::pulsa(mover, id);
    MarcoBarras::pulsa(ayudas, 5999);
    using H = Herramienta;
    // The 19 clicks (9, 6, 3 and 1) leave these 14 requests. The comparison is by order as well,
    // so an id tied to the wrong tool shows up even if the set of tools is the same.
    EXPECT_EQ(fabrica.pedidas, (std::vector<H>{H::InsertaVertices, H::EliminaVertices, H::EliminaRangoVertices,
                                               H::EliminaVentanaVertices, H::IntercambiaVertices, H::Puntos, H::Linea,
                                               H::Polilinea, H::Circulos, H::Arcos, H::MoverFigura,
                                               H::MoverFiguraAlOrigen, H::CopiarFigura, H::Medicion}));
}

namespace {
// Derives from both classes because the factory returns a plain wxWindow while the two switches
// belong to VentanaCoordenadas. Both flags start false, so a true seen later proves that the call
// was made.
class CoordenadasPrueba : public wxMiniFrame, public VentanaCoordenadas {
public:
    explicit CoordenadasPrueba(wxWindow* padre)
        : wxMiniFrame(padre, 6001, wxString::FromUTF8("Coordenadas"), wxDefaultPosition, wxSize(200, 100)) {}
    void habilitaEntrada(bool h) override { entrada = h; }
    void setModo2D(bool m) override { modo2D = m; }
    bool entrada = false;
    bool modo2D = false;
};
}  // namespace

TEST(ToolBarAyudas, UnaVentanaDeCoordenadasQueSigueAlCanvas) {
    MarcoBarras m;
    auto* ayudas = new ToolBarAyudas(m.marco, wxID_ANY, nullptr);
    m.coloca({ayudas});
    m.plano();
    int creadas = 0;
    CoordenadasPrueba* ventana = nullptr;
    // The lambda holds references to creadas and ventana, so the earlier factory has to be back in
    // place before this test returns.
    FabricaCoordenadas anterior = instalaFabricaCoordenadas([&](CanvasGL* c) -> wxWindow* {
        ++creadas;
        ventana = new CoordenadasPrueba(c);
        return ventana;
    });
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    MarcoBarras::pulsa(ayudas, 6000);
    // The second click must find the window of the first one again: the counter stays at 1.
    MarcoBarras::pulsa(ayudas, 6000);
    EXPECT_EQ(creadas, 1);
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->IsShown());
    EXPECT_TRUE(ventana->entrada);
    EXPECT_TRUE(ventana->modo2D);
    EXPECT_EQ(ventana->GetParent(), m.canvas);
    // While a tool sets option 0x8000000 the entry is off.
    m.canvas->activaOpcion(OPCION_SIN_COORDENADAS);
    // Nothing is clicked or set active between the two checks; the change of the canvas option
    // alone has to reach the open window.
    EXPECT_FALSE(ventana->entrada);
    m.canvas->desactivaOpcion(OPCION_SIN_COORDENADAS);
    EXPECT_TRUE(ventana->entrada);
    instalaFabricaCoordenadas(anterior);
    // Destroying a frame is put off until the event loop is idle, so the events are run afterwards
    // to let it go while its parent canvas still exists.
    ventana->Destroy();
    procesaEventos(20);
}

TEST(ToolBarVista, LosPresetsNoHacenNadaEnPlanta) {
    MarcoBarras m;
    auto* vista = new ToolBarVista(m.marco, wxID_ANY, nullptr);
    m.coloca({vista});
    m.plano();
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    // Disabled tools are checked first; the clicks after this are sent straight to the toolbar and
    // so get past the disabled state.
    for (int id : {5999, 6000, 6001, 6002})
        EXPECT_FALSE(vista->GetToolEnabled(id)) << id;
    // A click that reaches the toolbar anyway does nothing, and never throws.
    for (int id : {5999, 6000, 6001, 6002})
        EXPECT_NO_THROW(MarcoBarras::pulsa(vista, id, true));
    EXPECT_EQ(m.canvas->getModo(), MODO_PLANTA);
    MarcoBarras::pulsa(vista, 6004);
    EXPECT_EQ(m.eventos.back(), (std::pair<int, int>{8, 0}));

    m.canvas->setModo(MODO_PERSPECTIVA);
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    EXPECT_TRUE(vista->GetToolEnabled(6000));
    EXPECT_FALSE(vista->GetToolState(5999));
    MarcoBarras::pulsa(vista, 5999, true);
    EXPECT_EQ(m.canvas->getModo(), MODO_ORTOGONAL);
    // Sets one preset as the starting view, so that the next one must turn the view. The
    // quaternion is copied before that click, and the check fails only when all four components
    // are unchanged.
    MarcoBarras::pulsa(vista, 6000);
    const Cuaternio antes = m.canvas->getCuaternio();
    MarcoBarras::pulsa(vista, 6001);
    const Cuaternio despues = m.canvas->getCuaternio();
    EXPECT_FALSE(antes[0] == despues[0] && antes[1] == despues[1] && antes[2] == despues[2] && antes[3] == despues[3]);
    // The tool works as a switch: checked gives the orthogonal mode, released goes back to
    // perspective.
    MarcoBarras::pulsa(vista, 5999, false);
    EXPECT_EQ(m.canvas->getModo(), MODO_PERSPECTIVA);
}

TEST(EventoEstado, InicioFinYCancelacionLleganAlMarco) {
    MarcoBarras m;
    m.coloca({});
    std::vector<std::pair<int, uint32_t>> recibidos;
    // Listens on the frame, not on the canvas, so an event is recorded only if it travels up to
    // there. Each entry pairs the kind of event with the id of the state it is about.
    m.marco->Bind(kEVT_ESTADO, [&](EventoEstado& e) { recibidos.emplace_back(e.GetId(), e.idEstado); });
    m.canvas->getEstado().cambiaEstado(new HerramientaPrueba());
    m.canvas->getEstado().terminaEstado();
    m.canvas->getEstado().cambiaEstado(new HerramientaPrueba());
    m.canvas->getEstado().cancelaEstado();
    // Despite its name this is the id of the test tool. The counts and the order below use it to
    // leave out events of other states.
    const uint32_t nulo = static_cast<uint32_t>(idEstado("PRUE"));
    auto cuenta = [&](int suceso) {
        return std::count(recibidos.begin(), recibidos.end(), std::pair<int, uint32_t>{suceso, nulo});
    };
    EXPECT_EQ(cuenta(EventoEstado::TERMINADO), 1);
    EXPECT_EQ(cuenta(EventoEstado::CANCELADO), 1);
    EXPECT_EQ(cuenta(EventoEstado::INICIADO), 2);
    // The order: started, ended, started, cancelled.
    std::vector<int> orden;
    for (auto& r : recibidos)
        if (r.second == nulo)
            orden.push_back(r.first);
    EXPECT_EQ(orden, (std::vector<int>{1, 2, 1, 3}));
    // The clone keeps the tool's id.
    EventoEstado e(kEVT_ESTADO, 3);
    e.idEstado = static_cast<uint32_t>(idEstado("DIST"));
    // wxWidgets clones an event when it is queued, so a field missing from the copy would be lost
    // on the way. Clone returns a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<wxEvent> copia(e.Clone());
    EXPECT_EQ(static_cast<EventoEstado&>(*copia).idEstado, static_cast<uint32_t>(idEstado("DIST")));
    EXPECT_EQ(copia->GetId(), 3);
}

TEST(NieblaFrame, UnaSolaVentanaQueNoCambiaLaNieblaAlAbrirse) {
    ConfiguracionPrueba configuracion;  // the frame keeps its place there
    MarcoBarras m;
    auto* efectos = new ToolBarEfectos(m.marco, wxID_ANY, nullptr);
    m.coloca({efectos});
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    // A fraction that a slider of whole numbers cannot hold: if opening the frame wrote its
    // controls back, this would turn into 50.
    m.canvas->getNiebla().inicio = 50.7;
    const ConfigNiebla antes = m.canvas->getNiebla();
    MarcoBarras::pulsa(efectos, 6000);
    MarcoBarras::pulsa(efectos, 6000);
    // Gives the new frame idle time, in which its update handlers run, before the fog is compared
    // with the copy.
    procesaEventos(200);
    auto marcos = buscaTodos<NieblaFrame>(m.canvas);
    ASSERT_EQ(marcos.size(), 1u);
    NieblaFrame* niebla = marcos[0];
    EXPECT_EQ(niebla->GetTitle(), "Niebla");
    // Opening it (and the idle passes since) changed nothing.
    EXPECT_EQ(m.canvas->getNiebla().densidad, antes.densidad);
    EXPECT_EQ(m.canvas->getNiebla().inicio, 50.7);
    EXPECT_EQ(m.canvas->getNiebla().modo, 0);
    auto sliders = buscaTodos<wxSlider>(niebla);
    ASSERT_EQ(sliders.size(), 3u);
    // The slider shows 50 for the stored 50.7, and the canvas keeps the fraction until the user
    // changes something.
    EXPECT_EQ(sliders[0]->GetValue(), 50);
    EXPECT_EQ(sliders[1]->GetValue(), 250);
    EXPECT_EQ(buscaTodos<wxColourPickerCtrl>(niebla)[0]->GetColour(), wxColour(0xA0, 0xA0, 0xA0));
    auto* tipo = buscaTodos<wxRadioBox>(niebla)[0];
    EXPECT_EQ(tipo->GetString(3), wxString::FromUTF8("Exponencial²"));
    // "Desactivada": all four off.
    niebla->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(sliders[0]->IsEnabled());
    EXPECT_FALSE(sliders[2]->IsEnabled());
    // "Lineal": colour and distances on, density off; the canvas follows.
    tipo->SetSelection(1);
    niebla->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(sliders[0]->IsEnabled());
    EXPECT_TRUE(sliders[1]->IsEnabled());
    EXPECT_FALSE(sliders[2]->IsEnabled());
    EXPECT_EQ(m.canvas->getNiebla().modo, 1);
    // Now that the frame has written its values, the start distance is the slider's whole 50.
    EXPECT_EQ(m.canvas->getNiebla().inicio, 50.0);
    EXPECT_FLOAT_EQ(m.canvas->getNiebla().densidad, antes.densidad);
    // Dragging the far distance moves the fog while the thumb moves.
    sliders[1]->SetValue(600);
    // SetValue moves the thumb without a scroll event, so the tracking event is made by hand. No
    // update pass follows, which means the handler itself must write the 600 to the canvas.
    wxScrollEvent arrastre(wxEVT_SCROLL_THUMBTRACK, 6002, 600);
    arrastre.SetEventObject(sliders[1]);
    sliders[1]->GetEventHandler()->ProcessEvent(arrastre);
    EXPECT_EQ(m.canvas->getNiebla().fin, 600.0);
    niebla->Destroy();
    procesaEventos(20);
}

TEST(SkyBoxDialog, CarpetasOrdenadasYPosicionGuardada) {
    // The folders hold no pictures: the sky box logs each missing face.
    wxLogNull sinAvisos;
    ConfiguracionPrueba cfg;
    CarpetaTemporal base;
    for (const char* nombre : {"nubes", "atardecer", "montes"})
        std::filesystem::create_directory(base / nombre);
    // A plain file among the folders, which must not count as one: three entries are expected
    // below.
    base.escribe("leeme.txt", "no es una carpeta");
    {
        // No "/cielo": index 0; a base directory lists its folders sorted.
        SkyBoxDialog d(nullptr, -1);
        EXPECT_EQ(d.getPanel()->getSeleccion(), 0);
        EXPECT_TRUE(d.getDirectorio().empty());
        // The folders were created in the order nubes, atardecer, montes, so finding atardecer
        // first and nubes last shows the sorting. The directory is remembered outside this panel,
        // and the dialogs opened later in the test list it too.
        d.getPanel()->leeDirectorio(wxString::FromUTF8(base.ruta()));
        ASSERT_EQ(d.getPanel()->getCarpetas().size(), 3u);
        EXPECT_TRUE(d.getDirectorio().EndsWith("atardecer"));
        EXPECT_TRUE(d.getPanel()->getCarpetas()[2].EndsWith("nubes"));
        EXPECT_EQ(d.getAltura(), 0.0f);
    }
    MarcoBarras m;
    auto* efectos = new ToolBarEfectos(m.marco, wxID_ANY, nullptr);
    m.coloca({efectos});
    m.canvas->setRender(new VisorRenderGL());
    m.canvas->setModo(MODO_PERSPECTIVA);
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    EXPECT_TRUE(efectos->GetToolEnabled(6001));
    // Cancel writes nothing.
    {
        RespuestasFichero r({});
        r.otros = [](wxDialog&) { return static_cast<int>(wxID_CANCEL); };
        MarcoBarras::pulsa(efectos, 6001);
    }
    EXPECT_FALSE(cfg->HasEntry("/cielo/SkyBox"));
    // The scroll bar moved to the third folder, then OK: stored as 2.
    {
        RespuestasFichero r({});
        r.otros = [](wxDialog& d) {
            auto& cielo = dynamic_cast<SkyBoxDialog&>(d);
            wxScrollBar* barra = cielo.getPanel()->getBarra();
            EXPECT_EQ(barra->GetRange(), 3);
            // With a range of 3 the positions are 0 to 2, so 2 is the last folder. Moving the
            // thumb from code sends no event, so the handler is called with one made by hand.
            barra->SetThumbPosition(2);
            wxScrollEvent fin(wxEVT_SCROLL_CHANGED, 6001, 2, wxHORIZONTAL);
            fin.SetEventObject(barra);
            barra->GetEventHandler()->ProcessEvent(fin);
            EXPECT_TRUE(cielo.getDirectorio().EndsWith("nubes"));
            return static_cast<int>(wxID_OK);
        };
        MarcoBarras::pulsa(efectos, 6001);
    }
    EXPECT_EQ(cfg->ReadLong("/cielo/SkyBox", -1), 2);
    // A stored position past the list names no folder.
    cfg->Write("/cielo/SkyBox", 3);
    // The folder is empty, so a plain remove is enough. Two folders are left, at positions 0 and
    // 1, and the stored 3 lies beyond them.
    std::filesystem::remove(base / "montes");
    SkyBoxDialog d(nullptr, -1);
    EXPECT_EQ(d.getPanel()->getCarpetas().size(), 2u);
    EXPECT_TRUE(d.getDirectorio().empty());
    // The base directory is shared by the panels and outlives this test; left set, it would point
    // later dialogs to a temporary folder that is gone.
    SkyBoxPanel::directorioBase().clear();
}

TEST(Portapapeles, CortarCopiarYPegarUnaPolilinea) {
    // Opened just to learn whether there is a clipboard, and closed again at once so that the
    // functions under test can open it themselves.
    if (!wxTheClipboard->Open())
        GTEST_SKIP() << "no clipboard";
    wxTheClipboard->Close();
    MarcoBarras m;
    m.coloca({});
    m.contenedor.insertaCapa("Secciones", ColorRGBA(255, 255, 0), true);
    std::vector<wxString> mensajes;
    RespuestasFichero r({});
    // Answers every modal dialog with OK so that the test does not block, and keeps the caption
    // and text of message boxes for the checks.
    r.otros = [&](wxDialog& d) {
        if (auto* caja = dynamic_cast<wxMessageDialog*>(&d))
            mensajes.push_back(caja->GetCaption() + ": " + caja->GetMessage());
        return static_cast<int>(wxID_OK);
    };
    // Nothing selected.
    copiaSeleccion(m.canvas);
    cortaSeleccion(m.canvas);
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[0], "Portapapeles: Debe seleccionar alguna figura antes de poder copiar.");
    EXPECT_EQ(mensajes[1], "Portapapeles: Debe seleccionar alguna figura antes de poder cortar.");

    // A circle copied cannot be pasted.
    auto* circulo = new CirculoGL(cad::Circulo(Punto3D(1, 1), 2));
    m.contenedor.insertaFigura(circulo);
    circulo->marca(cad::FIGURA_SELECCIONABLE);
    circulo->marca(cad::FIGURA_SELECCIONADA);
    copiaSeleccion(m.canvas);
    EXPECT_EQ(pegaFigura(m.canvas), nullptr);
    ASSERT_EQ(mensajes.size(), 3u);
    EXPECT_EQ(mensajes[2], wxString::FromUTF8("Copiar y pegar: La sección teórica debe ser una polilinea"));
    EXPECT_EQ(m.contenedor.getCapa(1)->getNumFiguras(), 1);
    // Deselects the circle, or the cut below would take it along with the polyline.
    circulo->desmarca(cad::FIGURA_SELECCIONADA);

    // A polyline cut leaves the drawing (event 1), pasted comes back as a
    // new figure; undo takes the paste away.
    cad::Polilinea modelo;
    modelo.anadeVertice(Punto3D(0, 0));
    modelo.anadeVertice(Punto3D(5, 1));
    modelo.anadeVertice(Punto3D(9, -2));
    auto* seccion = new PolilineaGL(modelo);
    m.contenedor.insertaFigura(seccion);
    seccion->marca(cad::FIGURA_SELECCIONABLE);
    seccion->marca(cad::FIGURA_SELECCIONADA);
    // Drops the events of the insertions so that the cut's own event stands alone.
    m.eventos.clear();
    cortaSeleccion(m.canvas);
    EXPECT_EQ(m.eventos, (std::vector<std::pair<int, int>>{{1, 0}}));
    // The one figure left is the circle; the polyline now exists only on the clipboard and in the
    // undo history.
    EXPECT_EQ(m.contenedor.getCapa(1)->getNumFiguras(), 1);
    cad::Figura* pegada = pegaFigura(m.canvas);
    ASSERT_NE(pegada, nullptr);
    EXPECT_NE(dynamic_cast<PolilineaGL*>(pegada), nullptr);
    EXPECT_EQ(static_cast<cad::Polilinea*>(pegada)->getNumPuntos(), 3);
    EXPECT_EQ(m.contenedor.getCapa(1)->getNumFiguras(), 2);
    // Undo on the canvas takes the paste away, then the cut.
    EXPECT_EQ(m.canvas->getProcesadorComandos()->GetCurrentCommand()->GetName(), "Pegar");
    // The layer goes from 2 figures to 1 as the paste is undone, then back to 2 as the cut is
    // undone. The pointer pegada is not used from here on, since its figure has left the drawing.
    m.canvas->deshace();
    EXPECT_EQ(m.contenedor.getCapa(1)->getNumFiguras(), 1);
    m.canvas->deshace();
    EXPECT_EQ(m.contenedor.getCapa(1)->getNumFiguras(), 2);
    EXPECT_EQ(mensajes.size(), 3u);
}

// An editing canvas with every toolbar above it, for a person to look at
// (saved when QUORVEL_CAPTURAS names a folder).
TEST(Capturas, CanvasDeEdicionConSusBarras) {
    MarcoBarras m(900, 420);
    std::vector<std::pair<int, int>> eventos;
    auto* fila1 = new wxBoxSizer(wxHORIZONTAL);
    auto* fila2 = new wxBoxSizer(wxHORIZONTAL);
    auto* fila3 = new wxBoxSizer(wxHORIZONTAL);
    auto* capas = new ToolBarCapas(m.marco, wxID_ANY, nullptr);
    std::vector<ToolBarCanvasGL*> barras1 = {new ToolBarDibujo(m.marco, wxID_ANY, nullptr), capas,
                                             new ToolBarGrid(m.marco, wxID_ANY, nullptr),
                                             new ToolBarExporta(m.marco, wxID_ANY, nullptr)};
    std::vector<ToolBarCanvasGL*> barras2 = {new ToolBarEscala(m.marco, wxID_ANY, nullptr),
                                             new ToolBarRestricciones(m.marco, wxID_ANY, nullptr),
                                             new ToolBarAyudas(m.marco, wxID_ANY, nullptr),
                                             new ToolBarReferencias(m.marco, wxID_ANY, nullptr),
                                             new ToolBarModificar(m.marco, wxID_ANY, nullptr)};
    std::vector<ToolBarCanvasGL*> barras3 = {new ToolBarFiguras(m.marco, wxID_ANY, nullptr),
                                             new ToolBarMoverFigura(m.marco, wxID_ANY, nullptr),
                                             new ToolBarVista(m.marco, wxID_ANY, nullptr),
                                             new ToolBarEfectos(m.marco, wxID_ANY, nullptr)};
    for (auto* b : barras1)
        fila1->Add(b, 0, wxRIGHT, 8);
    for (auto* b : barras2)
        fila2->Add(b, 0, wxRIGHT, 8);
    for (auto* b : barras3)
        fila3->Add(b, 0, wxRIGHT, 8);
    // The three rows go into the frame's own sizer before coloca runs, and coloca then gets an
    // empty list because the toolbars already have their places.
    wxSizer* s = m.marco->GetSizer();
    s->Add(fila1, 0, wxEXPAND);
    s->Add(fila2, 0, wxEXPAND);
    s->Add(fila3, 0, wxEXPAND);
    m.coloca({});

    m.contenedor.insertaCapa("Terreno", ColorRGBA(0, 200, 0), true);
    m.contenedor.insertaCapa("Rasante", ColorRGBA(255, 60, 60), true);
    cad::Polilinea terreno, rasante;
    const double xs[] = {-9, -6, -3, 0, 3, 6, 9};
    const double yt[] = {-2, -1, -2.5, 0.5, 1.5, 0, 2};
    // The count must match the seven entries of both arrays.
    for (int i = 0; i < 7; ++i)
        terreno.anadeVertice(Punto3D(xs[i], yt[i]));
    rasante.anadeVertice(Punto3D(-9, -1));
    rasante.anadeVertice(Punto3D(-1, 0.5));
    rasante.anadeVertice(Punto3D(9, 1));
    m.contenedor.insertaFigura(new PolilineaGL(terreno), "Terreno");
    m.contenedor.insertaFigura(new PolilineaGL(rasante), "Rasante");
    m.plano();
    // A view of 20 by 8 units that holds both lines whole: their x runs from -9 to 9 and their y
    // from -2.5 to 2.
    m.canvas->setVentanaSolicitada(Rectangulo(-10, -4, 10, 4));
    m.canvas->activaOpcion(OPCION_REJILLA | OPCION_EJES | 0x40);
    m.canvas->aplicaProyeccion();
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    m.marco->Layout();
    m.canvas->Refresh();
    // Setting the canvas selects the first row of the layer list; this update then makes the combo
    // show the drawing's current layer, which here is the last one inserted, "Rasante".
    m.actualizaInterfaz();
    procesaEventos(300);
    EXPECT_EQ(capas->getCombo()->GetValue(), "Rasante");
    EXPECT_TRUE(barras2[0]->IsEnabled());
    capturaSiSePide(m.marco, "barras_edicion");
}
