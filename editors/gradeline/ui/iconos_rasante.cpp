/*
 * Builds the tree branch that lists a grade line's vertices and draws its 16-pixel icons.
 * rellenaArbol stores the grade line and starts the base class's filling, which comes back through
 * the overrides here for the row count, group titles, rows and values. They all read the line
 * through rasante_, so later expansions show its values at that moment.
 */
#include "editors/gradeline/ui/iconos_rasante.h"

#include "appkit/arbol_eventos.h"
#include "appkit/ventanas.h"
#include "editors/gradeline/nucleo/arbol_rasante.h"
#include "models/rasante.h"

#include <wx/dc.h>

#include <vector>

namespace {

// A grade profile through the given points (x, y from the top left).
wxBitmap perfil(std::initializer_list<wxPoint> puntos, const wxColour& color) {
    return iconoDibujado([&](wxDC& dc) {
        dc.SetPen(wxPen(wxColour(160, 160, 160), 1));
        dc.DrawLine(0, 14, 16, 14);
        dc.SetPen(wxPen(color, 2));
        const std::vector<wxPoint> p(puntos);
        dc.DrawLines(static_cast<int>(p.size()), p.data());
    });
}

// The constant passed in is also the icon's offset from primerIcono_ in the image list. ICONO_COTA
// has no case of its own and gets the letter Z.
wxBitmap creaIcono(int cual) {
    switch (cual) {
    case ICONO_LLANO: return perfil({{1, 8}, {14, 8}}, *wxBLACK);
    case ICONO_SUBIDA: return perfil({{1, 12}, {14, 3}}, wxColour(0, 128, 0));
    case ICONO_BAJADA: return perfil({{1, 3}, {14, 12}}, wxColour(192, 0, 0));
    case ICONO_VALLE: return perfil({{1, 3}, {7, 11}, {8, 11}, {14, 3}}, wxColour(0, 0, 192));
    case ICONO_CIMA: return perfil({{1, 11}, {7, 3}, {8, 3}, {14, 11}}, wxColour(128, 0, 128));
    default: return iconoLetra("Z");
    }
}

}  // namespace

IconosRasante::IconosRasante(ArbolEventos* arbol) : RamaArbol(arbol, true) {
    anadeIconos(NUM_ICONOS_RASANTE, creaIcono);
}

// Leaves the tree here because the overrides can no longer be reached once the base destructor
// runs.
IconosRasante::~IconosRasante() { dejaArbol(); }

// The other overrides index rasante_ unchecked, so they rely on this count, which is 0 before the
// first filling.
int IconosRasante::numFilas() const { return rasante_ ? rasante_->getNumElementos() : 0; }

// Both ends are inclusive: hasta is the group's last vertex, not one past it.
wxString IconosRasante::textoGrupo(int desde, int hasta) const {
    return textoTraducido("P.K.") + wxString::Format(" %0.3lf - %0.3lf", (*rasante_)[desde].pk, (*rasante_)[hasta].pk);
}

void IconosRasante::anadeHijos(const wxTreeItemId& nodo, int i, int id) {
    const vrasante_t& v = (*rasante_)[i];
    const double g = pendienteVertice(*rasante_, i);
    auto hijo = [&](const char* formato, double valor, int icono) {
        const wxTreeItemId h = arbol_->insertaNodo(nodo, wxString::Format(textoTraducido(formato), valor), id,
                                                   datoDeFila(i), false);
        // An icono of -1 means the value has no picture; primerIcono_ is -1 when there are no
        // icons to use.
        if (primerIcono_ != -1 && icono >= 0 && h.IsOk())
            arbol_->SetItemImage(h, primerIcono_ + icono);
    };
    hijo("Cota %0.3lf", v.cota, ICONO_COTA);
    hijo("Kv %0.3lf", v.kv, -1);
    hijo("Tangente %0.3lf", v.tangente, -1);
    hijo("Flecha %0.3lf", v.flecha, -1);
    // A grade needs more decimals than a length: 0.0004 would show as 0.000 with three.
    hijo("Pendiente %0.8lf", g, iconoPendiente(g));
}

void IconosRasante::anadeFila(const wxTreeItemId& padre, int i, bool diferido) {
    const vrasante_t& v = (*rasante_)[i];
    const wxTreeItemId nodo = arbol_->insertaNodo(padre, textoTraducido("P.K.") + wxString::Format(" %0.3lf", v.pk),
                                                  id_, datoDeFila(i), false);
    if (!nodo.IsOk())
        return;
    // A deferred row only gets its expand button; anadeHijos fills it later.
    if (diferido)
        arbol_->SetItemHasChildren(nodo, true);
    else
        anadeHijos(nodo, i, id_);
    if (primerIcono_ != -1) {
        const double g = pendienteVertice(*rasante_, i);
        // The first vertex has none before it, so its grade is compared with level.
        const double anterior = i > 0 ? pendienteVertice(*rasante_, i - 1) : 0.0;
        arbol_->SetItemImage(nodo, primerIcono_ + iconoVertice(g, anterior));
    }
}

void IconosRasante::rellenaArbol(const Rasante* rasante, const wxTreeItemId& padre, int id) {
    if (!rasante || !arbol_)
        return;
    // Must be set before rellenaRama, whose overrides read it.
    rasante_ = rasante;
    rellenaRama(padre, id);
}
