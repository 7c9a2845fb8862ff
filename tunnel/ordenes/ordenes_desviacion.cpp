// The centre deviation of the measured profiles: the circle fitted to each
// profile, its centre's offset from the axis, height above the grade line,
// coordinates and radius; listed, and drawn on request. The sheet classes
// are included before the commands' geometry, whose point type differs from
// the road library's they use.
#include "models/evaluador_rasante.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/ordenes/contexto.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/dibujo/captura_contorno.h"
#include "tunnel/model/colocador_seccion.h"
#include "tunnel/model/configuracion_tunel.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/dibujo/dibujo_hojas.h"
#include "tunnel/model/peralte_tunel.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rasante_tunel.h"
#include "tunnel/model/transversales.h"
#include "tunnel/model/trazado_tunel.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/geometria_ordenes.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/dialogos_desviacion.h"
#include "tunnel/ordenes/dialogos_dibujo.h"
#include "tunnel/ordenes/galerix.h"
#include "tunnel/ordenes/ordenes_desviacion.h"
#include "tunnel/base/polilinea.h"
#include "tunnel/base/progreso.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace galerix {

// Builds one row per usable profile, in the order of the list. The circle is fitted in the
// profile's own frame, offset from the axis and height above the grade line, and its centre is
// then placed in plan with the axis point and azimuth. Profiles out of range or without axis,
// grade or circle are skipped, so there may be fewer rows than profiles.
std::vector<FilaDesviacion> calculaFilasDesviacion(const ListaTransversales& lista, double pkInicial, double pkFinal,
                                                   const EjeTransformado& eje, const EvaluadorRasante& rasante) {
    std::vector<FilaDesviacion> filas;
    iniciaProgreso(getMensaje(CAT_TUNEL, 1, 49));
    const int n = lista.getNumTransversales();
    for (const Transversal& t : lista.transversales) {
        pasoProgreso(n);
        const double pk = t.getPK();
        // Both ends of the range are included, and an inverted range gives no rows. The grade must
        // cover the chainage before getCota is asked for it below.
        if (pkFinal < pkInicial || pk < pkInicial || pk > pkFinal || !rasante.contiene(pk))
            continue;
        double x = 0, y = 0, azimut = 0;
        if (!eje.getPunto(pk, x, y) || !eje.getAzimut(pk, azimut))
            continue;
        const double cota = rasante.getCota(pk);
        std::vector<Punto2D> puntos;
        // Elevations are reduced to the grade line: a point at 105.2 over a grade of 100 is fitted
        // at height 5.2. The fitted centre is therefore also a height above grade, and situaCentro
        // needs cota to return to elevations.
        for (int i = 0; i < t.getNumPuntos(); ++i)
            puntos.push_back({t.getPunto(i).desplazamiento, t.getPunto(i).cota - cota});
        // A profile with no circle to fit is left out of the listing.
        const AjusteCircular a = ajustaCirculo(puntos);
        if (!a.ajustado)
            continue;
        const Punto3D c = situaCentro(a, {x, y}, azimut, cota);
        // The values go in by position: chainage, offset, height above grade, the three
        // coordinates, radius. Reordering the fields of the row would mix them up without an
        // error, as all are doubles.
        filas.push_back({pk, a.desplazamiento, a.altura, c.x, c.y, c.z, a.radio});
    }
    terminaProgreso();
    return filas;
}

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

// Returns the moved copy without drawing it, so that the caller can also measure its area.
Polilinea polilinea(const Traza& t, double dx, double dy, const char* capa) {
    Polilinea p = polilineaDeTrazaEn(t, dx, dy);
    p.setCapa(capa);
    return p;
}

// The cross at the axis point: 1 below to 2 above, 1 left to 1 right.
void cruz(double x, double y) {
    const ads_point a = {x, y - 1, 0}, b = {x, y + 2, 0}, c = {x - 1, y, 0}, d = {x + 1, y, 0};
    creaLinea(a, b);
    creaLinea(c, d);
}

}  // namespace

namespace {

// What one listed profile draws: its points, the design at its chainage
// (E at the origin, heights above the grade line) and the box of both with
// the fitted circle, in offsets and elevations.
struct DibujoPerfil {
    // Points into the list given to dibujaDesviacion, which must stay alive and unchanged until
    // the drawing ends.
    const Transversal* transversal = nullptr;
    FilaDesviacion fila;
    double cota = 0;
    Traza teorico;
    // Holds elevations, while teorico holds heights above the grade line; cota is the difference
    // between the two.
    Extension caja;
};

}  // namespace

// Works in two passes. The first gathers the profile, design and box of each row, because the
// dialog needs them to lay out the sheets. The second, after the dialog is accepted and the point
// given, draws one cell per gathered profile. Cancelling either leaves the drawing without new
// layers or entities.
void dibujaDesviacion(const ListaTransversales& lista, const std::vector<FilaDesviacion>& filas,
                      const EjeTransformado& eje, const EvaluadorRasante& rasante) {
    Proyecto& p = getProyecto();
    const AsignacionSecciones asignaciones;
    muestraAvisos(asignaciones.getAvisos());
    auto peralte = std::make_unique<Peralte>();
    if (!p.ficheros[FP_PERALTES].empty()) {
        Aviso motivo;
        peralte->lee(p.ficheros[FP_PERALTES], motivo);
        terminaSiAviso(motivo);
    }
    const bool rodadura = EnteroConf(SECCION_TUNEL, "IncluyeRodadura", 0, 0, 0).getValor() != 0;
    // The profiles that were listed, so that the sheets count what is
    // drawn; each cell holds the profile, its design and its fitted circle.
    DialogoDibujaDesviacion d;
    std::vector<DibujoPerfil> perfiles;
    for (const FilaDesviacion& f : filas) {
        // A row carries only its chainage, so the profile it came from is looked up again.
        const int i = lista.buscaPK(f.pk);
        if (i < 0)
            continue;
        DibujoPerfil dp;
        dp.transversal = &lista.getTransversal(i);
        dp.fila = f;
        dp.cota = rasante.getCota(f.pk);
        dp.caja = getExtension(*dp.transversal);
        // The circle's height is raised to elevations to match the profile's box. With grade 100,
        // centre height 2 and radius 5 it spans 97 to 107.
        dp.caja.une(Extension(f.desplazamientoCentro - f.radioMedio, dp.cota + f.alturaCentro - f.radioMedio,
                              f.desplazamientoCentro + f.radioMedio, dp.cota + f.alturaCentro + f.radioMedio));
        double cL = 0, cR = 0;
        peralte->getPeralte(f.pk, &cL, &cR);
        Eje contorno;
        bool cerrado = false;
        // When there is no design section at this chainage, teorico stays empty; the profile is
        // still drawn, with a design area of 0.
        if (asignaciones.calculaSeccionTeorica(f.pk, cL, cR, calculaFactorCurva(1, f.pk, *eje.getEje()), rodadura,
                                               contorno, cerrado)) {
            dp.teorico = convierteEjeAPolilinea(contorno, true);
            const Extension e = calculaExtension(dp.teorico);
            if (!e.estaVacia())
                dp.caja.une(Extension(e.xmin, e.ymin + dp.cota, e.xmax, e.ymax + dp.cota));
        }
        // The dialog's profiles, its boxes and perfiles grow together, so index i means the same
        // profile in all three. The move comes last because it empties dp.
        d.transversales.anadeTransversal(*dp.transversal);
        d.cajas.push_back(dp.caja);
        perfiles.push_back(std::move(dp));
    }
    if (d.muestra() == 0)
        return;
    p.leeTituloAutor();
    d.formatos.formato = d.formato;
    d.formatos.escala = static_cast<int>(d.escala);
    d.formatos.numHojas = d.numHojas;
    d.formatos.titulo = p.titulo;
    d.formatos.comentario = p.autor;
    ads_point punto;
    if (pidePunto(nullptr, msg(1, 77), punto) != RTNORM)
        return;
    // The global qualifier picks the road library's point, which the sheet classes use; inside
    // this namespace the plain name is the commands' own type.
    const ::Punto3D insercion = {punto[0], punto[1], 0};
    creaCapa("TUNEL_DESPLAZADO", 1);
    creaCapa("TUNEL_MEDIDO", 4);
    creaCapa("TUNEL_TEORICO", 3);
    creaCapa("TUNEL_INFO", 7);
    const double h = d.alturaTexto;
    const ::Punto3D centroCaja = d.extensionPerfil.getCentro();
    iniciaProgreso(msg(1, 50));
    const int n = static_cast<int>(perfiles.size());
    for (int i = 0; i < n; ++i) {
        pasoProgreso(n);
        const DibujoPerfil& dp = perfiles[static_cast<size_t>(i)];
        const FilaDesviacion& f = dp.fila;
        const double cota = dp.cota;
        int numeroHoja = 0;
        ::Punto3D origenHoja;
        bool primera = false;
        const ::Punto3D c = d.centroCelda(i, insercion, numeroHoja, origenHoja, primera);
        // The drawing's box centred in its cell; A the axis point at the
        // grade elevation.
        const ::Punto3D b = dp.caja.getCentro();
        // Each profile is centred by its own box. With c.y = 50, centroCaja.y = 0 and b.y = 103,
        // y0 is -53: elevation 103 falls on 50, and a grade of 100 puts the axis point at 47.
        const double x0 = c.x - centroCaja.x - b.x, y0 = c.y - centroCaja.y - b.y;
        const ::Punto3D a = {x0, y0 + cota, 0};

        Polilinea medido = polilinea(convierteTransversalAPolilinea(*dp.transversal, 0), x0, y0, "TUNEL_MEDIDO");
        dibujaPolilinea(medido);
        double areaTeorica = 0;
        if (!dp.teorico.empty()) {
            // The design starts from the axis point a, since its heights are above the grade line;
            // the measured profile holds elevations and so starts from y0.
            Polilinea teorico = polilinea(dp.teorico, a.x, a.y, "TUNEL_TEORICO");
            areaTeorica = std::fabs(teorico.calculaArea());
            dibujaPolilinea(teorico);
        }
        // The point, circle and lines are created without a layer argument, so the current layer
        // has to be set before them, and changed again before the cross.
        fijaCapaActual("TUNEL_DESPLAZADO");
        const ads_point centro = {a.x + f.desplazamientoCentro, a.y + f.alturaCentro, 0};
        creaPunto(centro);
        creaCirculo(centro, f.radioMedio);
        fijaCapaActual("TUNEL_INFO");
        cruz(a.x, a.y);

        if (primera && d.formato > 0) {
            const ads_point o = {origenHoja.x, origenHoja.y, 0};
            if (d.formato == FORMATO_REJILLA) {
                // The profile frame takes the grade elevation and the centre's offset and height
                // as its lengths. Only the measured and design areas exist here, so the last two
                // stay 0.
                const double longitudes[3] = {cota, f.desplazamientoCentro, f.alturaCentro};
                const double areas[4] = {std::fabs(medido.calculaArea()), areaTeorica, 0, 0};
                d.formatos.insertaMarcoPerfil(o, f.pk, longitudes, areas);
            } else {
                d.formatos.insertaMarco(o, numeroHoja + 1, "Perfiles");
            }
        }
        const Extension relativa(dp.caja.xmin, dp.caja.ymin - cota, dp.caja.xmax, dp.caja.ymax - cota);
        RejillaPerfil rejilla("REJILLA");
        if (d.formato == FORMATO_REJILLA)
            rejilla.dibujaEjes(a, relativa, cota);
        if (d.dibujarRejilla)
            rejilla.dibujaCuadricula(a, relativa, cota);

        // The text lines under the profile, in the room kept for them.
        ColumnaTextos columna;
        columna.setCapa("TUNEL_INFO", 7);
        columna.setAltura(h);
        // The column starts 7 text heights above the bottom of the common box in this cell: with h
        // = 0.5, 3.5 above it.
        columna.setPosicion(c.x, c.y - centroCaja.y + d.extensionPerfil.ymin + 7 * h);
        char l[400];
        // The element bits choose the lines independently: 1 the chainage, 512 the centre's
        // offset, height and radius, 8 its coordinates.
        if (d.elementos & 1) {
            std::snprintf(l, sizeof l, "%s = %0.3lf", msg(1, 48), f.pk);
            columna.escribeLinea(l, 1);
        }
        if (d.elementos & 512) {
            std::snprintf(l, sizeof l, "%s = %0.3lf  %s = %0.3lf  R = %0.3lf", msg(7, 2), f.desplazamientoCentro,
                          msg(7, 3), f.alturaCentro, f.radioMedio);
            columna.escribeLinea(l, 1);
        }
        if (d.elementos & 8) {
            std::snprintf(l, sizeof l, "X = %0.3lf  Y = %0.3lf  Z = %0.3lf", f.xCentro, f.yCentro, f.zCentro);
            columna.escribeLinea(l, 1);
        }
    }
    terminaProgreso();
    muestraExtension();
}

// Checks the project's files in the order they are needed, and a failed check ends the command
// before anything is calculated. The rows are then computed once and shown, and result 2 of the
// listing draws them.
void listadoDesviacion() {
    if (!abreProyecto(false))
        return;
    DialogoDesviacion d;
    if (d.muestra() == 0)
        return;
    const Proyecto& p = getProyecto();
    if (p.ficheros[FP_EJE].empty()) {
        muestraAlerta(getMensaje(CAT_TUNEL, 1, 62));
        return;
    }
    if (p.ficheros[FP_RASANTE].empty()) {
        muestraAlerta(getMensaje(CAT_TUNEL, 1, 63));
        return;
    }
    if (!hayFicheroTrazado(p.ficheros[FP_EJE], FicheroTrazado::EJE) ||
        !hayFicheroTrazado(p.ficheros[FP_RASANTE], FicheroTrazado::RASANTE))
        return;
    if (p.ficheros[FP_MODIFICADO].empty()) {
        muestraAlerta(getMensaje(CAT_TUNEL, 6, 7));
        return;
    }
    auto lista = std::make_unique<ListaTransversales>();
    lista->lee(p.ficheros[FP_MODIFICADO]);
    if (lista->estaVacia()) {
        muestraAlerta(getMensaje(CAT_TUNEL, 6, 5));
        return;
    }
    auto ejeProyecto = std::make_unique<Eje>();
    // An axis that cannot be read or has fewer than two elements gets the same alert as one that
    // is not set.
    if (ejeProyecto->lee(p.ficheros[FP_EJE].c_str()) <= 0 || ejeProyecto->getNumElementos() < 2) {
        muestraAlerta(getMensaje(CAT_TUNEL, 1, 62));
        return;
    }
    const EjeTransformado eje(*ejeProyecto);
    Aviso motivo;
    const EvaluadorRasante rasante = creaEvaluadorRasante(p.ficheros[FP_RASANTE], motivo);
    // The reason is examined before the grade evaluator is first used.
    terminaSiAviso(motivo);
    ListadoDesviacion listado(calculaFilasDesviacion(*lista, d.pkInicial, d.pkFinal, eje, rasante));
    if (listado.muestra() != 2)
        return;
    // The drawing takes the rows, axis and grade of the listing, so both show the same figures.
    dibujaDesviacion(*lista, listado.filas(), eje, rasante);
}

}  // namespace galerix
