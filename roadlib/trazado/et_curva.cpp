/*
 * Circular arc element held as a centre, a signed radius and two angles in radians, with start
 * point, start azimuth (gon) and length derived from them. Changes of shape or position mostly end
 * in setArco, which recomputes the derived values, so a method that needs an old one must read it
 * first. The internal radius is positive when the angle grows along the arc (a left turn), the
 * opposite of the vertex convention, and setVertice and getVertice convert between the two.
 * Crossings and neighbour checks use double dispatch: the other element is asked through its
 * method for curves. Moves that affect the whole alignment are handed to alineacion_.
 */
#include "roadlib/trazado/et_curva.h"

#include "platform/texto.h"
#include "roadlib/eje.h"
#include "roadlib/trazado/alineacion.h"
#include "roadlib/trazado/calculo.h"
#include "roadlib/trazado/et_clotoide.h"
#include "roadlib/trazado/et_recta.h"

#include <algorithm>
#include <cmath>
#include <utility>

using trazado::distancia;
using trazado::reduceAngulo;

namespace {
// A millionth of the rounded quarter turn; a sweep this close to a whole
// (rounded) turn is a whole circle.
constexpr double TOLERANCIA_CIRCUNFERENCIA = angulos::PI_MEDIOS_REDONDEADO * 1e-6;
// Sweeps from here up count as a whole circle, which lets the containment tests skip the angle
// comparison.
constexpr double CIRCUNFERENCIA_COMPLETA = angulos::DOS_PI_REDONDEADO - TOLERANCIA_CIRCUNFERENCIA;
}  // namespace

EtCurva::EtCurva() { setArco(centro_, radio_, anguloInicial_, anguloFinal_); }

EtCurva::EtCurva(const VerticeEje& v) { EtCurva::setVertice(v); }

EtCurva::EtCurva(const EtCurva& otra)
    : ElementoTrazado(otra),
      centro_(otra.centro_),
      anguloInicial_(otra.anguloInicial_),
      anguloFinal_(otra.anguloFinal_),
      radio_(otra.radio_) {}

EtCurva& EtCurva::operator=(const EtCurva& otra) {
    if (this == &otra)
        return *this;
    ElementoTrazado::operator=(otra);
    centro_ = otra.centro_;
    anguloInicial_ = otra.anguloInicial_;
    anguloFinal_ = otra.anguloFinal_;
    radio_ = otra.radio_;
    return *this;
}

EtCurva::EtCurva(double radio) : radio_(radio) { setArco(centro_, radio_, anguloInicial_, anguloFinal_); }

// Sets the four defining values and rederives the start point, azimuth and length. With radius 0
// the start falls on the centre, and azimuth, length and message keep their old values. Equal
// angles mean an empty arc, not a full turn, so callers that want a whole circle must stop just
// short of it.
void EtCurva::setArco(const Punto3D& centro, double radio, double anguloInicial, double anguloFinal) {
    centro_ = centro;
    radio_ = radio;
    anguloInicial_ = anguloInicial;
    anguloFinal_ = anguloFinal;
    if (radio_ == 0.0) {
        puntoInicial_ = centro_;
        return;
    }
    puntoInicial_ = trazado::enAngulo(centro_, std::fabs(radio_), anguloInicial_);
    // The tangent is a quarter turn (100 gon) from the outward radius, on the side given by the
    // sense.
    azimutInicial_ = trazado::reduceAzimut(trazado::azimutDeAngulo(anguloInicial_) - 100.0 * getSentido());
    if (anguloInicial_ == anguloFinal_) {
        // An arc cut down to nothing stays a point of its circle with length 0
        // (not the centre with its old length).
        longitud_ = 0.0;
        mensaje_ = "";
        return;
    }
    longitud_ = std::fabs(getAngulo() * radio_);
    calculado_ = 1;
    mensaje_ = "";
}

double EtCurva::getRadioAbsoluto() const { return std::fabs(radio_); }

// Sweep from start to end in the direction of travel, not negative. Going from 6 to 1 rad with a
// positive radius passes through zero and gives 2 pi - 5 = 1.283; with a negative radius the same
// angles give 5.
double EtCurva::getAngulo() const {
    const double a1 = anguloInicial_;
    const double a2 = anguloFinal_;
    if (a1 == a2)
        return 0.0;
    if (radio_ >= 0.0)
        return a2 >= a1 ? a2 - a1 : angulos::DOS_PI_EXACTO - (a1 - a2);
    return a2 >= a1 ? angulos::DOS_PI_EXACTO - (a2 - a1) : a1 - a2;
}

bool EtCurva::esCircunferencia() const {
    return std::fabs(getAngulo() - angulos::DOS_PI_EXACTO) <= TOLERANCIA_CIRCUNFERENCIA;
}

// Reads radio_ in the vertex convention (centre to the right for a positive value), so it fits
// only the moment in setVertice before the sign is turned. It also needs the start point and
// azimuth already set.
void EtCurva::calculaCentro() {
    const int s = calculaSigno(radio_);
    centro_ = trazado::enAzimut(puntoInicial_, std::fabs(radio_), azimutInicial_ + 100.0 * s);
    centro_.z = 0.0;
}

void EtCurva::setRadio(double radio) { setArco(centro_, radio, anguloInicial_, anguloFinal_); }

// Changes the radius while keeping the start point, the start tangent and the sweep, so the length
// scales with the radius.
void EtCurva::cambiaRadio(double radio) {
    // Example: centre (0,0), radius 100, angles 0 to pi/2, start (100,0). The centre moves to
    // (200,0), the angles become pi and pi/2 and the radius -100: same start and sweep, turning
    // the other way.
    if (radio_ * radio < 0.0) {
        // A change of sense: mirror the arc about its start tangent first.
        const double barrido = anguloFinal_ - anguloInicial_;
        const Punto3D inicio = puntoInicial_;
        Punto3D centro = inicio * 2.0 - centro_;
        centro.z = centro_.z;
        const double a1 = reduceAngulo(anguloInicial_ + angulos::PI_EXACTO);
        const double a2 = reduceAngulo(a1 - barrido);
        setArco(centro, -radio_, a1, a2);
    }
    // setRadio holds the centre still and so shifts the start; the saved point brings the arc
    // back.
    const Punto3D p = puntoInicial_;
    setRadio(radio);
    setPuntoInicial(p);
}

// Takes the shorter of the two arcs between the points: angles 0.5 and 5 differ by 4.5, over pi,
// so they are swapped and the arc runs from 5 through zero to 0.5, a sweep of 1.783. This needs a
// positive radius, since a negative one would run the same angles over the long way round. The
// last step orients the arc with respect to p1.
void EtCurva::setArcoPorPuntos(const Punto3D& centro, double radio, const Punto3D& p1, const Punto3D& p2) {
    double t1 = trazado::anguloHacia(centro, p1);
    double t2 = trazado::anguloHacia(centro, p2);
    if (reduceAngulo(t2 - t1) >= angulos::PI_EXACTO)
        std::swap(t1, t2);
    setArco(centro, radio, t1, t2);
    orientaDesde(p1);
}

namespace {
// Whether theta lies in the arc of the given angles and internal radius.
bool anguloEnArco(double theta, double a1, double a2, double radio) {
    // Swapping the limits for a negative radius makes the arc run from lo to hi with growing angle
    // in both cases. If lo > hi it passes through zero: with 6 and 1, angles 6.2 and 0.5 are
    // inside and 3 is outside. Both limits belong to the arc.
    double lo = a1, hi = a2;
    if (radio < 0.0)
        std::swap(lo, hi);
    if (lo <= hi)
        return lo <= theta && theta <= hi;
    return theta >= lo || theta <= hi;
}
}  // namespace

bool EtCurva::contieneAngulo(double azimut) const {
    if (getAngulo() >= CIRCUNFERENCIA_COMPLETA)
        return true;
    return anguloEnArco(anguloDesdeAzimut(azimut), anguloInicial_, anguloFinal_, radio_);
}

// The azimuth from the centre is filled in even when the answer is false.
bool EtCurva::contienePuntoCircunferencia(const Punto3D& p, double& azimut) const {
    azimut = trazado::azimutHacia(centro_, p);
    if (std::fabs(distancia(p, centro_) - std::fabs(radio_)) >= geo::TOLERANCIA)
        return false;
    if (getAngulo() >= CIRCUNFERENCIA_COMPLETA)
        return true;
    // An end point of the arc counts although rounding may put its angle a
    // hair outside.
    if (anguloEnArco(trazado::anguloHacia(centro_, p), anguloInicial_, anguloFinal_, radio_))
        return true;
    return distancia(p, puntoInicial_) < geo::TOLERANCIA || distancia(p, getPuntoFinal()) < geo::TOLERANCIA;
}

// The point is computed on the full circle in any case; the answer tells whether it belongs to the
// arc.
bool EtCurva::getPuntoAzimut(double azimut, Punto3D& p) const {
    p = trazado::enAzimut(centro_, std::fabs(radio_), azimut);
    return contieneAngulo(azimut);
}

// Crosses the tangents at both ends. The points 1000 away only fix the direction of each tangent,
// and a quarter turn to either side gives the same line, so the sense of the arc does not matter.
bool EtCurva::getVerticeTangentes(Punto3D& vertice) const {
    if (esCircunferencia())
        return false;
    const Punto3D inicio = puntoInicial_;
    const Punto3D fin = getPuntoFinal();
    const Punto3D t1 = trazado::enAngulo(inicio, 1000.0, anguloInicial_ + angulos::PI_MEDIOS_EXACTO);
    const Punto3D t2 = trazado::enAngulo(fin, 1000.0, anguloFinal_ - angulos::PI_MEDIOS_EXACTO);
    return trazado::corteLineas(inicio, t1, fin, t2, vertice);
}

// Cuts the arc at the direction of p and keeps the part that leaves p against the given azimuth,
// so that the arc and an element leaving p that way continue each other. With azimuth 100 and
// parts leaving p at 300 and 100, the first stays. If neither part is within the tolerance of 5 of
// the azimuth or its opposite, the arc is left unchanged.
void EtCurva::recortaHasta(const Punto3D& p, double azimut) {
    const double theta = trazado::anguloHacia(centro_, p);
    EtCurva partes[2] = {*this, *this};
    partes[0].setArco(centro_, radio_, anguloInicial_, theta);
    partes[1].setArco(centro_, radio_, theta, anguloFinal_);
    for (int k = 0; k < 2; ++k) {
        // Only this copy is reoriented to read the direction at p; the part that is kept retains
        // the sense of the original arc.
        EtCurva orientada = partes[k];
        orientada.orientaDesde(p);
        const double b = orientada.getAzimutInicial();
        const EtCurva* queda = nullptr;
        if (azimutsOpuestos(b, azimut, 5.0))
            queda = &partes[k];
        else if (azimutsIguales(b, azimut, 5.0))
            queda = &partes[1 - k];
        if (queda != nullptr) {
            setArco(queda->centro_, queda->radio_, queda->anguloInicial_, queda->anguloFinal_);
            return;
        }
    }
}

// The other element is itself reoriented from p, and that change stays after the call.
void EtCurva::recortaHasta(const Punto3D& p, ElementoTrazado& elemento) {
    elemento.orientaDesde(p);
    recortaHasta(p, elemento.getAzimutEn(0.0));
}

// Sense matters: an arc and its reverse are different, as their radii have opposite signs. The
// angles are compared as plain numbers, without folding whole turns.
bool EtCurva::esIgual(const EtCurva& otra) const {
    const double t = geo::TOLERANCIA;
    return distancia(puntoInicial_, otra.puntoInicial_) < t &&
           trazado::difAzimut(azimutInicial_, otra.azimutInicial_) < t && std::fabs(longitud_ - otra.longitud_) < t &&
           std::fabs(radio_ - otra.radio_) < t && std::fabs(anguloInicial_ - otra.anguloInicial_) < t &&
           std::fabs(anguloFinal_ - otra.anguloFinal_) < t;
}

bool EtCurva::intersectaLinea(const Punto3D& a, const Punto3D& b, Punto3D cortes[2]) const {
    return trazado::corteLineaCirculo(a, b, centro_, radio_, cortes);
}

ElementoTrazado* EtCurva::clona() const { return new EtCurva(*this); }

// Moves the arc without turning it, in plan only: the Z of p is not used and the centre keeps its
// own.
void EtCurva::setPuntoInicial(const Punto3D& p) {
    centro_.x += p.x - puntoInicial_.x;
    centro_.y += p.y - puntoInicial_.y;
    setArco(centro_, radio_, anguloInicial_, anguloFinal_);
}

// Turns the arc about its start point, keeping radius and length.
void EtCurva::setAzimutInicial(double azimut) {
    // The direction from the start towards the centre, measured like an azimuth in radians.
    const double phi = azimut * angulos::GON_A_RAD_EXACTO - getSentido() * angulos::PI_MEDIOS_EXACTO;
    if (radio_ == 0.0) {
        // With no radius there is no centre to turn about, so an auxiliary one 10 units to the
        // side supplies the angle that records the azimuth. Both angles are made equal to leave
        // the sweep at zero, and the azimuth is stored directly because setArco would return
        // before computing it.
        const Punto3D q = {puntoInicial_.x + 10.0 * std::sin(phi), puntoInicial_.y + 10.0 * std::cos(phi),
                           puntoInicial_.z};
        anguloInicial_ = anguloFinal_ = trazado::anguloHacia(q, puntoInicial_);
        azimutInicial_ = azimut;
        return;
    }
    const double r = std::fabs(radio_);
    Punto3D centro = {puntoInicial_.x + r * std::sin(phi), puntoInicial_.y + r * std::cos(phi), centro_.z};
    const double a1 = trazado::anguloHacia(centro, puntoInicial_);
    // The signed radius gives the sweep its direction. longitud_ must be read here, before setArco
    // recomputes it.
    const double a2 = reduceAngulo(longitud_ / radio_ + a1);
    setArco(centro, radio_, a1, a2);
}

// Only the direction of p from the centre counts: the arc ends on its own circle even if p lies
// off it.
void EtCurva::setPuntoFinal(const Punto3D& p) {
    setArco(centro_, radio_, anguloInicial_, trazado::anguloHacia(centro_, p));
}

void EtCurva::setLongitud(double longitud) {
    if (radio_ == 0.0) {
        longitud_ = longitud;
        return;
    }
    // Written as a negation so that NaN is also turned into 0, along with negative lengths.
    if (!(longitud > 0.0))
        longitud = 0.0;
    const double vuelta = angulos::DOS_PI_EXACTO * std::fabs(radio_);
    // A full turn would fold the end angle onto the start and setArco would read an empty arc.
    // With |R| = 100 a turn is 628.319, so a request for 700 ends a tolerance below that.
    if (longitud >= vuelta)
        longitud = vuelta - geo::TOLERANCIA;
    setArco(centro_, radio_, anguloInicial_, reduceAngulo(longitud / radio_ + anguloInicial_));
}

bool EtCurva::recorta(const ElementoTrazado& otro, double tolerancia) {
    return recortaElemento(*this, otro, tolerancia);
}

// Swapping the angles and changing the sign of the radius belong together: 0 to pi/2 with +100
// becomes pi/2 to 0 with -100, still a sweep of pi/2. Either change alone would describe the
// complementary arc of 3 pi/2.
void EtCurva::invierte() {
    invierteInicio();
    std::swap(anguloInicial_, anguloFinal_);
    radio_ = -radio_;
    setArco(centro_, radio_, anguloInicial_, anguloFinal_);
}

// The distance is not limited to the arc: values below 0 or beyond the length go on round the
// circle.
Punto3D& EtCurva::getPuntoEn(double s, Punto3D& punto) const {
    if (radio_ == 0.0) {
        punto = puntoInicial_;
        return punto;
    }
    const double theta = reduceAngulo(anguloInicial_ + getSentido() * s / std::fabs(radio_));
    punto = trazado::enAngulo(centro_, std::fabs(radio_), theta);
    return punto;
}

double EtCurva::getAzimutEn(double s) const {
    if (s == 0.0 || radio_ == 0.0)
        return azimutInicial_;
    const double theta = anguloInicial_ + getSentido() * s / std::fabs(radio_);
    return trazado::reduceAzimut(trazado::azimutDeAngulo(reduceAngulo(theta)) - 100.0 * getSentido());
}

// Tests the distance to the circle first and then the angle. On success d receives the distance
// from the start measured in the direction of travel; on failure it is not written. With start
// angle 0, radius -100 and the point at -0.1 rad, the travel is 0.1 rad and d is 10.
bool EtCurva::contienePunto(const Punto3D& p, double tolerancia, double* d) const {
    if (std::fabs(distancia(p, centro_) - std::fabs(radio_)) > tolerancia)
        return false;
    const double theta = trazado::anguloHacia(centro_, p);
    double recorrido = getSentido() > 0 ? reduceAngulo(theta - anguloInicial_) : reduceAngulo(anguloInicial_ - theta);
    bool dentro = getAngulo() >= CIRCUNFERENCIA_COMPLETA || anguloEnArco(theta, anguloInicial_, anguloFinal_, radio_);
    if (!dentro) {
        // Within the tolerance of an end point: rounding may put its angle a hair outside.
        if (distancia(p, puntoInicial_) <= tolerancia) {
            dentro = true;
            // The measured travel of a point a hair before the start would be almost a whole turn,
            // so it is replaced by the exact end value.
            recorrido = 0.0;
        } else if (distancia(p, getPuntoFinal()) <= tolerancia) {
            dentro = true;
            recorrido = getAngulo();
        }
    }
    if (dentro && d != nullptr)
        *d = std::fabs(radio_) * recorrido;
    return dentro;
}

// The foot is written even when it falls outside the arc and the answer is false.
bool EtCurva::proyecta(const Punto3D& p, Punto3D& pie) const {
    pie = trazado::enAngulo(centro_, std::fabs(radio_), trazado::anguloHacia(centro_, p));
    return contienePunto(pie, geo::TOLERANCIA);
}

// With directo below 1 the vertex describes the arc travelled from its end: end point, azimuth
// turned half a circle (200 gon) and opposite sense.
void EtCurva::getVertice(VerticeEje& v, int directo) const {
    Punto3D p;
    double azimut;
    double radio;
    if (directo >= 1) {
        // The start as the arc gives it.
        p = radio_ != 0.0 ? trazado::enAngulo(centro_, std::fabs(radio_), anguloInicial_) : puntoInicial_;
        azimut = radio_ != 0.0 ? trazado::reduceAzimut(trazado::azimutDeAngulo(anguloInicial_) - 100.0 * getSentido())
                               : azimutInicial_;
        radio = getRadioEje();
    } else {
        p = getPuntoFinal();
        azimut = trazado::reduceAzimut(getAzimutFinal() + 200.0);
        // Travelled backwards the curve turns the other way.
        radio = radio_;
    }
    v.PK = 0.0;
    v.tipo = 1;
    v.X = p.x;
    v.Y = p.y;
    v.Z = p.z;
    v.azimut = azimut;
    v.radio = radio;
    v.parametro = 0.0;
    v.longitud = longitud_;
}

int EtCurva::intersecta(const ElementoTrazado& otro, std::vector<Punto3D>& cortes) const {
    return otro.intersectaCurva(*this, cortes);
}

// Crosses the line with the full circle and then keeps the points that lie on both the segment and
// the arc.
int EtCurva::intersectaRecta(const EtRecta& recta, std::vector<Punto3D>& cortes) const {
    cortes.clear();
    Punto3D p[2];
    if (!intersectaLinea(recta.getExtremo1(), recta.getExtremo2(), p))
        return 0;
    for (int k = 0; k < 2; ++k) {
        // The second point is dropped as a repeat only if the first was accepted; otherwise it
        // still gets its own test.
        if (k == 1 && distancia(p[0], p[1]) < geo::TOLERANCIA && !cortes.empty())
            break;  // a tangent line touches once
        if (recta.contienePunto(p[k], geo::TOLERANCIA) && contienePunto(p[k], geo::TOLERANCIA))
            cortes.push_back(p[k]);
    }
    return static_cast<int>(cortes.size());
}

int EtCurva::intersectaCurva(const EtCurva& otra, std::vector<Punto3D>& cortes) const {
    cortes.clear();
    if (esIgual(otra))
        return 0;
    const double d = distancia(centro_, otra.centro_);
    const double r1 = std::fabs(radio_);
    const double r2 = std::fabs(otra.radio_);
    // Concentric circles either coincide or never meet: no crossing point.
    if (d < geo::TOLERANCIA || r1 == 0.0)
        return 0;
    // Cosine rule for the angle at this centre between the line of centres and a crossing. With
    // both radii 50 and centres 60 apart, c = 3600 / 6000 = 0.6, so the crossings lie 30 along
    // that line and 40 to each side. Circles too far apart or one inside the other give c outside
    // -1..1, as 1.2 for a distance of 120.
    const double c = (r1 * r1 + d * d - r2 * r2) / (2.0 * r1 * d);
    if (!(c >= -1.0 && c <= 1.0))
        return 0;
    const double beta = std::acos(c);
    // Measured like an azimuth, from the Y axis towards X, hence the swapped atan2 arguments and
    // the sine in X below.
    const double gamma = reduceAngulo(std::atan2(otra.centro_.x - centro_.x, otra.centro_.y - centro_.y));
    const Punto3D candidatos[2] = {{centro_.x + r1 * std::sin(gamma - beta), centro_.y + r1 * std::cos(gamma - beta),
                                    0.0},
                                   {centro_.x + r1 * std::sin(gamma + beta), centro_.y + r1 * std::cos(gamma + beta),
                                    0.0}};
    for (int k = 0; k < 2; ++k) {
        if (k == 1 && distancia(candidatos[0], candidatos[1]) < geo::TOLERANCIA && !cortes.empty())
            break;  // circles that touch meet once
        if (contienePunto(candidatos[k], geo::TOLERANCIA) && otra.contienePunto(candidatos[k], geo::TOLERANCIA))
            cortes.push_back(candidatos[k]);
    }
    return static_cast<int>(cortes.size());
}

int EtCurva::intersectaClotoide(const EtClotoide& clotoide, std::vector<Punto3D>& cortes) const {
    return clotoide.intersectaCurva(*this, cortes);
}

bool EtCurva::puedeSerOrigen(char*, size_t) const { return true; }

// The clothoid must reach the curve with the same signed radius in the vertex convention, or with
// 0, which stands for infinite. The check for a following clothoid does the same with its initial
// radius.
bool EtCurva::admiteAnteriorClotoide(const EtClotoide& k) const {
    const double r = k.getRadioFinal();
    return std::fabs(r) < geo::TOLERANCIA || std::fabs(getRadioEje() - r) < geo::TOLERANCIA;
}

bool EtCurva::admiteAnteriorCurva(const EtCurva&) const { return true; }
bool EtCurva::admiteAnteriorRecta(const EtRecta&) const { return true; }

// The question is turned round: this curve accepts a previous element if that element accepts a
// curve after it.
bool EtCurva::admiteAnterior(const ElementoTrazado& elemento) const { return elemento.admiteSiguienteCurva(*this); }

bool EtCurva::admiteSiguienteClotoide(const EtClotoide& k) const {
    const double r = k.getRadioInicial();
    return std::fabs(r) < geo::TOLERANCIA || std::fabs(getRadioEje() - r) < geo::TOLERANCIA;
}

bool EtCurva::admiteSiguienteCurva(const EtCurva&) const { return true; }
bool EtCurva::admiteSiguienteRecta(const EtRecta&) const { return true; }

bool EtCurva::admiteSiguiente(const ElementoTrazado& elemento) const { return elemento.admiteAnteriorCurva(*this); }

// Concentric arc with the same angles, shifted to the right for a positive offset. An offset of 5
// takes radius 100 (left turn) to 105 and -100 (right turn) to -95. The caller owns the result.
ElementoTrazado* EtCurva::creaParalela(double desplazamiento) const {
    auto* copia = new EtCurva(*this);
    const int s = calculaSigno(desplazamiento);
    const Punto3D q = trazado::enAzimut(puntoInicial_, std::fabs(desplazamiento), azimutInicial_ + 100.0 * s);
    const double radio = getSentido() * distancia(q, centro_);
    copia->setArco(centro_, radio, anguloInicial_, anguloFinal_);
    return copia;
}

// Shortens this arc to its first s units and returns the rest as a new element owned by the
// caller, or null if s is outside the arc or NaN. A length of 100 split at 30 leaves 30 here and
// 70 in the copy.
ElementoTrazado* EtCurva::divide(double s) {
    if (!(s >= 0.0 && s <= longitud_))
        return nullptr;
    auto* copia = new EtCurva(*this);
    copia->copiaTodoDe(*this);
    Punto3D p;
    // The cut point, its azimuth and the total length must be taken before setLongitud changes
    // this arc.
    getPuntoEn(s, p);
    const double a = getAzimutEn(s);
    const double total = longitud_;
    setLongitud(s);
    copia->setPuntoInicial(p);
    copia->setAzimutInicial(a);
    copia->setLongitud(total - s);
    return copia;
}

bool EtCurva::esCurvaCircular(const void*) const { return true; }

// Example: start (0,0), azimuth 0, R = 100 and L = 157.08 give centre (100,0), angles pi to pi/2
// and an internal radius of -100. The data are taken whatever the vertex type; the answer only
// tells whether it was that of a curve.
bool EtCurva::setVertice(const VerticeEje& v) {
    ElementoTrazado::setVertice(v);
    radio_ = v.radio;  // for now in the vertex convention: the centre lies to the right for R > 0
    calculaCentro();
    const double a1 = trazado::anguloHacia(centro_, puntoInicial_);
    // radio_ still has the vertex sign here, opposite to the internal one, so the sweep is
    // subtracted.
    const double a2 = radio_ != 0.0 ? reduceAngulo(a1 - getSentido() * std::fabs(longitud_ / radio_)) : a1;
    setArco(centro_, -v.radio, a1, a2);
    return v.tipo == 1;
}

void EtCurva::escribeDefinicion(char* texto, size_t tam) const {
    plataforma::formateaEn(texto, tam, "1, %lf, %lf", radio_, longitud_);
}

void EtCurva::reservado1() {}

// The radius is listed in the vertex convention. A null stream, or one already in error, writes
// nothing and gives false.
bool EtCurva::escribeListado(FILE* f) const {
    if (f == nullptr || std::ferror(f))
        return false;
    const std::string linea = plataforma::formatea("%s %8.3lf %12.3lf %12.3lf\n", getNombreTipo(), azimutInicial_,
                                                   longitud_, getRadioEje());
    return std::fputs(linea.c_str(), f) >= 0;
}

// Element kind, a different numbering from the vertex type, which is 1 for a curve.
int EtCurva::getTipo() const { return 2; }
int EtCurva::getOpciones() const { return 256; }
int EtCurva::cumpleCondicion(int, int, int) const { return 0; }

// A clothoid next to an inner curve must have beyond it an element that is not another clothoid.
// Kinds 2, 3, 2, 3, 2 are valid for the middle curve; 3, 3, 2 before another element is not, nor
// is a clothoid that opens or closes the alignment beside the curve. The first and last elements
// are accepted without this test, as is a curve outside any alignment.
bool EtCurva::compruebaVecinos() const {
    if (alineacion_ == nullptr)
        return true;
    const int i = getIndice();
    const int n = alineacion_->getNumElementos();
    if (i < 0)
        return false;
    if (i < 1 || i >= n - 1)
        return true;
    const auto tipo = [this](int k) { return alineacion_->getElementoTrazado(k)->getTipo(); };
    if (tipo(i - 1) == 3 && (i < 2 || tipo(i - 2) == 3))
        return false;
    if (tipo(i + 1) != 3)
        return true;
    if (i >= n - 2)
        return false;
    return tipo(i + 2) != 3;
}

// Changing the length within an alignment is left to the alignment, which receives this element;
// without one nothing changes and the answer is false. The move and the turn below work the same
// way.
bool EtCurva::cambiaMedida(double longitud) {
    return alineacion_ != nullptr && alineacion_->cambiaLongitudCurva(longitud, this);
}

bool EtCurva::trasladaA(const Punto3D& p) { return alineacion_ != nullptr && alineacion_->trasladaA(p, this); }

bool EtCurva::giraA(double azimut) { return alineacion_ != nullptr && alineacion_->giraA(azimut, this); }

const char* EtCurva::getNombreTipo() const { return getTexto(4, 2, 2); }

// The message lasts until setArco next rebuilds an arc with a nonzero radius, which clears it.
void EtCurva::ponFallo(int modulo, int grupo, int indice) { mensaje_ = getTexto(modulo, grupo, indice); }
