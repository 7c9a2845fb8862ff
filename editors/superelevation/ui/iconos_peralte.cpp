/*
 * Draws the ten cross-section icons and fills and refreshes the rows of the cant branch.
 * rellenaArbol stores the table and hands over to the base class, which gets the row count, the
 * group texts, and the row and value nodes through the overrides here. actualizaFilas later walks
 * those same nodes without rebuilding them, counting rows from the position of each node, so it
 * must follow the same grouping as the fill. Both ways read the table through tabla_ and build
 * their texts with the same helpers.
 */
#include "editors/superelevation/ui/iconos_peralte.h"

#include "appkit/arbol_eventos.h"
#include "appkit/ventanas.h"
#include "models/peralte.h"

#include <wx/dc.h>

#include <algorithm>

namespace {

int clase(double v) { return v == 0.0 ? 0 : (v > 0.0 ? 1 : 2); }

// A road cross-section: a black line with a grey line one pixel below it,
// flat in the middle, each half flat, rising or falling outwards.
wxBitmap creaIcono(int k) {
    return iconoDibujado([k](wxDC& dc) {
        // Screen y grows downwards, so the rising edge has the negative offset.
        const int alturaBorde[3] = {0, -4, 4};  // flat, rising, falling
        const int yCentro = 10;
        // The index undoes icono's sum: k = 5 gives 5 / 3 = 1, left rising, and 5 % 3 = 2, right
        // falling; the crown falls on both sides.
        const int izquierda = k == 9 ? 4 : alturaBorde[k / 3];
        const int derecha = k == 9 ? 4 : alturaBorde[k % 3];
        // Grey goes first, one pixel lower, so that the black line is drawn over it where they
        // overlap.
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
    });
}

}  // namespace

int IconosPeralte::icono(double izquierdo, double derecho) {
    // Tested first because the formula would give this pair 3 * 2 + 2 = 8, the plain icon for two
    // falling sides.
    if (izquierdo == -2.0 && derecho == -2.0)
        return 9;
    return 3 * clase(izquierdo) + clase(derecho);
}

IconosPeralte::IconosPeralte(ArbolEventos* arbol) : RamaArbol(arbol, true) { anadeIconos(10, creaIcono); }

int IconosPeralte::numFilas() const { return tabla_ ? tabla_->getNumEntradas() : 0; }

wxString IconosPeralte::textoGrupo(int desde, int hasta) const {
    double a = 0.0, b = 0.0, x = 0.0, y = 0.0;
    tabla_->getFila(desde, a, x, y);
    tabla_->getFila(hasta, b, x, y);
    return wxString::Format("P.K. %0.3lf - %0.3lf", a, b);
}

namespace {

wxString textoIzquierdo(double v) { return wxString::Format(textoTraducido("Izquierdo %0.3lf%%"), v); }
wxString textoDerecho(double v) { return wxString::Format(textoTraducido("Derecho %0.3lf%%"), v); }
wxString textoFila(double pk) { return wxString::Format("P.K. %0.3lf", pk); }

}  // namespace

void IconosPeralte::anadeHijos(const wxTreeItemId& nodo, int fila, int id) {
    double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
    tabla_->getFila(fila, pk, izquierdo, derecho);
    arbol_->insertaNodo(nodo, textoIzquierdo(izquierdo), id, datoDeFila(fila), false);
    arbol_->insertaNodo(nodo, textoDerecho(derecho), id, datoDeFila(fila), false);
}

void IconosPeralte::anadeFila(const wxTreeItemId& padre, int fila, bool diferida) {
    double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
    tabla_->getFila(fila, pk, izquierdo, derecho);
    const wxTreeItemId nodo = arbol_->insertaNodo(padre, textoFila(pk), id_, datoDeFila(fila), false);
    // A deferred row gets just the expand mark; its two value nodes come from anadeHijos when it
    // is opened.
    if (diferida)
        arbol_->SetItemHasChildren(nodo, true);
    else
        anadeHijos(nodo, fila, id_);
    if (primerIcono_ != -1)
        arbol_->SetItemImage(nodo, primerIcono_ + icono(izquierdo, derecho));
}

void IconosPeralte::rellenaArbol(const ejes::Peralte* tabla, const wxTreeItemId& padre, int id) {
    if (!tabla || !arbol_)
        return;
    tabla_ = tabla;
    rellenaRama(padre, id);
}

void IconosPeralte::actualizaNodo(const wxTreeItemId& nodo, int fila) {
    double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
    tabla_->getFila(fila, pk, izquierdo, derecho);
    const auto pon = [this](const wxTreeItemId& n, const wxString& texto) {
        if (arbol_->GetItemText(n) != texto)
            arbol_->SetItemText(n, texto);
    };
    pon(nodo, textoFila(pk));
    if (primerIcono_ != -1 && arbol_->GetItemImage(nodo) != primerIcono_ + icono(izquierdo, derecho))
        arbol_->SetItemImage(nodo, primerIcono_ + icono(izquierdo, derecho));
    wxTreeItemIdValue c;
    const wxTreeItemId izq = arbol_->GetFirstChild(nodo, c);
    // A row never expanded has no value nodes yet; they will read the table when they are made.
    if (!izq.IsOk())
        return;
    pon(izq, textoIzquierdo(izquierdo));
    const wxTreeItemId der = arbol_->GetNextChild(nodo, c);
    if (der.IsOk())
        pon(der, textoDerecho(derecho));
}

void IconosPeralte::actualizaHijos(const wxTreeItemId& padre, int primera, int desde, int hasta) {
    wxTreeItemIdValue c;
    // Rows are matched to nodes by position: the count starts at `primera` and advances with each
    // sibling, including those skipped before `desde`.
    int fila = primera;
    for (wxTreeItemId nodo = arbol_->GetFirstChild(padre, c); nodo.IsOk() && fila <= hasta;
         nodo = arbol_->GetNextChild(padre, c), ++fila)
        if (fila >= desde)
            actualizaNodo(nodo, fila);
}

void IconosPeralte::actualizaFilas(const wxTreeItemId& padre, int desde, int hasta) {
    const int n = numFilas();
    if (!arbol_ || !tabla_ || !padre.IsOk())
        return;
    desde = std::max(desde, 0);
    hasta = std::min(hasta, n - 1);
    if (desde > hasta)
        return;
    // Up to this size the rows hang directly from `padre`; above it there is a level of groups
    // between them.
    if (n <= FILAS_CON_HIJOS) {
        actualizaHijos(padre, 0, desde, hasta);
        return;
    }
    wxTreeItemIdValue c;
    int primera = 0;
    for (wxTreeItemId grupo = arbol_->GetFirstChild(padre, c); grupo.IsOk() && primera <= hasta;
         grupo = arbol_->GetNextChild(padre, c), primera += FILAS_POR_GRUPO) {
        const int ultima = std::min(primera + FILAS_POR_GRUPO, n) - 1;
        if (ultima < desde)
            continue;
        // The group's text shows just its first and last P.K., so a change strictly inside it
        // leaves the text as it is.
        if ((primera >= desde && primera <= hasta) || (ultima >= desde && ultima <= hasta)) {
            const wxString texto = textoGrupo(primera, ultima);
            if (arbol_->GetItemText(grupo) != texto)
                arbol_->SetItemText(grupo, texto);
        }
        actualizaHijos(grupo, primera, desde, hasta);
    }
}
