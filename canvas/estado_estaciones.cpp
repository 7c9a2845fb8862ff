/*
 * Collects the vertices of a station polyline in world coordinates and hands a shifted copy to the
 * drawing when the tool ends. A released button becomes an absolute point and goes through
 * procesaCoordenadas, the path typed points take too, which keeps puntos_ in station order and
 * asks for a repaint. Mouse moves only shift actual_, the free end of the band that dibuja draws.
 * The canvas origin is taken off late, in dibuja and termina, so puntos_ itself stays in world
 * coordinates.
 */
#include "canvas/estado_estaciones.h"

#include "cad/contenedor.h"
#include "canvas/banda_estaciones.h"
#include "canvas/canvas_gl.h"
#include "canvas/gl/contexto.h"

#include <GL/gl.h>

EstadoPolilineaEstaciones::EstadoPolilineaEstaciones(const char* nombre, int id, int32_t atributo)
    : Estado(nombre, id), atributo_(atributo), puntos_(16) {}

EstadoPolilineaEstaciones::EstadoPolilineaEstaciones(const EstadoPolilineaEstaciones& otro)
    : Estado(otro), atributo_(otro.atributo_), puntos_(16) {}

void EstadoPolilineaEstaciones::inicia() {
    pulsaciones_ = 0;
    Estado::inicia();
}

void EstadoPolilineaEstaciones::botonSoltado(int x, int y) {
    CanvasGL* c = getCanvas();
    if (c == nullptr)
        return;
    Punto3D p = c->getPuntoMundo(wxPoint(x, y), true);
    p.z = 0.0;
    procesaCoordenadas(p, true);
    // Only clicks are counted: typed points reach procesaCoordenadas without passing here.
    ++pulsaciones_;
}

void EstadoPolilineaEstaciones::procesaCoordenadas(const Punto3D& p, bool absoluto) {
    Punto3D q = p;
    const int n = puntos_.getNumPuntos();
    // If that vertex is (100, 5), a relative (20, 1) gives (120, 6); with no vertex yet, the
    // relative point is taken as it stands.
    if (!absoluto && n > 0)
        q = q + puntos_.getPunto(n - 1);  // the vertex of the greatest station
    insertaPorEstacion(puntos_, q);
    if (n == 0) {
        anterior_ = actual_ = q;
    } else {
        anterior_ = actual_;
        actual_ = q;
    }
    Estado::procesaCoordenadas(p, absoluto);
    if (CanvasGL* c = getCanvas())
        c->Refresh(false);
}

void EstadoPolilineaEstaciones::mueveRaton(int x, int y) {
    CanvasGL* c = getCanvas();
    if (c == nullptr || puntos_.getNumPuntos() == 0)
        return;
    anterior_ = actual_;
    // In the same world coordinates as the clicked points, so that the band
    // meets them whatever the canvas's origin.
    actual_ = c->getPuntoMundo(wxPoint(x, y), false);
    actual_.z = 0.0;
}

bool EstadoPolilineaEstaciones::dibuja(ContextoDibujo*) {
    CanvasGL* c = getCanvas();
    if (c == nullptr)
        return false;
    const Punto3D origen = c->getOrigen();
    // Saves the logic operation that glLogicOp changes, so that glPopAttrib can restore it.
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glLogicOp(GL_COPY);
    glPushMatrix();
    glTranslated(-origen.x, -origen.y, -origen.z);
    ContextoDibujo contexto;
    puntos_.dibuja(&contexto);
    glPopMatrix();
    glPopAttrib();
    if (puntos_.getNumPuntos() == 0)
        return false;
    // The canvas draws the overlay over the scene as it was, so the band at
    // the previous cursor point is already gone: only the current one is
    // drawn.
    dibujaBandaEstaciones(puntos_, actual_, origen);
    return false;
}

void EstadoPolilineaEstaciones::termina() {
    CanvasGL* c = getCanvas();
    ContenedorFiguras* contenedor = c != nullptr ? c->getContenedor() : nullptr;
    if (contenedor != nullptr && contenedor->getCapaActual() != nullptr && puntos_.getNumPuntos() >= 2) {
        auto* copia = new PolilineaGL(puntos_);
        const Punto3D origen = c->getOrigen();
        // Only the copy moves to local coordinates: with the origin at x 1000, a vertex at 1020 is
        // stored at 20.
        copia->traslada(Punto3D(-origen.x, -origen.y, -origen.z));
        copia->marca(cad::FIGURA_SELECCIONABLE | cad::FIGURA_EDITABLE);
        copia->setAtributo(atributo_);
        contenedor->insertaFigura(copia);
        c->enviaEvento(1, 0);
    }
    Estado::termina();
}
