#pragma once
// The editor's navigation command event, with its seven types, created at
// start-up and exported: first, previous, step back, stop, step forward,
// next and last section.

#include <wx/event.h>

extern const int kEVT_PRIMERO;
extern const int kEVT_ANTERIOR;
extern const int kEVT_RETROCEDER;
extern const int kEVT_PARAR;
extern const int kEVT_AVANZAR;
extern const int kEVT_SIGUIENTE;
extern const int kEVT_ULTIMO;

class EventoNavegacion : public wxCommandEvent {
public:
    EventoNavegacion(wxEventType tipo = wxEVT_NULL, int id = 0, int valor = 0)
        : wxCommandEvent(tipo, id), valor(valor) {}
    EventoNavegacion(const EventoNavegacion& otro) = default;
    wxEvent* Clone() const override { return new EventoNavegacion(*this); }

    int valor;
};

typedef void (wxEvtHandler::*EventoNavegacionFunction)(EventoNavegacion&);
#define EventoNavegacionHandler(func) wxEVENT_HANDLER_CAST(EventoNavegacionFunction, func)
// An event-table entry for one of the seven types.
#define EVT_EVENTO_NAVEGACION(tipo, id, func) wx__DECLARE_EVT1(tipo, id, EventoNavegacionHandler(func))
