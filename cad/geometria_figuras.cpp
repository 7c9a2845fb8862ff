/*
 * Plain vector geometry with no shared state, where the product of two points is their dot
 * product. Lengths, distances and projections come from dot and cross products, and the line and
 * circle functions solve their equations in closed form. Functions that report failure, or a count
 * of 0, do so before writing their output points, which then keep their old values. Closest points
 * of lines and azimuths use small tolerances; the other degenerate cases are compared with exactly
 * zero.
 */
#include "cad/geometria_figuras.h"
#include "roadlib/angulos.h"

#include <cmath>

namespace {

Punto3D vectorial(const Punto3D& u, const Punto3D& v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

double modulo(const Punto3D& v) { return std::sqrt(v * v); }

double cuadrado(double v) { return v * v; }

}  // namespace

double distanciaPuntoRecta(const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    const Punto3D u = b - a;
    const double largo = modulo(u);
    if (largo == 0.0)
        return modulo(p - a);
    // The cross product is the area of the parallelogram on u and a - p, so dividing by the base
    // leaves the height. For a = (0,0,0), b = (4,0,0), p = (1,3,0) that is 12 / 4 = 3.
    return modulo(vectorial(u, a - p)) / largo;
}

Punto3D proyectaPuntoRecta(Punto3D& resultado, const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    const Punto3D u = b - a;
    const double largo = modulo(u);
    const Punto3D unitario = largo == 0.0 ? Punto3D() : u / largo;
    resultado = a + unitario * ((p - a) * unitario);
    return resultado;
}

double distanciaEntreRectas(const Punto3D& a, const Punto3D& b, const Punto3D& c, const Punto3D& d) {
    const Punto3D u = b - a;
    const Punto3D v = d - c;
    const Punto3D n = vectorial(u, v);
    const double largo = modulo(n);
    if (largo == 0.0) {
        // Parallel lines, or a line given by one point.
        if (modulo(u) == 0.0)
            return distanciaPuntoRecta(c, d, a);
        return distanciaPuntoRecta(a, b, c);
    }
    // n is perpendicular to both lines, so the component of c - a along it is the gap between
    // them.
    return std::fabs((c - a) * n) / largo;
}

bool intersecaRectas(const Punto3D& a, const Punto3D& b, const Punto3D& c, const Punto3D& d, Punto3D& enPrimera,
                     Punto3D& enSegunda) {
    constexpr double EPS = 1e-6;
    const Punto3D u = b - a;
    const Punto3D w = d - c;
    auto nula = [](const Punto3D& v) { return std::fabs(v.x) < EPS && std::fabs(v.y) < EPS && std::fabs(v.z) < EPS; };
    if (nula(w) || nula(u))
        return false;
    const Punto3D r = a - c;
    const double A = u * u, B = u * w, C = w * w, D = u * r, E = w * r;
    // Equals the squared length of the cross product of u and w, hence zero for parallel
    // directions.
    const double det = A * C - B * B;
    if (std::fabs(det) < EPS)
        return false;
    const double s = (B * E - C * D) / det;
    enPrimera = a + u * s;
    // Best t for the s just found; C cannot be zero because a null w was turned away above.
    const double t = (B * s + E) / C;
    enSegunda = c + w * t;
    return true;
}

bool cortaSegmentoX(double x, const Punto3D& p, const Punto3D& q, Punto3D& resultado) {
    const Punto3D& i = p.x <= q.x ? p : q;
    const Punto3D& f = p.x <= q.x ? q : p;
    // Both ends count as inside; the last test also keeps the division below from being 0 / 0.
    if (x < i.x || x > f.x || f.x == i.x)
        return false;
    const double t = (x - i.x) / (f.x - i.x);
    resultado = {x, i.y + t * (f.y - i.y), i.z + t * (f.z - i.z)};
    return true;
}

bool cortaSegmentoY(double y, const Punto3D& p, const Punto3D& q, Punto3D& resultado) {
    const Punto3D& i = p.y <= q.y ? p : q;
    const Punto3D& f = p.y <= q.y ? q : p;
    if (y < i.y || y > f.y || f.y == i.y)
        return false;
    const double t = (y - i.y) / (f.y - i.y);
    resultado = {i.x + t * (f.x - i.x), y, i.z + t * (f.z - i.z)};
    return true;
}

bool proyeccionEnSegmento(const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    return (b - a) * (p - a) >= 0.0 && (a - b) * (p - b) >= 0.0;
}

bool intersecaCirculos(const Punto3D& c1, double r1, const Punto3D& c2, double r2, Punto3D& primero, Punto3D& segundo) {
    r1 = std::fabs(r1);
    r2 = std::fabs(r2);
    const Punto3D d = c2 - c1;
    const double D2 = d * d;
    const double D = std::sqrt(D2);
    if (D == 0.0 || D > r1 + r2 || D < std::fabs(r1 - r2))
        return false;
    // Middle of the common chord, shifted from the midpoint of the centres towards the smaller
    // circle. With centres (0,0) and (6,0) and both radii 5, m is (3,0), h is 48 / 12 = 4, and the
    // points are (3,-4) and (3,4).
    const Punto3D m = (c1 + c2) * 0.5 + d * ((r1 * r1 - r2 * r2) / (2.0 * D2));
    // Rounding can push the product a hair below 0 for touching circles.
    const double producto = (D2 - cuadrado(r1 - r2)) * (cuadrado(r1 + r2) - D2);
    const double h = std::sqrt(producto > 0.0 ? producto : 0.0) / (2.0 * D);
    const Punto3D normal = Punto3D(d.y, -d.x, 0.0) * (h / D);
    primero = m + normal;
    segundo = m - normal;
    return true;
}

int intersecaCirculoRecta(const Punto3D& c, double r, const Punto3D& a, const Punto3D& b, Punto3D& primero,
                          Punto3D& segundo) {
    const double ax = a.x - c.x, ay = a.y - c.y;
    const double bx = b.x - c.x, by = b.y - c.y;
    const double dx = bx - ax, dy = by - ay;
    const double L = dx * dx + dy * dy;
    if (L == 0.0)
        return 0;
    const double Dt = ax * by - bx * ay;
    const double delta = r * r * L - Dt * Dt;
    if (delta < 0.0)
        return 0;
    // Must not be 0 when dy is 0, or a horizontal line would lose its root term and give one point
    // twice.
    const double s = dy < 0.0 ? -1.0 : 1.0;
    const double raiz = std::sqrt(delta);
    primero = {(Dt * dy + s * dx * raiz) / L + c.x, (-Dt * dx + std::fabs(dy) * raiz) / L + c.y, c.z};
    // A tangent line leaves segundo unwritten.
    if (delta == 0.0)
        return 1;
    segundo = {(Dt * dy - s * dx * raiz) / L + c.x, (-Dt * dx - std::fabs(dy) * raiz) / L + c.y, c.z};
    return 2;
}

Punto3D buscaCuadranteCercano(const Punto3D& p, const Punto3D& c, double r) {
    const Punto3D candidatos[4] = {{c.x + r, c.y, c.z}, {c.x - r, c.y, c.z}, {c.x, c.y + r, c.z}, {c.x, c.y - r, c.z}};
    int mejor = 0;
    double distancia = (candidatos[0] - p) * (candidatos[0] - p);
    for (int i = 1; i < 4; ++i) {
        const double d = (candidatos[i] - p) * (candidatos[i] - p);
        // Squared distances order the candidates just as well; from the centre all four tie and
        // east stays.
        if (d < distancia) {
            distancia = d;
            mejor = i;
        }
    }
    return candidatos[mejor];
}

double normalizaAngulo(double a) {
    if (!std::isfinite(a))
        return a;
    // Huge values would take forever one turn at a time.
    if (std::fabs(a) > 4.0 * angulos::DOS_PI_EXACTO)
        a = std::fmod(a, angulos::DOS_PI_EXACTO);
    while (a < 0.0)
        a += angulos::DOS_PI_EXACTO;
    // Runs after the loop above because a tiny negative angle plus a full turn can round to
    // exactly 2pi, which must become 0.
    while (a >= angulos::DOS_PI_EXACTO)
        a -= angulos::DOS_PI_EXACTO;
    return a;
}

double calculaAcimut(double dx, double dy) {
    constexpr double EPS = 1e-7;
    if (std::fabs(dx) < EPS && std::fabs(dy) < EPS)
        return 0.0;
    if (std::fabs(dy) < EPS)
        return dx > 0.0 ? angulos::PI_MEDIOS_EXACTO : angulos::TRES_PI_MEDIOS_EXACTO;
    // The arctangent only covers the half plane dy > 0, so the branches add the missing turn:
    // (1,-1) gives -pi/4 + pi = 3pi/4, and (-1,1) gives -pi/4 + 2pi = 7pi/4.
    double a = std::atan(dx / dy);
    if (dx > EPS && dy < EPS)
        a += angulos::PI_EXACTO;
    else if (dx < EPS && dy > EPS)
        a += angulos::DOS_PI_EXACTO;
    else if (dx < EPS && dy < EPS)
        a += angulos::PI_EXACTO;
    return normalizaAngulo(a);
}
