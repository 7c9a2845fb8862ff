/*
 * Loads axis, grade line and cant in turn, each through the same two steps: a check that the named
 * file is readable, then the reading itself. An empty path skips its file and leaves that member
 * as it was. A failure returns at once, so what earlier steps loaded stays in place.
 */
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
    // Must be cleared first: leido takes any reason present as a failure to open.
    motivo = Aviso();
    auto falla = [this](int n) {
        motivo = Aviso(AVISO_TUNEL, 1, n);
        return 0;
    };
    if (!compruebaFicheroTrazado(rutaEje, FicheroTrazado::EJE, motivo))
        return 0;
    // A file that does not open: -1 with its reason.
    auto leido = [this, &falla](int n, int mensaje) { return motivo.hay() ? -1 : n == 0 ? falla(mensaje) : 1; };
    if (!rutaEje.empty()) {
        const int r = leido(leeEje(eje, rutaEje, motivo), 34);
        if (r <= 0)
            return r;
    }
    if (!compruebaFicheroTrazado(rutaRasante, FicheroTrazado::RASANTE, motivo))
        return 0;
    if (!rutaRasante.empty()) {
        // Vertices of an earlier reading are dropped before the new ones are read.
        rasante.vertices.clear();
        const int r = leido(rasante.lee(rutaRasante, motivo), 35);
        if (r <= 0)
            return r;
    }
    if (!compruebaFicheroTrazado(rutaPeralte, FicheroTrazado::PERALTES, motivo))
        return 0;
    if (!rutaPeralte.empty()) {
        const int r = leido(peralte.lee(rutaPeralte, motivo), 36);
        if (r <= 0)
            return r;
    }
    return 1;
}

}  // namespace galerix
