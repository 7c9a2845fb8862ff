/*
 * Keeps a list of controls drawn over the scene in window pixels, arranges them along one side of
 * the view and passes the mouse to them. A press inside a control's rectangle captures that
 * control, and from then until the release the mouse events go to it alone, wherever the pointer
 * is. Layout reads only the sizes of the rectangles and moves them, and drawing and hit tests then
 * use the result. setDisposicion just stores its values, so reordena has to run afterwards for
 * them to show.
 */
#include "canvas/gl/controles_gl.h"

#include "canvas/gl/contexto.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Strict on both axes, so the default rectangle (0, 0, -1, -1) and empty ones are never hit.
bool valido(const float r[4]) { return r[0] < r[2] && r[1] < r[3]; }

bool contiene(const float r[4], const float p[2]) {
    return valido(r) && r[0] <= p[0] && p[0] <= r[2] && r[1] <= p[1] && p[1] <= r[3];
}

// A rectangle inverted on either axis counts as 0 wide and 0 high, so the default one does not
// subtract from the layout sums.
float anchoDe(const float r[4]) { return r[0] > r[2] || r[1] > r[3] ? 0.0f : r[2] - r[0]; }
float altoDe(const float r[4]) { return r[0] > r[2] || r[1] > r[3] ? 0.0f : r[3] - r[1]; }

}  // namespace

// Deletes a GL texture, so the GL context that owns it must be current here.
ControlGL::~ControlGL() {
    if (textura_ != 0)
        glDeleteTextures(1, &textura_);
}

void ControlGL::mueveRaton(const float*) {}
void ControlGL::pulsaBoton(const float*, int) { pulsado_ = true; }
void ControlGL::sueltaBoton(const float*, int) { pulsado_ = false; }

void ControlGL::setRectangulo(float x0, float y0, float x1, float y1) {
    rectangulo_[0] = x0;
    rectangulo_[1] = y0;
    rectangulo_[2] = x1;
    rectangulo_[3] = y1;
}

// Moves the rectangle to the origin, then to the point: (10, 20, 40, 30) sent to (5, 5) becomes
// (0, 0, 30, 10) and then (5, 5, 35, 15). An inverted rectangle stays as it is.
void ControlGL::mueveA(const float p[2]) {
    float* r = rectangulo_;
    if (r[0] < r[2] && r[1] < r[3]) {
        r[2] -= r[0];
        r[3] -= r[1];
        r[0] = r[1] = 0.0f;
    }
    if (r[0] <= r[2] && r[1] <= r[3]) {
        r[0] += p[0];
        r[2] += p[0];
        r[1] += p[1];
        r[3] += p[1];
    }
}

ControlesGL::~ControlesGL() {
    for (ControlGL* c : controles_)
        delete c;
}

void ControlesGL::anade(ControlGL* control) {
    if (control != nullptr)
        controles_.push_back(control);
}

void ControlesGL::setDisposicion(int lado, int alineacion, float espaciado, float margen) {
    lado_ = lado;
    alineacion_ = alineacion;
    espaciado_ = espaciado;
    margen_ = margen;
}

void ControlesGL::dibuja(CanvasGL* canvas, const ContextoDibujo* ctx) {
    if (!inicializado_) {
        for (ControlGL* c : controles_)
            c->inicializa();
        inicializado_ = true;
    }
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.1f);
    // One unit is one pixel with y growing upwards, the same system as the mouse points and
    // rectangles.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, ctx->ancho, 0.0, ctx->alto, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (ControlGL* c : controles_) {
        c->setCanvas(canvas);
        c->dibuja();
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// Without a capture, overlapping controls under the point all get the move, whereas a press goes
// to the first one in list order.
void ControlesGL::mueveRaton(const float p[2]) {
    if (capturado_ != nullptr) {
        capturado_->mueveRaton(p);
        return;
    }
    for (ControlGL* c : controles_)
        if (contiene(c->getRectangulo(), p))
            c->mueveRaton(p);
}

bool ControlesGL::pulsaBoton(const float p[2], int boton) {
    if (capturado_ != nullptr) {
        capturado_->pulsaBoton(p, boton);
        return true;
    }
    for (ControlGL* c : controles_)
        if (contiene(c->getRectangulo(), p)) {
            // Captured before the call, so tieneCaptura is already true inside the control's
            // handler.
            capturado_ = c;
            c->pulsaBoton(p, boton);
            return true;
        }
    return false;
}

// The button is not compared with the one pressed: the first release of any button ends the
// capture.
bool ControlesGL::sueltaBoton(const float p[2], int boton) {
    if (capturado_ == nullptr)
        return false;
    capturado_->sueltaBoton(p, boton);
    capturado_ = nullptr;
    return true;
}

void ControlesGL::reordena(int ancho, int alto) {
    ancho_ = ancho;
    alto_ = alto;
    if (controles_.empty())
        return;
    float wmax = 0.0f, hmax = 0.0f, wsum = 0.0f, hsum = 0.0f;
    for (ControlGL* c : controles_) {
        const float w = anchoDe(c->getRectangulo()), h = altoDe(c->getRectangulo());
        wmax = std::max(wmax, w);
        hmax = std::max(hmax, h);
        wsum += w + espaciado_;
        hsum += h + espaciado_;
    }
    const bool columna = lado_ == 0 || lado_ == 1;
    // Running offset along the side. With alto 600, margin 10, spacing 5 and heights 30 and 20,
    // alignment 0 gives y = 560, then o = 35 and y = 535, whose top edge at 555 leaves the 5 of
    // spacing.
    float o = 0.0f;
    for (ControlGL* c : controles_) {
        const float w = anchoDe(c->getRectangulo()), h = altoDe(c->getRectangulo());
        float x = 0.0f, y = 0.0f;
        // Across the side, smaller controls are centred on the largest: with margin 10 and widths
        // 40 and 20, side 0 puts them at x = 10 and x = 20.
        switch (lado_) {
        case 0: x = margen_ + (wmax - w) / 2.0f; break;
        case 1: x = ancho - (w + margen_) - (wmax - w) / 2.0f; break;
        case 2: y = alto - (h + margen_) - (hmax - h) / 2.0f; break;
        default: y = margen_ + (hmax - h) / 2.0f; break;
        }
        if (columna) {
            if (alineacion_ == 0)
                y = alto - (h + margen_ + o);
            else if (alineacion_ == 1)
                y = (alto - hsum) / 2.0f + margen_ + o;
            else
                y = o + margen_;
        } else {
            if (alineacion_ == 0)
                x = o + margen_;
            else if (alineacion_ == 1)
                x = (ancho - wsum) / 2.0f + margen_ + o;
            else
                x = ancho - (w + margen_ + o);
        }
        const float punto[2] = {x, y};
        c->mueveA(punto);
        o += (columna ? h : w) + espaciado_;
    }
}
