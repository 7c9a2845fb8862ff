#pragma once
// The kit's event types and their command events. The panes of an editor
// window do not call one another: a pane stamps an event with its id and
// hands it to its parent window, which binds handlers to (type, id) in its
// event table. Unhandled, the events climb on like any command event.
//
// The types get their values from the toolkit's allocator during static
// initialisation; their numbers differ between programs and builds, so code
// always uses the constants.

#include <wx/event.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include <cstdint>

extern const int kEVT_ARBOL;       // EventoArbol: a tree node was selected or right-clicked
extern const int kEVT_MENU_ARBOL;  // EventoArbol: show a node's context menu
extern const int kEVT_GRID;        // EventoGrid
extern const int kEVT_BUSCAR;      // EventoBuscar: a search found a row
extern const int kEVT_CAMBIO;      // EventoCambio: a table's data or selection changed

// The id of a tree event is the node's own id, not the tree window's.
class EventoArbol : public wxCommandEvent {
public:
    EventoArbol(wxEventType tipo = wxEVT_NULL, int id = 0);
    EventoArbol(const EventoArbol& otro);
    wxEvent* Clone() const override { return new EventoArbol(*this); }

    void setDatos(const wxTreeItemId& elemento, void* datosNodo);
    void* getDatos() const { return datos; }

    wxTreeItemId item;      // the node's tree item
    void* datos = nullptr;  // the data pointer kept with the node

private:
    wxDECLARE_DYNAMIC_CLASS(EventoArbol);
};

class EventoGrid : public wxCommandEvent {
public:
    EventoGrid(wxEventType tipo = wxEVT_NULL, int id = 0, int valor = 0);
    EventoGrid(const EventoGrid& otro);
    wxEvent* Clone() const override { return new EventoGrid(*this); }

    int valor;
};

class EventoBuscar : public wxCommandEvent {
public:
    explicit EventoBuscar(int id = 0);
    EventoBuscar(const EventoBuscar& otro);
    wxEvent* Clone() const override { return new EventoBuscar(*this); }

    int fila = -1;  // the row found; -1 until the sender sets it
};

// Kinds (`tipo`) that the grid sends: 0 cursor moved (valor: the row), 1 cell
// edited (valor: the row), 3 row selection settled; the editors send 2 (the
// whole table replaced, marca true) after loading a file.
class EventoCambio : public wxCommandEvent {
public:
    EventoCambio(wxEventType tipoEvento = wxEVT_NULL, int id = 0);
    EventoCambio(const EventoCambio& otro);
    ~EventoCambio() override = default;
    wxEvent* Clone() const override { return new EventoCambio(*this); }

    int tipo = 0;
    int valor = 0;
    // Wide enough for an address: a closing document sends its own window here.
    intptr_t extra = 0;
    double numero = 0.0;
    bool marca = false;
    wxString texto;
};

class wxWindow;

// Hands the event at once to the window's parent itself (not to a handler
// pushed onto it), as every kit sender does; false without a parent.
bool procesaEnPadre(wxWindow* ventana, wxEvent& evento);

typedef void (wxEvtHandler::*EventoArbolFunction)(EventoArbol&);
typedef void (wxEvtHandler::*EventoGridFunction)(EventoGrid&);
typedef void (wxEvtHandler::*EventoBuscarFunction)(EventoBuscar&);
typedef void (wxEvtHandler::*EventoCambioFunction)(EventoCambio&);

#define EventoArbolHandler(func) wxEVENT_HANDLER_CAST(EventoArbolFunction, func)
#define EventoGridHandler(func) wxEVENT_HANDLER_CAST(EventoGridFunction, func)
#define EventoBuscarHandler(func) wxEVENT_HANDLER_CAST(EventoBuscarFunction, func)
#define EventoCambioHandler(func) wxEVENT_HANDLER_CAST(EventoCambioFunction, func)

// Event-table entries; wxID_ANY takes the event from any sender.
#define EVT_EVENTO_ARBOL(id, func) wx__DECLARE_EVT1(kEVT_ARBOL, id, EventoArbolHandler(func))
#define EVT_EVENTO_MENU_ARBOL(id, func) wx__DECLARE_EVT1(kEVT_MENU_ARBOL, id, EventoArbolHandler(func))
#define EVT_EVENTO_GRID(id, func) wx__DECLARE_EVT1(kEVT_GRID, id, EventoGridHandler(func))
#define EVT_EVENTO_BUSCAR(id, func) wx__DECLARE_EVT1(kEVT_BUSCAR, id, EventoBuscarHandler(func))
#define EVT_EVENTO_CAMBIO(id, func) wx__DECLARE_EVT1(kEVT_CAMBIO, id, EventoCambioHandler(func))
