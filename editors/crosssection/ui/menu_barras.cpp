/*
 * Builds a menu from a table and ties the check items of another to the docking manager's tool
 * bars. Numbering and lookup both walk the panes with tieneItem, so an id leads back to its pane
 * only while the qualifying panes keep the order they had when the items were added.
 */
#include "editors/crosssection/ui/menu_barras.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace {

bool tieneItem(const wxAuiPaneInfo& p) { return p.IsToolbar() && p.IsFloatable() && !p.caption.empty(); }

// Climbs through the parents to the nearest frame that has a menu bar; a frame without one is
// passed over. The first bar found ends the search, even when it lacks the id and the answer is
// null.
wxMenuItem* buscaItem(wxWindow* ventana, int id) {
    for (wxWindow* w = ventana; w != nullptr; w = w->GetParent())
        if (auto* marco = dynamic_cast<wxFrame*>(w))
            if (wxMenuBar* barra = marco->GetMenuBar())
                return barra->FindItem(id);
    return nullptr;
}

}  // namespace

wxMenu* creaMenu(const EntradaMenu* tabla, int base) {
    auto* menu = new wxMenu;
    insertaOpcionesMenu(tabla, menu, base);
    return menu;
}

int anadeMenuBarras(wxAuiManager& gestor, int primerId, wxMenu* menu) {
    wxAuiPaneInfoArray& paneles = gestor.GetAllPanes();
    int id = primerId;
    for (size_t i = 0; i < paneles.GetCount(); ++i) {
        const wxAuiPaneInfo& p = paneles.Item(i);
        if (!tieneItem(p) || menu == nullptr)
            continue;
        menu->AppendCheckItem(id, p.caption, wxEmptyString);
        menu->Check(id, p.IsShown());
        // Advances only for panes given an item, so a skipped pane leaves no gap: tool bar,
        // canvas, tool bar from 6016 get 6016 and 6017.
        ++id;
    }
    return static_cast<int>(paneles.GetCount());
}

void conmutaBarra(wxWindow* ventana, int id, wxAuiManager& gestor, int primerId) {
    wxMenuItem* item = buscaItem(ventana, id);
    if (item == nullptr || id < primerId)
        return;
    wxAuiPaneInfoArray& paneles = gestor.GetAllPanes();
    int n = primerId;
    for (size_t i = 0; i < paneles.GetCount(); ++i) {
        wxAuiPaneInfo& p = paneles.Item(i);
        if (!tieneItem(p))
            continue;
        if (n++ == id) {
            // Show only sets the pane's flag; Update is what lays the window out again.
            p.Show(item->IsChecked());
            gestor.Update();
            return;
        }
    }
}
