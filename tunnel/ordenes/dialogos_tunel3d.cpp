/*
 * Asks for the settings of a 3D drawing of tunnel profiles and keeps them in the configuration
 * from one use to the next. The constructor loads the fields from their keys, muestra fills the
 * tiles, and acepta reads the tiles back, checks them and stores them. The elements to draw are
 * separate toggles on screen and in the configuration, but bits of one word, elementos, in memory.
 * Constructor and acepta must use the same key names, or a stored setting would not come back.
 */
#include "tunnel/ordenes/dialogos_tunel3d.h"

#include "roadlib/configuracion.h"
#include "tunnel/model/configuracion_tunel.h"
#include "tunnel/dibujo/perfiles_3d.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"

namespace galerix {

namespace {

double real(const char* clave, double defecto) { return RealConf(SECCION_TUNEL, clave, defecto, 0, 0).getValor(); }
int entero(const char* clave, int defecto) { return EnteroConf(SECCION_TUNEL, clave, defecto, 0, 0).getValor(); }
// The type of the field picks the overload: a double is stored through RealConf and an int through
// EnteroConf, the same classes that real and entero read with.
void escribe(const char* clave, double v) { RealConf(SECCION_TUNEL, clave, 0, 0, 0).setValor(v); }
void escribe(const char* clave, int v) { EnteroConf(SECCION_TUNEL, clave, 0, 0, 0).setValor(v); }

// The toggles of the element word, in the order "aceptar" reads them.
struct Elemento {
    const char* tile;
    const char* clave;
    int bit;
    int defecto;
};
// The constructor, muestra and acepta all walk this table, so a row added here is loaded, shown
// and stored without touching them.
const Elemento kElementos[] = {{"puntosteo", "DibujarPuntosTeo", DIBUJA3D_PUNTOS_TEORICOS, 1},
                               {"perfilesteo", "DibujarPerfilesTeo", DIBUJA3D_PERFILES_TEORICOS, 0},
                               {"lineaslongitudinalesteo", "DibujarLineasTeo", DIBUJA3D_LINEAS_TEORICAS, 0},
                               {"puntosmed", "DibujarPuntosMed", DIBUJA3D_PUNTOS_MEDIDOS, 1},
                               {"perfilesmed", "DibujarPerfilesMed", DIBUJA3D_PERFILES_MEDIDOS, 1}};

void aceptar(ads_callback_packet* p) {
    auto* d = static_cast<DialogoDibujarPerfiles3D*>(p->client_data);
    CallBackDCL c(p);
    // The tiles must be read before the dialog closes; a refused value keeps it open for
    // correction.
    if (d->acepta(c))
        c.terminaDialogo(1);
}

}  // namespace

DialogoDibujarPerfiles3D::DialogoDibujarPerfiles3D()
    : pkInicial(real("PkInicial", 0)),
      pkFinal(real("PkFinal", 0)),
      intervaloPk(real("IntervaloPk", 10)),
      toleranciaPk(real("ToleranciaPk", 0.5)),
      incluirNoMultiplos(entero("IncluirNoMultiplos", 1)),
      elementos(0),
      epsilonMaximo(real("EpsilonMax", 5)),
      incluirRodadura(entero("IncluyeRodadura", 0)),
      perfilesManuales(entero("PerfilesManuales", 0)),
      intervaloLongitudinal(real("IntervaloLong", 0.5)),
      inclinarSecciones(entero("InclinarSecciones", 0)) {
    // Any stored value other than 0 sets the bit; elementos has to start at 0 for this to work.
    for (const Elemento& e : kElementos)
        if (entero(e.clave, e.defecto) != 0)
            elementos |= e.bit;
    if (entero("DibujarLineasMed", 1) != 0)
        elementos |= DIBUJA3D_LINEAS_MEDIDAS;
}

int DialogoDibujarPerfiles3D::muestra() {
    DialogoDCL d("Tuneles", "DibujarPerfiles3D");
    d.setClaveAyuda("DibujarPerfiles3D");
    d.setAccion("aceptar", galerix::aceptar, this);
    const double a = real("PkInicial", 0), b = real("PkFinal", 0);
    // The stored range is shown in preference to the fields, unless both its ends are 0. Stored
    // ends of 0 and 250 still count as a range.
    const bool sinRango = a == 0 && b == 0;
    d.escribeReal("pkinicial", sinRango ? pkInicial : a, "%.3lf");
    d.escribeReal("pkfinal", sinRango ? pkFinal : b, "%.3lf");
    d.escribeReal("intervalopk", intervaloPk, "%.3lf");
    d.escribeReal("tolpk", toleranciaPk, "%.3lf");
    d.escribeReal("epsilonmaximo", epsilonMaximo, "%.3lf");
    d.escribeEntero("nomultiplos", incluirNoMultiplos);
    d.escribeEntero("perfilesmanuales", perfilesManuales);
    d.escribeEntero("incluirrodadura", incluirRodadura);
    d.escribeReal("intervalo", intervaloLongitudinal, "%.3lf");
    d.escribeEntero("inclinarSecciones", inclinarSecciones);
    for (const Elemento& e : kElementos)
        d.escribeEntero(e.tile, (elementos & e.bit) ? 1 : 0);
    // The tolerance can be edited only if the dialog opens with manual profiles off.
    d.activa("tolpk", perfilesManuales == 0);
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

bool DialogoDibujarPerfiles3D::acepta(ImplDialogoDCL& d) {
    // The fields take the typed values even when the check below fails; the configuration is
    // written only after it has passed.
    d.leeReal(pkInicial, "pkinicial");
    d.leeReal(pkFinal, "pkfinal");
    d.leeReal(intervaloPk, "intervalopk");
    d.leeReal(toleranciaPk, "tolpk");
    d.leeEntero(incluirNoMultiplos, "nomultiplos");
    d.leeEntero(perfilesManuales, "perfilesmanuales");
    d.leeReal(epsilonMaximo, "epsilonmaximo");
    d.leeReal(intervaloLongitudinal, "intervalo");
    d.leeEntero(inclinarSecciones, "inclinarSecciones");
    // A step or an interval of 0 or less (or not a number) would divide by
    // zero when the profiles are grouped or the outlines densified.
    if (!(intervaloLongitudinal > 0) || !(intervaloPk > 0)) {
        muestraAlerta(getMensaje(CAT_TUNEL, 4, 12));
        return false;
    }
    escribe("PkInicial", pkInicial);
    escribe("PkFinal", pkFinal);
    escribe("IntervaloPk", intervaloPk);
    escribe("ToleranciaPk", toleranciaPk);
    escribe("IncluirNoMultiplos", incluirNoMultiplos);
    escribe("PerfilesManuales", perfilesManuales);
    escribe("EpsilonMax", epsilonMaximo);
    escribe("IntervaloLong", intervaloLongitudinal);
    escribe("InclinarSecciones", inclinarSecciones);
    elementos = 0;
    // Each toggle is stored under its own key as read, while its bit is set only for a value of
    // exactly 1.
    for (const Elemento& e : kElementos) {
        int v = 0;
        d.leeEntero(v, e.tile);
        escribe(e.clave, v);
        if (v == 1)
            elementos |= e.bit;
    }
    d.leeEntero(incluirRodadura, "incluirrodadura");
    escribe("IncluyeRodadura", incluirRodadura);
    return true;
}

}  // namespace galerix
