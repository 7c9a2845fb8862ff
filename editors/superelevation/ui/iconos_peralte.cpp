#include "editors/superelevation/ui/iconos_peralte.h"

#include "appkit/arbol_eventos.h"
#include "appkit/ventanas.h"
#include "models/peralte.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <cstdint>

namespace {

int clase(double v) { return v == 0.0 ? 0 : (v > 0.0 ? 1 : 2); }

// A road cross-section: a black line with a grey line one pixel below it,
// flat in the middle, each half flat, rising or falling outwards.
wxBitmap creaIcono(int k) {
    wxBitmap b(16, 16, 24);
    {
        wxMemoryDC dc(b);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const int alturaBorde[3] = {0, -4, 4};  // flat, rising, falling
        const int yCentro = 10;
        const int izquierda = k == 9 ? 4 : alturaBorde[k / 3];
        const int derecha = k == 9 ? 4 : alturaBorde[k % 3];
        for (int capa = 1; capa >= 0; --capa) {
            dc.SetPen(wxPen(capa ? wxColour(160, 160, 160) : *wxBLACK, 1));
            const wxPoint p[4] = {{0, yCentro + izquierda + capa},
                                  {6, yCentro + capa},
                                  {9, yCentro + capa},
                                  {15, yCentro + derecha + capa}};
            dc.DrawLines(4, p);
        }
        if (k == 9) {
            dc.SetFont(wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
            dc.SetTextForeground(*wxBLUE);
            const wxSize t = dc.GetTextExtent("B");
            dc.DrawText("B", (16 - t.x) / 2, 0);
        }
    }
    b.SetMask(new wxMask(b, *wxWHITE));
    return b;
}

void* datoDeFila(int i) { return reinterpret_cast<void*>(static_cast<intptr_t>(i)); }

}  // namespace

int IconosPeralte::icono(double izquierdo, double derecho) {
    if (izquierdo == -2.0 && derecho == -2.0)
        return 9;
    return 3 * clase(izquierdo) + clase(derecho);
}

IconosPeralte::IconosPeralte(ArbolEventos* arbol) : arbol_(arbol) {
    if (!arbol_)
        return;
    arbol_->Bind(wxEVT_TREE_ITEM_EXPANDING, &IconosPeralte::OnExpandiendo, this);
    if (arbol_->GetImageList()) {
        primerIcono_ = arbol_->GetImageList()->GetImageCount();
        anadeIconos();
    }
}

void IconosPeralte::anadeIconos() {
    wxImageList* lista = arbol_->GetImageList();
    for (int k = 0; k < 10; ++k)
        lista->Add(creaIcono(k));
}

void IconosPeralte::anadeHijos(const wxTreeItemId& nodo, int fila) {
    double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
    tabla_->getFila(fila, pk, izquierdo, derecho);
    arbol_->insertaNodo(nodo, wxString::Format(textoTraducido("Izquierdo %0.3lf%%"), izquierdo), id_, datoDeFila(fila),
                        false);
    arbol_->insertaNodo(nodo, wxString::Format(textoTraducido("Derecho %0.3lf%%"), derecho), id_, datoDeFila(fila),
                        false);
}

void IconosPeralte::anadeFila(const wxTreeItemId& padre, int fila, bool diferida) {
    double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
    tabla_->getFila(fila, pk, izquierdo, derecho);
    const wxTreeItemId nodo = arbol_->insertaNodo(padre, wxString::Format("P.K. %0.3lf", pk), id_, datoDeFila(fila),
                                                  false);
    if (diferida)
        arbol_->SetItemHasChildren(nodo, true);
    else
        anadeHijos(nodo, fila);
    if (primerIcono_ != -1)
        arbol_->SetItemImage(nodo, primerIcono_ + icono(izquierdo, derecho));
}

void IconosPeralte::OnExpandiendo(wxTreeEvent& evento) {
    evento.Skip();
    const wxTreeItemId nodo = evento.GetItem();
    if (!tabla_ || !nodo.IsOk() || arbol_->GetChildrenCount(nodo, false) > 0)
        return;
    const auto grupo = grupos_.find(nodo);
    if (grupo != grupos_.end()) {
        const int fin = std::min(grupo->second + FILAS_POR_GRUPO, tabla_->getNumEntradas());
        arbol_->Freeze();
        for (int i = grupo->second; i < fin; ++i)
            anadeFila(nodo, i, true);
        arbol_->Thaw();
        return;
    }
    auto* datos = dynamic_cast<DatosNodo*>(arbol_->GetItemData(nodo));
    if (!datos || datos->getId() != id_)
        return;
    const intptr_t i = reinterpret_cast<intptr_t>(datos->getDatos());
    if (i >= 0 && i < tabla_->getNumEntradas())
        anadeHijos(nodo, static_cast<int>(i));
}

void IconosPeralte::rellenaArbol(const ejes::Peralte* tabla, const wxTreeItemId& padre, int id) {
    if (!tabla || !arbol_)
        return;
    tabla_ = tabla;
    id_ = id;
    grupos_.clear();
    const int n = tabla->getNumEntradas();
    arbol_->Freeze();
    if (n <= FILAS_CON_HIJOS) {
        for (int i = 0; i < n; ++i)
            anadeFila(padre, i, false);
    } else {
        for (int desde = 0; desde < n; desde += FILAS_POR_GRUPO) {
            const int hasta = std::min(desde + FILAS_POR_GRUPO, n) - 1;
            double a = 0.0, b = 0.0, x = 0.0, y = 0.0;
            tabla->getFila(desde, a, x, y);
            tabla->getFila(hasta, b, x, y);
            const wxTreeItemId g = arbol_->insertaNodo(padre, wxString::Format("P.K. %0.3lf - %0.3lf", a, b), id,
                                                       datoDeFila(-1), false);
            arbol_->SetItemHasChildren(g, true);
            grupos_[g] = desde;
        }
    }
    arbol_->Thaw();
}
