/*
 * Converts a setting in megabytes to bytes, widening before the shift: 512 gives 536870912.
 */
#include "appkit/historial_modelo.h"

#include "roadlib/configuracion.h"

size_t limiteMemoriaDeshacer() {
    constexpr int MB_DEFECTO = 512, MB_MAXIMO = 1 << 20;
    const int mb = EnteroConf("Dibujo", "MemoriaDeshacerMB", MB_DEFECTO, 1, MB_MAXIMO).getValor();
    return static_cast<size_t>(mb) << 20;
}
