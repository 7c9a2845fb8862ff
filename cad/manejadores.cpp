#include "cad/manejadores.h"

#include "cad/comandos.h"
#include "cad/historial.h"
#include "cad/polilinea.h"

#include <algorithm>
#include <vector>

namespace cad {

void ModificaFigura::borraVertice(int) {}

void ModificaFigura::borraVerticesSeleccionados() {}

void ModificaPolilinea::borraVertice(int vertice) {
    Polilinea* p = static_cast<Polilinea*>(figura_);
    if (vertice < 0 || vertice >= p->getNumPuntos())
        return;
    p->iniciaCambios();
    p->borraVertice(vertice);
    p->terminaCambios();
}

void ModificaPolilinea::borraVerticesSeleccionados() {
    Polilinea* p = static_cast<Polilinea*>(figura_);
    std::vector<int> indices;
    for (int i : p->getSeleccion()) {
        // Selections left over from vertices deleted since are skipped.
        if (i >= 0 && i < p->getNumPuntos())
            indices.push_back(i);
    }
    std::sort(indices.begin(), indices.end());
    // The history of the drawing that holds the polyline, not whatever
    // history a tool of another drawing left active.
    HistorialComandos* historial = historialDeFigura(p);
    p->iniciaCambios();
    if (historial != nullptr) {
        historial->iniciaGrupo();
        for (auto it = indices.rbegin(); it != indices.rend(); ++it)
            historial->insertaComando(new ComandoEliminaVertice(p, *it));
        historial->terminaGrupo();
    } else {
        for (auto it = indices.rbegin(); it != indices.rend(); ++it)
            p->borraVertice(*it);
    }
    p->getSeleccion().clear();
    p->terminaCambios();
}

}  // namespace cad
