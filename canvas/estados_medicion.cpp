/*
 * Implements click-driven canvas tools as small step machines: one measures between two points and
 * draws the line over the scene, the others move figures or copy them to the clipboard. Clicks
 * become world points and end in the same procesaCoordenadas that typed points reach, where the
 * step number decides what a point means. The move and copy tools share a base that gathers
 * figures in inicia or by a pick at step 0; later points act on what getFiguras finds at that
 * moment. A figure therefore has to be chosen before a point has any effect.
 */
#include "canvas/estados_medicion.h"

#include "appkit/interaccion.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/edicion_numerica.h"
#include "canvas/portapapeles_canvas.h"
#include "canvas/gl/utilidades_gl.h"
#include "cad/contenedor.h"
#include "cad/figura.h"
#include "cad/wx/comandos_canvas.h"

#include <wx/cmdproc.h>
#include <wx/intl.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>

namespace {

wxString traduce(const char* texto) { return wxGetTranslation(wxString::FromUTF8(texto)); }

// The snapped world point of a click; at height 0 in the plan when asked.
Punto3D puntoClic(CanvasGL* canvas, int x, int y, bool alturaCeroEnPlanta) {
    Punto3D p = canvas->getPuntoMundo(wxPoint(x, y), true);
    // Zeroing the height here keeps a snap to a raised point from giving a plan click a vertical
    // part; in other modes the snapped z is kept.
    if (alturaCeroEnPlanta && canvas->getModo() == MODO_PLANTA)
        p.z = 0.0;
    return p;
}

// The figure under a click of `lado` pixels (the nearest hit) when it can be
// chosen: selectable, and not chosen already.
cad::Figura* picaFigura(CanvasGL* canvas, int x, int y, float lado, const std::vector<cad::Figura*>& elegidas) {
    EdicionCanvasGL* edicion = comoEdicion(canvas);
    if (edicion == nullptr)
        return nullptr;
    const int n = edicion->seleccionaArea(static_cast<float>(x), static_cast<float>(y), lado, lado);
    if (n == 0)
        return nullptr;
    cad::Figura* f =
        BufferSeleccionFigura::decodificaRegistro(edicion->getBufferSeleccion().getRegistroMasCercano(n)).figura;
    if (f == nullptr || (f->getFlags() & cad::FIGURA_SELECCIONABLE) == 0)
        return nullptr;
    // Comparing pointers is enough because the caller passes a list just looked up by serial
    // number, not pointers stored from an earlier event.
    for (cad::Figura* e : elegidas)
        if (e == f)
            return nullptr;
    return f;
}

}  // namespace

// --- EstadoMedicion ---

EstadoMedicion::EstadoMedicion() : Estado("Medir distancias", idEstado("DIST")) {}

void EstadoMedicion::botonSoltado(int x, int y) {
    if (getCanvas() != nullptr)
        procesaCoordenadas(getCanvas()->getPuntoMundo(wxPoint(x, y), true), true);
}

void EstadoMedicion::mueveRaton(int x, int y) {
    if (getPaso() == 1 && getCanvas() != nullptr)
        puntoReferencia(getCanvas()->getPuntoMundo(wxPoint(x, y), false));
}

void EstadoMedicion::puntoReferencia(const Punto3D& q) {
    if (getPaso() != 1)
        return;
    // getMensaje measures to ultimo_ and dibuja draws to final_, so both have to move together or
    // the numbers shown would not match the line.
    ultimo_ = q;
    final_ = q;
}

void EstadoMedicion::procesaCoordenadas(const Punto3D& p, bool absoluto) {
    CanvasGL* canvas = getCanvas();
    if (getPaso() == 0) {
        primero_ = p;
        final_ = ultimo_ = p;
        medido_ = false;
        setPaso(1);
        if (canvas != nullptr) {
            canvas->Refresh(false);
            canvas->Update();
        }
    } else {
        // From a start of (2, 3, 0), a relative (1, 1, 0) ends at (3, 4, 0), while an absolute (1,
        // 1, 0) ends at that very point.
        final_ = absoluto ? p : primero_ + p;
        ultimo_ = final_;
        // Step and flag change before the modal dialog opens, because repaints go on while it is
        // up: dibuja then keeps the finished line through medido_, and puntoReferencia no longer
        // accepts a new end.
        setPaso(0);
        medido_ = true;
        if (canvas != nullptr) {
            canvas->Refresh(false);
            DistanciaDialog dialogo(canvas, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                                    "dialogBox");
            dialogo.setPuntos(primero_, final_);
            muestraModal(dialogo);
        }
    }
    Estado::procesaCoordenadas(p, absoluto);
}

bool EstadoMedicion::dibuja(ContextoDibujo*) {
    CanvasGL* canvas = getCanvas();
    if (canvas == nullptr || (getPaso() != 1 && !medido_))
        return false;
    // The overlay is drawn over a fresh copy of the scene: only the current
    // line is drawn, nothing has to be erased.
    const Punto3D a = primero_ - canvas->getOrigen();
    const Punto3D b = final_ - canvas->getOrigen();
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    // OpenGL ignores blending while the colour logic operation is on, so it has to be off for the
    // half-transparent colours to work.
    glDisable(GL_COLOR_LOGIC_OP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0xAAAA);
    glLineWidth(2.0f);
    glColor4f(0.0f, 1.0f, 1.0f, 0.5f);
    glBegin(GL_LINES);
    glVertex3d(a.x, a.y, a.z);
    glVertex3d(b.x, b.y, b.z);
    glEnd();
    glColor4f(0.0f, 1.0f, 0.0f, 0.5f);
    dibujaMarcador(a, 1);
    dibujaMarcador(b, 1);
    glPopAttrib();
    return true;
}

wxString EstadoMedicion::getMensaje() {
    if (getPaso() == 0)
        return traduce(segunCanvas("Punto inicial de la medicion", "Punto inicial de la medición"));
    // At step 1 the values follow the mouse. The distance takes in the height even in the plan,
    // where no Delta Z is shown: offsets of 3, 4 and 12 read as 13.000 beside 3.000 and 4.000.
    const Punto3D d = ultimo_ - primero_;
    const double distancia = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (getCanvas() != nullptr && getCanvas()->getModo() != MODO_PLANTA)
        return wxString::Format(traduce("Distancia = %0.3lf Delta X= %0.3lf Delta Y= %0.3lf Delta Z= %0.3lf"),
                                distancia, d.x, d.y, d.z);
    return wxString::Format(traduce("Distancia = %0.3lf Delta X= %0.3lf Delta Y= %0.3lf"), distancia, d.x, d.y);
}

// --- EstadoConFiguras ---

void EstadoConFiguras::inicia() {
    series_.clear();
    std::vector<cad::Figura*> seleccion;
    if (getCanvas() != nullptr && getCanvas()->getContenedor() != nullptr)
        getCanvas()->getContenedor()->getFigurasSeleccionadas(seleccion);
    for (const cad::Figura* f : seleccion)
        series_.push_back(f->getSerie());
    // With figures already selected the pick is skipped, so the first click is then taken as a
    // point.
    setPaso(series_.empty() ? 0 : 1);
    Estado::inicia();
}

std::vector<cad::Figura*> EstadoConFiguras::getFiguras() const { return figurasDelDibujo(series_); }

void EstadoConFiguras::desmarcaFiguras() {
    for (cad::Figura* f : getFiguras())
        f->desmarca(cad::FIGURA_SELECCIONADA);
    if (getCanvas() != nullptr)
        getCanvas()->Refresh(false);
}

void EstadoConFiguras::botonSoltado(int x, int y) {
    CanvasGL* canvas = getCanvas();
    if (canvas == nullptr)
        return;
    if (getPaso() == 0) {
        cad::Figura* f = picaFigura(canvas, x, y, lado_, getFiguras());
        if (f == nullptr)
            return;
        f->marca(cad::FIGURA_SELECCIONADA);
        series_.push_back(f->getSerie());
        canvas->enviaEvento(1, 0);
        setPaso(1);
        return;
    }
    procesaCoordenadas(puntoClic(canvas, x, y, true), true);
}

// --- EstadoMoverFigura ---

EstadoMoverFigura::EstadoMoverFigura(bool alOrigen)
    : EstadoConFiguras("Mover figura", idEstado("MOVE"), 10.0f), alOrigen_(alOrigen) {}

void EstadoMoverFigura::termina() {
    // The marks are cleared through series_, so forgetting the figures first would leave them
    // selected.
    desmarcaFiguras();
    olvidaFiguras();
    Estado::termina();
}

void EstadoMoverFigura::procesaCoordenadas(const Punto3D& p, bool absoluto) {
    CanvasGL* canvas = getCanvas();
    if (getPaso() == 1) {
        origen_ = p;
        setPaso(2);
    } else if (getPaso() == 2 && canvas != nullptr) {
        destino_ = absoluto ? p : origen_ + p;
        // Both heights are dropped, so typed points too move figures flat in the plan: heights 3
        // and 7 give a vertical shift of 0, not 4.
        if (canvas->getModo() == MODO_PLANTA)
            origen_.z = destino_.z = 0.0;
        ContenedorFiguras* contenedor = canvas->getContenedor();
        wxCommandProcessor* procesador = canvas->getProcesadorComandos();
        const std::vector<cad::Figura*> figuras = getFiguras();
        // The command processor takes ownership of the command and runs it, so nothing is deleted
        // here and the figures are not moved directly.
        if (contenedor != nullptr && procesador != nullptr && !figuras.empty())
            procesador->Submit(new ComandoTrasladaFigura(contenedor, figuras, destino_ - origen_));
        desmarcaFiguras();
        olvidaFiguras();
        if (contenedor != nullptr)
            contenedor->setModificado(true);
        canvas->enviaEvento(1, 0);
        setPaso(0);
    }
    // After the origin entry this feeds in the destination itself: an origin of (5, 2, 0) shifts
    // the figures by (-5, -2, 0). The nested call already reaches the base class, hence the
    // return.
    if (alOrigen_ && getPaso() == 2) {
        procesaCoordenadas(Punto3D(0.0, 0.0, 0.0), true);
        return;
    }
    Estado::procesaCoordenadas(p, absoluto);
}

wxString EstadoMoverFigura::getMensaje() {
    switch (getPaso()) {
    case 0: return traduce("Seleccione una figura a mover");
    case 1: return traduce("Seleccione un punto como origen");
    default: return traduce("Seleccione el punto de destino");
    }
}

// --- EstadoCopiarFigura ---

EstadoCopiarFigura::EstadoCopiarFigura() : EstadoConFiguras("Copiar figura", idEstado("COPY"), 5.0f) {}

void EstadoCopiarFigura::termina() {
    // A successful copy has already emptied series_, so this finds figures only when the tool is
    // left early or the clipboard did not take them.
    desmarcaFiguras();
    Estado::termina();
}

void EstadoCopiarFigura::procesaCoordenadas(const Punto3D& p, bool absoluto) {
    CanvasGL* canvas = getCanvas();
    const std::vector<cad::Figura*> figuras = getFiguras();
    if (getPaso() != 1 || figuras.empty() || canvas == nullptr) {
        Estado::procesaCoordenadas(p, absoluto);
        return;
    }
    // The figures are held in the canvas's local coordinates: the origin
    // point's local position becomes (0, 0, 0).
    const Punto3D desplazamiento = (p - canvas->getOrigen()) * -1.0;
    // copias owns the clones and vista only borrows them, so the pointers hold until this function
    // returns. With the canvas origin at (10, 0, 0), a click at (12, 5, 0) shifts each clone by
    // (-2, -5, 0).
    std::vector<std::unique_ptr<cad::Figura>> copias;
    std::vector<const cad::Figura*> vista;
    for (cad::Figura* f : figuras) {
        copias.emplace_back(f->clona());
        copias.back()->traslada(desplazamiento);
        copias.back()->desmarca(cad::FIGURA_SELECCIONADA);
        vista.push_back(copias.back().get());
    }
    if (llevaAlPortapapeles(vista)) {
        desmarcaFiguras();
        olvidaFiguras();
    }
    Estado::procesaCoordenadas(p, absoluto);
    if (getMaquina() != nullptr)
        getMaquina()->terminaEstado();
}

wxString EstadoCopiarFigura::getMensaje() {
    return traduce(getPaso() == 0 ? "Seleccione una figura a copiar al portapapeles"
                                  : "Seleccione un punto como origen");
}
