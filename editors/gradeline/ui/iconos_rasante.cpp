#include "editors/gradeline/ui/iconos_rasante.h"

#include "appkit/arbol_eventos.h"
#include "appkit/ventanas.h"
#include "editors/gradeline/nucleo/arbol_rasante.h"
#include "models/rasante.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// A 16x16 picture on a transparent background, drawn by `dibuja`.
wxBitmap icono(const std::function<void(wxDC&)>& dibuja) {
    wxBitmap b(16, 16, 24);
    {
        wxMemoryDC dc(b);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dibuja(dc);
    }
    b.SetMask(new wxMask(b, *wxWHITE));
    return b;
}

// A grade profile through the given points (x, y from the top left).
wxBitmap perfil(std::initializer_list<wxPoint> puntos, const wxColour& color) {
    return icono([&](wxDC& dc) {
        dc.SetPen(wxPen(wxColour(160, 160, 160), 1));
        dc.DrawLine(0, 14, 16, 14);
        dc.SetPen(wxPen(color, 2));
        const std::vector<wxPoint> p(puntos);
        dc.DrawLines(static_cast<int>(p.size()), p.data());
    });
}

wxBitmap creaIcono(int cual) {
    switch (cual) {
    case ICONO_LLANO: return perfil({{1, 8}, {14, 8}}, *wxBLACK);
    case ICONO_SUBIDA: return perfil({{1, 12}, {14, 3}}, wxColour(0, 128, 0));
    case ICONO_BAJADA: return perfil({{1, 3}, {14, 12}}, wxColour(192, 0, 0));
    case ICONO_VALLE: return perfil({{1, 3}, {7, 11}, {8, 11}, {14, 3}}, wxColour(0, 0, 192));
    case ICONO_CIMA: return perfil({{1, 11}, {7, 3}, {8, 3}, {14, 11}}, wxColour(128, 0, 128));
    default:
        return icono([](wxDC& dc) {
            dc.SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
            dc.SetTextForeground(wxColour(64, 64, 64));
            const wxSize t = dc.GetTextExtent("Z");
            dc.DrawText("Z", (16 - t.x) / 2, (16 - t.y) / 2);
        });
    }
}

void* datoDeFila(int i) { return reinterpret_cast<void*>(static_cast<intptr_t>(i)); }

}  // namespace

IconosRasante::IconosRasante(ArbolEventos* arbol) : arbol_(arbol) {
    if (arbol_)
        arbol_->Bind(wxEVT_TREE_ITEM_EXPANDING, &IconosRasante::OnExpandiendo, this);
    cargaIconos();
}

IconosRasante::~IconosRasante() {
    if (arbol_)
        arbol_->Unbind(wxEVT_TREE_ITEM_EXPANDING, &IconosRasante::OnExpandiendo, this);
}

void IconosRasante::cargaIconos() {
    wxImageList* lista = arbol_ ? arbol_->GetImageList() : nullptr;
    if (!lista)
        return;
    primerIcono_ = lista->GetImageCount();
    for (int i = 0; i < NUM_ICONOS_RASANTE; ++i)
        lista->Add(creaIcono(i));
}

void IconosRasante::anadeHijos(const wxTreeItemId& nodo, int i) {
    const vrasante_t& v = (*rasante_)[i];
    const double g = pendienteVertice(*rasante_, i);
    auto hijo = [&](const char* formato, double valor, int icono) {
        const wxTreeItemId h = arbol_->insertaNodo(nodo, wxString::Format(textoTraducido(formato), valor), id_,
                                                   datoDeFila(i), false);
        if (primerIcono_ != -1 && icono >= 0 && h.IsOk())
            arbol_->SetItemImage(h, primerIcono_ + icono);
    };
    hijo("Cota %0.3lf", v.cota, ICONO_COTA);
    hijo("Kv %0.3lf", v.kv, -1);
    hijo("Tangente %0.3lf", v.tangente, -1);
    hijo("Flecha %0.3lf", v.flecha, -1);
    hijo("Pendiente %0.8lf", g, iconoPendiente(g));
}

void IconosRasante::anadeVertice(const wxTreeItemId& padre, int i, bool diferido) {
    const vrasante_t& v = (*rasante_)[i];
    const wxTreeItemId nodo = arbol_->insertaNodo(padre, textoTraducido("P.K.") + wxString::Format(" %0.3lf", v.pk),
                                                  id_, datoDeFila(i), false);
    if (!nodo.IsOk())
        return;
    if (diferido)
        arbol_->SetItemHasChildren(nodo, true);
    else
        anadeHijos(nodo, i);
    if (primerIcono_ != -1) {
        const double g = pendienteVertice(*rasante_, i);
        const double anterior = i > 0 ? pendienteVertice(*rasante_, i - 1) : 0.0;
        arbol_->SetItemImage(nodo, primerIcono_ + iconoVertice(g, anterior));
    }
}

void IconosRasante::OnExpandiendo(wxTreeEvent& evento) {
    evento.Skip();
    const wxTreeItemId nodo = evento.GetItem();
    if (!rasante_ || !nodo.IsOk() || arbol_->GetChildrenCount(nodo, false) > 0)
        return;
    const auto grupo = grupos_.find(nodo);
    if (grupo != grupos_.end()) {
        const int fin = std::min(grupo->second + VERTICES_POR_GRUPO, rasante_->getNumElementos());
        arbol_->Freeze();
        for (int i = grupo->second; i < fin; ++i)
            anadeVertice(nodo, i, true);
        arbol_->Thaw();
        return;
    }
    auto* datos = dynamic_cast<DatosNodo*>(arbol_->GetItemData(nodo));
    if (!datos || datos->getId() != id_)
        return;
    const intptr_t i = reinterpret_cast<intptr_t>(datos->getDatos());
    if (i < 0 || i >= rasante_->getNumElementos())
        return;
    anadeHijos(nodo, static_cast<int>(i));
}

void IconosRasante::rellenaArbol(const Rasante* rasante, const wxTreeItemId& padre, int id) {
    if (!rasante || !arbol_)
        return;
    rasante_ = rasante;
    id_ = id;
    grupos_.clear();
    const int n = rasante->getNumElementos();
    arbol_->Freeze();
    if (n <= VERTICES_CON_HIJOS) {
        for (int i = 0; i < n; ++i)
            anadeVertice(padre, i, false);
    } else {
        for (int desde = 0; desde < n; desde += VERTICES_POR_GRUPO) {
            const int hasta = std::min(desde + VERTICES_POR_GRUPO, n) - 1;
            const wxString texto = textoTraducido("P.K.") +
                                   wxString::Format(" %0.3lf - %0.3lf", (*rasante)[desde].pk, (*rasante)[hasta].pk);
            const wxTreeItemId g = arbol_->insertaNodo(padre, texto, id, datoDeFila(-1), false);
            arbol_->SetItemHasChildren(g, true);
            grupos_[g] = desde;
        }
    }
    arbol_->Thaw();
}
