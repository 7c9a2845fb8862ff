/*
 * Links the tiles of one dialog to an object that holds the computation's parameters, and that
 * object to the settings and the current project. The constructor fills the fields from the
 * settings, muestra copies them to the tiles, and the callbacks get the object back through
 * client_data, where muestra put this. On acceptance leeValores checks the tiles and fills the
 * fields, then guarda stores them; that order matters because guarda checks nothing. The full
 * output path lives in ficheroPerfiles, since its tile shows just the file name.
 */
#include "tunnel/ordenes/dialogo_perfiles.h"

#include "roadlib/configuracion.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/configuracion_tunel.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/selector_fichero.h"

#include <cmath>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

// The default travels with the call, here and in guardaReal, so a key's default stands both in the
// constructor and in guarda; change the two together.
double leeRealConf(const char* clave, double defecto) {
    return RealConf(SECCION_TUNEL, clave, defecto, 0.0, 0.0).getValor();
}
int leeEnteroConf(const char* clave, int defecto) { return EnteroConf(SECCION_TUNEL, clave, defecto, 0, 0).getValor(); }
void guardaReal(const char* clave, double defecto, double valor) {
    RealConf(SECCION_TUNEL, clave, defecto, 0.0, 0.0).setValor(valor);
}
void guardaEntero(const char* clave, int defecto, int valor) {
    EnteroConf(SECCION_TUNEL, clave, defecto, 0, 0).setValor(valor);
}

DialogoCalculaPerfiles* dialogoDe(ads_callback_packet* p) {
    return static_cast<DialogoCalculaPerfiles*>(p->client_data);
}

// Ties the accept button to the path: with an empty one it is off, so no acceptance comes without
// an output file. muestra and eligeFichero both go through it, which keeps the name shown and the
// button in step.
void muestraFichero(ImplDialogoDCL& d, const std::string& ruta) {
    d.escribeTexto("ficheroPerfiles", ruta.empty() ? "" : getNombreFichero(ruta).c_str());
    d.activa("aceptar", !ruta.empty());
}

void aceptar(ads_callback_packet* p) {
    DialogoCalculaPerfiles* d = dialogoDe(p);
    CallBackDCL c(p);
    if (!d->leeValores(c))
        return;
    d->guarda();
    c.terminaDialogo(1);
}

// Proposes the current path or, when that is empty, the project's own path with extension tra.
// When the file dialog returns false the path is cleared, so cancelling drops an earlier choice
// too and turns the accept button off.
void eligeFichero(ads_callback_packet* p) {
    DialogoCalculaPerfiles* d = dialogoDe(p);
    std::string ruta = d->ficheroPerfiles;
    if (ruta.empty() && !getProyecto().ruta.empty())
        ruta = cambiaExtension(getProyecto().ruta, "tra");
    if (!pideFicheroGuardar(msg(6, 1), ruta, "tra"))
        ruta.clear();
    d->ficheroPerfiles = ruta;
    CallBackDCL c(p);
    muestraFichero(c, ruta);
}

// The tolerance matters in automatic mode alone, the same condition under which leeValores checks
// it.
void cambiaManuales(ads_callback_packet* p) {
    CallBackDCL c(p);
    int manuales = 0;
    c.leeEntero(manuales, "perfilesmanuales");
    c.activa("tolpk", manuales == 0);
}

}  // namespace

DialogoCalculaPerfiles::DialogoCalculaPerfiles()
    : pkInicial(leeRealConf("PkInicial", 0.0)),
      pkFinal(leeRealConf("PkFinal", 0.0)),
      intervaloPk(leeRealConf("IntervaloPk", 10.0)),
      toleranciaPk(leeRealConf("ToleranciaPk", 0.5)),
      perfilCerrado(leeEnteroConf("PerfilCerrado", 0)),
      inclinarPerfiles(leeEnteroConf("InclinarPerfiles", 0)),
      redondeaPk(leeEnteroConf("RedondeaPk", 1)),
      incluirNoMultiplos(leeEnteroConf("IncluirNoMultiplos", 1)),
      numeroPuntosMin(leeEnteroConf("NumeroPuntosMin", 3)),
      perfilesManuales(leeEnteroConf("PerfilesManuales", 0)),
      ficheroPerfiles(getProyecto().ficheros[FP_MODIFICADO]) {}

bool DialogoCalculaPerfiles::leeValores(ImplDialogoDCL& d) {
    // Read into copies first: a refused value leaves the fields as they were.
    double ini = pkInicial, fin = pkFinal, intervalo = intervaloPk, tolerancia = toleranciaPk;
    d.leeReal(ini, "pkinicial");
    d.leeReal(fin, "pkfinal");
    d.leeReal(intervalo, "intervalopk");
    d.leeReal(tolerancia, "tolpk");
    int cerrado = perfilCerrado, inclinar = inclinarPerfiles, redondea = redondeaPk, noMultiplos = incluirNoMultiplos,
        manuales = perfilesManuales, minimo = numeroPuntosMin;
    d.leeEntero(cerrado, "cerrado");
    d.leeEntero(inclinar, "inclinarPerfiles");
    d.leeEntero(redondea, "redondeaPk");
    d.leeEntero(noMultiplos, "nomultiplos");
    d.leeEntero(manuales, "perfilesmanuales");
    d.leeEntero(minimo, "puntosminimos");
    // The interval divides every chainage of the output, the tolerance
    // decides which points share a profile: neither can be 0 or less.
    if (!(intervalo > 0.0) || !std::isfinite(intervalo)) {
        muestraAlerta(msg(6, 20));
        d.cambiaModo("intervalopk", 2);
        return false;
    }
    // The negated comparison also refuses NaN, which compares false with everything, and isfinite
    // refuses infinity: 0.5 passes, 0.0 and -1.0 do not. Manual mode skips the test, so a
    // tolerance of 0.0 is accepted and stored there.
    if (manuales == 0 && (!(tolerancia > 0.0) || !std::isfinite(tolerancia))) {
        muestraAlerta(msg(6, 21));
        d.cambiaModo("tolpk", 2);
        return false;
    }
    if (!ficheroPerfiles.empty() && !getProyecto().estaEnDirectorio(ficheroPerfiles)) {
        muestraAlerta(msg(3, 4));
        return false;
    }
    pkInicial = ini;
    pkFinal = fin;
    intervaloPk = intervalo;
    toleranciaPk = tolerancia;
    perfilCerrado = cerrado;
    inclinarPerfiles = inclinar;
    redondeaPk = redondea;
    incluirNoMultiplos = noMultiplos;
    perfilesManuales = manuales;
    numeroPuntosMin = minimo;
    return true;
}

// The settings are written before the project, so they are set even when the project can't be
// saved; the result speaks for the project alone.
bool DialogoCalculaPerfiles::guarda() {
    guardaReal("PkInicial", 0.0, pkInicial);
    guardaReal("PkFinal", 0.0, pkFinal);
    guardaReal("IntervaloPk", 10.0, intervaloPk);
    guardaReal("ToleranciaPk", 0.5, toleranciaPk);
    guardaEntero("PerfilCerrado", 0, perfilCerrado);
    guardaEntero("InclinarPerfiles", 0, inclinarPerfiles);
    guardaEntero("RedondeaPk", 1, redondeaPk);
    guardaEntero("IncluirNoMultiplos", 1, incluirNoMultiplos);
    guardaEntero("PerfilesManuales", 0, perfilesManuales);
    guardaEntero("NumeroPuntosMin", 3, numeroPuntosMin);
    Proyecto& p = getProyecto();
    Avisos avisos;
    p.InsertarFichero(ficheroPerfiles, 5, avisos);
    // The constructor reads this entry back, so the next dialog proposes the same file. Both
    // project changes must come before p.guarda to be part of what it saves.
    p.ficheros[FP_MODIFICADO] = ficheroPerfiles;
    const int guardado = p.guarda(avisos);
    muestraAvisos(avisos);
    return guardado != 0;
}

int DialogoCalculaPerfiles::muestra() {
    DialogoDCL d("Tuneles", "CalculaPerfiles");
    d.setClaveAyuda("CalculaPerfiles");
    d.setAccion("aceptar", aceptar, this);
    d.setAccion("perfiles", eligeFichero, this);
    d.setAccion("perfilesmanuales", cambiaManuales, this);
    // The chainage range always starts as the axis's.
    Aviso motivo;
    const InfoProyecto info = getProyecto().getInformacion(false, motivo);
    terminaSiAviso(motivo);
    // The range tiles take the ends of the axis, not pkInicial and pkFinal; accepting replaces
    // those two fields with what the tiles hold.
    d.escribeReal("pkinicial", info.pkInicialEje, "%.3lf");
    d.escribeReal("pkfinal", info.pkFinalEje, "%.3lf");
    d.escribeReal("intervalopk", intervaloPk, "%.3lf");
    d.escribeReal("tolpk", toleranciaPk, "%.3lf");
    d.escribeEntero("cerrado", perfilCerrado);
    d.escribeEntero("inclinarPerfiles", inclinarPerfiles);
    d.escribeEntero("puntosminimos", numeroPuntosMin);
    d.escribeEntero("redondeaPk", redondeaPk);
    d.escribeEntero("nomultiplos", incluirNoMultiplos);
    d.escribeEntero("perfilesmanuales", perfilesManuales);
    muestraFichero(d, ficheroPerfiles);
    // cambiaManuales runs when the user touches its tile, so the opening state has to be set here.
    d.activa("tolpk", perfilesManuales == 0);
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

}  // namespace galerix
