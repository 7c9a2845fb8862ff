/*
 * Fits a circular arc of given radius between two neighbours: two straights, a straight and a
 * curve, two curves, or two straights joined through clothoids. Each fit finds the arc's centre
 * where two loci at the right distance from the neighbours cross, takes the tangent points from
 * it, and checks or scores the result. When the fit succeeds, the arc takes its geometry and the
 * neighbours, passed by reference, are trimmed to the tangent points where the code finds them
 * applicable. A failure leaves a message and answers false. The arc's direction and the
 * neighbours' directions must be kept consistent, since the continuity tests compare azimuths.
 */
#include "roadlib/trazado/construcciones.h"

#include "roadlib/trazado/calculo.h"

#include <cmath>
#include <vector>

using trazado::distancia;

namespace {

// The end of a straight farther from v: the point that stands for the
// straight in side tests and in the direction it leaves v.
Punto3D referenciaRecta(const EtRecta& r, const Punto3D& v) {
    // At equal distances the first end wins, so the answer is the same at every call for the same
    // straight and vertex.
    return distancia(r.getExtremo1(), v) >= distancia(r.getExtremo2(), v) ? r.getExtremo1() : r.getExtremo2();
}

Punto3D puntoMedio(const ElementoTrazado& e) {
    Punto3D p;
    return e.getPuntoEn(e.getLongitud() / 2.0, p);
}

// The line of a straight moved sideways by d (positive to the right).
void desplazaLinea(const EtRecta& r, double d, Punto3D& a, Punto3D& b) {
    // Adding 100 gon to the azimuth from end 1 to end 2 points to the right of that direction, so
    // a negative d moves the line to the left.
    const double az = trazado::azimutHacia(r.getExtremo1(), r.getExtremo2()) + 100.0;
    a = trazado::enAzimut(r.getExtremo1(), d, az);
    b = trazado::enAzimut(r.getExtremo2(), d, az);
}

// The point of the circle (centre, radius) where a circle of radius r about o
// touches it: on the line of the centres, at distance r from o.
bool puntoTangencia(const Punto3D& centro, double radio, const Punto3D& o, double r, Punto3D& t) {
    const double d = distancia(centro, o);
    if (d < 1e-9)
        return false;
    const double ux = (o.x - centro.x) / d, uy = (o.y - centro.y) / d;
    const Punto3D cerca = {centro.x + radio * ux, centro.y + radio * uy, 0.0};
    const Punto3D lejos = {centro.x - radio * ux, centro.y - radio * uy, 0.0};
    // Both points where the line of centres cuts the circle are tried. With radio 100 and r 30, a
    // centre 70 away picks cerca, at distance 30. With r 130 and a centre 30 away, the new circle
    // encloses the old one: cerca is at 70 and lejos at 130, so lejos is taken.
    t = std::fabs(distancia(cerca, o) - r) <= std::fabs(distancia(lejos, o) - r) ? cerca : lejos;
    return true;
}

// Angle swept from a to b turning clockwise (sentido > 0) or counter-clockwise,
// in [0, 2pi); a turn a hair below a whole one counts as none.
double giro(double a, double b, int sentido) {
    // Mathematical angles fall when turning clockwise, hence a - b for that sense. Rounding can
    // leave two equal directions just below 2pi, which would otherwise count as a full extra turn.
    double g = sentido > 0 ? trazado::reduceAngulo(a - b) : trazado::reduceAngulo(b - a);
    if (g > angulos::DOS_PI_EXACTO - 1e-9)
        g = 0.0;
    return g;
}

// Whether an element that runs towards the new arc continues into it at p
// with the direction azimut (gon) that the arc has there.
bool continuaHacia(const ElementoTrazado& vecino, const Punto3D& p, double azimut) {
    double d = 0.0;
    if (!vecino.contienePunto(p, geo::TOLERANCIA, &d))
        return false;
    // Touching the neighbour is not enough: its own azimuth at distance d must agree within 0.01
    // gon, so an arc that leaves in the opposite direction is rejected.
    return azimutsIguales(vecino.getAzimutEn(d), azimut, 0.01);
}

}  // namespace

// The centre is the crossing of both straights moved inwards by the radius, and the tangent points
// are its feet on them. With ajustaExtremos the straights are moved to the vertex before the later
// checks, so they can be changed even when the answer is false; a caller that must keep them
// passes copies.
bool EtCurva::enlazaRectas(EtRecta& a, EtRecta& b, double radio, bool exigeTangentes, bool ajustaExtremos) {
    calculado_ = 0;
    Punto3D v;
    if (!intersectaLineas(a, b, v)) {
        ponFallo(4, 5, 2);
        return false;
    }
    // Written as a negated comparison so that a NaN radius fails too, along with zero and negative
    // ones.
    if (!(radio > 0.0)) {
        ponFallo(4, 5, 5);
        return false;
    }
    if (ajustaExtremos) {
        a.mueveExtremoCercano(v, v);
        b.mueveExtremoCercano(v, v);
    }
    // Each straight's side is judged by the far end of the other one, so both lines move into the
    // angle that the arc has to fill.
    const int ladoA = a.getLado(referenciaRecta(b, v));
    const int ladoB = b.getLado(referenciaRecta(a, v));
    Punto3D a1, a2, b1, b2, centro;
    desplazaLinea(a, ladoA * radio, a1, a2);
    desplazaLinea(b, ladoB * radio, b1, b2);
    if (ladoA == 0 || ladoB == 0 || !trazado::corteLineas(a1, a2, b1, b2, centro)) {
        ponFallo(4, 5, 2);
        return false;
    }
    const Punto3D t1 = trazado::pieEnLinea(a.getExtremo1(), a.getExtremo2(), centro);
    const Punto3D t2 = trazado::pieEnLinea(b.getExtremo1(), b.getExtremo2(), centro);
    const bool enA = a.contienePunto(t1, geo::TOLERANCIA);
    const bool enB = b.contienePunto(t2, geo::TOLERANCIA);
    if (exigeTangentes && !(enA && enB)) {
        ponFallo(4, 5, 5);
        return false;
    }
    const double th1 = trazado::anguloHacia(centro, t1);
    const double th2 = trazado::anguloHacia(centro, t2);
    // The positive radius sweeps counter-clockwise, so the angles are ordered to give the arc
    // below half a turn. With feet at 90 and 0 degrees the difference is 270, and the arc is set
    // from 0 to 90. It may therefore run from b to a.
    if (trazado::reduceAngulo(th2 - th1) >= angulos::PI_EXACTO)
        setArco(centro, radio, th2, th1);
    else
        setArco(centro, radio, th1, th2);
    // A straight that does not hold its tangent point is left untrimmed, which can happen only
    // when exigeTangentes is false. The reversal after orienting from t1 makes a arrive at the
    // arc, whereas b is left starting at t2.
    if (enA) {
        a.ajustaExtremo(v, t1);
        a.orientaDesde(t1);
        a.invierte();
    }
    if (enB) {
        b.ajustaExtremo(v, t2);
        b.orientaDesde(t2);
    }
    return true;
}

// Tries both sides of the straight, both kinds of tangency with the curve and up to two centres
// for each, so up to eight arcs compete. Neither neighbour is touched until one has been chosen.
bool EtCurva::enlazaRectaCurva(EtRecta& recta, EtCurva& curva, double radio, bool exigeTangentes,
                               const Punto3D* referenciaRecta, const Punto3D* referenciaCurva) {
    calculado_ = 0;
    const Punto3D refR = referenciaRecta != nullptr ? *referenciaRecta : puntoMedio(recta);
    const Punto3D refC = referenciaCurva != nullptr ? *referenciaCurva : puntoMedio(curva);
    struct Candidato {
        EtCurva arco;
        Punto3D enCurva;
    };
    std::vector<Candidato> candidatos;
    if (radio > 0.0) {
        const double rc = curva.getRadioAbsoluto();
        for (int lado : {-1, 1}) {
            Punto3D p1, p2;
            desplazaLinea(recta, lado * radio, p1, p2);
            for (int tangencia : {-1, 1}) {
                // Distance between the centres: the sum of the radii when the circles touch from
                // outside (tangencia -1), their difference when one lies within the other. With
                // radio 50 and rc 80 these are 130 and 30. A zero difference would make both
                // circles the same, with no single tangent point.
                const double d = radio - tangencia * rc;
                if (std::fabs(d) < 1e-9)
                    continue;
                Punto3D centros[2];
                if (!trazado::corteLineaCirculo(p1, p2, curva.getCentro(), std::fabs(d), centros))
                    continue;
                // An offset line tangent to the circle of centres gives the same point twice; it
                // is taken once so that the candidate is not duplicated.
                const int n = distancia(centros[0], centros[1]) < 1e-9 ? 1 : 2;
                for (int k = 0; k < n; ++k) {
                    const Punto3D& o = centros[k];
                    const Punto3D t1 = trazado::pieEnLinea(recta.getExtremo1(), recta.getExtremo2(), o);
                    Punto3D t2;
                    if (!puntoTangencia(curva.getCentro(), rc, o, radio, t2))
                        continue;
                    // Copying this curve keeps its other data while the candidate's geometry is
                    // replaced. The candidate runs from the straight (t1) to the curve (t2), which
                    // is why its final azimuth is reversed by 200 gon in the curve's continuity
                    // test.
                    EtCurva arco(*this);
                    arco.setArcoPorPuntos(o, radio, t1, t2);
                    bool vale = arco.getLongitud() > 0.0;
                    if (vale && exigeTangentes) {
                        double az;
                        vale = (recta.contienePunto(t1, geo::TOLERANCIA) || recta.contienePunto(t2, geo::TOLERANCIA)) &&
                               (curva.contienePuntoCircunferencia(t1, az) || curva.contienePuntoCircunferencia(t2, az));
                        // Both neighbours run towards the new arc: it must
                        // continue each one's travel, not turn back on it.
                        vale = vale && continuaHacia(recta, t1, arco.getAzimutInicial()) &&
                               continuaHacia(curva, t2, trazado::reduceAzimut(arco.getAzimutFinal() + 200.0));
                    }
                    if (vale)
                        candidatos.push_back({arco, t2});
                }
            }
        }
    }
    if (candidatos.empty()) {
        ponFallo(4, 5, 14);
        return false;
    }
    size_t elegido = 0;
    if (candidatos.size() > 1) {
        double mejor = 0.0;
        for (size_t k = 0; k < candidatos.size(); ++k) {
            EtCurva arco = candidatos[k].arco;
            arco.orientaDesde(refR);
            // The arc is turned to start near each reference in turn, so the score adds the
            // distance from each reference to the end facing it. The smallest sum wins, and the
            // first candidate wins a tie.
            double puntuacion = distancia(arco.getPuntoInicial(), refR);
            arco.orientaDesde(refC);
            puntuacion += distancia(arco.getPuntoInicial(), refC);
            if (k == 0 || puntuacion < mejor) {
                mejor = puntuacion;
                elegido = k;
            }
        }
    }
    const EtCurva& arco = candidatos[elegido].arco;
    setArco(arco.centro_, arco.radio_, arco.anguloInicial_, arco.anguloFinal_);
    // It starts on the curve and ends on the straight.
    orientaDesde(candidatos[elegido].enCurva);
    // The arc ends on the straight, so the straight's travel into it is the arc's final azimuth
    // turned by 200 gon. A whole circle has no ends to trim and stays as it is.
    recta.cortaEn(getPuntoFinal(), trazado::reduceAzimut(getAzimutFinal() + 200.0));
    if (!curva.esCircunferencia())
        curva.recortaHasta(puntoInicial_, azimutInicial_);
    return true;
}

// Solves the triangle formed by the two known centres and the new one. The bits of the index hold
// the tangency with c1, the tangency with c2 and the side of the line of centres; unsolvable
// combinations stay with existe unset. Nothing is chosen here, so the caller must filter the eight
// slots.
void EtCurva::calculaEnlacesCurvas(const EtCurva& c1, const EtCurva& c2, double radio, const Punto3D& referencia1,
                                   const Punto3D& referencia2, EnlaceCurvas candidatos[8]) const {
    for (int k = 0; k < 8; ++k)
        candidatos[k] = EnlaceCurvas();
    const double d = distancia(c1.centro_, c2.centro_);
    // Concentric neighbours leave no triangle of centres to solve.
    if (d < geo::TOLERANCIA || !(radio > 0.0))
        return;
    const double gamma = trazado::reduceAngulo(std::atan2(c2.centro_.x - c1.centro_.x, c2.centro_.y - c1.centro_.y));
    const EtCurva* vecinos[2] = {&c1, &c2};
    const Punto3D* referencias[2] = {&referencia1, &referencia2};
    for (int i1 = 0; i1 < 2; ++i1) {
        for (int i2 = 0; i2 < 2; ++i2) {
            for (int i3 = 0; i3 < 2; ++i3) {
                EnlaceCurvas& e = candidatos[4 * i1 + 2 * i2 + i3];
                const double s1 = i1 == 0 ? -1.0 : 1.0;
                const double s2 = i2 == 0 ? -1.0 : 1.0;
                const double s3 = i3 == 0 ? -1.0 : 1.0;
                // The minus sign gives the internal tangency distance and the plus sign the
                // external one: radio 50 against radius 100 gives 50 or 150.
                const double r1 = std::fabs(s1 * radio + c1.getRadioAbsoluto());
                const double r2 = std::fabs(s2 * radio + c2.getRadioAbsoluto());
                if (r1 < 1e-9)
                    continue;
                // Law of cosines for the angle at c1. With r1 = r2 = 150 and d = 240 it is 57600 /
                // 72000 = 0.8, which puts the new centre 120 along the line of centres and 90 to
                // one side. Outside [-1, 1] the triangle cannot close, and the negated test also
                // drops NaN.
                const double coseno = (r1 * r1 + d * d - r2 * r2) / (2.0 * r1 * d);
                if (!(coseno >= -1.0 && coseno <= 1.0))
                    continue;
                const double beta = std::acos(coseno);
                // gamma is an azimuth in radians, clockwise from +Y, so the sine goes with X and
                // the cosine with Y in the next line.
                const double ang = gamma + s3 * beta;
                const Punto3D o = {c1.centro_.x + r1 * std::sin(ang), c1.centro_.y + r1 * std::cos(ang), 0.0};
                Punto3D t1, t2;
                if (!puntoTangencia(c1.centro_, c1.getRadioAbsoluto(), o, radio, t1) ||
                    !puntoTangencia(c2.centro_, c2.getRadioAbsoluto(), o, radio, t2))
                    continue;
                EtCurva arco(*this);
                arco.setArcoPorPuntos(o, radio, t1, t2);
                if (!(arco.getLongitud() > 0.0))
                    continue;
                e.existe = true;
                e.centro = arco.centro_;
                e.radio = arco.radio_;
                e.anguloInicial = arco.anguloInicial_;
                e.anguloFinal = arco.anguloFinal_;
                const Punto3D extremos[2] = {arco.getPuntoInicial(), arco.getPuntoFinal()};
                const double azimutes[2] = {arco.getAzimutInicial(),
                                            trazado::reduceAzimut(arco.getAzimutFinal() + 200.0)};
                for (int k = 0; k < 2; ++k) {
                    const EtCurva& vecino = *vecinos[k];
                    double az;
                    // contenido asks whether either end lies on the neighbour's actual arc,
                    // continua whether the end meant for that neighbour also follows its travel,
                    // and tangente only whether an end lies on its full circle. The weaker test
                    // serves callers that do not demand tangent points within the arcs.
                    e.contenido[k] = vecino.contienePuntoCircunferencia(extremos[0], az) ||
                                     vecino.contienePuntoCircunferencia(extremos[1], az);
                    e.continua[k] = continuaHacia(vecino, extremos[k], azimutes[k]);
                    for (const Punto3D& p : extremos)
                        if (std::fabs(distancia(p, vecino.centro_) - vecino.getRadioAbsoluto()) < geo::TOLERANCIA)
                            e.tangente[k] = true;
                    if (e.contenido[k] || e.tangente[k])
                        e.puntuacion += std::min(distancia(extremos[0], *referencias[k]),
                                                 distancia(extremos[1], *referencias[k]));
                }
            }
        }
    }
}

bool EtCurva::enlazaCurvas(EtCurva& c1, EtCurva& c2, double radio, bool exigeTangentes, int pareja,
                           const Punto3D* referencia1, const Punto3D* referencia2) {
    calculado_ = 0;
    const Punto3D ref1 = referencia1 != nullptr ? *referencia1 : puntoMedio(c1);
    const Punto3D ref2 = referencia2 != nullptr ? *referencia2 : puntoMedio(c2);
    EnlaceCurvas candidatos[8];
    calculaEnlacesCurvas(c1, c2, radio, ref1, ref2, candidatos);
    int elegido = -1;
    for (int k = 0; k < 8; ++k) {
        const EnlaceCurvas& e = candidatos[k];
        // Dividing the index by two drops the side bit, so pareja from 0 to 3 fixes both tangency
        // kinds and leaves two candidates: 3 leaves slots 6 and 7, both external. A negative
        // pareja admits all eight.
        if (!e.existe || (pareja >= 0 && k / 2 != pareja))
            continue;
        const bool vale = exigeTangentes ? (e.contenido[0] && e.contenido[1] && e.continua[0] && e.continua[1])
                                         : (e.tangente[0] && e.tangente[1]);
        if (vale && (elegido < 0 || e.puntuacion < candidatos[elegido].puntuacion))
            elegido = k;
    }
    if (elegido < 0) {
        ponFallo(4, 1, 30);
        return false;
    }
    const EnlaceCurvas& e = candidatos[elegido];
    setArco(e.centro, e.radio, e.anguloInicial, e.anguloFinal);
    EtCurva* vecinos[2] = {&c1, &c2};
    for (EtCurva* vecino : vecinos) {
        if (vecino->esCircunferencia())
            continue;
        // Each neighbour is cut at its own tangent point, keeping its part
        // away from the new arc.
        for (int extremo = 0; extremo < 2; ++extremo) {
            const Punto3D p = extremo == 0 ? puntoInicial_ : getPuntoFinal();
            if (std::fabs(distancia(p, vecino->centro_) - vecino->getRadioAbsoluto()) < geo::TOLERANCIA)
                vecino->recortaHasta(p, *this);
        }
    }
    return true;
}

// Places both clothoids from the straights towards the vertex, sets the curve between their ends
// and reverses the exit clothoid last. One parameter may be zero but not both. The outputs and,
// with ajustaExtremos, the straights may already be changed when a later check fails.
bool calculaCurvaConClotoides(EtRecta& s1, EtRecta& s2, double radio, double a1, double a2, bool exigeTangentes,
                              bool ajustaExtremos, EtClotoide& k1, EtCurva& c, EtClotoide& k2) {
    const auto falla = [&](int grupo, int indice) {
        const char* texto = getTexto(4, grupo, indice);
        k1.mensaje_ = texto;
        c.mensaje_ = texto;
        k2.mensaje_ = texto;
        return false;
    };
    a1 = std::fabs(a1);
    a2 = std::fabs(a2);
    if (!(radio > 0.0))
        return falla(6, 11);
    if (a1 == 0.0 && a2 == 0.0)
        return falla(6, 19);
    Punto3D v;
    double omega;
    // The tangent lengths below divide by tan(omega) and sin(omega), so straights that are
    // parallel or in line are refused first.
    if (!calculaDeflexion(s1, s2, v, omega) || !(std::sin(omega) > 1e-12))
        return falla(6, 9);
    const double d1 = s1.getSentidoHacia(trazado::azimutHacia(v, referenciaRecta(s1, v)));
    const double d2 = s2.getSentidoHacia(trazado::azimutHacia(v, referenciaRecta(s2, v)));
    if (ajustaExtremos) {
        s1.mueveExtremoCercano(v, v);
        s2.mueveExtremoCercano(v, v);
    }
    c = EtCurva(radio);
    // These first versions only supply the shift and the centre abscissa; position and turning
    // sense are set further down, once the centre is known.
    k1 = EtClotoide(radio, a1);
    k2 = EtClotoide(-radio, a2);
    const double p1 = k1.getRetranqueo(), xm1 = k1.getAbscisaCentro();
    const double p2 = k2.getRetranqueo(), xm2 = k2.getAbscisaCentro();
    // Distance from the vertex to each clothoid's start, with omega the angle between the
    // straights at the vertex. For radio 100, both shifts 1, both abscissas 30 and a right angle,
    // the tangent term vanishes and the result is 30 + 101 = 131. Unequal shifts make each length
    // depend on both clothoids.
    const double t1 = xm1 + (radio + p1) / std::tan(omega) + (radio + p2) / std::sin(omega);
    const double t2 = xm2 + (radio + p2) / std::tan(omega) + (radio + p1) / std::sin(omega);
    const Punto3D inicio1 = trazado::enAzimut(v, t1, d1);
    const Punto3D inicio2 = trazado::enAzimut(v, t2, d2);
    const double az1 = trazado::reduceAzimut(d1 + 200.0);
    const double az2 = trazado::reduceAzimut(d2 + 200.0);

    const int lado1 = s1.getLado(referenciaRecta(s2, v));
    const int lado2 = s2.getLado(referenciaRecta(s1, v));
    Punto3D l1a, l1b, l2a, l2b, centro;
    // The shift moves the circle inwards to make room for the clothoid, so the centre lies at
    // radio plus shift from each straight.
    desplazaLinea(s1, lado1 * (radio + p1), l1a, l1b);
    desplazaLinea(s2, lado2 * (radio + p2), l2a, l2b);
    if (lado1 == 0 || lado2 == 0 || !trazado::corteLineas(l1a, l1b, l2a, l2b, centro))
        return falla(6, 9);

    // Each clothoid turns towards the centre, so that its end lies on the
    // centre's side of its straight.
    const auto sentidoHacia = [&](const Punto3D& inicio, double az) {
        return trazado::distanciaConSigno(inicio, trazado::enAzimut(inicio, 1.0, az), centro) >= 0.0 ? 1.0 : -1.0;
    };
    // Both clothoids are laid towards the vertex, so they normally see the centre on opposite
    // sides and get opposite signs; each is worked out separately.
    const double sentido1 = sentidoHacia(inicio1, az1);
    const double sentido2 = sentidoHacia(inicio2, az2);
    k1.setDatos(inicio1, az1, 0.0, sentido1 * radio, a1);
    k2.setDatos(inicio2, az2, 0.0, sentido2 * radio, a2);
    k1.calculado_ = 1;
    k2.calculado_ = 1;

    // From the centre, the feet on the straights and the clothoids' ends must
    // follow one another in the sense of the turn: otherwise the clothoids
    // take more turn than the straights leave and the curve would run backwards.
    const Punto3D fin1 = k1.getPuntoExtremo();
    const Punto3D fin2 = k2.getPuntoExtremo();
    const Punto3D pie1 = trazado::pieEnLinea(s1.getExtremo1(), s1.getExtremo2(), centro);
    const Punto3D pie2 = trazado::pieEnLinea(s2.getExtremo1(), s2.getExtremo2(), centro);
    const int sentido = sentido1 > 0.0 ? 1 : -1;
    const double f1 = trazado::anguloHacia(centro, pie1), e1 = trazado::anguloHacia(centro, fin1);
    const double e2 = trazado::anguloHacia(centro, fin2), f2 = trazado::anguloHacia(centro, pie2);
    const double directo = giro(f1, f2, sentido);
    // In degrees, feet at 0 and 60 with ends at 20 and 40 give 20 + 20 + 20 = 60, equal to the
    // direct turn. With the ends crossed, at 40 and 20, the middle part becomes 340 and the sum
    // 420, a whole turn too many, so the fit fails.
    const double partes = giro(f1, e1, sentido) + giro(e1, e2, sentido) + giro(e2, f2, sentido);
    if (std::fabs(directo - partes) > 0.0001)
        return falla(6, 10);

    // The curve from the entry clothoid's end to the exit clothoid's start,
    // in the sense of the turn (internal radius: positive counter-clockwise).
    c.setArco(centro, -sentido * radio, e1, e2);

    const bool en1 = s1.contienePunto(inicio1, geo::TOLERANCIA);
    const bool en2 = s2.contienePunto(inicio2, geo::TOLERANCIA);
    if (exigeTangentes && !(en1 && en2))
        return falla(6, 4);
    // Each straight is cut with the azimuth that points at the vertex. Only k2 is reversed
    // afterwards, so that it leads from the curve to s2; the azimuth given to s2 stays the one
    // towards the vertex.
    if (en1)
        s1.cortaEn(inicio1, az1);
    if (en2)
        s2.cortaEn(inicio2, az2);
    k2.invierte();
    return true;
}
