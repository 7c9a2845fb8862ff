/*
 * Plane geometry for the points where elements meet, computed on X and Y alone. Angles come in two
 * conventions, radians counter-clockwise from +X and gon clockwise from +Y, and the reduce
 * functions keep each within one turn so that the conversions and directions built on them stay
 * comparable. Crossings, feet and signed distances come from cross and dot products, so no
 * direction needs a slope. Degenerate input gives a fallback value or false instead of a division
 * by zero.
 */
#include "roadlib/trazado/calculo.h"

#include "roadlib/geometria.h"

#include <algorithm>
#include <cmath>

namespace trazado {

double distancia(const Punto3D& a, const Punto3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double reduceAngulo(double r) {
    if (!std::isfinite(r))
        return r;
    r = std::fmod(r, angulos::DOS_PI_EXACTO);
    if (r < 0.0)
        r += angulos::DOS_PI_EXACTO;
    // A tiny negative remainder such as -1e-20 rounds to exactly 2pi when the turn is added; the
    // range excludes 2pi, so it becomes 0.
    if (r >= angulos::DOS_PI_EXACTO)
        r = 0.0;
    return r;
}

double reduceAzimut(double a) {
    if (!std::isfinite(a))
        return a;
    // fmod keeps the sign of its argument: 430 gives 30, but -30 stays -30 and the next step
    // raises it to 370.
    a = std::fmod(a, 400.0);
    if (a < 0.0)
        a += 400.0;
    if (a >= 400.0)
        a = 0.0;
    return a;
}

double anguloHacia(const Punto3D& a, const Punto3D& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    return reduceAngulo(std::atan2(dy, dx));
}

double azimutHacia(const Punto3D& a, const Punto3D& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    // With dx as the first argument atan2 measures clockwise from +Y: the direction (1, 0) gives
    // pi/2, that is 100 gon.
    return reduceAzimut(std::atan2(dx, dy) * angulos::RAD_A_GON_EXACTO);
}

double azimutDeAngulo(double theta) { return reduceAzimut(100.0 - theta * angulos::RAD_A_GON_EXACTO); }

Punto3D enAzimut(const Punto3D& p, double d, double azimut) {
    const double r = azimut * angulos::GON_A_RAD_EXACTO;
    return {p.x + d * std::sin(r), p.y + d * std::cos(r), p.z};
}

Punto3D enAngulo(const Punto3D& p, double d, double theta) {
    return {p.x + d * std::cos(theta), p.y + d * std::sin(theta), p.z};
}

bool corteLineas(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2, Punto3D& corte) {
    const double ux = a2.x - a1.x, uy = a2.y - a1.y;
    const double vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu == 0.0 || lv == 0.0)
        return false;
    const double cruz = ux * vy - uy * vx;
    // Lines closer to parallel than about 1e-9 rad meet too far away to matter.
    if (std::fabs(cruz) <= 1e-9 * lu * lv)
        return false;
    // Position of the crossing along a1-a2 as a fraction of its length. For (0,0)-(10,0) and
    // (4,-2)-(4,2), cruz is 40 and t is 16 / 40 = 0.4, which gives (4, 0).
    const double t = ((b1.x - a1.x) * vy - (b1.y - a1.y) * vx) / cruz;
    corte = {a1.x + t * ux, a1.y + t * uy, 0.0};
    return true;
}

bool corteSegmentos(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2, Punto3D& corte) {
    Punto3D p;
    if (!interseccionSegmentos(a1, a2, b1, b2, p, true, true))
        return false;
    // A shared end keeps the point of the tolerant test: the exact crossing of two nearly aligned
    // segments could fall far from that end.
    const bool extremo = puntosIguales(a1, b1) || puntosIguales(a1, b2) || puntosIguales(a2, b1) ||
                         puntosIguales(a2, b2);
    Punto3D exacto;
    if (!extremo && corteLineas(a1, a2, b1, b2, exacto))
        p = exacto;
    corte = p;
    return true;
}

Punto3D pieEnLinea(const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double l2 = ux * ux + uy * uy;
    if (l2 == 0.0)
        return p;
    const double t = ((p.x - a.x) * ux + (p.y - a.y) * uy) / l2;
    return {a.x + t * ux, a.y + t * uy, p.z};
}

double distanciaConSigno(const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double l = std::hypot(ux, uy);
    if (l == 0.0)
        return distancia(a, p);
    // Right of the direction of travel is clockwise: the cross product u x (p - a) is negative there.
    return -(ux * (p.y - a.y) - uy * (p.x - a.x)) / l;
}

double pliegaAzimut(double d) {
    if (!std::isfinite(d))
        return d;
    // The remainder lies within one turn either way, so one correction is enough: 380 becomes -20
    // and -380 becomes 20, while 200 and -200 both stay.
    d = std::fmod(d, 400.0);
    if (d > 200.0)
        d -= 400.0;
    else if (d < -200.0)
        d += 400.0;
    return d;
}

double difAzimut(double a, double b) { return std::fabs(pliegaAzimut(a - b)); }

bool corteLineaCirculo(const Punto3D& a, const Punto3D& b, const Punto3D& centro, double radio, Punto3D p[2]) {
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double l = std::hypot(ux, uy);
    if (l == 0.0)
        return false;
    const double ex = ux / l, ey = uy / l;
    // Foot of the centre on the line, and the half chord from it.
    const double t = (centro.x - a.x) * ex + (centro.y - a.y) * ey;
    const double fx = a.x + t * ex, fy = a.y + t * ey;
    const double d = std::hypot(centro.x - fx, centro.y - fy);
    const double r = std::fabs(radio);
    if (d > r)
        return false;
    // Pythagoras on radius and centre distance: radius 5 and distance 3 give a half chord of 4. A
    // tangent line gives 0 and two equal points.
    const double h = std::sqrt(std::max(0.0, r * r - d * d));
    p[0] = {fx - h * ex, fy - h * ey, 0.0};
    p[1] = {fx + h * ex, fy + h * ey, 0.0};
    return true;
}

}  // namespace trazado
