/*
 * Compares and blends section outlines vertex by vertex in the plane, with elevations left out.
 * interpolaEjes first asks sonInterpolables whether the vertices pair up, then places the new
 * vertices, and only after that rebuilds stations and lengths, and last the azimuths. That order
 * matters, since a length needs both of its ends and the azimuth at the end of an arc needs the
 * arc's length. anadeTriangulosTransversal stands apart and only lists the points of a cross
 * section in threes.
 */
#include "tunnel/model/interpolacion_secciones.h"
#include "roadlib/angulos.h"

#include <cmath>

#include "models/transversal.h"
#include "tunnel/model/arcos_tunel.h"
#include "tunnel/model/eje_tunel.h"
#include "tunnel/comun/geometria.h"

namespace galerix {

namespace {

constexpr double PI = angulos::PI_EXACTO;

Punto3D plano(const VerticeEje& v) { return {v.X, v.Y, 0.0}; }

}  // namespace

bool puntosCercanos(const Punto3D& a, const Punto3D& b, double t) {
    return std::fabs(a.x - b.x) < t && std::fabs(a.y - b.y) < t && std::fabs(a.z - b.z) < t;
}

bool esContornoCerrado(const Eje& contorno) {
    const int n = contorno.getNumElementos();
    // The count is tested first: an empty outline has no vertex to read, and a single vertex would
    // match itself.
    return n >= 2 && puntosCercanos(plano(contorno[0]), plano(contorno[n - 1]), 0.1);
}

bool sonInterpolables(const Eje& a, const Eje& b) {
    const int n = a.getNumElementos();
    if (n != b.getNumElementos())
        return false;
    for (int i = 0; i < n; ++i)
        if (a[i].tipo != b[i].tipo)
            return false;
    return esContornoCerrado(a) == esContornoCerrado(b);
}

Punto3D interpolaPunto(double t, const Punto3D& a, const Punto3D& b) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

Eje interpolaEjes(double t, const Eje& a, const Eje& b) {
    Eje r;
    if (!sonInterpolables(a, b))
        return r;
    if (comparaPKEjes(a, b))
        return a;
    const int n = a.getNumElementos();
    for (int i = 0; i < n; ++i) {
        VerticeEje v = a[i];
        const Punto3D p = interpolaPunto(t, plano(a[i]), plano(b[i]));
        v.X = p.x;
        v.Y = p.y;
        // The kind follows A's radius, not its `tipo`. Radii of 20 and 30 at t = 0.5 give an arc
        // of 25.
        if (a[i].radio == 0) {
            v.tipo = 0;
        } else {
            v.tipo = 1;
            v.radio = a[i].radio + t * (b[i].radio - a[i].radio);
        }
        r.anade(v);
    }
    // Stations and lengths from the new vertices.
    double pk = 0;
    for (int i = 0; i + 1 < n; ++i) {
        VerticeEje& v = r[i];
        const Punto3D p1 = plano(v), p2 = plano(r[i + 1]);
        v.PK = pk;
        if (v.tipo == 0) {
            v.longitud = std::hypot(p2.x - p1.x, p2.y - p1.y);
        } else {
            const Punto3D c = calculaCentroCurvatura(p1, p2, calculaCurvaturaRadio(p1, p2, v.radio));
            v.longitud = calculaLongitudArco(p1, p2, c);
        }
        pk += v.longitud;
    }
    // The last vertex starts no segment, so it holds the total length as its station.
    if (n > 0) {
        r[n - 1].PK = pk;
        r[n - 1].longitud = 0;
    }
    // Azimuths: along the chord of a straight, across the radius of an arc.
    for (int i = 0; i + 1 < n; ++i) {
        VerticeEje& v = r[i];
        VerticeEje& s = r[i + 1];
        const Punto3D p1 = plano(v), p2 = plano(s);
        if (v.tipo == 0) {
            Coordenadas q1 = {p1.x, p1.y, 0}, q2 = {p2.x, p2.y, 0};
            // Both ends are written, and the next segment then overwrites its own start: a joint
            // keeps the azimuth of the segment leaving it, and the last vertex that of the one
            // arriving.
            v.azimut = s.azimut = calculaAzimut(q1, q2);
        } else {
            const Punto3D c = calculaCentroCurvatura(p1, p2, calculaCurvaturaRadio(p1, p2, v.radio));
            const double theta = acimutVector(p1.x - c.x, p1.y - c.y) * 200 / PI;
            // Angles are in gons, 400 to the turn: the tangent lies 100 from the radius, on the
            // side given by the radius's sign. A length of 15.708 on a radius of 10 turns it by
            // 100.
            v.azimut = theta + 100 * getSigno(v.radio);
            s.azimut = v.azimut + v.longitud / v.radio * 200 / PI;
        }
    }
    for (int i = 0; i < n; ++i)
        r[i].azimut = normalizaGrados(r[i].azimut);
    r.marcaCambio();
    return r;
}

void anadeTriangulosTransversal(const Transversal& transversal, std::vector<Punto3D>& puntos) {
    // The triples overlap, as `i` moves by one: four points give 0, 1, 2 and 1, 2, 3.
    for (int i = 0; i + 2 < transversal.getNumPuntos(); ++i)
        for (int k = i; k < i + 3; ++k) {
            const PuntoTransversal& p = transversal.getPunto(k);
            puntos.push_back({p.desplazamiento, p.cota, 0.0});
        }
}

}  // namespace galerix
