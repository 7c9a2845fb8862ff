/*
 * Fills the annotation settings of an axis from the stored configuration when the record is
 * constructed. Each value goes through a short-lived settings object, and a key that is absent is
 * written with its default on the way, so constructing the record can write to the store.
 */
#include "roadlib/acotacion_conf.h"

#include "platform/texto.h"
#include "roadlib/configuracion.h"

namespace {

const char* const SECCION = "Eje";

// Limits 0 and 0 are equal, which switches the clamping off.
int entero(const char* clave, int defecto) { return EnteroConf(SECCION, clave, defecto, 0, 0).getValor(); }

double real(const char* clave, double defecto) { return RealConf(SECCION, clave, defecto, 0.0, 0.0).getValor(); }

void leeMarca(MarcaConf& marca, const char* tipo, const char* l1, const char* l2, int tipoDefecto, double l1Defecto,
              double l2Defecto) {
    marca.set(real(l1, l1Defecto), real(l2, l2Defecto), entero(tipo, tipoDefecto));
}

}  // namespace

AcotacionConf::AcotacionConf() {
    acotaPS = entero("AcotaPS", 1);
    marcaCorta = real("MarcaCorta", 10.0);
    marcaLarga = real("MarcaLarga", 100.0);
    alturaAcotacion = real("AlturaAcotacion", 1.5);
    escalaAcotacion = real("EscalaAcotacion", 1000.0);
    {
        // getValor points into c, so the copy is taken before the block ends and destroys it.
        CapaConf c(SECCION, "CapaAcotacionEje", "AAA");
        plataforma::copiaAcotada(capa, sizeof capa, c.getValor());
    }
    {
        StrConf e(SECCION, "EstiloAcotacionEje", "STANDARD");
        plataforma::copiaAcotada(estilo, sizeof estilo, e.getValor());
    }
    leeMarca(corta, "TipoMarcaCorta", "LongMarcaCorta1", "LongMarcaCorta2", 0, 3.0, 0.0);
    leeMarca(larga, "TipoMarcaLarga", "LongMarcaLarga1", "LongMarcaLarga2", 3, 7.0, 15.0);
    leeMarca(singular, "TipoMarcaSingular", "LongMarcaSingular1", "LongMarcaSingular2", 9, 7.0, 30.0);
}
