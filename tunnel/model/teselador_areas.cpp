#include "tunnel/model/teselador_areas.h"

#include <GL/glu.h>

#include <cmath>
#include <cstddef>
#include <mutex>

namespace galerix {

namespace {

// The state the callbacks share: they carry no object. The lock keeps one
// tessellation at a time.
std::mutex cerrojoTeselacion;
struct EstadoTeselacion {
    const Polilinea* referencia = nullptr;
    std::vector<TeseladorAreas::Triangulo>* triangulos = nullptr;
    std::deque<std::array<double, 3>>* cruces = nullptr;
    GLenum tipo = GL_TRIANGLES;
    double buffer[3][3] = {};
    int posicion = 0;
};
EstadoTeselacion estado;

// Even-odd crossing test on the polygon's vertices (the last one may repeat
// the first). Exact for the centroid of a sliver triangle a hair's breadth
// from the outline, which a test with tolerances may place on the wrong side.
bool dentroDe(const Polilinea& poligono, const Coordenadas p) {
    const int n = poligono.getNumElementos();
    if (n < 3)
        return false;
    bool dentro = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const VerticePolilinea& a = poligono[i];
        const VerticePolilinea& b = poligono[j];
        if ((a.y > p[1]) != (b.y > p[1]) && p[0] < (b.x - a.x) * (p[1] - a.y) / (b.y - a.y) + a.x)
            dentro = !dentro;
    }
    return dentro;
}

void GLAPIENTRY alEmpezar(GLenum tipo) {
    estado.tipo = tipo;
    estado.posicion = 0;
}

void GLAPIENTRY alTerminar() {}

void GLAPIENTRY alCombinar(GLdouble coordenadas[3], void* /*datos*/[4], GLfloat /*pesos*/[4], void** salida) {
    estado.cruces->push_back({coordenadas[0], coordenadas[1], 0.0});
    *salida = estado.cruces->back().data();
}

void GLAPIENTRY alRecibirVertice(void* datos) {
    double* v = static_cast<double*>(datos);
    v[2] = 0;
    double(&b)[3][3] = estado.buffer;
    b[estado.posicion][0] = v[0];
    b[estado.posicion][1] = v[1];
    b[estado.posicion][2] = 0;
    if (++estado.posicion < 3)
        return;
    TeseladorAreas::Triangulo t{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            t.v[i][k] = b[i][k];
    Coordenadas centro = {(b[0][0] + b[1][0] + b[2][0]) / 3, (b[0][1] + b[1][1] + b[2][1]) / 3, 0};
    t.dentro = dentroDe(*estado.referencia, centro);
    estado.triangulos->push_back(t);
    if (estado.tipo == GL_TRIANGLE_STRIP) {
        for (int k = 0; k < 3; ++k) {
            b[0][k] = b[1][k];
            b[1][k] = b[2][k];
        }
        estado.posicion = 2;
    } else if (estado.tipo == GL_TRIANGLE_FAN) {
        for (int k = 0; k < 3; ++k)
            b[1][k] = b[2][k];
        estado.posicion = 2;
    } else {
        estado.posicion = 0;
    }
}

using Retrollamada = void(GLAPIENTRY*)();

// The vertex as GLU reads it (x, y, z in a row) and as the vertex callback
// gets it back.
double* coordenadas(VerticePolilinea& v) {
    static_assert(offsetof(VerticePolilinea, y) == offsetof(VerticePolilinea, x) + sizeof(double) &&
                      offsetof(VerticePolilinea, z) == offsetof(VerticePolilinea, y) + sizeof(double),
                  "x, y, z seguidos");
    return &v.x;
}

void anadeContorno(GLUtesselator* tess, Polilinea& p, bool alReves) {
    int n = p.getNumElementos();
    for (int i = 0; i < n; ++i) {
        double* c = coordenadas(p[alReves ? n - 1 - i : i]);
        gluTessVertex(tess, c, c);
    }
}

}  // namespace

TeseladorAreas::TeseladorAreas() {
    tess_ = gluNewTess();
    if (!tess_)
        return;
    gluTessCallback(tess_, GLU_TESS_BEGIN, reinterpret_cast<Retrollamada>(alEmpezar));
    gluTessCallback(tess_, GLU_TESS_VERTEX, reinterpret_cast<Retrollamada>(alRecibirVertice));
    gluTessCallback(tess_, GLU_TESS_END, reinterpret_cast<Retrollamada>(alTerminar));
    gluTessCallback(tess_, GLU_TESS_COMBINE, reinterpret_cast<Retrollamada>(alCombinar));
    gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
}

TeseladorAreas::~TeseladorAreas() {
    if (tess_)
        gluDeleteTess(tess_);
    triangulos_.clear();
}

void TeseladorAreas::teselaAbiertas(const Polilinea& referencia, Polilinea& a, Polilinea& b) {
    tesela(referencia, a, b, false);
}

void TeseladorAreas::teselaCerradas(const Polilinea& referencia, Polilinea& a, Polilinea& b) {
    tesela(referencia, a, b, true);
}

void TeseladorAreas::tesela(const Polilinea& referencia, Polilinea& a, Polilinea& b, bool cerradas) {
    if (!tess_)
        return;
    std::lock_guard<std::mutex> cerrojo(cerrojoTeselacion);
    estado = EstadoTeselacion{};
    estado.referencia = &referencia;
    estado.triangulos = &triangulos_;
    estado.cruces = &cruces_;
    // The section plane: with the normal left to GLU, outlines at different
    // elevations (a measured profile and the design outline at 0) would be
    // projected on a plane of GLU's choosing, or not tessellated at all.
    gluTessNormal(tess_, 0, 0, 1);
    gluTessBeginPolygon(tess_, nullptr);
    gluTessBeginContour(tess_);
    anadeContorno(tess_, a, false);
    if (cerradas) {
        gluTessEndContour(tess_);
        gluTessBeginContour(tess_);
    }
    anadeContorno(tess_, b, !cerradas);
    gluTessEndContour(tess_);
    gluTessEndPolygon(tess_);
    estado = EstadoTeselacion{};
}

double TeseladorAreas::suma(bool dentro) const {
    double total = 0;
    for (const Triangulo& t : triangulos_) {
        if (t.dentro != dentro)
            continue;
        total += std::fabs((t.v[1][0] - t.v[0][0]) * (t.v[2][1] - t.v[0][1]) -
                           (t.v[1][1] - t.v[0][1]) * (t.v[2][0] - t.v[0][0])) /
                 2;
    }
    return total;
}

double TeseladorAreas::getAreaDentro() const { return suma(true); }
double TeseladorAreas::getAreaFuera() const { return suma(false); }

}  // namespace galerix
