/*
 * Finds, fills, empties and enables wxWidgets objects, derives tool pictures and hands out
 * command-id blocks. Menu texts and tree lookups both go through textoTraducido, so labels are
 * compared in translated form. The window, tree, grid and menu helpers accept null. Two
 * function-local statics hold the shared state: the picture cache, which owns the bitmaps it
 * returns, and the id allocator, where an owner's position in the vector fixes its base id.
 */
#include "appkit/ventanas.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include <algorithm>

wxString textoTraducido(const char* texto) {
    if (texto == nullptr)
        return wxString();
    return wxGetTranslation(wxString::FromUTF8(texto));
}

wxTreeItemId buscaNodo(wxTreeCtrl* arbol, const char* etiqueta) {
    if (arbol == nullptr || etiqueta == nullptr)
        return wxTreeItemId();
    const wxTreeItemId raiz = arbol->GetRootItem();
    if (!raiz.IsOk())
        return wxTreeItemId();
    const wxString buscada = textoTraducido(etiqueta);
    if (arbol->GetItemText(raiz) == buscada)
        return raiz;
    // The cookie carries the position of the walk from one call to the next. With duplicate labels
    // the first child wins.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId hijo = arbol->GetFirstChild(raiz, cookie); hijo.IsOk(); hijo = arbol->GetNextChild(raiz, cookie))
        if (arbol->GetItemText(hijo) == buscada)
            return hijo;
    return wxTreeItemId();
}

bool borraHijosNodo(wxTreeCtrl* arbol, const char* etiqueta) {
    const wxTreeItemId nodo = buscaNodo(arbol, etiqueta);
    if (!nodo.IsOk())
        return false;
    arbol->DeleteChildren(nodo);
    return true;
}

void vaciaGrid(wxGrid* grid) {
    if (grid == nullptr)
        return;
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows(), false);
    if (grid->GetNumberCols() > 0)
        grid->DeleteCols(0, grid->GetNumberCols(), true);
}

void habilitaVentana(bool habilita, wxWindow* ventana) {
    if (ventana != nullptr)
        ventana->Enable(habilita);
}

void habilitaControl(bool habilita, int id, wxWindow* padre) {
    if (padre != nullptr)
        habilitaVentana(habilita, padre->FindWindow(id));
}

// IsEnabled is also false for an enabled window inside a disabled parent.
bool estaHabilitada(wxWindow* ventana) { return ventana != nullptr && ventana->IsEnabled(); }

bool estaHabilitadoControl(int id, wxWindow* padre) {
    return padre != nullptr && estaHabilitada(padre->FindWindow(id));
}

wxFrame* buscaFrame(wxWindow* ventana) {
    // A dialog is not a wxFrame, so the walk goes past it to its parent.
    for (wxWindow* v = ventana; v != nullptr; v = v->GetParent())
        if (auto* frame = dynamic_cast<wxFrame*>(v))
            return frame;
    return nullptr;
}

void insertaOpcionesMenu(const EntradaMenu* tabla, wxMenu* menu, int base) {
    if (tabla == nullptr || menu == nullptr)
        return;
    // The end test comes before the kind test, so a separator row also needs a nonzero id and a
    // non-null text; with id 0 it would end the table.
    for (const EntradaMenu* fila = tabla; fila->id != 0 && fila->texto != nullptr; ++fila) {
        if (fila->tipo == -1) {
            menu->AppendSeparator();
            continue;
        }
        const wxItemKind tipo = fila->tipo == 1 ? wxITEM_CHECK : fila->tipo == 2 ? wxITEM_RADIO : wxITEM_NORMAL;
        // With base 256, a row of id 5 becomes command 261.
        auto* item = new wxMenuItem(menu, fila->id + base, textoTraducido(fila->texto), textoTraducido(fila->ayuda),
                                    tipo);
        // GTK menus draw pictures on plain items only; the ticked picture of
        // check items exists for toolkits that can show it.
        if (fila->xpm != nullptr && tipo == wxITEM_NORMAL)
            item->SetBitmap(wxBitmap(fila->xpm));
        // Appended last because wxGTK needs the bitmap in place before the item joins the menu.
        menu->Append(item);
    }
}

// --- pictures ------------------------------------------------------------------

wxBitmap* CacheBitmaps::getBitmapTransparente(const char* const* xpm) {
    // The first request adds an empty slot, and the reference to it stays valid while the bitmap
    // is built.
    auto& hueco = transparentes_[xpm];
    if (hueco)
        return hueco.get();
    // Read straight from the XPM data: through a bitmap, this toolkit gives the
    // transparent pixels the key colour and moves real key-colour pixels off it.
    wxImage imagen(xpm);
    // The mask must be read before InitAlpha, which turns it into alpha values and removes it.
    const bool conMascara = imagen.HasMask();
    const unsigned char mr = imagen.GetMaskRed(), mg = imagen.GetMaskGreen(), mb = imagen.GetMaskBlue();
    if (!imagen.HasAlpha())
        imagen.InitAlpha();
    const int ancho = imagen.GetWidth(), alto = imagen.GetHeight();
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            const unsigned char r = imagen.GetRed(x, y), g = imagen.GetGreen(x, y), b = imagen.GetBlue(x, y);
            const bool clave = r == 1 && g == 2 && b == 3;
            // The image's own transparent pixels stay transparent too.
            const bool enmascarado = conMascara && r == mr && g == mg && b == mb;
            imagen.SetAlpha(x, y, clave || enmascarado ? 0 : 127);
        }
    }
    hueco = std::make_unique<wxBitmap>(imagen);
    return hueco.get();
}

wxBitmap* CacheBitmaps::getBitmapMarcado(const char* const* xpm) {
    auto& hueco = marcados_[xpm];
    if (hueco)
        return hueco.get();
    static const char* const marca[8] = {
        "--------", "------LM", "-----LMD", "----LMD-", "MM-LMD--", "DMMMD---", "-DMD----", "--D-----",
    };
    wxImage imagen(xpm);
    if (!imagen.HasAlpha())
        imagen.InitAlpha();
    // Smaller images get only the part of the tick that fits: a 6 x 10 image uses 6 columns and 8
    // rows.
    const int ancho = std::min(imagen.GetWidth(), 8), alto = std::min(imagen.GetHeight(), 8);
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            // Row 4, "MM-LMD--", paints x 0, 1, 3, 4 and 5 and makes 2, 6 and 7 transparent.
            switch (marca[y][x]) {
            case 'L':
                imagen.SetRGB(x, y, 0xFF, 0x50, 0x50);
                imagen.SetAlpha(x, y, 255);
                break;
            case 'M':
                imagen.SetRGB(x, y, 0xFF, 0x00, 0x00);
                imagen.SetAlpha(x, y, 255);
                break;
            case 'D':
                imagen.SetRGB(x, y, 0xC8, 0x00, 0x00);
                imagen.SetAlpha(x, y, 255);
                break;
            default:  // the tick's transparent ground is copied as it is
                imagen.SetAlpha(x, y, 0);
                break;
            }
        }
    }
    hueco = std::make_unique<wxBitmap>(imagen);
    return hueco.get();
}

// Destroys the bitmaps, so pointers returned earlier must no longer be used.
void CacheBitmaps::borraTodo() {
    transparentes_.clear();
    marcados_.clear();
}

CacheBitmaps& getCacheBitmaps() {
    static CacheBitmaps cache;
    return cache;
}

// --- command-id blocks -----------------------------------------------------------

bool RangosId::reservado(size_t posicion) {
    // The toolkit's stock ids (4999 to 5999) and the editors' fixed window
    // and command ids (5999 upwards, below 6128) must never be shared with a
    // block, whatever the block's owner adds to its base.
    const long inicio = static_cast<long>(posicion + 1) * TAMANO_BLOQUE;
    const long fin = inicio + TAMANO_BLOQUE;  // exclusive
    // Position 37 covers 4864 to 4991 and is usable; 38 starts at 4992 and reaches into the range,
    // and the positions up to 46 meet it too. Position 47 starts at 6144, past it.
    return inicio < 6128 && fin > 4999;
}

int RangosId::getBaseId(const void* dueno) {
    if (dueno == nullptr)
        return 0;  // no owner: the bare ids, which no block ever holds
    auto it = std::find(duenos_.begin(), duenos_.end(), dueno);
    if (it == duenos_.end()) {
        it = duenos_.end();
        // A freed slot is reused, lowest first. Reserved slots are null too, hence the second
        // test.
        for (size_t i = 0; i < duenos_.size(); ++i) {
            if (duenos_[i] == nullptr && !reservado(i)) {
                it = duenos_.begin() + static_cast<long>(i);
                break;
            }
        }
        if (it == duenos_.end()) {
            // At size 38 this pads nine null slots, so the new owner lands in position 47 and gets
            // base 6144.
            while (reservado(duenos_.size()))
                duenos_.push_back(nullptr);
            duenos_.push_back(nullptr);
            // push_back may have moved the storage, so the iterator is taken afresh.
            it = duenos_.end() - 1;
        }
        *it = dueno;
    }
    return static_cast<int>(it - duenos_.begin() + 1) * TAMANO_BLOQUE;
}

void RangosId::liberaBaseId(const void* dueno) {
    if (dueno == nullptr)
        return;
    auto it = std::find(duenos_.begin(), duenos_.end(), dueno);
    // The slot is cleared, not erased: erasing would shift later owners and change their base ids.
    if (it != duenos_.end())
        *it = nullptr;
}

RangosId* getRangosId() {
    static RangosId rangos;
    return &rangos;
}
