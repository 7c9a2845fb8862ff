/*
 * Edits a vertex list in place and answers geometric questions about it through the functions of
 * geometria. Queries first copy the vertices into plain arrays. discretizaArcos and densifica copy
 * the list, empty it and refill it, so indices held from before are no longer valid. Closure by
 * position (esCerrada) and the cerrada_ flag are separate: cierra sets the flag only when it adds
 * a vertex.
 */
#include "tunnel/comun/polilinea.h"

#include "roadlib/angulos.h"
#include "tunnel/comun/palabras.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace galerix {

using namespace angulos;

namespace {

bool mismo2D(const VerticePolilinea& a, const VerticePolilinea& b) {
    return std::fabs(a.x - b.x) < TOLERANCIA_PLANO && std::fabs(a.y - b.y) < TOLERANCIA_PLANO;
}

std::vector<VerticePolilinea> copiaVertices(const ListaVertices& l) {
    std::vector<VerticePolilinea> v;
    v.reserve(static_cast<size_t>(l.getNumElementos()));
    for (int i = 0; i < l.getNumElementos(); ++i)
        v.push_back(l[i]);
    return v;
}

}  // namespace

Polilinea::Polilinea() = default;

Polilinea::Polilinea(const Polilinea& o) : ListaVertices(o), cerrada_(o.cerrada_), color_(o.color_) {
    std::memcpy(capa_, o.capa_, sizeof capa_);
    std::memcpy(tipoLinea_, o.tipoLinea_, sizeof tipoLinea_);
}

Polilinea& Polilinea::operator=(const Polilinea& o) {
    if (this == &o)
        return *this;
    ListaVertices::operator=(o);
    entidad_[0] = o.entidad_[0];
    entidad_[1] = o.entidad_[1];
    cerrada_ = o.cerrada_;
    color_ = o.color_;
    std::memcpy(capa_, o.capa_, sizeof capa_);
    std::memcpy(tipoLinea_, o.tipoLinea_, sizeof tipoLinea_);
    return *this;
}

Polilinea::~Polilinea() = default;

void Polilinea::setEntidad(const int64_t e[2]) {
    entidad_[0] = e ? e[0] : 0;
    entidad_[1] = e ? e[1] : 0;
}

void Polilinea::setCapa(const char* capa) { copiaCaracteres(capa_, sizeof capa_, capa); }
void Polilinea::setTipoLinea(const char* tipoLinea) { copiaCaracteres(tipoLinea_, sizeof tipoLinea_, tipoLinea); }

int Polilinea::anadeVertice(const VerticePolilinea& v) {
    int n = getNumElementos();
    if (n >= 1 && mismo2D(v, (*this)[n - 1]))
        return -1;
    // Testing the second-last vertex too refuses a step that goes straight back to where the line
    // came from.
    if (n >= 2 && mismo2D(v, (*this)[n - 2]))
        return -1;
    return anade(v);
}

bool Polilinea::esCerrada() const {
    int n = getNumElementos();
    return n < 2 || mismo2D((*this)[0], (*this)[n - 1]);
}

bool Polilinea::cierra() {
    if (esCerrada())
        return false;
    VerticePolilinea primero = (*this)[0];
    // Uses anade because anadeVertice would refuse the first vertex of a two-vertex line, where it
    // is also the second-last. The copy carries the first vertex's bulge with it.
    anade(primero);
    cerrada_ = 1;
    return true;
}

double Polilinea::calculaArea() const {
    std::vector<VerticePolilinea> v = copiaVertices(*this);
    return calculaAreaVertices(getNumElementos(), v.data());
}

// Only positions are passed on, so bulged segments are tested as their chords.
bool Polilinea::contienePunto(const Coordenadas p) const {
    std::vector<double> xyz;
    int n = getNumElementos();
    std::vector<Coordenadas> pts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        pts[static_cast<size_t>(i)][0] = (*this)[i].x;
        pts[static_cast<size_t>(i)][1] = (*this)[i].y;
        pts[static_cast<size_t>(i)][2] = (*this)[i].z;
    }
    return puntoEnPoligono(n, pts.data(), p);
}

int Polilinea::calculaSentido() const {
    if (getNumElementos() < 2)
        return 1;
    Coordenadas a = {(*this)[0].x, (*this)[0].y, 0}, b = {(*this)[1].x, (*this)[1].y, 0}, m, p;
    puntoMedio(a, b, m);
    // Azimuth plus 100 is the right-hand side of the first segment, where a clockwise outline has
    // its interior. The bulge of that segment plays no part.
    calculaPuntoPolar(m, 0.1, calculaAzimut(a, b) + 100, p);
    return contienePunto(p) ? -1 : 1;
}

int Polilinea::discretizaArcos(double largo) {
    if (!(largo > 0) || getNumElementos() < 2)
        return 0;
    std::vector<VerticePolilinea> c = copiaVertices(*this);
    vacia();
    int anadidos = 0;
    // Neighbouring arcs and segments share an end, so a vertex that repeats the last one added is
    // dropped.
    auto anadeSiNuevo = [&](const VerticePolilinea& v) {
        if (getNumElementos() > 0 && mismo2D(v, getUltimo()))
            return false;
        anade(v);
        return true;
    };
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        const VerticePolilinea& v = c[i];
        const VerticePolilinea& p = c[i + 1];
        Coordenadas centro;
        double r = 0, az1 = 0, az2 = 0;
        if (v.curvatura == 0 || !calculaArcoSegmento(v, p, centro, r, az1, az2)) {
            VerticePolilinea s = v;
            s.curvatura = 0;
            anadeSiNuevo(s);
            continue;
        }
        // Azimuths fall along a counter-clockwise arc and grow along a clockwise one, so a turn is
        // added where the arc crosses 0. With a positive bulge from 100 to 300, az1 becomes 500
        // and the sweep is 200.
        if (v.curvatura > 0 && az1 < az2)
            az1 += 400;
        else if (v.curvatura < 0 && az2 < az1)
            az2 += 400;
        double tramo = std::fabs(az2 - az1);
        double longitud = r * tramo * PI_REDONDEADO / 200;
        double paso = tramo;
        // Reduces the step so that its arc measures largo. With radius 5 and a sweep of 200 the
        // arc is 15.71 long; for largo = 4 the step is about 50.9 grads, giving points at k = 0 to
        // 3.
        if (longitud > largo)
            paso = tramo * largo / longitud;
        paso = std::max(paso, 0.01);
        if (std::floor(tramo / paso) == 0 || longitud <= 0)
            continue;
        double sentido = az2 > az1 ? 1 : -1;
        // Height gained per step, in proportion to the arc length covered, so z climbs evenly from
        // v to p.
        double dz = (p.z - v.z) * (paso * r * PI_REDONDEADO / 200) / longitud;
        double z = v.z;
        // Starts at the arc's own first point and stops short of its end, which the next segment
        // or the final vertex supplies.
        for (int k = 0; k * paso < tramo - 1e-9; ++k) {
            Coordenadas q;
            calculaPuntoPolar(centro, r, az1 + sentido * k * paso, q);
            VerticePolilinea w;
            w.x = q[0];
            w.y = q[1];
            w.z = z;
            if (anadeSiNuevo(w))
                ++anadidos;
            z += dz;
        }
    }
    VerticePolilinea ultimo = c.back();
    ultimo.curvatura = 0;
    anade(ultimo);
    return anadidos;
}

int Polilinea::densifica(double paso) {
    if (!(paso > 0) || getNumElementos() < 2)
        return 0;
    std::vector<VerticePolilinea> c = copiaVertices(*this);
    vacia();
    int insertados = 0;
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        const VerticePolilinea& v = c[i];
        const VerticePolilinea& p = c[i + 1];
        anade(v);
        // Bulged segments keep their bulge and get no points; call discretizaArcos first if they
        // need them.
        if (v.curvatura != 0)
            continue;
        double d = std::hypot(p.x - v.x, p.y - v.y);
        // Stops 0.001 before the end to avoid doubling the next vertex. With step 3, a length of
        // 10 gets points at 3, 6 and 9, and a length of 9 only at 3 and 6.
        for (int k = 1; k * paso < d - TOLERANCIA_PLANO; ++k) {
            double t = k * paso / d;
            VerticePolilinea w;
            w.x = v.x + t * (p.x - v.x);
            w.y = v.y + t * (p.y - v.y);
            w.z = v.z + t * (p.z - v.z);
            anade(w);
            ++insertados;
        }
    }
    anade(c.back());
    return insertados;
}

}  // namespace galerix
