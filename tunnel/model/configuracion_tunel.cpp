/*
 * Holds the table of numeric settings with their defaults and sets the project-bound ones back
 * when another project becomes current. The table drives everything: clavesTunel hands it out for
 * reading, and reiniciaConfiguracionTunel walks it in order, writing each default straight to the
 * stored configuration. The stored project path decides whether a reset is due.
 */
#include "tunnel/model/configuracion_tunel.h"

#include "roadlib/configuracion.h"

#include <strings.h>

namespace galerix {

namespace {
// The reset keys first, in the order they are set back; then the keys that
// survive a change of project.
const ClaveTunel CLAVES[] = {
    {"PkInicial", true, 0.0, true},
    {"PkFinal", true, 0.0, true},
    {"EpsilonMax", true, 5.0, true},
    {"IntervaloPk", true, 10.0, true},
    {"ToleranciaPk", true, 0.5, true},
    {"IncluirNoMultiplos", false, 1, true},
    {"DibujarPuntosTeo", false, 1, true},
    {"DibujarPerfilesTeo", false, 0, true},
    {"DibujarLineasTeo", false, 0, true},
    {"DibujarPuntosMed", false, 1, true},
    {"DibujarPerfilesMed", false, 1, true},
    {"DibujarLineasMed", false, 1, true},
    {"NumeroPuntosMin", false, 3, true},
    {"Escala", false, 0, true},
    {"AlturaTexto", true, 0.2, true},
    {"FormatoDibujo", false, 0, true},
    {"DibujarNumPuntos", false, 1, true},
    {"DibujarCotasPuntos", false, 1, true},
    {CLAVE_DIBUJAR_DIF_MEDICION, false, 1, true},
    {"DibujarLinAcotacion", false, 1, true},
    {"DibujarPk", false, 1, true},
    {"DibujarCota", false, 1, true},
    {"DibujarPeralte", false, 1, true},
    {"DibujarCoordenadas", false, 1, true},
    {"DibujarSuperficie", false, 1, true},
    {"DibujarRejilla", false, 0, true},
    {"IncluyeRodadura", false, 0, true},
    {"PerfilesManuales", false, 0, true},
    {"EspesorGunita", true, 0.0, true},
    {"PerfilCerrado", false, 0, false},
    {"InclinarPerfiles", false, 0, false},
    {"RedondeaPk", false, 1, false},
    {"IntervaloLong", true, 0.5, false},
    {"InclinarSecciones", false, 0, false},
    {"CotaClip", true, -10.0, false},
    {"IncPk", true, 5.0, false},
    {"DibujarDesp", false, 1, false},
};
}  // namespace

const ClaveTunel* clavesTunel(int& n) {
    // The count comes from the table itself, so a key added there is picked up here and in the
    // reset without further changes.
    n = static_cast<int>(sizeof CLAVES / sizeof CLAVES[0]);
    return CLAVES;
}

void reiniciaConfiguracionTunel(const std::string& rutaProyecto) {
    StrConf ultimo(SECCION_TUNEL, "UltimoProyecto", "");
    // Reopening the same project ends here, which keeps the values stored for it.
    if (strcasecmp(ultimo.getValor(), rutaProyecto.c_str()) == 0)
        return;
    for (const ClaveTunel& c : CLAVES) {
        if (!c.reinicia)
            continue;
        // The table holds every default as a double; an integer key has to be written through
        // EnteroConf, so 3.0 is stored as 3.
        if (c.real)
            RealConf(SECCION_TUNEL, c.clave, c.defecto, 0.0, 0.0).setValor(c.defecto);
        else
            EnteroConf(SECCION_TUNEL, c.clave, static_cast<int>(c.defecto), 0, 0).setValor(static_cast<int>(c.defecto));
    }
    // Stored after the defaults: a reset broken off halfway still finds a different path next time
    // and is done again.
    ultimo.setValor(rutaProyecto.c_str());
}

}  // namespace galerix
