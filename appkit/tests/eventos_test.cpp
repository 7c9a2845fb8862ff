/*
 * Checks that the kit's event classes carry their data unchanged from creation through cloning to
 * delivery. The first tests look at fresh events and at copies on their own; the last one sends
 * events through real windows, both at once and through the queue, to a frame with a static event
 * table. Cloning matters because the toolkit queues a clone, not the event it was given: a field
 * that Clone drops is lost only on the queued route. The frame keeps what it receives, so the
 * checks can run after the events are gone.
 */
#include "appkit/eventos.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// The set merges equal numbers, so five entries prove five different types. wxEVT_NULL among them
// would mean a type that never got its own number.
TEST(EventosKit, TypesAreDistinctAndAllocated) {
    const std::set<int> tipos{kEVT_ARBOL, kEVT_MENU_ARBOL, kEVT_GRID, kEVT_BUSCAR, kEVT_CAMBIO};
    EXPECT_EQ(tipos.size(), 5u);
    EXPECT_EQ(tipos.count(wxEVT_NULL), 0u);
}

TEST(EventosKit, FreshEventsHaveTheirStartValues) {
    EventoBuscar buscar(6010);
    // No row yet; 0 would already mean the first row.
    EXPECT_EQ(buscar.fila, -1);
    EXPECT_EQ(buscar.GetEventType(), kEVT_BUSCAR);
    EXPECT_EQ(buscar.GetId(), 6010);

    EventoCambio cambio(kEVT_CAMBIO, 6000);
    EXPECT_EQ(cambio.tipo, 0);
    EXPECT_EQ(cambio.valor, 0);
    EXPECT_EQ(cambio.extra, 0);
    EXPECT_EQ(cambio.numero, 0.0);
    EXPECT_FALSE(cambio.marca);
    EXPECT_TRUE(cambio.texto.empty());

    EventoGrid grid(kEVT_GRID, 6001, 7);
    EXPECT_EQ(grid.valor, 7);
    EXPECT_EQ(grid.GetId(), 6001);

    EventoArbol arbol(kEVT_ARBOL, 42);
    // Until setDatos is called, the event names no tree item and no data.
    EXPECT_FALSE(arbol.item.IsOk());
    EXPECT_EQ(arbol.getDatos(), nullptr);
}

TEST(EventosKit, TreeEventCreatedByClassName) {
    // The lookup by name works only for classes registered with the toolkit's run-time class
    // information and gives null for others. The caller owns the object, hence the unique_ptr.
    std::unique_ptr<wxObject> objeto(wxCreateDynamicObject("EventoArbol"));
    ASSERT_NE(objeto, nullptr);
    auto* evento = wxDynamicCast(objeto.get(), EventoArbol);
    ASSERT_NE(evento, nullptr);
    // The default constructor knows neither type nor id, so both stay at zero values.
    EXPECT_EQ(evento->GetEventType(), wxEVT_NULL);
    EXPECT_EQ(evento->GetId(), 0);
    EXPECT_FALSE(evento->item.IsOk());
    EXPECT_TRUE(evento->IsKindOf(wxCLASSINFO(wxCommandEvent)));
}

// A window's address travels in `extra`; on 64-bit systems it once lost
// its upper half and the parent never found the closing window.
TEST(EventosKit, ChangeEventCloneKeepsEveryFieldAndOutlivesTheOriginal) {
    // Only its address is used, as a pointer that the clone has to repeat.
    int datosCliente = 0;
    auto original = std::make_unique<EventoCambio>(kEVT_CAMBIO, 6000);
    original->tipo = 2;
    original->valor = 17;
    // Needs more than 32 bits: cut to its lower half it would be 0x12345678, and the comparison
    // with the clone would fail.
    original->extra = static_cast<intptr_t>(0x7FFF12345678LL);
    original->numero = 12.5;
    original->marca = true;
    original->texto = wxString::FromUTF8("cerrar ñ");
    // These four belong to the base wxCommandEvent; a copy that handled just the kit's own fields
    // would lose them.
    original->SetString("cadena");
    original->SetInt(3);
    original->SetExtraLong(99);
    original->SetClientData(&datosCliente);

    std::unique_ptr<wxEvent> copia(original->Clone());
    // The original goes before the checks, so the clone cannot lean on anything the original
    // owned.
    original.reset();

    auto* clon = dynamic_cast<EventoCambio*>(copia.get());
    ASSERT_NE(clon, nullptr);
    EXPECT_EQ(clon->GetEventType(), kEVT_CAMBIO);
    EXPECT_EQ(clon->GetId(), 6000);
    EXPECT_EQ(clon->tipo, 2);
    EXPECT_EQ(clon->valor, 17);
    EXPECT_EQ(clon->extra, static_cast<intptr_t>(0x7FFF12345678LL));
    EXPECT_EQ(clon->numero, 12.5);
    EXPECT_TRUE(clon->marca);
    EXPECT_EQ(clon->texto, wxString::FromUTF8("cerrar ñ"));
    EXPECT_EQ(clon->GetString(), "cadena");
    EXPECT_EQ(clon->GetInt(), 3);
    EXPECT_EQ(clon->GetExtraLong(), 99);
    EXPECT_EQ(clon->GetClientData(), &datosCliente);
    static_assert(sizeof(EventoCambio::extra) >= sizeof(void*), "extra must hold a window address");
}

TEST(EventosKit, OtherClonesKeepTheirFields) {
    int nodo = 0;
    EventoArbol arbol(kEVT_MENU_ARBOL, 77);
    // The item is an invented address. It is only compared, never followed, so no tree is needed.
    arbol.setDatos(wxTreeItemId(reinterpret_cast<void*>(0x10)), &nodo);
    std::unique_ptr<wxEvent> a(arbol.Clone());
    auto* ca = dynamic_cast<EventoArbol*>(a.get());
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->GetEventType(), kEVT_MENU_ARBOL);
    EXPECT_EQ(ca->GetId(), 77);
    EXPECT_EQ(ca->item, arbol.item);
    EXPECT_EQ(ca->getDatos(), &nodo);

    EventoBuscar buscar(5);
    // Differs from the start value -1, so a clone built afresh instead of copied would fail.
    buscar.fila = 12;
    std::unique_ptr<wxEvent> b(buscar.Clone());
    EXPECT_EQ(dynamic_cast<EventoBuscar*>(b.get())->fila, 12);

    EventoGrid grid(kEVT_GRID, 3, 8);
    std::unique_ptr<wxEvent> g(grid.Clone());
    EXPECT_EQ(dynamic_cast<EventoGrid*>(g.get())->valor, 8);
}

// A frame that handles the kit's events from its grandchildren through a
// static event table; the panel in between handles nothing.
class MarcoPrueba : public wxFrame {
public:
    MarcoPrueba() : wxFrame(nullptr, wxID_ANY, "Eventos") {}
    std::vector<EventoCambio> cambios;
    std::vector<int> nodos;
    // Starts at -2 because -1 is what an unset search event carries; a handler that ran with such
    // an event can be told from one that never ran.
    int filaEncontrada = -2;

private:
    // Stores a copy, since the event itself may end with the call. None of the handlers skips the
    // event, so it stops at this frame.
    void OnCambio(EventoCambio& e) { cambios.push_back(e); }
    void OnArbol(EventoArbol& e) { nodos.push_back(e.GetId()); }
    void OnBuscar(EventoBuscar& e) { filaEncontrada = e.fila; }
    wxDECLARE_EVENT_TABLE();
};

// Change events are taken only with id 6000, tree and search events with any id.
wxBEGIN_EVENT_TABLE(MarcoPrueba, wxFrame)
    EVT_EVENTO_CAMBIO(6000, MarcoPrueba::OnCambio)
    EVT_EVENTO_ARBOL(wxID_ANY, MarcoPrueba::OnArbol)
    EVT_EVENTO_BUSCAR(wxID_ANY, MarcoPrueba::OnBuscar)
wxEND_EVENT_TABLE()

TEST(EventosKit, UnhandledEventsClimbToTheGrandparent) {
    // Three levels: the frame, a panel inside it and a child inside the panel.
    auto* marco = new MarcoPrueba;
    auto* panel = new wxPanel(marco, 6000);
    auto* hijo = new wxPanel(panel, 5999);

    // At once, through the parent's own processing.
    EventoCambio cambio(kEVT_CAMBIO, 6000);
    cambio.tipo = 1;
    cambio.valor = 4;
    // The event enters at the panel, finds no handler there and climbs to the frame, as command
    // events do by default.
    hijo->GetParent()->ProcessWindowEvent(cambio);
    ASSERT_EQ(marco->cambios.size(), 1u);
    EXPECT_EQ(marco->cambios[0].valor, 4);

    // An id the table does not name is not taken.
    EventoCambio otro(kEVT_CAMBIO, 6002);
    hijo->GetParent()->ProcessWindowEvent(otro);
    EXPECT_EQ(marco->cambios.size(), 1u);

    EventoArbol arbol(kEVT_ARBOL, 123);
    hijo->GetParent()->ProcessWindowEvent(arbol);
    ASSERT_EQ(marco->nodos.size(), 1u);
    EXPECT_EQ(marco->nodos[0], 123);

    // Queued: the toolkit clones the event and delivers it later.
    {
        // The local events end with this block, before the queue is served, so what arrives later
        // can only be the clones.
        EventoCambio cerrar(kEVT_CAMBIO, 6000);
        cerrar.marca = true;
        cerrar.texto = "cerrar";
        // The window's address travels as an integer and is turned back into a pointer at the end.
        cerrar.extra = reinterpret_cast<intptr_t>(hijo);
        panel->GetEventHandler()->AddPendingEvent(cerrar);
        EventoBuscar buscar(5999);
        buscar.fila = 8;
        panel->GetEventHandler()->AddPendingEvent(buscar);
    }
    // Serves the event loop until both queued events are in; the assertion after it guards the
    // access to index 1.
    EXPECT_TRUE(pruebas::esperaHasta([&] { return marco->cambios.size() == 2 && marco->filaEncontrada == 8; }));
    ASSERT_EQ(marco->cambios.size(), 2u);
    EXPECT_TRUE(marco->cambios[1].marca);
    EXPECT_EQ(marco->cambios[1].texto, "cerrar");
    EXPECT_EQ(reinterpret_cast<wxWindow*>(marco->cambios[1].extra), hijo);
    marco->Destroy();
    // A frame's Destroy only schedules the deletion; this pass of the loop lets it happen.
    pruebas::procesaEventos();
}

}  // namespace
