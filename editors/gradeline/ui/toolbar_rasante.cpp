#include "editors/gradeline/ui/toolbar_rasante.h"

#include "appkit/ventanas.h"

#include <wx/bitmap.h>

namespace {

// The pictures of the three tools (24 x 24); the key colour #010203 is the
// transparent background of the disabled pictures.
const char* const kDefinirRasante[] = {"24 24 3 1",
                                       ". c #010203",
                                       "a c #FFFF00",
                                       "b c #FFFFFF",
                                       "........................",
                                       "........................",
                                       "........................",
                                       "......................b.",
                                       ".....................bb.",
                                       "....................bb..",
                                       "..........a........bb...",
                                       ".........aaa......bb....",
                                       "........aa.aa....bb.....",
                                       ".......aa...aa..bb......",
                                       "......aa.....aabb.......",
                                       ".....aa.......bb........",
                                       "....aa.......bbaa.......",
                                       "...aa.......bb..aa......",
                                       "..aa.......bb....aa.....",
                                       ".aa.......bb......aa....",
                                       "aa.......bb........aa...",
                                       "........bb..........aa..",
                                       ".......bb............aa.",
                                       "......bb................",
                                       ".....bb.................",
                                       "....bb..................",
                                       "...bb...................",
                                       "........................"};
const char* const kInsertaVertice[] = {"24 24 3 1",
                                       ". c #010203",
                                       "a c #FFFF00",
                                       "r c #FF0000",
                                       "........................",
                                       "........................",
                                       "........................",
                                       "........................",
                                       "...........rr...........",
                                       "...........rr...........",
                                       ".........rrrrrr.........",
                                       ".........rrrrrr.........",
                                       "...........rr...........",
                                       "..........aaaa..........",
                                       ".........aa..aa.........",
                                       "........aa....aa........",
                                       ".......aa......aa.......",
                                       "......aa........aa......",
                                       ".....aa..........aa.....",
                                       "....aa............aa....",
                                       "...aa..............aa...",
                                       "..aa................aa..",
                                       ".aa..................aa.",
                                       "aa....................aa",
                                       "........................",
                                       "........................",
                                       "........................",
                                       "........................"};
const char* const kPuntoPaso[] = {"24 24 4 1",
                                  ". c #010203",
                                  "a c #FFFF00",
                                  "b c #FFFFFF",
                                  "r c #FF0000",
                                  "........................",
                                  "........................",
                                  "...........a............",
                                  "..........aaa...........",
                                  ".........aa.aa..........",
                                  "........aa...aa.........",
                                  ".......aa.rr..aa........",
                                  "......aa.rrrr..aa.......",
                                  ".....aa..rrrr...aa......",
                                  "....aa....rr.....aa.....",
                                  "...aa....bbbbb....aa....",
                                  "..aa...bbb...bbb...aa...",
                                  ".aa..bbb.......bbb..aa..",
                                  "aa.bbb.............bbb.a",
                                  "..bb.................bb.",
                                  ".bb...................bb",
                                  "bb......................",
                                  "........................",
                                  "........................",
                                  "........................",
                                  "........................",
                                  "........................",
                                  "........................",
                                  "........................"};

}  // namespace

ToolBarRasante::ToolBarRasante(wxWindow* parent, int id)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_NODIVIDER | wxTB_HORIZONTAL, "toolbar") {
    SetToolBitmapSize(wxSize(24, 24));
    CacheBitmaps& cache = getCacheBitmaps();
    const struct {
        int id;
        const char* etiqueta;
        const char* ayuda;
        const char* const* xpm;
    } herramientas[] = {
        {ID_DEFINIR_RASANTE, "Definir Rasante", "Definir rasante por una polilinea", kDefinirRasante},
        {ID_INSERTA_VERTICE, "Inserta Vértice", "Insertar vértices en la rasante", kInsertaVertice},
        {ID_PUNTO_PASO, "Punto Paso", "Punto de paso de la rasante", kPuntoPaso},
    };
    for (const auto& h : herramientas)
        AddTool(h.id, wxString::FromUTF8(h.etiqueta), wxBitmap(h.xpm), *cache.getBitmapTransparente(h.xpm),
                wxITEM_NORMAL, textoTraducido(h.ayuda), wxEmptyString);
    Realize();
    Bind(wxEVT_TOOL, &ToolBarRasante::OnHerramienta, this);
}

void ToolBarRasante::asignaId(int posicion, int id) { ids_[posicion] = id; }

int ToolBarRasante::getIdAsignado(int posicion) const {
    const auto it = ids_.find(posicion);
    return it == ids_.end() ? 0 : it->second;
}

void ToolBarRasante::OnHerramienta(wxCommandEvent& evento) {
    const int posicion = evento.GetId() - ID_INSERTA_VERTICE;
    const int id = getIdAsignado(posicion);
    if (id == 0)
        return;  // nothing assigned: the click goes no further
    evento.SetId(id);
    evento.Skip();
}
