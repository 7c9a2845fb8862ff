/*
 * Turns clicks and drags on the editing canvas into information requests, selections and grip
 * edits, by way of OpenGL picking whose hit records name a figure and a part of it. In the
 * selection tool a first click either picks the nearest figure or opens a window that a second
 * click closes. A pick that selects nothing new is passed to a clone of the sub-tool, pushed on
 * the machine, which looks for a grip under the same click. While a grip is held, the sub-tool
 * keeps a clone of the unedited figure for undo and for Esc.
 */
#include "canvas/estados_seleccion.h"

#include "canvas/config_canvas.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/gl/nombres_gl.h"
#include "canvas/gl/utilidades_gl.h"
#include "cad/capa.h"
#include "cad/contenedor.h"
#include "cad/figura.h"
#include "cad/historial.h"
#include "cad/manejadores.h"

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <GL/gl.h>

#include <cstdlib>
#include <utility>

// Shared by the instances of EstadoModifica. It is still set after the second release, because
// termina sends it with event 1; a failed pick or a lost figure puts it back to 0.
int atributoEnEdicion = 0;

Punto3D puntoLocal(CanvasGL* canvas, const wxPoint& p, bool referencia) {
    return canvas->getPuntoMundo(p, referencia) - canvas->getOrigen();
}

namespace {

// The raw element index of a hit (its fourth name), -1 without one.
int indiceDe(const uint32_t* nombres) {
    return nombres != nullptr && BufferSeleccionGL::numNombres(nombres) >= 4 ? static_cast<int>(nombres[3]) : -1;
}

bool seleccionable(const cad::Figura* f) { return f != nullptr && (f->getFlags() & cad::FIGURA_SELECCIONABLE); }

}  // namespace

// --- EstadoInformacion ---

EstadoInformacion::EstadoInformacion() : Estado("Información", idEstado("INFO")) {}

void EstadoInformacion::botonSoltado(int x, int y) {
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr)
        return;
    const int n = canvas->seleccionaArea(static_cast<float>(x), static_cast<float>(y), 10.0f, 10.0f);
    if (n != 0)
        canvas->enviaEvento(10, n);
}

wxString EstadoInformacion::getMensaje() {
    return wxGetTranslation(wxString::FromUTF8("Seleccione un vértice para mostrar los datos asociados"));
}

// --- EstadoSeleccion ---

EstadoSeleccion::EstadoSeleccion() : EstadoSeleccion("Selección") {}

EstadoSeleccion::EstadoSeleccion(const char* nombre)
    : Estado(nombre, idEstado("SELE")), subestado_(new EstadoModifica) {}

// The sub-tool is cloned because each tool owns its own. Colours, window corners and the last
// figure start from their defaults, so a copy needs inicia before its window has the configured
// colours.
EstadoSeleccion::EstadoSeleccion(const EstadoSeleccion& otro)
    : Estado(otro), modo_(otro.modo_), subestado_(otro.subestado_ ? otro.subestado_->clona() : nullptr) {}

EstadoSeleccion::~EstadoSeleccion() = default;

void EstadoSeleccion::setSubestado(Estado* estado) { subestado_.reset(estado); }

void EstadoSeleccion::inicia() {
    ConfigCanvas config;
    if (wxConfigBase* cfg = wxConfigBase::Get(false))
        config.lee(cfg);
    colorSeleccion_ = config.colorVentanaSeleccion;
    colorCaptura_ = config.colorVentanaCaptura;
}

bool EstadoSeleccion::procesaTecla(int tecla, int) {
    if (tecla != WXK_ESCAPE)
        return false;
    if (getMaquina() != nullptr)
        getMaquina()->terminaEstado();
    return true;
}

wxString EstadoSeleccion::getMensaje() { return wxGetTranslation(wxString::FromUTF8("Selección")); }

void EstadoSeleccion::mueveRaton(int x, int y) {
    if (modo_ & ARRASTRANDO) {
        anterior_ = actual_;
        actual_ = getPuntoGL(x, y);
    }
    raton_ = wxPoint(x, y);
}

void EstadoSeleccion::estiloVentana(int x0, int x1, ColorRGBA& color, int& factor, uint16_t& patron,
                                    bool& relleno) const {
    // Right to left, or no width, takes the capture colour and a broken pattern; left to right
    // takes the selection colour and a solid one: from x 300 to 100 is capture, from 100 to 300
    // selection. This affects looks only, as the pick uses absolute sizes.
    if (x0 >= x1) {
        color = colorCaptura_;
        factor = 2;
        patron = 0xAAAA;
    } else {
        color = colorSeleccion_;
        factor = 1;
        patron = 0xFFFF;
    }
    // Alpha serves only as a switch for the fill: 0 leaves the outline alone, and other values do
    // not change the fill's strength.
    relleno = color.getA() != 0;
}

void EstadoSeleccion::dibujaVentana(const wxPoint& a, const wxPoint& b) {
    ColorRGBA color;
    int factor = 1;
    uint16_t patron = 0xFFFF;
    bool relleno = false;
    estiloVentana(a.x, b.x, color, factor, patron, relleno);
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glLineStipple(factor, patron);
    if (relleno) {
        // The scene stays visible under the fill: a quarter of the colour.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4ub(color.getR(), color.getG(), color.getB(), 64);
        dibujaRectangulo(a.x, a.y, b.x, b.y, true);
        glDisable(GL_BLEND);
    }
    glColor3ub(color.getR(), color.getG(), color.getB());
    dibujaRectangulo(a.x, a.y, b.x, b.y, false);
    glPopAttrib();
}

bool EstadoSeleccion::dibuja(ContextoDibujo*) {
    // The overlay is drawn over a copy of the scene: the previous window
    // needs no erasing.
    if (modo_ & ARRASTRANDO)
        dibujaVentana(primera_, actual_);
    return false;
}

void EstadoSeleccion::botonSoltado(int x, int y) {
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr || canvas->getContenedor() == nullptr)
        return;
    HistorialComandos& historial = canvas->getContenedor()->getHistorial();
    historialActivo = &historial;
    if (getPaso() == 0) {
        setPaso(1);
        auto iniciaVentana = [&] {
            primera_ = anterior_ = actual_ = getPuntoGL(x, y);
            modo_ |= ARRASTRANDO;
        };
        if (modo_ & SOLO_VENTANA) {
            iniciaVentana();
            return;
        }
        const int n = canvas->seleccionaArea(static_cast<float>(x), static_cast<float>(y), 10.0f, 10.0f);
        if (n == 0 && (modo_ & VENTANA_EN_VACIO)) {
            iniciaVentana();
            return;
        }
        // seleccionaUno is false for a figure already selected as well as for no usable hit, so
        // clicking a selected figure is what leads to its grips.
        if ((modo_ & UNA_FIGURA) && !seleccionaUno(n)) {
            if (n != 0 && (modo_ & AVISA_AL_EDITAR))
                canvas->enviaEvento(9, n);
            if (subestado_ && getMaquina() != nullptr) {
                // The machine gets a clone, so subestado_ stays here as the pattern for the next
                // time. The same release is then sent again, now to the pushed tool, so one click
                // both opens it and takes the grip.
                getMaquina()->apilaEstado(subestado_->clona());
                getMaquina()->botonSoltado(x, y);
            }
        }
        setPaso(0);
        canvas->Refresh(false);
        return;
    }
    anterior_ = actual_;
    actual_ = getPuntoGL(x, y);
    const int alto = canvas->GetClientSize().y;
    // The pick wants a centre and a size with y from the top, while the corners count y from the
    // bottom. In a canvas 600 high, corners at y 100 and 200 give cy = 600 - 150 = 450 and a
    // height of 100.
    const float cx = (primera_.x + actual_.x) * 0.5f;
    const float cy = static_cast<float>(alto) - (primera_.y + actual_.y) * 0.5f;
    const float ancho = static_cast<float>(std::abs(actual_.x - primera_.x));
    const float altoVentana = static_cast<float>(std::abs(actual_.y - primera_.y));
    // The window pick can return true because of a figure selected earlier, so the undo count from
    // before the group is needed to tell whether this window recorded anything.
    const int pasos = historial.getNumDeshacer();
    historial.iniciaGrupo();
    ultimaFigura_ = 0;
    const bool s = seleccionaEnVentana(cx, cy, ancho, altoVentana);
    if (s) {
        historial.terminaGrupo();
        // A selection that recorded nothing is no step: naming one would make
        // the canvas's undo take back an older edit.
        if (historial.getNumDeshacer() > pasos)
            registraPaso("Selección");
        // After a split this is the count of the last part processed, not a total.
        canvas->enviaEvento(9, ultimosGolpes_);
    } else {
        historial.cancelaGrupo();
    }
    primera_ = actual_;
    setPaso(0);
    modo_ &= ~ARRASTRANDO;
    canvas->Refresh(false);
    if (estaInterrumpido() && getMaquina() != nullptr)
        getMaquina()->terminaEstado();
}

void EstadoSeleccion::abandonaVentana() {
    const bool habia = (modo_ & ARRASTRANDO) != 0;
    modo_ &= ~ARRASTRANDO;
    setPaso(0);
    if (habia && getCanvas() != nullptr)
        getCanvas()->Refresh(false);
}

bool EstadoSeleccion::seleccionaUno(int n) {
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr)
        return false;
    const uint32_t* nombres = canvas->getBufferSeleccion().getRegistroMasCercano(n);
    const RegistroSeleccion r = BufferSeleccionFigura::decodificaRegistro(nombres);
    if (!seleccionable(r.figura))
        return false;
    // Read before the mark is set: the result depends on it, and a vertex is selected only on a
    // figure that was already selected, whereas an edge hit selects its segment on the first click
    // too.
    const bool antes = (r.figura->getFlags() & cad::FIGURA_SELECCIONADA) != 0;
    cad::SeleccionaFigura* s = r.figura->getSelecciona();
    if (s != nullptr && r.codigo == NOMBRE_EDGE && indiceDe(nombres) >= 0)
        s->seleccionaTramo(indiceDe(nombres));
    if (s != nullptr && r.codigo == NOMBRE_VERT && antes)
        s->seleccionaVertice(r.vertice);
    r.figura->marca(cad::FIGURA_SELECCIONADA);
    return !antes;
}

bool EstadoSeleccion::seleccionaEnVentana(float x, float y, float ancho, float alto, int profundidad) {
    // A window without area picks nothing, and the false result makes botonSoltado cancel its
    // group.
    if (ancho == 0.0f || alto == 0.0f)
        return false;
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr)
        return false;
    const int n = canvas->seleccionaArea(x, y, ancho, alto);
    // -1 means that the pick buffer overflowed. At the depth limit the records are processed
    // anyway; eight halvings leave parts 1/256 of the window's width and height.
    if (n != -1 || profundidad >= PROFUNDIDAD_SUBDIVISION)
        return procesaRegistros(n);
    // A 400 x 200 window centred on (300, 200) splits into four of 200 x 100, centred on x 200 and
    // 400, y 250 and 150.
    const float w = ancho / 2.0f, h = alto / 2.0f;
    bool s = false;
    s |= seleccionaEnVentana(x - ancho / 4.0f, y + alto / 4.0f, w, h, profundidad + 1);
    s |= seleccionaEnVentana(x + ancho / 4.0f, y + alto / 4.0f, w, h, profundidad + 1);
    s |= seleccionaEnVentana(x - ancho / 4.0f, y - alto / 4.0f, w, h, profundidad + 1);
    s |= seleccionaEnVentana(x + ancho / 4.0f, y - alto / 4.0f, w, h, profundidad + 1);
    return s;
}

bool EstadoSeleccion::procesaRegistros(int n) {
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr || canvas->getContenedor() == nullptr)
        return false;
    ultimosGolpes_ = n;
    BufferSeleccionFigura& buffer = canvas->getBufferSeleccion();
    for (const uint32_t* nombres = buffer.getPrimerRegistro(n); nombres != nullptr;
         nombres = buffer.getSiguienteRegistro()) {
        const RegistroSeleccion r = BufferSeleccionFigura::decodificaRegistro(nombres);
        if (!seleccionable(r.figura))
            continue;
        cad::SeleccionaFigura* s = r.figura->getSelecciona();
        // Here an edge hit selects just the segment; marca is called for vertex hits only, unlike
        // seleccionaUno, which marks the figure whatever part was hit.
        if (r.codigo == NOMBRE_EDGE) {
            if (s != nullptr && indiceDe(nombres) >= 0)
                s->seleccionaTramo(indiceDe(nombres));
        } else if (r.codigo == NOMBRE_VERT) {
            if (s != nullptr &&
                (r.figura->getTipo() == cad::TIPO_PUNTOS || (r.figura->getFlags() & cad::FIGURA_SELECCIONADA)))
                s->seleccionaVertice(r.vertice);
            r.figura->marca(cad::FIGURA_SELECCIONADA);
        }
        ultimaFigura_ = r.figura->getSerie();
    }
    std::vector<cad::Figura*> seleccionadas;
    canvas->getContenedor()->getFigurasSeleccionadas(seleccionadas);
    for (cad::Figura* f : seleccionadas) {
        f->iniciaCambios();
        f->terminaCambios();
    }
    return !seleccionadas.empty();
}

// --- EstadoModifica ---

EstadoModifica::EstadoModifica() : Estado("Modificacion", idEstado("CHNG")) {
    Bind(wxEVT_MENU, &EstadoModifica::borraVerticeMenu, this, ID_BORRA_VERTICE);
}

// Neither copia_ nor movido_ is copied: both destructors would otherwise delete the same clone,
// and a copy has no edit of its own yet.
EstadoModifica::EstadoModifica(const EstadoModifica& otro)
    : Estado(otro), agarre_(otro.agarre_), serieAgarre_(otro.serieAgarre_) {
    // The binding names this object, so a copy must make its own; without it the menu command
    // would not reach the clone that is running.
    Bind(wxEVT_MENU, &EstadoModifica::borraVerticeMenu, this, ID_BORRA_VERTICE);
}

EstadoModifica::~EstadoModifica() { delete copia_; }

void EstadoModifica::inicia() {
    delete copia_;
    copia_ = nullptr;
    if (getCanvas() != nullptr)
        getCanvas()->enviaEvento(11, 0);
}

void EstadoModifica::termina() {
    if (movido_ && getCanvas() != nullptr)
        getCanvas()->enviaEvento(1, atributoEnEdicion);
}

wxString EstadoModifica::getMensaje() { return wxGetTranslation("Modificando figuras"); }

RegistroSeleccion EstadoModifica::getAgarre() const {
    RegistroSeleccion agarre = agarre_;
    agarre.figura = figuraDelDibujo(serieAgarre_);
    return agarre;
}

bool EstadoModifica::agarrado() const {
    return agarre_.valido && agarre_.codigo != 0 && figuraDelDibujo(serieAgarre_) != nullptr;
}

cad::Figura* EstadoModifica::figuraAgarrada(bool termina) {
    if (!agarre_.valido)
        return nullptr;
    cad::Figura* f = figuraDelDibujo(serieAgarre_);
    if (f == nullptr) {
        // Lost with the drawing: nothing to put back, record or tell.
        agarre_.valido = false;
        serieAgarre_ = 0;
        delete copia_;
        copia_ = nullptr;
        movido_ = false;
        atributoEnEdicion = 0;
        if (termina && getMaquina() != nullptr)
            getMaquina()->terminaEstado();
    }
    return f;
}

void EstadoModifica::registraCambio() {
    cad::Figura* f = figuraDelDibujo(serieAgarre_);
    if (copia_ == nullptr || f == nullptr)
        return;
    // The record takes over copia_, so it is set to null instead of deleted; the next grip or menu
    // command clones again.
    registraIntercambio(f, copia_, "Modificación");
    copia_ = nullptr;
}

bool EstadoModifica::procesaTecla(int tecla, int) {
    // A grip on a lost figure is let go; the canvas ends the tool on Esc.
    if (tecla != WXK_ESCAPE || agarre_.codigo == 0 || copia_ == nullptr)
        return true;
    if (cad::Figura* f = figuraAgarrada(false)) {
        // Back in place: the figure keeps its identity, layer and position,
        // so the records that name it stay true.
        f->intercambia(*copia_);
        delete copia_;
        copia_ = nullptr;
        agarre_.valido = false;
        movido_ = false;
        if (getCanvas() != nullptr)
            getCanvas()->Refresh(false);
    }
    return true;
}

void EstadoModifica::botonSoltado(int x, int y) {
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr)
        return;
    if (agarre_.valido && agarre_.codigo != 0) {
        // The second release: the edit is recorded, unless the figure went.
        ultimo_ = getPuntoGL(x, y);
        // Called for its side effect: a lost figure clears movido_, so nothing is recorded below.
        // It is told not to end the tool because that happens a few lines on and must not happen
        // twice.
        figuraAgarrada(false);
        agarre_.valido = false;
        if (movido_)
            registraCambio();
        if (getMaquina() != nullptr)
            getMaquina()->terminaEstado();
        return;
    }
    const int n = canvas->seleccionaArea(static_cast<float>(x), static_cast<float>(y), 5.0f, 5.0f);
    primero_ = ultimo_ = getPuntoGL(x, y);
    agarre_ = canvas->getBufferSeleccion().getFiguraConVertice(n);
    // The pointer is taken out of the record so that none outlives this event; the serial number
    // stands in for it.
    const cad::Figura* f = std::exchange(agarre_.figura, nullptr);
    serieAgarre_ = f != nullptr ? f->getSerie() : 0;
    if (f != nullptr && agarre_.valido) {
        atributoEnEdicion = f->getAtributo();
        delete copia_;
        copia_ = f->clona();
        canvas->enviaEvento(11, 0);
    } else {
        atributoEnEdicion = 0;
        if (getMaquina() != nullptr)
            getMaquina()->terminaEstado();
    }
    raton_ = wxPoint(x, y);
    setPaso(0);
}

void EstadoModifica::mueveRaton(int x, int y) {
    cad::Figura* f = figuraAgarrada(true);
    if (f == nullptr)
        return;
    if (agarre_.codigo == 0) {
        movido_ = false;
        if (getMaquina() != nullptr)
            getMaquina()->terminaEstado();
        return;
    }
    CanvasGL* canvas = getCanvas();
    // Both cursor positions are converted afresh with snapping, and the grip moves from one to the
    // other. Since raton_ then advances, a drag from x 100 to 110 to 130 is applied as two steps
    // that add up, with no part counted twice.
    const Punto3D a = puntoLocal(canvas, raton_, true);
    const Punto3D b = puntoLocal(canvas, wxPoint(x, y), true);
    if ((f->getFlags() & cad::FIGURA_EDITABLE) == 0 || f->getModifica() == nullptr)
        return;
    cad::aplicaAgarre(*f->getModifica(), agarre_.codigo, agarre_.vertice, a, b);
    canvas->Refresh(false);
    raton_ = wxPoint(x, y);
    movido_ = true;
}

void EstadoModifica::procesaCoordenadas(const Punto3D& p, bool absoluto) {
    cad::Figura* f = figuraAgarrada(true);
    if (f != nullptr && agarre_.codigo != 0 && (f->getFlags() & cad::FIGURA_EDITABLE) && f->getModifica() != nullptr) {
        // With the origin at (100, 0, 0), an absolute (105, 0, 0) becomes (5, 0, 0), but a
        // relative (5, 0, 0) stays as it is.
        const Punto3D q = absoluto && getCanvas() != nullptr ? p - getCanvas()->getOrigen() : p;
        cad::ModificaFigura& m = *f->getModifica();
        switch (agarre_.codigo) {
        case NOMBRE_VERT: m.mueveVertice(agarre_.vertice, q, absoluto); break;
        case NOMBRE_EDGE:
        case NOMBRE_VPAN: m.mueveTramo(agarre_.vertice, q, absoluto); break;
        case NOMBRE_CENT: m.mueve(q, absoluto); break;
        case NOMBRE_VRAD: m.setRadioPorPunto(q, absoluto); break;
        default: break;
        }
        // The copy dates from the taking of the grip, so a drag followed by a typed point makes
        // one step.
        registraCambio();
        movido_ = true;
        // The grip is released here, so further motion does nothing and the next release picks
        // anew.
        agarre_.valido = false;
        if (getCanvas() != nullptr)
            getCanvas()->Refresh(false);
    }
    Estado::procesaCoordenadas(p, absoluto);
}

void EstadoModifica::muestraMenu(wxMenu* menu, wxWindow* ventana) {
    Estado::muestraMenu(menu, ventana);
    if (menu != nullptr && agarrado())
        menu->Insert(0, ID_BORRA_VERTICE, wxGetTranslation(wxString::FromUTF8("Borra vértice")));
}

void EstadoModifica::borraVerticeMenu(wxCommandEvent&) {
    cad::Figura* f = figuraAgarrada(true);
    if (f == nullptr || agarre_.codigo == 0 || f->getModifica() == nullptr)
        return;
    // A copy from the grab is kept, so a drag before the command is undone along with the
    // deletion; cloning must come before borraVertice.
    if (copia_ == nullptr)
        copia_ = f->clona();
    f->getModifica()->borraVertice(agarre_.vertice);
    registraCambio();
    agarre_.valido = false;
    // movido_ is left untouched, so this event is what tells the editor of the deletion.
    if (getCanvas() != nullptr)
        getCanvas()->enviaEvento(1, 0);
}
