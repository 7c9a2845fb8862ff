#include "editors/axis/ui/iconos_eje.h"

#include "appkit/ventanas.h"

#include "appkit/arbol_eventos.h"
#include "roadlib/eje.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

enum Icono { RECTA = 0, CURVA, CLOTOIDE, ICONO_X, ICONO_Y, AZIMUT, RADIO };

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

void letra(wxDC& dc, const wxString& texto) {
    dc.SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    dc.SetTextForeground(wxColour(64, 64, 64));
    const wxSize t = dc.GetTextExtent(texto);
    dc.DrawText(texto, (16 - t.x) / 2, (16 - t.y) / 2);
}

wxBitmap creaIcono(int cual) {
    const wxPen negro(*wxBLACK, 2), gris(wxColour(128, 128, 128), 1);
    switch (cual) {
    case RECTA:
        return icono([&](wxDC& dc) {
            dc.SetPen(negro);
            dc.DrawLine(2, 13, 13, 2);
        });
    case CURVA:
        return icono([&](wxDC& dc) {
            dc.SetPen(gris);
            dc.DrawLine(1, 14, 14, 14);
            dc.SetPen(negro);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawEllipticArc(1, 3, 14, 22, 20, 160);
        });
    case CLOTOIDE:
        return icono([&](wxDC& dc) {
            dc.SetPen(gris);
            dc.DrawLine(1, 14, 6, 14);
            dc.SetPen(negro);
            const wxPoint p[] = {{1, 14}, {6, 13}, {9, 11}, {11, 8}, {12, 5}, {12, 2}};
            dc.DrawLines(6, p);
        });
    case ICONO_X: return icono([](wxDC& dc) { letra(dc, "X"); });
    case ICONO_Y: return icono([](wxDC& dc) { letra(dc, "Y"); });
    case AZIMUT:
        return icono([&](wxDC& dc) {
            dc.SetPen(wxPen(*wxBLUE, 1));
            dc.DrawLine(8, 15, 8, 1);  // north
            dc.SetPen(wxPen(*wxRED, 2));
            dc.DrawLine(8, 8, 14, 3);  // the direction
            dc.SetPen(wxPen(wxColour(255, 0, 255), 1));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawArc(8, 3, 11, 4, 8, 8);
        });
    default:
        return icono([&](wxDC& dc) {
            dc.SetPen(negro);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawCircle(8, 8, 6);
            dc.SetPen(wxPen(*wxRED, 1));
            dc.DrawLine(8, 8, 13, 5);
        });
    }
}


void* datoDeFila(int i) { return reinterpret_cast<void*>(static_cast<intptr_t>(i)); }

}  // namespace

IconosEje::IconosEje(ArbolEventos* arbol) : arbol_(arbol) {
    if (arbol)
        arbol->Bind(wxEVT_TREE_ITEM_EXPANDING, &IconosEje::OnExpandiendo, this);
    wxImageList* lista = arbol ? arbol->GetImageList() : nullptr;
    if (!lista)
        return;
    primerIcono_ = lista->GetImageCount();
    for (int i = RECTA; i <= RADIO; ++i)
        lista->Add(creaIcono(i));
}

void IconosEje::anadeHijos(const wxTreeItemId& nodo, int i, int id) {
    const VerticeEje& v = (*eje_)[i];
    auto hijo = [&](const char* formato, double valor, int icono) {
        const wxTreeItemId h = arbol_->insertaNodo(nodo, wxString::Format(textoTraducido(formato), valor), id,
                                                   datoDeFila(i), false);
        if (primerIcono_ != -1 && icono >= 0)
            arbol_->SetItemImage(h, primerIcono_ + icono);
    };
    hijo("X %0.3lf", v.X, ICONO_X);
    hijo("Y %0.3lf", v.Y, ICONO_Y);
    hijo("Azimut %0.4lf", v.azimut, AZIMUT);
    if (v.tipo == 2)
        hijo("Parametro %0.3lf", v.parametro, -1);
    if (v.tipo == 1 || v.tipo == 2)
        hijo("Radio %0.3lf", v.radio, RADIO);
    hijo("Longitud %0.3lf", v.longitud, -1);
}

void IconosEje::anadeVertice(const wxTreeItemId& padre, int i, int id, bool diferido) {
    const VerticeEje& v = (*eje_)[i];
    const wxTreeItemId nodo = arbol_->insertaNodo(padre, wxString::Format("P.K. %0.3lf", v.PK), id, datoDeFila(i),
                                                  false);
    if (diferido)
        arbol_->SetItemHasChildren(nodo, true);
    else
        anadeHijos(nodo, i, id);
    if (primerIcono_ != -1 && v.tipo >= 0 && v.tipo <= 2)
        arbol_->SetItemImage(nodo, primerIcono_ + v.tipo);
}

void IconosEje::OnExpandiendo(wxTreeEvent& evento) {
    evento.Skip();
    const wxTreeItemId nodo = evento.GetItem();
    if (!eje_ || !nodo.IsOk() || arbol_->GetChildrenCount(nodo, false) > 0)
        return;
    const auto grupo = grupos_.find(nodo);
    if (grupo != grupos_.end()) {
        const int fin = std::min(grupo->second + VERTICES_POR_GRUPO, eje_->getNumElementos());
        arbol_->Freeze();
        for (int i = grupo->second; i < fin; ++i)
            anadeVertice(nodo, i, id_, true);
        arbol_->Thaw();
        return;
    }
    auto* datos = dynamic_cast<DatosNodo*>(arbol_->GetItemData(nodo));
    if (!datos)
        return;
    const intptr_t i = reinterpret_cast<intptr_t>(datos->getDatos());
    if (i < 0 || i >= eje_->getNumElementos())
        return;
    anadeHijos(nodo, static_cast<int>(i), datos->getId());
}

void IconosEje::rellenaArbol(const Eje* eje, const wxTreeItemId& padre, int id) {
    if (!eje || !arbol_)
        return;
    eje_ = eje;
    id_ = id;
    grupos_.clear();
    const int n = eje->getNumElementos();
    arbol_->Freeze();
    if (n <= VERTICES_CON_HIJOS) {
        for (int i = 0; i < n; ++i)
            anadeVertice(padre, i, id, false);
    } else {
        for (int desde = 0; desde < n; desde += VERTICES_POR_GRUPO) {
            const int hasta = std::min(desde + VERTICES_POR_GRUPO, n) - 1;
            const wxString texto = wxString::Format("P.K. %0.3lf - %0.3lf", (*eje)[desde].PK, (*eje)[hasta].PK);
            const wxTreeItemId g = arbol_->insertaNodo(padre, texto, id, datoDeFila(-1), false);
            arbol_->SetItemHasChildren(g, true);
            grupos_[g] = desde;
        }
    }
    arbol_->Thaw();
}
