#include "cad/restriccion_movimiento.h"

#include <memory>

namespace cad {

namespace {

std::unique_ptr<RestriccionMovimiento>& instalada() {
    static std::unique_ptr<RestriccionMovimiento> restriccion;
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

}  // namespace cad
