// The profile drawing command: each measured profile (or each theoretical
// profile every interval) drawn over its theoretical section, with the
// deviations of its points, its texts and areas, laid out in one block or
// on framed sheets at the chosen scale.
#include "models/transversal.h"
#include "platform/texto.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/ordenes/contexto.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/dibujo/captura_contorno.h"
#include "tunnel/model/colocador_seccion.h"
#include "tunnel/model/cubicacion.h"
#include "tunnel/dibujo/dibujo_desviacion.h"
#include "tunnel/dibujo/dibujo_secciones.h"
#include "tunnel/dibujo/dibujo_hojas.h"
#include "tunnel/model/perfiles_dibujo.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/trazado_tunel.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/dialogo_dibujar_perfiles.h"
#include "tunnel/ordenes/galerix.h"
#include "tunnel/base/polilinea.h"
#include "tunnel/base/progreso.h"

#include <cmath>
#include <vector>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

// Room between the cells of the continuous layout and between sheets.
constexpr double SEPARACION_CELDAS = 0.1;
// Both separations are fractions of the cell or sheet size, not drawing lengths: a sheet 10 wide
// repeats every 10.5.
constexpr double SEPARACION_HOJAS = 0.05;

// The trace is in section coordinates, measured from the axis point, so dx and dy must be that
// point's position in the drawing.
void dibujaTraza(const Traza& t, double dx, double dy, const char* capa) {
    Polilinea p = polilineaDeTrazaEn(t, dx, dy);
    p.setCapa(capa);
    dibujaPolilinea(p);
}

std::string dato(int g, int n, double v) { return plataforma::formatea("%s = %0.3lf", msg(g, n), v); }

}  // namespace

// Runs in three stages: the project files are checked and read, the dialog and base point fix the
// layout, then one loop draws each chosen profile completely before the next. Every early return
// comes before the layers are created and the loop starts.
void dibujarPerfiles() {
    if (!abreProyecto(false))
        return;
    Proyecto& proyecto = getProyecto();
    if (proyecto.ficheros[FP_EJE].empty()) {
        muestraAlerta(msg(1, 62));
        return;
    }
    if (proyecto.ficheros[FP_RASANTE].empty()) {
        muestraAlerta(msg(1, 63));
        return;
    }
    TrazadoTunel trazado;
    const int leido = trazado.lee(proyecto.ficheros[FP_EJE], proyecto.ficheros[FP_RASANTE],
                                  proyecto.ficheros[FP_PERALTES]);
    if (leido < 0)
        terminaSiAviso(trazado.motivo);
    // A negative result also ends here if terminaSiAviso comes back, so nothing below works with
    // an alignment that was not read.
    if (leido <= 0) {
        muestraAviso(trazado.motivo);
        return;
    }
    if (proyecto.ficheros[FP_ASIGNACION].empty()) {
        muestraAlerta(msg(1, 22));
        return;
    }
    // Cant is optional, unlike the axis, the grade line and the assignment: without its file both
    // cants stay 0 and their text is left out.
    const bool hayPeraltes = !proyecto.ficheros[FP_PERALTES].empty();

    DialogoDibujarPerfiles d;
    d.ficheroPerfiles = proyecto.ficheros[FP_MODIFICADO];
    d.pkInicialEje = trazado.eje.getPKInicial();
    d.pkFinalEje = trazado.eje.getPKFinal();
    if (!d.muestra())
        return;
    // A reference into the dialog's own object, so d has to outlive every frame inserted through
    // it.
    FormatosHoja& formatos = d.formatos;
    formatos.formato = d.formato;
    formatos.escala = d.escala;
    proyecto.leeTituloAutor();
    formatos.titulo = proyecto.titulo;
    formatos.comentario = proyecto.autor;

    // The profiles drawn: those of the range, in list order.
    std::vector<int> perfiles;
    for (int i = 0; i < d.transversales.getNumTransversales(); ++i) {
        const double pk = d.transversales.getTransversal(i).getPK();
        // Both ends are included: with profiles at 10, 20 and 30, a range of 10 to 20 keeps the
        // first two. A reversed range keeps none.
        if (d.pkFinal >= d.pkInicial && pk >= d.pkInicial && pk <= d.pkFinal)
            perfiles.push_back(i);
    }

    ads_point base;
    imprimeMensaje("\n");
    if (pidePunto(nullptr, msg(1, 77), base) != RTNORM)
        return;

    const AsignacionSecciones asignaciones;
    muestraAvisos(asignaciones.getAvisos());
    creaCapa("TUNEL_TEORICO", 3);
    creaCapa("TUNEL_MEDIDO", 4);
    creaCapa("TUNEL_COTAS", 7);
    creaCapa("TUNEL_INFO", 7);
    creaCapa("TUNEL_ACOTACION", 6);

    // The cells: the profile box in every cell, the continuous block of
    // profiles or the drawing area of each sheet; the sheets in rows of
    // the chosen number of columns.
    const Extension caja = d.extensionPerfil;
    const double w = anchoExtension(caja), h = altoExtension(caja);
    const bool rejilla = d.formato == FORMATO_REJILLA;
    RejillaPerfil marcoRejilla("REJILLA");
    marcoRejilla.alturaTexto = d.alturaTexto;
    const Extension cajaRejilla = marcoRejilla.getMarco(caja);
    DistribucionHoja celdas(0, 0, 1);
    celdas.setSentidos(0, 1);
    double anchoHoja = 0, altoHoja = 0;
    // The continuous block hangs down and to the right from the base point. Each cell is 10%
    // larger than the profile box, with the excess split into equal margins: a box 20 wide gives a
    // cell of 22 with 1 on each side. Seven profiles in 3 columns need 3 rows, which is why the
    // division is done in double before rounding up.
    if (d.formato == 0) {
        const double anchoCelda = w * (1 + SEPARACION_CELDAS), altoCelda = h * (1 + SEPARACION_CELDAS);
        celdas.setFilas(std::ceil(static_cast<double>(perfiles.size()) / std::max(d.columnas, 1)));
        celdas.setColumnas(std::max(d.columnas, 1));
        celdas.setCelda(w, h);
        celdas.setMargenes((anchoCelda - w) / 2, (altoCelda - h) / 2);
        celdas.hoja = Extension(base[0], base[1] - celdas.filas * altoCelda, base[0] + celdas.columnas * anchoCelda,
                                base[1]);
    } else if (rejilla) {
        // The cell is sized from the grid's frame, not the bare profile box; the centring in the
        // loop must use the same box or the drawing would sit off centre.
        celdas.centraCelda(anchoExtension(cajaRejilla), altoExtension(cajaRejilla), d.areaDibujo);
    } else {
        celdas.ajustaCeldas(w, h, d.areaDibujo);
    }
    if (d.formato != 0) {
        anchoHoja = anchoExtension(d.hoja);
        altoHoja = altoExtension(d.hoja);
    }
    // The minimum of 1 keeps the divisions by porHoja valid when the layout yields no whole row or
    // column. Only the continuous layout without profiles can give 0.
    const int porHoja = d.formato == 0
                            ? static_cast<int>(perfiles.size())
                            : std::max(1, static_cast<int>(celdas.filas) * static_cast<int>(celdas.columnas));
    // Division rounded up: 10 profiles at 4 per sheet give (10 + 3) / 4 = 3 sheets. The total is
    // stored in formatos before the loop inserts the first frame.
    const int hojas = porHoja > 0 ? static_cast<int>((perfiles.size() + porHoja - 1) / porHoja) : 0;
    formatos.numHojas = hojas;
    DistribucionHoja reparto(std::max(d.numColumnas, 1), 1);

    iniciaProgreso(msg(1, 50));
    const int total = static_cast<int>(perfiles.size());
    for (int n = 0; n < total; ++n) {
        compruebaInterrupcion();
        avanzaProgreso(n, total);
        const Transversal& t = d.transversales.getTransversal(perfiles[static_cast<size_t>(n)]);
        const double pk = t.getPK();

        // a. Its sheet and cell.
        const int numHoja = d.formato == 0 ? 0 : n / porHoja;
        // With 4 cells per sheet, profile n = 9 goes to sheet 2, cell 1, both counted from 0.
        const int celda = d.formato == 0 ? n : n % porHoja;
        double hx = base[0], hy = base[1];
        if (d.formato != 0) {
            int fila = 0, columna = 0;
            reparto.getFilaColumna(numHoja, fila, columna);
            hx += columna * anchoHoja * (1 + SEPARACION_HOJAS);
            // Rows of sheets go downwards, hence the subtraction.
            hy -= fila * altoHoja * (1 + SEPARACION_HOJAS);
        }
        const Punto3D centro = celdas.getCentroCelda(celda);
        // Subtracting the box's centre centres the box, not the axis, in its cell: a box from -10
        // to 14 has its centre at 2, so in a cell centred at 50 the axis falls at 48. The base
        // point is added only for sheets, because the continuous cells were already laid out from
        // it.
        const Punto3D medio = rejilla ? cajaRejilla.getCentro() : caja.getCentro();
        // The axis point of the profile in the drawing.
        const double ox = (d.formato == 0 ? 0 : hx) + centro.x - medio.x;
        const double oy = (d.formato == 0 ? 0 : hy) + centro.y - medio.y;

        // b. Its grade-line elevation.
        double z = 0;
        // A profile off the grade line is skipped, but its cell stays empty because positions
        // follow n; later profiles do not move up.
        if (!trazado.rasante.getCota(pk, &z))
            continue;

        // c. Cant and curve factor; the measured profile.
        double izquierdo = 0, derecho = 0;
        if (hayPeraltes)
            trazado.peralte.getPeralte(pk, &izquierdo, &derecho);
        const double f = calculaFactorCurva(1, pk, trazado.eje);
        Traza medido = convierteTransversalAPolilinea(t, z);
        AreasPerfil areas;
        double areaTeorica = 0;

        // d. The theoretical section, the deviations and the areas.
        Eje contorno;
        bool cerrado = false;
        const bool hayTeorica = asignaciones.calculaSeccionTeorica(pk, izquierdo, derecho, f, d.incluirRodadura != 0,
                                                                   contorno, cerrado);
        if (hayTeorica) {
            // The areas exactly as the volume listing gives them.
            areas = calculaAreasPerfil(t, z, contorno, cerrado, d.epsilonMaximo, d.cotaClip, d.incluirRodadura != 0);
            Traza teorico;
            areaTeorica = trazasComparadas(t, z, contorno, cerrado, d.epsilonMaximo, d.cotaClip, d.incluirRodadura != 0,
                                           medido, teorico);
            // The points are filtered with medido after trazasComparadas has received it, so this
            // block cannot move above that call. The transformed axis is built on the address of
            // contorno, which must stay alive while et is used.
            if (t.getNumPuntos() > 0) {
                std::vector<CotaDesviacion> cotas;
                const EjeTransformado et(&contorno);
                calculaCotasDesviacion(filtraTransversal(t, z, medido), z, d.cotaClip, et, d.elementos, cotas);
                dibujaCotasDesviacion(cotas, ox, oy, d.alturaTexto, d.elementos);
            }
            dibujaTraza(teorico, ox, oy, "TUNEL_TEORICO");
        } else {
            // With no theoretical section to compare against, the only area available is the one
            // enclosed by the measured profile itself; areaTeorica stays 0.
            Polilinea p;
            for (const VerticeTraza& v : medido) {
                VerticePolilinea w2;
                w2.x = v.x;
                w2.y = v.y;
                p.anade(w2);
            }
            areas.excavada = p.calculaArea();
        }

        // e. The measured profile.
        if (medido.size() >= 2)
            dibujaTraza(medido, ox, oy, "TUNEL_MEDIDO");

        // f. The frame of a new sheet.
        if (d.formato != 0 && celda == 0) {
            ads_point esquina = {hx, hy, 0};
            if (rejilla) {
                // Only the elevation is known here; the other two lengths are passed as having no
                // value. The areas below go by position: outside, inside, theoretical, excavated.
                const double longitudes[3] = {z, LONGITUD_SIN_VALOR, LONGITUD_SIN_VALOR};
                const double a[4] = {areas.fuera, areas.dentro, areaTeorica, areas.excavada};
                formatos.insertaMarcoPerfil(esquina, pk, longitudes, a);
                marcoRejilla.dibujaEjes({ox, oy, 0}, caja, z);
                if (d.dibujarRejilla)
                    marcoRejilla.dibujaCuadricula({ox, oy, 0}, caja, z);
            } else {
                formatos.insertaMarco(esquina, numHoja + 1, "Perfiles");
            }
        }

        // g. The texts under the profile.
        if (!rejilla) {
            ColumnaTextos c;
            c.setCapa("TUNEL_INFO", 7);
            c.setAltura(d.alturaTexto);
            // The column starts seven text heights above the bottom of the profile box: with ymin
            // = -2 and a height of 0.1, at oy - 1.3.
            c.setPosicion(ox, oy + caja.ymin + 7 * d.alturaTexto);
            std::string linea;
            // Joins the chosen items into a single line, with three spaces between them and none
            // before the first.
            auto anade = [&linea](const std::string& s) { linea += (linea.empty() ? "" : "   ") + s; };
            // Each bit of elementos turns on one item: 1 chainage, 2 elevation, 4 cants, 8 axis
            // coordinates, 16 areas. A value of 19 (16 + 2 + 1) writes chainage and elevation on
            // the first line and the areas below. The same mask is passed to the deviation
            // drawing, so a changed bit affects both.
            if (d.elementos & 1)
                anade(dato(1, 48, pk));
            if (d.elementos & 2)
                anade(dato(1, 44, z));
            if ((d.elementos & 4) && hayPeraltes)
                anade(plataforma::formatea("%s = %0.3lf / %0.3lf", msg(1, 45), izquierdo, derecho));
            c.escribeLinea(linea, 1);
            if (d.elementos & 8) {
                Punto3D p;
                double azimut = 0;
                // Offset 0 asks for the point on the axis itself; if the axis has none at this
                // chainage, the line is omitted.
                if (trazado.eje.getPuntoEnPK(pk, 0, p, azimut))
                    c.escribeLinea(plataforma::formatea("%s = %0.3lf, %0.3lf m ", msg(1, 47), p.x, p.y), 1);
            }
            if (d.elementos & 16) {
                // Outside, inside and theoretical areas mean something only against a section;
                // without one just the excavated area is written.
                if (hayTeorica) {
                    c.escribeLinea(plataforma::formatea("%s m2   %s m2", dato(1, 51, areas.fuera).c_str(),
                                                        dato(1, 52, areas.dentro).c_str()),
                                   1);
                    c.escribeLinea(plataforma::formatea("%s m2   %s m2", dato(1, 53, areaTeorica).c_str(),
                                                        dato(1, 54, areas.excavada).c_str()),
                                   1);
                } else {
                    c.escribeLinea(dato(1, 54, areas.excavada) + " m2", 1);
                }
            }
        }

        // h. The cross at the axis point, the section's name and key points.
        creaCapa("TUNEL_INFO", 7);
        // The arms have fixed lengths in drawing units, independent of the text height, and the
        // vertical one reaches further up (2) than down (1).
        ads_point a = {ox, oy - 1, 0}, b = {ox, oy + 2, 0};
        creaLinea(a, b);
        ads_point c0 = {ox - 1, oy, 0}, c1 = {ox + 1, oy, 0};
        creaLinea(c0, c1);
        Punto3D e, r, p;
        // Name and key points depend on the assignment giving reference vectors at this chainage,
        // not on hayTeorica. An empty name is passed as null.
        if (asignaciones.getVectoresReferencia(pk, e, r, p)) {
            const std::string nombre = asignaciones.getNombreSeccion(pk);
            dibujaPuntosReferencia(e, r, p, ox, oy, 0, d.alturaTexto, nombre.empty() ? nullptr : nombre.c_str());
        }
    }
    terminaProgreso();
    muestraExtension();
}

}  // namespace galerix
