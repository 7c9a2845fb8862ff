/*
 * Fills a branch in stages, so a long table costs nodes only where someone looks. rellenaRama
 * makes the rows or the group nodes and notes the first row of each group in grupos_.
 * OnExpandiendo finds an expanded group there and makes its rows, or takes the row index from the
 * node's data and makes its children. The table that numFilas counts must therefore stay the one
 * the branch was filled from.
 */
#include "appkit/rama_arbol.h"

#include "appkit/arbol_eventos.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <cstdint>

wxBitmap iconoDibujado(const std::function<void(wxDC&)>& dibuja) {
    wxBitmap b(16, 16, 24);
    {
        // The inner scope ends the DC, which lets go of the bitmap before the mask is made from
        // it.
        wxMemoryDC dc(b);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dibuja(dc);
    }
    b.SetMask(new wxMask(b, *wxWHITE));
    return b;
}

wxBitmap iconoLetra(const wxString& texto) {
    return iconoDibujado([&](wxDC& dc) {
        dc.SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        dc.SetTextForeground(wxColour(64, 64, 64));
        const wxSize t = dc.GetTextExtent(texto);
        dc.DrawText(texto, (16 - t.x) / 2, (16 - t.y) / 2);
    });
}

RamaArbol::RamaArbol(ArbolEventos* arbol, bool soloSuId) : arbol_(arbol), soloSuId_(soloSuId) {
    if (arbol_)
        arbol_->Bind(wxEVT_TREE_ITEM_EXPANDING, &RamaArbol::OnExpandiendo, this);
}

// The tree keeps a pointer to this object until then, so a branch that goes before its tree must
// call this first.
void RamaArbol::dejaArbol() {
    if (arbol_)
        arbol_->Unbind(wxEVT_TREE_ITEM_EXPANDING, &RamaArbol::OnExpandiendo, this);
}

void RamaArbol::anadeIconos(int n, const std::function<wxBitmap(int)>& crea) {
    wxImageList* lista = arbol_ ? arbol_->GetImageList() : nullptr;
    if (!lista)
        return;
    primerIcono_ = lista->GetImageCount();
    for (int i = 0; i < n; ++i)
        lista->Add(crea(i));
}

void* RamaArbol::datoDeFila(int fila) { return reinterpret_cast<void*>(static_cast<intptr_t>(fila)); }

void RamaArbol::OnExpandiendo(wxTreeEvent& evento) {
    evento.Skip();
    const wxTreeItemId nodo = evento.GetItem();
    const int n = numFilas();
    // Children already there come from the filling or an earlier expansion, so opening a node
    // again does not double them.
    if (n <= 0 || !nodo.IsOk() || arbol_->GetChildrenCount(nodo, false) > 0)
        return;
    const auto grupo = grupos_.find(nodo);
    if (grupo != grupos_.end()) {
        const int fin = std::min(grupo->second + FILAS_POR_GRUPO, n);
        arbol_->Freeze();
        for (int i = grupo->second; i < fin; ++i)
            anadeFila(nodo, i, true);
        arbol_->Thaw();
        return;
    }
    auto* datos = dynamic_cast<DatosNodo*>(arbol_->GetItemData(nodo));
    if (!datos || (soloSuId_ && datos->getId() != id_))
        return;
    const intptr_t i = reinterpret_cast<intptr_t>(datos->getDatos());
    if (i >= 0 && i < n)
        anadeHijos(nodo, static_cast<int>(i), datos->getId());
}

void RamaArbol::rellenaRama(const wxTreeItemId& padre, int id) {
    id_ = id;
    grupos_.clear();
    const int n = numFilas();
    arbol_->Freeze();
    if (n <= FILAS_CON_HIJOS) {
        for (int i = 0; i < n; ++i)
            anadeFila(padre, i, false);
    } else {
        // 2300 rows give the groups 0-999, 1000-1999 and 2000-2299; `hasta` is the last row
        // itself.
        for (int desde = 0; desde < n; desde += FILAS_POR_GRUPO) {
            const int hasta = std::min(desde + FILAS_POR_GRUPO, n) - 1;
            const wxTreeItemId g = arbol_->insertaNodo(padre, textoGrupo(desde, hasta), id, datoDeFila(-1), false);
            // The group has no children yet, so it needs this mark to show an expander.
            arbol_->SetItemHasChildren(g, true);
            grupos_[g] = desde;
        }
    }
    arbol_->Thaw();
}
