#include "tunnel/base/estado.h"

namespace galerix {

namespace {

EstadoBase* actual_ = nullptr;

}  // namespace

EstadoBase& estadoBase() {
    if (actual_)
        return *actual_;
    // A program that uses the toolkit with no module around it (the
    // toolkit's own tests, the printer set-up module).
    static EstadoBase propio;
    return propio;
}

void usaEstadoBase(EstadoBase* estado) { actual_ = estado; }

}  // namespace galerix
