// Two cross-section files of one tunnel compared: areas between the profiles
// at the common chainages, volumes between them, and the two profiles drawn
// over each other with the differences labelled. The sheet classes are
// included before anything else of the commands, for the road library's
// point they use.
#include "tunnel/dibujo/dibujo_comparacion.h"
#include "tunnel/dibujo/dibujo_desviacion.h"
#include "tunnel/dibujo/dibujo_hojas.h"
#include "tunnel/model/transversales.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/dialogos_comparacion.h"
#include "tunnel/ordenes/dialogos_dibujo.h"
#include "tunnel/ordenes/galerix.h"
#include "tunnel/base/polilinea.h"
#include "tunnel/base/progreso.h"

#include <cmath>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

// The profile moved by (dx, dy) on the layer; its area.
double dibujaPerfil(const Transversal& t, double dx, double dy, const char* capa) {
    Polilinea p = polilineaTransversal(t, 0);
    for (int i = 0; i < p.getNumElementos(); ++i) {
        p[i].x += dx;
        p[i].y += dy;
    }
    p.setCapa(capa);
    dibujaPolilinea(p);
    // Two vertices enclose nothing, so such a profile counts as 0. The move above does not alter
    // the area, and the absolute value drops any sign calculaArea gives it.
    return p.getNumElementos() > 2 ? std::fabs(p.calculaArea()) : 0.0;
}

}  // namespace

// Runs three dialogs in order: the first fills both profile lists and the chainage range in d, the
// second goes on to the drawing only with result 2, and the third gives the sheets, scale and
// elements. The later two receive pointers to the lists inside d, so d must outlive them. Layers
// and profiles are made only once the insertion point is given.
void compararTransversales() {
    DialogoComparaTransversales d;
    if (d.muestra() == 0)
        return;
    DialogoVolumenTransversales v(d.pkInicial, d.pkFinal, &d.transversales1, &d.transversales2);
    if (v.muestra() != 2)
        return;
    DialogoDibujaTransversales dd(&d.transversales1, &d.transversales2);
    if (dd.muestra() == 0)
        return;
    dd.formatos.titulo = "Transversales";
    dd.formatos.comentario = "";
    dd.formatos.formato = dd.formato;
    dd.formatos.escala = static_cast<int>(dd.escala);
    dd.formatos.numHojas = dd.numHojas;
    ads_point punto;
    if (pidePunto(nullptr, msg(1, 77), punto) != RTNORM)
        return;
    const Punto3D insercion = {punto[0], punto[1], 0};
    creaCapa("Transversal1", 1);
    creaCapa("Transversal2", 3);
    creaCapa("TUNEL_COTAS", 7);
    creaCapa("TUNEL_INFO", 7);
    creaCapa("TUNEL_ACOTACION", 6);

    const double h = dd.alturaTexto;
    const Punto3D centroCaja = dd.extensionPerfil.getCentro();
    const int banderasCotas = dd.elementos & (COTA_DESVIACION | COTA_LINEA);
    std::vector<std::pair<double, double>> pares;
    // Matching chainages may differ within the tolerance, so a pair keeps the value of each list
    // for the lookups below. The range, both ends included, is tested on the first value alone; a
    // final chainage below the initial one lets no pair through.
    for (const auto& par : d.transversales1.buscaPKComunes(d.transversales2, TOLERANCIA_PK_COMUNES))
        if (d.pkFinal >= d.pkInicial && par.first >= d.pkInicial && par.first <= d.pkFinal)
            pares.push_back(par);
    iniciaProgreso(msg(1, 50));
    const int n = static_cast<int>(pares.size());
    for (int i = 0; i < n; ++i) {
        pasoProgreso(n);
        const int i1 = d.transversales1.buscaPK(pares[static_cast<size_t>(i)].first);
        const int i2 = d.transversales2.buscaPK(pares[static_cast<size_t>(i)].second);
        // The cell follows i, so a skipped pair leaves its cell blank instead of moving the later
        // ones.
        if (i1 < 0 || i2 < 0)
            continue;
        const Transversal& t1 = d.transversales1.getTransversal(i1);
        const Transversal& t2 = d.transversales2.getTransversal(i2);
        int numeroHoja = 0;
        Punto3D origenHoja;
        bool primera = false;
        const Punto3D c = dd.centroCelda(i, insercion, numeroHoja, origenHoja, primera);
        // The frame of the first profile's box centre, put at the cell's place.
        const Punto3D m = centroComparacion(t1);
        // With c.x = 100, centroCaja.x = 2 and m.x = 5, x0 is 98 and the profile moves by 93: an
        // offset of 7, which is 2 from m, lands on the cell centre at 100.
        const double x0 = c.x - centroCaja.x, y0 = c.y - centroCaja.y;
        const double area1 = dibujaPerfil(t1, x0 - m.x, y0 - m.y, "Transversal1");
        // The second profile moves by the first one's centre too; centring it on its own would
        // hide the displacement between them.
        const double area2 = dibujaPerfil(t2, x0 - m.x, y0 - m.y, "Transversal2");
        if (banderasCotas)
            dibujaCotasDesviacion(cotasComparacion(t1, t2, banderasCotas), x0, y0, h, banderasCotas);
        double fuera = 0, dentro = 0;
        areasEntreTransversales(t1, t2, fuera, dentro);
        const double areas[4] = {fuera, dentro, area1, area2};

        // Format 0 has no frame. The others insert one only when centroCelda reports primera, so
        // the profile frame carries the chainage and areas of that pair.
        if (primera && dd.formato > 0) {
            const ads_point o = {origenHoja.x, origenHoja.y, 0};
            if (dd.formato == FORMATO_REJILLA) {
                const double longitudes[3] = {LONGITUD_SIN_VALOR, LONGITUD_SIN_VALOR, LONGITUD_SIN_VALOR};
                dd.formatos.insertaMarcoPerfil(o, t1.getPK(), longitudes, areas);
            } else {
                dd.formatos.insertaMarco(o, numeroHoja + 1, "Transversales");
            }
        }
        // The grid about the axis at the elevation of the box centre.
        Extension caja = getExtension(t1);
        caja.une(getExtension(t2));
        const Punto3D eje = {x0 - m.x, y0, 0};
        // Heights become relative to m.y, the elevation drawn at y0. With m.y = 102, elevation 105
        // is 3 here and falls at y0 + 3, exactly where the profile was drawn.
        const Extension relativa(caja.xmin, caja.ymin - m.y, caja.xmax, caja.ymax - m.y);
        RejillaPerfil rejilla("REJILLA");
        if (dd.formato == FORMATO_REJILLA)
            rejilla.dibujaEjes(eje, relativa, m.y);
        if (dd.dibujarRejilla)
            rejilla.dibujaCuadricula(eje, relativa, m.y);
        dibujaInfoComparacion(c.x, y0 + dd.extensionPerfil.ymin + 7 * h, h, t1.getPK(), areas,
                              dd.elementos & (INFO_PK | INFO_SUPERFICIE));
    }
    terminaProgreso();
    muestraExtension();
}

}  // namespace galerix
