/*
 * Checks the kit's window helpers: blocks of command ids per owner, cached pictures made from XPM
 * data, and functions that find, enable or empty controls, trees, grids and menus. The id and
 * picture tests work on local objects, so they start empty and leave the shared instances
 * unfilled. The window tests build small hierarchies on the heap and destroy only the top window,
 * because wx deletes the children with their parent.
 */
#include "appkit/ventanas.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/treectrl.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// --- command-id blocks ----------------------------------------------------------

TEST(RangosId, FirstOwnersGetTheFirstBlocksAndKeepThem) {
    // Blocks go out in order of first request, starting at 128: 128, then 256. Asking again with
    // the same address returns the same block, and a null owner gets 0, which is no block.
    RangosId rangos;
    int a = 0, b = 0;
    EXPECT_EQ(rangos.getBaseId(&a), 128);
    EXPECT_EQ(rangos.getBaseId(&b), 256);
    EXPECT_EQ(rangos.getBaseId(&a), 128);
    EXPECT_EQ(rangos.getBaseId(nullptr), 0);
    EXPECT_EQ(getRangosId(), getRangosId());
}

// Whether the block starting at base meets the ids from desde up to, not including, hasta. With
// blocks of 128 and the range 4999 to 6128, base 4864 ends before 4992 and is free of it, 4992 and
// 6016 overlap, and 6144 is the first one clear again.
bool solapa(int base, int desde, int hasta) { return base < hasta && base + RangosId::TAMANO_BLOQUE > desde; }

// Once a long session had opened some forty windows, their blocks ran into
// the ids of Open, Save and the dialogs' buttons.
TEST(RangosId, BlocksNeverOverlapStockOrFixedIds) {
    RangosId rangos;
    // The owners are only addresses. The vector never grows, so these stay fixed and distinct. Two
    // hundred blocks are enough to pass the reserved range: the 39th would start at 4992 if
    // nothing were skipped.
    std::vector<char> duenos(200);
    std::set<int> bases;
    for (auto& d : duenos) {
        const int base = rangos.getBaseId(&d);
        EXPECT_FALSE(solapa(base, 4999, 6128)) << base;
        EXPECT_EQ(base % RangosId::TAMANO_BLOQUE, 0);
        // insert reports false in second when the base was already there.
        EXPECT_TRUE(bases.insert(base).second) << "two owners share " << base;
    }
}

TEST(RangosId, BlocksGivenBackAreReused) {
    RangosId rangos;
    std::vector<char> fijos(3);
    for (auto& f : fijos)
        rangos.getBaseId(&f);
    // Open and close many windows, one at a time.
    int mayor = 0;
    for (int i = 0; i < 1000; ++i) {
        auto ventana = std::make_unique<char>();
        mayor = std::max(mayor, rangos.getBaseId(ventana.get()));
        // Given back while the address still belongs to this window; once freed, the allocator may
        // hand it to another owner.
        rangos.liberaBaseId(ventana.get());
    }
    // The three fixed owners hold 128, 256 and 384, so each passing window gets the fourth block,
    // 512.
    EXPECT_EQ(mayor, 4 * 128);
    EXPECT_EQ(rangos.getBaseId(&fijos[1]), 256) << "the others keep their blocks";
    rangos.liberaBaseId(&fijos[1]);
    char nuevo;
    // Both 256 and 512 are free now; the newcomer gets the lower one.
    EXPECT_EQ(rangos.getBaseId(&nuevo), 256);
}

// --- pictures -------------------------------------------------------------------

// 10 x 10: a key-colour column, a blue column, a masked (None) column, the rest green.
const char* const kPrueba[] = {
    "10 10 4 1",  "k c #010203", "b c #0000FF", "n c None",   "g c #00FF00", "kbnggggggg", "kbnggggggg", "kbnggggggg",
    "kbnggggggg", "kbnggggggg",  "kbnggggggg",  "kbnggggggg", "kbnggggggg",  "kbnggggggg", "kbnggggggg",
};

TEST(CacheBitmaps, HalfTransparentPicture) {
    CacheBitmaps cache;
    wxBitmap* bitmap = cache.getBitmapTransparente(kPrueba);
    ASSERT_NE(bitmap, nullptr);
    // Compares pointers, so a second request must return the stored bitmap and not an equal copy.
    EXPECT_EQ(cache.getBitmapTransparente(kPrueba), bitmap) << "the same XPM gives the same bitmap";
    const wxImage imagen = bitmap->ConvertToImage();
    ASSERT_TRUE(imagen.HasAlpha());
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(imagen.GetAlpha(0, y), 0) << "key colour";
        // Visible pixels keep their colour and get alpha 127, about half of 255.
        EXPECT_EQ(imagen.GetAlpha(1, y), 127);
        EXPECT_EQ(imagen.GetBlue(1, y), 255);
        EXPECT_EQ(imagen.GetAlpha(2, y), 0) << "the picture's own transparent pixels";
        EXPECT_EQ(imagen.GetAlpha(9, y), 127);
        EXPECT_EQ(imagen.GetGreen(9, y), 255);
    }
}

TEST(CacheBitmaps, TickedPicture) {
    CacheBitmaps cache;
    wxBitmap* bitmap = cache.getBitmapMarcado(kPrueba);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(cache.getBitmapMarcado(kPrueba), bitmap);
    EXPECT_NE(cache.getBitmapTransparente(kPrueba), bitmap) << "two separate caches";
    const wxImage imagen = bitmap->ConvertToImage();
    // The expected 8 x 8 corner, indexed by row and then column: L, M and D are the light, middle
    // and dark reds of the tick, and '-' is fully transparent, even where the picture had a
    // colour.
    const char* const marca[8] = {"--------", "------LM", "-----LMD", "----LMD-",
                                  "MM-LMD--", "DMMMD---", "-DMD----", "--D-----"};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const char c = marca[y][x];
            // Packs the three channels as 0xRRGGBB, to compare a pixel with a single number.
            const unsigned rgb = (imagen.GetRed(x, y) << 16) | (imagen.GetGreen(x, y) << 8) | imagen.GetBlue(x, y);
            if (c == '-') {
                EXPECT_EQ(imagen.GetAlpha(x, y), 0) << x << "," << y;
                continue;
            }
            EXPECT_EQ(imagen.GetAlpha(x, y), 255) << x << "," << y;
            EXPECT_EQ(rgb, c == 'L' ? 0xFF5050u : c == 'M' ? 0xFF0000u : 0xC80000u) << x << "," << y;
        }
    }
    EXPECT_EQ(imagen.GetGreen(9, 9), 255) << "outside the tick the picture is unchanged";
    EXPECT_EQ(imagen.GetAlpha(9, 9), 255);
    cache.borraTodo();
    // Asks for the picture anew; the pointer obtained before the cache was emptied is not used
    // again.
    const wxImage otra = cache.getBitmapMarcado(kPrueba)->ConvertToImage();
    // Row 1 of the tick is "------LM", so the pixel at x = 7 is M, pure red.
    EXPECT_EQ(otra.GetRed(7, 1), 255) << "rebuilt after emptying the cache";
    EXPECT_EQ(&getCacheBitmaps(), &getCacheBitmaps());
}

// --- windows --------------------------------------------------------------------

TEST(Ventanas, EnablingControlsFoundById) {
    // The button sits three levels down, so finding it from the frame or from the outer panel
    // shows that the search goes through all descendants.
    auto* marco = new wxFrame(nullptr, wxID_ANY, "Ventanas");
    auto* panel = new wxPanel(marco, wxID_ANY);
    auto* interior = new wxPanel(panel, wxID_ANY);
    new wxButton(interior, 5100, "Aceptar");

    EXPECT_TRUE(estaHabilitadoControl(5100, marco));
    habilitaControl(false, 5100, marco);
    EXPECT_FALSE(estaHabilitadoControl(5100, marco));
    habilitaControl(true, 5100, panel);
    EXPECT_TRUE(estaHabilitadoControl(5100, panel));

    EXPECT_FALSE(estaHabilitadoControl(5101, marco)) << "no such control";
    habilitaControl(false, 5101, marco);  // nothing happens
    // A null window is accepted: enabling does nothing, and the queries answer false.
    habilitaControl(false, 5100, nullptr);
    EXPECT_FALSE(estaHabilitadoControl(5100, nullptr));
    EXPECT_FALSE(estaHabilitada(nullptr));
    habilitaVentana(false, nullptr);

    // The button's own state is not touched; wx reports a control as disabled while any parent is.
    habilitaVentana(false, interior);
    EXPECT_FALSE(estaHabilitadoControl(5100, marco)) << "a disabled parent disables the control";
    marco->Destroy();
}

TEST(Ventanas, FrameOfAWindow) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "Marco");
    auto* panel = new wxPanel(marco, wxID_ANY);
    auto* boton = new wxButton(panel, wxID_ANY, "x");
    EXPECT_EQ(buscaFrame(boton), marco);
    EXPECT_EQ(buscaFrame(marco), marco);
    EXPECT_EQ(buscaFrame(nullptr), nullptr);

    auto* dialogo = new wxDialog(nullptr, wxID_ANY, "Dialogo");
    auto* dentro = new wxPanel(dialogo, wxID_ANY);
    // The search climbs the parents and meets a dialog, which is a top-level window but no
    // wxFrame, so the answer is null.
    EXPECT_EQ(buscaFrame(dentro), nullptr);
    dialogo->Destroy();
    marco->Destroy();
}

TEST(Ventanas, TreeLookupOnTwoLevels) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "Arbol");
    auto* arbol = new wxTreeCtrl(marco, wxID_ANY);
    const wxTreeItemId raiz = arbol->AddRoot(wxString::FromUTF8("Eje en planta"));
    const wxTreeItemId vertices = arbol->AppendItem(raiz, wxString::FromUTF8("Vértices"));
    arbol->AppendItem(vertices, "P.K. 0.000");
    arbol->AppendItem(vertices, "P.K. 100.000");

    EXPECT_EQ(buscaNodo(arbol, "Eje en planta"), raiz);
    EXPECT_EQ(buscaNodo(arbol, "Vértices"), vertices);
    EXPECT_FALSE(buscaNodo(arbol, "P.K. 0.000").IsOk()) << "deeper levels are not searched";
    EXPECT_FALSE(buscaNodo(arbol, "vértices").IsOk()) << "exact, with case";
    EXPECT_FALSE(buscaNodo(nullptr, "x").IsOk());

    // The result tells whether the node was found. Its children go, but the node itself stays, so
    // its id can still be asked for its count.
    EXPECT_TRUE(borraHijosNodo(arbol, "Vértices"));
    EXPECT_EQ(arbol->GetChildrenCount(vertices), 0u);
    EXPECT_FALSE(borraHijosNodo(arbol, "Nada"));
    marco->Destroy();
}

TEST(Ventanas, EmptyingAGrid) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "Grid");
    auto* grid = new wxGrid(marco, wxID_ANY);
    grid->CreateGrid(3, 4);
    vaciaGrid(grid);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetNumberCols(), 0);
    // Repeating the call on a grid with no rows or columns must do no harm.
    vaciaGrid(grid);  // nothing left: nothing done
    vaciaGrid(nullptr);
    marco->Destroy();
}

const char* const kIcono[] = {"2 2 1 1", "a c #FF0000", "aa", "aa"};

TEST(Ventanas, MenuFromATable) {
    // The last number picks the kind of item: 0 plain, 1 check, 2 radio. The separator comes from
    // the row with "-" and -1. The row with id 0 ends the table, so the one after it must never
    // appear.
    const EntradaMenu tabla[] = {
        {6003, "Ampliar", "Amplía la vista", kIcono, 0},
        {6004, "-", nullptr, nullptr, -1},
        {6005, "Ejes", "Muestra los ejes", kIcono, 1},
        {6006, "Ortogonal", nullptr, nullptr, 2},
        {0, "fin", nullptr, nullptr, 0},
        {6007, "Nunca", nullptr, nullptr, 0},
    };
    wxMenu menu;
    // The offset is added to each id, so a window can move a fixed table into its own block: 6003
    // + 256 = 6259.
    insertaOpcionesMenu(tabla, &menu, 256);
    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    const wxMenuItemList& items = menu.GetMenuItems();
    auto it = items.begin();
    EXPECT_EQ((*it)->GetId(), 6259);
    EXPECT_EQ((*it)->GetItemLabelText(), "Ampliar");
    EXPECT_EQ((*it)->GetHelp(), wxString::FromUTF8("Amplía la vista"));
    EXPECT_EQ((*it)->GetKind(), wxITEM_NORMAL);
    EXPECT_TRUE((*it)->GetBitmap().IsOk());
    ++it;
    EXPECT_TRUE((*it)->IsSeparator());
    ++it;
    EXPECT_EQ((*it)->GetId(), 6261);
    EXPECT_EQ((*it)->GetKind(), wxITEM_CHECK);
    ++it;
    EXPECT_EQ((*it)->GetId(), 6262);
    EXPECT_EQ((*it)->GetKind(), wxITEM_RADIO);
    EXPECT_EQ(menu.FindItem(6007 + 256), nullptr) << "the table ends at the first id 0";

    // This table has no row with id 0; its null text in the second row must stop the reading
    // before "Dos".
    const EntradaMenu sinTexto[] = {{6003, "Uno", nullptr, nullptr, 0},
                                    {6004, nullptr, nullptr, nullptr, 0},
                                    {6005, "Dos", nullptr, nullptr, 0}};
    wxMenu otro;
    insertaOpcionesMenu(sinTexto, &otro, 0);
    EXPECT_EQ(otro.GetMenuItemCount(), 1u) << "or at the first null text";
}

}  // namespace
