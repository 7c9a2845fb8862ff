/*
 * Answers two kinds of question about a road axis: which station and offset a point has, and which
 * point, azimuth and radius a station has. setEje copies the axis into one straight, arc or
 * clothoid element per pair of neighbouring vertices, so later changes to the axis go unseen until
 * it is called again. Point queries search a tree of the elements' boxes, built at the first
 * search, and then try the joints. Station queries find the element by halving over the start
 * stations and let it answer. Searches may share the tree between threads, but setEje replaces
 * elements, tree and flag without a lock and must not run beside them.
 */
#include "roadlib/eje_transformado.h"

#include "platform/paralelo.h"
#include "roadlib/eje.h"
#include "roadlib/geometria.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <queue>
#include <utility>

using namespace geo;

namespace {


double distancia(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

}  // namespace

// ---------------------------------------------------------------- CajaPlana

void CajaPlana::anade(double x, double y) {
    // The default box runs from 1 down to -1, so the first point has to replace it: merging (5, 5)
    // into it would give 1 to 5 instead of a single point.
    if (vacia()) {
        xmin = xmax = x;
        ymin = ymax = y;
        return;
    }
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
}

void CajaPlana::anade(const CajaPlana& otra) {
    // An empty box still holds its inverted limits, and adding those as corners would pull in
    // points near the origin.
    if (otra.vacia())
        return;
    anade(otra.xmin, otra.ymin);
    anade(otra.xmax, otra.ymax);
}

// For a box that already holds something: a margin of 1 or more would turn the empty box's 1 to -1
// into a range that no longer reads as empty.
void CajaPlana::amplia(double margen) {
    xmin -= margen;
    ymin -= margen;
    xmax += margen;
    ymax += margen;
}

// On each axis only one of the two differences can be positive, and neither is when the point lies
// between the sides. With x from 0 to 10, a point at x = 13 gives dx = 3. Answering 0 for a result
// that is not finite makes a search look inside the box rather than pass it by.
double CajaPlana::distancia(double x, double y) const {
    const double dx = std::max({xmin - x, 0.0, x - xmax});
    const double dy = std::max({ymin - y, 0.0, y - ymax});
    const double d = std::hypot(dx, dy);
    return std::isfinite(d) ? d : 0.0;
}

namespace {

// Room for rounding in the offsets and boxes: a micrometre plus a relative
// part of the coordinates' size.
double margenCaja(const CajaPlana& caja) {
    const double tamano = std::max(
        {std::fabs(caja.xmin), std::fabs(caja.xmax), std::fabs(caja.ymin), std::fabs(caja.ymax)});
    // With a coordinate of 4,000,000 the relative part gives 0.004, far above the fixed
    // micrometre, which matters only near the origin.
    return 1e-6 + 1e-9 * tamano;
}

// Its distance to a finite point is 0, so the search never prunes an element that carries it; the
// cost is one more element tried.
CajaPlana cajaInfinita() {
    CajaPlana c;
    c.xmin = c.ymin = -HUGE_VAL;
    c.xmax = c.ymax = HUGE_VAL;
    return c;
}

}  // namespace

// ---------------------------------------------------------------- MarcoRecta

namespace {

// The frame from the unit direction (ux, uy) of the line: the same formulas
// for every direction, so that a line heading east or west is not framed
// backwards. across = (P - P0) . (uy, -ux), along = (P - P0) . (ux, uy).
void creaMarco(double x0, double y0, double ux, double uy, double& c, double& s, double& c0, double& d0) {
    // c0 and d0 fold the origin into constants, so that transforma needs no P0. Heading east from
    // (100, 50), c = 0, s = -1, c0 = 50 and d0 = -100; the point (110, 45) then gives across = 5,
    // to the right, and along = 10.
    c = uy;
    s = -ux;
    c0 = -(c * x0 + s * y0);
    d0 = s * x0 - c * y0;
}

}  // namespace

MarcoRecta::MarcoRecta(const Punto3D& p0, const Punto3D& p1) {
    longitud_ = distancia(p0.x, p0.y, p1.x, p1.y);
    // A line of no length looks north.
    const double ux = longitud_ > 0.0 ? (p1.x - p0.x) / longitud_ : 0.0;
    const double uy = longitud_ > 0.0 ? (p1.y - p0.y) / longitud_ : 1.0;
    creaMarco(p0.x, p0.y, ux, uy, c_, s_, c0_, d0_);
    signo_ = 1.0;
}

MarcoRecta MarcoRecta::desdeAzimut(const Punto3D& p0, double azimut) {
    MarcoRecta m;
    // Azimuths run clockwise from north, so the sine is the east part and the cosine the north
    // part: 100 gon gives (1, 0).
    const double a = azimut * angulos::GON_A_RAD_REDONDEADO;
    creaMarco(p0.x, p0.y, std::sin(a), std::cos(a), m.c_, m.s_, m.c0_, m.d0_);
    // A frame made from a direction has no end point; its users read only the signs of across and
    // along.
    m.longitud_ = 0.0;
    m.signo_ = 1.0;
    return m;
}

void MarcoRecta::transforma(double x, double y, double& across, double& along) const {
    across = (c_ * x + s_ * y + c0_) * signo_;
    along = (c_ * y - s_ * x + d0_) * signo_;
}

// ---------------------------------------------------------------- RectaTransformada

RectaTransformada::RectaTransformada(double pk, const Punto3D& inicio, const Punto3D& fin) : marco_(inicio, fin) {
    tipo = 0;
    pkInicial = pk;
    X = inicio.x;
    Y = inicio.y;
    Xfinal = fin.x;
    Yfinal = fin.y;
    dx_ = fin.x - inicio.x;
    dy_ = fin.y - inicio.y;
    // Taken from the two end points, not from the vertex's recorded azimuth, and kept in radians;
    // getAzimut turns it into gon.
    azimut = azimutRadianes(inicio, fin);
    // The station range comes from the plan distance between the ends, not from the next vertex's
    // station.
    longitud = marco_.getLongitud();
}

std::unique_ptr<TransformadaBase> RectaTransformada::clona() const {
    return std::make_unique<RectaTransformada>(*this);
}

// EjeTransformado uses this to give a sign to the distance from a joint, which has none of its
// own.
double RectaTransformada::getLado(double x, double y) const {
    double across, along;
    marco_.transforma(x, y, across, along);
    return across >= 0.0 ? 1.0 : -1.0;
}

// Station and offset are written even when the answer is false. With a start at 100 and a length
// of 50, a point 60 ahead gives station 160 and false; proyectaRecorriendo relies on the offset
// for a lone element.
bool RectaTransformada::proyecta(double x, double y, double& pk, double& desplazamiento) const {
    double across, along;
    marco_.transforma(x, y, across, along);
    pk = pkInicial + along;
    desplazamiento = across;
    return along >= 0.0 && along <= longitud;
}

bool RectaTransformada::getAzimut(double pk, double& az) const {
    if (fuera(pk))
        return false;
    az = azimut * angulos::RAD_A_GON_EXACTO;
    return true;
}

bool RectaTransformada::getRadio(double pk, double& radio) const {
    if (fuera(pk))
        return false;
    radio = 0.0;
    return true;
}

bool RectaTransformada::getPunto(double pk, double& x, double& y) const {
    // A station up to 0.0001 past the end is still taken.
    if (!(pk >= pkInicial && pk <= pkInicial + longitud + 0.0001))
        return false;
    // The station accepted past the end makes t slightly more than 1, so the point runs on along
    // the line by the same small amount. A line of no length answers its start.
    const double t = longitud > 0.0 ? (pk - pkInicial) / longitud : 0.0;
    x = X + dx_ * t;
    y = Y + dy_ * t;
    return true;
}

bool RectaTransformada::getPuntoDesplazado(double pk, double desplazamiento, double& x, double& y) const {
    double px, py;
    if (!getPunto(pk, px, py))
        return false;
    // The direction of travel is (sin, cos), so its right-hand side is (cos, -sin): heading north,
    // an offset of 5 adds 5 to x and leaves y as it is.
    x = px + desplazamiento * std::cos(azimut);
    y = py - desplazamiento * std::sin(azimut);
    return true;
}

// ---------------------------------------------------------------- CurvaTransformada

CurvaTransformada::CurvaTransformada(double pk, const Punto3D& inicio, double azimutInicial, const Punto3D& fin,
                                     double radio, double longitudCurva, const Punto3D& centro)
    : marco_(MarcoRecta::desdeAzimut(inicio, azimutInicial)) {
    tipo = 1;
    pkInicial = pk;
    azimut = azimutInicial * angulos::GON_A_RAD_REDONDEADO;
    longitud = longitudCurva;
    X = inicio.x;
    Y = inicio.y;
    Xfinal = fin.x;
    Yfinal = fin.y;
    Xc_ = centro.x;
    Yc_ = centro.y;
    radio_ = std::fabs(radio);
    signo_ = radio > 0.0 ? 1.0 : -1.0;
    anguloInicial_ = azimutRadianes(centro, inicio);
    anguloFinal_ = azimutRadianes(centro, fin);
    // Unwraps the end angle so that the angles grow along a right-hand arc and shrink along a
    // left-hand one. A right-hand arc from 6.0 to 0.5 rad ends at about 6.78, a sweep of 0.78.
    // proyecta and getCaja both compare against these unwrapped values.
    if (signo_ > 0.0 && anguloFinal_ < anguloInicial_)
        anguloFinal_ += angulos::DOS_PI_REDONDEADO;
    else if (signo_ < 0.0 && anguloFinal_ > anguloInicial_)
        anguloFinal_ -= angulos::DOS_PI_REDONDEADO;
}

std::unique_ptr<TransformadaBase> CurvaTransformada::clona() const {
    return std::make_unique<CurvaTransformada>(*this);
}

double CurvaTransformada::getLado(double x, double y) const {
    double across, along;
    marco_.transforma(x, y, across, along);
    return across >= 0.0 ? 1.0 : -1.0;
}

bool CurvaTransformada::proyecta(double x, double y, double& pk, double& desplazamiento) const {
    const Punto3D centro(Xc_, Yc_);
    const double d = distancia(Xc_, Yc_, x, y);
    double phi = azimutRadianes(centro, Punto3D(x, y));
    // The same unwrapping as in the constructor, without which an arc crossing north would refuse
    // points beside it. On a right-hand arc, a point 0.1 rad behind the start comes out almost a
    // whole turn ahead and so normally fails the end test.
    if (signo_ > 0.0 && phi < anguloInicial_)
        phi += angulos::DOS_PI_REDONDEADO;
    else if (signo_ < 0.0 && phi > anguloInicial_)
        phi -= angulos::DOS_PI_REDONDEADO;
    // Nearer the centre than the arc means the inner side, which is the right on a right-hand
    // curve. With radius 100 and a point 90 from the centre, the offset is +10 turning right and
    // -10 turning left.
    desplazamiento = (radio_ - d) * signo_;
    pk = pkInicial + std::fabs(phi - anguloInicial_) * radio_;
    if (signo_ > 0.0)
        return phi >= anguloInicial_ && phi <= anguloFinal_;
    return phi <= anguloInicial_ && phi >= anguloFinal_;
}

// Tangent azimuth at a station: arc length over radius is the angle turned, so 50 m along a
// left-hand curve of radius 200 takes 0.25 rad off the start azimuth. A radius of 0 would divide
// by zero and keeps the start azimuth instead.
double CurvaTransformada::azimutEn(double pk) const {
    return radio_ > 0.0 ? (pk - pkInicial) * signo_ / radio_ + azimut : azimut;
}

bool CurvaTransformada::getAzimut(double pk, double& az) const {
    if (fuera(pk))
        return false;
    az = azimutEn(pk) * angulos::RAD_A_GON_EXACTO;
    return true;
}

bool CurvaTransformada::getRadio(double pk, double& radio) const {
    if (fuera(pk))
        return false;
    radio = signo_ * radio_;
    return true;
}

bool CurvaTransformada::getPunto(double pk, double& x, double& y) const {
    if (fuera(pk))
        return false;
    // The direction from the centre to the point is a quarter turn from the tangent, on the side
    // away from the turn. Heading north in a right-hand curve the centre lies east, so beta is -90
    // degrees and the point lies west of the centre.
    const double beta = azimutEn(pk) - signo_ * angulos::PI_MEDIOS_REDONDEADO;
    x = Xc_ + radio_ * std::sin(beta);
    y = Yc_ + radio_ * std::cos(beta);
    return true;
}

bool CurvaTransformada::getPuntoDesplazado(double pk, double desplazamiento, double& x, double& y) const {
    double px, py;
    if (!getPunto(pk, px, py))
        return false;
    const double b = azimutEn(pk);
    x = px + desplazamiento * std::cos(b);
    y = py - desplazamiento * std::sin(b);
    return true;
}

// ---------------------------------------------------------------- ClotoideTransformada

ClotoideTransformada::ClotoideTransformada(const RegistroGeometria* registros, int numero, int actual)
    : numero_(numero < 0 ? 0 : (numero > 3 ? 3 : numero)), actual_(actual) {
    // The records are copied, so the caller's array may be a local one, as in creaElementos. The
    // count was limited to 0 to 3 above, which keeps this loop inside registros_.
    for (int i = 0; i < numero_; ++i)
        registros_[i] = registros[i];
    if (actual_ < 0 || actual_ + 1 >= numero_) {
        // Not a usable element: an empty one that accepts nothing.
        numero_ = 0;
        actual_ = 0;
        // With pkInicial at 0, no station is both at least 0 and at most -1, so fuera refuses them
        // all; proyecta tests numero_ itself.
        longitud = -1.0;
        return;
    }
    const RegistroGeometria& r = registros_[actual_];
    const RegistroGeometria& s = registros_[actual_ + 1];
    tipo = 2;
    pkInicial = r.PK;
    longitud = r.longitud;
    azimut = r.azimut * angulos::GON_A_RAD_REDONDEADO;
    X = r.X;
    Y = r.Y;
    Xfinal = s.X;
    Yfinal = s.Y;
    // The two frames bound the element: a point is abreast of it only when it is ahead of the
    // start tangent's origin and, seen from the end looking back, ahead of that one too.
    inicio_ = MarcoRecta::desdeAzimut(Punto3D(r.X, r.Y), r.azimut);
    // The end tangent as the series gives it, turned to look back along the element.
    const PuntoEje llegada = puntoEnClotoide(registros_, actual_, s.PK, 0.0);
    fin_ = MarcoRecta::desdeAzimut(Punto3D(s.X, s.Y), llegada.azimut + 200.0);
}

std::unique_ptr<TransformadaBase> ClotoideTransformada::clona() const {
    return std::make_unique<ClotoideTransformada>(*this);
}

double ClotoideTransformada::getLado(double x, double y) const {
    double across, along;
    inicio_.transforma(x, y, across, along);
    return across >= 0.0 ? 1.0 : -1.0;
}

// Two cheap sign tests reject points behind the start or beyond the end before the spiral is
// solved. Those refusals leave pk and desplazamiento untouched, unlike the straight and the arc,
// so callers must set them beforehand.
bool ClotoideTransformada::proyecta(double x, double y, double& pk, double& desplazamiento) const {
    if (numero_ == 0)
        return false;
    double across, along;
    inicio_.transforma(x, y, across, along);
    if (along < 0.0)
        return false;
    fin_.transforma(x, y, across, along);
    if (along < 0.0)
        return false;
    double az, radio;
    return proyectaEnClotoide(Punto3D(x, y), registros_, actual_, 0.001, pk, az, radio, desplazamiento);
}

// The four station queries go through here. The range is tested first because the records passed
// on also include neighbouring vertices, whose stations this element must not answer for.
bool ClotoideTransformada::punto(double pk, double desplazamiento, PuntoEje& p) const {
    if (numero_ == 0 || fuera(pk))
        return false;
    return calculaPuntoEnPK(numero_, registros_, pk, desplazamiento, p);
}

bool ClotoideTransformada::getAzimut(double pk, double& az) const {
    PuntoEje p;
    if (!punto(pk, 0.0, p))
        return false;
    az = p.azimut;
    return true;
}

bool ClotoideTransformada::getRadio(double pk, double& radio) const {
    PuntoEje p;
    if (!punto(pk, 0.0, p))
        return false;
    radio = p.radio;
    return true;
}

bool ClotoideTransformada::getPunto(double pk, double& x, double& y) const {
    PuntoEje p;
    if (!punto(pk, 0.0, p))
        return false;
    x = p.punto.x;
    y = p.punto.y;
    return true;
}

bool ClotoideTransformada::getPuntoDesplazado(double pk, double desplazamiento, double& x, double& y) const {
    PuntoEje p;
    if (!punto(pk, desplazamiento, p))
        return false;
    x = p.punto.x;
    y = p.punto.y;
    return true;
}

// ---------------------------------------------------------------- Boxes

CajaPlana TransformadaBase::getCaja() const {
    // A straight measures from the foot of the perpendicular, which lies
    // between its ends.
    CajaPlana c;
    c.anade(X, Y);
    c.anade(Xfinal, Yfinal);
    // Rounding could otherwise put the box a hair farther from a point than the offset proyecta
    // computes, and the search would then drop an element that proyectaRecorriendo chooses.
    c.amplia(margenCaja(c));
    return c;
}

CajaPlana CurvaTransformada::getCaja() const {
    // proyecta measures from the point of the circle in the direction of the
    // point, between the start and the end angle.
    const double a0 = std::min(anguloInicial_, anguloFinal_);
    const double a1 = std::max(anguloInicial_, anguloFinal_);
    // Values that are not finite would spoil the loop below, and the limit of four turns keeps it
    // to at most 17 steps.
    if (!std::isfinite(a0) || !std::isfinite(a1) || !std::isfinite(radio_) ||
        a1 - a0 > 4.0 * angulos::DOS_PI_REDONDEADO)
        return cajaInfinita();
    CajaPlana c;
    // The recorded start is added beside the computed arc ends because buscaUnion measures from
    // it, and it need not lie exactly on the circle.
    c.anade(X, Y);
    auto enCirculo = [&](double a) { c.anade(Xc_ + radio_ * std::sin(a), Yc_ + radio_ * std::cos(a)); };
    enCirculo(a0);
    enCirculo(a1);
    constexpr double CUARTO = angulos::PI_MEDIOS_EXACTO;  // the compass points every quarter turn
    // Between its ends an arc reaches farthest at the compass points it passes. From 0.3 to 2.0
    // rad, k starts at 1 and takes only 1.571, the east point; the next, 3.142, is past the end.
    for (double k = std::ceil(a0 / CUARTO); k * CUARTO <= a1; k += 1.0)
        enCirculo(k * CUARTO);
    // The radius gets a margin of its own because a flat arc can have one far larger than its
    // coordinates: 1,000,000 m adds a millimetre.
    c.amplia(margenCaja(c) + 1e-9 * radio_);
    return c;
}

CajaPlana ClotoideTransformada::getCaja() const {
    if (numero_ < 2 || actual_ + 1 >= numero_)
        return cajaInfinita();
    // A point at station s lies within |s - t| of the point at t (the chord
    // is never longer than the arc), so squares of half the step around
    // points a step apart hold the whole stretch.
    constexpr int TRAMOS = 16;
    const double inicio = registros_[actual_].PK;
    const double largo = registros_[actual_ + 1].PK - inicio;
    if (!std::isfinite(largo) || largo < 0.0)
        return cajaInfinita();
    // A stretch of 160 m gives a step of 10 and squares reaching 5.51 to each side, so
    // neighbouring ones overlap and leave no gap.
    const double paso = largo / TRAMOS;
    CajaPlana c;
    c.anade(X, Y);
    // Seventeen points, both ends included. One that is not finite makes the whole box infinite,
    // since a box missing part of the spiral would hide it from the search.
    for (int k = 0; k <= TRAMOS; ++k) {
        const PuntoEje p = puntoEnClotoide(registros_, actual_, inicio + paso * k, 0.0);
        if (!std::isfinite(p.punto.x) || !std::isfinite(p.punto.y))
            return cajaInfinita();
        CajaPlana cuadrado;
        cuadrado.anade(p.punto.x, p.punto.y);
        // A little more than half the step, and a centimetre, for a series
        // that does not run at exactly unit speed.
        cuadrado.amplia(0.55 * paso + 0.01);
        c.anade(cuadrado);
    }
    c.amplia(margenCaja(c));
    return c;
}

// ---------------------------------------------------------------- EjeTransformado

EjeTransformado::EjeTransformado(const Eje* eje) { setEje(eje); }

// Elements and the once flag cannot be copied member by member, so the copy builds its own from
// the same axis, which must outlive both objects.
EjeTransformado::EjeTransformado(const EjeTransformado& otro) { setEje(otro.eje_); }

EjeTransformado& EjeTransformado::operator=(const EjeTransformado& otro) {
    if (this != &otro)
        setEje(otro.eje_);
    return *this;
}

EjeTransformado::~EjeTransformado() = default;

void EjeTransformado::setEje(const Eje* eje) {
    eje_ = eje;
    pkInicial_ = eje != nullptr ? eje->getPKInicial() : 0.0;
    pkFinal_ = eje != nullptr ? eje->getPKFinal() : 0.0;
    // Cleared first because creaElementos returns early for a null axis or one of fewer than two
    // vertices, and the old elements must not remain.
    elementos_.clear();
    creaElementos();
    arbol_.clear();
    hojas_ = 0;
    // A once_flag that has run cannot be armed again. With the old one kept, the tree just cleared
    // would never be rebuilt and searches would find nothing.
    indiceHecho_ = std::make_unique<std::once_flag>();
}

void EjeTransformado::preparaIndice() const {
    // Threads arriving during the build wait for it to finish; after that the tree is only read,
    // so searches need no further lock.
    std::call_once(*indiceHecho_, [this] { creaIndice(); });
}

void EjeTransformado::creaIndice() const {
    // The leaf count is rounded up to a power of two so that the child and parent numbers work
    // out. Five elements give 8 leaves and 16 boxes: leaves 8 to 12 are filled, 13 to 15 stay
    // empty, and box 0 is unused.
    hojas_ = 1;
    while (hojas_ < elementos_.size())
        hojas_ *= 2;
    arbol_.assign(2 * hojas_, CajaPlana());
    // Each block writes only its own leaves of an array already at full size, so the threads need
    // no lock.
    plataforma::enParalelo(elementos_.size(), [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i)
            arbol_[hojas_ + i] = elementos_[i]->getCaja();
    });
    // Runs from the last inner node down to the root, so both children are complete before their
    // parent. With a single leaf, node 1 is that leaf and the loop does nothing.
    for (size_t k = hojas_; k-- > 1;) {
        arbol_[k] = arbol_[2 * k];
        arbol_[k].anade(arbol_[2 * k + 1]);
    }
}

namespace {

// Visits the leaves of the box tree nearest first, while the distance to
// their box is not above the bound that `hoja` keeps (it answers the new
// bound after looking at leaf i).
template <typename Hoja>
void recorreCercanas(const std::vector<CajaPlana>& arbol, size_t hojas, size_t n, double x, double y, double cota,
                     Hoja hoja) {
    using Nodo = std::pair<double, size_t>;
    // std::greater puts the smallest distance on top; the default order would serve the farthest
    // box first.
    std::priority_queue<Nodo, std::vector<Nodo>, std::greater<Nodo>> pendientes;
    if (arbol.size() < 2 || arbol[1].vacia())
        return;
    pendientes.emplace(arbol[1].distancia(x, y), 1);
    while (!pendientes.empty()) {
        // A parent's box contains its children's, so no leaf below a pending node is nearer than
        // that node. Once the nearest pending one is beyond the bound, the rest can be dropped
        // unseen.
        const auto [d, k] = pendientes.top();
        pendientes.pop();
        // Equal distances are still looked at: a tie goes to the first element.
        if (d > cota)
            break;
        if (k >= hojas) {
            if (k - hojas < n)
                cota = hoja(k - hojas);
            continue;
        }
        for (size_t h : {2 * k, 2 * k + 1}) {
            if (arbol[h].vacia())
                continue;
            // The bound may drop while a node waits, so the distance is tested here to keep the
            // queue short and once more when the node is taken out.
            const double dh = arbol[h].distancia(x, y);
            if (!(dh > cota))
                pendientes.emplace(dh, h);
        }
    }
}

}  // namespace

// Leaves arrive by box distance, not by number, so the tie rule has to be explicit: if element 7
// is tried first at 5.0 and element 3 also gives 5.0, 3 replaces it. Until something is found, an
// offset equal to the incoming bound does not count. The outputs stay untouched when the answer is
// -1.
int EjeTransformado::buscaProyeccion(double x, double y, double cota, double& pk, double& desplazamiento) const {
    preparaIndice();
    int mejor = -1;
    recorreCercanas(arbol_, hojas_, elementos_.size(), x, y, cota, [&](size_t i) {
        double p = -1.0, o = DBL_MAX;
        if (elementos_[i]->proyecta(x, y, p, o)) {
            const double m = std::fabs(o);
            if (m < cota || (m == cota && mejor >= 0 && static_cast<int>(i) < mejor)) {
                cota = m;
                mejor = static_cast<int>(i);
                pk = p;
                desplazamiento = o;
            }
        }
        // recorreCercanas keeps its own copy of the bound, so the lowered one has to be handed
        // back to it.
        return cota;
    });
    return mejor;
}

// Joint i is the start point of element i, which that element's box always holds, so the same tree
// serves. The start of element 0 is the beginning of the axis, not a joint, and is passed over.
int EjeTransformado::buscaUnion(double x, double y, double cota, double& distanciaUnion) const {
    preparaIndice();
    int mejor = -1;
    recorreCercanas(arbol_, hojas_, elementos_.size(), x, y, cota, [&](size_t i) {
        if (i == 0)
            return cota;
        const Punto3D a = elementos_[i]->getPuntoInicial();
        const double d = distancia(a.x, a.y, x, y);
        if (d < cota || (d == cota && mejor >= 0 && static_cast<int>(i) < mejor)) {
            cota = d;
            mejor = static_cast<int>(i);
            distanciaUnion = d;
        }
        return cota;
    });
    return mejor;
}

void EjeTransformado::creaElementos() {
    if (eje_ == nullptr)
        return;
    const int n = eje_->getNumElementos();
    if (n < 2)
        return;
    // Each element is made from its own vertices alone: side by side.
    elementos_.resize(static_cast<size_t>(n - 1));
    // The list already has its final size, so each thread fills its own slots and nothing moves.
    plataforma::enParalelo(elementos_.size(), [&](size_t desde, size_t hasta) {
        // The thread's heap takes room for its elements in a few steps
        // (platform/paralelo.h).
        plataforma::preparaMonticulo((hasta - desde) * 512);
        for (size_t j = desde; j < hasta; ++j) {
            const int i = static_cast<int>(j);
            const VerticeEje& v = eje_->getElemento(i);
            const VerticeEje& s = eje_->getElemento(i + 1);
            Punto3D centro;
            // A curve with radius 0, or one whose centre cannot be obtained, becomes a straight
            // between its vertices.
            if (v.tipo == 1 && v.radio != 0.0 && v.getCentro(centro)) {
                elementos_[j] = std::make_unique<CurvaTransformada>(v.PK, v.getPunto(), v.azimut, s.getPunto(), v.radio,
                                                                    v.longitud, centro);
            } else if (v.tipo == 2) {
                // The first vertex has no predecessor: there k ends at 2 and actual is 0, while
                // elsewhere k is 3 and actual 1.
                RegistroGeometria r[3];
                int k = 0;
                if (i > 0)
                    r[k++] = eje_->getElemento(i - 1).getRegistro();
                const int actual = k;
                r[k++] = v.getRegistro();
                r[k++] = s.getRegistro();
                elementos_[j] = std::make_unique<ClotoideTransformada>(r, k, actual);
            } else {
                elementos_[j] = std::make_unique<RectaTransformada>(v.PK, v.getPunto(), s.getPunto());
            }
        }
    });
}

// The element stays owned by this object, so the pointer is good only until the next setEje or
// assignment.
const TransformadaBase* EjeTransformado::getElemento(int i) const {
    if (i < 0 || i >= getNumElementos())
        return nullptr;
    return elementos_[static_cast<size_t>(i)].get();
}

bool EjeTransformado::proyecta(double x, double y, double& pk, double& desplazamiento, int* cual) const {
    // A lone element keeps the scan's own rule for what it leaves.
    if (elementos_.size() < 2)
        return proyectaRecorriendo(x, y, pk, desplazamiento, cual);
    pk = -1.0;
    double mejor = DBL_MAX;
    double p = -1.0, o = DBL_MAX;
    const int elemento = buscaProyeccion(x, y, DBL_MAX, p, o);
    if (elemento >= 0) {
        pk = p;
        mejor = o;
    }
    // A joint must be strictly nearer than the offset already found. Take an axis going east to
    // (100, 0) and then north: (103, -4) is past the first element and behind the second, so
    // neither applies. The joint is 5 away and the point is right of the second element's start,
    // giving station 100 and offset +5.
    double d = DBL_MAX;
    const int junta = buscaUnion(x, y, std::fabs(mejor), d);
    if (junta >= 0) {
        const TransformadaBase& e = *elementos_[static_cast<size_t>(junta)];
        pk = e.getPKInicial();
        mejor = e.getLado(x, y) * d;
    }
    desplazamiento = mejor;
    if (cual != nullptr)
        *cual = junta >= 0 ? junta : elemento;
    return elemento >= 0 || junta >= 0;
}

bool EjeTransformado::proyectaRecorriendo(double x, double y, double& pk, double& desplazamiento, int* cual) const {
    int elegido = -1;
    pk = -1.0;
    double mejor = DBL_MAX;
    double dejado = DBL_MAX;  // what a lone element's projection left
    bool hallado = false;
    for (const auto& e : elementos_) {
        // Set afresh for each element, since a clothoid may refuse without writing them and the
        // previous element's values would otherwise pass for its own.
        double p = -1.0, o = DBL_MAX;
        const bool aplica = e->proyecta(x, y, p, o);
        dejado = o;
        // The strict comparison in element order keeps the first of several equal offsets, the
        // rule buscaProyeccion has to reproduce.
        if (aplica && std::fabs(o) < std::fabs(mejor)) {
            pk = p;
            mejor = o;
            hallado = true;
            elegido = static_cast<int>(&e - &elementos_.front());
        }
    }
    if (elementos_.size() >= 2) {
        // The joints catch a point outside a bend, where no element applies.
        for (size_t i = 1; i < elementos_.size(); ++i) {
            const TransformadaBase& e = *elementos_[i];
            const Punto3D a = e.getPuntoInicial();
            const double d = distancia(a.x, a.y, x, y);
            if (d < std::fabs(mejor)) {
                pk = e.getPKInicial();
                mejor = e.getLado(x, y) * d;
                hallado = true;
                elegido = static_cast<int>(i);
            }
        }
    }
    // For a lone straight of 50 m and a point 10 m past its end and 3 to the right, the answer is
    // false with station -1, yet the offset is 3.
    desplazamiento = (elementos_.size() == 1 && !hallado) ? dejado : mejor;
    if (cual != nullptr)
        *cual = elegido;
    return hallado;
}

// Only the station passes from proyecta to getPunto, which looks the element up again. Either step
// may fail, and the given point is then returned with its height set to 0.
bool EjeTransformado::getPuntoProyectado(double x, double y, Punto3D& punto) const {
    double pk, desplazamiento, px, py;
    if (proyecta(x, y, pk, desplazamiento) && getPunto(pk, px, py)) {
        punto = Punto3D(px, py, 0.0);
        return true;
    }
    punto = Punto3D(x, y, 0.0);
    return false;
}

bool EjeTransformado::getAzimut(double pk, double& azimut) const {
    const int k = buscaElemento(pk, 0, getNumElementos());
    double a;
    if (k < 0 || !elementos_[static_cast<size_t>(k)]->getAzimut(pk, a))
        return false;
    // A curve far along can give 400 or more, a left-hand one less than 0.
    if (std::fabs(a) > 4e6)
        a = std::fmod(a, 400.0);
    // 430 becomes 30 and -20 becomes 380. The fmod above keeps both loops to at most 10,000 steps,
    // and as it preserves the sign the second loop is still needed after it.
    while (a >= 400.0)
        a -= 400.0;
    while (a < 0.0)
        a += 400.0;
    azimut = a;
    return true;
}

bool EjeTransformado::getRadio(double pk, double& radio) const {
    const int k = buscaElemento(pk, 0, getNumElementos());
    return k >= 0 && elementos_[static_cast<size_t>(k)]->getRadio(pk, radio);
}

bool EjeTransformado::getPunto(double pk, double& x, double& y) const {
    const int k = buscaElemento(pk, 0, getNumElementos());
    return k >= 0 && elementos_[static_cast<size_t>(k)]->getPunto(pk, x, y);
}

bool EjeTransformado::getPuntoDesplazado(double pk, double desplazamiento, double& x, double& y) const {
    const int k = buscaElemento(pk, 0, getNumElementos());
    return k >= 0 && elementos_[static_cast<size_t>(k)]->getPuntoDesplazado(pk, desplazamiento, x, y);
}

// A station exactly on a joint may be given to either neighbour, depending on where the halving
// lands. With starts 0, 100, 250 and the axis ending at 400, station 100 gives element 1, which
// starts there, but 250 also gives element 1, which ends there. At a bend the two differ in
// azimuth.
int EjeTransformado::buscaElemento(double pk, int bajo, int alto) const {
    const int n = getNumElementos();
    // Written as a negated range test so that a NaN station is refused too.
    if (n == 0 || !(pk >= pkInicial_ && pk <= pkFinal_))
        return -1;
    if (bajo < 0)
        bajo = 0;
    if (alto > n)
        alto = n;
    if (bajo >= n)
        bajo = n - 1;
    for (;;) {
        int m = (bajo + alto) / 2;
        if (m > n - 1)
            m = n - 1;
        const double inicio = elementos_[static_cast<size_t>(m)]->getPKInicial();
        // The last element has no successor, so it matches here only at its own start; beyond that
        // it is returned by the bajo == n - 1 exit. With the starts 0, 100, 250, station 300 tries
        // element 1, then 2, and leaves that way.
        const double siguiente = m + 1 < n ? elementos_[static_cast<size_t>(m) + 1]->getPKInicial() : inicio;
        if (inicio <= pk && pk <= siguiente)
            return m;
        // The exit below can return an element that does not hold the station, for example when
        // bajo and alto exclude the right one; the element's own range test then refuses it.
        const int bajoAntes = bajo, altoAntes = alto;
        if (inicio <= pk)
            bajo = m;
        else
            alto = m;
        // The last test stops a search over stations out of order, which
        // could otherwise go round for ever.
        if (bajo == alto || bajo == n - 1 || (bajo == bajoAntes && alto == altoAntes))
            return m;
    }
}
