/*
 * Extremes of two points by component, and plane operations built on the unit normal that the
 * constructor prepares, which makes distancia a signed length.
 */
#include "roadlib/punto3d.h"

#include <algorithm>
#include <cmath>

Punto3D minimo(const Punto3D& a, const Punto3D& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Punto3D maximo(const Punto3D& a, const Punto3D& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Plano::Plano(const Punto3D& punto, const Punto3D& n) {
    const double largo = std::sqrt(n * n);
    if (largo > 0.0) {
        a = n.x / largo;
        b = n.y / largo;
        c = n.z / largo;
    } else {
        a = b = c = 0.0;
    }
    d = -(a * punto.x + b * punto.y + c * punto.z);
}

Punto3D Plano::proyecta(const Punto3D& p) const { return p - normal() * distancia(p); }

// The projection is the midpoint of p and its image, so the image is twice it minus p.
Punto3D Plano::simetrico(const Punto3D& p) const { return proyecta(p) * 2.0 - p; }

bool Plano::intersecaSegmento(const Punto3D& p1, const Punto3D& p2, Punto3D& resultado) const {
    if (p1.x == p2.x && p1.y == p2.y && p1.z == p2.z)
        return false;
    const Punto3D n = normal();
    const double denominador = n * (p1 - p2);
    if (denominador == 0.0)
        return false;  // parallel to the plane: no single crossing
    // Solves n * (p1 + t * (p2 - p1)) + d = 0 for t; the negated range test also turns away NaN.
    const double t = (n * p1 + d) / denominador;
    if (!(t >= 0.0 && t <= 1.0))
        return false;
    resultado = p1 + (p2 - p1) * t;
    return true;
}
