/*
 * Keeps the current movement restriction in one process-wide shared pointer, which both forms of
 * installation replace and withdrawal empties.
 */
#include "cad/restriccion_movimiento.h"

#include <memory>

namespace cad {

namespace {

std::shared_ptr<RestriccionMovimiento>& instalada() {
    static std::shared_ptr<RestriccionMovimiento> restriccion;
    return restriccion;
}

}  // namespace

RestriccionMovimiento* getRestriccionMovimiento() { return instalada().get(); }

void instalaRestriccionMovimiento(RestriccionMovimiento* restriccion) {
    // Resetting to the same object would delete the one being installed.
    if (restriccion == instalada().get())
        return;
    instalada().reset(restriccion);
}

void instalaRestriccionMovimiento(std::shared_ptr<RestriccionMovimiento> restriccion) {
    instalada() = std::move(restriccion);
}

bool retiraRestriccionMovimiento(const std::shared_ptr<RestriccionMovimiento>& propia) {
    // Two empty pointers compare equal, so without the first test an empty argument would report a
    // removal when nothing is installed.
    if (!propia || instalada() != propia)
        return false;
    instalada().reset();
    return true;
}

}  // namespace cad
