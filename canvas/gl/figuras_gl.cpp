/*
 * Draws points, segments, line sets, polylines, circles and arcs through OpenGL, and sends them
 * again under selection names for picking. Each class adds an embedded FiguraGL to its model
 * class, and the context's mode chooses between drawing and picking inside the iniciaDibujo and
 * terminaDibujo pair. Plain points, polylines, circles and arcs replay display lists, so actualiza
 * has to follow a change of shape; segments and line sets send their vertices at each call. In
 * picking, names for parts go above the figure and its type, and each branch must pop what it
 * pushed.
 */
#include "canvas/gl/figuras_gl.h"

#include "canvas/gl/contexto.h"
#include "canvas/gl/nombres_gl.h"
#include "canvas/gl/utilidades_gl.h"

#include <GL/gl.h>

namespace {

// Marker of each point style; styles outside the table draw as style 0.
constexpr int MARCADOR_ESTILO[6] = {0, 1, 3, 4, 5, 8};

int estiloPuntoValido(int estilo) { return estilo >= 0 && estilo <= 5 ? estilo : 0; }

void vertice(const Punto3D& p) { glVertex3d(p.x, p.y, p.z); }
// Sends single precision, where neighbouring values near 500000 are 0.03125 apart; vertice passes
// doubles instead.
void verticeF(const Punto3D& p) {
    glVertex3f(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

// One primitive per point, because glLoadName is not allowed between glBegin and glEnd and callers
// change the name from one point to the next.
void punto(const Punto3D& p) {
    glBegin(GL_POINTS);
    vertice(p);
    glEnd();
}

bool seleccionada(const cad::Figura& f) { return (f.getFlags() & cad::FIGURA_SELECCIONADA) != 0; }

// Whether a figure that can give its colour inside its own primitive does:
// only while a run's list is compiled, and not when selected (then it is
// drawn stippled, its colour set before).
bool colorEnLaLinea(const cad::Figura& f) { return FiguraGL::compilandoLote() && !seleccionada(f); }

// Pattern bits are taken lowest first and each lasts two pixels, so 0xAAAA gives two off, two on.
// The caller has to disable the stipple.
void iniciaPunteado() {
    glLineStipple(2, 0xAAAA);
    glEnable(GL_LINE_STIPPLE);
}

void verde() { glColor3f(0.0f, 1.0f, 0.0f); }

}  // namespace

// The common frame of polylines, circles and arcs: marcadores runs for a selected figure, nombres
// in picking. geometria may be recorded in the figure's own list, so it must not depend on
// anything that changes without actualiza; the selection stipple is set out here so that selecting
// a figure needs no new list.
void dibujaConLista(FiguraGL& gl, cad::Figura& figura, ContextoDibujo* ctx, const std::function<void()>& marcadores,
                    const std::function<void()>& nombres, const std::function<void()>& geometria,
                    bool colorEnGeometria) {
    gl.iniciaDibujo(ctx->modo, &figura, figura.getTipo(), colorDibujo(figura, ctx),
                    colorEnGeometria && colorEnLaLinea(figura));
    FiguraGL::desactivaLuces();
    if (ctx->modo == ContextoDibujo::DIBUJO) {
        const bool marcada = seleccionada(figura);
        if (marcada)
            iniciaPunteado();
        gl.llamaLista(geometria);
        if (marcada) {
            marcadores();
            // Turned off by hand because a batch has no glPopAttrib to restore it. It is still on
            // while the markers are drawn.
            glDisable(GL_LINE_STIPPLE);
        }
    } else if (ctx->modo == ContextoDibujo::SELECCION) {
        nombres();
    }
    gl.terminaDibujo(ctx->modo);
}

// --- PuntosGL ---

PuntosGL::PuntosGL(int capacidad) : cad::Puntos(capacidad) {}

PuntosGL::PuntosGL(const cad::Puntos& modelo) : cad::Puntos(modelo) {}

// listaSeleccion_ is not taken from otro, so the two objects do not both delete one list.
PuntosGL::PuntosGL(const PuntosGL& otro) : cad::Puntos(otro), gl_(otro.gl_) {}

PuntosGL::~PuntosGL() {
    if (listaSeleccion_ != 0)
        glDeleteLists(listaSeleccion_, 1);
}

cad::Figura* PuntosGL::clona() const { return new PuntosGL(*this); }

// The points and the selected points are compiled separately, so both are marked stale; without
// this call either list would replay its old contents.
void PuntosGL::actualiza() {
    gl_.marcaPendiente();
    seleccionPendiente_ = true;
}

void PuntosGL::emitePuntos() {
    glBegin(GL_POINTS);
    for (const Punto3D& p : puntos())
        verticeF(p);
    glEnd();
}

void PuntosGL::emiteSeleccion() {
    glBegin(GL_POINTS);
    // Indices outside the points are skipped: with three points, a selection of 1 and 5 sends
    // point 1 alone.
    for (int i : getSeleccion())
        if (i >= 0 && i < getNumPuntos())
            verticeF(getPunto(i));
    glEnd();
}

void PuntosGL::llamaSeleccion() {
    // A list cannot be started while another compiles, so the points go straight into the batch.
    // The pending flag is left as it was, for the next draw outside a batch.
    if (FiguraGL::compilandoLote()) {
        emiteSeleccion();
        return;
    }
    // A stale list is deleted first; if the selection is now empty, no new one is made and nothing
    // is called.
    if (seleccionPendiente_ && listaSeleccion_ != 0) {
        glDeleteLists(listaSeleccion_, 1);
        listaSeleccion_ = 0;
    }
    seleccionPendiente_ = false;
    if (listaSeleccion_ == 0 && !getSeleccion().empty()) {
        listaSeleccion_ = glGenLists(1);
        glNewList(listaSeleccion_, GL_COMPILE);
        emiteSeleccion();
        glEndList();
    }
    if (listaSeleccion_ != 0)
        glCallList(listaSeleccion_);
}

void PuntosGL::dibuja(ContextoDibujo* ctx) {
    gl_.iniciaDibujo(ctx->modo, this, getTipo(), colorDibujo(*this, ctx));
    FiguraGL::desactivaLuces();
    if (ctx->modo == ContextoDibujo::DIBUJO) {
        const int estilo = estiloPuntoValido(getEstiloPunto());
        // Style 0 replays plain points from the list. The other styles send a marker for each
        // point at every draw: style 5 uses marker 8.
        if (estilo == 0) {
            gl_.llamaLista([this] { emitePuntos(); });
        } else {
            for (const Punto3D& p : puntos())
                dibujaMarcador(p, MARCADOR_ESTILO[estilo]);
        }
        if (!getSeleccion().empty()) {
            // Point size is not among the groups iniciaDibujo saves, and in a batch it saves none,
            // so this pair restores size and colour itself.
            glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT);
            verde();
            glPointSize(3.0f);
            llamaSeleccion();
            glPopAttrib();
        }
    } else if (ctx->modo == ContextoDibujo::SELECCION) {
        dibujaSeleccion();
    }
    gl_.terminaDibujo(ctx->modo);
}

void PuntosGL::dibujaSeleccion() {
    // The 0 is a placeholder that glLoadName replaces, so a hit reads figure, type, NOMBRE_VERT,
    // index.
    glPushName(NOMBRE_VERT);
    glPushName(0);
    for (int i = 0; i < getNumPuntos(); ++i) {
        glLoadName(static_cast<GLuint>(i));
        punto(getPunto(i));
    }
    glPopName();
    glPopName();
}

// --- SegmentoGL ---

SegmentoGL::SegmentoGL(const cad::Segmento& modelo) : cad::Segmento(modelo) {}

SegmentoGL::SegmentoGL(const SegmentoGL& otro) : cad::Segmento(otro), gl_(otro.gl_) {}

cad::Figura* SegmentoGL::clona() const { return new SegmentoGL(*this); }

void SegmentoGL::dibuja(ContextoDibujo* ctx) {
    Punto3D a, b;
    getPuntos(a, b);
    const bool marcada = seleccionada(*this);
    // In a compiled run a plain segment is one more pair of the run's lines.
    const bool enLinea = ctx->modo == ContextoDibujo::DIBUJO && colorEnLaLinea(*this);
    const uint32_t color = colorDibujo(*this, ctx);
    gl_.iniciaDibujo(ctx->modo, this, getTipo(), color, enLinea);
    FiguraGL::desactivaLuces();
    if (ctx->modo == ContextoDibujo::DIBUJO) {
        if (marcada)
            iniciaPunteado();
        glBegin(GL_LINES);
        if (enLinea)
            FiguraGL::aplicaColor(color);
        vertice(a);
        vertice(b);
        glEnd();
        if (marcada) {
            verde();
            dibujaMarcador(a, 1);
            dibujaMarcador(b, 1);
            glDisable(GL_LINE_STIPPLE);
        }
    } else if (ctx->modo == ContextoDibujo::SELECCION) {
        glPushName(NOMBRE_EDGE);
        glPushName(0);
        glBegin(GL_LINES);
        vertice(a);
        vertice(b);
        glEnd();
        // Popping the 0 leaves NOMBRE_EDGE on top, which glLoadName replaces by NOMBRE_VERT; the
        // next push adds the end, 0 or 1. The last two pops return the stack to figure and type.
        glPopName();
        glLoadName(NOMBRE_VERT);
        glPushName(0);
        punto(a);
        glLoadName(1);
        punto(b);
        glPopName();
        glPopName();
    }
    gl_.terminaDibujo(ctx->modo);
}

// --- LineasGL ---

LineasGL::LineasGL() : cad::Lineas(16) {}

LineasGL::LineasGL(const cad::Lineas& modelo) : cad::Lineas(modelo) {}

LineasGL::LineasGL(const LineasGL& otro)
    : cad::Lineas(otro), gl_(otro.gl_), nombresDeSegmentos_(otro.nombresDeSegmentos_) {}

cad::Figura* LineasGL::clona() const { return new LineasGL(*this); }

void LineasGL::dibuja(ContextoDibujo* ctx) {
    const std::vector<Punto3D>& p = puntos();
    const int n = static_cast<int>(p.size());
    gl_.iniciaDibujo(ctx->modo, this, getTipo(), colorDibujo(*this, ctx));
    FiguraGL::desactivaLuces();
    if (ctx->modo == ContextoDibujo::DIBUJO) {
        const bool marcada = seleccionada(*this);
        if (marcada)
            iniciaPunteado();
        // From the array, with no other client array of an earlier figure
        // (a text's colours or texture coordinates) left enabled.
        if (n >= 2)
            emiteVertices(GL_LINES, p.data(), static_cast<size_t>(n));
        if (!getSeleccion().empty()) {
            verde();
            for (int i : getSeleccion()) {
                // A selected index marks its own vertex and the next, each with its own bounds
                // test: -1 marks vertex 0 alone, and n - 1 marks the last vertex alone.
                if (i >= 0 && i < n)
                    dibujaMarcador(p[static_cast<size_t>(i)], 1);
                if (i + 1 >= 0 && i + 1 < n)
                    dibujaMarcador(p[static_cast<size_t>(i + 1)], 1);
            }
        }
        if (marcada)
            glDisable(GL_LINE_STIPPLE);
    } else if (ctx->modo == ContextoDibujo::SELECCION && nombresDeSegmentos_) {
        // The names SegmentoGL gives, line by line.
        for (int k = 0; k < getNumLineas(); ++k) {
            const Punto3D& a = p[static_cast<size_t>(2 * k)];
            const Punto3D& b = p[static_cast<size_t>(2 * k + 1)];
            glPushName(NOMBRE_EDGE);
            glPushName(static_cast<GLuint>(k));
            glBegin(GL_LINES);
            vertice(a);
            vertice(b);
            glEnd();
            glPopName();
            glLoadName(NOMBRE_VERT);
            glPushName(static_cast<GLuint>(2 * k));
            punto(a);
            glLoadName(static_cast<GLuint>(2 * k + 1));
            punto(b);
            glPopName();
            glPopName();
        }
    } else if (ctx->modo == ContextoDibujo::SELECCION) {
        // Here the stack is just figure, type and line number, with no part kind and no separate
        // end points to pick.
        glPushName(0);
        for (int k = 0; k < getNumLineas(); ++k) {
            glLoadName(static_cast<GLuint>(k));
            glBegin(GL_LINES);
            vertice(p[static_cast<size_t>(2 * k)]);
            vertice(p[static_cast<size_t>(2 * k + 1)]);
            glEnd();
        }
        glPopName();
    }
    gl_.terminaDibujo(ctx->modo);
}

// --- PolilineaGL ---

PolilineaGL::PolilineaGL(int capacidad) : cad::Polilinea(capacidad) {}

PolilineaGL::PolilineaGL(const cad::Polilinea& modelo) : cad::Polilinea(modelo) { actualiza(); }

PolilineaGL::PolilineaGL(const PolilineaGL& otro) : cad::Polilinea(otro), gl_(otro.gl_) { actualiza(); }

cad::Figura* PolilineaGL::clona() const { return new PolilineaGL(*this); }

void PolilineaGL::actualiza() {
    gl_.marcaPendiente();
    mediosPendientes_ = true;
}

// The reference is to the cache, whose contents are replaced by the first call after actualiza.
// The discretized line that comes with the midpoints is thrown away.
const std::vector<Punto3D>& PolilineaGL::getMedios() const {
    // The midpoints are wanted only for markers and picking: worked out on
    // first use after a change, not for every polyline of a large drawing.
    if (mediosPendientes_) {
        std::vector<Punto3D> puntos;
        medios_.clear();
        discretiza(1.0, puntos, medios_);
        mediosPendientes_ = false;
    }
    return medios_;
}

// A single non-zero curvature sends the entire line through discretiza. A null colour leaves the
// current one in force. A closed line uses GL_LINE_LOOP, which joins last to first: four straight
// vertices give four sides, where an open strip gives three.
void PolilineaGL::emiteLinea(const uint32_t* color) {
    bool curvas = false;
    for (int i = 0; i < getNumPuntos() && !curvas; ++i)
        curvas = getCurvatura(i) != 0.0;
    if (!curvas) {
        // Straight segments only: the line is the vertices themselves, sent
        // from their array.
        if (color != nullptr)
            FiguraGL::aplicaColor(*color);
        emiteVertices(esCerrada() ? GL_LINE_LOOP : GL_LINE_STRIP, puntos().data(), puntos().size());
        return;
    }
    glBegin(esCerrada() ? GL_LINE_LOOP : GL_LINE_STRIP);
    if (color != nullptr)
        FiguraGL::aplicaColor(*color);
    {
        std::vector<Punto3D> discretos, medios;
        discretiza(1.0, discretos, medios);
        for (const Punto3D& p : discretos)
            verticeF(p);
    }
    glEnd();
}

void PolilineaGL::dibuja(ContextoDibujo* ctx) {
    // The line width is set around the whole frame; the markers and names
    // do not depend on it. A run is compiled at width 1, which its plain
    // lines then need not set and reset one by one.
    const bool anchura = ctx->modo == ContextoDibujo::DIBUJO && !(FiguraGL::compilandoLote() && getGrosor() == 1.0f);
    // Line width is not in the state that iniciaDibujo saves, so it is put back to 1 by hand at
    // the end.
    if (anchura)
        glLineWidth(getGrosor());
    dibujaConLista(
        gl_, *this, ctx,
        [this] {
            // Markers are drawn at width 1 whatever the line's own width.
            glLineWidth(1.0f);
            if (getFlags() & cad::FIGURA_EDITABLE)
                verde();
            else
                glColor3f(1.0f, 0.0f, 0.0f);
            for (const Punto3D& p : puntos())
                dibujaMarcador(p, 1);
            if (getFlags() & cad::FIGURA_CURVADA)
                for (const Punto3D& m : getMedios())
                    dibujaMarcador(m, 2);
        },
        [this] { dibujaSeleccion(); },
        // The colour goes inside the line only in a run's list, never in
        // the polyline's own list.
        [this, ctx] {
            // colorEnLaLinea is the same test with which dibujaConLista holds back the colour in
            // iniciaDibujo, so exactly one of the two places sets it. Outside a batch the pointer
            // is null: a colour recorded in the polyline's own list would outlast a later change
            // of colour.
            const uint32_t color = colorDibujo(*this, ctx);
            emiteLinea(colorEnLaLinea(*this) ? &color : nullptr);
        },
        true);
    if (anchura)
        glLineWidth(1.0f);
}

// The whole line goes first under figure and type alone; vertices, midpoints and spans follow with
// a part kind and an index. Midpoints are offered just for FIGURA_CURVADA, and an empty polyline
// sends nothing.
void PolilineaGL::dibujaSeleccion() {
    if (getNumPuntos() == 0)
        return;
    gl_.llamaLista([this] { emiteLinea(); });
    glPushName(NOMBRE_VERT);
    glPushName(0);
    for (int i = 0; i < getNumPuntos(); ++i) {
        glLoadName(static_cast<GLuint>(i));
        punto(getPunto(i));
    }
    glPopName();
    glPopName();
    if (getFlags() & cad::FIGURA_CURVADA) {
        glPushName(NOMBRE_VPAN);
        glPushName(0);
        const std::vector<Punto3D>& medios = getMedios();
        for (size_t i = 0; i < medios.size(); ++i) {
            glLoadName(static_cast<GLuint>(i));
            punto(medios[i]);
        }
        glPopName();
        glPopName();
    }
    glPushName(NOMBRE_EDGE);
    glPushName(0);
    std::vector<Punto3D> arco;
    for (int i = 0; i < getNumTramos(); ++i) {
        Punto3D a, b;
        double curvatura = 0.0;
        getTramo(i, a, b, curvatura);
        glLoadName(static_cast<GLuint>(i));
        glBegin(GL_LINES);
        if (curvatura == 0.0) {
            vertice(a);
            vertice(b);
        } else {
            arco.clear();
            discretizaTramo(a, b, curvatura, 1.0, arco);
            for (const Punto3D& p : arco)
                vertice(p);
        }
        glEnd();
    }
    glPopName();
    glPopName();
}

// --- CirculoGL ---

CirculoGL::CirculoGL() = default;

CirculoGL::CirculoGL(const cad::Circulo& modelo) : cad::Circulo(modelo) {}

CirculoGL::CirculoGL(const CirculoGL& otro) : cad::Circulo(otro), gl_(otro.gl_) {}

cad::Figura* CirculoGL::clona() const { return new CirculoGL(*this); }

void CirculoGL::actualiza() { gl_.marcaPendiente(); }

// A strip does not close itself, so a full circle relies on verticesCirculo ending at its starting
// point. A change of centre, radius or segmentos_ needs actualiza before the list is replayed.
void CirculoGL::emiteLinea() {
    glBegin(GL_LINE_STRIP);
    verticesCirculo(getCentro(), static_cast<float>(getRadio()), segmentos_);
    glEnd();
}

uint32_t CirculoGL::getLista() {
    return gl_.listaAlDia([this] { emiteLinea(); });
}

namespace {
// Left, right, bottom and top at the centre's z: centre (10, 5) and radius 2 give (8, 5), (12, 5),
// (10, 3) and (10, 7).
void cuadrantes(const cad::Circulo& c, Punto3D p[4]) {
    const Punto3D& o = c.getCentro();
    const double r = c.getRadio();
    p[0] = Punto3D(o.x - r, o.y, o.z);
    p[1] = Punto3D(o.x + r, o.y, o.z);
    p[2] = Punto3D(o.x, o.y - r, o.z);
    p[3] = Punto3D(o.x, o.y + r, o.z);
}
}  // namespace

void CirculoGL::dibuja(ContextoDibujo* ctx) {
    dibujaConLista(
        gl_, *this, ctx,
        [this] {
            verde();
            dibujaMarcador(getCentro(), 5);
            Punto3D q[4];
            cuadrantes(*this, q);
            for (const Punto3D& p : q)
                dibujaMarcador(p, 1);
        },
        [this] { dibujaSeleccion(); }, [this] { emiteLinea(); });
}

// One name is pushed and then replaced, so the stack is figure, type and part, with no index. The
// four quadrant points share NOMBRE_VRAD and can therefore go in one primitive; a hit does not
// tell which of them it was.
void CirculoGL::dibujaSeleccion() {
    glPushName(NOMBRE_EDGE);
    gl_.llamaLista([this] { emiteLinea(); });
    glLoadName(NOMBRE_CENT);
    punto(getCentro());
    glLoadName(NOMBRE_VRAD);
    Punto3D q[4];
    cuadrantes(*this, q);
    glBegin(GL_POINTS);
    for (const Punto3D& p : q)
        vertice(p);
    glEnd();
    glPopName();
}

// --- ArcoGL ---

ArcoGL::ArcoGL() = default;

ArcoGL::ArcoGL(const cad::Arco& modelo) : cad::Arco(modelo) {}

ArcoGL::ArcoGL(const ArcoGL& otro) : cad::Arco(otro), gl_(otro.gl_) {}

cad::Figura* ArcoGL::clona() const { return new ArcoGL(*this); }

void ArcoGL::actualiza() { gl_.marcaPendiente(); }

// The discretized points are local and only the list keeps them, so outside a batch a moved end or
// centre shows after actualiza.
void ArcoGL::emiteLinea() {
    std::vector<Punto3D> puntos;
    discretizaArco(getInicio(), getFin(), getCentro(), 1, 5.0, puntos);
    glBegin(GL_LINE_STRIP);
    for (const Punto3D& p : puntos)
        verticeF(p);
    glEnd();
}

void ArcoGL::dibuja(ContextoDibujo* ctx) {
    dibujaConLista(
        gl_, *this, ctx,
        [this] {
            verde();
            dibujaMarcador(getCentro(), 5);
            dibujaMarcador(getInicio(), 1);
            dibujaMarcador(getFin(), 1);
        },
        [this] { dibujaSeleccion(); }, [this] { emiteLinea(); });
}

// NOMBRE_EDGE, NOMBRE_CENT and NOMBRE_VERT replace one another on a single level. The ends need
// telling apart, so a second level is pushed for them, 0 for the start and 1 for the end, hence
// the two pops.
void ArcoGL::dibujaSeleccion() {
    glPushName(NOMBRE_EDGE);
    gl_.llamaLista([this] { emiteLinea(); });
    glLoadName(NOMBRE_CENT);
    punto(getCentro());
    glLoadName(NOMBRE_VERT);
    glPushName(0);
    punto(getInicio());
    glLoadName(1);
    punto(getFin());
    glPopName();
    glPopName();
}
