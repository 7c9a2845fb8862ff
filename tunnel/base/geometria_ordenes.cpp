/*
 * Computes drawing positions, fits circles to measured profiles, lists chainages and places
 * section points in space. The functions share no state and work on the values passed in. A fit
 * starts in ajustaCirculo, which calls circuloTresPuntos for each clockwise triple, and its result
 * then goes to situaCentro for a place in space or to textoAjuste for a listing.
 */
#include "tunnel/base/geometria_ordenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace galerix {

std::vector<Punto2D> posicionesSecciones(int n, Punto2D base, double ancho, double alto) {
    std::vector<Punto2D> r;
    if (n <= 0)
        return r;
    // For n = 10 this is 3 + 2 = 5 places a row, so the sections fill two rows; with a width of 10
    // their x offsets are 0, 12, 24, 36 and 48.
    const int porFila = static_cast<int>(std::sqrt(static_cast<double>(n))) + 2;
    Punto2D p = base;
    for (int i = 0; i < n; ++i) {
        r.push_back(p);
        p.x += 1.2 * ancho;
        if ((i + 1) % porFila == 0) {
            p.x = base.x;
            p.y -= 1.2 * alto;
        }
    }
    return r;
}

bool circuloTresPuntos(const Punto2D& a, const Punto2D& b, const Punto2D& c, Punto2D& centro, double& radio) {
    // The two bisectors solved by Cramer's rule, the points taken from the
    // first so that a large coordinate loses no precision.
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2 * (bx * cy - by * cx);
    // The collinearity limit grows with the square of the largest difference, as the determinant
    // does, so the test gives the same answer for a small and a large triangle. A scale of 0 means
    // three equal points.
    const double escala = std::max({std::fabs(bx), std::fabs(by), std::fabs(cx), std::fabs(cy)});
    if (escala == 0 || std::fabs(d) <= 1e-12 * escala * escala)
        return false;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    // For (0,0), (2,0) and (0,2): d = 8 and both squared lengths are 4, so the centre is (1,1) and
    // the radius 1.414.
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    centro = {a.x + ux, a.y + uy};
    radio = std::hypot(ux, uy);
    return std::isfinite(radio);
}

AjusteCircular ajustaCirculo(const std::vector<Punto2D>& puntos) {
    AjusteCircular a;
    double sx = 0, sy = 0, sr = 0;
    // Written as i + 2 < size so that the unsigned size is never subtracted from; one or two
    // points left over at the end are ignored.
    for (size_t i = 0; i + 2 < puntos.size(); i += 3) {
        const Punto2D &p0 = puntos[i], &p1 = puntos[i + 1], &p2 = puntos[i + 2];
        // Cross product of the two successive sides, negative for a clockwise turn: (-1,0), (0,1),
        // (1,0) gives -2. The negated test below also drops a NaN.
        const double giro = (p1.x - p0.x) * (p2.y - p1.y) - (p1.y - p0.y) * (p2.x - p1.x);
        if (!(giro < 0))
            continue;
        Punto2D c;
        double r = 0;
        if (!circuloTresPuntos(p0, p1, p2, c, r))
            continue;
        sx += c.x;
        sy += c.y;
        sr += r;
        ++a.circulos;
    }
    if (a.circulos > 0) {
        a.ajustado = true;
        a.desplazamiento = sx / a.circulos;
        a.altura = sy / a.circulos;
        a.radio = sr / a.circulos;
    }
    return a;
}

Punto3D situaCentro(const AjusteCircular& a, const Punto2D& puntoEje, double azimut, double cotaRasante) {
    // With azimuth 100 (east) t is a quarter turn, so a positive offset lowers y: the right of
    // east is south.
    const double t = azimut / 200.0 * PI_ORDENES;
    // The right of the direction (sin t, cos t) is (cos t, -sin t).
    return {puntoEje.x + a.desplazamiento * std::cos(t), puntoEje.y - a.desplazamiento * std::sin(t),
            cotaRasante + a.altura};
}

std::string textoAjuste(const AjusteCircular& a) {
    if (!a.ajustado)
        return "sin ajuste";
    char b[128];
    std::snprintf(b, sizeof b, "%.3f\t%.3f\t%.3f", a.desplazamiento, a.altura, a.radio);
    return b;
}

std::vector<double> pksTunel3D(const std::vector<double>& recogidos, double pkInicial, double pkFinal,
                               const std::vector<TramoParaguas>& tramos, bool paraguas) {
    std::vector<double> pks = recogidos;
    if (pks.empty()) {
        // Counted, not summed, so that the last chainage is not lost to rounding.
        if (pkFinal >= pkInicial)
            for (long i = 0; pkInicial + i <= pkFinal + 1e-9; ++i)
                pks.push_back(pkInicial + i);
    }
    if (paraguas && !pks.empty()) {
        const auto mm = std::minmax_element(pks.begin(), pks.end());
        // Copied out now because the push_backs below invalidate the iterators, and so that added
        // chainages do not widen the limits.
        const double minimo = *mm.first, maximo = *mm.second;
        // Starts at 1 because each stretch runs from the previous entry; the first one only gives
        // a starting chainage and its step is not read.
        for (size_t i = 1; i < tramos.size(); ++i) {
            const double paso = tramos[i].paso;
            if (!(paso > 0.001))
                continue;
            const double desde = tramos[i - 1].pk, hasta = tramos[i].pk;
            const double distancia = std::fabs(hasta - desde);
            const double sentido = hasta >= desde ? 1.0 : -1.0;
            // The small addend keeps a whole number of steps whole: 0.3 / 0.1 comes out just under
            // 3 and would otherwise count as 2. From 10 to 15 with a step of 2 there are 2 steps,
            // at 12 and 14, and the remainder of 1 adds 15 and 15.01.
            const long pasos = static_cast<long>(std::floor(distancia / paso + 1e-9));
            for (long k = 1; k <= pasos; ++k) {
                const double pk = desde + sentido * k * paso;
                if (pk >= minimo && pk <= maximo) {
                    pks.push_back(pk - 0.01);
                    pks.push_back(pk + 0.01);
                }
            }
            if (std::fabs(distancia - pasos * paso) > 1e-6) {
                pks.push_back(hasta);
                pks.push_back(hasta + 0.01);
            }
        }
    }
    // The additions come out of order, and backwards when the chainages fall. Equal values are
    // kept.
    std::sort(pks.begin(), pks.end());
    return pks;
}

Punto3D situaPuntoSeccion(double desplazamiento, double altura, const Punto2D& puntoEje, double azimut,
                          double cotaRasante, double pendiente, bool inclinado) {
    // The outline in the section's plane: x across, y along the axis, z up.
    double x = desplazamiento, y = 0, z = altura;
    if (inclinado) {
        // The tilt turns the outline about its x axis and has to come before the turn in plan.
        // With a grade of 0.75 a height of 5 becomes y = -3 and z = 4: the point leans back on a
        // rising grade.
        const double a = std::atan2(100 * pendiente, 100);
        const double ny = y * std::cos(a) - z * std::sin(a), nz = y * std::sin(a) + z * std::cos(a);
        y = ny;
        z = nz;
    }
    // Azimuths run clockwise and the rotation below counter-clockwise, hence the minus. At azimuth
    // 100 the section's y axis points to +x and its x axis to -y.
    const double t = -azimut / 200.0 * PI_ORDENES;
    const double gx = x * std::cos(t) - y * std::sin(t), gy = x * std::sin(t) + y * std::cos(t);
    return {puntoEje.x + gx, puntoEje.y + gy, cotaRasante + z};
}

}  // namespace galerix
