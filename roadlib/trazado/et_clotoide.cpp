/*
 * Treats a clothoid as a stretch of spiral between two signed radii. The radii and the parameter A
 * define it, and setDatos derives the length and the validity flag from them. Positions are worked
 * out from the spiral's origin, where the radius is infinite: distanciaOrigen turns a radius into
 * a distance from it, getOrigen places it from the start point, and getPuntoEn goes out again from
 * there. Crossings are found by walking chords, with the distance along the element carried in Z,
 * and then refined. Edits that affect neighbours are passed to the alignment.
 */
#include "roadlib/trazado/et_clotoide.h"

#include "platform/texto.h"
#include "roadlib/clotoide.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje.h"
#include "roadlib/trazado/alineacion.h"
#include "roadlib/trazado/calculo.h"
#include "roadlib/trazado/et_curva.h"
#include "roadlib/trazado/et_recta.h"

#include <algorithm>
#include <cmath>

using trazado::distancia;

namespace {

const char* const MENSAJE_ORIGEN = "La clotoide inicial no puede ser el origen de un eje\nInserte antes una curva";

// A stored radius of 0 means infinite, so any value within the tolerance of 0 is read that way.
// The test also keeps such values out of the divisor in distanciaOrigen.
bool esInfinito(double radio) { return std::fabs(radio) < geo::TOLERANCIA; }

// The chord step of the numeric searches, from the design settings.
double pasoCuerdas() {
    RealConf paso("Eje", "DistClotoide", 1.0, 0.001, 100000.0);
    return paso.getValor();
}

// Whether p lies within tol of one of the first `hasta` points.
bool cercaDeAlguno(const Punto3D& p, const std::vector<Punto3D>& puntos, size_t hasta, double tol) {
    for (size_t k = 0; k < hasta && k < puntos.size(); ++k)
        if (distancia(p, puntos[k]) <= tol)
            return true;
    return false;
}

// The most chords one intersection walks in all, so that a crafted length or
// a tiny step cannot hang the program: a search with more widens its step.
constexpr double CUERDAS_MAXIMAS = 2e5;

// How many chords of `paso` cover a length, widening the step to make them
// at most `maximo`; 0 for a length or a step that is not a number.
long numeroCuerdas(double longitud, double& paso, double maximo = CUERDAS_MAXIMAS) {
    // The negated comparisons refuse zero, negative and not-a-number values together, and the
    // caller's loop then runs no chords.
    if (!std::isfinite(longitud) || !std::isfinite(paso) || !(longitud > 0.0) || !(paso > 0.0))
        return 0;
    maximo = std::max(1.0, std::floor(maximo));
    // The small subtraction keeps rounding noise from adding an empty last chord. A length of 10
    // with step 3 gives 4 chords, the last one 1 long; with step 2.5 it gives exactly 4.
    double n = std::ceil(longitud / paso - 1e-9);
    if (n > maximo) {
        n = maximo;
        // The step is a reference, so the caller goes on with the widened one: a length of
        // 1,000,000 with step 1 and a limit of 200,000 becomes step 5. A caller that kept its old
        // step would cover only part of the length.
        paso = longitud / maximo;
    }
    return std::max(1L, static_cast<long>(n));
}

// Chord search of the crossings of any element between s0 and sFin with the
// segment a-b. Chords of `paso` are walked (the last one shorter when the
// length is not a whole number of steps); a chord that crosses is searched
// again with half the step until it is shorter than tol. Found points carry
// in Z the developed distance of their chord's far end.
int buscaCortes(const ElementoTrazado& e, double s0, double sFin, double paso, double tol, const Punto3D& a,
                const Punto3D& b, std::vector<Punto3D>& cortes, int profundidad, double maximo = CUERDAS_MAXIMAS) {
    int n = 0;
    const long pasos = numeroCuerdas(sFin - s0, paso, maximo);
    for (long k = 0; k < pasos; ++k) {
        // Each position is computed from k rather than added up, so rounding errors do not build
        // up over many chords.
        const double s = s0 + k * paso;
        const double s2 = std::min(s + paso, sFin);
        Punto3D p1, p2, x;
        e.getPuntoEn(s, p1);
        e.getPuntoEn(s2, p2);
        if (!trazado::corteSegmentos(p1, p2, a, b, x))
            continue;
        // A crossing at the joint of two chords shows up in both, so a point already in the list
        // is skipped.
        if (cercaDeAlguno(x, cortes, cortes.size(), tol))
            continue;
        int encontrados = 0;
        // Forty halvings take any chord below any sensible tolerance.
        if (s2 - s >= tol && profundidad < 40)
            encontrados = buscaCortes(e, s, s2, (s2 - s) / 2.0, tol, a, b, cortes, profundidad + 1);
        // The half chords follow the element more closely and may miss a segment that the whole
        // chord crosses. The crossing of the whole chord is then kept, so no find is lost by
        // refining.
        if (encontrados == 0) {
            // Z is a working value here, not a height: refinaCortes and intersecta read it to know
            // where along the element to look.
            x.z = s2;
            cortes.push_back(x);
            encontrados = 1;
        }
        n += encontrados;
    }
    return n;
}

// Moves each point found from `desde` on onto the clothoid and the other
// element exactly, by bisection on the distance along the clothoid of a
// function that changes sign at the crossing.
template <typename F>
void refinaCortes(const EtClotoide& k, std::vector<Punto3D>& cortes, size_t desde, double paso, F lado) {
    for (size_t i = desde; i < cortes.size(); ++i) {
        // The stored Z is the far end of a chord no longer than the step, so going back one step
        // brackets the crossing. Both limits are held inside the clothoid.
        double lo = std::max(0.0, cortes[i].z - paso);
        double hi = std::min(k.getLongitud(), cortes[i].z);
        Punto3D p;
        double flo = lado(k.getPuntoEn(lo, p));
        const double fhi = lado(k.getPuntoEn(hi, p));
        // With the same sign at both ends there is no single crossing to close in on, as when the
        // elements only touch, and the point stays as the chord search left it.
        if (flo * fhi > 0.0)
            continue;
        for (int it = 0; it < 100 && hi - lo > 1e-12; ++it) {
            const double m = 0.5 * (lo + hi);
            const double fm = lado(k.getPuntoEn(m, p));
            // Keeps the half in which the sign changes, so lo and hi stay on opposite sides of the
            // crossing throughout.
            if ((fm < 0.0) == (flo < 0.0)) {
                lo = m;
                flo = fm;
            } else {
                hi = m;
            }
        }
        k.getPuntoEn(0.5 * (lo + hi), p);
        cortes[i] = {p.x, p.y, cortes[i].z};
    }
}

}  // namespace

EtClotoide::EtClotoide() = default;

EtClotoide::EtClotoide(const VerticeEje& v) { EtClotoide::setVertice(v); }

EtClotoide::EtClotoide(const EtClotoide& otra)
    : ElementoTrazado(otra),
      radioFinal_(otra.radioFinal_),
      radioInicial_(otra.radioInicial_),
      parametro_(otra.parametro_),
      extra_(0.0) {}

EtClotoide& EtClotoide::operator=(const EtClotoide& otra) {
    if (this == &otra)
        return *this;
    ElementoTrazado::operator=(otra);
    radioFinal_ = otra.radioFinal_;
    radioInicial_ = otra.radioInicial_;
    parametro_ = otra.parametro_;
    extra_ = 0.0;
    return *this;
}

EtClotoide::EtClotoide(double radioFinal, double parametro) : radioFinal_(radioFinal), parametro_(parametro) {
    longitud_ = calculaLongitud();
    compruebaValidez();
}

// The relation l = A^2 / R gives the developed distance from the spiral's origin to the point of
// radius R: with A = 200 and R = 400 it is 100. An infinite radius is the origin itself, at 0.
double EtClotoide::distanciaOrigen(double radio) const {
    if (esInfinito(radio))
        return 0.0;
    return parametro_ * parametro_ / std::fabs(radio);
}

// Both ends are measured from the same origin and subtracted: with A = 200, radii 800 and 400 lie
// at 50 and 100, so the length is 50. Only absolute radii count, so both are taken to bend the
// same way.
double EtClotoide::calculaLongitud() const {
    return std::fabs(distanciaOrigen(radioInicial_) - distanciaOrigen(radioFinal_));
}

// True when the curve tightens along the element, which puts the origin at or before the start.
// This choice decides which end all the distances are counted from. It is not the opposite of
// esSalida: two zero radii make both true, two equal finite radii make both false.
bool EtClotoide::esEntrada() const {
    if (esInfinito(radioInicial_))
        return true;
    if (esInfinito(radioFinal_))
        return false;
    return std::fabs(radioFinal_) < std::fabs(radioInicial_);
}

bool EtClotoide::esSalida() const {
    if (radioFinal_ == 0.0)
        return true;
    if (radioInicial_ == 0.0)
        return false;
    return std::fabs(radioInicial_) < std::fabs(radioFinal_);
}

// The start radius gives the sense unless it is infinite and has no sign; then the end radius
// does.
int EtClotoide::getSentido() const {
    const int s = calculaSigno(radioInicial_);
    return s != 0 ? s : calculaSigno(radioFinal_);
}

// The argument is the distance from the spiral's origin, not from the element's start. With A =
// 200 and l = 100 the tangent has turned 10000 / 80000 = 0.125 rad.
double EtClotoide::getAnguloTangente(double l) const {
    if (longitud_ == 0.0 || parametro_ == 0.0)
        return 0.0;
    return l * l / (2.0 * parametro_ * parametro_);
}

double EtClotoide::clotoideX(double l) const {
    if (l == 0.0 || parametro_ == 0.0)
        return 0.0;
    double tau, x, y;
    // The series takes a radius, so the distance is turned back into one: l = 100 with A = 200 is
    // passed as 400. The test above keeps l = 0 out of this division.
    serieClotoide(parametro_ * parametro_ / l, parametro_, tau, x, y);
    return x;
}

double EtClotoide::clotoideY(double l) const {
    if (l == 0.0 || parametro_ == 0.0)
        return 0.0;
    double tau, x, y;
    serieClotoide(parametro_ * parametro_ / l, parametro_, tau, x, y);
    return y;
}

// From radius 0 to 400 with A = 200, the point at s = 50 is 50 from the origin and has radius 800.
// When the curve flattens, the origin lies at or beyond the end and the distance shrinks as s
// grows.
double EtClotoide::getRadioEn(double s) const {
    const int sentido = getSentido();
    double d;
    if (esEntrada())
        d = distanciaOrigen(radioInicial_) + s;
    else
        d = distanciaOrigen(radioFinal_) + longitud_ - s;
    // At the origin the answer is the large constant with the sign of the sense, not the 0 that
    // the stored radii use for infinite.
    if (!(d > 0.0))
        return sentido * geo::RADIO_INFINITO;
    return sentido * parametro_ * parametro_ / d;
}

void EtClotoide::compruebaValidez() {
    double menor = -1.0;
    for (double r : {radioInicial_, radioFinal_}) {
        if (!esInfinito(r) && (menor < 0.0 || std::fabs(r) < menor))
            menor = std::fabs(r);
    }
    const double lmax = std::max(distanciaOrigen(radioInicial_), distanciaOrigen(radioFinal_));
    // The tangent angle at the tighter end is l / (2R), so l = 2 pi R means half a turn, and from
    // there on the element is marked as not computed. For R = 100 the limit is an A of about
    // 250.7.
    calculado_ = (menor > 0.0 && lmax >= angulos::DOS_PI_EXACTO * menor) ? 0 : 1;
}

// The offset between the tangent at the origin and the circle that continues the tight end. It
// uses the whole length as the distance from the origin, so it holds for a clothoid with one
// infinite end. With A = 200, R = 400 and length 100 it is about 1.04.
double EtClotoide::getRetranqueo() const {
    const double r = std::fabs(esEntrada() ? radioFinal_ : radioInicial_);
    const double tau = getAnguloTangente(longitud_);
    return clotoideY(longitud_) - r * (1.0 - std::cos(tau));
}

// The distance along that same tangent from the origin to the foot of the circle's centre, under
// the same condition. The same example gives about 49.97, close to half the length.
double EtClotoide::getAbscisaCentro() const {
    const double r = std::fabs(esEntrada() ? radioFinal_ : radioInicial_);
    const double tau = getAnguloTangente(longitud_);
    return clotoideX(longitud_) - r * std::sin(tau);
}

// Radii or parameter of an existing element should change through here, so that length and
// validity stay in step with them. The result is false when the radii and A give no length or too
// large a turn.
bool EtClotoide::setDatos(const Punto3D& inicio, double azimut, double radioInicial, double radioFinal,
                          double parametro) {
    puntoInicial_ = inicio;
    azimutInicial_ = azimut;
    radioInicial_ = radioInicial;
    radioFinal_ = radioFinal;
    parametro_ = parametro;
    longitud_ = calculaLongitud();
    extra_ = 0.0;
    compruebaValidez();
    return estaCalculado();
}

// A stays fixed and the length gives way: for an element from 0 to 400 with A = 200, a start
// radius of 800 cuts the length from 100 to 50. The start point does not move, so the end does.
bool EtClotoide::setRadioInicial(double radio) {
    return setDatos(puntoInicial_, azimutInicial_, radio, radioFinal_, parametro_);
}

bool EtClotoide::setRadioFinal(double radio) {
    return setDatos(puntoInicial_, azimutInicial_, radioInicial_, radio, parametro_);
}

bool EtClotoide::ajustaParametro(double longitud) {
    const double r1 = radioInicial_;
    const double r2 = radioFinal_;
    double a2;
    if (!esInfinito(r1) && !esInfinito(r2)) {
        // Two equal radii enclose no clothoid of any length.
        if (std::fabs(r1 - r2) < geo::TOLERANCIA)
            return false;
        // Solves the length formula for A^2 with both radii held: length 50 between radii 800 and
        // 400 gives 50 * 320000 / 400 = 40000, so A = 200. With one infinite radius it comes down
        // to length times the finite radius.
        a2 = std::fabs(longitud * r1 * r2 / (r1 - r2));
    } else if (!esInfinito(r1)) {
        a2 = std::fabs(longitud * r1);
    } else {
        a2 = std::fabs(longitud * r2);
    }
    setDatos(puntoInicial_, azimutInicial_, r1, r2, std::sqrt(a2));
    return true;
}

void EtClotoide::alarga(double distancia) {
    const double r = getRadioEn(distancia);
    if (esEntrada())
        setDatos(puntoInicial_, azimutInicial_, r, radioFinal_, parametro_);
    else
        setDatos(puntoInicial_, azimutInicial_, radioInicial_, r, parametro_);
}

// Works back from the start: its local coordinates on the spiral give a chord and an angle from
// the origin's tangent, and the negative distance walks that chord backwards. The sense returned
// is the one seen from the origin, so it can differ from getSentido, and the azimuth is not
// reduced to one turn.
void EtClotoide::getOrigen(Punto3D& origen, double& azimut, int& sentido) const {
    const int s = getSentido();
    double l;
    double tangente;
    if (esEntrada()) {
        l = distanciaOrigen(radioInicial_);
        tangente = azimutInicial_;
        sentido = s;
    } else {
        // Seen backwards from the origin ahead of the end: the start lies at
        // l_e + length and the clothoid turns the other way.
        l = distanciaOrigen(radioFinal_) + longitud_;
        tangente = azimutInicial_ + 200.0;
        sentido = -s;
    }
    azimut = tangente - sentido * getAnguloTangente(l) * angulos::RAD_A_GON_EXACTO;
    const double x = clotoideX(l);
    const double y = clotoideY(l);
    const double cuerda = std::hypot(x, y);
    const double alfa = (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x);
    origen = trazado::enAzimut(puntoInicial_, -cuerda, azimut + sentido * alfa * angulos::RAD_A_GON_EXACTO);
}

Punto3D EtClotoide::getPuntoExtremo() const {
    Punto3D p;
    getPuntoEn(longitud_, p);
    return p;
}

Punto3D& EtClotoide::getPuntoEn(double s, Punto3D& punto) const {
    Punto3D origen;
    double azimut;
    int sentido;
    getOrigen(origen, azimut, sentido);
    // s counts from the start and l from the origin. On a flattening clothoid they run in opposite
    // directions, which getOrigen has already allowed for in its azimuth and sense.
    const double l = esEntrada() ? distanciaOrigen(radioInicial_) + s : distanciaOrigen(radioFinal_) + longitud_ - s;
    const double x = clotoideX(l);
    const double y = clotoideY(l);
    const double cuerda = std::hypot(x, y);
    const double alfa = (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x);
    punto = trazado::enAzimut(origen, cuerda, azimut + sentido * alfa * angulos::RAD_A_GON_EXACTO);
    punto.z = 0.0;
    return punto;
}

// The turn is the difference of two tangent angles, as the start need not be at the origin. With A
// = 200 and radii 0 to 400, s = 50 turns 0.03125 rad; from 400 to 0 the same s turns 0.09375,
// since the tight part comes first.
double EtClotoide::getAzimutEn(double s) const {
    const int sentido = getSentido();
    double giro;
    if (esEntrada()) {
        const double ls = distanciaOrigen(radioInicial_);
        giro = getAnguloTangente(ls + s) - getAnguloTangente(ls);
    } else {
        const double l0 = distanciaOrigen(radioFinal_) + longitud_;
        giro = getAnguloTangente(l0) - getAnguloTangente(l0 - s);
    }
    return trazado::reduceAzimut(azimutInicial_ + sentido * giro * angulos::RAD_A_GON_EXACTO);
}

ElementoTrazado* EtClotoide::clona() const { return new EtClotoide(*this); }

void EtClotoide::setAzimutInicial(double azimut) { azimutInicial_ = azimut; }

// The end follows from the start, the radii and A, so it cannot be set on its own and the call
// changes nothing.
void EtClotoide::setPuntoFinal(const Punto3D&) {}

void EtClotoide::setLongitud(double longitud) { ajustaParametro(longitud); }

bool EtClotoide::recorta(const ElementoTrazado& otro, double tolerancia) {
    return recortaElemento(*this, otro, tolerancia);
}

void EtClotoide::invierte() {
    // The end point and azimuth must be read before any field changes, because they depend on all
    // of them.
    const Punto3D fin = getPuntoExtremo();
    const double azimut = getAzimutFinal();
    puntoInicial_ = fin;
    azimutInicial_ = trazado::reduceAzimut(azimut + 200.0);
    const double r1 = radioInicial_;
    // The radii swap and change sign, since a right turn travelled backwards is a left turn: 0 to
    // 400 becomes -400 to 0. Zero is handled apart so that no negative zero is stored. Length and
    // A are the same in both directions.
    radioInicial_ = radioFinal_ == 0.0 ? 0.0 : -radioFinal_;
    radioFinal_ = r1 == 0.0 ? 0.0 : -r1;
    extra_ = -extra_;
}

// Halves the stretch again and again, keeping the half whose end is nearer to p, until a midpoint
// falls within the tolerance or the stretch is down to a tenth of it. Only midpoints are accepted,
// and d is written only on success.
bool EtClotoide::contienePunto(const Punto3D& p, double tolerancia, double* d) const {
    double d1 = distancia(p, puntoInicial_);
    double d2 = distancia(p, getPuntoExtremo());
    double lo = 0.0;
    double hi = longitud_;
    if (longitud_ <= tolerancia / 10.0)
        return false;
    for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        Punto3D q;
        getPuntoEn(mid, q);
        // The distance is cut down to whole millimetres before the comparison, so with a tolerance
        // of 0.001 a point 0.0019 away still counts.
        const double dq = std::floor(distancia(p, q) * 1000.0) / 1000.0;
        if (dq <= tolerancia) {
            if (d != nullptr)
                *d = mid;
            return true;
        }
        if (d1 <= d2) {
            hi = mid;
            d2 = dq;
        } else {
            lo = mid;
            d1 = dq;
        }
        if (hi - lo <= tolerancia / 10.0)
            return false;
    }
    return false;
}

bool EtClotoide::proyecta(const Punto3D&, Punto3D&) const { return false; }

void EtClotoide::getVertice(VerticeEje& v, int directo) const {
    if (directo >= 1) {
        v.azimut = azimutInicial_;
        v.X = puntoInicial_.x;
        v.Y = puntoInicial_.y;
        v.Z = puntoInicial_.z;
        // The vertex has room for one radius, the end one. Whoever rebuilds the element must
        // supply the start radius, as creaElementoTrazado does with radioAnterior.
        v.radio = radioFinal_;
    } else {
        const int s = calculaSigno(radioFinal_);
        v.azimut = trazado::reduceAzimut(azimutInicial_ + s * getAnguloTangente(longitud_) * angulos::RAD_A_GON_EXACTO +
                                         200.0);
        const Punto3D fin = getPuntoExtremo();
        v.X = fin.x;
        v.Y = fin.y;
        v.Z = fin.z;
        v.radio = 0.0;
    }
    v.PK = 0.0;
    v.tipo = 2;
    v.parametro = parametro_;
    v.longitud = longitud_;
}

int EtClotoide::buscaCorteCuerdas(double s0, double sFin, double paso, double tol, const Punto3D& a, const Punto3D& b,
                                  std::vector<Punto3D>& cortes) const {
    return buscaCortes(*this, s0, sFin, paso, tol, a, b, cortes, 0);
}

int EtClotoide::intersectaRecta(const EtRecta& r, std::vector<Punto3D>& cortes) const {
    cortes.clear();
    const double paso = pasoCuerdas();
    buscaCorteCuerdas(0.0, longitud_, paso, geo::TOLERANCIA, r.getExtremo1(), r.getExtremo2(), cortes);
    const Punto3D a = r.getExtremo1(), b = r.getExtremo2();
    // The signed distance to the line changes sign at the crossing, as the bisection needs.
    // Crossings beyond the straight's ends never get here, because the search above ran against
    // the segment.
    refinaCortes(*this, cortes, 0, paso, [&](const Punto3D& p) { return trazado::distanciaConSigno(a, b, p); });
    return static_cast<int>(cortes.size());
}

int EtClotoide::intersectaCurva(const EtCurva& c, std::vector<Punto3D>& cortes) const {
    cortes.clear();
    const double paso = pasoCuerdas();
    // Chords of a hundredth of the radius stay close to the arc: for R = 300 they are 3 m long and
    // leave it by under 4 mm.
    double cuerda = c.getRadioAbsoluto() * 0.01;
    const double lc = c.getLongitud();
    const long cuerdas = numeroCuerdas(lc, cuerda, std::sqrt(CUERDAS_MAXIMAS));
    // The limit is shared among the curve's chords, so the outer and inner loops together stay
    // within it: a 1000 m curve of radius 300 has 334 chords, and each search may walk 598. The
    // max avoids a division by zero when there are no chords.
    const double maximo = CUERDAS_MAXIMAS / std::max(1L, cuerdas);
    for (long k = 0; k < cuerdas; ++k) {
        const double t = k * cuerda;
        Punto3D q1, q2;
        c.getPuntoEn(t, q1);
        c.getPuntoEn(std::min(t + cuerda, lc), q2);
        const size_t antes = cortes.size();
        buscaCortes(*this, 0.0, longitud_, paso, geo::TOLERANCIA, q1, q2, cortes, 0, maximo);
        // The curve's chords cut inside the arc: put the points on the circle.
        const Punto3D centro = c.getCentro();
        const double radio = c.getRadioAbsoluto();
        // Distance to the centre less the radius is negative inside the circle and positive
        // outside, so it changes sign where the clothoid crosses it.
        refinaCortes(*this, cortes, antes, paso, [&](const Punto3D& p) { return distancia(p, centro) - radio; });
        // Two chords of the curve may find one crossing twice.
        for (size_t i = antes; i < cortes.size();) {
            // Repeated here because refining moves the points, and two that were apart may now
            // coincide. Only earlier points are compared, so the first of a pair stays; after an
            // erase the index holds, as the next point has moved into its place.
            if (cercaDeAlguno(cortes[i], cortes, i, geo::TOLERANCIA))
                cortes.erase(cortes.begin() + static_cast<long>(i));
            else
                ++i;
        }
    }
    return static_cast<int>(cortes.size());
}

int EtClotoide::intersecta(const ElementoTrazado& otro, std::vector<Punto3D>& cortes) const {
    cortes.clear();
    if (otro.getTipo() == 1)
        return intersectaRecta(static_cast<const EtRecta&>(otro), cortes);
    if (otro.getTipo() == 2)
        return intersectaCurva(static_cast<const EtCurva&>(otro), cortes);
    // Coinciding clothoids share all their points, so they are reported as having no crossings
    // instead of one for each chord.
    if (otro.getTipo() == 3 && esIgual(static_cast<const EtClotoide&>(otro)))
        return 0;
    const double paso = pasoCuerdas();
    const double lo = otro.getLongitud();
    double pasoOtro = paso;
    const long cuerdas = numeroCuerdas(lo, pasoOtro, std::sqrt(CUERDAS_MAXIMAS));
    const double maximo = CUERDAS_MAXIMAS / std::max(1L, cuerdas);
    for (long k = 0; k < cuerdas; ++k) {
        const double t = k * pasoOtro;
        const double t2 = std::min(t + pasoOtro, lo);
        Punto3D q1, q2;
        otro.getPuntoEn(t, q1);
        otro.getPuntoEn(t2, q2);
        const size_t antes = cortes.size();
        buscaCortes(*this, 0.0, longitud_, paso, geo::TOLERANCIA, q1, q2, cortes, 0, maximo);
        for (size_t i = antes; i < cortes.size(); ++i) {
            // Refine against the other element: its fine chords inside this
            // chord, against a short chord of this clothoid around the point.
            const double z = cortes[i].z;
            Punto3D a, b;
            getPuntoEn(std::max(0.0, z - 0.01), a);
            getPuntoEn(std::min(longitud_, z + 0.01), b);
            std::vector<Punto3D> finos;
            // The roles are swapped: the other element is searched against a chord of about 2 cm
            // of this one. If nothing turns up the first approximation stays, and in both cases Z
            // keeps the distance along this clothoid.
            if (buscaCortes(otro, t, t2, (t2 - t) / 2.0, geo::TOLERANCIA, a, b, finos, 0) > 0)
                cortes[i] = {finos[0].x, finos[0].y, z};
        }
    }
    return static_cast<int>(cortes.size());
}

// The other clothoid runs the search, so the Z of the points found is a distance along k, not
// along this element.
int EtClotoide::intersectaClotoide(const EtClotoide& k, std::vector<Punto3D>& cortes) const {
    return k.intersecta(*this, cortes);
}

// The text is written whatever the answer, so callers must go by the result and not by whether the
// buffer is filled.
bool EtClotoide::puedeSerOrigen(char* mensaje, size_t tam) const {
    if (mensaje != nullptr && tam > 0)
        plataforma::copiaAcotada(mensaje, tam, MENSAJE_ORIGEN);
    return esInfinito(radioInicial_);
}

// An infinite end joins anything. Otherwise the signed radii must agree, so 400 after -400 is
// refused although the sizes match. The other tests with clothoids and curves follow the same
// rule.
bool EtClotoide::admiteAnteriorClotoide(const EtClotoide& n) const {
    return esInfinito(radioInicial_) || std::fabs(n.radioFinal_ - radioInicial_) < geo::TOLERANCIA;
}

bool EtClotoide::admiteAnteriorCurva(const EtCurva& curva) const {
    return esInfinito(radioInicial_) || std::fabs(curva.getRadioEje() - radioInicial_) < geo::TOLERANCIA;
}

bool EtClotoide::admiteAnteriorRecta(const EtRecta&) const { return true; }

// Asks the neighbour, whose own type picks the right test, so no switch on the type is needed
// here.
bool EtClotoide::admiteAnterior(const ElementoTrazado& elemento) const {
    return elemento.admiteSiguienteClotoide(*this);
}

bool EtClotoide::admiteSiguienteClotoide(const EtClotoide& n) const {
    return esInfinito(radioFinal_) || std::fabs(radioFinal_ - n.radioInicial_) < geo::TOLERANCIA;
}

bool EtClotoide::admiteSiguienteCurva(const EtCurva& curva) const {
    return esInfinito(radioFinal_) || std::fabs(radioFinal_ - curva.getRadioEje()) < geo::TOLERANCIA;
}

bool EtClotoide::admiteSiguienteRecta(const EtRecta&) const { return true; }

bool EtClotoide::admiteSiguiente(const ElementoTrazado& elemento) const {
    return elemento.admiteAnteriorClotoide(*this);
}

ElementoTrazado* EtClotoide::creaParalela(double d) const {
    auto* copia = new EtClotoide(*this);
    if (d == 0.0)
        return copia;
    const double signo = d > 0.0 ? 1.0 : -1.0;
    const Punto3D inicio = trazado::enAzimut(puntoInicial_, std::fabs(d), azimutInicial_ + 100.0 * signo);
    // Subtracting the signed offset serves both senses: 10 m to the right turns 400 into 390,
    // nearer the centre, and -400 into -410, farther from it. Infinite ends stay infinite.
    const double r1 = esInfinito(radioInicial_) ? radioInicial_ : radioInicial_ - d;
    const double r2 = esInfinito(radioFinal_) ? radioFinal_ : radioFinal_ - d;
    // The same total turn: A'^2 / R' = A^2 / R at the finite end.
    double parametro = parametro_;
    // A is scaled with the radius so that the turn A^2 / (2R^2) does not change: 200 with 400
    // becomes 195 with 390, 0.125 rad in both cases. The end radius is preferred, and the start
    // radius serves only when the end is infinite.
    if (!esInfinito(radioFinal_))
        parametro = std::fabs(parametro_ / radioFinal_) * std::fabs(r2);
    else if (!esInfinito(radioInicial_))
        parametro = std::fabs(parametro_ / radioInicial_) * std::fabs(r1);
    copia->setDatos(inicio, azimutInicial_, r1, r2, parametro);
    return copia;
}

ElementoTrazado* EtClotoide::divide(double s) {
    if (!(s >= 0.0 && s <= longitud_))
        return nullptr;
    auto* copia = new EtClotoide(*this);
    copia->copiaTodoDe(*this);
    // Everything about the cut is read before setDatos shortens this element. With A = 200 and
    // radii 0 to 400, a cut at 50 leaves 0 to 800 here and 800 to 400 in the new part, each 50
    // long.
    Punto3D p;
    getPuntoEn(s, p);
    const double a = getAzimutEn(s);
    const double r = getRadioEn(s);
    const double radioFinal = radioFinal_;
    setDatos(puntoInicial_, azimutInicial_, radioInicial_, r, parametro_);
    copia->setDatos(p, a, r, radioFinal, parametro_);
    // Puts the second part's start on the end of the first as recomputed after the cut, so that
    // the two meet without a gap.
    uneSiguiente(*copia);
    return copia;
}

bool EtClotoide::esCurvaCircular(const void*) const { return false; }

// The length is taken from the vertex as it stands and is not derived from the radius and A until
// setDatos runs. The data is stored even when the type is not 2; only the result tells.
bool EtClotoide::setVertice(const VerticeEje& v) {
    ElementoTrazado::setVertice(v);
    radioFinal_ = v.radio;
    radioInicial_ = 0.0;
    parametro_ = v.parametro;
    extra_ = 0.0;
    compruebaValidez();
    return v.tipo == 2;
}

void EtClotoide::escribeDefinicion(char* texto, size_t tam) const {
    // The leading 2 is the vertex type of a clothoid, not the 3 that getTipo returns.
    plataforma::formateaEn(texto, tam, "2, %lf, %lf, %lf", radioInicial_, radioFinal_, parametro_);
}

void EtClotoide::reservado1() {}

bool EtClotoide::escribeListado(FILE* f) const {
    if (f == nullptr || std::ferror(f))
        return false;
    const std::string linea = plataforma::formatea("%s %8.3lf %12.3lf %12.3lf %12.3lf\n", getNombreTipo(),
                                                   azimutInicial_, radioInicial_, radioFinal_, parametro_);
    return std::fputs(linea.c_str(), f) >= 0;
}

int EtClotoide::getTipo() const { return 3; }
int EtClotoide::getOpciones() const { return 0; }

// Inside an alignment the element must belong to a full straight, clothoid, curve, clothoid,
// straight group, as its first or its second clothoid. The first and last elements of the
// alignment are accepted as they are.
bool EtClotoide::compruebaVecinos() const {
    if (alineacion_ == nullptr)
        return true;
    const int i = getIndice();
    const int n = alineacion_->getNumElementos();
    if (i < 0)
        return false;
    if (i == 0 || i == n - 1)
        return true;
    // Positions off either end read as type 0, which matches no kind, so the tests below need no
    // special case for them.
    const auto tipo = [this, n](int k) { return k >= 0 && k < n ? alineacion_->getElementoTrazado(k)->getTipo() : 0; };
    const int anterior = tipo(i - 1);
    const int siguiente = tipo(i + 1);
    if ((anterior == 1 && siguiente == 1) || (anterior == 3 && siguiente == 3))
        return false;
    if (anterior == 1 && siguiente == 2)
        return i + 3 < n && tipo(i + 2) == 3 && tipo(i + 3) == 1;
    if (siguiente == 1 && anterior == 2)
        return i - 3 >= 0 && tipo(i - 2) == 3 && tipo(i - 3) == 1;
    return false;
}

bool EtClotoide::cambiaMedida(double longitud) {
    return alineacion_ != nullptr && alineacion_->cambiaValorClotoide(longitud, this, false);
}

bool EtClotoide::trasladaA(const Punto3D& p) { return alineacion_ != nullptr && alineacion_->trasladaA(p, this); }

bool EtClotoide::giraA(double azimut) { return alineacion_ != nullptr && alineacion_->giraA(azimut, this); }

const char* EtClotoide::getNombreTipo() const { return getTexto(4, 2, 3); }

// One tolerance serves metres, gon and A alike. The comparisons are strict, so a difference of
// exactly the tolerance, or a value that is not a number, counts as different.
bool EtClotoide::esIgual(const EtClotoide& otra) const {
    const double t = geo::TOLERANCIA;
    return distancia(puntoInicial_, otra.puntoInicial_) < t &&
           trazado::difAzimut(azimutInicial_, otra.azimutInicial_) < t && std::fabs(longitud_ - otra.longitud_) < t &&
           std::fabs(radioFinal_ - otra.radioFinal_) < t && std::fabs(parametro_ - otra.parametro_) < t;
}
