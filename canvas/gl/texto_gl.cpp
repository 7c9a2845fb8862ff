#include "canvas/gl/texto_gl.h"

#include "canvas/gl/contexto.h"
#include "roadlib/angulos.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int32_t MIDE_ANCHO = 0x1;
constexpr int32_t MIDE_ALTO = 0x2;

// The font's advance of a line is the sum, in single precision and in
// order, of each character's advance to the next one (kerning included).
// For lines of one-byte characters those pairs are asked of the font once
// and kept (per font object and size), so that the many texts of a long
// drawing are measured without going through the font every time; the sum
// is made the same way, so the width is the font's to the bit.
// Screen-size texts are measured on several threads at once (the
// screen-text pass): the font itself is asked under a lock, the pairs kept
// are read without one. (Their font, the pixmap font, makes its glyphs
// without GL; the polygon font makes display lists, so texts in drawing
// units are measured on the thread that draws.)
struct ParesFuente {
    ParesFuente(FTFont* f, unsigned int t) : fuente(f), tamano(t) {
        for (auto& v : avance)
            v.store(std::nanf(""), std::memory_order_relaxed);
    }
    FTFont* const fuente;
    const unsigned int tamano;
    std::atomic<float> avance[128 * 128];  // [a * 128 + b], NaN until asked
};

std::mutex& cierreFuentes() {
    static std::mutex cierre;
    return cierre;
}

// The tables of the fonts in use, until the fonts go.
constexpr size_t TABLAS = 8;
std::atomic<ParesFuente*> tablas[TABLAS];

// The table of the font at its size; null when the tables are all taken
// (the line is then measured by the font).
ParesFuente* paresDe(FTFont* fuente) {
    const unsigned int tamano = fuente->FaceSize();
    for (auto& t : tablas) {
        ParesFuente* p = t.load(std::memory_order_acquire);
        if (p == nullptr)
            break;
        if (p->fuente == fuente && p->tamano == tamano)
            return p;
    }
    const std::lock_guard<std::mutex> cierre(cierreFuentes());
    for (auto& t : tablas) {
        ParesFuente* p = t.load(std::memory_order_acquire);
        if (p == nullptr) {
            p = new ParesFuente(fuente, tamano);  // kept while the fonts live
            t.store(p, std::memory_order_release);
            return p;
        }
        if (p->fuente == fuente && p->tamano == tamano)
            return p;
    }
    return nullptr;
}

double avance(FTFont* fuente, const std::string& linea) {
    if (fuente == nullptr)
        return 0.0;
    bool unByte = true;
    for (const char c : linea)
        unByte = unByte && static_cast<unsigned char>(c) < 0x80;
    ParesFuente* tabla = unByte ? paresDe(fuente) : nullptr;
    if (tabla == nullptr) {
        const std::lock_guard<std::mutex> cierre(cierreFuentes());
        return fuente->Advance(linea.c_str());
    }
    float total = 0.0f;
    for (size_t i = 0; i < linea.size(); ++i) {
        const auto a = static_cast<unsigned char>(linea[i]);
        if (a == 0)
            break;  // where the font's own reading of the line ends
        const auto b = i + 1 < linea.size() ? static_cast<unsigned char>(linea[i + 1]) : 0;
        std::atomic<float>& par = tabla->avance[a * 128u + b];
        float v = par.load(std::memory_order_relaxed);
        if (std::isnan(v)) {
            const char texto[3] = {static_cast<char>(a), static_cast<char>(b), '\0'};
            const std::lock_guard<std::mutex> cierre(cierreFuentes());
            v = fuente->Advance(texto, 1);
            par.store(v, std::memory_order_relaxed);
        }
        total += v;
    }
    return total;
}

double altoLinea(FTFont* fuente) { return fuente == nullptr ? 0.0 : fuente->LineHeight(); }

void dibujaLinea(FTFont* fuente, const std::string& linea) {
    if (fuente != nullptr)
        fuente->Render(linea.c_str());
}

// The triangles the font draws for a line, in the font's units, read back
// through GL feedback (x, y, s, t per vertex). The view maps the font's
// units to window units by a power of two with the window origin at the
// viewport's centre, so the read-back coordinates are exact. False when the
// GL gave nothing usable.
bool capturaLinea(FTFont* fuente, const std::string& linea, std::vector<float>& salida) {
    salida.clear();
    if (fuente == nullptr)
        return false;
    GLint maximo[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maximo);
    GLint lado = 1;
    while (2 * lado <= std::min(maximo[0], maximo[1]) && lado < 16384)
        lado *= 2;
    const double extension = std::max(std::fabs(avance(fuente, linea)), altoLinea(fuente)) + 2.0;
    double L = 1.0;
    while (L < extension && L < 1e9)
        L *= 2.0;
    const double escala = L / (0.5 * lado);  // font units per window unit

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(-lado / 2, -lado / 2, lado, lado);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-L, L, -L, L, -1.0, 1.0);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    constexpr int POR_VERTICE = 11;  // x y z, r g b a, s t r q
    std::vector<GLfloat> buffer(std::max<size_t>(4096, linea.size() * 8192));
    GLint n = -1;
    for (int intento = 0; intento < 6 && n < 0; ++intento) {
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        fuente->Render(linea.c_str());
        n = glRenderMode(GL_RENDER);
        if (n < 0)
            buffer.resize(buffer.size() * 4);
    }
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    if (n < 0)
        return false;

    const auto vertice = [&](GLint i) {
        const GLfloat* v = buffer.data() + i;
        salida.push_back(static_cast<float>(v[0] * escala));
        salida.push_back(static_cast<float>(v[1] * escala));
        salida.push_back(v[7]);
        salida.push_back(v[8]);
    };
    for (GLint i = 0; i < n;) {
        const GLfloat token = buffer[static_cast<size_t>(i)];
        if (token == GL_POLYGON_TOKEN) {
            const GLint k = static_cast<GLint>(buffer[static_cast<size_t>(i) + 1]);
            const GLint primero = i + 2;
            if (k < 3 || primero + k * POR_VERTICE > n)
                return false;
            // A polygon cut by the view would have more corners: a fan.
            for (GLint j = 1; j + 1 < k; ++j) {
                vertice(primero);
                vertice(primero + j * POR_VERTICE);
                vertice(primero + (j + 1) * POR_VERTICE);
            }
            i = primero + k * POR_VERTICE;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 2;
        } else {
            return false;  // the font drew something other than polygons
        }
    }
    return true;
}

// A line's triangles in the font's units, with their texture coordinates,
// as the font sends them.
void emiteTriangulos(const std::vector<float>& v) {
    glBegin(GL_TRIANGLES);
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        glTexCoord2f(v[i + 2], v[i + 3]);
        glVertex3f(v[i], v[i + 1], 0.0f);
    }
    glEnd();
}

}  // namespace

void olvidaParesDeFuentes() {
    const std::lock_guard<std::mutex> cierre(cierreFuentes());
    for (auto& t : tablas)
        delete t.exchange(nullptr, std::memory_order_acq_rel);
}

// --- TextoGL ---

TextoGL::TextoGL() { setAltura(1.0); }

TextoGL::TextoGL(const cad::Texto& modelo) : cad::Texto(modelo) {}

TextoGL::TextoGL(const Punto3D& punto, const std::string& texto, double altura, int32_t alineacion)
    : cad::Texto(punto, texto, altura, alineacion) {}

TextoGL::TextoGL(const TextoGL& otro) : cad::Texto(otro), gl_(otro.gl_) {}

cad::Figura* TextoGL::clona() const { return new TextoGL(*this); }

double TextoGL::getAltoLinea() const {
    return altoLinea(esPantalla() ? FiguraGL::fuentePixmap() : FiguraGL::fuentePoligono());
}

double TextoGL::getAlto() const {
    const int32_t marca = getMarcaMedida();
    if (marca & MIDE_ALTO) {
        alto_ = getAltoLinea() * std::max<size_t>(getLineas().size(), 1);
        const_cast<TextoGL*>(this)->setMarcaMedida(marca & ~MIDE_ALTO);
    }
    return alto_;
}

double TextoGL::getAncho() const {
    const int32_t marca = getMarcaMedida();
    if (marca & MIDE_ANCHO) {
        FTFont* fuente = esPantalla() ? FiguraGL::fuentePixmap() : FiguraGL::fuentePoligono();
        double maximo = 0.0;
        for (const std::string& linea : getLineas())
            maximo = std::max(maximo, avance(fuente, linea));
        ancho_ = maximo * getAltura();
        const_cast<TextoGL*>(this)->setMarcaMedida(marca & ~MIDE_ANCHO);
    }
    return ancho_;
}

void TextoGL::dibuja(ContextoDibujo* ctx) {
    if (esPantalla())
        dibujaPantalla(ctx);
    else
        dibujaMundo(ctx);
}

void TextoGL::dibujaMundo(ContextoDibujo* ctx) {
    const double P = FiguraGL::tamanoPixel;
    if (5.0 * P > getAltura())
        return;
    const double k = getAlturaPixels() != 0 ? getAlturaPixels() / gl_.tamanoFuente : getAltura();
    const Punto3D I = getPuntoReferencia();
    // Texts wholly outside the visible plan window are not sent to GL; the
    // circle used holds every line whatever the angle and alignment.
    if (ctx->modo == ContextoDibujo::DIBUJO && ctx->ventana.esValido() && !FiguraGL::compilandoLote()) {
        const double n = static_cast<double>(std::max<size_t>(getLineas().size(), 1));
        const double radio = k * (getAncho() / getAltura() + n * altoLinea(FiguraGL::fuentePoligono()) + 1.0);
        const Rectangulo& v = ctx->ventana;
        if (I.x + radio < v.xmin || I.x - radio > v.xmax || I.y + radio < v.ymin || I.y - radio > v.ymax)
            return;
    }
    FTFont* fuente = FiguraGL::fuentePoligono();
    gl_.iniciaDibujo(ctx->modo, this, getTipo(), colorDibujo(*this, ctx));
    // In a compiled group the begin step saves no matrix: this text does;
    // and the group's caller turns lighting and face culling off once.
    const bool lote = FiguraGL::compilandoLote();
    if (lote) {
        glPushMatrix();
    } else {
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
    }
    glTranslated(I.x, I.y, I.z);
    glRotated(getAngulo(), 0.0, 0.0, 1.0);
    glScalef(static_cast<float>(k), static_cast<float>(k), static_cast<float>(k));
    // In a compiled group each line is one primitive of the font's own
    // triangles, under the same matrices: the GL draws the same fragments.
    const bool triangulos = lote && ctx->modo == ContextoDibujo::DIBUJO && geometriaLista();
    const double alto = altoLinea(fuente);
    const std::vector<std::string>& lineas = getLineas();
    for (size_t i = 0; i < lineas.size(); ++i) {
        const double a = avance(fuente, lineas[i]);
        const double dx = getAlineacion() == 1 ? a * 0.5 : getAlineacion() == 2 ? a : 0.0;
        glTranslated(-dx, 0.0, 0.0);
        if (triangulos)
            emiteTriangulos(geometria_[i].vertices);
        else
            dibujaLinea(fuente, lineas[i]);
        glTranslated(dx, alto, 0.0);
    }
    if (lote)
        glPopMatrix();
    gl_.terminaDibujo(ctx->modo);
}

void TextoGL::preparaGeometria() {
    const std::vector<std::string>& lineas = getLineas();
    geometria_.resize(lineas.size());
    for (size_t i = 0; i < lineas.size(); ++i) {
        GeometriaLinea& g = geometria_[i];
        if (g.leida && g.texto == lineas[i])
            continue;
        g.leida = capturaLinea(FiguraGL::fuentePoligonoInmediata(), lineas[i], g.vertices);
        g.texto = lineas[i];
    }
}

bool TextoGL::geometriaLista() const {
    const std::vector<std::string>& lineas = getLineas();
    if (geometria_.size() != lineas.size())
        return false;
    for (size_t i = 0; i < lineas.size(); ++i)
        if (!geometria_[i].leida || geometria_[i].texto != lineas[i])
            return false;
    return true;
}

void TextoGL::dibujaPantalla(ContextoDibujo* ctx) {
    const double F = gl_.tamanoFuente;
    const double P = FiguraGL::tamanoPixel;
    const double s = ctx->tamanoPixel;
    const double a = getAngulo() * angulos::PI_EXACTO / 180.0;
    const Punto3D u(std::cos(a), std::sin(a), 0.0), v(-std::sin(a), std::cos(a), 0.0);
    const Punto3D I = getPuntoReferencia();
    const double d = getSeparacionPixels();
    const size_t n = getLineas().size();

    gl_.iniciaDibujo(ctx->modo, this, getTipo(), colorDibujo(*this, ctx));
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    Punto3D A = I + u * (d * s), B = I - u * (d * s);
    const ColorRGBA color(colorDibujo(*this, ctx));
    glColor3ub(color.getR(), color.getG(), color.getB());
    glBegin(GL_LINES);
    glVertex3d(A.x, A.y, A.z);
    glVertex3d(B.x, B.y, B.z);
    glEnd();

    bool desplaza = true;
    double t = 0.0;
    switch (getAlineacionVertical()) {
    case 0: t = n > 1 ? static_cast<double>(n) : 0.5; break;
    case 1: t = n > 1 ? 0.5 * n - 0.5 : -0.5; break;
    case 2: t = -1.0; break;
    default: desplaza = false; break;
    }
    if (desplaza) {
        A += v * (F * t * s);
        B += v * (F * t * s);
    }
    glEnable(GL_TEXTURE_2D);
    const Punto3D& origen = getAlineacion() == 2 ? B : A;
    glTranslated(origen.x, origen.y, origen.z);
    glRotated(getAngulo(), 0.0, 0.0, 1.0);
    const double k = getAlturaPixels() != 0 ? getAlturaPixels() / F : getAltura();
    glScalef(static_cast<float>(k), static_cast<float>(k), static_cast<float>(k));
    glScalef(static_cast<float>(P), static_cast<float>(P), static_cast<float>(P));
    FTFont* medida = FiguraGL::fuentePoligono();
    FTFont* fuente = FiguraGL::fuenteTextura();
    const double alto = altoLinea(medida);
    for (const std::string& linea : getLineas()) {
        const double adv = avance(medida, linea);
        const double dx = getAlineacion() == 1 ? adv * F * 0.5 : getAlineacion() == 2 ? adv * F : 0.0;
        glPushMatrix();
        glTranslated(-dx, 0.0, 0.0);
        dibujaLinea(fuente, linea);
        glPopMatrix();
        glTranslated(0.0, -alto * F, 0.0);
    }
    gl_.terminaDibujo(ctx->modo);

    if (getMarco()) {
        Punto2D c[4];
        calculaEsquinasPantalla(P, c);
        glBegin(GL_LINE_STRIP);
        glVertex3d(c[0].x, c[0].y, 0.0);
        glVertex3d(c[1].x, c[1].y, 0.0);
        glVertex3d(c[3].x, c[3].y, 0.0);
        glVertex3d(c[2].x, c[2].y, 0.0);
        glVertex3d(c[0].x, c[0].y, 0.0);
        glEnd();
    }
}

// --- Texto2DGL ---

Texto2DGL::Texto2DGL() { setAltura(12.0); }

Texto2DGL::Texto2DGL(const Texto2DGL& otro) : cad::Texto(otro), gl_(otro.gl_) {
    gl_.puntos[1] = otro.getPuntoReferencia();
}

cad::Figura* Texto2DGL::clona() const { return new Texto2DGL(*this); }

void Texto2DGL::dibuja(ContextoDibujo* ctx) {
    gl_.iniciaDibujo(ctx->modo, this, getTipo(), colorDibujo(*this, ctx));
    FTFont* fuente = FiguraGL::fuentePixmap();
    if (fuente != nullptr)
        fuente->FaceSize(static_cast<unsigned>(std::max(1.0, getAltura())), 72);
    FiguraGL::calculaTamanoPixel(ctx->ancho, ctx->alto);
    const Punto3D I = getPuntoReferencia();
    const double alto = altoLinea(fuente);
    const std::vector<std::string>& lineas = getLineas();
    for (size_t i = 0; i < lineas.size(); ++i) {
        glRasterPos3d(I.x, I.y - alto * static_cast<double>(i) * FiguraGL::tamanoPixel, I.z);
        dibujaLinea(fuente, lineas[i]);
    }
    gl_.terminaDibujo(ctx->modo);
}

void Texto2DGL::traslada(const Punto3D& v) {
    cad::Texto::traslada(v);
    gl_.puntos[1] = gl_.puntos[1] + v;
}

void Texto2DGL::calculaLimites(Punto3D& min, Punto3D& max) const { min = max = getPuntoReferencia(); }

double Texto2DGL::getAlto() const {
    return altoLinea(FiguraGL::fuentePixmap()) * std::max<size_t>(getLineas().size(), 1);
}

double Texto2DGL::getAncho() const {
    if (getLineas().empty())
        return -DBL_MAX;
    double maximo = 0.0;
    for (const std::string& linea : getLineas())
        maximo = std::max(maximo, avance(FiguraGL::fuentePixmap(), linea));
    return maximo;
}
