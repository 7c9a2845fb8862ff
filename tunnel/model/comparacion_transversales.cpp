/*
 * Pairs the cross sections of two lists by chainage, measures the area between the two profiles on
 * each side of the first, and turns the areas into rows with volumes. comparaTransversales drives
 * this: it filters the pairs, gets the areas from the tessellator and appends a row, whose volumes
 * depend on the row before it, so rows have to arrive in chainage order. cotasComparacion is a
 * separate path for the drawing: it moves both profiles to the centre of the first, makes an
 * outline of that one and measures the second against it.
 */
#include "tunnel/model/comparacion_transversales.h"

#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/teselador_areas.h"

#include <cstdio>

namespace galerix {

Polilinea polilineaTransversal(const Transversal& t, double z0) {
    Polilinea p;
    // Every point, in order: the tessellator is given the profile as measured.
    for (const VerticeTraza& v : convierteTransversalAPolilinea(t, z0)) {
        VerticePolilinea w;
        w.x = v.x;
        w.y = v.y;
        p.anade(w);
    }
    return p;
}

void areasEntreTransversales(const Transversal& t1, const Transversal& t2, double& fuera, double& dentro) {
    // Both profiles are taken with z0 = 0, so they share one frame and their elevations can be
    // compared directly.
    Polilinea a = polilineaTransversal(t1, 0), b = polilineaTransversal(t2, 0);
    const Polilinea referencia = a;
    TeseladorAreas teselador;
    teselador.teselaAbiertas(referencia, a, b);
    fuera = teselador.getAreaFuera();
    dentro = teselador.getAreaDentro();
}

void anadeFilaComparacion(std::vector<FilaComparacion>& filas, double pk, double fuera, double dentro) {
    FilaComparacion f;
    f.pk = pk;
    f.areaFuera = fuera;
    f.areaDentro = dentro;
    if (!filas.empty()) {
        const FilaComparacion& p = filas.back();
        // Half the distance to the previous row, since the sum of the two areas times h is their
        // mean times the full distance. Areas 2 and 4 at chainages 10 and 20 give h = 5 and a
        // volume of 30.
        const double h = (pk - p.pk) / 2;
        f.volumenFuera = (fuera + p.areaFuera) * h;
        f.volumenDentro = (dentro + p.areaDentro) * h;
    }
    filas.push_back(f);
}

std::vector<FilaComparacion> comparaTransversales(const ListaTransversales& l1, const ListaTransversales& l2,
                                                  double pkInicial, double pkFinal, Avance& avance) {
    std::vector<FilaComparacion> filas;
    const auto pares = l1.buscaPKComunes(l2, TOLERANCIA_PK_COMUNES);
    avance.inicia(Aviso(AVISO_TUNEL, 1, 49));
    const int n = static_cast<int>(pares.size());
    for (const auto& par : pares) {
        avance.paso(n);
        // Skipped pairs leave no row, so the next volume spans the whole gap since the last row
        // kept. Written as a negation, the test also rejects limits that are not numbers.
        if (!(pkFinal >= pkInicial) || par.first < pkInicial || par.first > pkFinal)
            continue;
        const int i = l1.buscaPK(par.first), j = l2.buscaPK(par.second);
        if (i < 0 || j < 0)
            continue;
        double fuera = 0, dentro = 0;
        areasEntreTransversales(l1.getTransversal(i), l2.getTransversal(j), fuera, dentro);
        anadeFilaComparacion(filas, par.first, fuera, dentro);
    }
    avance.termina();
    return filas;
}

Punto3D centroComparacion(const Transversal& t1) {
    const Extension e = getExtension(t1);
    return e.estaVacia() ? Punto3D{0, 0, 0} : e.getCentro();
}

namespace {

// The profile moved by -c, as a cross section (codes kept).
Transversal desplazada(const Transversal& t, const Punto3D& c) {
    Transversal r = t;
    for (int i = 0; i < r.getNumPuntos(); ++i) {
        PuntoTransversal& p = r.getPuntoEditable(i);
        p.desplazamiento -= c.x;
        p.cota -= c.y;
    }
    return r;
}

}  // namespace

std::vector<CotaDesviacion> cotasComparacion(const Transversal& t1, const Transversal& t2, int banderas) {
    std::vector<CotaDesviacion> cotas;
    const Punto3D c = centroComparacion(t1);
    Traza traza = convierteTransversalAPolilinea(t1, c.y);
    for (VerticeTraza& v : traza)
        v.x -= c.x;
    if (traza.size() < 2)
        return cotas;
    // A first profile whose ends are less than 0.1 apart is taken as closed.
    const Eje contorno = conviertePolilineaAEje(traza, esPolilineaCerrada(traza, 0.1));
    if (contorno.getNumElementos() < 2)
        return cotas;
    const EjeTransformado te(contorno);
    // Both in the frame of the first profile's centre: the offsets moved by
    // -c.x here, the elevations by the reference c.y of the labels.
    Transversal t2x = desplazada(t2, {c.x, 0, 0});
    calculaCotasDesviacion(t2x, c.y, -10000, te, banderas, cotas);
    return cotas;
}

}  // namespace galerix
