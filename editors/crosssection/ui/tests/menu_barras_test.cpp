// The tool bar menu over a docking manager: one checked item per floatable
// tool bar with a caption, and each item hiding and showing its own tool bar
// whatever language its text is in.

#include "editors/crosssection/ui/menu_barras.h"

#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/toolbar.h>

#include <vector>

namespace {

// A frame with a docking manager, a centre canvas, three tool bars (four with the untitled one)
// and an empty menu for the bar items. barras keeps the bars in the order they were added, so
// barras[1] is "barra_referencias".
struct Marco {
    wxFrame* marco;
    wxAuiManager gestor;
    std::vector<wxToolBar*> barras;
    wxMenu* ver;

    explicit Marco(bool conBarraSinTitulo = false) {
        marco = new wxFrame(nullptr, wxID_ANY, "Barras", wxDefaultPosition, wxSize(700, 400));
        gestor.SetManagedWindow(marco);
        gestor.AddPane(new wxPanel(marco), wxAuiPaneInfo().Name("canvas").CenterPane());
        // Names that are not the captions: the captions are what a
        // translation changes.
        const char* const barrasDe[][2] = {{"barra_canvas", "Vista"},
                                           {"barra_referencias", "Referencias a objetos"},
                                           {"barra_vertices", "Vértices"},
                                           {"barra_sin_titulo", ""}};
        for (const auto& b : barrasDe) {
            if (!conBarraSinTitulo && *b[1] == '\0')
                continue;
            auto* barra = new wxToolBar(marco, wxID_ANY);
            barra->AddTool(wxID_ANY, "x", wxBitmap(16, 16));
            barra->Realize();
            gestor.AddPane(barra, wxAuiPaneInfo().Name(b[0]).Caption(wxString::FromUTF8(b[1])).ToolbarPane().Top());
            barras.push_back(barra);
        }
        // Panes added to the manager take their place only when Update runs, so one call after the
        // loop lays them all out.
        gestor.Update();
        auto* menus = new wxMenuBar;
        ver = new wxMenu;
        menus->Append(ver, "&Ver");
        marco->SetMenuBar(menus);
        // Passes the item's id to conmutaBarra, as the program's window would; the range leaves
        // room for more bars than the tests use.
        marco->Bind(
            wxEVT_MENU, [this](wxCommandEvent& e) { conmutaBarra(marco, e.GetId(), gestor); }, kPrimerIdBarras,
            kPrimerIdBarras + 10);
        marco->Show();
        pruebas::esperaHasta([&] { return marco->IsShownOnScreen(); }, 20000);
    }
    ~Marco() {
        // The manager hooks its event handler into the frame, so it must let go while the frame
        // still exists. Destroy may put off the deletion until events run, hence the short
        // processing after it.
        gestor.UnInit();
        marco->Destroy();
        pruebas::procesaEventos(20);
    }
    // The user picks the item: the menu toggles its check and sends the command.
    void elige(int id) {
        // An event sent by hand does not pass through the menu, so the check is turned over here
        // first.
        ver->Check(id, !ver->IsChecked(id));
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(ver);
        e.SetInt(ver->IsChecked(id));
        marco->GetEventHandler()->ProcessEvent(e);
    }
};

TEST(MenuBarras, UnaOpcionPorBarraYConmutar) {
    Marco m;
    // The result counts panes, canvas included, while ids go to items alone: four is returned, yet
    // the three items run from 6016 to 6018 without a gap.
    EXPECT_EQ(anadeMenuBarras(m.gestor, kPrimerIdBarras, m.ver), 4);  // the canvas and three tool bars
    ASSERT_EQ(m.ver->GetMenuItemCount(), 3u);
    const char* const textos[] = {"Vista", "Referencias a objetos", "Vértices"};
    for (int i = 0; i < 3; ++i) {
        wxMenuItem* item = m.ver->FindItemByPosition(static_cast<size_t>(i));
        EXPECT_EQ(item->GetId(), 6016 + i);
        EXPECT_TRUE(item->IsCheckable());
        EXPECT_TRUE(item->IsChecked());
        EXPECT_EQ(item->GetItemLabelText(), wxString::FromUTF8(textos[i]));
        EXPECT_TRUE(item->GetHelp().empty());
    }

    // Id 6017 is the second bar. Both the pane's state and the tool bar window must change, and
    // its neighbours must not.
    m.elige(6017);
    EXPECT_FALSE(m.gestor.GetPane("barra_referencias").IsShown());
    EXPECT_FALSE(m.barras[1]->IsShown());
    EXPECT_TRUE(m.gestor.GetPane("barra_canvas").IsShown());
    EXPECT_TRUE(m.gestor.GetPane("barra_vertices").IsShown());

    // The item's text in another language changes nothing.
    m.ver->SetLabel(6018, "Vertices (EN)");
    m.elige(6018);
    EXPECT_FALSE(m.gestor.GetPane("barra_vertices").IsShown());
    // Picking the same item again brings the bar back.
    m.elige(6017);
    EXPECT_TRUE(m.gestor.GetPane("barra_referencias").IsShown());
    EXPECT_TRUE(m.barras[1]->IsShown());

    // A second menu built now shows the hidden bar unchecked.
    wxMenu otro;
    // Counting from 7000, the third bar is 7002; it was hidden above, so its item starts
    // unchecked.
    anadeMenuBarras(m.gestor, 7000, &otro);
    EXPECT_TRUE(otro.IsChecked(7000));
    EXPECT_FALSE(otro.IsChecked(7002));
}

TEST(MenuBarras, UnaBarraSinTituloNoTieneOpcion) {
    Marco m(true);
    // The untitled bar raises the count of panes to five but adds no item.
    EXPECT_EQ(anadeMenuBarras(m.gestor, kPrimerIdBarras, m.ver), 5);
    EXPECT_EQ(m.ver->GetMenuItemCount(), 3u);
}

TEST(MenuBarras, MenuDesdeUnaTabla) {
    // The last number of each row is the kind: 0 a plain item, -1 a separator, 1 an item with a
    // check. The row of nulls ends the table and makes no item.
    static const EntradaMenu tabla[] = {{1, "Desplazar P.K.", "Cambia los P.K.", nullptr, 0},
                                        {2, "", nullptr, nullptr, -1},
                                        {3, "Zoom automático", nullptr, nullptr, 1},
                                        {0, nullptr, nullptr, nullptr, 0}};
    // No menu bar takes this menu, so the test must free it. Ids are the base plus the row's
    // number: 6100 and 3 give 6103.
    std::unique_ptr<wxMenu> menu(creaMenu(tabla, 6100));
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 6101);
    EXPECT_TRUE(menu->FindItemByPosition(1)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(2)->GetId(), 6103);
    EXPECT_TRUE(menu->FindItemByPosition(2)->IsCheckable());
    EXPECT_EQ(menu->GetHelpString(6101), "Cambia los P.K.");
}

}  // namespace
