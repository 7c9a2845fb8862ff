#pragma once
// The "Barras de Herramientas" menu: one check item per floatable tool bar
// pane of the docking manager, which shows or hides that tool bar.

#include "appkit/ventanas.h"

class wxAuiManager;
class wxMenu;
class wxWindow;

// A new menu (the caller owns it) from a menu table, its ids offset by `base`.
wxMenu* creaMenu(const EntradaMenu* tabla, int base);

// The editor's first id of the tool bar items.
constexpr int kPrimerIdBarras = 6016;

// Appends a check item for every pane, in the manager's order, that is a
// tool bar, can float and has a caption: the caption as text, ids from
// `primerId` on, checked when shown. Answers the number of all panes.
int anadeMenuBarras(wxAuiManager& gestor, int primerId, wxMenu* menu);

// Shows or hides the tool bar of a menu item of anadeMenuBarras as the item
// is now checked, and updates the layout. The pane is found from the item's
// id (its place among the tool bars), never from its translated text.
void conmutaBarra(wxWindow* ventana, int id, wxAuiManager& gestor, int primerId = kPrimerIdBarras);
