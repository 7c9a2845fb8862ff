/*
 * Turns selection changes and right clicks on a wxTreeCtrl into the program's own tree events,
 * which carry the node's id and data pointer. Nodes get a DatosNodo when they are inserted, and
 * the handlers read it back from the item to build the event. A selection sends one event, while a
 * right click on a label sends the selection event and then the menu event.
 */
#include "appkit/arbol_eventos.h"

#include "appkit/eventos.h"

wxBEGIN_EVENT_TABLE(ArbolEventos, wxTreeCtrl)
    EVT_CONTEXT_MENU(ArbolEventos::OnMenuContextual)
wxEND_EVENT_TABLE()

ArbolEventos::ArbolEventos(wxWindow* padre, int id, const wxPoint& posicion, const wxSize& tamano, long estilo,
                           const wxValidator& validador)
    : wxTreeCtrl(padre, id, posicion, tamano, estilo | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE, validador,
                 "treeCtrl") {
    Bind(wxEVT_TREE_SEL_CHANGED, &ArbolEventos::OnSeleccion, this, id);
    // This toolkit's tree selects the item under a right click before it
    // asks for the context menu; here a right click only asks for the menu.
    Bind(wxEVT_RIGHT_DOWN, &ArbolEventos::OnBotonDerecho, this);
}

// Without Skip() the tree's own right-click handling does not run, so the selection stays as it
// was. Context menu events carry screen coordinates, hence the conversion.
void ArbolEventos::OnBotonDerecho(wxMouseEvent& evento) {
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, GetId(), ClientToScreen(evento.GetPosition()));
    menu.SetEventObject(this);
    ProcessWindowEvent(menu);
}

wxTreeItemId ArbolEventos::insertaNodo(const wxTreeItemId& padre, const wxString& texto, int id, void* datos,
                                       bool multiple) {
    // An empty text adds nothing; callers can detect it with IsOk() on the result.
    if (texto.empty())
        return wxTreeItemId();
    // The tree owns the DatosNodo and deletes it with the item; the datos pointer inside is only
    // carried along.
    const wxTreeItemId item = AppendItem(padre, texto, -1, -1, new DatosNodo(id, datos, multiple));
    Refresh(false);
    return item;
}

wxTreeItemId ArbolEventos::insertaRaiz(const char* texto, int id, void* datos) {
    const wxString nombre = texto != nullptr ? wxString::FromUTF8(texto) : wxString();
    // A tree has one root, so a second call renames the existing one and keeps its children.
    wxTreeItemId raiz = GetRootItem();
    if (raiz.IsOk())
        SetItemText(raiz, nombre);
    else
        raiz = AddRoot(nombre);
    SetItemData(raiz, new DatosNodo(id, datos, false));  // the tree deletes the old data
    return raiz;
}

void ArbolEventos::envia(int tipo, const wxTreeItemId& item, const DatosNodo& nodo) {
    EventoArbol evento(tipo, nodo.getId());
    evento.SetEventObject(this);
    evento.setDatos(item, nodo.getDatos());
    procesaEnPadre(this, evento);
}

void ArbolEventos::OnSeleccion(wxTreeEvent& evento) {
    // The generic tree of this toolkit notifies again from inside SelectItem.
    if (enSeleccion_) {
        evento.Skip();
        return;
    }
    const wxTreeItemId item = evento.GetItem();
    // Stored even when the item is invalid, so an earlier item is not remembered after the
    // selection is lost.
    recordado_ = item;
    if (!item.IsOk())
        return;
    auto* nodo = dynamic_cast<DatosNodo*>(GetItemData(item));
    if (nodo == nullptr) {
        evento.Skip();
        return;
    }
    // UnselectAll and SelectItem can notify this same handler; the flag makes those nested calls
    // return early.
    enSeleccion_ = true;
    if (!nodo->esMultiple())
        UnselectAll();
    // Needed after UnselectAll, which also cleared the item just chosen.
    SelectItem(item);
    enSeleccion_ = false;
    recordado_ = item;
    // Sent once the flag is down, so a receiver that selects another item gets its own
    // notification.
    envia(kEVT_ARBOL, item, *nodo);
    evento.Skip();
}

void ArbolEventos::OnMenuContextual(wxContextMenuEvent& evento) {
    int donde = 0;
    const wxTreeItemId item = HitTest(ScreenToClient(evento.GetPosition()), donde);
    // Clicks on the icon, the expand button or empty space go on to the default handling.
    if (!item.IsOk() || !(donde & wxTREE_HITTEST_ONITEMLABEL)) {
        evento.Skip();
        return;
    }
    SetFocus();
    auto* nodo = dynamic_cast<DatosNodo*>(GetItemData(item));
    if (nodo == nullptr)
        return;
    // The selection event goes first, so a receiver knows the node before it is asked for the
    // menu.
    envia(kEVT_ARBOL, item, *nodo);
    envia(kEVT_MENU_ARBOL, item, *nodo);
}
