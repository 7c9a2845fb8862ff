// The section slider: its value list, typed values, its buttons and the
// notice its parent gets for every move; and the navigation event types.

#include "editors/crosssection/ui/edit_slider.h"

#include "editors/crosssection/ui/evento_navegacion.h"
#include "editors/crosssection/ui/tests/ventana_prueba.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <set>
#include <vector>

namespace {

// One notice as the parent received it. The tests compare its type, id and position with the move
// that was made.
struct Aviso {
    wxEventType tipo;
    int id, posicion;
};

// An EditSlider with id 6000 over 0..100 in a test window, with the frame listening as its parent.
// Scroll events are command events and so climb from child to parent, which is how they reach
// these handlers. The lambdas hold this, so a Montaje must stay where it was built.
struct Montaje {
    pruebas::VentanaPrueba v;
    EditSlider* slider;
    std::vector<Aviso> avisos;

    explicit Montaje(long estilo = 0x6004, const wxString& etiqueta = "P.K.") {
        slider = new EditSlider(v.marco, 6000, etiqueta, 0, 0, 100, wxDefaultPosition, wxDefaultSize, estilo);
        // A move of a type missing from this list would leave no entry in avisos.
        for (const auto& tipo : {wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_LINEDOWN,
                                 wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_TOP})
            v.marco->Bind(tipo, [this](wxScrollEvent& e) {
                avisos.push_back({e.GetEventType(), e.GetId(), e.GetPosition()});
            });
        // The inner slider's own event must not reach the parent. If it did, it would add a second
        // entry, and the tests expect exactly one per move; -99 is a position no case expects.
        v.marco->Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) {
            avisos.push_back({e.GetEventType(), e.GetId(), -99});
        });
        v.muestra(slider);
    }
    // Typing a value and Return, as the user does.
    void teclea(const wxString& texto) {
        // ChangeValue sends no text event, so the Return below is what makes the control read the
        // field.
        slider->getCampo()->ChangeValue(texto);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, EditSlider::ID_TEXTO);
        enter.SetEventObject(slider->getCampo());
        slider->getCampo()->GetEventHandler()->ProcessEvent(enter);
    }
    void pulsa(int id) {
        auto* boton = dynamic_cast<wxBitmapButton*>(slider->FindWindow(id));
        // A failed ASSERT leaves this helper, not the calling test, which then fails on its own
        // checks.
        ASSERT_NE(boton, nullptr) << id;
        wxCommandEvent clic(wxEVT_BUTTON, id);
        clic.SetEventObject(boton);
        boton->GetEventHandler()->ProcessEvent(clic);
    }
    // A move of the slider itself, of one kind.
    void mueveSlider(wxEventType tipo, int posicion) {
        wxScrollEvent e(tipo, EditSlider::ID_SLIDER, posicion, wxHORIZONTAL);
        e.SetEventObject(slider->getSlider());
        // In a real move the slider already stands at the new position when its event arrives, so
        // the value is set before sending.
        slider->getSlider()->SetValue(posicion);
        slider->getSlider()->GetEventHandler()->ProcessEvent(e);
    }
};

TEST(EditSlider, PartesSegunElEstilo) {
    Montaje m;
    EXPECT_EQ(m.slider->GetName(), "edit_slider");
    // Style 0x6004 gives all four buttons, with ids running on from the control's own 6000.
    for (int id : {6001, 6002, 6003, 6004})
        EXPECT_NE(dynamic_cast<wxBitmapButton*>(m.slider->FindWindow(id)), nullptr) << id;
    EXPECT_EQ(m.slider->getCampo()->GetId(), 5999);
    EXPECT_EQ(m.slider->getCampo()->GetName(), "text");
    EXPECT_EQ(m.slider->getSlider()->GetName(), "slider");
    EXPECT_EQ(m.slider->getCampo()->GetValue(), "0");
    // The layout bits are not the toolkit slider's labels.
    EXPECT_FALSE(m.slider->getSlider()->HasFlag(wxSL_MIN_MAX_LABELS));
    EXPECT_FALSE(m.slider->getSlider()->HasFlag(wxSL_VALUE_LABEL));
    // In a row: the text field left of the slider, on one line.
    EXPECT_LT(m.slider->getCampo()->GetPosition().x, m.slider->getSlider()->GetPosition().x);

    // Style 0x2000 leaves out button 6001 but keeps 6003, and puts the slider below the field. The
    // empty label makes no static text at all.
    Montaje columna(0x2000, "");
    EXPECT_EQ(columna.slider->FindWindow(6001), nullptr);
    EXPECT_NE(columna.slider->FindWindow(6003), nullptr);
    EXPECT_EQ(columna.slider->FindWindow("staticText"), nullptr);
    EXPECT_GT(columna.slider->getSlider()->GetPosition().y, columna.slider->getCampo()->GetPosition().y);
}

TEST(EditSlider, ListaDeValoresYValoresTecleados) {
    Montaje m;
    m.slider->setDecimales(3);
    // The list is sorted and the repeated 10 dropped, leaving three values. The range then becomes
    // their indexes, 0 to 2, in place of 0..100.
    m.slider->setValores({10, 5, 10, 7.5});
    EXPECT_EQ(m.slider->getValores(), (std::vector<double>{5, 7.5, 10}));
    EXPECT_EQ(m.slider->getMinimo(), 0);
    EXPECT_EQ(m.slider->getMaximo(), 2);
    // Setting the same list again replaces the first one and does not add to it.
    m.slider->setValores({10, 5, 10, 7.5});
    EXPECT_EQ(m.slider->getValores(), (std::vector<double>{5, 7.5, 10}));
    EXPECT_TRUE(m.avisos.empty()) << "setting the list is no move";

    // A typed number goes to the first list value not below it: 6 gives 7.5 at index 1, and 7.6
    // gives 10 at index 2. Above the last value, 11 stays at the last; "abc" counts as 0 and lands
    // on the first. The field is then rewritten with the list value in three decimals.
    const struct {
        const char* texto;
        int posicion;
        const char* muestra;
    } casos[] = {{"6", 1, "7.500"},   {"11", 2, "10.000"},  {"0", 0, "5.000"},
                 {"7,5", 1, "7.500"}, {"7.6", 2, "10.000"}, {"abc", 0, "5.000"}};
    for (const auto& c : casos) {
        m.avisos.clear();
        m.teclea(c.texto);
        EXPECT_EQ(m.slider->getPosicion(), c.posicion) << c.texto;
        EXPECT_EQ(m.slider->getTexto(), c.muestra) << c.texto;
        ASSERT_EQ(m.avisos.size(), 1u) << c.texto;
        EXPECT_EQ(m.avisos[0].id, 6000);
        EXPECT_EQ(m.avisos[0].posicion, c.posicion);
    }
    // The last case left index 0, and getValor returns the value stored there, not the index.
    EXPECT_EQ(m.slider->getValor(), 5.0);
}

TEST(EditSlider, SinListaLosValoresSeRecortanAlRango) {
    Montaje m;
    // With no list the position is the number itself, cut to a whole one (42.9 gives 42, not 43)
    // and held within 0..100.
    const struct {
        const char* texto;
        int posicion;
    } casos[] = {{"150", 100}, {"-3", 0}, {"42.9", 42}, {"1e9", 100}};
    for (const auto& c : casos) {
        m.teclea(c.texto);
        EXPECT_EQ(m.slider->getPosicion(), c.posicion) << c.texto;
        EXPECT_EQ(m.slider->getTexto(), wxString::Format("%d", c.posicion)) << c.texto;
    }

    // An empty list keeps a slider without list over 0..0.
    m.slider->setValores({});
    EXPECT_EQ(m.slider->getMinimo(), 0);
    EXPECT_EQ(m.slider->getMaximo(), 0);
    EXPECT_TRUE(m.slider->getValores().empty());
    // Over 0..0 every number has one place to go, so 7 ends at 0.
    m.teclea("7");
    EXPECT_EQ(m.slider->getPosicion(), 0);
    EXPECT_EQ(m.slider->getValor(), 0.0);

    m.slider->setValores({3.0});
    // Dropping the list leaves the range at 0..1; the 0..100 of construction does not come back.
    m.slider->borraValores();
    EXPECT_EQ(m.slider->getMaximo(), 1);
    EXPECT_TRUE(m.slider->getValores().empty());
}

TEST(EditSlider, BotonesYMovimientosDelSlider) {
    Montaje m;
    m.slider->setDecimales(3);
    m.slider->setValores({100, 120, 140, 160});
    // Each step starts where the one before ended, so the order matters. From 0, 6002 jumps to the
    // last index, 3; 6003 asks for 4 and stays at 3; 6004 goes back to 2; 6001 jumps to 0; 6004
    // asks for -1 and stays; 6003 reaches 1.
    const struct {
        int boton;
        int posicion;
        int avisada;
    } pasos[] = {{6002, 3, 3}, {6003, 3, 4}, {6004, 2, 2}, {6001, 0, 0}, {6004, 0, -1}, {6003, 1, 1}};
    for (const auto& p : pasos) {
        m.avisos.clear();
        m.pulsa(p.boton);
        EXPECT_EQ(m.slider->getPosicion(), p.posicion) << p.boton;
        ASSERT_EQ(m.avisos.size(), 1u) << p.boton;
        EXPECT_EQ(m.avisos[0].tipo, wxEVT_SCROLL_CHANGED);
        EXPECT_EQ(m.avisos[0].id, 6000);
        // Past either end the position is told, though nothing moves.
        EXPECT_EQ(m.avisos[0].posicion, p.avisada) << p.boton;
    }
    EXPECT_EQ(m.slider->getTexto(), "120.000");

    // Every kind of slider move is told once, as the control's own.
    for (wxEventType tipo : {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_TOP}) {
        m.avisos.clear();
        m.mueveSlider(tipo, 2);
        ASSERT_EQ(m.avisos.size(), 1u);
        EXPECT_EQ(m.avisos[0].tipo, tipo);
        EXPECT_EQ(m.avisos[0].id, 6000);
        EXPECT_EQ(m.avisos[0].posicion, 2);
        EXPECT_EQ(m.slider->getTexto(), "140.000");
    }

    // Disabled handler: moves, tells nothing.
    m.slider->SetEvtHandlerEnabled(false);
    m.avisos.clear();
    // The move still updates the text, since index 3 shows 160.000; what stops is the notice.
    m.slider->cambiaPosicion(3);
    EXPECT_TRUE(m.avisos.empty());
    EXPECT_EQ(m.slider->getTexto(), "160.000");
    m.slider->SetEvtHandlerEnabled(true);
    pruebas::capturaSiSePide(m.v.marco, "edit_slider");
}

TEST(EventoNavegacion, SieteTiposDistintosYSuValor) {
    // A set drops repeated values, so a size of seven proves that no two types share a number.
    const std::set<int> tipos = {kEVT_PRIMERO, kEVT_ANTERIOR,  kEVT_RETROCEDER, kEVT_PARAR,
                                 kEVT_AVANZAR, kEVT_SIGUIENTE, kEVT_ULTIMO};
    EXPECT_EQ(tipos.size(), 7u);
    EXPECT_EQ(tipos.count(wxEVT_NULL), 0u);
    EventoNavegacion e(kEVT_SIGUIENTE, 6000, 4);
    // Queued events travel as clones, so Clone must return the derived class with its valor; a
    // plain wxEvent copy would fail the cast below.
    std::unique_ptr<wxEvent> copia(e.Clone());
    auto* n = dynamic_cast<EventoNavegacion*>(copia.get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->valor, 4);
    EXPECT_EQ(n->GetEventType(), kEVT_SIGUIENTE);
    EXPECT_EQ(n->GetId(), 6000);
    EXPECT_EQ(EventoNavegacion(kEVT_PARAR).valor, 0);
}

}  // namespace
