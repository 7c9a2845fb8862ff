// The handlers of the point set, segment, circle, arc, text and line set.

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/geometria_figuras.h"
#include "cad/lineas.h"
#include "cad/manejadores.h"
#include "cad/manejo_comun.h"
#include "cad/puntos.h"
#include "cad/segmento.h"
#include "cad/texto.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cad {

namespace {

// The casts are static and unchecked, so a handler works only on a figure of the kind its helper
// names or of a class derived from it. Attaching one to another kind is undefined behaviour, not a
// failed call.
Puntos& puntosDe(Figura* figura) { return *static_cast<Puntos*>(figura); }
Segmento& segmentoDe(Figura* figura) { return *static_cast<Segmento*>(figura); }
Circulo& circuloDe(Figura* figura) { return *static_cast<Circulo*>(figura); }
Arco& arcoDe(Figura* figura) { return *static_cast<Arco*>(figura); }
Lineas& lineasDe(Figura* figura) { return *static_cast<Lineas*>(figura); }

// The product of a vector with itself is the scalar product, so the root gives the full 3D length:
// a difference of (3, 4, 0) gives 5, and one of (3, 4, 12) gives 13.
double distancia(const Punto3D& a, const Punto3D& b) { return std::sqrt((b - a) * (b - a)); }

// Mirrors every point of a point set (or a kind built on one).
void reflejaPuntos(Puntos& p, const Plano& plano) {
    // The lock lives until the function returns, so the whole loop counts as one update. The
    // points are written in place through references, without a setter for each.
    CambiosFigura cambios(p);
    for (int i = 0; i < p.getNumPuntos(); ++i) {
        Punto3D& q = p.getPunto(i);
        q = plano.simetrico(q);
    }
}

// Of two ends, the one nearer to the ray; the second on a tie.
Punto3D extremoCercano(const Punto3D& p1, const Punto3D& p2, const Punto3D& primero, const Punto3D& segundo) {
    // The comparison is strict, which is what hands a tie to the second end: distances 2 and 2
    // answer `segundo`, 1 and 2 answer `primero`. The segment, arc and line set searches share
    // this rule.
    return distanciaPuntoRecta(p1, p2, primero) < distanciaPuntoRecta(p1, p2, segundo) ? primero : segundo;
}

}  // namespace

// --- Point sets ---

void SeleccionaPuntos::seleccionaVertice(int vertice) {
    Puntos& p = puntosDe(figura_);
    // Only an index that names a point now may enter the set. It can still go stale when points
    // are deleted later, so the code that reads the set checks the range again.
    if (vertice >= 0 && vertice < p.getNumPuntos())
        p.getSeleccion().insert(vertice);
}

// There is no range check here, unlike when selecting, so an index whose point has since been
// deleted can still be taken out of the set.
void SeleccionaPuntos::deseleccionaVertice(int vertice) { puntosDe(figura_).getSeleccion().erase(vertice); }

void ModificaPuntos::borraVertice(int vertice) {
    Puntos& p = puntosDe(figura_);
    // An ignored index returns before the lock is taken, so no update is opened for an edit that
    // changes nothing.
    if (vertice < 0 || vertice >= p.getNumPuntos())
        return;
    CambiosFigura cambios(p);
    p.borraPunto(vertice);
}

void ModificaPuntos::borraRangoVertices(int primero, int ultimo) {
    Puntos& p = puntosDe(figura_);
    // A range that runs past the last point deletes up to the last point.
    const int hasta = std::min(ultimo, p.getNumPuntos());
    // This covers an empty range, a reversed one, a start past the last point and a figure without
    // points, since `hasta` is never above the point count.
    if (primero < 0 || hasta <= primero)
        return;
    CambiosFigura cambios(p);
    // The second argument is a count, not an end index. With 10 points, `primero` 7 and `ultimo`
    // 15, `hasta` is 10 and the count 3, so points 7, 8 and 9 go.
    p.borraRango(primero, hasta - primero);
}

void ModificaPuntos::borraVerticesSeleccionados() {
    Puntos& p = puntosDe(figura_);
    CambiosFigura cambios(p);
    // The valid indices are gathered first and deleted in a single call. Deleting one by one while
    // walking the set would shift the later points, and the remaining indices would name the wrong
    // ones.
    std::vector<int> indices;
    for (int i : p.getSeleccion()) {
        // Selections left over from points deleted since are skipped.
        if (i >= 0 && i < p.getNumPuntos())
            indices.push_back(i);
    }
    // Ascending order makes the list handed on independent of the order in which the selection is
    // walked.
    std::sort(indices.begin(), indices.end());
    p.borraIndices(indices);
    // The surviving points have moved down, so old indices must not be kept: after deleting points
    // 1 and 3 of five, the former point 2 is point 1.
    p.getSeleccion().clear();
}

void ModificaPuntos::simetria(const Plano& plano) { reflejaPuntos(puntosDe(figura_), plano); }

bool ReferenciaPuntos::getPunto(int vertice, Punto3D& punto) const {
    const Puntos& p = puntosDe(figura_);
    // The check comes before the output is touched, so a stale pick record leaves the caller's
    // point as it was.
    if (vertice < 0 || vertice >= p.getNumPuntos())
        return false;
    punto = p.getPunto(vertice);
    return true;
}

bool ReferenciaPuntos::buscaPunto(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const Puntos& p = puntosDe(figura_);
    // The collector receives the ray once, is offered each point in index order and then gives
    // both the answer and the point found.
    CercanoAlRayo cercano(p1, p2);
    for (int i = 0; i < p.getNumPuntos(); ++i)
        cercano.prueba(p.getPunto(i));
    return cercano.resultado(punto);
}

bool ReferenciaPuntos::buscaPuntoEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                         Punto3D& punto) const {
    const Puntos& p = puntosDe(figura_);
    CercanoAlRayo cercano(p1, p2);
    for (int i : indices) {
        // The caller's list may be older than the last deletion, so indices out of range are
        // passed over and the rest still compete.
        if (i >= 0 && i < p.getNumPuntos())
            cercano.prueba(p.getPunto(i));
    }
    return cercano.resultado(punto);
}

// --- Segments ---

void SeleccionaSegmento::seleccionaVertice(int) { figura_->marca(FIGURA_SELECCIONADA); }

// The index is ignored because the figure has just one stretch: picking it or either end marks the
// whole figure.
void SeleccionaSegmento::seleccionaTramo(int) { figura_->marca(FIGURA_SELECCIONADA); }

void ModificaSegmento::mueveVertice(int vertice, const Punto3D& punto, bool absoluto) {
    Segmento& s = segmentoDe(figura_);
    Punto3D primero, segundo;
    s.getPuntos(primero, segundo);
    // This refers to one of the two local copies, not to the figure. Both ends are read and
    // written back together, so the end that is not moved keeps its value.
    Punto3D& movido = vertice == 0 ? primero : segundo;
    // With an end at (10, 0, 0) and `punto` (2, 1, 0), an absolute move puts it at (2, 1, 0) and a
    // relative one at (12, 1, 0).
    movido = absoluto ? punto : movido + punto;
    CambiosFigura cambios(s);
    s.setPuntos(primero, segundo);
}

void ModificaSegmento::mueve(const Punto3D& punto, bool) { figura_->traslada(punto); }

void ModificaSegmento::simetria(const Plano& plano) {
    Segmento& s = segmentoDe(figura_);
    Punto3D primero, segundo;
    s.getPuntos(primero, segundo);
    CambiosFigura cambios(s);
    // Each end keeps its role. A straight segment has no turning direction to preserve, so the
    // swap that the arc's mirror may need does not arise.
    s.setPuntos(plano.simetrico(primero), plano.simetrico(segundo));
}

bool ReferenciaSegmento::getPrimerPunto(Punto3D& punto) const {
    Punto3D segundo;
    // The output receives the first end directly; the local variable only takes the end that is
    // not wanted.
    segmentoDe(figura_).getPuntos(punto, segundo);
    return true;
}

bool ReferenciaSegmento::getUltimoPunto(Punto3D& punto) const {
    Punto3D primero;
    segmentoDe(figura_).getPuntos(primero, punto);
    return true;
}

bool ReferenciaSegmento::buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    Punto3D primero, segundo;
    segmentoDe(figura_).getPuntos(primero, segundo);
    punto = extremoCercano(p1, p2, primero, segundo);
    return true;
}

bool ReferenciaSegmento::buscaCercano(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    Punto3D primero, segundo;
    segmentoDe(figura_).getPuntos(primero, segundo);
    // The ray is reduced to the midpoint of p1 and p2. For (3, 4, 10) and (3, 4, -10) that is (3,
    // 4, 0), whose foot on a segment from (0, 0, 0) to (10, 0, 0) is (3, 0, 0). From (12, 4, 0)
    // the foot would lie beyond the end, and the search answers false.
    return piePerpendicular((p1 + p2) * 0.5, primero, segundo, punto);
}

bool ReferenciaSegmento::buscaPuntoMedio(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    Punto3D primero, segundo;
    segmentoDe(figura_).getPuntos(primero, segundo);
    punto = (primero + segundo) * 0.5;
    return true;
}

bool ReferenciaSegmento::buscaPerpendicular(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    // The nearest point is already computed as a perpendicular foot, so both snaps give the same
    // answer. The call is virtual: overriding `buscaCercano` in a derived class changes this
    // search too.
    return buscaCercano(p1, p2, punto);
}

bool ReferenciaSegmento::buscaTangente(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    return buscaCercano(p1, p2, punto);
}

// --- Circles ---

void ModificaCirculo::mueve(const Punto3D& punto, bool absoluto) {
    Circulo& c = circuloDe(figura_);
    // A relative move starts from the reference point, the same point that the centre searches
    // answer.
    c.setCentro(absoluto ? punto : c.getPuntoReferencia() + punto);
}

void ModificaCirculo::setRadio(double radio) {
    Circulo& c = circuloDe(figura_);
    CambiosFigura cambios(c);
    c.setRadio(radio);
}

void ModificaCirculo::setRadioPorPunto(const Punto3D& punto, bool) {
    Circulo& c = circuloDe(figura_);
    CambiosFigura cambios(c);
    // The flag is ignored and `punto` is read as a position. With the centre at (1, 1, 0), the
    // point (4, 5, 0) gives radius 5; a difference in height counts as well.
    c.setRadio(distancia(punto, c.getPuntoReferencia()));
}

void ModificaCirculo::simetria(const Plano& plano) {
    Circulo& c = circuloDe(figura_);
    CambiosFigura cambios(c);
    // Only the centre is mirrored, because a reflection keeps lengths and so the radius.
    c.setCentro(plano.simetrico(c.getCentro()));
}

bool ReferenciaCirculo::buscaCentro(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    punto = figura_->getPuntoReferencia();
    return true;
}

bool ReferenciaCirculo::getCentro(int, Punto3D& punto) const {
    punto = figura_->getPuntoReferencia();
    return true;
}

bool ReferenciaCirculo::buscaCuadrante(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const Circulo& c = circuloDe(figura_);
    // The ray's midpoint stands in for the cursor here, while `getCuadrante` measures from the
    // point it is given. The helper takes that point first, then centre and radius.
    punto = buscaCuadranteCercano((p1 + p2) * 0.5, c.getCentro(), c.getRadio());
    return true;
}

bool ReferenciaCirculo::getCuadrante(int, const Punto3D& cerca, Punto3D& punto) const {
    const Circulo& c = circuloDe(figura_);
    punto = buscaCuadranteCercano(cerca, c.getCentro(), c.getRadio());
    return true;
}

// --- Arcs ---

void SeleccionaArco::seleccionaVertice(int) { figura_->marca(FIGURA_SELECCIONADA); }

void SeleccionaArco::seleccionaTramo(int) { figura_->marca(FIGURA_SELECCIONADA); }

void ModificaArco::mueveVertice(int vertice, const Punto3D& punto, bool absoluto) {
    Arco& a = arcoDe(figura_);
    CambiosFigura cambios(a);
    // Only the chosen end is written; the centre and radius are not recomputed from it here.
    if (vertice == 0)
        a.setInicio(absoluto ? punto : a.getInicio() + punto);
    else
        a.setFin(absoluto ? punto : a.getFin() + punto);
}

void ModificaArco::mueve(const Punto3D& punto, bool absoluto) {
    Arco& a = arcoDe(figura_);
    a.setCentro(absoluto ? punto : a.getPuntoReferencia() + punto);
}

void ModificaArco::setRadio(double radio) {
    Arco& a = arcoDe(figura_);
    // The arc's own setter does not notify: the lock does.
    CambiosFigura cambios(a);
    a.setRadio(radio);
}

void ModificaArco::setRadioPorPunto(const Punto3D& punto, bool) {
    Arco& a = arcoDe(figura_);
    CambiosFigura cambios(a);
    // Only the radius is set, from the 3D distance to the reference point; the start and end are
    // not moved along with it.
    a.setRadio(distancia(punto, a.getPuntoReferencia()));
}

void ModificaArco::simetria(const Plano& plano) {
    Arco& a = arcoDe(figura_);
    CambiosFigura cambios(a);
    // Both images are computed before any setter runs, because the ends may be exchanged and each
    // original is still needed.
    const Punto3D inicio = plano.simetrico(a.getInicio());
    const Punto3D fin = plano.simetrico(a.getFin());
    // The arc always runs counter-clockwise from its start: when the mirror
    // turns the plan over, the images of its ends change roles.
    const bool vuelta = simetriaInvierteGiro(plano);
    // Take a quarter arc about the origin from (1, 0) to (0, 1), mirrored across the plane x = 0.
    // The images are (-1, 0) and (0, 1); running counter-clockwise between them in that order
    // would cover three quarters. Exchanged, the arc starts at (0, 1), ends at (-1, 0) and remains
    // a quarter.
    a.setInicio(vuelta ? fin : inicio);
    a.setFin(vuelta ? inicio : fin);
    a.setCentro(plano.simetrico(a.getCentro()));
}

bool ReferenciaArco::getPrimerPunto(Punto3D& punto) const {
    punto = arcoDe(figura_).getInicio();
    return true;
}

bool ReferenciaArco::getUltimoPunto(Punto3D& punto) const {
    punto = arcoDe(figura_).getFin();
    return true;
}

bool ReferenciaArco::buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const Arco& a = arcoDe(figura_);
    punto = extremoCercano(p1, p2, a.getInicio(), a.getFin());
    return true;
}

bool ReferenciaArco::buscaCentro(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    punto = figura_->getPuntoReferencia();
    return true;
}

bool ReferenciaArco::getCentro(int, Punto3D& punto) const {
    punto = figura_->getPuntoReferencia();
    return true;
}

bool ReferenciaArco::buscaCuadrante(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const Arco& a = arcoDe(figura_);
    const Punto3D& c = a.getCentro();
    const double r = a.getRadio();
    CercanoAlRayo cercano(p1, p2);
    // The four candidates lie at the centre's height: for centre (10, 20) and radius 5 they are
    // (15, 20), (5, 20), (10, 25) and (10, 15). They are not tested against the arc's ends, so the
    // answer may lie off the drawn arc. Unlike the circle's search, this one measures to the ray
    // itself, and the order of the list settles ties.
    for (const Punto3D& q : {c + Punto3D(r, 0, 0), c - Punto3D(r, 0, 0), c + Punto3D(0, r, 0), c - Punto3D(0, r, 0)})
        cercano.prueba(q);
    return cercano.resultado(punto);
}

// --- Texts ---

bool ReferenciaTexto::puntoInsercion(Punto3D& punto) const {
    // The text's single snap point does not depend on the ray or on any index list, so the
    // searches that forward here always succeed.
    punto = figura_->getPuntoReferencia();
    return true;
}

bool ReferenciaTexto::buscaPuntoFinalEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaPuntoFinal(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaCercanoEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaCercano(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaPuntoMedioEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaPuntoMedio(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaCentroEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaPerpendicularEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaPerpendicular(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaTangenteEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaTangente(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaCuadranteEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}
bool ReferenciaTexto::buscaCuadrante(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    return puntoInsercion(punto);
}

// --- Line sets ---

void ModificaLineas::mueve(const Punto3D& punto, bool) { figura_->traslada(punto); }

// A line set is itself a point set, so mirroring its stored points mirrors the lines, and the
// helper's lock covers them all.
void ModificaLineas::simetria(const Plano& plano) { reflejaPuntos(lineasDe(figura_), plano); }

int ReferenciaLineas::lineaCercana(const Punto3D& p1, const Punto3D& p2) const {
    const Lineas& l = lineasDe(figura_);
    int cercana = -1;
    double mejor = 0.0;
    for (int k = 0; k < l.getNumLineas(); ++k) {
        Punto3D a, b;
        l.getLinea(k, a, b);
        const double d = distanciaEntreRectas(p1, p2, a, b);
        // The first line is taken whatever its distance, since `mejor` holds nothing meaningful
        // yet. After that only a strictly smaller distance wins: distances 4, 2 and 2 answer index
        // 1.
        if (cercana < 0 || d < mejor) {
            cercana = k;
            mejor = d;
        }
    }
    return cercana;
}

bool ReferenciaLineas::buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const int k = lineaCercana(p1, p2);
    if (k < 0)
        return false;
    Punto3D a, b;
    lineasDe(figura_).getLinea(k, a, b);
    // The choice has two stages, first the line and then its end. An end of another line is not
    // considered, even if it lies nearer to the ray.
    punto = extremoCercano(p1, p2, a, b);
    return true;
}

bool ReferenciaLineas::buscaCercano(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const int k = lineaCercana(p1, p2);
    if (k < 0)
        return false;
    Punto3D a, b;
    lineasDe(figura_).getLinea(k, a, b);
    // Only the nearest line is tried. When the foot falls outside it the search answers false,
    // without going on to the next line.
    return piePerpendicular((p1 + p2) * 0.5, a, b, punto);
}

bool ReferenciaLineas::buscaPuntoMedio(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const int k = lineaCercana(p1, p2);
    if (k < 0)
        return false;
    Punto3D a, b;
    lineasDe(figura_).getLinea(k, a, b);
    // The ray only chooses the line; where along it the cursor points makes no difference to the
    // midpoint.
    punto = (a + b) * 0.5;
    return true;
}

bool ReferenciaLineas::buscaPerpendicular(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    return buscaCercano(p1, p2, punto);
}

bool ReferenciaLineas::buscaTangente(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    // Straight lines have no tangent point of their own, so this gives the perpendicular foot,
    // with the same failures as `buscaCercano`.
    return buscaCercano(p1, p2, punto);
}

}  // namespace cad
