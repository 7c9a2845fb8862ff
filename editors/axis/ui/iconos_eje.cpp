/*
 * Fills the tree branch of an axis and draws its icons. rellenaArbol stores the axis and starts
 * RamaArbol, which works through the overrides here for the row count, group titles, vertex nodes
 * and value nodes. These read the stored axis again when called, so vertex indices must still be
 * valid then.
 */
#include "editors/axis/ui/iconos_eje.h"

#include "appkit/arbol_eventos.h"
#include "appkit/ventanas.h"
#include "roadlib/eje.h"

#include <wx/dc.h>

namespace {

// The first three values equal the vertex types 0, 1 and 2, which anadeFila adds straight to the
// first icon's index. RADIO has to stay last, because RADIO + 1 is passed as the number of icons.
enum Icono { RECTA = 0, CURVA, CLOTOIDE, ICONO_X, ICONO_Y, AZIMUT, RADIO };

wxBitmap creaIcono(int cual) {
    const wxPen negro(*wxBLACK, 2), gris(wxColour(128, 128, 128), 1);
    switch (cual) {
    case RECTA:
        return iconoDibujado([&](wxDC& dc) {
            dc.SetPen(negro);
            dc.DrawLine(2, 13, 13, 2);
        });
    case CURVA:
        return iconoDibujado([&](wxDC& dc) {
            dc.SetPen(gris);
            dc.DrawLine(1, 14, 14, 14);
            dc.SetPen(negro);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            // The box starts at y 3 and is 22 high, so its centre lies at y 14, on the grey line;
            // the arc from 20 to 160 degrees stays above that line.
            dc.DrawEllipticArc(1, 3, 14, 22, 20, 160);
        });
    case CLOTOIDE:
        return iconoDibujado([&](wxDC& dc) {
            dc.SetPen(gris);
            dc.DrawLine(1, 14, 6, 14);
            dc.SetPen(negro);
            const wxPoint p[] = {{1, 14}, {6, 13}, {9, 11}, {11, 8}, {12, 5}, {12, 2}};
            dc.DrawLines(6, p);
        });
    case ICONO_X: return iconoLetra("X");
    case ICONO_Y: return iconoLetra("Y");
    case AZIMUT:
        return iconoDibujado([&](wxDC& dc) {
            dc.SetPen(wxPen(*wxBLUE, 1));
            dc.DrawLine(8, 15, 8, 1);  // north
            dc.SetPen(wxPen(*wxRED, 2));
            dc.DrawLine(8, 8, 14, 3);  // the direction
            dc.SetPen(wxPen(wxColour(255, 0, 255), 1));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawArc(8, 3, 11, 4, 8, 8);
        });
    default:
        return iconoDibujado([&](wxDC& dc) {
            dc.SetPen(negro);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawCircle(8, 8, 6);
            dc.SetPen(wxPen(*wxRED, 1));
            dc.DrawLine(8, 8, 13, 5);
        });
    }
}


}  // namespace

IconosEje::IconosEje(ArbolEventos* arbol) : RamaArbol(arbol, false) { anadeIconos(RADIO + 1, creaIcono); }

int IconosEje::numFilas() const { return eje_ ? eje_->getNumElementos() : 0; }

// Both ends are read as vertices, so hasta is the group's last index, not one past it.
wxString IconosEje::textoGrupo(int desde, int hasta) const {
    return wxString::Format("P.K. %0.3lf - %0.3lf", (*eje_)[desde].PK, (*eje_)[hasta].PK);
}

// A straight gets four values, a curve adds the radius, and a clothoid adds parameter and radius,
// making six.
void IconosEje::anadeHijos(const wxTreeItemId& nodo, int i, int id) {
    const VerticeEje& v = (*eje_)[i];
    auto hijo = [&](const char* formato, double valor, int icono) {
        const wxTreeItemId h = arbol_->insertaNodo(nodo, wxString::Format(textoTraducido(formato), valor), id,
                                                   datoDeFila(i), false);
        // Without an image list primerIcono_ is -1, and an icono of -1 marks a value without a
        // picture. With the first icon at 10, Y takes image 14.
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

void IconosEje::anadeFila(const wxTreeItemId& padre, int i, bool diferido) {
    const int id = id_;
    const VerticeEje& v = (*eje_)[i];
    const wxTreeItemId nodo = arbol_->insertaNodo(padre, wxString::Format("P.K. %0.3lf", v.PK), id, datoDeFila(i),
                                                  false);
    // A deferred node is only marked as having children, so it can be expanded before its values
    // exist.
    if (diferido)
        arbol_->SetItemHasChildren(nodo, true);
    else
        anadeHijos(nodo, i, id);
    // Other types get no picture, since the sum would point at an unrelated icon.
    if (primerIcono_ != -1 && v.tipo >= 0 && v.tipo <= 2)
        arbol_->SetItemImage(nodo, primerIcono_ + v.tipo);
}

void IconosEje::rellenaArbol(const Eje* eje, const wxTreeItemId& padre, int id) {
    if (!eje || !arbol_)
        return;
    // Must be set before rellenaRama, whose overrides read it.
    eje_ = eje;
    rellenaRama(padre, id);
}
