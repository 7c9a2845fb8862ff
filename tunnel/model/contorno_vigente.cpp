// The outline in force at a chainage: the section of the assignment that
// governs it, blended between two sections or offset under an umbrella.
#include <cmath>

#include "roadlib/eje_transformado.h"
#include "roadlib/angulos.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/colocador_seccion.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/interpolacion_secciones.h"

namespace galerix {

namespace {

constexpr double PI = angulos::PI_EXACTO;

}  // namespace

// Gives a pointer to the library's own section, or null when the assigned name is not in it. The
// callers here test for null, and calculaSeccionTeorica copies the section before changing it.
const SeccionTunel* AsignacionSecciones::seccion(const AsignacionSeccion& a) const {
    const int i = biblioteca_.busca(a.nombre);
    return i < 0 ? nullptr : &biblioteca_.getSeccion(i);
}

// Takes the assignments on both sides of k. The one from getSiguiente governs and must name a
// known section. Its umbrella, if it has one, excludes blending. The outline from getAnterior only
// shapes the blend, so if its section is unknown or the blend comes out empty, the governing
// outline stands unblended.
bool AsignacionSecciones::calculaContorno(double k, Eje& contorno, bool& cerrado) const {
    AsignacionSeccion s, a;
    if (lista_.empty() || !getSiguiente(k, s) || !getAnterior(k, a))
        return false;
    const SeccionTunel* ss = seccion(s);
    if (!ss)
        return false;
    if (s.tieneParaguas()) {
        contorno = calculaParaguas(k, a.pk, s.longitudParaguas, s.anguloParaguas, ss->copiaContorno());
        cerrado = esContornoCerrado(contorno);
        return true;
    }
    contorno = ss->copiaContorno();
    cerrado = esContornoCerrado(contorno);
    if (a != s) {
        if (const SeccionTunel* sa = seccion(a)) {
            Eje mezcla = interpolaContornos(k, a, sa->copiaContorno(), s, contorno);
            if (mezcla.getNumElementos() > 0)
                contorno = mezcla;
        }
    }
    return true;
}

Eje AsignacionSecciones::interpolaContornos(double k, const AsignacionSeccion& a, const Eje& contornoA,
                                            const AsignacionSeccion& s, const Eje& contornoS) {
    // Two assignments at one chainage would divide by zero, so the fraction is fixed at 1, the end
    // that belongs to s. Otherwise it runs from 0 at a to 1 at s: with a at 100 and s at 120,
    // chainage 105 gives 0.25.
    if (s.pk == a.pk)
        return interpolaEjes(1.0, contornoA, contornoS);
    return interpolaEjes((k - a.pk) / (s.pk - a.pk), contornoA, contornoS);
}

// Offsets the outline by a sawtooth that restarts at every umbrella length from k0. On an open
// outline with walls only the part above the wall foot is offset, and the part below is then
// joined back to its new ends.
Eje AsignacionSecciones::calculaParaguas(double k, double k0, double longitud, double angulo, const Eje& contorno) {
    if (!(longitud > 0))
        return contorno;
    const double u = (k - k0) / longitud;
    // Only the position inside the current umbrella counts. With k0 = 100, a length of 12 and k =
    // 115, u is 1.25 and fase 0.25, so 3 units into the umbrella; at 6 degrees delta is about
    // -0.314. At a whole multiple of the length it is back to 0.
    const double fase = u - std::trunc(u);
    const double delta = -fase * longitud * std::sin(angulo * PI / 180);
    Eje r = contorno;
    const int n = contorno.getNumElementos();
    if (esContornoCerrado(contorno) || n < 2) {
        if (delta != 0)
            r.calculaParalela(delta);
        return r;
    }
    // The lowest foot of the steep edges (walls), the closing edge included.
    bool hay = false;
    double h0 = 0;
    for (int i = 0; i < n; ++i) {
        const VerticeEje& p = contorno[i];
        const VerticeEje& q = contorno[(i + 1) % n];
        // An edge counts as wall when it rises more than it runs; flatter edges, such as a floor,
        // must not set the cutting level.
        if (std::fabs(q.X - p.X) < std::fabs(q.Y - p.Y)) {
            const double bajo = std::min(p.Y, q.Y);
            if (!hay || bajo < h0)
                h0 = bajo;
            hay = true;
        }
    }
    if (!hay) {
        if (delta != 0)
            r.calculaParalela(delta);
        return r;
    }
    // The cut lies 0.001 above the wall foot, so that it crosses the wall instead of touching its
    // end vertex.
    const double h = h0 + 0.001;
    Eje arriba, abajo;
    parteContornoPorCota(contorno, h, arriba, abajo);
    if (arriba.getNumElementos() < 2)
        return r;
    arriba.recalculaLongitudes();
    arriba.limpiaVertices();
    if (delta != 0)
        arriba.calculaParalela(delta);
    // The offset moves the ends of the upper part, so it is cut again at the same level before the
    // lower part is fitted to it.
    arriba = recortaContornoPorCota(arriba, h);
    const int na = arriba.getNumElementos();
    if (na < 2)
        return r;
    if (abajo.getNumElementos() < 2)
        return arriba;
    Traza t = convierteEjeAPolilinea(abajo, true);
    // The lower part runs from the end of the upper one back to its start. Its two end points are
    // moved onto the offset wall ends, so that the upper part can be appended to it without a gap.
    t.front().x = arriba[na - 1].X;
    t.front().y = arriba[na - 1].Y;
    t.back().x = arriba[0].X;
    t.back().y = arriba[0].Y;
    Eje w = conviertePolilineaAEje(t);
    const int nw = w.getNumElementos();
    if (nw == 0)
        return arriba;
    // Shifts the chainages of the upper part to carry on from the end of the lower one: if w ends
    // at 9 and arriba starts at 2, each appended vertex gains 7.
    const double desplazamiento = w[nw - 1].PK - arriba[0].PK;
    for (int i = 0; i < na; ++i) {
        VerticeEje v = arriba[i];
        v.PK += desplazamiento;
        w.anade(v);
    }
    w.recalculaLongitudes();
    w.setPKInicial(0);
    w.limpiaVertices();
    w.recalculaLongitudes();
    return w;
}

bool AsignacionSecciones::getVectoresReferencia(double k, Punto3D& vE, Punto3D& vR, Punto3D& vP) const {
    AsignacionSeccion s;
    if (!getSiguiente(k, s))
        return false;
    const SeccionTunel* ss = seccion(s);
    if (!ss)
        return false;
    vE = ss->getVectorE();
    vR = ss->getVectorR();
    vP = ss->getVectorP();
    return true;
}

// Sums cross products of chords one hundredth of the length long. The result is signed, positive
// for an outline that runs counter-clockwise with Y upwards, and calculaSeccionTeorica relies on
// that sign. A point that cannot be found is taken as the origin and adds nothing.
double AsignacionSecciones::calculaAreaContorno(const Eje& contorno) {
    if (contorno.getNumElementos() < 2)
        return 0;
    const EjeTransformado t(&contorno);
    const double l0 = contorno.getPKInicial(), l1 = contorno.getPKFinal();
    const double paso = (l1 - l0) / 100;
    if (!(paso > 0))
        return 0;
    double suma = 0;
    for (int i = 0;; ++i) {
        const double k = l0 + i * paso;
        if (!(k < l1 - paso))
            break;
        double px = 0, py = 0, qx = 0, qy = 0;
        if (!t.getPunto(k, px, py))
            px = py = 0;
        if (!t.getPunto(k + paso, qx, qy))
            qx = qy = 0;
        suma += px * qy - py * qx;
    }
    return suma / 2;
}

void AsignacionSecciones::trasladaEje(Eje& contorno, double dx, double dy) {
    for (int i = 0; i < contorno.getNumElementos(); ++i) {
        contorno[i].X += dx;
        contorno[i].Y += dy;
    }
    // The coordinates were written straight into the vertices, so the change has to be flagged by
    // hand.
    contorno.marcaCambio();
}

}  // namespace galerix

namespace galerix {

// Places the outline in force for the cants cL and cR and moves it so that the section's E vector
// becomes the origin. The outputs are written only on success, and cerrado tells whether the
// outline was closed before any road surface was added.
bool AsignacionSecciones::calculaSeccionTeorica(double k, double cL, double cR, double f, bool incluyeRodadura,
                                                Eje& contorno, bool& cerrado) const {
    Eje vigente;
    bool esCerrado = false;
    if (!calculaContorno(k, vigente, esCerrado))
        return false;
    partirCurvas200(vigente);
    AsignacionSeccion s;
    getSiguiente(k, s);
    const SeccionTunel* original = seccion(s);
    if (!original)
        return false;
    // The blended or offset outline goes into a copy, which keeps the library section intact; the
    // vectors are read after that.
    SeccionTunel copia = *original;
    copia.setContorno(vigente);
    const Punto3D vD = copia.getVectorD(), vE = copia.getVectorE(), vP = copia.getVectorP();
    ColocadorSeccion colocador;
    Eje r = colocador.coloca(copia.modo, copia.copiaContorno(), !esCerrado, cL, cR, f * copia.dRC, vP, vE, vD);
    if (incluyeRodadura && !esCerrado)
        cierraPorRodadura(r, colocador.getLineaRodadura());
    // Leaves the outlines running the same way round, clockwise, because the sign of a deviation
    // depends on which side has positive offsets.
    if (calculaAreaContorno(r) > 0)
        r.invierte();
    trasladaEje(r, -vE.x, -vE.y);
    contorno = r;
    cerrado = esCerrado;
    return true;
}

void AsignacionSecciones::cierraPorRodadura(Eje& contorno, const Eje& rodadura) {
    if (rodadura.getNumElementos() < 3 || contorno.getNumElementos() < 2)
        return;
    const EjeTransformado t(&contorno);
    double kB = 0, kA = 0, d = 0;
    if (!t.proyecta(rodadura[0].X, rodadura[0].Y, kB, d) || !t.proyecta(rodadura[2].X, rodadura[2].Y, kA, d))
        return;
    // The outline must run from the foot of rodadura[2] to the foot of rodadura[0], so that the
    // surface leads from its end back to its start. In the other order it is left open.
    if (!(kA < kB))
        return;
    Eje tramo = extraeTramoEje(contorno, kA, kB);
    const int n = tramo.getNumElementos();
    if (n < 2)
        return;
    const VerticeEje& p = rodadura[1];
    VerticeEje& ultimo = tramo[n - 1];
    ultimo.azimut = rodadura[0].azimut;
    ultimo.longitud = std::hypot(p.X - ultimo.X, p.Y - ultimo.Y);
    VerticeEje medio = p;
    medio.PK = ultimo.PK + ultimo.longitud;
    medio.longitud = std::hypot(rodadura[2].X - p.X, rodadura[2].Y - p.Y);
    tramo.anade(medio);
    VerticeEje fin = rodadura[2];
    fin.PK = medio.PK + medio.longitud;
    // The closing vertex takes the position of the first one, not that of rodadura[2], so that the
    // loop ends exactly where it began.
    fin.X = tramo[0].X;
    fin.Y = tramo[0].Y;
    fin.Z = tramo[0].Z;
    fin.longitud = 0.001;
    tramo.anade(fin);
    tramo.recalculaLongitudes();
    tramo.recalculaCoordenadas(0);
    contorno = tramo;
}

}  // namespace galerix
