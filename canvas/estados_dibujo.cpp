/*
 * Turns clicks and typed points into figures of the current layer. Each tool brings a point to
 * local coordinates, feeds it into its own figura_ and passes a heap copy to insertaFigura, which
 * records the undo step. Lines, circles and arcs are inserted as soon as their last point arrives,
 * with contador_ telling which point comes next; the point set and the polyline grow until
 * termina. Meanwhile dibuja shows the unfinished figura_, and all tools but the points one use
 * raton_ as its moving end.
 */
#include "canvas/estados_dibujo.h"

#include "canvas/canvas_gl.h"
#include "canvas/gl/contexto.h"
#include "canvas/estados_seleccion.h"
#include "canvas/gl/utilidades_gl.h"
#include "cad/comandos.h"
#include "cad/contenedor.h"

#include <wx/intl.h>

#include <GL/gl.h>

#include <cmath>

namespace {

wxString traduce(const char* texto) { return wxGetTranslation(wxString::FromUTF8(texto)); }

double distancia3D(const Punto3D& a, const Punto3D& b) {
    const Punto3D d = a - b;
    // The product of a vector with itself is the sum of its squares, so a difference of (3, 4, 0)
    // gives 5.
    return std::sqrt(d * d);
}

}  // namespace

// --- EstadoDibujo ---

void EstadoDibujo::insertaFigura(cad::Figura* figura, const char* nombre) {
    CanvasGL* canvas = getCanvas();
    ContenedorFiguras* contenedor = canvas != nullptr ? canvas->getContenedor() : nullptr;
    // The figure is owned from the call on, so with no layer to put it in it is deleted here;
    // callers must not touch it afterwards.
    if (contenedor == nullptr || contenedor->getCapaActual() == nullptr) {
        delete figura;
        return;
    }
    figura->marca(cad::FIGURA_SELECCIONABLE);
    contenedor->insertaFigura(figura);
    // Recorded on its own, so that undoing this step takes out this figure
    // and not whatever edit came before it.
    contenedor->getHistorial().insertaComando(new cad::ComandoContenedor(cad::ComandoContenedor::INSERTADAS, figura));
    // Comes after insertaComando because it only names a step that the history already holds.
    registraPaso(nombre);
    canvas->Refresh(false);
}

Punto3D EstadoDibujo::puntoClic(int x, int y, bool referencia) {
    Punto3D p = referencia ? puntoLocal(getCanvas(), wxPoint(x, y), true) : getCanvas()->convierteAMundo(wxPoint(x, y));
    p.z = 0.0;
    return p;
}

Punto3D EstadoDibujo::puntoTecleado(const Punto3D& p, bool absoluto, const Punto3D& base) {
    // With the origin at (1000, 2000), an absolute (1010, 2005) becomes local (10, 5). A relative
    // (10, 5) from a base of (10, 5) gives (20, 10), and the origin plays no part since the base
    // is already local. The typed height is kept, unlike that of a click.
    return absoluto ? p - getCanvas()->getOrigen() : base + p;
}

Punto3D EstadoDibujo::puntoRaton(int x, int y) {
    Punto3D p = getCanvas() != nullptr ? getCanvas()->convierteAMundo(wxPoint(x, y)) : Punto3D();
    p.z = 0.0;
    return p;
}

void EstadoDibujo::dibujaLinea(const Punto3D& a, const Punto3D& b) {
    glBegin(GL_LINES);
    glVertex3d(a.x, a.y, a.z);
    glVertex3d(b.x, b.y, b.z);
    glEnd();
}

// --- EstadoPuntos ---

EstadoPuntos::EstadoPuntos() : EstadoDibujo("Creando puntos", idEstado("NPNT")), figura_(256) {}
EstadoPuntos::EstadoPuntos(const EstadoPuntos& otro) : EstadoDibujo(otro), figura_(256) {}

void EstadoPuntos::anade(const Punto3D& local) {
    figura_.insertaPunto(local);
    if (getCanvas() != nullptr)
        getCanvas()->Refresh(false);
}

void EstadoPuntos::botonSoltado(int x, int y) { anade(puntoClic(x, y, false)); }

void EstadoPuntos::procesaCoordenadas(const Punto3D& p, bool) {
    // Every typed point is absolute for this tool.
    anade(p - getCanvas()->getOrigen());
    Estado::procesaCoordenadas(p, true);
}

void EstadoPuntos::termina() {
    if (figura_.getNumPuntos() == 0)
        return;
    auto* nueva = new PuntosGL(figura_);
    // All flag bits are cleared before insertaFigura marks the figure selectable; in the opposite
    // order that mark would be lost.
    nueva->desmarca(0xFFFFFFFFu);
    insertaFigura(nueva, "Inserta puntos");
    // Emptied so that ending the tool again does not insert the same points twice.
    figura_.borraPuntos();
}

bool EstadoPuntos::dibuja(ContextoDibujo*) {
    ContextoDibujo ctx;
    figura_.dibuja(&ctx);
    return false;
}

wxString EstadoPuntos::getMensaje() { return traduce("Insertando puntos"); }

// --- EstadoLinea ---

EstadoLinea::EstadoLinea() : EstadoDibujo("Creando lineas", idEstado("NLIN")) {}
EstadoLinea::EstadoLinea(const EstadoLinea& otro) : EstadoDibujo(otro) {}

void EstadoLinea::botonSoltado(int x, int y) { anade(puntoClic(x, y, true)); }

void EstadoLinea::procesaCoordenadas(const Punto3D& p, bool absoluto) {
    // The first point of a chain is absolute whatever the flag.
    anade(puntoTecleado(p, absoluto || contador_ == 0, primero_));
    Estado::procesaCoordenadas(p, absoluto);
}

// Points A, B and C give two figures, AB and BC, each with its own undo step. The first point only
// opens the chain; from then on contador_ stays at 1, so each end is the start of the next line
// until inicia resets it.
void EstadoLinea::anade(const Punto3D& local) {
    if (contador_ == 0) {
        primero_ = local;
        contador_ = 1;
        return;
    }
    figura_.insertaLinea(primero_, local);
    // Also the base for the next relative typed point, which is therefore measured from the last
    // end and not from the start of the chain.
    primero_ = local;
    insertaFigura(new LineasGL(figura_), "Inserta Lineas");
    // Without this the next figure would repeat the lines already inserted.
    figura_.borraPuntos();
    contador_ = 1;
}

bool EstadoLinea::dibuja(ContextoDibujo*) {
    ContextoDibujo ctx;
    figura_.dibuja(&ctx);
    if (contador_ != 0)
        dibujaLinea(primero_, raton_);
    return false;
}

wxString EstadoLinea::getMensaje() { return traduce("Creando lineas"); }

// --- EstadoPolilinea ---

EstadoPolilinea::EstadoPolilinea() : EstadoDibujo("Creando polilineas", idEstado("NPOL")), figura_(16) {}
EstadoPolilinea::EstadoPolilinea(const EstadoPolilinea& otro) : EstadoDibujo(otro), figura_(16) {}

void EstadoPolilinea::botonSoltado(int x, int y) {
    anade(puntoClic(x, y, true));
    ++contador_;
}

void EstadoPolilinea::procesaCoordenadas(const Punto3D& p, bool absoluto) {
    // A relative point before any vertex is taken as absolute.
    const bool hayVertice = figura_.getNumPuntos() > 0;
    anade(puntoTecleado(p, absoluto || !hayVertice, ultimo_));
    Estado::procesaCoordenadas(p, absoluto);
}

void EstadoPolilinea::anade(const Punto3D& local) {
    figura_.anadeVertice(local, 0.0, nullptr);
    // Kept for the rubber line and as the base of relative typed points.
    ultimo_ = local;
    ++contador_;
    if (getCanvas() != nullptr)
        getCanvas()->Refresh(false);
}

void EstadoPolilinea::termina() {
    // A lone vertex is neither inserted nor discarded: it stays in figura_.
    if (figura_.getNumPuntos() < 2)
        return;
    insertaFigura(new PolilineaGL(figura_), "Inserta polilinea");
    figura_.borraPuntos();
}

bool EstadoPolilinea::dibuja(ContextoDibujo*) {
    ContextoDibujo ctx;
    figura_.dibuja(&ctx);
    if (contador_ != 0)
        dibujaLinea(ultimo_, raton_);
    return false;
}

wxString EstadoPolilinea::getMensaje() { return traduce("Creando polilinea"); }

// --- EstadoCirculos ---

EstadoCirculos::EstadoCirculos() : EstadoDibujo("Creando circulos", idEstado("NCIR")) {}
EstadoCirculos::EstadoCirculos(const EstadoCirculos& otro) : EstadoDibujo(otro) {}

void EstadoCirculos::botonSoltado(int x, int y) { anade(puntoClic(x, y, true)); }

void EstadoCirculos::procesaCoordenadas(const Punto3D& p, bool) {
    anade(p - getCanvas()->getOrigen());
    Estado::procesaCoordenadas(p, true);
}

// The first point is the centre and the second lies on the circle: centre (2, 3) and then (5, 7)
// give radius 5. The count then returns to 0, so the next point opens a new circle.
void EstadoCirculos::anade(const Punto3D& local) {
    if (contador_ == 0) {
        centro_ = local;
        figura_.setCentro(local);
        // figura_ is reused from circle to circle and would otherwise keep the last radius.
        figura_.setRadio(0.0);
        contador_ = 1;
        return;
    }
    // Computed again from the entered point, because dibuja keeps setting the radius of this same
    // figure from the mouse position.
    figura_.setRadio(distancia3D(local, centro_));
    insertaFigura(new CirculoGL(figura_), "Inserta circulo");
    contador_ = 0;
}

bool EstadoCirculos::dibuja(ContextoDibujo*) {
    if (contador_ == 0)
        return false;
    figura_.setRadio(distancia3D(raton_, centro_));
    ContextoDibujo ctx;
    figura_.dibuja(&ctx);
    dibujaLinea(centro_, raton_);
    return false;
}

wxString EstadoCirculos::getMensaje() { return traduce("Creando circulos"); }

// --- EstadoArcos ---

EstadoArcos::EstadoArcos(int modo) : EstadoDibujo("Creando arcos", idEstado("NARC")), modo_(modo) {}
EstadoArcos::EstadoArcos(const EstadoArcos& otro) : EstadoDibujo(otro), modo_(otro.modo_) {}

// Three clicks make an arc: start, centre, end. With the start at (0, 0) and the centre at (3, 4)
// the radius becomes 5 at the second click; the third sets only the end.
void EstadoArcos::botonSoltado(int x, int y) {
    const Punto3D p = puntoClic(x, y, true);
    switch (contador_) {
    case 0:
        // Setting raton_ too gives the rubber line zero length until the mouse moves, instead of
        // running to an older position.
        inicio_ = raton_ = p;
        figura_.setInicio(p);
        contador_ = 1;
        break;
    case 1:
        centro_ = p;
        figura_.setCentro(p);
        // The arc's radius is its start's distance from the centre: without
        // it the arc would be drawn and stored with radius 0.
        figura_.iniciaCambios();
        figura_.setRadio(distancia3D(inicio_, p));
        // A provisional end: dibuja moves it with the mouse and the third click replaces it.
        figura_.setFin(p);
        figura_.terminaCambios();
        contador_ = 2;
        break;
    default:
        figura_.setFin(p);
        // A copy is inserted, so figura_ remains the tool's own for the next arc.
        insertaFigura(new ArcoGL(figura_), "Inserta arco");
        contador_ = 0;
        break;
    }
}

bool EstadoArcos::dibuja(ContextoDibujo*) {
    if (contador_ == 1) {
        glColor3f(1.0f, 1.0f, 1.0f);
        dibujaLinea(inicio_, raton_);
    } else if (contador_ == 2) {
        // The preview works on figura_ itself, which is why the last click must set the end again
        // before the copy is made.
        figura_.setFin(raton_);
        ContextoDibujo ctx;
        figura_.dibuja(&ctx);
        glColor3f(0.0f, 1.0f, 0.0f);
        dibujaMarcador(inicio_, 1);
        dibujaMarcador(centro_, 5);
        dibujaLinea(centro_, raton_);
    }
    return false;
}

wxString EstadoArcos::getMensaje() {
    // The prompt names the point that the next click will supply, following the same count as
    // botonSoltado.
    switch (contador_) {
    case 0: return "Punto inicial del arco";
    case 1: return "Centro del arco";
    case 2: return "Punto final del arco";
    default: return wxString();
    }
}
