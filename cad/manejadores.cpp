/*
 * Carries out selection, editing and point searches on figures through handler objects that work
 * on the figure held in figura_. The base handlers do nothing or answer false, so a kind of figure
 * overrides just what it supports; the polyline handlers follow them. Polyline edits check their
 * arguments first and then keep a CambiosFigura alive while they change vertices. The searches
 * take two points of a ray, measure candidates against it and return one through the last
 * parameter. aplicaAgarre links a dragged grip to the matching edit.
 */
#include "cad/manejadores.h"

#include "cad/comandos.h"
#include "cad/geometria_figuras.h"
#include "cad/historial.h"
#include "cad/manejo_comun.h"
#include "cad/polilinea.h"
#include "cad/restriccion.h"
#include "cad/restriccion_movimiento.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace cad {

// --- What a kind does not implement ---

void SeleccionaFigura::seleccionaVertice(int) {}
void SeleccionaFigura::deseleccionaVertice(int) {}
void SeleccionaFigura::seleccionaTramo(int) {}
void SeleccionaFigura::deseleccionaTramo(int) {}
void SeleccionaFigura::selecciona() {}
void SeleccionaFigura::deselecciona() {}

void ModificaFigura::mueveVertice(int, const Punto3D&, bool) {}
void ModificaFigura::reservada2(int, int, const Punto3D&, bool) {}
void ModificaFigura::borraVertice(int) {}
void ModificaFigura::borraRangoVertices(int, int) {}
void ModificaFigura::borraVerticesSeleccionados() {}
void ModificaFigura::intercambiaVertices(int, int) {}
void ModificaFigura::mueveTramo(int, const Punto3D&, bool) {}
void ModificaFigura::reservada8(int, int, const Punto3D&, bool) {}
void ModificaFigura::borraTramo(int) {}
void ModificaFigura::curvaTramo(int, const Punto3D&) {}
void ModificaFigura::setCurvatura(int, double) {}
void ModificaFigura::mueve(const Punto3D&, bool) {}
void ModificaFigura::reservada13(const Punto3D&, const Punto3D&, bool) {}
void ModificaFigura::escala(double, const Punto3D&) {}
void ModificaFigura::escalaOrigen(double) {}
void ModificaFigura::setRadio(double) {}
void ModificaFigura::setRadioPorPunto(const Punto3D&, bool) {}
bool ModificaFigura::une(Figura*) { return false; }
void ModificaFigura::simetria(const Plano&) {}

// A false answer leaves the output point as the caller had it, so the result must be tested before
// the point is used.
bool ReferenciaFigura::getPrimerPunto(Punto3D&) const { return false; }
bool ReferenciaFigura::buscaPuntoFinalEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D&) const {
    return false;
}
bool ReferenciaFigura::buscaPuntoFinal(const Punto3D&, const Punto3D&, Punto3D&) const { return false; }
bool ReferenciaFigura::getUltimoPunto(Punto3D&) const { return false; }
bool ReferenciaFigura::buscaPuntoEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D&) const {
    return false;
}
bool ReferenciaFigura::buscaPunto(const Punto3D&, const Punto3D&, Punto3D&) const { return false; }
bool ReferenciaFigura::getPunto(int, Punto3D&) const { return false; }
bool ReferenciaFigura::buscaCercanoEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D&) const {
    return false;
}
bool ReferenciaFigura::buscaCercano(const Punto3D&, const Punto3D&, Punto3D&) const { return false; }
bool ReferenciaFigura::buscaPuntoMedioEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D&) const {
    return false;
}
bool ReferenciaFigura::buscaPuntoMedio(const Punto3D&, const Punto3D&, Punto3D&) const { return false; }
bool ReferenciaFigura::buscaCentroEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D&) const {
    return false;
}
bool ReferenciaFigura::buscaCentro(const Punto3D&, const Punto3D&, Punto3D&) const { return false; }
bool ReferenciaFigura::getCentro(int, Punto3D&) const { return false; }
bool ReferenciaFigura::buscaPerpendicularEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D&) const {
    return false;
}
bool ReferenciaFigura::buscaPerpendicular(const Punto3D&, const Punto3D&, Punto3D&) const { return false; }
bool ReferenciaFigura::buscaTangenteEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D&) const {
    return false;
}
bool ReferenciaFigura::buscaTangente(const Punto3D&, const Punto3D&, Punto3D&) const { return false; }
bool ReferenciaFigura::buscaCuadranteEnLista(const Indices&, const Punto3D&, const Punto3D&, Punto3D&) const {
    return false;
}
bool ReferenciaFigura::buscaCuadrante(const Punto3D&, const Punto3D&, Punto3D&) const { return false; }
bool ReferenciaFigura::getCuadrante(int, const Punto3D&, Punto3D&) const { return false; }

// The vertex, bulge and radius grips pass the current position, while the segment and centre grips
// pass the step since the previous one: from (2,0) to (5,1) they move by (3,1). The caller
// therefore has to advance `anterior` between calls, or the steps add up twice. True means that
// the code is known, not that the figure changed, since the handler may ignore the call.
bool aplicaAgarre(ModificaFigura& modifica, uint32_t codigo, int indice, const Punto3D& anterior,
                  const Punto3D& actual) {
    switch (codigo) {
    case AGARRE_VERTICE: modifica.mueveVertice(indice, actual, true); return true;
    case AGARRE_TRAMO: modifica.mueveTramo(indice, actual - anterior, true); return true;
    case AGARRE_CENTRO: modifica.mueve(actual - anterior, false); return true;
    case AGARRE_CURVATURA: modifica.curvaTramo(indice, actual); return true;
    case AGARRE_RADIO: modifica.setRadioPorPunto(actual, true); return true;
    default: return false;
    }
}

// --- Polylines ---

namespace {

// The cast is not checked, so these handlers may be attached to polylines only.
Polilinea& polilineaDe(Figura* figura) { return *static_cast<Polilinea*>(figura); }

// Read access that keeps the point array shared with undo copies.
const Punto3D& puntoDe(const Puntos& puntos, int i) { return puntos.getPunto(i); }

// Points meet for a join when each coordinate differs by less than 0.0001.
bool coinciden(const Punto3D& a, const Punto3D& b) {
    constexpr double TOLERANCIA = 0.0001;
    return std::fabs(a.x - b.x) < TOLERANCIA && std::fabs(a.y - b.y) < TOLERANCIA && std::fabs(a.z - b.z) < TOLERANCIA;
}

// The product of a vector with itself is its squared length: (3,4,0) gives 25. Searches compare
// these squares, which order distances the same way without a root.
double cuadrado(const Punto3D& v) { return v * v; }

}  // namespace

void SeleccionaPolilinea::seleccionaVertice(int vertice) {
    Polilinea& p = polilineaDe(figura_);
    if (vertice < 0 || vertice >= p.getNumPuntos())
        return;
    p.getSeleccion().insert(vertice);
    p.marca(FIGURA_SELECCIONADA);
}

// A segment is not recorded by itself: whatever the index, the whole polyline is marked.
void SeleccionaPolilinea::seleccionaTramo(int) { figura_->marca(FIGURA_SELECCIONADA); }

void SeleccionaPolilinea::selecciona() { figura_->marca(FIGURA_SELECCIONADA); }

// Turns the request into a target position, lets the restrictions correct it and then writes it.
// With `absoluto` false, `punto` is a displacement from the present position.
void ModificaPolilinea::mueveVertice(int vertice, const Punto3D& punto, bool absoluto) {
    Polilinea& p = polilineaDe(figura_);
    const int n = p.getNumPuntos();
    if (vertice < 0 || vertice >= n)
        return;
    // A copy, because the restrictions need the position from before the move.
    const Punto3D actual = puntoDe(p, vertice);
    Punto3D destino = absoluto ? punto : actual + punto;
    // The program's own restriction first, then the restriction word.
    if (RestriccionMovimiento* restriccion = getRestriccionMovimiento())
        destino = restriccion->restringe(vertice, actual, destino);
    // Only a vertex with one before and one after it in the array can be restricted against its
    // neighbours; the first and last follow the axis restriction alone. With three vertices, that
    // means just vertex 1 takes the first branch.
    const Punto3D nuevo = vertice > 0 && vertice < n - 1
                              ? restringeVertice(actual, destino, puntoDe(p, vertice - 1), puntoDe(p, vertice + 1))
                              : aplicaRestriccionEjes(actual, destino);
    CambiosFigura cambios(p);
    // The bulge is handed back unchanged, so a curved segment stays curved in the same proportion
    // to its new chord.
    p.setVertice(vertice, nuevo, p.getCurvatura(vertice));
}

void ModificaPolilinea::borraVertice(int vertice) {
    Polilinea& p = polilineaDe(figura_);
    if (vertice < 0 || vertice >= p.getNumPuntos())
        return;
    CambiosFigura cambios(p);
    p.borraVertice(vertice);
}

// Two paths join the given vertices: forwards from `primero` to `ultimo`, and the rest of the
// polyline. The vertices strictly inside the shorter one are deleted; both given vertices stay.
void ModificaPolilinea::borraRangoVertices(int primero, int ultimo) {
    Polilinea& p = polilineaDe(figura_);
    const int n = p.getNumPuntos();
    if (primero < 0 || ultimo < 0 || primero >= n || ultimo >= n)
        return;
    CambiosFigura cambios(p);
    // From a vertex to itself no vertex lies strictly inside the path.
    if (primero != ultimo) {
        const double longitud = p.calculaLongitud();
        const int tramos = p.getNumTramos();
        double recorrido = 0.0;
        // Set when the walk passes the end of the array, that is when `primero` is greater than
        // `ultimo`. The inside of the forward path is then two index ranges instead of one.
        bool vuelta = false;
        // Vertex by vertex, so that the walk also ends on the last vertex of
        // an open polyline, whose missing closing segment adds nothing.
        for (int k = primero; k != ultimo;) {
            if (k < tramos)
                recorrido += std::sqrt(cuadrado(puntoDe(p, (k + 1) % n) - puntoDe(p, k)));
            if (++k == n) {
                k = 0;
                vuelta = true;
            }
        }
        auto borraDesde = [&p](int i, int veces) { p.borraRango(i, veces); };
        // On a tie the forward path is kept. In a square of length 4, going from vertex 0 to 2
        // walks 2, and 4 - 2 > 2 is false, so vertex 3 goes and vertex 1 stays.
        if (longitud - recorrido > recorrido) {
            // The forward path from the first to the last vertex is shorter.
            if (!vuelta) {
                borraDesde(primero + 1, ultimo - primero - 1);
            } else {
                // The tail goes first so that the indices at the front are still valid. With 6
                // vertices, from 4 to 1, this deletes vertex 5 and then vertex 0.
                borraDesde(primero + 1, p.getNumPuntos() - primero - 1);
                borraDesde(0, ultimo);
            }
        } else if (!vuelta) {
            // The other path wraps round the array here, and again the tail goes first: with 6
            // vertices, from 2 to 3, vertices 4 and 5 go and then 0 and 1.
            borraDesde(ultimo + 1, p.getNumPuntos() - ultimo - 1);
            borraDesde(0, primero);
        } else {
            // The other path is one range between the two: from 4 to 1 it starts at vertex 2 and
            // takes 4 - 1 - 1 = 2 vertices, 2 and 3.
            borraDesde(ultimo + 1, primero - ultimo - 1);
        }
    }
    // The selection holds indices, which name other vertices once some have been deleted.
    p.getSeleccion().clear();
}

// Collects the selected indices that still exist, in rising order, and deletes them through an
// undo record when the polyline belongs to a container, or directly when it does not.
void ModificaPolilinea::borraVerticesSeleccionados() {
    Polilinea& p = polilineaDe(figura_);
    std::vector<int> indices;
    for (int i : p.getSeleccion()) {
        // Selections left over from vertices deleted since are skipped.
        if (i >= 0 && i < p.getNumPuntos())
            indices.push_back(i);
    }
    std::sort(indices.begin(), indices.end());
    // Cleared before the early return too, so that leftover indices do not survive a call that
    // deletes nothing.
    p.getSeleccion().clear();
    // Nothing to delete is no step: the redo list stays.
    if (indices.empty())
        return;
    // The history of the drawing that holds the polyline, not whatever
    // history a tool of another drawing left active (or none).
    HistorialComandos* historial = historialDeFigura(&p);
    CambiosFigura cambios(p);
    // insertaComando runs the record's redo, and that is what deletes the vertices; deleting them
    // here as well would remove others. The history takes charge of the record.
    if (historial != nullptr)
        historial->insertaComando(new ComandoEliminaVertices(&p, indices));
    else
        p.borraIndices(indices);
}

// Swaps positions and labels but leaves each bulge at its index, since a bulge belongs to the
// segment that starts there and not to the point.
void ModificaPolilinea::intercambiaVertices(int i, int j) {
    Polilinea& p = polilineaDe(figura_);
    const int n = p.getNumPuntos();
    if (i < 0 || j < 0 || i >= n || j >= n || i == j)
        return;
    CambiosFigura cambios(p);
    // Both positions are copied first, because the first setVertice overwrites vertex i and vertex
    // j still needs its old place.
    const Punto3D pi = puntoDe(p, i);
    const Punto3D pj = puntoDe(p, j);
    p.setVertice(i, pj, p.getCurvatura(i));
    p.setVertice(j, pi, p.getCurvatura(j));
    const std::string ei = p.getEtiqueta(i);
    const std::string ej = p.getEtiqueta(j);
    // Setting a label marks the figure as labelled: only when there is one.
    if (ei != ej) {
        p.setEtiqueta(i, ej);
        p.setEtiqueta(j, ei);
    }
}

// Shifts both ends by the same vector, so the chord and the bulge, and with them the shape of the
// segment, stay as they were; the neighbouring segments stretch to follow. The final flag is
// ignored: the vector is a displacement in either case.
void ModificaPolilinea::mueveTramo(int tramo, const Punto3D& desplazamiento, bool) {
    Polilinea& p = polilineaDe(figura_);
    if (tramo < 0 || tramo >= p.getNumTramos())
        return;
    Punto3D a, b;
    double curvatura;
    p.getTramo(tramo, a, b, curvatura);
    CambiosFigura cambios(p);
    p.setTramo(tramo, a + desplazamiento, b + desplazamiento, curvatura);
}

void ModificaPolilinea::borraTramo(int tramo) {
    Polilinea& p = polilineaDe(figura_);
    // Both ends must be consecutive in the array, so the segment that closes a polyline, from the
    // last vertex to the first, is refused.
    if (tramo < 0 || tramo + 1 >= p.getNumPuntos())
        return;
    CambiosFigura cambios(p);
    // The higher index goes first, because deleting `tramo` would shift the vertex after it down
    // by one.
    p.borraVertice(tramo + 1);
    p.borraVertice(tramo);
}

// Bends the segment so that its height over the chord equals the distance from `punto` to the line
// through its ends. Only that distance and the side count, not where along the chord the point
// lies.
void ModificaPolilinea::curvaTramo(int tramo, const Punto3D& punto) {
    Polilinea& p = polilineaDe(figura_);
    if (tramo < 0 || tramo >= p.getNumTramos())
        return;
    Punto3D a, b;
    double curvatura;
    p.getTramo(tramo, a, b, curvatura);
    // The negated comparison below also turns away a length that is not a number.
    const double cuerda = std::sqrt(cuadrado(b - a));
    // A segment without length has no height to measure.
    if (!(cuerda > 0.0))
        return;
    // A bulge is the height divided by half the chord: with a chord of 10 and a point 2.5 away it
    // is 2 * 2.5 / 10 = 0.5, and 1 is a half circle.
    const double altura = 2.0 * distanciaPuntoRecta(a, b, punto) / cuerda;
    // Cross product in the XY plane, positive when the point lies to the left of the way from a to
    // b. For (0,0) to (10,0) and the point (5,2.5) it is 25, so the bulge stored is -0.5.
    const double lado = (b.x - a.x) * (punto.y - a.y) - (b.y - a.y) * (punto.x - a.x);
    CambiosFigura cambios(p);
    p.setVertice(tramo, a, lado > 0.0 ? -altura : altura);
}

void ModificaPolilinea::setCurvatura(int tramo, double curvatura) {
    Polilinea& p = polilineaDe(figura_);
    // The limit is the number of vertices, not of segments, so the last vertex of an open polyline
    // takes a bulge too, although no segment starts there.
    if (tramo < 0 || tramo >= p.getNumPuntos())
        return;
    CambiosFigura cambios(p);
    p.setVertice(tramo, puntoDe(p, tramo), curvatura);
}

// `punto` is taken as a displacement whatever the flag says, which is how the centre grip in
// aplicaAgarre passes it.
void ModificaPolilinea::mueve(const Punto3D& punto, bool) { figura_->traslada(punto); }

// Moves each vertex along its line from the centre: with centre (1,1) and factor 2, (3,1) goes to
// (5,1). Bulges are left alone because they are ratios of height to chord, which an even scaling
// does not alter.
void ModificaPolilinea::escala(double factor, const Punto3D& centro) {
    Polilinea& p = polilineaDe(figura_);
    CambiosFigura cambios(p);
    for (int i = 0; i < p.getNumPuntos(); ++i) {
        // A writable reference, unlike puntoDe: the assignment below changes the polyline's own
        // point.
        Punto3D& q = p.getPunto(i);
        q = centro + (q - centro) * factor;
    }
}

void ModificaPolilinea::escalaOrigen(double factor) { escala(factor, Punto3D()); }

// Joins a segment or another polyline to whichever end of this one it touches. On false nothing
// has changed, because all the matching is done before the first edit. `otra` is only read, and it
// is not deleted here.
bool ModificaPolilinea::une(Figura* otra) {
    Polilinea& p = polilineaDe(figura_);
    if (otra == nullptr || otra == figura_)
        return false;
    const Polilinea* otraPolilinea = nullptr;
    Punto3D inicioOtra, finOtra;
    if (otra->getTipo() == TIPO_SEGMENTO) {
        // A segment gives its ends through its own reference handler, so its class need not be
        // known here.
        ReferenciaFigura* referencia = otra->getReferencia();
        if (referencia == nullptr || !referencia->getPrimerPunto(inicioOtra) || !referencia->getUltimoPunto(finOtra))
            return false;
    } else if (otra->getTipo() == TIPO_POLILINEA && (otraPolilinea = dynamic_cast<const Polilinea*>(otra)) != nullptr &&
               otraPolilinea->getNumPuntos() > 0) {
        inicioOtra = puntoDe(*otraPolilinea, 0);
        finOtra = puntoDe(*otraPolilinea, otraPolilinea->getNumPuntos() - 1);
    } else {
        return false;
    }
    if (p.getNumPuntos() == 0) {
        if (otraPolilinea == nullptr)
            return false;
        // Takes the other's vertices, closed flag and width but stays the
        // same figure: assigning the whole polyline would replace the
        // handlers (this one among them) and reset the update lock.
        CambiosFigura cambios(p);
        p.insertaPolilinea(0, *otraPolilinea);
        p.setCerrada(otraPolilinea->esCerrada());
        p.setGrosor(otraPolilinea->getGrosor());
        return true;
    }
    // Inserting before the first vertex leaves the last one where it was,
    // so both ends can be matched before anything changes.
    const Punto3D primero = puntoDe(p, 0);
    const Punto3D ultimo = puntoDe(p, p.getNumPuntos() - 1);
    // At each end of this polyline the other's start is tried before its finish, so at most one of
    // the two flags holds there. If this one ends at (10,0) and the other runs from (10,0) to
    // (10,5), only inicioConUltimo is set.
    const bool inicioConPrimero = coinciden(inicioOtra, primero);
    const bool finConPrimero = !inicioConPrimero && coinciden(finOtra, primero);
    const bool inicioConUltimo = coinciden(inicioOtra, ultimo);
    const bool finConUltimo = !inicioConUltimo && coinciden(finOtra, ultimo);
    if (!inicioConPrimero && !finConPrimero && !inicioConUltimo && !finConUltimo)
        return false;
    CambiosFigura cambios(p);
    if (otraPolilinea == nullptr) {
        // A segment adds only its far end.
        if (inicioConPrimero)
            p.insertaVertice(0, finOtra, 0.0);
        else if (finConPrimero)
            p.insertaVertice(0, inicioOtra, 0.0);
        if (inicioConUltimo)
            p.anadeVertice(finOtra, 0.0);
        else if (finConUltimo)
            p.anadeVertice(inicioOtra, 0.0);
        return true;
    }
    std::unique_ptr<Polilinea> invertida;
    // The touching ends must become neighbours. A polyline that starts at our first vertex, or
    // finishes at our last, runs the wrong way for that and goes in reversed; the reversal works
    // on a copy so that `otra` keeps its direction.
    if (inicioConPrimero || finConUltimo) {
        invertida.reset(new Polilinea(*otraPolilinea));
        invertida->invierteSentido();
    }
    if (inicioConPrimero)
        p.insertaPolilinea(0, *invertida);
    else if (finConPrimero)
        p.insertaPolilinea(0, *otraPolilinea);
    // The count is read again here, since an insertion at the front has already moved the end.
    if (inicioConUltimo)
        p.insertaPolilinea(p.getNumPuntos(), *otraPolilinea);
    else if (finConUltimo)
        p.insertaPolilinea(p.getNumPuntos(), *invertida);
    return true;
}

void ModificaPolilinea::simetria(const Plano& plano) {
    Polilinea& p = polilineaDe(figura_);
    CambiosFigura cambios(p);
    // A mirrored arc turns the other way: its bulge changes sign.
    const double signo = simetriaInvierteGiro(plano) ? -1.0 : 1.0;
    for (int i = 0; i < p.getNumPuntos(); ++i)
        p.setVertice(i, plano.simetrico(p.getPunto(i)), signo * p.getCurvatura(i));
}

bool ReferenciaPolilinea::getPrimerPunto(Punto3D& punto) const {
    // An empty polyline has no ends: the answer is false and `punto` is not written. une relies on
    // such answers when it reads a segment's ends.
    const Polilinea& p = polilineaDe(figura_);
    if (p.getNumPuntos() == 0)
        return false;
    punto = p.getPunto(0);
    return true;
}

bool ReferenciaPolilinea::getUltimoPunto(Punto3D& punto) const {
    const Polilinea& p = polilineaDe(figura_);
    if (p.getNumPuntos() == 0)
        return false;
    punto = p.getPunto(p.getNumPuntos() - 1);
    return true;
}

// Offers each vertex to a CercanoAlRayo made from the two points of the ray; that object keeps the
// best one and decides whether there is an answer.
bool ReferenciaPolilinea::buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const Polilinea& p = polilineaDe(figura_);
    CercanoAlRayo cercano(p1, p2);
    for (int i = 0; i < p.getNumPuntos(); ++i)
        cercano.prueba(p.getPunto(i));
    return cercano.resultado(punto);
}

// Looks for the point of the polyline nearest to the ray, segment by segment, with one method for
// straight segments and another for bulged ones. `punto` is written only when a candidate improves
// on the best so far, so it stays untouched when the answer is false.
bool ReferenciaPolilinea::buscaCercano(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const Polilinea& p = polilineaDe(figura_);
    const Punto3D medio = (p1 + p2) * 0.5;
    double mejor = DBL_MAX;
    bool hallado = false;
    auto prueba = [&](const Punto3D& candidato, double medida) {
        // The comparison is strict, so on a tie the segment met first wins.
        if (medida < mejor) {
            mejor = medida;
            punto = candidato;
            hallado = true;
        }
    };
    for (int k = 0; k < p.getNumTramos(); ++k) {
        Punto3D a, b;
        double curvatura;
        p.getTramo(k, a, b, curvatura);
        if (curvatura == 0.0) {
            // The two points are where the ray's line and the segment's line come closest, one on
            // each. The candidate counts only if it falls within the segment, and it is measured
            // by the gap between the two.
            Punto3D enRayo, enTramo;
            if (!intersecaRectas(p1, p2, a, b, enRayo, enTramo) || !proyeccionEnSegmento(a, b, enTramo))
                continue;
            prueba(enTramo, cuadrado(enRayo - enTramo));
        } else {
            const Punto3D centro = calculaCentroCurvatura(a, b, curvatura);
            const double radio = calculaRadioCurvatura(a, b, curvatura);
            Punto3D corte[2];
            // Cuts the circle with the line from its centre through the middle of p1 and p2. With
            // centre (0,0), radius 5 and middle (6,8), the cuts are (3,4) and (-3,-4), at squared
            // distances 25 and 225, so the first wins.
            const int cortes = intersecaCirculoRecta(centro, radio, centro, medio, corte[0], corte[1]);
            for (int c = 0; c < cortes; ++c)
                prueba(corte[c], cuadrado(corte[c] - medio));
        }
    }
    return hallado;
}

bool ReferenciaPolilinea::buscaPuntoMedio(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const Polilinea& p = polilineaDe(figura_);
    CercanoAlRayo cercano(p1, p2);
    for (int k = 0; k < p.getNumTramos(); ++k) {
        Punto3D a, b;
        double curvatura;
        p.getTramo(k, a, b, curvatura);
        // The middle of a bulged segment lies on the arc and not on the chord, hence the separate
        // calculation. A straight one from (0,0) to (10,0) offers (5,0).
        cercano.prueba(curvatura == 0.0 ? (a + b) * 0.5 : calculaPuntoMedioTramo(a, b, curvatura));
    }
    return cercano.resultado(punto);
}

// Answers for the figure as a whole with its reference point, whatever the ray; the centre of a
// single arc comes from getCentro.
bool ReferenciaPolilinea::buscaCentro(const Punto3D&, const Punto3D&, Punto3D& punto) const {
    punto = figura_->getPuntoReferencia();
    return true;
}

bool ReferenciaPolilinea::getCentro(int tramo, Punto3D& punto) const {
    const Polilinea& p = polilineaDe(figura_);
    if (tramo < 0 || tramo >= p.getNumTramos())
        return false;
    Punto3D a, b;
    double curvatura;
    p.getTramo(tramo, a, b, curvatura);
    // A straight segment has no centre, and a bulge of 0 gives no circle to compute one from.
    if (curvatura == 0.0)
        return false;
    punto = calculaCentroCurvatura(a, b, curvatura);
    return true;
}

// Drops a perpendicular to each segment from the middle of p1 and p2 and keeps the nearest foot.
// From (5,3) to the segment (0,0)-(10,0) the foot is (5,0), with a squared distance of 9.
bool ReferenciaPolilinea::buscaPerpendicular(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    const Polilinea& p = polilineaDe(figura_);
    const Punto3D medio = (p1 + p2) * 0.5;
    double mejor = DBL_MAX;
    bool hallado = false;
    for (int k = 0; k < p.getNumTramos(); ++k) {
        Punto3D a, b, pie;
        double curvatura;
        p.getTramo(k, a, b, curvatura);
        // A bulged segment is taken by its chord.
        if (!piePerpendicular(medio, a, b, pie))
            continue;
        const double medida = cuadrado(pie - medio);
        if (medida < mejor) {
            mejor = medida;
            punto = pie;
            hallado = true;
        }
    }
    return hallado;
}

bool ReferenciaPolilinea::buscaTangente(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const {
    return buscaCercano(p1, p2, punto);
}

// Picks, among the quadrant points of the circle that carries the arc, the one near `cerca`. A bad
// index or a straight segment gives false and leaves `punto` alone.
bool ReferenciaPolilinea::getCuadrante(int tramo, const Punto3D& cerca, Punto3D& punto) const {
    const Polilinea& p = polilineaDe(figura_);
    if (tramo < 0 || tramo >= p.getNumTramos())
        return false;
    Punto3D a, b;
    double curvatura;
    p.getTramo(tramo, a, b, curvatura);
    if (curvatura == 0.0)
        return false;
    // The signed radius only says which way the arc turns.
    punto = buscaCuadranteCercano(cerca, calculaCentroCurvatura(a, b, curvatura),
                                  std::fabs(calculaRadioCurvatura(a, b, curvatura)));
    return true;
}

}  // namespace cad
