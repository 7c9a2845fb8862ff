// The cant branch of the tree and the diagram's settings page, in real windows.

#include "editors/superelevation/ui/ajustes_peralte.h"
#include "editors/superelevation/ui/iconos_peralte.h"
#include "editors/superelevation/ui/peralte_config_panel.h"

#include "appkit/arbol_eventos.h"
#include "editors/superelevation/nucleo/diagrama_curvatura.h"
#include "models/peralte.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A shown frame with an empty tree and its root. The image list is optional because the icon code
// behaves differently without one; AssignImageList gives its ownership to the tree.
struct Arbol {
    wxFrame* marco;
    ArbolEventos* arbol;
    wxTreeItemId raiz;
    explicit Arbol(bool conImagenes) {
        marco = new wxFrame(nullptr, wxID_ANY, "Árbol", wxDefaultPosition, wxSize(300, 500));
        arbol = new ArbolEventos(marco, wxID_ANY);
        if (conImagenes)
            arbol->AssignImageList(new wxImageList(16, 16));
        raiz = arbol->insertaRaiz("Peraltes", 1, nullptr);
        marco->Show();
    }
    ~Arbol() {
        // Destroying a top-level window is deferred by wxWidgets, so events are processed
        // afterwards to let it really go before the next test.
        marco->Destroy();
        pruebas::procesaEventos(20);
    }
};

// The branch's layout of long tables.
struct RamaArbolFilas {
    static constexpr int CON_HIJOS = RamaArbol::FILAS_CON_HIJOS;
    static constexpr int POR_GRUPO = RamaArbol::FILAS_POR_GRUPO;
};

// The row index is stored in the pointer value itself and is read back as an integer, never
// dereferenced. The node must carry a DatosNodo, as the cast is not checked.
intptr_t datos(ArbolEventos* a, const wxTreeItemId& i) {
    return reinterpret_cast<intptr_t>(dynamic_cast<DatosNodo*>(a->GetItemData(i))->getDatos());
}

// Checks the icon chosen for a pair of cross-falls and its place in a shared image list. The
// branch's ten images follow the one already there, so icon 5 of the pair 2, -2 is image 6 of the
// tree.
TEST(IconosPeralte, IconosDeCadaFila) {
    // The pairs cover opposite slopes, both sides falling and sides at zero. Both sides at -2 have
    // an icon of their own, 9, while both at -2.5 give 8.
    const struct {
        double izquierdo, derecho;
        int icono;
    } casos[] = {{2, -2, 5}, {-2, 2, 7}, {-2, -2, 9}, {-2.5, -2.5, 8}, {0, 0, 0}, {0, 3, 1}, {1.5, 0, 3}};
    Arbol a(true);
    a.arbol->GetImageList()->Add(wxBitmap(16, 16));  // an image of the tree's own comes first
    IconosPeralte iconos(a.arbol);
    EXPECT_EQ(iconos.getPrimerIcono(), 1);
    EXPECT_EQ(a.arbol->GetImageList()->GetImageCount(), 11);
    ejes::Peralte t;
    // Stations 0, 10, 20 and so on keep the rows in the order of the cases, so one index serves
    // for the case, the row and the child node.
    for (size_t i = 0; i < std::size(casos); ++i)
        t.setPeralte(10.0 * static_cast<double>(i), casos[i].izquierdo, casos[i].derecho);
    iconos.rellenaArbol(&t, a.raiz, 6001);
    wxTreeItemIdValue c;
    wxTreeItemId nodo = a.arbol->GetFirstChild(a.raiz, c);
    for (size_t i = 0; i < std::size(casos); ++i, nodo = a.arbol->GetNextChild(a.raiz, c)) {
        ASSERT_TRUE(nodo.IsOk());
        EXPECT_EQ(IconosPeralte::icono(casos[i].izquierdo, casos[i].derecho), casos[i].icono);
        EXPECT_EQ(a.arbol->GetItemImage(nodo), 1 + casos[i].icono) << i;
        // The node carries its row index, by which a click on it can be traced to the table.
        EXPECT_EQ(datos(a.arbol, nodo), static_cast<intptr_t>(i));
    }
    // The first row's node and its two values.
    nodo = a.arbol->GetFirstChild(a.raiz, c);
    EXPECT_EQ(a.arbol->GetItemText(nodo), "P.K. 0.000");
    wxTreeItemIdValue c2;
    const wxTreeItemId izq = a.arbol->GetFirstChild(nodo, c2);
    EXPECT_EQ(a.arbol->GetItemText(izq), "Izquierdo 2.000%");
    EXPECT_EQ(a.arbol->GetItemText(a.arbol->GetNextChild(nodo, c2)), "Derecho -2.000%");
    // The id given to rellenaArbol is also carried by the value nodes below a row.
    EXPECT_EQ(dynamic_cast<DatosNodo*>(a.arbol->GetItemData(izq))->getId(), 6001);
}

// Without an image list the first icon is -1 and the row nodes get no image. The same tree then
// serves to check the grouping: 2500 rows make groups of 1000, 1000 and 500.
TEST(IconosPeralte, SinListaDeImagenesYTablasLargas) {
    Arbol a(false);
    IconosPeralte iconos(a.arbol);
    EXPECT_EQ(iconos.getPrimerIcono(), -1);
    ejes::Peralte t;
    // The station equals the row index, so the texts of groups and rows show directly which rows
    // they hold.
    for (int i = 0; i < 2500; ++i)
        t.setPeralte(i, 2, -2);
    iconos.rellenaArbol(&t, a.raiz, 6001);
    // Groups of a thousand rows, their rows made on expansion.
    ASSERT_EQ(a.arbol->GetChildrenCount(a.raiz, false), 3u);
    wxTreeItemIdValue c;
    wxTreeItemId grupo = a.arbol->GetFirstChild(a.raiz, c);
    grupo = a.arbol->GetNextChild(a.raiz, c);
    EXPECT_EQ(a.arbol->GetItemText(grupo), "P.K. 1000.000 - 1999.000");
    // The group is still empty here; expanding it is what creates its thousand rows.
    EXPECT_EQ(a.arbol->GetChildrenCount(grupo, false), 0u);
    a.arbol->Expand(grupo);
    ASSERT_EQ(a.arbol->GetChildrenCount(grupo, false), 1000u);
    wxTreeItemIdValue c2;
    const wxTreeItemId fila = a.arbol->GetFirstChild(grupo, c2);
    EXPECT_EQ(a.arbol->GetItemText(fila), "P.K. 1000.000");
    // The data is the index in the whole table, 1000, and not the position 0 inside the group.
    EXPECT_EQ(datos(a.arbol, fila), 1000);
    EXPECT_EQ(a.arbol->GetItemImage(fila), -1);
    a.arbol->Expand(fila);
    EXPECT_EQ(a.arbol->GetChildrenCount(fila, false), 2u);
}

// Every node made under `nodo`, depth first: its text, icon and whether it
// is expanded.
std::vector<std::string> nodos(ArbolEventos* a, const wxTreeItemId& nodo) {
    // Groups that were never expanded contribute no rows, so comparing two lists also compares
    // which nodes have been created, besides their contents. Each level of depth adds two spaces.
    std::vector<std::string> r;
    wxTreeItemIdValue c;
    for (wxTreeItemId h = a->GetFirstChild(nodo, c); h.IsOk(); h = a->GetNextChild(nodo, c)) {
        r.push_back(a->GetItemText(h).utf8_string() + " | " + std::to_string(a->GetItemImage(h)) +
                    (a->IsExpanded(h) ? " +" : ""));
        for (const std::string& n : nodos(a, h))
            r.push_back("  " + n);
    }
    return r;
}

// Rows changed in a table whose tree is shown, some of them in expanded
// nodes: the nodes brought up to date in place are those of a tree filled
// anew from the changed table and expanded in the same places.
TEST(IconosPeralte, LasFilasCambiadasSeActualizanEnSuSitio) {
    // The short tables list rows directly under the root. In a long one the first entry of
    // abiertos is a group and the later ones are table rows: {1, 1003} opens group 1 and then its
    // child 3. The ranges 998 to 1005 and 1999 to 2000 both cross from one group to the next.
    const struct {
        const char* nombre;
        int filas;
        std::vector<int> abiertos;  // row nodes (or, in long tables, groups then rows) expanded
        int desde, hasta;           // rows changed
    } casos[] = {
        {"tabla corta, una fila abierta", 12, {4}, 3, 5},
        {"tabla corta, la primera y la ultima", 12, {0}, 0, 11},
        {"tabla larga, un grupo y una fila abiertos", 2500, {1, 1003}, 998, 1005},
        {"tabla larga, la ultima fila de un grupo cerrado", 2500, {}, 1999, 2000},
    };
    for (const auto& c : casos) {
        ejes::Peralte t;
        for (int i = 0; i < c.filas; ++i)
            t.setPeralte(10.0 * i, i % 2 ? 2.0 : -2.0, -2.0);
        // Tree a is updated in place after the change; tree b is filled from the changed table and
        // gives the expected result.
        Arbol a(true), b(true);
        IconosPeralte iconos(a.arbol), otros(b.arbol);
        iconos.rellenaArbol(&t, a.raiz, 6001);
        // Expands the nodes of the case by position, so the same steps can be repeated on both
        // trees. A group must come before its rows in the list, because the rows do not exist
        // until it is expanded.
        const auto abre = [&c](ArbolEventos* arbol, const wxTreeItemId& raiz) {
            arbol->Expand(raiz);
            for (size_t k = 0; k < c.abiertos.size(); ++k) {
                const bool grupo = c.filas > RamaArbolFilas::CON_HIJOS && k == 0;
                const int indice = grupo || c.filas <= RamaArbolFilas::CON_HIJOS
                                       ? c.abiertos[k]
                                       : c.abiertos[k] % RamaArbolFilas::POR_GRUPO;
                wxTreeItemId padre = raiz;
                if (c.filas > RamaArbolFilas::CON_HIJOS && !grupo) {
                    wxTreeItemIdValue g;
                    padre = arbol->GetFirstChild(raiz, g);
                    // Walks to the group that holds the row: for row 1003 the quotient is 1, so
                    // one step from the first group; the remainder, 3, is the position inside it.
                    for (int i = 0; i < c.abiertos[k] / RamaArbolFilas::POR_GRUPO; ++i)
                        padre = arbol->GetNextChild(raiz, g);
                }
                wxTreeItemIdValue v;
                wxTreeItemId nodo = arbol->GetFirstChild(padre, v);
                for (int i = 0; i < indice; ++i)
                    nodo = arbol->GetNextChild(padre, v);
                arbol->Expand(nodo);
            }
        };
        // The nodes are opened before the rows change, otherwise the update would have no created
        // nodes to bring up to date.
        abre(a.arbol, a.raiz);
        // New stations (a group's first or last among them), values of the
        // other sign and the crown.
        for (int i = c.desde; i <= c.hasta; ++i)
            t.modificaFila(i, 10.0 * i + 0.5, i % 3 == 0 ? -2.0 : 3.5, i % 3 == 0 ? -2.0 : 0.0);
        // The range includes both ends, as the loop above does. The new stations are half a unit
        // further on, against a spacing of 10, so the rows keep their order and indices.
        iconos.actualizaFilas(a.raiz, c.desde, c.hasta);
        otros.rellenaArbol(&t, b.raiz, 6001);
        // Tree b is expanded after filling, so its rows come from the changed table from the
        // start.
        abre(b.arbol, b.raiz);
        EXPECT_EQ(nodos(a.arbol, a.raiz), nodos(b.arbol, b.raiz)) << c.nombre;
    }
}

// Gives each test an empty configuration held in memory, so the defaults do not depend on the
// user's settings and nothing is written to them.
class PaginaPeralte : public ::testing::Test {
protected:
    wxFrame* marco = nullptr;
    void SetUp() override {
        wxStringInputStream vacio("");
        // Set returns the configuration that was installed before, which the caller has to delete;
        // the new one belongs to wxConfigBase until TearDown takes it back in the same way.
        delete wxConfigBase::Set(new wxFileConfig(vacio));
        marco = new wxFrame(nullptr, wxID_ANY, "Configuración");
    }
    void TearDown() override {
        // The windows go first and their pending destruction is processed while the configuration
        // still exists.
        marco->Destroy();
        pruebas::procesaEventos(20);
        delete wxConfigBase::Set(nullptr);
    }
    // Lists the descendants depth first in the order they were created. The colour test relies on
    // that order to tell the pickers apart.
    static std::vector<wxWindow*> controles(wxWindow* w) {
        std::vector<wxWindow*> r;
        for (wxWindow* h : w->GetChildren()) {
            r.push_back(h);
            for (wxWindow* n : controles(h))
                r.push_back(n);
        }
        return r;
    }
};

// The last constructor argument selects the kind of text height: true gives a combo box in pixels,
// false a text field in drawing units. The two pages are told apart by the window names of those
// controls.
TEST_F(PaginaPeralte, UnaConfiguracionVaciaDaLosValoresPorDefecto) {
    const ConfigPeralte c = configPeralteGuardada();
    EXPECT_EQ(c.colorIzquierdo.getHtml(), "#FF0000");
    EXPECT_EQ(c.colorDerecho.getHtml(), "#00FF00");
    EXPECT_EQ(c.colorTexto.getHtml(), "#FFFFFF");
    EXPECT_EQ(c.colorLinea.getHtml(), "#FFFFFF");
    EXPECT_EQ(c.alturaTextoPixels, 14);
    EXPECT_EQ(c.alturaTexto, 1.0);
    auto* p = new PeralteConfigPanel(marco, wxID_ANY, true);
    p->TransferDataToWindow();
    auto* combo = dynamic_cast<wxComboBox*>(p->FindWindow("comboBox"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->GetValue(), "14");
    EXPECT_EQ(combo->GetCount(), 5u);
    int pickers = 0;
    for (wxWindow* w : controles(p))
        if (auto* cp = dynamic_cast<wxColourPickerCtrl*>(w)) {
            // The pickers come in the order left, right and then two white ones, text and line, so
            // the position decides the expected colour.
            EXPECT_EQ(cp->GetColour().GetAsString(wxC2S_HTML_SYNTAX),
                      pickers == 0 ? "#FF0000" : (pickers == 1 ? "#00FF00" : "#FFFFFF"));
            ++pickers;
        }
    EXPECT_EQ(pickers, 4);
    auto* u = new PeralteConfigPanel(marco, wxID_ANY, false);
    u->TransferDataToWindow();
    auto* texto = dynamic_cast<wxTextCtrl*>(u->FindWindow("text"));
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->GetValue(), "1.000");
    EXPECT_FALSE(u->FindWindow("comboBox"));
}

// Typed heights are read leniently: "12abc" is stored as its leading number, 12, and "abc" as 0.
TEST_F(PaginaPeralte, LoTecleadoSeGuardaBajoPeralte) {
    const struct {
        const char* tecleado;
        long guardado;
    } casos[] = {{"20", 20}, {"12abc", 12}, {"abc", 0}};
    for (const auto& caso : casos) {
        auto* p = new PeralteConfigPanel(marco, wxID_ANY, true);
        p->TransferDataToWindow();
        dynamic_cast<wxComboBox*>(p->FindWindow("comboBox"))->SetValue(caso.tecleado);
        p->escribeConfiguracion(wxConfigBase::Get());
        // The default of -1 makes a missing key differ from a stored 0, which is the expected
        // value for "abc".
        EXPECT_EQ(wxConfigBase::Get()->ReadLong("/peralte/AlturaTextoPixels", -1), caso.guardado) << caso.tecleado;
        p->Destroy();
    }
    auto* u = new PeralteConfigPanel(marco, wxID_ANY, false);
    u->TransferDataToWindow();
    // A decimal comma is accepted and stored as 2.5.
    dynamic_cast<wxTextCtrl*>(u->FindWindow("text"))->ChangeValue("2,5");
    u->escribeConfiguracion(wxConfigBase::Get());
    EXPECT_EQ(configPeralteGuardada().alturaTexto, 2.5);
    // Restoring the defaults touches the page only, until it is written.
    u->configuracion.colorIzquierdo = ColorRGBA(0, 0, 255);
    // The page's colour text returns to red, while the stored height stays 2.5, which shows that
    // restoring wrote nothing to the configuration.
    u->restauraDefecto();
    EXPECT_EQ(u->textoColorIzquierdo, "#FF0000");
    EXPECT_EQ(configPeralteGuardada().alturaTexto, 2.5);

    // The settings file holds the keys under [peralte].
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "carvolt.conf";
    {
        // The inner block closes the output stream, so the whole file is on disk before it is read
        // back.
        wxFileOutputStream salida(wxString::FromUTF8(ruta));
        ASSERT_TRUE(dynamic_cast<wxFileConfig*>(wxConfigBase::Get())->Save(salida));
    }
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    const std::string contenido = s.str();
    const size_t grupo = contenido.find("[peralte]");
    ASSERT_NE(grupo, std::string::npos) << contenido;
    // The search starts at the group's heading, so a key placed before it would not count.
    // AlturaTextoPixels=0 comes from the last typed case, "abc", and AlturaTexto=2.5 from the page
    // in drawing units.
    for (const char* clave : {"ColorIzq=#FF0000", "ColorDer=#00FF00", "ColorTexto=#FFFFFF", "ColorLinea=#FFFFFF",
                              "AlturaTextoPixels=0", "AlturaTexto=2.5"})
        EXPECT_NE(contenido.find(clave, grupo), std::string::npos) << clave << "\n" << contenido;
}

// The curvature colours are read under /eje and not under /peralte. Writing the curve's colour
// alone changes that one to blue and leaves the straight's at its default green.
TEST_F(PaginaPeralte, LaCurvaturaTomaLosColoresDelEjeDeEstaConfiguracion) {
    DiagramaCurvatura porDefecto = diagramaCurvaturaConfigurado();
    EXPECT_EQ(porDefecto.colorCurva, ColorRGBA(255, 255, 0));
    wxConfigBase::Get()->Write("/eje/ColorCurva", "#0000FF");
    EXPECT_EQ(diagramaCurvaturaConfigurado().colorCurva, ColorRGBA(0, 0, 255));
    EXPECT_EQ(diagramaCurvaturaConfigurado().colorRecta, ColorRGBA(0, 255, 0));
}

}  // namespace
