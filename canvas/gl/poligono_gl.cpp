

#include "canvas/gl/contexto.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/utilidades_gl.h"
#include "platform/paralelo.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The tessellator's callbacks find the polygon being tessellated here: one
// polygon tessellates at a time, on the GUI thread. The primitives it gives
// are kept by the polygon (no GL call is made while tessellating) and sent
// again, as they came, whenever the fill is compiled.
struct TeselaPoligono {
    PoligonoGL* poligono = nullptr;
    GLenum tipo = GL_TRIANGLES;
    std::vector<Punto3D> recibidos;  // vertices of the current primitive
    std::vector<std::unique_ptr<std::array<double, 3>>> combinados;

    static TeselaPoligono& actual() {
        static TeselaPoligono t;
        return t;
    }

    void anadeTriangulo(const Punto3D& a, const Punto3D& b, const Punto3D& c) {
        TrianguloPoligono t;
        const double z = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Stored clockwise seen from +Z.
        t.vertices[0] = a;
        t.vertices[1] = z >= 0.0 ? c : b;
        t.vertices[2] = z >= 0.0 ? b : c;
        poligono->triangulos_.push_back(t);
    }

    void empieza(GLenum t) {
        tipo = t;
        recibidos.clear();
        poligono->primitivas_.push_back({t, poligono->verticesRelleno_.size()});
    }

    void recibe(const Punto3D& p) {
        poligono->verticesRelleno_.push_back(p);
        recibidos.push_back(p);
        const size_t n = recibidos.size();
        switch (tipo) {
        case GL_TRIANGLES:
            if (n % 3 == 0)
                anadeTriangulo(recibidos[n - 3], recibidos[n - 2], recibidos[n - 1]);
            break;
        case GL_TRIANGLE_STRIP:
            if (n >= 3) {
                // Every other triangle of a strip is reversed to keep one winding.
                if (n % 2 == 1)
                    anadeTriangulo(recibidos[n - 3], recibidos[n - 2], recibidos[n - 1]);
                else
                    anadeTriangulo(recibidos[n - 2], recibidos[n - 3], recibidos[n - 1]);
            }
            break;
        case GL_TRIANGLE_FAN:
            if (n >= 3)
                anadeTriangulo(recibidos[0], recibidos[n - 2], recibidos[n - 1]);
            break;
        default: break;
        }
    }
};

namespace {

void GLAPIENTRY inicio(GLenum tipo) { TeselaPoligono::actual().empieza(tipo); }

void GLAPIENTRY vertice(void* datos) {
    const double* v = static_cast<const double*>(datos);
    TeselaPoligono::actual().recibe(Punto3D(v[0], v[1], v[2]));
}

void GLAPIENTRY fin() {}

void GLAPIENTRY combina(GLdouble coordenadas[3], void* [4], GLfloat[4], void** salida) {
    auto registro = std::make_unique<std::array<double, 3>>();
    (*registro)[0] = coordenadas[0];
    (*registro)[1] = coordenadas[1];
    (*registro)[2] = coordenadas[2];
    *salida = registro->data();
    TeselaPoligono::actual().combinados.push_back(std::move(registro));
}

using CallbackGLU = void(GLAPIENTRY*)();

// A strip of fewer vertices is always sent whole (a long profile's fill in
// pieces of some sixteen thousand points is cut to what lights pixels).
constexpr size_t kMinimoRecorte = 1u << 14;
// The vertices sent at a time when a strip goes whole (even: every piece
// starts on a triangle of the strip's own winding).
constexpr size_t kTrozo = 1u << 16;

// Whether some pixel centre k + 0.5 with a <= k < b lies in [lo, hi]; true
// when a bound is not a number.
bool hayCentro(double lo, double hi, double a, double b) {
    if (!(lo <= hi))
        return true;
    return std::max(std::ceil(lo - 0.5), a) <= std::min(std::floor(hi - 0.5), b - 1.0);
}

}  // namespace

bool PoligonoGL::leeMapaVentana(MapaVentana& mapa, double xMaximo, double yMaximo) {
    GLint lista = 0, modo = 0, muestras = 0;
    GLint relleno[2] = {0, 0};
    glGetIntegerv(GL_LIST_INDEX, &lista);
    glGetIntegerv(GL_RENDER_MODE, &modo);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &muestras);
    glGetIntegerv(GL_POLYGON_MODE, relleno);
    if (lista != 0 || modo != GL_RENDER || (muestras > 0 && glIsEnabled(GL_MULTISAMPLE)) ||
        glIsEnabled(GL_POLYGON_SMOOTH) || relleno[0] != GL_FILL || relleno[1] != GL_FILL)
        return false;
    GLdouble mv[16], pr[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, mapa.vp);
    double absoluta[16];
    for (int col = 0; col < 4; ++col)
        for (int fila = 0; fila < 4; ++fila) {
            double suma = 0.0, sumaAbsoluta = 0.0;
            for (int k = 0; k < 4; ++k) {
                suma += pr[k * 4 + fila] * mv[col * 4 + k];
                sumaAbsoluta += std::fabs(pr[k * 4 + fila]) * std::fabs(mv[col * 4 + k]);
            }
            mapa.m[col * 4 + fila] = suma;
            absoluta[col * 4 + fila] = sumaAbsoluta;
        }
    const double* c = mapa.m;
    // x from x alone, y from y alone, w = 1.
    if (!(c[4] == 0.0 && c[8] == 0.0 && c[1] == 0.0 && c[9] == 0.0 && c[3] == 0.0 && c[7] == 0.0 && c[11] == 0.0 &&
          c[15] == 1.0 && c[0] != 0.0 && c[5] != 0.0 && mapa.vp[2] > 0 && mapa.vp[3] > 0))
        return false;
    const double ancho = mapa.vp[2], alto = mapa.vp[3];
    mapa.ax = c[0] * 0.5 * ancho;
    mapa.bx = (c[12] + 1.0) * 0.5 * ancho + mapa.vp[0];
    mapa.ay = c[5] * 0.5 * alto;
    mapa.by = (c[13] + 1.0) * 0.5 * alto + mapa.vp[1];
    // A few roundings of single precision (2^-24 each) of the largest terms
    // of the matrices' product, of the vertex transform and of the viewport
    // transform, many times over, and the sub-pixel grid (1/256 of a pixel)
    // twice over.
    const double u = std::ldexp(1.0, -20);
    mapa.ex = u * ((absoluta[0] * xMaximo + absoluta[12] + 1.0) * 0.5 * ancho + std::fabs(mapa.vp[0]) + ancho) +
              1.0 / 128.0;
    mapa.ey = u * ((absoluta[5] * yMaximo + absoluta[13] + 1.0) * 0.5 * alto + std::fabs(mapa.vp[1]) + alto) +
              1.0 / 128.0;
    return std::isfinite(mapa.ax) && std::isfinite(mapa.bx) && std::isfinite(mapa.ay) && std::isfinite(mapa.by) &&
           std::isfinite(mapa.ex) && std::isfinite(mapa.ey);
}

PoligonoGL::PoligonoGL(const cad::Polilinea& modelo) : cad::Poligono(modelo) {
    creaTeselador();
    actualiza();
}

PoligonoGL::PoligonoGL(const cad::Polilinea& modelo, int regla) : cad::Poligono(modelo), regla_(regla) {
    creaTeselador();
    actualiza();
}

PoligonoGL::PoligonoGL(const PoligonoGL& otro) : cad::Poligono(otro), gl_(otro.gl_), regla_(otro.regla_) {
    creaTeselador();
    actualiza();
}

PoligonoGL::~PoligonoGL() {
    if (teselador_ != nullptr)
        gluDeleteTess(teselador_);
}

void PoligonoGL::creaTeselador() {
    teselador_ = gluNewTess();
    if (teselador_ == nullptr)
        return;
    gluTessCallback(teselador_, GLU_TESS_BEGIN, reinterpret_cast<CallbackGLU>(&inicio));
    gluTessCallback(teselador_, GLU_TESS_VERTEX, reinterpret_cast<CallbackGLU>(&vertice));
    gluTessCallback(teselador_, GLU_TESS_END, reinterpret_cast<CallbackGLU>(&fin));
    gluTessCallback(teselador_, GLU_TESS_COMBINE, reinterpret_cast<CallbackGLU>(&combina));
    gluTessProperty(teselador_, GLU_TESS_WINDING_RULE, regla_);
}

cad::Figura* PoligonoGL::clona() const { return new PoligonoGL(*this); }

void PoligonoGL::setReglaRelleno(int regla) {
    regla_ = regla;
    if (teselador_ != nullptr)
        gluTessProperty(teselador_, GLU_TESS_WINDING_RULE, regla_);
    notifica();
}

void PoligonoGL::actualiza() {
    medios_.clear();
    mediosPendientes_ = true;
    triangulos_.clear();
    primitivas_.clear();
    verticesRelleno_.clear();
    franja_ = false;
    franjaPropia_ = true;
    contornoFranja_ = std::vector<Punto3D>();
    puntosFranja_ = 0;
    vista_ = VistaFranja{};
    gl_.marcaPendiente();
    // Without arcs the outline is the vertices themselves: a long profile's
    // strip is made from them when sent, without a copy.
    bool curvas = false;
    for (int i = 0; i < getNumPuntos() && !curvas; ++i)
        curvas = getCurvatura(i) != 0.0;
    if (!curvas && rellenaFranja(Puntos::puntos()))
        return;
    std::vector<Punto3D> puntos, medios;
    discretiza(1.0, puntos, medios);
    if (rellenaFranja(puntos)) {
        franjaPropia_ = false;
        contornoFranja_ = std::move(puntos);
        return;
    }
    if (teselador_ != nullptr && puntos.size() >= 3) {
        TeselaPoligono& t = TeselaPoligono::actual();
        t.poligono = this;
        gluTessBeginPolygon(teselador_, nullptr);
        gluTessBeginContour(teselador_);
        for (Punto3D& p : puntos)
            gluTessVertex(teselador_, &p.x, &p.x);
        gluTessEndContour(teselador_);
        gluTessEndPolygon(teselador_);
        t.poligono = nullptr;
        t.recibidos.clear();
        t.combinados.clear();
    }
}

bool PoligonoGL::rellenaFranja(const std::vector<Punto3D>& puntos) {
    // A line over the stations closed by a base line under it: the points
    // strictly increasing in x, then (b, base) and (a, base) with b at or
    // after the line's last x and a at or before its first. Its fill is
    // the strip between line and base, made in one pass (a general
    // tessellation of a long profile takes seconds): a's corner, each point
    // of the line with its foot on the base, b's corner.
    const size_t n = puntos.size();
    if (n < 4)
        return false;
    const size_t linea = n - 2;
    const Punto3D& fin = puntos[n - 2];
    const Punto3D& inicio = puntos[n - 1];
    if (fin.y != inicio.y || fin.x < puntos[linea - 1].x || inicio.x > puntos[0].x)
        return false;
    for (size_t i = 0; i + 1 < linea; ++i)
        if (!(puntos[i + 1].x > puntos[i].x))
            return false;
    franja_ = true;
    puntosFranja_ = n;
    // The largest coordinates as the GL takes them, for the margins of the
    // view's map.
    xMaximoFranja_ = 0.0;
    yMaximoFranja_ = 0.0;
    for (const Punto3D& p : puntos) {
        xMaximoFranja_ = std::max(xMaximoFranja_, std::fabs(static_cast<double>(static_cast<float>(p.x))));
        yMaximoFranja_ = std::max(yMaximoFranja_, std::fabs(static_cast<double>(static_cast<float>(p.y))));
    }
    return true;
}

const std::vector<Punto3D>& PoligonoGL::contornoFranja() const {
    return franjaPropia_ ? Puntos::puntos() : contornoFranja_;
}

size_t PoligonoGL::getNumVerticesFranja() const {
    // An outline changed since the strip was made (no notice yet) sends
    // nothing until it is made again.
    if (!franja_ || contornoFranja().size() != puntosFranja_)
        return 0;
    return 2 * (puntosFranja_ - 2) + 2;
}

Punto3D PoligonoGL::verticeFranja(size_t j) const {
    const std::vector<Punto3D>& c = contornoFranja();
    const size_t n = puntosFranja_;
    if (j == 0)
        return c[n - 1];
    if (j == 2 * (n - 2) + 1)
        return c[n - 2];
    const Punto3D& p = c[(j - 1) / 2];
    return j % 2 == 1 ? p : Punto3D(p.x, c[n - 1].y, p.z);
}

void PoligonoGL::copiaFranja(size_t desde, size_t hasta, std::vector<Punto3D>& buffer) const {
    for (size_t j = desde; j < hasta; ++j)
        buffer.push_back(verticeFranja(j));
}

void PoligonoGL::emiteFranja() {
    const size_t total = getNumVerticesFranja();
    if (total < 3)
        return;
    MapaVentana mapa;
    if (total >= kMinimoRecorte && leeMapaVentana(mapa, xMaximoFranja_, yMaximoFranja_)) {
        if (!vista_.valida || std::memcmp(vista_.matriz, mapa.m, sizeof mapa.m) != 0 ||
            std::memcmp(vista_.viewport, mapa.vp, sizeof mapa.vp) != 0)
            recortaFranja(mapa);
        if (vista_.vertices.empty())
            return;
        emiteTramos(GL_TRIANGLE_STRIP, vista_.vertices.data(), vista_.tramos);
        return;
    }
    // The whole strip, a piece at a time through a buffer; each piece
    // starts on an even vertex and repeats the last two of the one before,
    // so the GL gets the strip's own triangles.
    std::vector<Punto3D> buffer;
    buffer.reserve(std::min(total, kTrozo));
    for (size_t desde = 0; desde + 2 < total; desde += kTrozo - 2) {
        const size_t hasta = std::min(desde + kTrozo, total);
        buffer.clear();
        copiaFranja(desde, hasta, buffer);
        emiteVertices(GL_TRIANGLE_STRIP, buffer.data(), buffer.size());
        if (hasta == total)
            break;
    }
}

void PoligonoGL::recortaFranja(const MapaVentana& m) {
    // A triangle of the strip that covers no pixel centre, wherever the
    // GL's rounding may put its vertices, lights no pixel: left out. The
    // others are sent as runs of the strip, each starting on an even
    // triangle (the strip's own winding), so each triangle sent is one of
    // the strip's, as the GL would have made it.
    vista_ = VistaFranja{};
    std::memcpy(vista_.matriz, m.m, sizeof m.m);
    std::memcpy(vista_.viewport, m.vp, sizeof m.vp);
    vista_.valida = true;
    const size_t triangulos = getNumVerticesFranja() - 2;
    const double x0 = m.vp[0] - 1.0, x1 = m.vp[0] + m.vp[2] + 1.0;
    const double y0 = m.vp[1] - 1.0, y1 = m.vp[1] + m.vp[3] + 1.0;
    // Window x and y of vertex j, as verticeFranja makes it.
    const Punto3D* c = contornoFranja().data();
    const size_t n = puntosFranja_;
    const size_t ultimo = 2 * (n - 2) + 1;
    const double yBase = m.ay * static_cast<double>(static_cast<float>(c[n - 1].y)) + m.by;
    const auto ventana = [&m, c, n, ultimo, yBase](size_t j) {
        const Punto3D& p = j == 0 ? c[n - 1] : j == ultimo ? c[n - 2] : c[(j - 1) / 2];
        const double x = m.ax * static_cast<double>(static_cast<float>(p.x)) + m.bx;
        if (j != 0 && j != ultimo && j % 2 == 0)
            return std::pair<double, double>(x, yBase);
        return std::pair<double, double>(x, m.ay * static_cast<double>(static_cast<float>(p.y)) + m.by);
    };
    using Tramos = std::vector<std::pair<size_t, size_t>>;  // triangles [primero, fin)
    const size_t bloques = std::min<size_t>(64, (triangulos + kTrozo - 1) / kTrozo);
    std::vector<Tramos> partes(bloques);
    plataforma::enParalelo(
        bloques,
        [&](size_t b0, size_t b1) {
            for (size_t b = b0; b < b1; ++b) {
                const size_t t0 = triangulos * b / bloques, t1 = triangulos * (b + 1) / bloques;
                Tramos& tramos = partes[b];
                std::pair<double, double> v0 = ventana(t0), v1 = ventana(t0 + 1);
                for (size_t t = t0; t < t1; ++t) {
                    const std::pair<double, double> v2 = ventana(t + 2);
                    const double xMin = std::min({v0.first, v1.first, v2.first});
                    const double xMax = std::max({v0.first, v1.first, v2.first});
                    const double yMin = std::min({v0.second, v1.second, v2.second});
                    const double yMax = std::max({v0.second, v1.second, v2.second});
                    v0 = v1;
                    v1 = v2;
                    if (!hayCentro(xMin - m.ex, xMax + m.ex, x0, x1) || !hayCentro(yMin - m.ey, yMax + m.ey, y0, y1))
                        continue;
                    const size_t primero = t & ~static_cast<size_t>(1);
                    if (!tramos.empty() && tramos.back().second >= primero)
                        tramos.back().second = t + 1;
                    else
                        tramos.emplace_back(primero, t + 1);
                }
            }
        },
        1);
    Tramos unidos;
    for (const Tramos& parte : partes)
        for (const auto& tramo : parte) {
            if (!unidos.empty() && unidos.back().second >= tramo.first)
                unidos.back().second = std::max(unidos.back().second, tramo.second);
            else
                unidos.push_back(tramo);
        }
    for (const auto& [primero, fin] : unidos) {
        vista_.tramos.emplace_back(vista_.vertices.size(), fin - primero + 2);
        copiaFranja(primero, fin + 2, vista_.vertices);
    }
}

double PoligonoGL::getAreaRelleno() const {
    const auto area = [](const Punto3D& a, const Punto3D& b, const Punto3D& c) {
        return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
    };
    double total = 0.0;
    const size_t franja = getNumVerticesFranja();
    for (size_t k = 0; k + 2 < franja; ++k)
        total += area(verticeFranja(k), verticeFranja(k + 1), verticeFranja(k + 2));
    for (size_t i = 0; i < primitivas_.size(); ++i) {
        const size_t desde = primitivas_[i].desde;
        const size_t hasta = i + 1 < primitivas_.size() ? primitivas_[i + 1].desde : verticesRelleno_.size();
        const Punto3D* v = verticesRelleno_.data();
        for (size_t k = desde; k + 2 < hasta; ++k) {
            switch (primitivas_[i].tipo) {
            case GL_TRIANGLES:
                if ((k - desde) % 3 == 0)
                    total += area(v[k], v[k + 1], v[k + 2]);
                break;
            case GL_TRIANGLE_STRIP: total += area(v[k], v[k + 1], v[k + 2]); break;
            case GL_TRIANGLE_FAN: total += area(v[desde], v[k + 1], v[k + 2]); break;
            default: break;
            }
        }
    }
    return total;
}

void PoligonoGL::emiteRelleno() {
    if (franja_) {
        emiteFranja();
        return;
    }
    for (size_t i = 0; i < primitivas_.size(); ++i) {
        const size_t fin = i + 1 < primitivas_.size() ? primitivas_[i + 1].desde : verticesRelleno_.size();
        emiteVertices(primitivas_[i].tipo, verticesRelleno_.data() + primitivas_[i].desde, fin - primitivas_[i].desde);
    }
}

void PoligonoGL::dibuja(ContextoDibujo* ctx) {
    dibujaConLista(
        gl_, *this, ctx,
        [this] {
            glColor3f(0.0f, 1.0f, 0.0f);
            for (const Punto3D& p : puntos())
                dibujaMarcador(p, 1);
            if (getFlags() & cad::FIGURA_CURVADA) {
                // The midpoints serve these markers alone: worked out on
                // first use after a change.
                if (mediosPendientes_) {
                    std::vector<Punto3D> discretos;
                    medios_.clear();
                    discretiza(1.0, discretos, medios_);
                    mediosPendientes_ = false;
                }
                for (const Punto3D& m : medios_)
                    dibujaMarcador(m, 2);
            }
            if (getNumPuntos() > 0) {
                const Punto3D& p0 = getPunto(0);
                dibujaMarcador(Punto3D(p0.x - 0.25, p0.y + 0.25, p0.z), 11);
            }
            glColor3f(1.0f, 1.0f, 0.0f);
            for (int i : getSeleccion())
                if (i >= 0 && i < getNumPuntos())
                    dibujaMarcador(getPunto(i), 3);
        },
        [] {}, [this] { emiteRelleno(); });
}

void PoligonoGL::dibujaSeleccion() {}
