#include "tunnel/ordenes/contexto.h"

namespace galerix {

void usaContexto(Contexto* c) {
    usaEstadoBase(c ? &c->base : nullptr);
    usaProyectoActual(c ? &c->proyecto : nullptr);
    usaEstadoListados(c ? &c->listados : nullptr);
}

}  // namespace galerix
