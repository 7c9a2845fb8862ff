#include "tunnel/model/trazado_tunel.h"

#include "tunnel/model/eje_tunel.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/module/catalogos.h"
#include "tunnel/module/llamadas.h"

namespace galerix {

namespace {
int falla(int n) {
    muestraAlerta(getMensaje(CAT_TUNEL, 1, n));
    return 0;
}
}  // namespace

bool compruebaFicheroTrazado(const std::string& ruta, FicheroTrazado fichero) {
    if (ruta.empty() || esFicheroLegible(ruta))
        return true;
    const int mensaje = fichero == FicheroTrazado::EJE ? 123 : fichero == FicheroTrazado::RASANTE ? 124 : 125;
    muestraAlerta(formateaMensaje(CAT_TUNEL, 1, mensaje, ruta.c_str()).c_str());
    return false;
}

int TrazadoTunel::lee(const std::string& rutaEje, const std::string& rutaRasante, const std::string& rutaPeralte) {
    if (!compruebaFicheroTrazado(rutaEje, FicheroTrazado::EJE))
        return 0;
    if (!rutaEje.empty() && leeEje(eje, rutaEje) == 0)
        return falla(34);
    if (!compruebaFicheroTrazado(rutaRasante, FicheroTrazado::RASANTE))
        return 0;
    if (!rutaRasante.empty()) {
        rasante.vertices.clear();
        if (rasante.lee(rutaRasante) == 0)
            return falla(35);
    }
    if (!compruebaFicheroTrazado(rutaPeralte, FicheroTrazado::PERALTES))
        return 0;
    if (!rutaPeralte.empty() && peralte.lee(rutaPeralte) == 0)
        return falla(36);
    return 1;
}

}  // namespace galerix
