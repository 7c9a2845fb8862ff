/*
 * Answers elevations and grades along a grade line from copied vertices and tables derived from
 * them. copiaVertices takes the vertices, votes the curve kind and then builds the tables, in that
 * order because circles are computed only for the circular kind. A query finds its stretch with
 * tramoDe, works out the straight grade's elevation and either adds a parabolic offset or takes a
 * point of a circle instead. The lookups count on stations in ascending order. getPendiente and
 * proyecta rest on getCota, so they follow the same curves.
 */
#include "models/evaluador_rasante.h"

#include <limits>
#include "platform/paralelo.h"
#include "roadlib/angulos.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double BANDA_AZIMUT = 0.0001;

// Azimuth in radians, clockwise from the elevation axis, in [0, 2 pi).
double azimut(double dx, double dy) {
    const bool xNulo = std::fabs(dx) < BANDA_AZIMUT;
    const bool yNulo = std::fabs(dy) < BANDA_AZIMUT;
    if (xNulo && yNulo)
        return 0.0;
    // With a negligible rise the direction is exactly along the stations: dx = 5 and dy = 0.00005
    // give pi/2, not a value slightly below it.
    if (yNulo)
        return dx > 0.0 ? angulos::PI_MEDIOS_EXACTO : angulos::TRES_PI_MEDIOS_EXACTO;
    // The arguments are swapped against the usual atan2(y, x), which measures the angle clockwise
    // from the elevation axis: (1, 1) gives pi/4, and (-1, 1) gives -pi/4, raised below to 7 pi/4.
    double r = std::atan2(dx, dy);
    if (r < 0.0)
        r += angulos::DOS_PI_EXACTO;
    return r;
}

}  // namespace

EvaluadorRasante::EvaluadorRasante() = default;

EvaluadorRasante::EvaluadorRasante(const Rasante& rasante) { copiaVertices(rasante); }

int EvaluadorRasante::copiaVertices(const Rasante& rasante) {
    vertices_.reserve(vertices_.size() + static_cast<size_t>(rasante.getNumElementos()));
    for (int i = 0; i < rasante.getNumElementos(); ++i)
        vertices_.push_back(rasante.getElemento(i));
    tipo_ = decideTipo();
    preparaConsultas();
    return tipo_;
}

const vrasante_t& EvaluadorRasante::getVertice(int i) const {
    // Static, so that the returned reference outlives the call.
    static const vrasante_t cero{};
    if (i < 0 || i >= getNumVertices())
        return cero;
    return vertices_[static_cast<size_t>(i)];
}

double EvaluadorRasante::getPKInicial() const { return vertices_.empty() ? 0.0 : vertices_.front().pk; }

double EvaluadorRasante::getPKFinal() const { return vertices_.empty() ? 0.0 : vertices_.back().pk; }

bool EvaluadorRasante::contiene(double pk) const {
    return !vertices_.empty() && vertices_.front().pk <= pk && pk <= vertices_.back().pk;
}

// The indices are not checked here; callers must pass existing vertices.
double EvaluadorRasante::pendiente(int a, int b) const {
    const vrasante_t& va = vertices_[static_cast<size_t>(a)];
    const vrasante_t& vb = vertices_[static_cast<size_t>(b)];
    if (vb.pk == va.pk)
        return DBL_MAX;
    return (vb.cota - va.cota) / (vb.pk - va.pk);
}

// At an end vertex the missing side counts as a level grade. With grades 0.02 and -0.03 over three
// vertices the changes are 0.02, -0.05 and 0.03.
double EvaluadorRasante::cambioPendiente(int i) const {
    const double entrada = i > 0 ? pendiente(i - 1, i) : 0.0;
    const double salida = i + 1 < getNumVertices() ? pendiente(i, i + 1) : 0.0;
    return salida - entrada;
}

// A rising grade (a sag) gives 1 and a falling one (a crest) -1; an unchanged grade also gives -1.
int EvaluadorRasante::signoCambio(int i) const { return cambioPendiente(i) > 0.0 ? 1 : -1; }

int EvaluadorRasante::decideTipo() const {
    const int n = getNumVertices();
    if (n < 3)
        return PARABOLICO;
    int parabolicos = 0;
    int circulares = 0;
    for (int i = 1; i < n - 1; ++i) {
        const vrasante_t& p = vertices_[static_cast<size_t>(i)];
        if (p.kv == 0.0)
            continue;
        const double entrada = pendiente(i - 1, i);
        const double salida = pendiente(i, i + 1);
        const double a = (std::atan(entrada) - std::atan(salida)) / 2.0;
        // Each vertex votes for the formula that best reproduces its stored tangent. With grades 0
        // and 0.2 and kv 1000 the parabola predicts 100 and the circle about 99.02, so a stored
        // 99.02 votes circular. Equal errors vote circular too, unlike a tie between the votes.
        const double ep = std::fabs(std::fabs((salida - entrada) * p.kv / 2.0) - p.tangente);
        const double ec = std::fabs(std::fabs(p.kv * std::tan(a)) - p.tangente);
        if (ep < ec)
            ++parabolicos;
        else
            ++circulares;
    }
    return circulares > parabolicos ? CIRCULAR : PARABOLICO;
}

int EvaluadorRasante::buscaTramo(double pk, int primero, int fin) const {
    const int n = getNumVertices();
    if (primero < 0)
        primero = 0;
    if (fin > n)
        fin = n;
    if (primero >= fin || !contiene(pk))
        return -1;
    const double* estacion = estaciones_.data();
    int lo = primero;
    int hi = fin;
    int medio = lo;
    // Bounded so that stations out of order cannot keep it going: with
    // ordered stations it ends long before.
    for (int paso = 0; paso < 64 && lo != hi; ++paso) {
        medio = (lo + hi) / 2;
        // The last index of the range has no next station, so its stretch shrinks to its own
        // station.
        const double siguiente = medio + 1 < fin ? estacion[medio + 1] : estacion[medio];
        if (estacion[medio] <= pk && pk <= siguiente)
            return medio;
        if (estacion[medio] <= pk) {
            // With hi just above lo the middle is lo again and the interval can shrink no further.
            if (lo == medio)
                break;
            lo = medio;
        } else {
            hi = medio;
        }
    }
    return medio;
}

double EvaluadorRasante::cotaRecta(int i, double pk) const {
    const vrasante_t& a = vertices_[static_cast<size_t>(i)];
    if (i + 1 >= getNumVertices())
        return a.cota;
    const vrasante_t& b = vertices_[static_cast<size_t>(i) + 1];
    if (pk == b.pk)
        return b.cota;  // a vertex's own elevation, without rounding
    return interpolaLineal(a.pk, a.cota, b.pk, b.cota, pk);
}

// Vertical offset from the straight grade to the parabola: d squared over 2 kv, with d measured
// from the curve's end on this stretch. A crest with kv 1000 and tangent 50 at station 200 gives,
// at 180, d = 30 and an offset of -0.45. The stretch holds the second half of its first vertex's
// curve and the first half of the next one's; where both reach the station, the first vertex's
// curve wins.
double EvaluadorRasante::correccionParabolica(int i, double pk) const {
    const vrasante_t& a = vertices_[static_cast<size_t>(i)];
    if (a.kv > 0.0 && a.pk <= pk && pk < a.pk + a.tangente) {
        const double d = a.pk + a.tangente - pk;
        return signos_[static_cast<size_t>(i)] * d * d / (2.0 * a.kv);
    }
    if (i + 1 < getNumVertices()) {
        const vrasante_t& b = vertices_[static_cast<size_t>(i) + 1];
        if (b.kv > 0.0 && b.pk - b.tangente < pk && pk <= b.pk) {
            const double d = pk - (b.pk - b.tangente);
            return signos_[static_cast<size_t>(i) + 1] * d * d / (2.0 * b.kv);
        }
    }
    return 0.0;
}

// Needs an interior vertex, since both neighbours are read. The circle passes through the curve's
// start S, its middle M and its end E; each early return leaves `existe` false, and cotaCircular
// then passes over this vertex.
EvaluadorRasante::Circulo EvaluadorRasante::calculaCirculo(int v) const {
    Circulo c;
    const vrasante_t& p = vertices_[static_cast<size_t>(v)];
    if (p.kv <= 0.0)
        return c;  // no curve at this vertex
    const double entrada = pendiente(v - 1, v);
    const double salida = pendiente(v, v + 1);
    // The tangent is measured along the slope, so the cosine reduces it to a station distance: at
    // grade 0.75 the cosine is 0.8 and a tangent of 50 covers 40.
    c.s = p.pk - std::cos(std::atan(entrada)) * p.tangente;
    c.e = p.pk + std::cos(std::atan(salida)) * p.tangente;
    c.signo = signoCambio(v);
    const double xs = c.s, ys = cotaRecta(v - 1, c.s);
    const double xe = c.e, ye = cotaRecta(v, c.e);
    const double az1 = azimut(xs - p.pk, ys - p.cota);
    double az2 = azimut(xe - p.pk, ye - p.cota);
    // Keeps the half sum on the upper side of the vertex: with nearly level grades S lies at about
    // 270 degrees and E at 90, raised to 450, and the middle is 360, straight up. Without the turn
    // it would be 180.
    if (!(az2 > az1))
        az2 += angulos::DOS_PI_EXACTO;
    double bisectriz = (az1 + az2) / 2.0;
    if (c.signo == -1)
        bisectriz += angulos::PI_EXACTO;  // a crest: the curve lies below the vertex
    const double xm = p.pk + p.flecha * std::sin(bisectriz);
    const double ym = p.cota + p.flecha * std::cos(bisectriz);
    // The centre lies on the perpendicular bisectors of S-M and M-E (worked
    // relative to S, so that large stations lose no digits).
    const double xmS = xm - xs, ymS = ym - ys;
    const double xeS = xe - xs, yeS = ye - ys;
    const double a1 = xmS, b1 = ymS;
    const double a2 = xeS - xmS, b2 = yeS - ymS;
    // Two linear equations in the centre (u, w), solved by determinants. Relative to S, M at (3,
    // 1) and E at (6, 0) give c1 = 5, c2 = 13 and det = -6, hence the centre (3, -4) and radius 5.
    const double c1 = (a1 * xmS + b1 * ymS) / 2.0;
    const double c2 = (a2 * (xmS + xeS) + b2 * (ymS + yeS)) / 2.0;
    const double det = a1 * b2 - a2 * b1;
    if (det == 0.0)
        return c;  // S, M and E on one line: the straight grade stands
    const double u = (c1 * b2 - c2 * b1) / det;
    const double w = (a1 * c2 - a2 * c1) / det;
    c.cx = xs + u;
    c.cy = ys + w;
    c.radio = std::hypot(u, w);
    c.existe = std::isfinite(c.cx) && std::isfinite(c.cy) && std::isfinite(c.radio);
    return c;
}

void EvaluadorRasante::preparaConsultas() {
    const int n = getNumVertices();
    estaciones_.resize(static_cast<size_t>(n));
    signos_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        estaciones_[static_cast<size_t>(i)] = vertices_[static_cast<size_t>(i)].pk;
        signos_[static_cast<size_t>(i)] = static_cast<signed char>(signoCambio(i));
    }
    cubos_.clear();
    // Without a positive station range there is no slice width to divide by; the table then stays
    // empty and tramoDe goes straight to the bisection.
    if (n >= 2 && estaciones_.back() > estaciones_.front()) {
        anchoCubo_ = (estaciones_.back() - estaciones_.front()) / n;
        cubos_.resize(static_cast<size_t>(n) + 1);
        int j = 0;
        for (int b = 0; b <= n; ++b) {
            const double x = estaciones_.front() + b * anchoCubo_;
            // j never goes back, so filling the table is one pass over the stations; it stops at n
            // - 2, the last stretch. Stations 0, 100, 200 and 300 give slices 75 wide whose first
            // stretches are 0, 0, 1, 2 and 2.
            while (j + 2 < n && estaciones_[static_cast<size_t>(j) + 1] < x)
                ++j;
            cubos_[static_cast<size_t>(b)] = j;
        }
    }
    circulos_.clear();
    if (tipo_ != CIRCULAR || n < 3)
        return;
    circulos_.resize(static_cast<size_t>(n));
    // Each interior vertex's circle on its own, side by side: a long grade
    // line has a hundred thousand.
    plataforma::enParalelo(static_cast<size_t>(n - 2), [this](size_t desde, size_t hasta) {
        // Each task writes only its own elements of a vector sized beforehand and just reads the
        // vertices, so no lock is needed. k = 0 is vertex 1; the two end vertices keep a circle
        // with `existe` false.
        for (size_t k = desde; k < hasta; ++k)
            circulos_[k + 1] = calculaCirculo(static_cast<int>(k) + 1);
    });
}

double EvaluadorRasante::cotaCircular(int i, double pk) const {
    const double recta = cotaRecta(i, pk);
    const int n = getNumVertices();
    if (n < 3 || i + 1 >= n)
        return recta;
    const double medio = (vertices_[static_cast<size_t>(i)].pk + vertices_[static_cast<size_t>(i) + 1].pk) / 2.0;
    int v = pk <= medio ? i : i + 1;
    // The end vertices carry no circle, so in the first and last stretches the search begins at
    // the interior vertex.
    if (pk <= medio && i == 0)
        v = 1;
    if (pk > medio && i == n - 2)
        v = n - 2;
    // A curve may reach past the middle of the stretch: when the vertex on
    // this side has no curve at the station, the other end's curve may.
    const int otro = v == i ? i + 1 : i;
    const int candidatos[2] = {v, otro};
    for (int c : candidatos) {
        if (c < 1 || c > n - 2)
            continue;
        const Circulo& k = circulos_[static_cast<size_t>(c)];
        // Station k.s or k.e itself is left to the straight grade, which the curve touches there.
        if (!k.existe || pk <= k.s || pk >= k.e)
            continue;
        const double dx = pk - k.cx;
        // d is four times the squared height over the centre, hence the halved root. A crest takes
        // the upper half of the circle and a sag the lower: radius 5 about (3, -4) gives a crest
        // elevation of 1 at station 3.
        const double d = 4.0 * (k.radio * k.radio - dx * dx);
        if (d < 0.0)
            return recta;
        return k.signo == -1 ? k.cy + std::sqrt(d) / 2.0 : k.cy - std::sqrt(d) / 2.0;
    }
    return recta;
}

int EvaluadorRasante::tramoDe(double pk) const {
    if (cubos_.empty() || !contiene(pk))
        return buscaTramo(pk, 0, getNumVertices());
    const int n = getNumVertices();
    size_t b = static_cast<size_t>((pk - estaciones_.front()) / anchoCubo_);
    if (b >= cubos_.size())
        b = cubos_.size() - 1;
    // A few steps at most, so that crowded slices cost no more than the bisection.
    const int tope = std::min(n - 1, cubos_[b] + 8);
    // Walks on from the slice's first stretch. With stations 0, 100, 200 and 300, 130 falls in
    // slice 1, which starts at stretch 0; 130 is past 100, so the answer is 1. Since the upper end
    // is included, a station on a vertex normally goes to the stretch that ends there.
    for (int j = cubos_[b]; j < tope && estaciones_[static_cast<size_t>(j)] <= pk; ++j) {
        if (pk <= estaciones_[static_cast<size_t>(j) + 1])
            return j;
    }
    return buscaTramo(pk, 0, n);
}

double EvaluadorRasante::getCota(double pk) const {
    const int i = tramoDe(pk);
    if (i < 0)
        return 0.0;
    if (tipo_ == CIRCULAR)
        return cotaCircular(i, pk);
    return cotaRecta(i, pk) + correccionParabolica(i, pk);
}

double EvaluadorRasante::getPendienteTangente(double pk) const {
    const int i = tramoDe(pk);
    if (i < 0 || i + 1 >= getNumVertices())
        return 0.0;
    return pendiente(i, i + 1);
}

double EvaluadorRasante::getPendiente(double pk) const {
    if (!contiene(pk) || !contiene(pk + 1.0))
        return 0.0;
    return getCota(pk + 1.0) - getCota(pk);
}

double EvaluadorRasante::proyecta(double pk, double z) const {
    if (!contiene(pk))
        return std::numeric_limits<double>::max();
    double inferior = getPKInicial();
    double superior = getPKFinal();
    double m = (inferior + superior) / 2.0;
    // Each step halves the interval: a few hundred steps exhaust a double.
    for (int paso = 0; paso < 2000; ++paso) {
        if (superior - inferior <= 0.0005)
            return m;
        // The factors of 100 cancel out: theta is the slope angle of the one-unit grade at m.
        const double theta = std::atan2(100.0 * getPendiente(m), 100.0);
        const double zm = getCota(m);
        const double zp = getCota(m + 0.1);
        const double a = std::sin(theta) * (zm - z);
        const double b = std::cos(theta) * (m - pk);
        if (std::sqrt(a * a + b * b) < 0.0005)
            return m;
        // Dot product of a short step along the grade line with the vector to the point: positive
        // means the foot of the normal lies ahead. On a level line from 0 to 100 with pk = 80, m =
        // 50 gives 0.1 * 30 = 3, so the lower bound becomes 50 and m becomes 75.
        if ((zp - zm) * (z - zm) + 0.1 * (pk - m) > 0.0) {
            inferior = m;
            m = (m + superior) / 2.0;
        } else {
            superior = m;
            m = (inferior + m) / 2.0;
        }
    }
    return m;
}
