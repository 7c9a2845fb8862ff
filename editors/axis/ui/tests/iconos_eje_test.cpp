// The axis branch of the tree: nodes per vertex and their children by type.

#include "editors/axis/ui/iconos_eje.h"

#include "appkit/arbol_eventos.h"
#include "platform/testsupport/soporte_gui.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/imaglist.h>

#include <cstdint>
#include <vector>

namespace {

// Fills a tree from small axes through IconosEje and reads it back as labels, icon numbers and
// node data. The tests cover a tree with an image list, one without, and an axis long enough to be
// split into groups whose children appear when a node is expanded. The image list has to be
// assigned before IconosEje is built, because its first icon is already settled after
// construction. hijos returns the labels of a node's direct children in tree order, which lets a
// whole branch be compared in one step.
std::vector<wxString> hijos(wxTreeCtrl* arbol, const wxTreeItemId& nodo) {
    std::vector<wxString> r;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId h = arbol->GetFirstChild(nodo, cookie); h.IsOk(); h = arbol->GetNextChild(nodo, cookie))
        r.push_back(arbol->GetItemText(h));
    return r;
}

// A straight, a clothoid, a curve and a closing vertex of length 0, at stations 0, 100, 150 and
// 210. It is not a consistent alignment: X is just 1000 plus the station and the azimuth stays at
// 100, which gives the labels easily predicted values.
Eje ejeTresTipos() {
    Eje e;
    const struct {
        int tipo;
        double a, r, l;
    } filas[] = {{0, 0, 0, 100}, {2, 100, 200, 50}, {1, 0, -200, 60}, {0, 0, 0, 0}};
    double pk = 0;
    for (const auto& f : filas) {
        VerticeEje v;
        v.PK = pk;
        v.tipo = f.tipo;
        v.parametro = f.a;
        v.radio = f.r;
        v.longitud = f.l;
        v.X = 1000 + pk;
        v.azimut = 100;
        pk += f.l;
        e.anade(v);
    }
    return e;
}

TEST(IconosEje, NodosPorVerticeConSusHijosEIconos) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "arbol");
    auto* arbol = new ArbolEventos(marco, 5999);
    // The tree takes ownership of the list. It starts empty, so the seven icons get the indices 0
    // to 6 and the image checks below can use plain numbers.
    arbol->AssignImageList(new wxImageList(16, 16));
    const wxTreeItemId raiz = arbol->AddRoot("Eje");
    IconosEje iconos(arbol);
    EXPECT_EQ(iconos.getPrimerIcono(), 0);
    EXPECT_EQ(arbol->GetImageList()->GetImageCount(), 7);
    const Eje e = ejeTresTipos();
    iconos.rellenaArbol(&e, raiz, 77);

    const std::vector<wxString> vertices = hijos(arbol, raiz);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[1], "P.K. 100.000");
    wxTreeItemIdValue cookie;
    wxTreeItemId recta = arbol->GetFirstChild(raiz, cookie);
    wxTreeItemId clotoide = arbol->GetNextChild(raiz, cookie);
    wxTreeItemId curva = arbol->GetNextChild(raiz, cookie);
    EXPECT_EQ(hijos(arbol, recta),
              (std::vector<wxString>{"X 1000.000", "Y 0.000", "Azimut 100.0000", "Longitud 100.000"}));
    EXPECT_EQ(hijos(arbol, clotoide), (std::vector<wxString>{"X 1100.000", "Y 0.000", "Azimut 100.0000",
                                                             "Parametro 100.000", "Radio 200.000", "Longitud 50.000"}));
    // The clothoid's six children less the parameter, which a curve does not show.
    EXPECT_EQ(hijos(arbol, curva).size(), 5u);
    // With the first icon at 0, the image number equals the vertex's tipo: 0 straight, 1 curve, 2
    // clothoid.
    EXPECT_EQ(arbol->GetItemImage(recta), 0);
    EXPECT_EQ(arbol->GetItemImage(clotoide), 2);
    EXPECT_EQ(arbol->GetItemImage(curva), 1);
    auto* datos = static_cast<DatosNodo*>(arbol->GetItemData(curva));
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(datos->getId(), 77);
    // The data pointer carries the vertex's index in the axis as a number, not an address, so it
    // must not be dereferenced; the curve is the third vertex, index 2.
    EXPECT_EQ(reinterpret_cast<intptr_t>(datos->getDatos()), 2);
    // Destroying the frame also destroys the tree, its child, so neither is deleted separately.
    marco->Destroy();
}

TEST(IconosEje, SinListaDeImagenesLosMismosNodosSinIconos) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "arbol");
    auto* arbol = new ArbolEventos(marco, 5999);
    const wxTreeItemId raiz = arbol->AddRoot("Eje");
    IconosEje iconos(arbol);
    // -1 is the tree control's own value for an item without an image, so the nodes can be given
    // it unchanged.
    EXPECT_EQ(iconos.getPrimerIcono(), -1);
    const Eje e = ejeTresTipos();
    iconos.rellenaArbol(&e, raiz, 1);
    EXPECT_EQ(hijos(arbol, raiz).size(), 4u);
    wxTreeItemIdValue cookie;
    EXPECT_EQ(arbol->GetItemImage(arbol->GetFirstChild(raiz, cookie)), -1);
    marco->Destroy();
}

}  // namespace

namespace {

TEST(IconosEje, UnEjeLargoVaPorGruposYDaLosHijosAlDesplegar) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "arbol");
    auto* arbol = new ArbolEventos(marco, 5999);
    const wxTreeItemId raiz = arbol->AddRoot("Eje");
    IconosEje iconos(arbol);
    Eje e;
    // Ten vertices more than one group holds, so there must be a second, short group. At 10 per
    // vertex the first runs from 0 to 9990 and the second from 10000 to 10090.
    const int n = IconosEje::VERTICES_POR_GRUPO + 10;
    for (int i = 0; i < n; ++i) {
        VerticeEje v;
        v.PK = 10.0 * i;
        v.tipo = i % 2 ? 1 : 0;
        v.radio = i % 2 ? 300.0 : 0.0;
        v.longitud = 10;
        e.anade(v);
    }
    iconos.rellenaArbol(&e, raiz, 3);
    ASSERT_EQ(hijos(arbol, raiz), (std::vector<wxString>{"P.K. 0.000 - 9990.000", "P.K. 10000.000 - 10090.000"}));
    wxTreeItemIdValue cookie;
    const wxTreeItemId grupo = arbol->GetFirstChild(raiz, cookie);
    // The group is still empty here; its vertices are made when it is expanded, and theirs in turn
    // when a vertex is expanded.
    EXPECT_EQ(arbol->GetChildrenCount(grupo, false), 0u);
    arbol->Expand(raiz);
    arbol->Expand(grupo);
    ASSERT_EQ(arbol->GetChildrenCount(grupo, false), static_cast<size_t>(IconosEje::VERTICES_POR_GRUPO));
    wxTreeItemIdValue c2;
    arbol->GetFirstChild(grupo, c2);
    // The second child has index 1, which is odd and therefore a curve of radius 300 at station
    // 10.
    const wxTreeItemId curva = arbol->GetNextChild(grupo, c2);
    EXPECT_EQ(arbol->GetItemText(curva), "P.K. 10.000");
    EXPECT_EQ(arbol->GetChildrenCount(curva, false), 0u);
    arbol->Expand(curva);
    EXPECT_EQ(hijos(arbol, curva),
              (std::vector<wxString>{"X 0.000", "Y 0.000", "Azimut 0.0000", "Radio 300.000", "Longitud 10.000"}));
    auto* datos = static_cast<DatosNodo*>(arbol->GetItemData(curva));
    EXPECT_EQ(reinterpret_cast<intptr_t>(datos->getDatos()), 1);
    auto* datosGrupo = static_cast<DatosNodo*>(arbol->GetItemData(grupo));
    // A group stands for no single vertex, so its index is -1; code that reads the node data must
    // check for it before using it on the axis.
    EXPECT_EQ(reinterpret_cast<intptr_t>(datosGrupo->getDatos()), -1);
    marco->Destroy();
}

}  // namespace
