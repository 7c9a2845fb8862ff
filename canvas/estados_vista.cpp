/*
 * Implements two mouse-driven view tools. The zoom tool stores two corners in GL window
 * coordinates, drawing the rectangle between them while the mouse moves, and asks the canvas to
 * zoom on the second press; typed points are projected to the screen and sent through the same
 * press handler. The pan tool moves the view by the mouse distance between successive events while
 * the button is held.
 */
#include "canvas/estados_vista.h"

#include "canvas/canvas_gl.h"
#include "canvas/config_canvas.h"
#include "canvas/gl/utilidades_gl.h"

#include <wx/config.h>
#include <wx/intl.h>

#include <GL/gl.h>

// --- EstadoVentana ---

EstadoVentana::EstadoVentana()
    : Estado(wxGetTranslation(wxString::FromUTF8("Zoom ventana")).utf8_str(), idEstado("ZOOM")) {}

Estado* EstadoVentana::clona() const { return new EstadoVentana(*this); }

void EstadoVentana::activa() {
    if (getCanvas() != nullptr)
        getCanvas()->SetCursor(wxCursor(wxCURSOR_MAGNIFIER));
}

// Read at each start, so a changed colour takes effect the next time the tool begins. Without a
// configuration object the ConfigCanvas defaults apply.
void EstadoVentana::inicia() {
    ConfigCanvas config;
    if (wxConfigBase* cfg = wxConfigBase::Get())
        config.lee(cfg);
    color_ = config.colorVentanaZoom;
}

void EstadoVentana::botonPulsado(int x, int y) {
    const wxPoint p = getPuntoGL(x, y);
    if (getPaso() == 0) {
        setPaso(1);
        // All three points start equal, so a repaint before the first mouse move draws an empty
        // rectangle, not one reaching to an old corner.
        primera_ = anterior_ = actual_ = p;
        return;
    }
    // The step returns to 0 before the zoom, so the rectangle is no longer drawn and the next
    // press starts a new window.
    setPaso(0);
    anterior_ = actual_;
    actual_ = p;
    if (getCanvas() != nullptr)
        getCanvas()->ampliaVentana(primera_.x, primera_.y, actual_.x, actual_.y);
}

void EstadoVentana::mueveRaton(int x, int y) {
    if (getPaso() != 1)
        return;
    anterior_ = actual_;
    actual_ = getPuntoGL(x, y);
}

bool EstadoVentana::dibuja(ContextoDibujo*) {
    if (getPaso() != 1)
        return false;
    // The overlay is drawn over a fresh copy of the scene: only the current
    // rectangle is drawn, nothing has to be erased.
    glColor3ub(color_.getR(), color_.getG(), color_.getB());
    dibujaRectangulo(primera_.x, primera_.y, actual_.x, actual_.y, color_.getA() != 0);
    return false;
}

void EstadoVentana::procesaCoordenadas(const Punto3D& p, bool absoluto) {
    // The base call comes first because getPuntoActual is read below as the point to project.
    Estado::procesaCoordenadas(p, absoluto);
    CanvasGL* canvas = getCanvas();
    if (canvas == nullptr || !canvas->haceActual())
        return;
    canvas->aplicaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    canvas->cargaMatrizVista();
    Punto3D v;
    // The origin is subtracted because the view works in local coordinates. The result has y
    // upward and is flipped for the press handler: in a client area 600 high, a projected y of 150
    // becomes 450.
    proyectaPunto(v, getPuntoActual() - canvas->getOrigen());
    // botonPulsado takes client points (y downward).
    botonPulsado(static_cast<int>(v.x), canvas->GetClientSize().y - static_cast<int>(v.y));
}

Punto3D EstadoVentana::puntoMundo(int x, int y) const {
    CanvasGL* canvas = getCanvas();
    Punto3D w, v, r;
    // The GL context must be current before the matrices are loaded; if that fails, a default
    // point is returned.
    if (canvas == nullptr || !canvas->haceActual())
        return r;
    canvas->aplicaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    canvas->cargaMatrizVista();
    desproyectaPunto(w, x, y, 0.0, false);
    desproyectaPunto(v, x + 50, x + 50, 0.0, false);
    w += canvas->getOrigen();
    v += canvas->getOrigen();
    anulaEjeMenor(r, w, v);
    return r;
}

wxString EstadoVentana::getMensaje() {
    if (getPaso() == 0)
        return wxGetTranslation(wxString::FromUTF8("Selecciona una esquina de la ventana"));
    const Punto3D a = puntoMundo(primera_.x, primera_.y), b = puntoMundo(actual_.x, actual_.y);
    return wxString::Format(wxGetTranslation("Zoom Ventana [%0.3lf,%0.3lf,%0.3lf] [%0.3lf, %0.3lf, %0.3lf]"), a.x, a.y,
                            a.z, b.x, b.y, b.z);
}

// --- EstadoEncuadre ---

EstadoEncuadre::EstadoEncuadre() : Estado(wxGetTranslation("Encuadre").utf8_str(), idEstado("_PAN")) {}

Estado* EstadoEncuadre::clona() const { return new EstadoEncuadre(*this); }

void EstadoEncuadre::activa() {
    if (getCanvas() != nullptr)
        getCanvas()->SetCursor(wxCursor(wxCURSOR_SIZING));
}

void EstadoEncuadre::botonPulsado(int x, int y) {
    ultimo_ = wxPoint(x, y);
    arrastrando_ = true;
}

void EstadoEncuadre::botonSoltado(int, int) { arrastrando_ = false; }

void EstadoEncuadre::mueveRaton(int x, int y) {
    if (!arrastrando_ || getCanvas() == nullptr)
        return;
    // The vertical difference is reversed because mouse y grows downward: moving from (100, 100)
    // to (110, 95) pans by (10, 5). Storing the new position afterwards keeps each move
    // incremental; without it the earlier distance would be added again.
    getCanvas()->desplaza(x - ultimo_.x, ultimo_.y - y);
    ultimo_ = wxPoint(x, y);
}

bool EstadoEncuadre::procesaTecla(int, int) { return false; }

wxString EstadoEncuadre::getMensaje() { return wxGetTranslation("Encuadre"); }
