// The grade-line branch of the tree: a node per vertex with its values, the
// icons for level, rising, falling, sag and crest, and long grade lines in
// groups made on expansion.

#include "editors/gradeline/ui/iconos_rasante.h"

#include "appkit/arbol_eventos.h"
#include "editors/gradeline/nucleo/arbol_rasante.h"
#include "models/rasante.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/imaglist.h>

#include <cstdint>
#include <vector>

namespace {

// Lists only the direct children, in display order. It never expands a node, so a branch whose
// children are made on expansion gives an empty list until the test opens it.
std::vector<wxTreeItemId> hijos(wxTreeCtrl* arbol, const wxTreeItemId& nodo) {
    std::vector<wxTreeItemId> r;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId h = arbol->GetFirstChild(nodo, cookie); h.IsOk(); h = arbol->GetNextChild(nodo, cookie))
        r.push_back(h);
    return r;
}

std::vector<wxString> textos(wxTreeCtrl* arbol, const wxTreeItemId& nodo) {
    std::vector<wxString> r;
    for (const wxTreeItemId& h : hijos(arbol, nodo))
        r.push_back(arbol->GetItemText(h));
    return r;
}

// Grades +1 %, 0, -2 %, +1 %, -1 %; vertex 4 with a curve (Kv 2000, T 20).
Rasante rasanteConocida() {
    // Columns are P.K., Cota, Kv, tangent and F, in the order the loop below copies them.
    const double filas[][5] = {{0, 100, 0, 0, 0},  {100, 101, 0, 0, 0},       {200, 101, 0, 0, 0},
                               {300, 99, 0, 0, 0}, {400, 100, 2000, 20, 0.1}, {500, 99, 0, 0, 0}};
    Rasante r;
    for (const auto& f : filas) {
        vrasante_t v{};
        v.pk = f[0];
        v.cota = f[1];
        v.kv = f[2];
        v.tangente = f[3];
        v.flecha = f[4];
        r.anade(v);
    }
    r.TipoAcuerdo = Rasante::PARABOLICO;
    return r;
}

// A root-only tree in its own frame. The frame owns the tree, and the tree owns the image list
// handed over by AssignImageList, so the destructor only has to destroy the frame.
struct Arbol {
    wxFrame* marco;
    ArbolEventos* arbol;
    wxTreeItemId raiz;
    explicit Arbol(bool conImagenes = true) {
        marco = new wxFrame(nullptr, wxID_ANY, "arbol", wxDefaultPosition, wxSize(400, 600));
        arbol = new ArbolEventos(marco, 5999);
        if (conImagenes)
            arbol->AssignImageList(new wxImageList(16, 16));
        raiz = arbol->AddRoot("Eje en alzado");
    }
    ~Arbol() {
        marco->Destroy();
        // Destroy() on a top-level window only queues the deletion; running the event loop lets it
        // happen before the next test starts.
        pruebas::procesaEventos(20);
    }
};

TEST(IconosRasante, NodosTextosEIconos) {
    pruebas::RegistroDePrueba registro;
    Arbol a;
    // With one image already in the list, the grade-line icons start at 1 instead of 0, so a
    // missing offset would show up in the image checks below.
    a.arbol->GetImageList()->Add(wxBitmap(16, 16));  // an image of the frame's own
    IconosRasante iconos(a.arbol);
    EXPECT_EQ(iconos.getPrimerIcono(), 1);
    const Rasante r = rasanteConocida();
    iconos.rellenaArbol(&r, a.raiz, 6001);

    const std::vector<wxTreeItemId> vertices = hijos(a.arbol, a.raiz);
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(a.arbol->GetItemText(vertices[0]), "P.K. 0.000");
    EXPECT_EQ(a.arbol->GetItemText(vertices[4]), "P.K. 400.000");
    // The curve rounds the turn at this vertex: +1 % comes in and -1 % goes out, so the slope
    // right at the vertex is their mean, 0. Vertex 3 has no curve and shows its incoming grade,
    // (99 - 101) / 100 = -0.02.
    EXPECT_EQ(textos(a.arbol, vertices[4]), (std::vector<wxString>{"Cota 100.000", "Kv 2000.000", "Tangente 20.000",
                                                                   "Flecha 0.100", "Pendiente 0.00000000"}));
    EXPECT_EQ(textos(a.arbol, vertices[3]).back(), "Pendiente -0.02000000");
    // Vertex 0 has no grade before it and takes the one after, +1 %. Vertex 4 is level because of
    // its curve, so vertex 5 falls after a level slope and gets the falling icon, not the crest.
    const int esperados[] = {ICONO_SUBIDA, ICONO_SUBIDA, ICONO_LLANO, ICONO_BAJADA, ICONO_LLANO, ICONO_BAJADA};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a.arbol->GetItemImage(vertices[static_cast<size_t>(i)]), 1 + esperados[i]) << i;
        auto* datos = dynamic_cast<DatosNodo*>(a.arbol->GetItemData(vertices[static_cast<size_t>(i)]));
        ASSERT_NE(datos, nullptr);
        EXPECT_EQ(datos->getId(), 6001);
        // The data pointer carries the vertex's index itself, not an address, so it must not be
        // dereferenced.
        EXPECT_EQ(reinterpret_cast<intptr_t>(datos->getDatos()), i);
        const std::vector<wxTreeItemId> valores = hijos(a.arbol, vertices[static_cast<size_t>(i)]);
        EXPECT_EQ(a.arbol->GetItemImage(valores[0]), 1 + ICONO_COTA);
        // Only the sign of the slope matters here, so 1.0 and -1.0 stand in for the real grades.
        // The sag and crest icons belong to the vertex node alone.
        EXPECT_EQ(a.arbol->GetItemImage(valores[4]), 1 + iconoPendiente(esperados[i] == ICONO_LLANO    ? 0.0
                                                                        : esperados[i] == ICONO_SUBIDA ? 1.0
                                                                                                       : -1.0));
    }

    a.marco->Show();
    a.arbol->ExpandAll();
    pruebas::esperaHasta([&] { return a.marco->IsShownOnScreen(); }, 20000);
    pruebas::procesaEventos(100);
    pruebas::capturaSiSePide(a.marco, "arbol_rasante");

    // Refilling the tree adds no icons.
    for (int k = 0; k < 3; ++k) {
        a.arbol->DeleteChildren(a.raiz);
        iconos.rellenaArbol(&r, a.raiz, 6001);
    }
    EXPECT_EQ(a.arbol->GetImageList()->GetImageCount(), 1 + NUM_ICONOS_RASANTE);
}

TEST(IconosRasante, ValleYCima) {
    pruebas::RegistroDePrueba registro;
    Arbol a;
    IconosRasante iconos(a.arbol);
    Rasante r;
    // Grades of -1 %, +1 % and -1 %. The sag or crest icon goes to the vertex that ends the first
    // grade after the turn: the low point is vertex 1, but vertex 2 shows the sag, and likewise
    // vertex 3 shows the crest.
    for (const auto& f : {std::pair<double, double>{0, 10}, {100, 9}, {200, 10}, {300, 9}}) {
        vrasante_t v{};
        v.pk = f.first;
        v.cota = f.second;
        r.anade(v);
    }
    iconos.rellenaArbol(&r, a.raiz, 6001);
    const std::vector<wxTreeItemId> v = hijos(a.arbol, a.raiz);
    ASSERT_EQ(v.size(), 4u);
    // The image list was empty, so the first icon is image 0 and the constants are the image
    // indexes.
    EXPECT_EQ(a.arbol->GetItemImage(v[0]), ICONO_BAJADA);
    EXPECT_EQ(a.arbol->GetItemImage(v[1]), ICONO_BAJADA);
    EXPECT_EQ(a.arbol->GetItemImage(v[2]), ICONO_VALLE);
    EXPECT_EQ(a.arbol->GetItemImage(v[3]), ICONO_CIMA);
}

TEST(IconosRasante, SinListaDeImagenesNoHayIconos) {
    pruebas::RegistroDePrueba registro;
    Arbol a(false);
    IconosRasante iconos(a.arbol);
    EXPECT_EQ(iconos.getPrimerIcono(), -1);
    const Rasante r = rasanteConocida();
    iconos.rellenaArbol(&r, a.raiz, 6001);
    const std::vector<wxTreeItemId> v = hijos(a.arbol, a.raiz);
    ASSERT_EQ(v.size(), 6u);
    // -1 is the tree control's value for a node without an image.
    EXPECT_EQ(a.arbol->GetItemImage(v[1]), -1);
}

TEST(IconosRasante, UnaRasanteLargaVaEnGruposHechosAlAbrirlos) {
    pruebas::RegistroDePrueba registro;
    Arbol a;
    IconosRasante iconos(a.arbol);
    Rasante r;
    for (int i = 0; i < 100000; ++i) {
        vrasante_t v{};
        v.pk = 10.0 * i;
        // Elevations alternate between 100 and 101 every 10 m, so the grades are +10 % and -10 %
        // in turn.
        v.cota = 100.0 + (i % 2);
        r.anade(v);
    }
    iconos.rellenaArbol(&r, a.raiz, 6001);
    const std::vector<wxTreeItemId> grupos = hijos(a.arbol, a.raiz);
    ASSERT_EQ(grupos.size(), 100u);
    // Group 1 holds vertices 1000 to 1999, hence stations 10 * 1000 to 10 * 1999.
    EXPECT_EQ(a.arbol->GetItemText(grupos[1]), "P.K. 10000.000 - 19990.000");
    // The root and its 100 groups.
    EXPECT_EQ(a.arbol->GetCount(), 101u) << "no node per vertex";
    a.arbol->Expand(grupos[1]);
    const std::vector<wxTreeItemId> vertices = hijos(a.arbol, grupos[1]);
    ASSERT_EQ(vertices.size(), 1000u);
    EXPECT_EQ(a.arbol->GetItemText(vertices[1]), "P.K. 10010.000");
    // The fall before it runs from vertex 999 to 1000, so filling this group has to look back at a
    // vertex of the previous group.
    EXPECT_EQ(a.arbol->GetItemImage(vertices[1]), ICONO_VALLE);  // vertex 1001 rises after a fall
    // In a long grade line the value nodes also wait for their vertex to be expanded, whereas the
    // six-vertex line has them at once.
    EXPECT_TRUE(hijos(a.arbol, vertices[1]).empty());
    a.arbol->Expand(vertices[1]);
    EXPECT_EQ(textos(a.arbol, vertices[1]).front(), "Cota 101.000");
}

}  // namespace
