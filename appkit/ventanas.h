#pragma once
// Window, tree, grid and menu helpers of the kit, the cache of derived tool
// pictures and the allocator of command-id blocks.

#include <wx/bitmap.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include <map>
#include <memory>
#include <vector>

class wxFrame;
class wxGrid;
class wxMenu;
class wxTreeCtrl;
class wxWindow;

// The catalogue's translation of a Spanish text of the program, written in
// UTF-8 in the source (empty for null). The toolkit would read a plain char
// literal through the C library's locale, which loses the accents.
wxString textoTraducido(const char* texto);

// The tree item whose text is the translated label: the root, else a direct
// child of the root (deeper levels are not searched); invalid when none.
wxTreeItemId buscaNodo(wxTreeCtrl* arbol, const char* etiqueta);
// Deletes the children of the item found as buscaNodo finds it; false when none.
bool borraHijosNodo(wxTreeCtrl* arbol, const char* etiqueta);

// Deletes every row and then every column of the grid.
void vaciaGrid(wxGrid* grid);

// A null window is ignored and counts as disabled. Controls are looked up by
// id among the window and its descendants.
void habilitaVentana(bool habilita, wxWindow* ventana);
void habilitaControl(bool habilita, int id, wxWindow* padre);
bool estaHabilitada(wxWindow* ventana);
bool estaHabilitadoControl(int id, wxWindow* padre);

// The window itself or its nearest parent that is a frame; null when none.
wxFrame* buscaFrame(wxWindow* ventana);

// One row of a static menu table. A table ends at the first row whose id is 0
// or whose text is null.
struct EntradaMenu {
    int id;                  // relative to the base passed to insertaOpcionesMenu
    const char* texto;       // Spanish, translated when inserted
    const char* ayuda;       // help text, translated; may be null
    const char* const* xpm;  // picture, may be null
    int tipo;                // 0 normal, 1 check, 2 radio, -1 separator
};

// Appends the rows of the table to the menu: a separator for kind -1, else an
// item with id + base, the translated texts and the row's kind. A normal item
// with a picture shows it (the toolkit here draws no pictures on check and
// radio items).
void insertaOpcionesMenu(const EntradaMenu* tabla, wxMenu* menu, int base);

// Pictures derived from XPM images, kept for the life of the process (or
// until borraTodo) and keyed by the address of the XPM data.
class CacheBitmaps {
public:
    // The image at alpha 127, and fully transparent where the pixel is
    // exactly red 1, green 2, blue 3 (the key colour of the tool pictures):
    // the picture of a disabled tool.
    wxBitmap* getBitmapTransparente(const char* const* xpm);
    // The image with a red tick drawn over its top-left 8 x 8 pixels.
    wxBitmap* getBitmapMarcado(const char* const* xpm);
    void borraTodo();

private:
    std::map<const char* const*, std::unique_ptr<wxBitmap>> transparentes_;
    std::map<const char* const*, std::unique_ptr<wxBitmap>> marcados_;
};

CacheBitmaps& getCacheBitmaps();

// Blocks of 128 command ids, one per owner (a canvas adds its block's base to
// its own fixed command numbers, which span fewer than 128 values). The first
// owner gets 128, the second 256, and an owner keeps its block until it
// gives it back. No block ever overlaps the toolkit's stock ids or the
// editors' fixed window and command ids (4999 to 6127); a block given back
// is handed out again, so opening and closing windows does not use up ids.
class RangosId {
public:
    static constexpr int TAMANO_BLOQUE = 128;

    // The base id of the owner's block (0 for a null owner).
    int getBaseId(const void* dueno);
    // The owner's block becomes free for a later owner (its destructor calls it).
    void liberaBaseId(const void* dueno);

private:
    static bool reservado(size_t posicion);
    std::vector<const void*> duenos_;  // by block position; null when free or reserved
};

RangosId* getRangosId();
