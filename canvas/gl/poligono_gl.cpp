#include "canvas/gl/contexto.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/utilidades_gl.h"

#include <GL/gl.h>

#include <cmath>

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

}  // namespace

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
    gl_.marcaPendiente();
    // Without arcs the outline is the vertices themselves: a long profile's
    // strip is made from them, without a copy.
    bool curvas = false;
    for (int i = 0; i < getNumPuntos() && !curvas; ++i)
        curvas = getCurvatura(i) != 0.0;
    if (!curvas && rellenaFranja(Puntos::puntos()))
        return;
    std::vector<Punto3D> puntos, medios;
    discretiza(1.0, puntos, medios);
    if (rellenaFranja(puntos))
        return;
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
    // tessellation of a long profile takes seconds): b's corner, each point
    // of the line with its foot on the base, a's corner.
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
    primitivas_.push_back({GL_TRIANGLE_STRIP, verticesRelleno_.size()});
    verticesRelleno_.reserve(2 * linea + 2);
    verticesRelleno_.push_back(inicio);
    for (size_t i = 0; i < linea; ++i) {
        verticesRelleno_.push_back(puntos[i]);
        verticesRelleno_.push_back(Punto3D(puntos[i].x, inicio.y, puntos[i].z));
    }
    verticesRelleno_.push_back(fin);
    return true;
}

double PoligonoGL::getAreaRelleno() const {
    const auto area = [](const Punto3D& a, const Punto3D& b, const Punto3D& c) {
        return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
    };
    double total = 0.0;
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
