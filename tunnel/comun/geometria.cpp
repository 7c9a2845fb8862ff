/*
 * Turns points into azimuths, circles, intersections and areas by building on a few small
 * routines. calculaAzimut and calculaPuntoPolar are inverse steps that carry the arc code: a
 * bulged segment becomes three points, from which circuloTresPuntos finds centre and radius.
 * puntoEnPoligono chains the bounding box, the polar point and the segment intersection. Nothing
 * is kept between calls; results go into the caller's arrays, so a false return has to be checked
 * before they are read.
 */
#include "tunnel/comun/geometria.h"

#include "roadlib/angulos.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace galerix {

using namespace angulos;

namespace {

constexpr double GRADOS_A_RADIANES = PI_REDONDEADO / 200.0;

double distancia2D(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

void pon(Coordenadas r, double x, double y, double z = 0) {
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

}  // namespace

double normalizaGrados(double a) {
    if (!std::isfinite(a))
        return 0;
    // fmod keeps the sign of its first argument, so a negative angle needs one more turn: -450
    // gives -50, then 350.
    double r = std::fmod(a, 400.0);
    if (r < 0)
        r += 400.0;
    if (r > 399.99995)
        r = 0;
    return r;
}

double calculaAzimut(const Coordenadas p, const Coordenadas q) {
    double dx = q[0] - p[0], dy = q[1] - p[1];
    // Coincident points have no direction and answer 0, the same value as due +y, so callers that
    // care must test for them first.
    if (std::fabs(dx) < TOLERANCIA_PLANO && std::fabs(dy) < TOLERANCIA_PLANO)
        return 0;
    // A nearly horizontal direction is answered directly, which also keeps dy away from zero in
    // the division below.
    if (std::fabs(dy) < TOLERANCIA_PLANO)
        return dx > 0 ? 100 : 300;
    // atan only covers -100 to 100 grads, so the quadrant is restored from the signs. For (dx, dy)
    // = (1, -1) it gives -50, plus 200 is 150; for (-1, 1) it gives -50, plus 400 is 350. A tiny
    // positive dx also gets the full turn, which normalizaGrados takes off again.
    double a = std::atan(dx / dy);
    if (dy < 0)
        a += PI_REDONDEADO;
    else if (dx < TOLERANCIA_PLANO)
        a += DOS_PI_REDONDEADO;
    return normalizaGrados(a / GRADOS_A_RADIANES);
}

// Shifts by one turn at most, so the input must lie within a turn of the range. Exactly one turn
// is left as it is, not turned into 0.
double normalizaRadianes(double a) {
    if (a > DOS_PI_REDONDEADO)
        a -= DOS_PI_REDONDEADO;
    else if (a < 0)
        a += DOS_PI_REDONDEADO;
    return a;
}

double calculaAzimutRadianes(const Coordenadas p, const Coordenadas q) {
    return normalizaRadianes(std::atan2(q[0] - p[0], q[1] - p[1]));
}

// Signed a - b with the jump at zero bridged: when one angle is in the last quarter and the other
// in the first half, the small one is raised by a turn. For a = 6.0 and b = 0.2, b becomes about
// 6.483 and the result is about -0.483.
double diferenciaAngulos(double a, double b) {
    a = normalizaRadianes(a);
    b = normalizaRadianes(b);
    if (a > TRES_PI_MEDIOS_REDONDEADO && b < PI_REDONDEADO)
        b += DOS_PI_REDONDEADO;
    else if (b > TRES_PI_MEDIOS_REDONDEADO && a < PI_REDONDEADO)
        a += DOS_PI_REDONDEADO;
    return a - b;
}

int calculaLado(const Coordenadas p, const Coordenadas q, const Coordenadas r) {
    double azR = calculaAzimut(p, r), azQ = calculaAzimut(p, q);
    // A gap above 200 means the 0/400 seam lies between the azimuths, so both are turned half way
    // round before subtracting. With azQ = 390 and azR = 10 they become 190 and 210, and the
    // difference of 20 gives 1.
    if (std::fabs(azR - azQ) > 200) {
        azR = normalizaGrados(azR + 200);
        azQ = normalizaGrados(azQ + 200);
    }
    return getSigno(azR - azQ);
}

// Sine goes with x and cosine with y because azimuths start at +y and run clockwise: azimuth 100
// moves along +x. The height of the origin is not carried over.
void calculaPuntoPolar(const Coordenadas o, double d, double az, Coordenadas r) {
    double a = az * GRADOS_A_RADIANES;
    pon(r, o[0] + d * std::sin(a), o[1] + d * std::cos(a));
}

// izq must not be the same array as p, since the second call reads p after the first has written
// izq.
void calculaPuntosLaterales(const Coordenadas p, double az, double dIzq, double dDer, Coordenadas izq,
                            Coordenadas der) {
    calculaPuntoPolar(p, dIzq, az - 100, izq);
    calculaPuntoPolar(p, dDer, az + 100, der);
}

void puntoMedio(const Coordenadas a, const Coordenadas b, Coordenadas r) {
    pon(r, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);
}

void interpolaPunto(const Coordenadas a, const Coordenadas b, double t, Coordenadas r) {
    pon(r, a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2]));
}

void restaPunto(Coordenadas a, const Coordenadas b) {
    for (int i = 0; i < 3; ++i)
        a[i] -= b[i];
}

void sumaPunto(Coordenadas a, const Coordenadas b) {
    for (int i = 0; i < 3; ++i)
        a[i] += b[i];
}

bool mismoPunto2D(const Coordenadas a, const Coordenadas b) {
    return std::fabs(a[0] - b[0]) < TOLERANCIA_PLANO && std::fabs(a[1] - b[1]) < TOLERANCIA_PLANO;
}

// With no points the two corners are left untouched, so the caller must not read them then.
void calculaLimites(int n, const Coordenadas* p, Coordenadas mn, Coordenadas mx) {
    if (n <= 0 || !p)
        return;
    for (int k = 0; k < 3; ++k)
        mn[k] = mx[k] = p[0][k];
    for (int i = 1; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            mn[k] = std::min(mn[k], p[i][k]);
            mx[k] = std::max(mx[k], p[i][k]);
        }
}

// The corners may come in any order; z is ignored and the box is widened by 0.001 on each side.
bool puntoEnCaja(const Coordenadas a, const Coordenadas p, const Coordenadas b) {
    for (int k = 0; k < 2; ++k) {
        double lo = std::min(a[k], b[k]) - TOLERANCIA_PLANO, hi = std::max(a[k], b[k]) + TOLERANCIA_PLANO;
        if (p[k] < lo || p[k] > hi)
            return false;
    }
    return true;
}

// Height of the arc over its chord, signed like the bulge. A chord of 10 with bulge 1, a half
// circle, gives 5, its radius.
double calculaFlecha(const VerticePolilinea& v, const VerticePolilinea& p) {
    return distancia2D(v.x, v.y, p.x, p.y) * v.curvatura / 2;
}

namespace {

// The circle through three points by the two perpendicular bisectors, solved
// about p1 for precision. The determinant is 4((x1-x3)(y1-y2) - (x1-x2)(y1-y3)).
bool circuloTresPuntos(const Coordenadas p1, const Coordenadas p2, const Coordenadas p3, double minimoDet,
                       Coordenadas c, double& radio, double& az1, double& az2) {
    double ax = p2[0] - p1[0], ay = p2[1] - p1[1];
    double bx = p3[0] - p1[0], by = p3[1] - p1[1];
    double det = 4 * (bx * ay - ax * by);
    // Rejects collinear points before anything is written. d2 below is minus half of this
    // determinant, so passing here also protects the divisions.
    if (!std::isfinite(det) || std::fabs(det) <= minimoDet)
        return false;
    // 2 a.c = |a|^2, 2 b.c = |b|^2 (c relative to p1).
    double ra = ax * ax + ay * ay, rb = bx * bx + by * by;
    double d2 = 2 * (ax * by - ay * bx);
    // For (0,0), (2,0) and (0,2), ra = rb = 4 and d2 = 8, so the centre is (1,1). The centre is
    // written before p1 and p2 are read again for the azimuths, so c must be a separate array.
    double cx = (ra * by - rb * ay) / d2, cy = (rb * ax - ra * bx) / d2;
    pon(c, p1[0] + cx, p1[1] + cy);
    radio = std::hypot(cx, cy);
    az1 = calculaAzimut(c, p1);
    az2 = calculaAzimut(c, p2);
    return true;
}

}  // namespace

bool calculaArcoTresPuntos(const Coordenadas p1, const Coordenadas p2, const Coordenadas p3, Coordenadas c,
                           double& radio, double& az1, double& az2) {
    return circuloTresPuntos(p1, p2, p3, 0.0001, c, radio, az1, az2);
}

bool calculaArcoTresPuntosExacto(const Coordenadas p1, const Coordenadas p2, const Coordenadas p3, Coordenadas c,
                                 double& radio, double& az1, double& az2) {
    return circuloTresPuntos(p1, p2, p3, 0.0, c, radio, az1, az2);
}

// Finds the circle of a bulged segment by placing the arc's middle point at the sagitta's distance
// from the chord and passing a circle through the three points. Callers here rule out a zero bulge
// first, because then the three points lie on one line.
bool calculaArcoSegmento(const VerticePolilinea& v, const VerticePolilinea& p, Coordenadas centro, double& radio,
                         double& azV, double& azP) {
    Coordenadas pv = {v.x, v.y, 0}, pp = {p.x, p.y, 0}, medio, arco;
    double flecha = std::fabs(calculaFlecha(v, p));
    puntoMedio(pv, pp, medio);
    medio[2] = 0;
    double az = calculaAzimut(pp, pv);
    // az runs from p back to v, so az - 100 is the right-hand side of v -> p, where a
    // counter-clockwise arc bulges. From (0,0) to (10,0) with bulge 1, az is 300 and the middle
    // point falls at (5,-5).
    calculaPuntoPolar(medio, flecha, v.curvatura > 0 ? az - 100 : az + 100, arco);
    double azMedio = 0;
    // The exact variant is needed because the determinant is four times chord times sagitta, which
    // for short or flat arcs drops below the 0.0001 limit of the other one.
    if (!calculaArcoTresPuntosExacto(pv, arco, pp, centro, radio, azV, azMedio))
        return false;
    azP = calculaAzimut(centro, pp);
    return true;
}

double calculaLongitudSegmento(const VerticePolilinea& v, const VerticePolilinea& p) {
    Coordenadas a = {v.x, v.y, 0}, b = {p.x, p.y, 0};
    if (mismoPunto2D(a, b))
        return 0;
    Coordenadas c;
    double r, az1, az2;
    // Arc length is included angle times radius: bulge 1 over a chord of 10 gives pi times 5,
    // about 15.71. When no circle can be found the chord length is used.
    if (v.curvatura != 0 && calculaArcoSegmento(v, p, c, r, az1, az2))
        return std::fabs(4 * std::atan(v.curvatura) * r);
    return distancia2D(v.x, v.y, p.x, p.y);
}

// Vertical lines are compared in x because they have no slope. For the others the 0.001 is
// measured along y, not square to the line.
bool puntoEnRecta(const Coordenadas p, const Coordenadas q, const Coordenadas x) {
    if (std::fabs(p[0] - q[0]) < TOLERANCIA_PLANO)
        return std::fabs(x[0] - p[0]) < TOLERANCIA_PLANO;
    double m = (q[1] - p[1]) / (q[0] - p[0]);
    double b = p[1] - m * p[0];
    return std::fabs(x[1] - (m * x[0] + b)) < TOLERANCIA_PLANO;
}

bool puntoEnSegmento(const Coordenadas p, const Coordenadas q, const Coordenadas x) {
    return puntoEnRecta(p, q, x) && estaEntreConTolerancia(p[0], x[0], q[0], TOLERANCIA_PLANO) &&
           estaEntreConTolerancia(p[1], x[1], q[1], TOLERANCIA_PLANO);
}

bool intersecaSegmentos(const Coordenadas p1, const Coordenadas p2, const Coordenadas q1, const Coordenadas q2,
                        bool seg1, bool seg2, Coordenadas r) {
    // Shared ends are looked for first, so segments that touch at an end meet there even when they
    // are parallel and the division below could not be done.
    for (const double* p : {p1, p2})
        for (const double* q : {q1, q2})
            if (mismoPunto2D(p, q)) {
                pon(r, p[0], p[1]);
                return true;
            }
    double dx1 = p2[0] - p1[0], dy1 = p2[1] - p1[1];
    double dx2 = q2[0] - q1[0], dy2 = q2[1] - q1[1];
    double den = dx1 * dy2 - dy1 * dx2;
    if (den == 0 || !std::isfinite(den))
        return false;
    // t is the position along the first line in units of its length. For (0,0)-(10,0) and
    // (4,-1)-(4,1), den = 20 and t = 8/20 = 0.4, giving (4,0). r is written before the segment
    // checks, so it may hold a point even when the answer is false.
    double t = ((q1[0] - p1[0]) * dy2 - (q1[1] - p1[1]) * dx2) / den;
    pon(r, p1[0] + t * dx1, p1[1] + t * dy1);
    if (!std::isfinite(r[0]) || !std::isfinite(r[1]))
        return false;
    if (seg1 && !puntoEnSegmento(p1, p2, r))
        return false;
    if (seg2 && !puntoEnSegmento(q1, q2, r))
        return false;
    return true;
}

// Lays a line through the point and counts the edges it crosses on each side; an odd count on both
// sides means inside. In a square from (0,0) to (10,10) the point (5,5) sees crossings at -5 and
// 5, one on each side.
bool puntoEnPoligono(int n, const Coordenadas* v, const Coordenadas punto) {
    if (n > 0 && mismoPunto2D(v[0], v[n - 1]))
        --n;
    if (n < 3)
        return false;
    Coordenadas mn, mx;
    calculaLimites(n, v, mn, mx);
    if (!puntoEnCaja(mn, punto, mx))
        return false;
    // The test line reaches past the box from the point.
    double largo = 2 * std::hypot(mx[0] - mn[0], mx[1] - mn[1]) + 1;
    Coordenadas origen = {0, 0, 0};
    std::vector<double> valores;
    // Other directions are tried until the number of crossings is even, as it should be for a
    // closed outline. None of them is 100, the horizontal one, so the y of a crossing is enough to
    // order it along the line.
    for (int az = 0; az <= 180; az += 30) {
        valores.clear();
        Coordenadas lejos;
        calculaPuntoPolar(origen, largo, az, lejos);
        for (int i = 0; i < n; ++i) {
            const double* a = v[i];
            const double* b = v[(i + 1) % n];
            Coordenadas q1 = {a[0] - punto[0], a[1] - punto[1], 0}, q2 = {b[0] - punto[0], b[1] - punto[1], 0}, x;
            if (!intersecaSegmentos(origen, lejos, q1, q2, false, true, x))
                continue;
            // The segment test accepts points up to 0.001 beyond an end; this narrower check in x
            // drops edges that the line merely passes close to.
            if (!estaEntreConTolerancia(q1[0], x[0], q2[0], 1e-9))
                continue;
            // A line through a vertex meets both of its edges at the same place, which must count
            // once.
            bool repetido = false;
            for (double y : valores)
                if (std::fabs(y - x[1]) < 1e-6)
                    repetido = true;
            if (!repetido && valores.size() < 100)
                valores.push_back(x[1]);
        }
        if (valores.size() % 2 == 0)
            break;
    }
    if (valores.size() <= 1)
        return false;
    // The point itself is the origin, so a 0 is added and sorted in: k values lie before it and
    // the rest after it.
    valores.push_back(0);
    std::sort(valores.begin(), valores.end());
    size_t k = 0;
    while (k < valores.size() && valores[k] != 0)
        ++k;
    if (k == 0 || k + 1 >= valores.size())
        return false;
    bool abajo = k % 2 == 1;
    bool arriba = (valores.size() - 1 - k) % 2 == 1;
    // Both parities agree whenever the total is even, so the code below runs only when every
    // direction gave an odd count.
    if (abajo == arriba)
        return abajo;
    // One value was counted twice or missed: the closest pair of neighbours
    // (not touching the point) tells on which side.
    size_t mejor = 0;
    double dmin = -1;
    for (size_t i = 0; i + 1 < valores.size(); ++i) {
        if (i == k || i + 1 == k)
            continue;
        double d = valores[i + 1] - valores[i];
        if (dmin < 0 || d < dmin) {
            dmin = d;
            mejor = i;
        }
    }
    if (dmin < 0)
        return abajo;
    return mejor < k ? !abajo : abajo;
}

namespace {

// Signed area: the shoelace over the chords plus, for every bulged segment,
// the circular segment (R^2/2)(theta - sin theta), theta = 4 atan(bulge).
template <class Vertice>
double areaCerrada(int n, Vertice vertice) {
    // Two vertices are enough, since two bulges can enclose an area: (0,0) and (10,0), both with
    // bulge 1, give 39.27 twice, a circle of radius 5.
    if (n < 2)
        return 0;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        double x1, y1, b, x2, y2, b2;
        vertice(i, x1, y1, b);
        vertice((i + 1) % n, x2, y2, b2);
        area += (x1 * y2 - x2 * y1) / 2;
        double cuerda = distancia2D(x1, y1, x2, y2);
        // A repeated closing vertex makes a zero chord and adds nothing, so closed and unclosed
        // outlines give the same area.
        if (b == 0 || cuerda == 0 || !std::isfinite(b))
            continue;
        double theta = 4 * std::atan(b);
        double radio = cuerda / (2 * std::sin(theta / 2));
        area += radio * radio / 2 * (theta - std::sin(theta));
    }
    // The sign is dropped only after the sum, because the bulge terms must add to or subtract from
    // the chords' area according to the direction of travel.
    return std::fabs(area);
}

}  // namespace

double calculaAreaPoligono(int n, const Coordenadas* p, const double* b) {
    if (!p)
        return 0;
    return areaCerrada(n, [&](int i, double& x, double& y, double& c) {
        x = p[i][0];
        y = p[i][1];
        c = b ? b[i] : 0;
    });
}

double calculaAreaVertices(int n, const VerticePolilinea* v) {
    if (!v)
        return 0;
    return areaCerrada(n, [&](int i, double& x, double& y, double& c) {
        x = v[i].x;
        y = v[i].y;
        c = v[i].curvatura;
    });
}

// Also extrapolates outside x1..x2. Equal abscissas would divide by zero, so they give the mean of
// the two ordinates.
double interpolaLineal(double x1, double x2, double y1, double y2, double x) {
    if (x1 == x2)
        return (y1 + y2) / 2;
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

int getSigno(double x) {
    if (x < -TOLERANCIA_PLANO)
        return -1;
    if (x > TOLERANCIA_PLANO)
        return 1;
    return 0;
}

void ordenaPar(double a, double b, double& menor, double& mayor) {
    menor = std::min(a, b);
    mayor = std::max(a, b);
}

bool estaEntre(double valor, double bajo, double alto) { return bajo <= valor && valor <= alto; }

bool estaEntreConTolerancia(double a, double valor, double b, double tolerancia) {
    return std::min(a, b) - tolerancia <= valor && valor <= std::max(a, b) + tolerancia;
}

// r1 takes the positive root, so it is the larger one only when a > 0. On false both outputs keep
// their old values.
bool resuelveCuadratica(double a, double b, double c, double& r1, double& r2) {
    double d = b * b - 4 * a * c;
    if (d < 0 || a == 0)
        return false;
    double s = std::sqrt(d);
    r1 = (-b + s) / (2 * a);
    r2 = (-b - s) / (2 * a);
    return true;
}

// Halves go up, towards plus infinity: -2.5 with n = 0 gives -2. A negative n rounds to tens and
// beyond.
double redondea(double x, int n) {
    double f = std::pow(10.0, n);
    return std::floor(x * f + 0.5) / f;
}

// Next grid value in the direction of the step's sign. With origin 0 and value 12, step 5 gives 15
// and step -5 gives 10; a value already on the grid, 10, gives 15 and 10. Negative values are
// mirrored with the step reversed, so -12 with step 5 gives -10.
double buscaValorRejilla(double origen, double valor, double paso) {
    if (paso == 0)
        return valor;
    if (valor < 0)
        return -buscaValorRejilla(origen, -valor, -paso);
    if (paso > 0)
        return valor + paso - std::fmod(valor - origen, paso);
    return valor - std::fmod(valor - origen, -paso);
}

void intercambia(double& a, double& b) { std::swap(a, b); }
void intercambiaEnteros(int& a, int& b) { std::swap(a, b); }

int comparaReales(double a, double b) {
    if (a > b)
        return 1;
    if (a < b)
        return -1;
    return 0;
}

}  // namespace galerix
