#include "tunnel/model/trazado_tunel.h"

#include "tunnel/model/eje_tunel.h"
#include "tunnel/module/catalogos.h"
#include "tunnel/module/llamadas.h"

namespace galerix {

namespace {
int falla(int n) {
    muestraAlerta(getMensaje(CAT_TUNEL, 1, n));
    return 0;
}
}  // namespace

int TrazadoTunel::lee(const std::string& rutaEje, const std::string& rutaRasante, const std::string& rutaPeralte) {
    if (!rutaEje.empty() && leeEje(eje, rutaEje) == 0)
        return falla(34);
    if (!rutaRasante.empty()) {
        // A file that does not exist leaves the grade line as it was: empty it first.
        rasante.vertices.clear();
        if (rasante.lee(rutaRasante) == 0)
            return falla(35);
    }
    if (!rutaPeralte.empty() && peralte.lee(rutaPeralte) == 0)
        return falla(36);
    return 1;
}

}  // namespace galerix
