// Real mouse clicks through the X server, as GTK delivers them: its grid and
// its tree notify again while the kit's handlers select. These tests move the
// pointer, so they run alone (no other window may lie under the clicks).

#include "appkit/arbol_eventos.h"
#include "appkit/grid_base.h"
#include "appkit/tests/soporte_kit.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <algorithm>
#include <vector>

namespace {

using pruebas::Receptor;

// The first click sets the cursor, which is the anchor of the range; the second, with Shift held,
// extends it. Counting the notifications matters as much as the rows, since the grid notifies
// several times during one such click.
TEST(Raton, ShiftClickInTheGridSelectsTheRange) {
    auto* receptor = new Receptor;
    auto* grid = new GridBase(receptor, 6100);
    grid->CreateGrid(12, 3);
    receptor->Show();
    receptor->Raise();
    pruebas::procesaEventos(100);
    // The screen point at the middle of a cell in column 1. CellToRect gives unscrolled
    // coordinates, so this holds only while the grid is not scrolled.
    auto centro = [&](int fila) {
        const wxRect celda = grid->CellToRect(fila, 1);
        return grid->GetGridWindow()->ClientToScreen(celda.GetPosition() + wxPoint(celda.width / 2, celda.height / 2));
    };
    wxUIActionSimulator simulador;
    simulador.MouseMove(centro(2));
    // Lets the pointer's move arrive before the button is pressed.
    pruebas::procesaEventos(50);
    simulador.MouseClick();
    pruebas::procesaEventos(100);
    ASSERT_EQ(grid->GetGridCursorRow(), 2) << "a plain click moves the cursor";
    // Forgets what the first click sent, so the count below belongs to the Shift click alone.
    receptor->recibidos.clear();

    simulador.MouseMove(centro(6));
    pruebas::procesaEventos(50);
    simulador.KeyDown(WXK_SHIFT);
    simulador.MouseClick();
    simulador.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return receptor->cambios(3) > 0; }, 2000));
    // The wait above ends at the first notification; this extra time lets a second one arrive,
    // which would break the count of 1 below.
    pruebas::procesaEventos(80);
    wxArrayInt filas = grid->GetSelectedRows();
    std::vector<int> seleccion(filas.begin(), filas.end());
    // Sorted because the grid promises no order for the selected rows.
    std::sort(seleccion.begin(), seleccion.end());
    EXPECT_EQ(seleccion, (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(receptor->cambios(3), 1) << "one settled selection for the whole range";
    receptor->Destroy();
}

TEST(Raton, ClicksOnTheTree) {
    auto* receptor = new Receptor;
    auto* arbol = new ArbolEventos(receptor, 5999, wxDefaultPosition, wxSize(300, 400));
    const wxTreeItemId raiz = arbol->AddRoot("Eje en planta");
    wxTreeItemId nodos[3];
    // Only the addresses matter: each node carries its own, and the event must bring the same one
    // back.
    int datos[3] = {};
    for (int i = 0; i < 3; ++i)
        nodos[i] = arbol->insertaNodo(raiz, wxString::Format("P.K. %d", i * 100), 100 + i, &datos[i], true);
    // The nodes must be visible, or GetBoundingRect gives no rectangle to click on.
    arbol->ExpandAll();
    receptor->Show();
    receptor->Raise();
    pruebas::procesaEventos(100);
    auto enPantalla = [&](const wxTreeItemId& item) {
        wxRect r;
        // The true limits the rectangle to the label, so the click lands on the text and not on
        // the indent or the rest of the row.
        arbol->GetBoundingRect(item, r, true);
        return arbol->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    };
    wxUIActionSimulator simulador;

    simulador.MouseMove(enPantalla(nodos[1]));
    pruebas::procesaEventos(50);
    simulador.MouseClick();
    ASSERT_TRUE(pruebas::esperaHasta([&] { return receptor->cuenta(kEVT_ARBOL) == 1; }, 2000));
    EXPECT_EQ(receptor->recibidos[0].id, 101);

    // A right click on a label: the node, then its menu; the selection stays.
    receptor->recibidos.clear();
    simulador.MouseMove(enPantalla(nodos[2]));
    pruebas::procesaEventos(50);
    simulador.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return receptor->cuenta(kEVT_MENU_ARBOL) == 1; }, 2000));
    pruebas::procesaEventos(50);
    // Exactly two events: one for the node under the pointer, id 100 + 2, and one for its menu.
    ASSERT_EQ(receptor->recibidos.size(), 2u);
    EXPECT_EQ(receptor->recibidos[0].tipo, kEVT_ARBOL);
    EXPECT_EQ(receptor->recibidos[0].id, 102);
    EXPECT_EQ(receptor->recibidos[0].datos, &datos[2]);
    EXPECT_EQ(arbol->GetSelection(), nodos[1]) << "a right click selects nothing";
    wxArrayTreeItemIds seleccion;
    // Also checks that the clicked node was not added beside the selected one.
    ASSERT_EQ(arbol->GetSelections(seleccion), 1u);
    EXPECT_EQ(seleccion[0], nodos[1]);

    // Below the last node: nothing for the tree, the parent gets the click.
    receptor->recibidos.clear();
    bool llego = false;
    receptor->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { llego = true; });
    // Measured from the real client height, not the 400 asked for, because a frame stretches its
    // only child. The four rows end well above this point.
    simulador.MouseMove(arbol->ClientToScreen(wxPoint(20, arbol->GetClientSize().y - 10)));
    pruebas::procesaEventos(50);
    simulador.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return llego; }, 2000));
    EXPECT_TRUE(receptor->recibidos.empty());
    receptor->Destroy();
}

}  // namespace
