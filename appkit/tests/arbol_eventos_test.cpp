/*
 * Drives a tree control inside a receiver window and checks which notifications reach the parent
 * on selection and on a right click. The Arbol fixture shows the window, lets pending events run
 * and then empties the record, so a test counts what its own actions sent. Right clicks are made
 * by handing the tree a context menu event at a computed point. The root test builds a bare tree
 * of its own, because the fixture already has a root.
 */
#include "appkit/arbol_eventos.h"
#include "appkit/tests/soporte_kit.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

namespace {

using pruebas::Receptor;

struct Arbol {
    Arbol() {
        receptor = new Receptor;
        arbol = new ArbolEventos(receptor, 5999, wxDefaultPosition, wxSize(300, 400));
        raiz = arbol->AddRoot("Eje en planta");
        // Ids run from 100 to 103 and the data is the address of the node's own entry, so a
        // notification tells which node sent it. The first three nodes are multiple and the last
        // is single.
        for (int i = 0; i < 4; ++i)
            nodos[i] = arbol->insertaNodo(raiz, wxString::Format("P.K. %d", i * 100), 100 + i, &datos[i], i < 3);
        sinDatos = arbol->AppendItem(raiz, "Sin datos");
        arbol->ExpandAll();
        receptor->Show();
        pruebas::procesaEventos(50);
        receptor->recibidos.clear();
    }
    // The tree is a child window, so it goes with the receiver.
    ~Arbol() { receptor->Destroy(); }

    std::vector<wxTreeItemId> seleccion() const {
        wxArrayTreeItemIds items;
        arbol->GetSelections(items);
        return std::vector<wxTreeItemId>(items.begin(), items.end());
    }
    // A context menu event carries screen coordinates, hence the conversion from the tree's client
    // area.
    void clicDerecho(const wxPoint& cliente) {
        wxContextMenuEvent e(wxEVT_CONTEXT_MENU, arbol->GetId(), arbol->ClientToScreen(cliente));
        e.SetEventObject(arbol);
        arbol->ProcessWindowEvent(e);
    }
    // The last argument asks for the rectangle of the label alone, so the point falls on the text
    // and not elsewhere in the row.
    wxPoint centroEtiqueta(const wxTreeItemId& item) const {
        wxRect r;
        arbol->GetBoundingRect(item, r, true);
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }

    Receptor* receptor;
    ArbolEventos* arbol;
    wxTreeItemId raiz, sinDatos;
    wxTreeItemId nodos[4];
    int datos[4] = {};
};

TEST(ArbolEventos, EmptyTextAddsNothing) {
    Arbol a;
    const size_t antes = a.arbol->GetCount();
    EXPECT_FALSE(a.arbol->insertaNodo(a.raiz, "", 7, nullptr, true).IsOk());
    EXPECT_EQ(a.arbol->GetCount(), antes);
    EXPECT_TRUE(a.arbol->HasFlag(wxTR_MULTIPLE));
    EXPECT_EQ(a.arbol->GetName(), "treeCtrl");
}

TEST(ArbolEventos, ASingleNodeClearsTheOthers) {
    Arbol a;
    for (int i = 0; i < 3; ++i)
        a.arbol->SelectItem(a.nodos[i]);
    EXPECT_EQ(a.seleccion().size(), 3u) << "multiple nodes collect";
    EXPECT_EQ(a.receptor->cuenta(kEVT_ARBOL), 3) << "each newly selected node reports itself";

    a.receptor->recibidos.clear();
    a.arbol->SelectItem(a.nodos[3]);
    pruebas::procesaEventos(20);
    ASSERT_EQ(a.seleccion().size(), 1u);
    EXPECT_EQ(a.seleccion()[0], a.nodos[3]);
    ASSERT_EQ(a.receptor->cuenta(kEVT_ARBOL), 1);
    EXPECT_EQ(a.receptor->recibidos[0].id, 103);
    EXPECT_EQ(a.receptor->recibidos[0].datos, &a.datos[3]);
    EXPECT_EQ(a.arbol->GetSelection(), a.nodos[3]);

    a.arbol->UnselectAll();
    // A change event without an item is sent by hand, to check that the remembered node is
    // dropped.
    wxTreeEvent vacio(wxEVT_TREE_SEL_CHANGED, a.arbol, wxTreeItemId());
    a.arbol->ProcessWindowEvent(vacio);
    EXPECT_FALSE(a.arbol->GetSelection().IsOk()) << "a cleared selection is remembered as none";
}

TEST(ArbolEventos, RightClickOnALabelSendsNodeThenMenu) {
    Arbol a;
    // Another node is selected first, so a right click that moved the selection to node 2 would
    // show.
    a.arbol->SelectItem(a.nodos[0]);
    a.receptor->recibidos.clear();

    a.clicDerecho(a.centroEtiqueta(a.nodos[2]));
    ASSERT_EQ(a.receptor->recibidos.size(), 2u);
    EXPECT_EQ(a.receptor->recibidos[0].tipo, kEVT_ARBOL);
    EXPECT_EQ(a.receptor->recibidos[1].tipo, kEVT_MENU_ARBOL);
    for (const auto& r : a.receptor->recibidos) {
        EXPECT_EQ(r.id, 102);
        EXPECT_EQ(r.datos, &a.datos[2]);
    }
    ASSERT_EQ(a.seleccion().size(), 1u) << "the selection is left as it was";
    EXPECT_EQ(a.seleccion()[0], a.nodos[0]);
    EXPECT_EQ(a.arbol->GetSelection(), a.nodos[0]);

    // Blank space below the last node: nothing is sent and the notification
    // goes on to the parent.
    a.receptor->recibidos.clear();
    bool llego = false;
    // The event climbs to the parent only when the tree does not consume it, and `llego` records
    // that.
    a.receptor->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { llego = true; });
    // Six items at the top of a window 400 high leave this point, 5 pixels from the bottom, blank.
    a.clicDerecho(wxPoint(10, a.arbol->GetClientSize().y - 5));
    EXPECT_TRUE(a.receptor->recibidos.empty());
    EXPECT_TRUE(llego);

    // A node without node data consumes the click and sends nothing.
    llego = false;
    a.clicDerecho(a.centroEtiqueta(a.sinDatos));
    EXPECT_TRUE(a.receptor->recibidos.empty());
    EXPECT_FALSE(llego);
}

TEST(ArbolEventos, RootIsRenamedAndNeverMultiple) {
    Receptor* r = new Receptor;
    auto* arbol = new ArbolEventos(r, wxID_ANY);
    int dato = 0;
    const wxTreeItemId raiz = arbol->insertaRaiz("Rasante", 1, &dato);
    // A second call returns the same item with its text, id and data replaced; the null text
    // becomes an empty label.
    EXPECT_EQ(arbol->insertaRaiz(nullptr, 2, nullptr), raiz);
    EXPECT_EQ(arbol->GetItemText(raiz), "");
    auto* nodo = dynamic_cast<DatosNodo*>(arbol->GetItemData(raiz));
    ASSERT_NE(nodo, nullptr);
    EXPECT_EQ(nodo->getId(), 2);
    EXPECT_FALSE(nodo->esMultiple());
    r->Destroy();
}

}  // namespace
