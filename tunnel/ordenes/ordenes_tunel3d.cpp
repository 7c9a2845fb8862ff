// The tunnel in three dimensions: the surveyed points, the measured profiles
// grouped from them, and the theoretical sections along the axis with the
// longitudinal lines joining them.
#include "models/evaluador_rasante.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/ordenes/contexto.h"
#include "tunnel/dibujo/avance_anfitrion.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/dibujo/captura_contorno.h"
#include "tunnel/model/configuracion_tunel.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/dibujo/perfiles_3d.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/trazado_tunel.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/geometria_ordenes.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/dialogos_tunel3d.h"
#include "tunnel/ordenes/galerix.h"
#include "tunnel/base/polilinea.h"
#include "tunnel/base/progreso.h"

#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <memory>
#include <vector>

namespace galerix {

namespace {

// Turns one project into 3D entities in two stages that share a list of chainages. dibujarTunel3D
// loads the axis, grade line and survey and takes the user's range and element bits from the
// dialog. The measured stage groups the points into rings, draws them and returns one mean
// chainage per ring. Those chainages, together with the section assignments, go through pksTunel3D
// to give the stations of the theoretical stage, which places an outline at each and joins
// neighbours vertex by vertex. The survey must have its chainages computed before any grouping.
const char* const kCapaMedido3D = "TUNEL3D_MEDIDO";
const char* const kCapaTeorico3D = "TUNEL3D_TEORICO";
const char* const kCapaLongitudinal3D = "TUNEL3D_LONG";

// The grouping of the dialog, whose window keeps or leaves out whole rings:
// a range read from a listing (chainages of three decimals) keeps every
// point of its first and last rings.
CalculadorPerfiles calculadorAnillos(const DialogoDibujarPerfiles3D& d) {
    // Points and profiles both take their calculator from here, so the two drawings are cut by the
    // same rings. The closed-profile flag comes from the settings, not from the dialog.
    CalculadorPerfiles calculador(d.pkInicial, d.pkFinal, 0, d.incluirNoMultiplos != 0,
                                  EnteroConf(SECCION_TUNEL, "PerfilCerrado", 0, 0, 0).getValor() != 0);
    calculador.setVentanaPorAnillos(d.intervaloPk, EnteroConf(SECCION_TUNEL, "RedondeaPk", 1, 0, 0).getValor() != 0);
    return calculador;
}

// The surveyed points of the rings of the range, in file order, drawn with
// their bit.
void puntosMedidos(const PuntosPerfil& puntos, const DialogoDibujarPerfiles3D& d) {
    // Grouping serves only to learn which points belong to the kept rings; the drawing then walks
    // the original list, which is what preserves the file order.
    CalculadorPerfiles anillos = calculadorAnillos(d);
    if (d.perfilesManuales)
        anillos.agrupaPorNombre(puntos);
    else
        anillos.agrupaPorPK(puntos, d.toleranciaPk);
    // Membership is by exact x, y and z with no tolerance, so two surveyed points with identical
    // coordinates are both drawn as soon as one of them is in a ring.
    std::set<std::tuple<double, double, double>> enAnillos;
    for (const PuntosPerfil& anillo : anillos.perfiles)
        for (const PuntoPerfil& p : anillo)
            enAnillos.emplace(p.x, p.y, p.z);
    PuntosPerfil dentro;
    for (const PuntoPerfil& p : puntos)
        if (enAnillos.count({p.x, p.y, p.z}))
            dentro.push_back(p);
    // The range has already been applied ring by ring, so the limits passed here are wide open;
    // passing the dialog's range would cut points off the first and last rings again.
    dibujaPuntosMedidos3D(dentro, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), d.elementos);
}

// The measured profiles of the dialog's range, drawn with the
// measured-profiles bit; their mean chainages.
std::vector<double> perfilesMedidos(const PuntosPerfil& puntos, const DialogoDibujarPerfiles3D& d) {
    std::vector<double> pks;
    if (puntos.empty())
        return pks;
    CalculadorPerfiles calculador = calculadorAnillos(d);
    calculador.setProgreso(avanzaProgreso);
    iniciaProgreso(getMensaje(CAT_TUNEL, 1, 49));
    ListaTransversales salida;
    // Same key and default as in calculadorAnillos, so the calculation and the ring window round
    // chainages alike.
    const bool redondear = EnteroConf(SECCION_TUNEL, "RedondeaPk", 1, 0, 0).getValor() != 0;
    if (d.perfilesManuales)
        calculador.calculaManuales(puntos, d.intervaloPk, redondear, salida);
    else
        calculador.calculaAutomaticos(puntos, d.intervaloPk, d.toleranciaPk, redondear, salida);
    terminaProgreso();
    iniciaProgreso(getMensaje(CAT_TUNEL, 1, 50));
    const int n = calculador.getNumPerfiles();
    for (int i = 0; i < n; ++i) {
        pasoProgreso(n);
        const PuntosPerfil& perfil = calculador.getPerfil(i);
        if (perfil.empty())
            continue;
        if (!calculador.anilloEnVentana(perfil))
            continue;
        const double pk = getPKMedioPuntos(perfil);
        dibujaPerfilMedido3D(perfil, d.elementos);
        // Stored whatever the element bits say, because the theoretical sections are also placed
        // at these chainages when the measured profiles themselves are not drawn.
        pks.push_back(pk);
    }
    terminaProgreso();
    return pks;
}

// The theoretical outline at the chainage in space: its vertices after the
// arcs are split and the straights densified by the step. Empty where no
// section or no grade line is.
std::vector<Punto3D> seccionEnEspacio(double pk, const DialogoDibujarPerfiles3D& d, const EjeTransformado& eje,
                                      const EvaluadorRasante& rasante, const AsignacionSecciones& asignaciones,
                                      bool& cerrada) {
    // The early returns leave cerrada untouched, so the caller has to initialise it.
    std::vector<Punto3D> r;
    double x = 0, y = 0, azimut = 0;
    // The grade line is checked first and the axis must yield both point and azimuth; a chainage
    // failing any of these gives an empty result, which the caller skips.
    if (!rasante.contiene(pk) || !eje.getPunto(pk, x, y) || !eje.getAzimut(pk, azimut))
        return r;
    Eje contorno;
    bool cerrado = false;
    if (!asignaciones.calculaSeccionTeorica(pk, 0, 0, 0, d.incluirRodadura != 0, contorno, cerrado))
        return r;
    Polilinea pl = polilineaDeTraza(convierteEjeAPolilinea(contorno, true), true);
    pl.discretizaArcos(d.intervaloLongitudinal);
    pl.densifica(d.intervaloLongitudinal);
    const double cota = rasante.getCota(pk), pendiente = rasante.getPendiente(pk);
    // A closed outline without its closing vertex: each vertex once, for
    // the points and the longitudinal lines.
    int n = pl.getNumElementos();
    // Closure is judged on the final vertices, not on the flag cerrado. With 5 vertices whose last
    // falls on the first, n drops to 4; the test n > 2 comes first, so an empty polyline is never
    // indexed.
    cerrada = n > 2 && std::fabs(pl[0].x - pl[n - 1].x) < TOLERANCIA_PLANO &&
              std::fabs(pl[0].y - pl[n - 1].y) < TOLERANCIA_PLANO;
    if (cerrada)
        --n;
    for (int i = 0; i < n; ++i)
        r.push_back(situaPuntoSeccion(pl[i].x, pl[i].y, {x, y}, azimut, cota, pendiente, d.inclinarSecciones != 0));
    return r;
}

// Walks the chainages in the order given, keeping the last usable section in anterior, so the
// longitudinal lines depend on that order.
void dibujaSecciones(const std::vector<double>& pks, const DialogoDibujarPerfiles3D& d, const EjeTransformado& eje,
                     const EvaluadorRasante& rasante, const AsignacionSecciones& asignaciones) {
    std::vector<Punto3D> anterior;
    iniciaProgreso(getMensaje(CAT_TUNEL, 1, 50));
    const int n = static_cast<int>(pks.size());
    for (double pk : pks) {
        pasoProgreso(n);
        if (!estaEnVentanaPK(pk, d.pkInicial, d.pkFinal))
            continue;
        bool cerrada = false;
        std::vector<Punto3D> seccion = seccionEnEspacio(pk, d, eje, rasante, asignaciones, cerrada);
        if (seccion.size() < 2)
            continue;
        if (d.elementos & DIBUJA3D_PUNTOS_TEORICOS) {
            fijaCapaActual(kCapaTeorico3D);
            for (const Punto3D& p : seccion) {
                const ads_point q = {p.x, p.y, p.z};
                creaPunto(q);
            }
        }
        if (d.elementos & DIBUJA3D_PERFILES_TEORICOS) {
            Polilinea pl;
            for (const Punto3D& p : seccion)
                anadeVertice3D(pl, p.x, p.y, p.z);
            // The section arrives without its repeated vertex, so the first is added again to draw
            // the last side: 4 vertices become 5.
            if (cerrada)
                anadeVertice3D(pl, seccion[0].x, seccion[0].y, seccion[0].z);
            dibujaPolilinea3D(pl, kCapaTeorico3D);
        }
        // Vertices are paired by index, which needs equal counts: two sections of 40 give 40
        // lines, while 40 against 42 give none. The first section finds anterior empty and draws
        // none either.
        if ((d.elementos & DIBUJA3D_LINEAS_TEORICAS) && anterior.size() == seccion.size()) {
            for (size_t i = 0; i < seccion.size(); ++i) {
                const ads_point a = {anterior[i].x, anterior[i].y, anterior[i].z};
                const ads_point b = {seccion[i].x, seccion[i].y, seccion[i].z};
                creaLineaEnCapa(a, b, kCapaLongitudinal3D);
            }
        }
        // Moved only after all drawing from seccion is done. Chainages skipped above do not reach
        // this line, so the next valid section is joined to the last one that did.
        anterior = std::move(seccion);
    }
    terminaProgreso();
}

}  // namespace

void dibujarTunel3D() {
    imprimeMensaje("\n%s\n", getMensaje(CAT_TUNEL, 1, 3));
    if (!abreProyecto(false))
        return;
    const Proyecto& p = getProyecto();
    if (p.ficheros[FP_SECCION_TUNEL].empty())
        return;
    if (p.ficheros[FP_EJE].empty()) {
        muestraAlerta(getMensaje(CAT_TUNEL, 6, 6));
        return;
    }
    // ejeProyecto below is a reference into this object, which therefore has to live until the
    // command ends.
    auto trazado = std::make_unique<TrazadoTunel>();
    const int leido = trazado->lee(p.ficheros[FP_EJE], p.ficheros[FP_RASANTE], p.ficheros[FP_PERALTES]);
    if (leido < 0)
        terminaSiAviso(trazado->motivo);
    // Also catches a negative result if the call above returns, so nothing continues without an
    // axis.
    if (leido <= 0) {
        muestraAviso(trazado->motivo);
        return;
    }
    const Eje& ejeProyecto = trazado->eje;
    if (ejeProyecto.getNumElementos() < 2) {
        muestraAlerta(getMensaje(CAT_TUNEL, 6, 6));
        return;
    }
    DialogoDibujarPerfiles3D d;
    // The dialog is offered the whole axis, from its first element's chainage to its last; this is
    // why at least two elements are required above.
    d.pkInicial = ejeProyecto[0].PK;
    d.pkFinal = ejeProyecto[ejeProyecto.getNumElementos() - 1].PK;
    if (d.muestra() == 0)
        return;

    const EjeTransformado eje(ejeProyecto);
    Aviso motivo;
    const EvaluadorRasante rasante = creaEvaluadorRasante(p.ficheros[FP_RASANTE], motivo);
    terminaSiAviso(motivo);
    PuntosPerfil puntos;
    if (!p.ficheros[FP_PUNTOS].empty()) {
        if (!leePuntosPerfil(p.ficheros[FP_PUNTOS], puntos)) {
            muestraAlerta(getMensaje(CAT_TUNEL, 1, 18));
            return;
        }
        AvanceAnfitrion avance;
        // Has to precede both measured drawings, since they group by chainage. The tilt option is
        // the same one later given to situaPuntoSeccion, so survey and theory follow one
        // convention.
        calculaPKPuntos(eje, rasante, d.inclinarSecciones != 0, puntos, avance);
        puntosMedidos(puntos, d);
    }

    const AsignacionSecciones asignaciones;
    muestraAvisos(asignaciones.getAvisos());
    if (d.elementos & DIBUJA3D_PERFILES_MEDIDOS)
        creaCapa(kCapaMedido3D, 4);
    // Without a points file puntos is empty and so is this list; the theoretical stage still runs,
    // on whatever stations pksTunel3D supplies.
    std::vector<double> pks = perfilesMedidos(puntos, d);

    creaCapa(kCapaTeorico3D, 3);
    creaCapa(kCapaLongitudinal3D, 3);
    std::vector<TramoParaguas> tramos;
    // Every assignment contributes an entry, with length 0 where it has no umbrella, so its
    // chainage still reaches pksTunel3D.
    for (const AsignacionSeccion& a : asignaciones.getLista())
        tramos.push_back({a.pk, a.tieneParaguas() ? a.longitudParaguas : 0.0});
    const bool teoricos = (d.elementos &
                           (DIBUJA3D_PUNTOS_TEORICOS | DIBUJA3D_PERFILES_TEORICOS | DIBUJA3D_LINEAS_TEORICAS)) != 0;
    pks = pksTunel3D(pks, d.pkInicial, d.pkFinal, tramos, teoricos);
    if (teoricos)
        dibujaSecciones(pks, d, eje, rasante, asignaciones);
    terminaProgreso();
}

}  // namespace galerix
