/*
 * Turns chains of points and bulges into axes of straights and arcs, and finds points on such
 * axes. A vertex carries the element that starts there: station, azimuth in grads, signed radius
 * and length. The chain is cleaned first, then one pass lets each length set the station and
 * azimuth of the next vertex. Finding a point relies on the same sign rules, and the builder uses
 * it to settle the end of a closed chain.
 */
#include "tunnel/model/eje_tunel.h"

#include "platform/texto.h"
#include "roadlib/angulos.h"
#include "roadlib/configuracion.h"
#include "tunnel/comun/entorno.h"
#include "tunnel/model/rutas_proyecto.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace galerix {

namespace {

constexpr double PI_TUNEL = angulos::PI_REDONDEADO;

double distancia(const PuntoPolilinea& a, const PuntoPolilinea& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double normaliza(double a) {
    a = std::fmod(a, 400.0);
    if (a < 0.0)
        a += 400.0;
    // Adding 400 to a tiny negative such as -1e-20 rounds to exactly 400.0, which must become 0 to
    // keep the result in [0, 400).
    return a >= 400.0 ? 0.0 : a;
}

// Azimuth in grads, clockwise from +Y; a component below 0.00001 counts as 0.
double azimut(double dx, double dy) {
    if (std::fabs(dx) < 0.00001)
        dx = 0.0;
    if (std::fabs(dy) < 0.00001)
        dy = 0.0;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    return normaliza(std::atan2(dx, dy) * 200.0 / PI_TUNEL);
}

double signo(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

struct Arco {
    double cx = 0.0, cy = 0.0, radio = 0.0, angulo = 0.0;  // angulo: signed, radians, positive counter-clockwise
};

// The sign of h puts the centre left of the chord for a bulge between 0 and 1. From (0,0) to (2,0)
// with bulge 1 the angle is pi, the radius 1 and the centre (1,0). The bulge must not be 0 nor the
// points coincide: the distance, sine and tangent are divisors.
Arco arcoDe(const PuntoPolilinea& p, const PuntoPolilinea& q) {
    Arco a;
    const double d = distancia(p, q);
    a.angulo = 4.0 * std::atan(p.bulge);
    a.radio = d / (2.0 * std::fabs(std::sin(a.angulo / 2.0)));
    const double ux = (q.x - p.x) / d, uy = (q.y - p.y) / d;
    const double h = (d / 2.0) / std::tan(a.angulo / 2.0);
    a.cx = (p.x + q.x) / 2.0 - uy * h;
    a.cy = (p.y + q.y) / 2.0 + ux * h;
    return a;
}

}  // namespace

int leeEje(Eje& eje, const std::string& ruta, Aviso& motivo) {
    // A file that cannot be opened is not read: the command ends on its reason.
    FILE* f = entorno().abreLectura(ruta, motivo);
    if (!f)
        return 0;
    // The opening is only a test: the axis reads the file again by its path.
    entorno().cierra(f);
    const int n = eje.lee(ruta.c_str());
    NormaEje& norma = eje.getNorma();
    std::string nombre = getNombreFichero(norma.fichero);
    if (!nombre.empty()) {
        if (nombre.find('.') == std::string::npos)
            nombre += ".DAT";
        std::string rutaNorma = entorno().rutaNormas(nombre);
        if (!entorno().existe(rutaNorma)) {
            StrConf defecto("Eje", "FicheroNorma", "ES-KVR3.DAT");
            rutaNorma = entorno().rutaNormas(defecto.getValor());
        }
        plataforma::copiaAcotada(norma.fichero, sizeof norma.fichero, rutaNorma.c_str());
    }
    return n;
}

void creaEjeDesdePuntos(Eje& eje, int n, const PuntoPolilinea* puntos, double pkInicial) {
    // Emptied before the input is checked, so a null pointer or no points leaves an empty axis,
    // not the old one.
    eje.setNumElementos(0);
    if (n <= 0 || puntos == nullptr)
        return;
    const bool cerrada = n >= 3 && distancia(puntos[n - 1], puntos[0]) < 0.001;
    std::vector<PuntoPolilinea> unidos;
    for (int i = 0; i < n; ++i) {
        // Only a bulged point replaces its near neighbour, so that its arc is kept; a point
        // without bulge 0.005 away stays as a vertex.
        if (!unidos.empty() && distancia(puntos[i], puntos[i - 1]) < 0.01 && puntos[i].bulge != 0.0)
            unidos.back() = puntos[i];
        else
            unidos.push_back(puntos[i]);
    }
    std::vector<PuntoPolilinea> p;
    // Of two neighbours closer than 0.001 the later one stays, and so does the last point, so m is
    // at least 1 when the means are divided by it.
    for (size_t k = 0; k < unidos.size(); ++k)
        if (k + 1 == unidos.size() || distancia(unidos[k], unidos[k + 1]) >= 0.001)
            p.push_back(unidos[k]);
    const int m = static_cast<int>(p.size());
    double mx = 0.0, my = 0.0, mz = 0.0;
    for (const auto& q : p) {
        mx += q.x;
        my += q.y;
        mz += q.z;
    }
    mx /= m;
    my /= m;
    mz /= m;
    for (auto& q : p) {
        q.x -= mx;
        q.y -= my;
        q.z -= mz;
    }
    std::vector<VerticeEje> v(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k) {
        v[k].X = p[k].x;
        v[k].Y = p[k].y;
        v[k].Z = p[k].z;
    }
    double pk = pkInicial;
    for (int k = 0; k < m; ++k) {
        v[k].PK = pk;
        if (k + 1 == m) {
            v[k].longitud = 0.0;
            break;
        }
        double longitud;
        if (p[k].bulge != 0.0) {
            const Arco a = arcoDe(p[k], p[k + 1]);
            // Clockwise arcs (negative bulge) get a positive radius, the others a negative one.
            double radio = p[k].bulge < 0.0 ? a.radio : -a.radio;
            // 50.004 becomes 50, but 49.996 stays, its floor being 49. The length still uses the
            // unrounded radius.
            const double entero = std::floor(std::fabs(radio));
            if (std::fabs(radio) - entero < 0.01 && entero > 0.0)
                radio = signo(radio) * entero;
            longitud = a.radio * std::fabs(a.angulo);
            v[k].tipo = 1;
            v[k].radio = radio;
            v[k].azimut = normaliza(azimut(p[k].x - a.cx, p[k].y - a.cy) + 100.0 * signo(radio));
        } else {
            longitud = distancia(p[k], p[k + 1]);
            v[k].tipo = 0;
            v[k].azimut = azimut(p[k + 1].x - p[k].x, p[k + 1].y - p[k].y);
        }
        if (longitud < 0.001)
            longitud = 0.0;
        if (cerrada && k + 2 == m)
            longitud = std::max(0.0, longitud - 0.001);
        v[k].longitud = longitud;
        // Length over signed radius is the signed turn: 157.08 on radius 100 adds about 100 grads,
        // on -100 it takes them off. The last vertex, which starts no element, keeps this azimuth.
        v[k + 1].azimut = v[k].tipo == 1 ? normaliza(v[k].azimut + longitud / v[k].radio * 200.0 / PI_TUNEL)
                                         : v[k].azimut;
        pk += longitud;
    }
    for (auto& w : v) {
        w.X += mx;
        w.Y += my;
        w.Z += mz;
        eje.anade(w);
    }
    eje.marcaCambio();
    // The last element was shortened, so the end vertex moves back to the point at its own
    // station.
    if (cerrada && m >= 2) {
        double x, y;
        if (getPuntoEnElemento(eje, m - 2, eje[m - 1].PK, x, y)) {
            eje[m - 1].X = x;
            eje[m - 1].Y = y;
        }
    }
}

void ejeDesdePolilinea(Eje& eje, const std::vector<PuntoPolilinea>& vertices, bool cerrada) {
    std::vector<PuntoPolilinea> p = vertices;
    if (cerrada && !p.empty())
        p.push_back(p.front());
    creaEjeDesdePuntos(eje, static_cast<int>(p.size()), p.data(), 0.0);
}

// Shape is not compared: two axes with equal stations but different azimuths or radii still give
// 1.
int comparaPKEjes(const Eje& a, const Eje& b) {
    if (a.getNumElementos() != b.getNumElementos())
        return 0;
    for (int i = 0; i < a.getNumElementos(); ++i)
        if (std::fabs(a[i].PK - b[i].PK) > 0.001)
            return 0;
    return 1;
}

// The station is not checked against the element's length, so one outside it extends the straight
// or arc. With start (0,0), azimuth 0, radius 100 and 157.08 along, the centre is (100,0) and the
// point about (100,100). On 0, x and y are left untouched.
int getPuntoEnElemento(const Eje& eje, int i, double pk, double& x, double& y) {
    if (i < 0 || i >= eje.getNumElementos())
        return 0;
    const VerticeEje& v = eje[i];
    const double d = pk - v.PK;
    if (v.tipo == 0) {
        const double a = v.azimut * PI_TUNEL / 200.0;
        x = v.X + d * std::sin(a);
        y = v.Y + d * std::cos(a);
        return 1;
    }
    if (v.tipo == 1 && v.radio != 0.0) {
        const double r = std::fabs(v.radio);
        const double aCentro = (v.azimut + 100.0 * signo(v.radio)) * PI_TUNEL / 200.0;
        const double cx = v.X + r * std::sin(aCentro);
        const double cy = v.Y + r * std::cos(aCentro);
        const double aInicio = azimut(v.X - cx, v.Y - cy);
        const double a = normaliza(aInicio + signo(v.radio) * d / r * 200.0 / PI_TUNEL) * PI_TUNEL / 200.0;
        x = cx + r * std::sin(a);
        y = cy + r * std::cos(a);
        return 1;
    }
    return 0;
}

}  // namespace galerix
