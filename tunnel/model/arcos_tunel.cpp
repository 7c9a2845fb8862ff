/*
 * Converts between the bulge, radius, centre, sweep and length of plane arcs, and shifts whole
 * outlines. Finding a bulge from a radius or a centre from a bulge intersects equal circles about
 * the two end points: their crossings are the candidate centres, and a side is then chosen. Sweeps
 * are differences of acimutVector results, hence clockwise.
 */
#include "tunnel/model/arcos_tunel.h"

#include "roadlib/angulos.h"
#include "roadlib/eje.h"

#include <cmath>
#include <utility>

namespace galerix {

namespace {

constexpr double PI = angulos::PI_EXACTO;

double distancia(const Punto3D& a, const Punto3D& b) {
    const Punto3D d = b - a;
    return std::sqrt(d * d);
}

}  // namespace

double acimutVector(double dx, double dy) {
    // Snapping tiny components first sends near-axis vectors to the exact cases below and keeps dx
    // / dy from dividing by almost zero.
    if (std::fabs(dx) < 0.00001)
        dx = 0.0;
    if (std::fabs(dy) < 0.00001)
        dy = 0.0;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    if (dy == 0.0)
        return dx > 0.0 ? PI / 2.0 : 3.0 * PI / 2.0;
    // atan alone cannot tell opposite directions apart, so the signs restore the quadrant: (1, -1)
    // gives -pi/4 + pi = 3pi/4.
    double a = std::atan(dx / dy);
    if (dy < 0.0)
        a += PI;
    else if (dx < 0.0)
        a += 2.0 * PI;
    if (a >= 2.0 * PI)
        a -= 2.0 * PI;
    return a;
}

double calculaRadioCurvatura(const Punto3D& p1, const Punto3D& p2, double b) {
    if (b == 0.0)
        return 0.0;
    const double r = (distancia(p1, p2) / 2.0) / std::sin(2.0 * std::atan(std::fabs(b)));
    return b > 0.0 ? -r : r;
}

double calculaCurvaturaRadio(const Punto3D& p1, const Punto3D& p2, double r) {
    if (p1 == p2)
        return 0.0;
    Punto3D q1, q2;
    if (!intersectaCirculosIguales(p1, p2, r, q1, q2))
        return 0.0;
    const auto aLaIzquierda = [&](const Punto3D& c) {
        return (c.y - p1.y) * (p2.x - p1.x) - (c.x - p1.x) * (p2.y - p1.y) >= 0.0;
    };
    const Punto3D L = aLaIzquierda(q1) ? q1 : q2;
    const Punto3D R = aLaIzquierda(q1) ? q2 : q1;
    double angulo;
    // Under half a turn, a clockwise arc has its centre right of the chord and a counter-clockwise
    // one left. angulo is never positive in either branch, so the return flips the sign for r < 0.
    if (r > 0.0) {
        const double s = acimutVector(p1.x - R.x, p1.y - R.y);
        double e = acimutVector(p2.x - R.x, p2.y - R.y);
        if (e < s)
            e += 2.0 * PI;
        angulo = s - e;
    } else {
        double s = acimutVector(p1.x - L.x, p1.y - L.y);
        const double e = acimutVector(p2.x - L.x, p2.y - L.y);
        if (s < e)
            s += 2.0 * PI;
        angulo = e - s;
    }
    const double b = std::tan(angulo / 4.0);
    return r < 0.0 ? -b : b;
}

Punto3D calculaCentroCurvatura(const Punto3D& p1, const Punto3D& p2, double b) {
    const double r = calculaRadioCurvatura(p1, p2, b);
    Punto3D q1, q2;
    if (!intersectaCirculosIguales(p1, p2, r, q1, q2))
        return {};
    const double s1 = calculaAnguloBarrido(p1, p2, q1);
    const double s2 = calculaAnguloBarrido(p1, p2, q2);
    // s1 and s2 stay tied to q1 and q2 while the pair is reordered.
    Punto3D a = q1, c = q2;
    if (b > 0.0)
        std::swap(a, c);
    // Past half a turn the centre changes side: from (0, 0) to (2, 0), b = 0.414 gives about (1,
    // 1) and b = 2.414 about (1, -1).
    if ((std::fabs(b) < 1.0 && s2 < s1) || (std::fabs(b) > 1.0 && s2 > s1))
        std::swap(a, c);
    return a;
}

double calculaAnguloBarrido(const Punto3D& p1, const Punto3D& p2, const Punto3D& c) {
    double a = acimutVector(p2.x - c.x, p2.y - c.y) - acimutVector(p1.x - c.x, p1.y - c.y);
    // Equal directions give 0, so a full turn reads as no sweep.
    if (a < 0.0)
        a += 2.0 * PI;
    return a;
}

double calculaLongitudArco(const Punto3D& p1, const Punto3D& p2, const Punto3D& c) {
    return distancia(p1, c) * calculaAnguloBarrido(p1, p2, c);
}

bool intersectaCirculos(const Punto3D& c1, double r1, const Punto3D& c2, double r2, Punto3D& q1, Punto3D& q2) {
    const double a = std::fabs(r1);
    const double b = std::fabs(r2);
    const Punto3D delta = c2 - c1;
    const double D2 = delta * delta;
    const double d = std::sqrt(D2);
    // Concentric circles have no crossing points to give (none, or all of
    // the circle): the outputs stay as they were.
    if (!(D2 > 0.0) || a + b < d || d < std::fabs(a - b))
        return false;
    // Radii 4 and 3 with centres 5 apart give k = 0.14 and t = 0.24: crossings 3.2 along delta and
    // 2.4 to either side.
    const double k = (a * a - b * b) / (2.0 * D2);
    // Rounding can make the product slightly negative when the circles touch; the clamp avoids a
    // NaN and makes both points coincide.
    const double m = std::sqrt(std::fmax(0.0, ((a + b) * (a + b) - D2) * (D2 - (a - b) * (a - b))));
    const double t = m / (4.0 * D2);
    const Punto3D medio = (c1 + c2) * 0.5;
    const Punto3D normal(delta.y, -delta.x, 0.0);
    q1 = medio + delta * k + normal * (2.0 * t);
    q2 = medio + delta * k - normal * (2.0 * t);
    return true;
}

bool intersectaCirculosIguales(const Punto3D& c1, const Punto3D& c2, double r, Punto3D& q1, Punto3D& q2) {
    return intersectaCirculos(c1, std::fabs(r), c2, std::fabs(r), q1, q2);
}

int desplazaContornoAlOrigen(const Punto3D& p, Eje& contorno) {
    desplazaEje(Punto3D(-p.x, -p.y), contorno);
    return contorno.getNumElementos();
}

void desplazaEje(const Punto3D& desplazamiento, Eje& contorno) {
    for (int i = 0; i < contorno.getNumElementos(); ++i) {
        contorno[i].X += desplazamiento.x;
        contorno[i].Y += desplazamiento.y;
    }
}

}  // namespace galerix
