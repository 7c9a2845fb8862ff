#include "appkit/eventos.h"

#include <wx/window.h>

const int kEVT_ARBOL = wxNewEventType();
const int kEVT_MENU_ARBOL = wxNewEventType();
const int kEVT_GRID = wxNewEventType();
const int kEVT_BUSCAR = wxNewEventType();
const int kEVT_CAMBIO = wxNewEventType();

wxIMPLEMENT_DYNAMIC_CLASS(EventoArbol, wxCommandEvent);

EventoArbol::EventoArbol(wxEventType tipo, int id) : wxCommandEvent(tipo, id) {}

// The toolkit's copy takes the command event's string, integer, extra long,
// client data and object, type and id; then the fields of each class follow.
EventoArbol::EventoArbol(const EventoArbol& otro) : wxCommandEvent(otro), item(otro.item), datos(otro.datos) {}

void EventoArbol::setDatos(const wxTreeItemId& elemento, void* datosNodo) {
    item = elemento;
    datos = datosNodo;
}

EventoGrid::EventoGrid(wxEventType tipo, int id, int valorEvento) : wxCommandEvent(tipo, id), valor(valorEvento) {}

EventoGrid::EventoGrid(const EventoGrid& otro) : wxCommandEvent(otro), valor(otro.valor) {}

EventoBuscar::EventoBuscar(int id) : wxCommandEvent(kEVT_BUSCAR, id) {}

EventoBuscar::EventoBuscar(const EventoBuscar& otro) : wxCommandEvent(otro), fila(otro.fila) {}

EventoCambio::EventoCambio(wxEventType tipoEvento, int id) : wxCommandEvent(tipoEvento, id) {}

EventoCambio::EventoCambio(const EventoCambio& otro)
    : wxCommandEvent(otro),
      tipo(otro.tipo),
      valor(otro.valor),
      extra(otro.extra),
      numero(otro.numero),
      marca(otro.marca),
      texto(otro.texto) {}

bool procesaEnPadre(wxWindow* ventana, wxEvent& evento) {
    wxWindow* padre = ventana != nullptr ? ventana->GetParent() : nullptr;
    if (padre == nullptr)
        return false;
    // wxWindow hides ProcessEvent to steer callers to its pushed handlers;
    // the kit's senders deliver to the window itself.
    return static_cast<wxEvtHandler*>(padre)->ProcessEvent(evento);
}
