#pragma once
// The editors' tree pane. Every node carries a node id, a data pointer and a
// selection rule; selecting a node, or right-clicking its label, reaches the
// parent window at once as an EventoArbol whose id is the node's id:
//   selection moved to a node: kEVT_ARBOL;
//   right click on a node's label: kEVT_ARBOL, then kEVT_MENU_ARBOL (the
//   selection does not change).
// A node that is not `multiple` is always selected alone; `multiple` nodes
// collect with the usual Ctrl and Shift clicks.

#include <wx/treectrl.h>

class DatosNodo : public wxTreeItemData {
public:
    DatosNodo(int id, void* datos, bool multiple) : id_(id), datos_(datos), multiple_(multiple) {}
    int getId() const { return id_; }
    void* getDatos() const { return datos_; }
    bool esMultiple() const { return multiple_; }

private:
    int id_;
    void* datos_;  // not owned
    bool multiple_;
};

class ArbolEventos : public wxTreeCtrl {
public:
    ArbolEventos(wxWindow* padre, int id, const wxPoint& posicion = wxDefaultPosition,
                 const wxSize& tamano = wxDefaultSize, long estilo = 0,
                 const wxValidator& validador = wxDefaultValidator);

    // Appends a child (no images) and answers it; an empty text adds nothing
    // and answers the null item.
    wxTreeItemId insertaNodo(const wxTreeItemId& padre, const wxString& texto, int id, void* datos, bool multiple);
    // Renames the root when there is one, else adds it; the root is never
    // `multiple`. A null text counts as empty.
    wxTreeItemId insertaRaiz(const char* texto, int id, void* datos);

    // The last item a selection change reported (a multiple-selection tree
    // has no single selection of its own).
    wxTreeItemId GetSelection() const override { return recordado_; }

private:
    void OnSeleccion(wxTreeEvent& evento);
    void OnMenuContextual(wxContextMenuEvent& evento);
    void OnBotonDerecho(wxMouseEvent& evento);
    void envia(int tipo, const wxTreeItemId& item, const DatosNodo& nodo);

    wxTreeItemId recordado_;
    bool enSeleccion_ = false;  // selecting an item fires the notification again

    wxDECLARE_EVENT_TABLE();
};
