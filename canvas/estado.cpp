/*
 * Runs the tools of a canvas as states of a machine that passes mouse, key, point and drawing
 * calls to one active state. That is the top of a stack of temporary states or, when the stack is
 * empty, the current one; ending a current tool brings in a clone of the default. The machine owns
 * the states it is given. A state may end itself from inside its own handler, so termina parks it
 * and the dispatching call deletes it afterwards, or the closing of the menu does if one is open.
 */
#include "canvas/estado.h"

#include "canvas/canvas_gl.h"
#include "appkit/interaccion.h"
#include "cad/comandos.h"
#include "cad/wx/comandos_canvas.h"
#include "cad/contenedor.h"
#include "cad/historial.h"

#include <wx/cmdproc.h>
#include <wx/intl.h>

#include <algorithm>

// --- Estado ---

Estado::Estado(const char* nombre, int id)
    : nombre_(nombre == nullptr ? wxString() : wxString::FromUTF8(nombre)), id_(id) {}

// The event handler base starts fresh because wxEvtHandler cannot be copied; a clone therefore
// carries no bindings made on the original at run time. The canvas and the machine are shared
// pointers to the same objects, not copies.
Estado::Estado(const Estado& otro)
    : wxEvtHandler(),
      paso_(otro.paso_),
      canvas_(otro.canvas_),
      nombre_(otro.nombre_),
      id_(otro.id_),
      maquina_(otro.maquina_),
      ventanaMenu_(otro.ventanaMenu_) {}

void Estado::activa() {
    if (canvas_ != nullptr)
        canvas_->SetCursor(wxCursor(wxCURSOR_ARROW));
}

wxDEFINE_EVENT(kEVT_ESTADO, EventoEstado);

// Handled at once by the canvas's event handler. Without a canvas nothing is sent, which is why
// the machine calls setCanvas before inicia.
void Estado::enviaEventoEstado(int suceso) {
    if (canvas_ == nullptr)
        return;
    EventoEstado evento(kEVT_ESTADO, suceso);
    evento.idEstado = static_cast<uint32_t>(id_);
    evento.SetEventObject(canvas_);
    canvas_->GetEventHandler()->ProcessEvent(evento);
}

void Estado::inicia() { enviaEventoEstado(EventoEstado::INICIADO); }
void Estado::termina() { enviaEventoEstado(EventoEstado::TERMINADO); }
void Estado::cancela() { enviaEventoEstado(EventoEstado::CANCELADO); }
bool Estado::dibuja(ContextoDibujo*) { return false; }
bool Estado::procesaTecla(int, int) { return false; }
void Estado::botonPulsado(int, int) {}
void Estado::botonSoltado(int, int) {}
void Estado::sinUso(int) {}
void Estado::puntoReferencia(const Punto3D&) {}
void Estado::mueveRaton(int, int) {}

// A relative entry is added to the last point and becomes the new one: from (1, 2, 3), a relative
// (10, 0, 0) gives (11, 2, 3), and the next entry starts there.
void Estado::procesaCoordenadas(const Punto3D& p, bool absoluto) { punto_ = absoluto ? p : punto_ + p; }

wxString Estado::getMensaje() { return wxString(); }

// The state joins the window's chain of event handlers to receive the menu's commands. It must
// stay alive while it is in that chain, hence the machine's delayed deletion while a menu is open.
void Estado::muestraMenu(wxMenu*, wxWindow* ventana) {
    ventanaMenu_ = ventana;
    if (ventana != nullptr)
        ventana->PushEventHandler(this);
}

const char* Estado::segunCanvas(const char* general, const char* rasante) const {
    return canvas_ != nullptr && canvas_->esVarianteRasante() ? rasante : general;
}

void Estado::setCanvas(EstadoCanvasGL* maquina, CanvasGL* canvas) {
    maquina_ = maquina;
    canvas_ = canvas;
}

// Takes over `copia`: the exchange command receives it, or it is deleted here when no history is
// found. The figure's own history comes first and the canvas container's is the fallback. The
// caller must not use the copy's pointer as its own afterwards.
void Estado::registraIntercambio(cad::Figura* figura, cad::Figura* copia, const char* nombre) {
    HistorialComandos* historial = historialDeFigura(figura);
    if (historial == nullptr && canvas_ != nullptr && canvas_->getContenedor() != nullptr)
        historial = &canvas_->getContenedor()->getHistorial();
    if (historial == nullptr) {
        delete copia;
        return;
    }
    historial->insertaComando(new cad::ComandoIntercambia(figura, copia));
    registraPaso(nombre);
}

void Estado::registraPaso(const char* nombre) {
    if (canvas_ == nullptr || canvas_->getContenedor() == nullptr)
        return;
    // Submit hands the command to the processor, which owns it from then on. Without a processor
    // no step is recorded here.
    if (wxCommandProcessor* procesador = canvas_->getProcesadorComandos())
        procesador->Submit(
            new ::ComandoContenedor(canvas_->getContenedor(), wxString::FromUTF8(nombre == nullptr ? "" : nombre)));
}

// Serial 0 stands for no figure. Holding a serial and looking it up when needed avoids keeping a
// pointer to a figure that may have gone.
cad::Figura* Estado::figuraDelDibujo(uint64_t serie) const {
    if (serie == 0)
        return nullptr;
    const std::vector<cad::Figura*> figuras = figurasDelDibujo({serie});
    return figuras.empty() ? nullptr : figuras.front();
}

std::vector<cad::Figura*> Estado::figurasDelDibujo(const std::vector<uint64_t>& series) const {
    const ContenedorFiguras* contenedor = canvas_ != nullptr ? canvas_->getContenedor() : nullptr;
    if (contenedor == nullptr || series.empty())
        return {};
    std::vector<cad::Figura*> figuras = contenedor->buscaFigurasPorSerie(series);
    // A figure can still be found by its serial without lying in a layer of the drawing; those are
    // dropped along with nulls. The result may be shorter than the list asked for, so callers
    // cannot pair the two by position.
    figuras.erase(std::remove_if(figuras.begin(), figuras.end(),
                                 [contenedor](const cad::Figura* f) {
                                     return f == nullptr || contenedor->buscaCapaDeFigura(f) == nullptr;
                                 }),
                  figuras.end());
    return figuras;
}

// Window y grows downwards from the top and GL's y upwards from the bottom: in a canvas 600 pixels
// high, y = 10 becomes 590. Without a canvas the height counts as 0.
wxPoint Estado::getPuntoGL(int x, int y) const {
    const int alto = canvas_ != nullptr ? canvas_->GetClientSize().y : 0;
    return wxPoint(x, alto - y);
}

// --- EstadoNull ---

EstadoNull::EstadoNull() : Estado("Estado Nulo", idEstado("NULL")) {}

Estado* EstadoNull::clona() const { return new EstadoNull(*this); }

// Escape clears the selection and Delete takes the selected figures out of the drawing. It returns
// true for every key, even those it does nothing with.
bool EstadoNull::procesaTecla(int tecla, int) {
    CanvasGL* canvas = getCanvas();
    if (canvas == nullptr)
        return true;
    if (tecla == WXK_ESCAPE) {
        canvas->deseleccionaTodo();
        canvas->Refresh(false);
    } else if (tecla == WXK_DELETE) {
        ContenedorFiguras* contenedor = canvas->getContenedor();
        if (contenedor != nullptr) {
            std::vector<cad::Figura*> figuras;
            contenedor->getFigurasSeleccionadas(figuras);
            // Nothing selected is no edit: a "Borra" step for it would make
            // the next undo take back an older, unrelated edit.
            if (!figuras.empty()) {
                // The removal goes into the container's history first, then a matching step into
                // the canvas's command processor, so the user's undo has an entry for it.
                contenedor->getHistorial().insertaComando(
                    new cad::ComandoContenedor(cad::ComandoContenedor::QUITADAS, figuras));
                if (wxCommandProcessor* procesador = canvas->getProcesadorComandos())
                    procesador->Submit(new ::ComandoContenedor(contenedor, "Borra"));
            }
        }
        canvas->Refresh(false);
    }
    return true;
}

// --- EstadoCanvasGL ---

EstadoCanvasGL::EstadoCanvasGL(CanvasGL* canvas) : canvas_(canvas), defecto_(new EstadoNull) {}

EstadoCanvasGL::~EstadoCanvasGL() {
    delete actual_;
    delete defecto_;
    delete anterior_;
    for (Estado* e : pila_)
        delete e;
    for (Estado* e : pendientes_)
        delete e;
}

// While a menu is open the state may still be in a window's handler chain, so it waits in
// pendientes_ instead of being deleted.
void EstadoCanvasGL::desecha(Estado* estado) {
    if (estado == nullptr)
        return;
    if (menuAbierto_)
        pendientes_.push_back(estado);
    else
        delete estado;
}

// Closing the menu deletes the states that were waiting, so it must be called after the menu's
// handler has been taken off the window.
void EstadoCanvasGL::setMenuAbierto(bool abierto) {
    menuAbierto_ = abierto;
    if (abierto)
        return;
    for (Estado* e : pendientes_)
        delete e;
    pendientes_.clear();
}

Estado* EstadoCanvasGL::getEstadoActivo() const { return pila_.empty() ? actual_ : pila_.back(); }

// True also means that canvas_ is not null, and the dispatching methods below rely on that when
// they use canvas_ unchecked.
bool EstadoCanvasGL::hayContenedor() const { return canvas_ != nullptr && canvas_->getContenedor() != nullptr; }

void EstadoCanvasGL::activaContexto() const {
    if (canvas_ != nullptr)
        canvas_->haceActual();
}

void EstadoCanvasGL::activaEstado() {
    if (Estado* e = getEstadoActivo())
        e->activa();
}

void EstadoCanvasGL::fijaEstadoDefecto(Estado* estado) {
    delete defecto_;
    defecto_ = estado;
    // The default serves as a template that never runs itself: clones of it do, so each return to
    // it starts from the same values.
    defecto_->setCanvas(this, canvas_);
    cambiaEstado(defecto_->clona());
    // Set after cambiaEstado, which clears the flag for whatever state it installs.
    enDefecto_ = true;
}

void EstadoCanvasGL::cambiaEstado(Estado* estado) {
    if (pila_.empty()) {
        if (actual_ != nullptr)
            actual_->termina();
    } else {
        pila_.back()->termina();
        vaciaPila();
    }
    // Frees the parking place before the outgoing state takes it, or the state parked there
    // earlier would be lost without being deleted.
    desecha(anterior_);
    anterior_ = actual_;
    actual_ = estado;
    actual_->setInterrumpido(false);
    // The canvas has to be set before the next two calls: activa changes its cursor and inicia
    // sends an event through it.
    actual_->setCanvas(this, canvas_);
    actual_->activa();
    actual_->inicia();
    enDefecto_ = false;
    borraAnterior();
}

void EstadoCanvasGL::apilaEstado(Estado* estado) {
    estado->setCanvas(this, canvas_);
    if (actual_ != nullptr)
        actual_->setInterrumpido(true);
    estado->activa();
    estado->inicia();
    // Pushed after its start, so during activa and inicia the machine still reports the state
    // below as active.
    pila_.push_back(estado);
    enDefecto_ = false;
}

void EstadoCanvasGL::termina(bool cancela) {
    if (!pila_.empty()) {
        Estado* cima = pila_.back();
        if (cancela)
            cima->cancela();
        else
            cima->termina();
        // The ended state is parked, not deleted, because this call may come from one of its own
        // methods, which still has to return.
        desecha(anterior_);
        anterior_ = cima;
        pila_.pop_back();
        enDefecto_ = pila_.empty();
    } else {
        if (actual_ == nullptr)
            return;
        if (cancela)
            actual_->cancela();
        else
            actual_->termina();
        if (!enDefecto_) {
            desecha(anterior_);
            anterior_ = actual_;
            actual_ = defecto_->clona();
            // Set explicitly because the template built in the constructor has no machine or
            // canvas to pass on to its clone.
            actual_->setCanvas(this, canvas_);
            actual_->inicia();
            enDefecto_ = true;
        }
    }
    // The state that takes over after a pop is activated but not started again, so it gets its
    // cursor back and goes on where it was interrupted.
    if (Estado* e = getEstadoActivo())
        e->activa();
    if (canvas_ != nullptr)
        canvas_->Refresh(false);
}

void EstadoCanvasGL::terminaEstado() { termina(false); }
void EstadoCanvasGL::cancelaEstado() { termina(true); }

void EstadoCanvasGL::vaciaPila() {
    for (Estado* e : pila_)
        desecha(e);
    pila_.clear();
}

void EstadoCanvasGL::borraAnterior() {
    desecha(anterior_);
    anterior_ = nullptr;
}

wxString EstadoCanvasGL::getNombreEstado() const {
    Estado* e = getEstadoActivo();
    return e == nullptr ? wxString() : wxGetTranslation(e->getNombre());
}

wxString EstadoCanvasGL::getMensaje() const {
    Estado* e = getEstadoActivo();
    return e == nullptr || !hayContenedor() ? wxString() : e->getMensaje();
}

bool EstadoCanvasGL::procesaTecla(int tecla, int modificadores) {
    Estado* e = getEstadoActivo();
    if (e == nullptr || !hayContenedor())
        return false;
    activaContexto();
    const bool hecho = e->procesaTecla(tecla, modificadores);
    borraAnterior();
    return hecho;
}

void EstadoCanvasGL::botonPulsado(int x, int y) {
    Estado* e = getEstadoActivo();
    if (e == nullptr || !hayContenedor())
        return;
    activaContexto();
    // Capturing the mouse brings the release to this canvas even if the pointer has left it. The
    // check avoids a second capture when another button is already down.
    if (!canvas_->HasCapture())
        canvas_->CaptureMouse();
    e->botonPulsado(x, y);
    borraAnterior();
}

void EstadoCanvasGL::botonSoltado(int x, int y) {
    Estado* e = getEstadoActivo();
    if (e == nullptr || !hayContenedor())
        return;
    activaContexto();
    // Released before the state acts, so a dialog opened by the state does not find the mouse
    // still captured.
    if (canvas_->HasCapture())
        canvas_->ReleaseMouse();
    e->botonSoltado(x, y);
    // Deletes a state that ended itself during the call; `e` may be dangling from here on. The
    // other dispatching methods finish the same way.
    borraAnterior();
}

void EstadoCanvasGL::mueveRaton(int x, int y) {
    Estado* e = getEstadoActivo();
    if (e == nullptr || !hayContenedor())
        return;
    activaContexto();
    e->mueveRaton(x, y);
    borraAnterior();
}

void EstadoCanvasGL::puntoReferencia(const Punto3D& p) {
    Estado* e = getEstadoActivo();
    if (e == nullptr || !hayContenedor())
        return;
    activaContexto();
    e->puntoReferencia(p);
    borraAnterior();
}

void EstadoCanvasGL::procesaCoordenadas(double x, double y, double z, bool absoluto) {
    Estado* e = getEstadoActivo();
    if (e == nullptr || !hayContenedor())
        return;
    activaContexto();
    e->procesaCoordenadas(Punto3D(x, y, z), absoluto);
    borraAnterior();
}

bool EstadoCanvasGL::dibuja(ContextoDibujo* ctx) {
    Estado* e = getEstadoActivo();
    if (e == nullptr || !hayContenedor())
        return false;
    activaContexto();
    const bool dibujado = e->dibuja(ctx);
    // The request is cleared once the state has drawn; invalidaDibujo sets it again.
    e->setRedibujar(false);
    return dibujado;
}

void EstadoCanvasGL::invalidaDibujo() {
    if (Estado* e = getEstadoActivo())
        e->setRedibujar(true);
}

void EstadoCanvasGL::muestraMenu(wxMenu* menu, wxWindow* ventana) {
    if (Estado* e = getEstadoActivo())
        e->muestraMenu(menu, ventana);
}

void EstadoCanvasGL::muestraMensaje(const char* texto) {
    Estado* e = getEstadoActivo();
    ::muestraMensaje(texto == nullptr ? wxString() : wxString::FromUTF8(texto),
                     e == nullptr ? wxString() : e->getNombre(), wxOK | wxICON_INFORMATION);
}
