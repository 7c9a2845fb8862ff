#include "tunnel/model/trazado_tunel.h"

#include "tunnel/model/eje_tunel.h"
#include "tunnel/model/rutas_proyecto.h"

namespace galerix {

bool compruebaFicheroTrazado(const std::string& ruta, FicheroTrazado fichero, Aviso& motivo) {
    if (ruta.empty() || esFicheroLegible(ruta))
        return true;
    const int mensaje = fichero == FicheroTrazado::EJE ? 123 : fichero == FicheroTrazado::RASANTE ? 124 : 125;
    motivo = Aviso(AVISO_TUNEL, 1, mensaje, {ruta});
    return false;
}

int TrazadoTunel::lee(const std::string& rutaEje, const std::string& rutaRasante, const std::string& rutaPeralte) {
    motivo = Aviso();
    auto falla = [this](int n) {
        motivo = Aviso(AVISO_TUNEL, 1, n);
        return 0;
    };
    if (!compruebaFicheroTrazado(rutaEje, FicheroTrazado::EJE, motivo))
        return 0;
    if (!rutaEje.empty() && leeEje(eje, rutaEje) == 0)
        return falla(34);
    if (!compruebaFicheroTrazado(rutaRasante, FicheroTrazado::RASANTE, motivo))
        return 0;
    if (!rutaRasante.empty()) {
        rasante.vertices.clear();
        if (rasante.lee(rutaRasante) == 0)
            return falla(35);
    }
    if (!compruebaFicheroTrazado(rutaPeralte, FicheroTrazado::PERALTES, motivo))
        return 0;
    if (!rutaPeralte.empty() && peralte.lee(rutaPeralte) == 0)
        return falla(36);
    return 1;
}

}  // namespace galerix
