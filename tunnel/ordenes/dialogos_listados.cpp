/*
 * Computes the rows of the point, area and volume listings from the files named in the project,
 * shows them in dialogs and hands the same rows to printing. The set-up dialog comes first for
 * areas and volumes: it fixes the chainage range and limits and stores the measured file in the
 * project, from where the listing reads it again. Both listings then go through one traversal that
 * loads road and profiles and calls back once for a visited profile to add its row. Points are
 * measured one by one against the same road data. A failed reading ends a listing with 0 before
 * its dialog opens.
 */
#include "tunnel/ordenes/dialogos_listados.h"

#include "models/peralte.h"
#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/configuracion_tunel.h"
#include "tunnel/model/cubicacion.h"
#include "tunnel/model/eje_tunel.h"
#include "tunnel/model/perfiles_medidos.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rasante_tunel.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/model/trazado_tunel.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/progreso.h"
#include "tunnel/base/selector_fichero.h"

#include <memory>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

// The road of the project: axis, grade line and cant, read as the listings
// need them; false (after telling why) when one is missing or unreadable.
struct Carretera {
    std::unique_ptr<Eje> eje = std::make_unique<Eje>();
    Rasante rasante;
    ejes::Peralte peralte;

    // Reads axis, grade line and cant in that order and stops at the first failure, so the user
    // gets one reason at a time. alertaPeralte only chooses how an unreadable cant file is told:
    // by an alert or by a plain message. The result is false either way.
    bool lee(bool alertaPeralte) {
        const Proyecto& p = getProyecto();
        if (p.ficheros[FP_EJE].empty()) {
            muestraAlerta(msg(1, 62));
            return false;
        }
        if (!hayFicheroTrazado(p.ficheros[FP_EJE], FicheroTrazado::EJE))
            return false;
        Aviso motivo;
        const int vertices = leeEje(*eje, p.ficheros[FP_EJE], motivo);
        // motivo is dealt with before the count is looked at, so a specific reason comes ahead of
        // the general alert below.
        terminaSiAviso(motivo);
        if (vertices <= 0) {
            muestraAlerta(msg(1, 34));
            return false;
        }
        if (p.ficheros[FP_RASANTE].empty()) {
            muestraAlerta(msg(1, 63));
            return false;
        }
        if (!hayFicheroTrazado(p.ficheros[FP_RASANTE], FicheroTrazado::RASANTE))
            return false;
        const int leidos = rasante.lee(p.ficheros[FP_RASANTE], motivo);
        terminaSiAviso(motivo);
        if (leidos <= 0) {
            muestraAlerta(msg(1, 35));
            return false;
        }
        if (!hayFicheroTrazado(p.ficheros[FP_PERALTES], FicheroTrazado::PERALTES))
            return false;
        if (!peralte.lee(p.ficheros[FP_PERALTES])) {
            if (alertaPeralte)
                muestraAlerta(msg(1, 36));
            else
                escribeMensaje(msg(1, 36));
            return false;
        }
        return true;
    }
};

void llenaLista(ImplDialogoDCL& d, const std::vector<std::string>& lineas) {
    d.iniciaLista("lista", 3, 0);
    for (const std::string& l : lineas)
        d.anadeLista(l.c_str());
    d.terminaLista();
}

// The cast from client_data is unchecked: each print callback may be registered only with an
// object of the class it names. It prints the rows already computed and does not close the dialog.
void imprimePuntos(ads_callback_packet* p) {
    imprimeListadoPuntos(static_cast<ListadoPuntos*>(p->client_data)->puntos);
}
void imprimeAreas(ads_callback_packet* p) {
    imprimeListadoAreas(static_cast<ListadoAreas*>(p->client_data)->resultados);
}
void imprimeVolumenes(ads_callback_packet* p) {
    imprimeListadoVolumenes(static_cast<ListadoVolumenes*>(p->client_data)->resultados);
}

DialogoConfigListadoAreas* configDe(ads_callback_packet* p) {
    return static_cast<DialogoConfigListadoAreas*>(p->client_data);
}

void aceptaConfig(ads_callback_packet* p) {
    CallBackDCL c(p);
    if (configDe(p)->acepta(c))
        c.terminaDialogo(1);
}

void eligeFicheroPerfiles(ads_callback_packet* p) {
    DialogoConfigListadoAreas* d = configDe(p);
    CallBackDCL c(p);
    // The selector works on a copy, so ficheroPerfiles changes only when a file was really chosen.
    std::string ruta = d->ficheroPerfiles;
    if (pideFicheroAbrir(msg(6, 1), ruta, "tra")) {
        d->ficheroPerfiles = ruta;
        // The tile shows the bare name while the field keeps the whole path, which acepta needs to
        // check the folder.
        c.escribeTexto("fichero", getNombreFichero(ruta).c_str());
    }
    d->cargaFichero(c);
}

// The measured profiles of the project; empty (after the alert) when there
// are none.
bool leePerfiles(ListaTransversales& lista) {
    escribeMensaje(msg(6, 4));
    const std::string& ruta = getProyecto().ficheros[FP_MODIFICADO];
    // With no file named the list just stays empty, so a missing name, a failed reading and a file
    // without profiles all end in the one alert below.
    if (!ruta.empty())
        lista.lee(ruta);
    if (lista.estaVacia()) {
        muestraAlerta(msg(6, 5));
        return false;
    }
    return true;
}

// Shared by the point loop and the profile traversal, so both move the meter and check for an
// interruption at each step.
void progreso(int i, int n) {
    avanzaProgreso(i, n);
    compruebaInterrupcion();
}

}  // namespace

int ListadoPuntos::muestra() {
    const Proyecto& p = getProyecto();
    Carretera c;
    if (!c.lee(true))
        return 0;
    if (p.ficheros[FP_PUNTOS].empty()) {
        muestraAlerta(msg(1, 64));
        return 0;
    }
    PuntosPerfil leidos;
    leePuntosPerfil(p.ficheros[FP_PUNTOS], leidos);
    const AsignacionSecciones asignaciones;
    muestraAvisos(asignaciones.getAvisos());
    const EjeTransformado ejeT(*c.eje);
    // muestra may be called again on the same object; without this the new rows would follow the
    // old ones.
    puntos.clear();
    iniciaProgreso(msg(1, 37));
    const int n = static_cast<int>(leidos.size());
    for (int i = 0; i < n; ++i) {
        progreso(i, n);
        const PuntoPerfil& q = leidos[static_cast<size_t>(i)];
        // The axis is given both transformed and as read, and the section assignments are built
        // once before the loop because they serve for the whole list of points.
        const MedidaPunto m = midePunto(q.x, q.y, q.z, ejeT, *c.eje, c.rasante, c.peralte, asignaciones);
        PuntoListado l;
        l.nombre = q.nombre;
        l.codigo = q.codigo;
        l.x = q.x;
        l.y = q.y;
        l.z = q.z;
        // The flags are copied along with the numbers, since a 0 alone could not tell a missing
        // measure from a real one.
        l.enEje = m.enEje;
        l.pk = m.pk;
        l.desplazamiento = m.desplazamiento;
        l.conCota = m.conCota;
        l.difCota = m.difCota;
        l.conDesviacion = m.conDesviacion;
        l.desviacion = m.desviacion;
        puntos.push_back(l);
    }
    terminaProgreso();

    DialogoDCL d("Tuneles", "ListadoDePuntos");
    d.setAccion("imprimir", imprimePuntos, this);
    std::vector<std::string> lineas;
    for (const PuntoListado& l : puntos)
        lineas.push_back(lineaListaPunto(l));
    llenaLista(d, lineas);
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

// Starts from the stored settings, with 5 and -10 as the defaults of epsilonMaximo and cotaClip.
// The range is only provisional: cargaFichero replaces it when the file has profiles.
DialogoConfigListadoAreas::DialogoConfigListadoAreas()
    : pkInicial(RealConf(SECCION_TUNEL, "PkInicial", 0, 0, 0).getValor()),
      pkFinal(RealConf(SECCION_TUNEL, "PkFinal", 0, 0, 0).getValor()),
      epsilonMaximo(RealConf(SECCION_TUNEL, "EpsilonMax", 5, 0, 0).getValor()),
      cotaClip(RealConf(SECCION_TUNEL, "CotaClip", -10, 0, 0).getValor()),
      incluirRodadura(EnteroConf(SECCION_TUNEL, "IncluyeRodadura", 0, 0, 0).getValor()) {}

int DialogoConfigListadoAreas::muestra(const char* dialogo) {
    const Proyecto& p = getProyecto();
    ficheroPerfiles = p.ficheros[FP_MODIFICADO];
    if (p.ficheros[FP_EJE].empty()) {
        muestraAlerta(msg(1, 62));
        return 0;
    }
    if (!hayFicheroTrazado(p.ficheros[FP_EJE], FicheroTrazado::EJE))
        return 0;
    // Read only as a check, so that an unusable axis is reported before the user fills in the
    // dialog; recorre reads it again for the listing.
    auto eje = std::make_unique<Eje>();
    Aviso motivo;
    const int vertices = leeEje(*eje, p.ficheros[FP_EJE], motivo);
    terminaSiAviso(motivo);
    if (vertices <= 0) {
        muestraAlerta(msg(1, 34));
        return 0;
    }
    DialogoDCL d("Tuneles", dialogo);
    d.setAccion("aceptar", aceptaConfig, this);
    d.setAccion("botonFichero", eligeFicheroPerfiles, this);
    cargaFichero(d);
    d.escribeReal("epsilonmaximo", epsilonMaximo, "%.3lf");
    d.escribeReal("cotaClip", cotaClip, "%.3lf");
    d.escribeEntero("incluirrodadura", incluirRodadura ? 1 : 0);
    d.escribeTexto("fichero", ficheroPerfiles.empty() ? "" : getNombreFichero(ficheroPerfiles).c_str());
    d.activa("aceptar", !ficheroPerfiles.empty());
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

void DialogoConfigListadoAreas::cargaFichero(ImplDialogoDCL& d) {
    // Emptied first, so that no profiles of the previous file remain when the new name is empty.
    transversales.borra();
    if (!ficheroPerfiles.empty()) {
        transversales.lee(ficheroPerfiles);
        // Without profiles there is no range to show, and the chainages keep their previous
        // values.
        if (!transversales.estaVacia()) {
            const auto rango = transversales.getRangoPK();
            pkInicial = rango.first;
            pkFinal = rango.second;
            d.escribeReal("pkinicial", pkInicial, "%.3lf");
            d.escribeReal("pkfinal", pkFinal, "%.3lf");
        }
    }
    // The button depends on a file being named, not on its contents; a file without profiles is
    // refused later by leePerfiles.
    d.activa("aceptar", !ficheroPerfiles.empty());
}

bool DialogoConfigListadoAreas::acepta(ImplDialogoDCL& d) {
    Proyecto& p = getProyecto();
    // The project keeps file names only: a file of another folder would be
    // looked for in the project's folder next time.
    if (!p.estaEnDirectorio(ficheroPerfiles)) {
        muestraAlerta(msg(3, 4));
        return false;
    }
    d.leeReal(pkInicial, "pkinicial");
    d.leeReal(pkFinal, "pkfinal");
    d.leeReal(epsilonMaximo, "epsilonmaximo");
    d.leeReal(cotaClip, "cotaClip");
    // These settings are written before the project is saved, so they are kept even when the
    // saving fails.
    RealConf(SECCION_TUNEL, "PkInicial", 0, 0, 0).setValor(pkInicial);
    RealConf(SECCION_TUNEL, "PkFinal", 0, 0, 0).setValor(pkFinal);
    RealConf(SECCION_TUNEL, "EpsilonMax", 5, 0, 0).setValor(epsilonMaximo);
    d.leeEntero(incluirRodadura, "incluirrodadura");
    EnteroConf(SECCION_TUNEL, "IncluyeRodadura", 0, 0, 0).setValor(incluirRodadura);
    // A project that cannot be written still lists the measured profiles it
    // already names.
    Avisos avisos;
    const int guardado = p.guardaPerfilesMedidos(ficheroPerfiles, avisos);
    muestraAvisos(avisos);
    // A result of 0 gives false, and aceptaConfig then leaves the dialog open after the notices
    // have been shown.
    return guardado != 0;
}

// Loads road, profiles and section assignments, in that order, before the first visit, so a false
// result means that visita was never called and the caller has no rows to show. The measured file
// is the one named in the project, not a path from the set-up, which is why acepta must have
// stored it.
bool ParametrosListado::recorre(const VisitaPerfil& visita) const {
    Carretera c;
    if (!c.lee(false))
        return false;
    ListaTransversales lista;
    if (!leePerfiles(lista))
        return false;
    const AsignacionSecciones asignaciones;
    muestraAvisos(asignaciones.getAvisos());
    iniciaProgreso(msg(1, 49));
    // The visits take place inside this call, so the caller's rows are complete when it returns.
    // incluirRodadura is kept as an integer for the tile and the setting and becomes a bool here.
    recorrePerfiles(lista, *c.eje, c.rasante, c.peralte, asignaciones, {pkInicial, pkFinal, incluirRodadura != 0},
                    progreso, visita);
    terminaProgreso();
    return true;
}

int ListadoAreas::muestra() {
    // Cleared before the visits because surfaces run between profiles: rows left from an earlier
    // call would be joined to the new ones.
    resultados.clear();
    // Only the profile's chainage and developed length are needed here, so the elevation, contour
    // and closed flag of the visit go unnamed.
    if (!recorre([this](const Transversal& t, double, const Eje&, bool) {
            anadeFilaArea(resultados, t.getPK(), getLongitud(t));
        }))
        return 0;

    DialogoDCL d("Tuneles", "ListadoAreas");
    d.setAccion("imprimir", imprimeAreas, this);
    llenaLista(d, lineasListaAreas(resultados));
    // The totals are taken from the rows just listed, so the figures shown and the rows to print
    // agree.
    d.escribeTexto("perimetroTotal",
                   plataforma::formatea("%s: %0.3lf m", msg(1, 102), totalPerimetro(resultados)).c_str());
    d.escribeTexto("areaTotal",
                   plataforma::formatea("%s: %0.3lf m²", msg(1, 103), totalSuperficie(resultados)).c_str());
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

int ListadoVolumenes::muestra() {
    resultados.clear();
    if (!recorre([this](const Transversal& t, double z, const Eje& contorno, bool cerrado) {
            // Areas are measured against the design contour passed to the visit, under the limits
            // copied from the set-up. The three results then go to the row in the order outside,
            // inside, excavated.
            const AreasPerfil a = calculaAreasPerfil(t, z, contorno, cerrado, epsilonMaximo, cotaClip,
                                                     incluirRodadura != 0);
            anadeFilaVolumen(resultados, t.getPK(), a.fuera, a.dentro, a.excavada);
        }))
        return 0;

    DialogoDCL d("Tuneles", "ListadoDeVolumenes");
    d.setAccion("imprimir", imprimeVolumenes, this);
    llenaLista(d, lineasListaVolumenes(resultados));
    // Ties each tile to its message number and its total; another total needs one more line here
    // and a tile of that name in the dialog.
    const struct {
        const char* clave;
        int mensaje;
        double valor;
    } totales[] = {{"totalvsobreex", 85, totalVolumenFuera(resultados)},
                   {"totalvex", 86, totalVolumenDentro(resultados)},
                   {"totalexcavado", 105, totalVolumenExcavado(resultados)}};
    for (const auto& t : totales)
        d.escribeTexto(t.clave, plataforma::formatea("%s: %0.3lf m³", msg(1, t.mensaje), t.valor).c_str());
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

}  // namespace galerix
