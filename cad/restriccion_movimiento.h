#pragma once
// A drag restriction that a program hands to the figure model: every vertex
// move of a polyline asks the installed one where the dragged vertex may go,
// before the restriction word (modoRestriccion) is applied. The grade-line
// editor installs one that keeps a vertex between its neighbours' vertical
// curves.

#include "roadlib/punto3d.h"

#include <memory>

namespace cad {

class RestriccionMovimiento {
public:
    RestriccionMovimiento() = default;
    RestriccionMovimiento(const RestriccionMovimiento&) = delete;
    RestriccionMovimiento& operator=(const RestriccionMovimiento&) = delete;
    // Installed restrictions are deleted by the model, through this class.
    virtual ~RestriccionMovimiento() = default;

    // The position that the vertex of that index, now at `actual`, may take
    // when it is dragged towards `propuesto`.
    virtual Punto3D restringe(int indiceVertice, const Punto3D& actual, const Punto3D& propuesto) = 0;
};

// The installed restriction; none at start.
RestriccionMovimiento* getRestriccionMovimiento();

// Installs the restriction, which the model then owns until the next
// installation or the end of the process; the previous one is deleted.
// Installing the one already installed keeps it; none leaves no restriction.
void instalaRestriccionMovimiento(RestriccionMovimiento* restriccion);
// Installs a restriction that its owner keeps as well: the model holds it
// while it is installed, and since the owner's copy keeps the object alive
// no other restriction can ever be taken for it.
void instalaRestriccionMovimiento(std::shared_ptr<RestriccionMovimiento> restriccion);
// Removes the restriction when it is that very one (a window closing takes
// its own away, never another's); false, nothing changed, otherwise.
bool retiraRestriccionMovimiento(const std::shared_ptr<RestriccionMovimiento>& propia);

}  // namespace cad
