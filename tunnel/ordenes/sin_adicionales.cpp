/*
 * Supplies an empty list of additional commands: null, count zero.
 */
#include "tunnel/ordenes/galerix.h"

namespace galerix {

const OrdenModulo* ordenesAdicionales(int& numero) {
    numero = 0;
    return nullptr;
}

}  // namespace galerix
