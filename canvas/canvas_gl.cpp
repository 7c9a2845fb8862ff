/*
 * Shows a drawing container in an OpenGL window and lets the user move around it. Input changes
 * the requested window, the centre, the quaternion or the options; calculaEfectiva derives the
 * effective window, and aplicaProyeccion and cargaMatrizVista load the result into GL. A frame is
 * drawn into the back buffer, copied to a texture and completed with an overlay of markers and
 * tool drawing; mouse moves rebuild only the overlay over that texture. GL calls need haceActual
 * first, which fails while the canvas is hidden. Parents learn of changes through enviaEvento, and
 * finished view movements enter the undo history through a timer.
 */
#include "canvas/canvas_gl.h"

#include "canvas/comando_vista.h"
#include "canvas/config_canvas.h"
#include "canvas/config_paneles.h"
#include "canvas/estados_vista.h"
#include "canvas/eventos_canvas.h"
#include "canvas/gl/figura_gl.h"
#include "canvas/gl/utilidades_gl.h"
#include "canvas/seguidores_canvas.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "cad/contenedor.h"
#include "cad/wx/procesador_comandos.h"
#include "roadlib/angulos.h"

#include <wx/cmdproc.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Created once by getContextoGL and used by each canvas that is not given a context of its own.
// Being one context, it holds their display lists and textures together, and nothing here deletes
// it.
wxGLContext* contextoCompartido = nullptr;

// The smallest and largest window sides a view may take (drawing units):
// below, GL's single-precision matrices can no longer tell the pixels apart;
// above, the coordinates lose every decimal.
constexpr double LADO_MINIMO_VENTANA = 1e-6;
constexpr double LADO_MAXIMO_VENTANA = 1e12;

// Both sides are tested against both limits. The comparisons are written so that a NaN side gives
// false.
bool ventanaUtil(const Rectangulo& r) {
    const double w = r.xmax - r.xmin, h = r.ymax - r.ymin;
    return r.esValido() && w >= LADO_MINIMO_VENTANA && h >= LADO_MINIMO_VENTANA && w <= LADO_MAXIMO_VENTANA &&
           h <= LADO_MAXIMO_VENTANA;
}

// The number is read as text and parsed with ToCDouble, which expects a decimal point whatever the
// locale. A missing, malformed or non-finite value gives `defecto`; zero and negative steps pass
// through.
double leePaso(wxConfigBase* cfg, const char* clave, double defecto) {
    wxString texto;
    double valor = defecto;
    if (cfg->Read(clave, &texto) && texto.ToCDouble(&valor) && std::isfinite(valor))
        return valor;
    return defecto;
}

wxColour leeColorGrid(wxConfigBase* cfg, const char* clave, const wxColour& defecto) {
    wxString texto;
    ColorRGBA c;
    if (cfg->Read(clave, &texto) && convierteTextoAColor(c, texto.utf8_str().data()))
        return wxColour(c.getR(), c.getG(), c.getB());
    return defecto;
}

}  // namespace

// Asks first for a format with stencil and alpha bits and falls back to plain depth and double
// buffering. The shared context's temporary canvas and the real canvases both use this function,
// because a context only works with windows of a compatible format.
wxGLAttributes CanvasGL::atributosPixel() {
    wxGLAttributes completo;
    completo.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).Stencil(8).MinRGBA(8, 8, 8, 8).EndList();
    if (wxGLCanvas::IsDisplaySupported(completo))
        return completo;
    wxGLAttributes sencillo;
    sencillo.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    return sencillo;
}

// wxGLContext can only be built from an existing canvas, so a hidden one is made for that and
// destroyed at once; the context stays. `padre` matters only on the first call.
wxGLContext* CanvasGL::getContextoGL(wxWindow* padre) {
    if (contextoCompartido == nullptr) {
        auto* temporal = new wxGLCanvas(padre, atributosPixel(), wxID_ANY, wxPoint(0, 0), wxDefaultSize, 0, "GLCanvas");
        temporal->Hide();
        contextoCompartido = new wxGLContext(temporal);
        temporal->Destroy();
    }
    return contextoCompartido;
}

CanvasGL::CanvasGL(wxWindow* padre, const wxGLContext* compartido, int id, const wxPoint& pos, const wxSize& size)
    // The scroll styles are given at creation: GTK 3 cannot add scroll bars
    // to an existing window, so a view without bars gets empty ones.
    : wxGLCanvas(padre, atributosPixel(), id, pos, size, wxHSCROLL | wxVSCROLL, "Open GL"),
      grid_(1.0, 1.0),
      estado_(this),
      render_(std::make_unique<CapasRenderGL>()),
      timerGiro_(this, TIMER_GIRO_BORDE),
      timerVista_(this, TIMER_VISTA),
      timerReferencia_(this, TIMER_REFERENCIA),
      contexto_(const_cast<wxGLContext*>(compartido != nullptr ? compartido : getContextoGL(padre))) {
    // Taken before setModo and the menu code, which add this base to their ids.
    baseId_ = getRangosId()->getBaseId(this);
    render_->activaOpcion(opciones_);
    estado_.cambiaEstado(new EstadoNull);
    modo_ = MODO_PERSPECTIVA;
    setModo(MODO_ORTOGONAL);
    // A drag of zero length, which gives the starting rotation.
    trackball(cuaternio_, 0.0f, 0.0f, 0.0f, 0.0f);
    const wxSize t = GetClientSize();
    setViewport(0, 0, t.x, t.y);
    ejes_ = std::make_unique<EjesGL>();
    aplicaConfiguracion();
    calculaEfectiva();

    Bind(wxEVT_PAINT, &CanvasGL::pinta, this);
    Bind(wxEVT_SIZE, &CanvasGL::cambiaTamano, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CanvasGL::pierdeCaptura, this);
    Bind(wxEVT_SCROLLWIN_TOP, &CanvasGL::desplazaScroll, this);
    Bind(wxEVT_SCROLLWIN_BOTTOM, &CanvasGL::desplazaScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &CanvasGL::desplazaScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &CanvasGL::desplazaScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &CanvasGL::desplazaScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CanvasGL::desplazaScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CanvasGL::desplazaScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CanvasGL::desplazaScroll, this);
    Bind(wxEVT_LEFT_DOWN, &CanvasGL::pulsaBotonIzquierdo, this);
    Bind(wxEVT_LEFT_UP, &CanvasGL::sueltaBotonIzquierdo, this);
    Bind(wxEVT_RIGHT_DOWN, &CanvasGL::pulsaBotonDerecho, this);
    Bind(wxEVT_RIGHT_UP, &CanvasGL::sueltaBotonDerecho, this);
    Bind(wxEVT_MOTION, &CanvasGL::mueveRatonEvento, this);
    Bind(wxEVT_MOUSEWHEEL, &CanvasGL::ruedaRaton, this);
    Bind(wxEVT_KEY_DOWN, &CanvasGL::pulsaTecla, this);
    Bind(wxEVT_KEY_UP, &CanvasGL::sueltaTecla, this);
    Bind(wxEVT_LEAVE_WINDOW, &CanvasGL::saleVentana, this);
    Bind(wxEVT_TIMER, &CanvasGL::temporizadorBorde, this, TIMER_GIRO_BORDE);
    Bind(wxEVT_TIMER, &CanvasGL::temporizadorVista, this, TIMER_VISTA);
    // These ids carry no base because they come from the context menu, which pops up on the canvas
    // itself. The menus of creaMenuVista send ids with baseId_ added and are bound on their own
    // window.
    Bind(wxEVT_MENU, &CanvasGL::comandoMenu, this, 6003, 6033);
    Bind(wxEVT_MENU, &CanvasGL::comandoMenu, this, wxID_UNDO);
    Bind(wxEVT_MENU, &CanvasGL::comandoMenu, this, wxID_REDO);
}

// Timers stop first, so that no tick reaches a canvas being taken apart, and a mouse capture must
// be given back before the window goes. The menu windows can outlive the canvas and would
// otherwise call a dead object; the weak references skip those already gone. The id range is
// returned last, since unbinding still needs baseId_.
CanvasGL::~CanvasGL() {
    timerGiro_.Stop();
    timerVista_.Stop();
    timerReferencia_.Stop();
    if (HasCapture())
        ReleaseMouse();
    // Lists and textures belong to the shared context: delete them with it
    // current, or they would stay in it for the life of the process.
    for (wxWeakRef<wxWindow>& v : ventanasMenu_)
        if (v)
            v->Unbind(wxEVT_MENU, &CanvasGL::comandoMenu, this, baseId_ + 6003, baseId_ + 6033);
    const bool actual = haceActual();
    render_.reset();
    ejes_.reset();
    // Without the context current the name could refer to a texture of another context, so it is
    // left alone.
    if (actual && texturaEscena_ != 0)
        glDeleteTextures(1, &texturaEscena_);
    getRangosId()->liberaBaseId(this);
}

bool CanvasGL::estaVisible() const { return IsShownOnScreen(); }

// wx can make a context current only on a window that is shown. Callers treat false as a sign to
// skip their GL calls and work with the stored state alone.
bool CanvasGL::haceActual() {
    if (!estaVisible() || contexto_ == nullptr)
        return false;
    return SetCurrent(*contexto_);
}

// The parent handles the event before this returns, so callers finish changing the view first.
// Until GL has been initialised the event is dropped, which keeps set-up changes quiet. A sent
// event ends in a repaint request, whatever its type.
void CanvasGL::enviaEvento(int tipo, int valor) {
    if (!glIniciado_ || GetParent() == nullptr)
        return;
    EventoCanvas evento(GetId(), this, tipo, valor);
    evento.SetEventObject(this);
    GetParent()->ProcessWindowEvent(evento);
    Refresh(false);
}

// --- Wiring ---

void CanvasGL::setRender(RenderGL* render) {
    // The context is made current first because replacing the render destroys the old one,
    // together with the GL objects it may hold. The canvas owns the new render; null is accepted,
    // and then no figures are drawn.
    haceActual();
    render_.reset(render);
    if (render_) {
        // Clearing all the bits before setting the canvas's own gives the new render the same
        // options, whatever it started with.
        render_->desactivaOpcion(0xFFFFFFFFu);
        render_->activaOpcion(opciones_);
    }
}

void CanvasGL::setColorFondo(const ColorRGBA& c) {
    colorFondo_ = c;
    if (glIniciado_ && haceActual())
        glClearColor(c.getR() / 255.0f, c.getG() / 255.0f, c.getB() / 255.0f, 0.0f);
}

void CanvasGL::setColoresEjes(const ColorRGBA& x, const ColorRGBA& y, const ColorRGBA& z) {
    if (ejes_)
        ejes_->setColores(x.getValor(), y.getValor(), z.getValor());
}

// The arguments are two corners, while glViewport wants a corner and a size. The effective window
// depends on the proportions, so it is derived again here even when GL is not ready.
void CanvasGL::setViewport(int x0, int y0, int x1, int y1) {
    viewport_ = Viewport{x0, y0, x1, y1};
    calculaEfectiva();
    if (glIniciado_ && haceActual())
        glViewport(x0, y0, viewport_.ancho(), viewport_.alto());
}

// The config object is shared by the whole program, so the path in force is put back after reading
// the grid group. With no config object the grid and the colours keep their values.
void CanvasGL::aplicaConfiguracion() {
    wxConfigBase* cfg = wxConfigBase::Get();
    if (cfg == nullptr)
        return;
    {
        const wxString anterior = cfg->GetPath();
        cfg->SetPath("/grid");
        grid_.pasoX = leePaso(cfg, "GridX", 1.0);
        grid_.pasoY = leePaso(cfg, "GridY", 1.0);
        grid_.snapX = leePaso(cfg, "SnapX", 1.0);
        grid_.snapY = leePaso(cfg, "SnapY", 1.0);
        grid_.colorTexto = leeColorGrid(cfg, "ColorTextoGrid", wxColour(255, 255, 255));
        grid_.colorLineas = leeColorGrid(cfg, "ColorGrid", wxColour(0xB3, 0xB3, 0xB3));
        cfg->SetPath(anterior);
    }
    ConfigCanvas config;
    config.lee(cfg);
    setColorFondo(config.colorFondo);
    setColoresEjes(config.colorEjeX, config.colorEjeY, config.colorEjeZ);
}

// --- View state ---

void CanvasGL::calculaEfectiva() {
    // Navigation changes solicitada_ and the projection uses efectiva_, the same window fitted to
    // the viewport's proportions. Starting from solicitada_ each time keeps repeated resizes from
    // adding up. Perspective has no use for the fit.
    efectiva_ = solicitada_;
    if (modo_ != MODO_PERSPECTIVA)
        ::ajustaAspecto(efectiva_, viewport_.ancho(), viewport_.alto());
}

// The projection as plain numbers, so that coordinates can be converted without a current context.
// It has to match what cargaProyeccion loads, or mouse positions and drawing would drift apart.
Matriz4 CanvasGL::matrizProyeccion() const {
    return matrizProyeccionModo(modo_, efectiva_, viewport_.ancho(), viewport_.alto(), fov_, cerca_, lejos_);
}

Matriz4 CanvasGL::matrizVista() const { return matrizVistaModo(modo_, cuaternio_, centro_, varianteRasante_); }

// A hidden canvas stores only the mode and the effective window. On a visible one the change also
// ends the active tool, puts the centre back at the origin and sends event 2 with the mode, so a
// caller that wants to keep its centre must set it afterwards.
void CanvasGL::setModo(int modo) {
    modo_ = modo;
    calculaEfectiva();
    if (!estaVisible())
        return;
    if (!glIniciado_)
        inicializaGL();
    haceActual();
    estado_.terminaEstado();
    if (modo == MODO_PLANTA) {
        // (0, 0, 0, -1) is the same rotation as (0, 0, 0, 1), that is, none: the plan looks
        // straight at the XY plane.
        cuaternio_[0] = cuaternio_[1] = cuaternio_[2] = 0.0f;
        cuaternio_[3] = -1.0f;
    } else if (modo == MODO_ORTOGONAL) {
        // Starts from a window 20 units wide and 20 high around the centre.
        solicitada_ = Rectangulo(-10.0, -10.0, 10.0, 10.0);
    }
    zonaBorde_ = 0;
    centro_ = Punto3D();
    calculaEfectiva();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    cargaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    actualizaBarras();
    actualizaMenus();
    enviaEvento(2, modo);
}

// Replaces the rotation by one of six presets, numbered in the order of the menu entries 6027 to
// 6032; another number leaves it as it is. In plan it throws a string literal, so callers check
// the mode first. On a hidden canvas the rotation is stored but no event goes out.
void CanvasGL::setVista(int vista) {
    if (modo_ == MODO_PLANTA)
        throw "Cambio de perpectiva estando en modo 2D, CanvasGL3D::setVista";
    const float s = static_cast<float>(std::sin(angulos::PI_EXACTO / 4.0));
    switch (vista) {
    case 0:
        cuaternio_[0] = cuaternio_[1] = cuaternio_[2] = 0.0f;
        cuaternio_[3] = -1.0f;
        break;
    case 1: angulosACuaternio(cuaternio_, 0.0f, 0.0f, 0.0f); break;
    case 2: angulosACuaternio(cuaternio_, -90.0f, 0.0f, 90.0f); break;
    case 3: angulosACuaternio(cuaternio_, 90.0f, 0.0f, -90.0f); break;
    case 4: angulosACuaternio(cuaternio_, 0.0f, 90.0f, 0.0f); break;
    case 5:
        // With s = sin 45° = 0.7071 the quaternion (0, s, s, 0) has length 1. Its last part is 0,
        // which makes it a half turn about the axis midway between y and z.
        cuaternio_[0] = 0.0f;
        cuaternio_[1] = s;
        cuaternio_[2] = s;
        cuaternio_[3] = 0.0f;
        break;
    default: break;
    }
    if (!estaVisible())
        return;
    if (!glIniciado_)
        inicializaGL();
    haceActual();
    glMatrixMode(GL_MODELVIEW);
    cargaMatrizVista();
    enviaEvento(5, 0);
}

// The option bits live in three places: opciones_, the render and the check marks of the menus.
// This method and desactivaOpcion keep them in step and also tell the frame.
void CanvasGL::activaOpcion(uint32_t bits) {
    opciones_ |= bits;
    if (render_)
        render_->activaOpcion(bits);
    actualizaMenus();
    notificaOpciones(buscaFrame(GetParent()), opciones_);
    Refresh(false);
}

void CanvasGL::desactivaOpcion(uint32_t bits) {
    // A canvas cannot stay in a projection it no longer offers, so it goes back to orthogonal
    // before the bit is cleared.
    if ((bits & OPCION_PERSPECTIVA) && modo_ == MODO_PERSPECTIVA)
        setModo(MODO_ORTOGONAL);
    opciones_ &= ~bits;
    if (render_)
        render_->desactivaOpcion(bits);
    actualizaMenus();
    notificaOpciones(buscaFrame(GetParent()), opciones_);
    Refresh(false);
}

// Only stores the factors. Converting the centre, reloading the projection and repainting are left
// to the caller, as ToolBarEscala::cambiaEscala does.
void CanvasGL::setEscala(double sx, double sy, double sz) {
    escala_[0] = sx;
    escala_[1] = sy;
    escala_[2] = sz;
}

void CanvasGL::getEscala(double& sx, double& sy, double& sz) const {
    sx = escala_[0];
    sy = escala_[1];
    sz = escala_[2];
}

// Saves the requested window and not the effective one, so that a view restored at another window
// size is fitted to the new proportions.
DatosVista CanvasGL::getDatosVista() const {
    DatosVista d;
    d.opciones = opciones_;
    d.ventana = solicitada_;
    std::copy(escala_, escala_ + 3, d.escala);
    d.centro[0] = centro_.x;
    d.centro[1] = centro_.y;
    d.centro[2] = centro_.z;
    d.cuaternio = cuaternio_;
    std::copy(matriz_, matriz_ + 16, d.matriz);
    d.modo = modo_;
    d.valido = true;
    return d;
}

// The opposite of getDatosVista; data not marked valid changes nothing. The mode is assigned
// directly because setModo would reset the centre just restored, and in orthogonal the window too.
// No event is sent and no repaint requested here.
void CanvasGL::setDatosVista(const DatosVista& d) {
    if (!d.valido)
        return;
    opciones_ = d.opciones;
    if (render_) {
        render_->desactivaOpcion(0xFFFFFFFFu);
        render_->activaOpcion(opciones_);
    }
    solicitada_ = d.ventana;
    std::copy(d.escala, d.escala + 3, escala_);
    centro_ = Punto3D(d.centro[0], d.centro[1], d.centro[2]);
    cuaternio_ = d.cuaternio;
    std::copy(d.matriz, d.matriz + 16, matriz_);
    modo_ = d.modo;
    calculaEfectiva();
    aplicaProyeccion();
    actualizaMenus();
}

// --- Navigation ---

double CanvasGL::getTamanoPixel() const { return tamanoPixel(solicitada_, viewport_.ancho(), viewport_.alto()); }

// Restarts a single one-second wait at each movement. Only when the view has rested for that
// second does registraVista run, so ten quick wheel steps become one undo entry.
void CanvasGL::reiniciaTimerVista() {
    if (estaVisible())
        timerVista_.StartOnce(1000);
}

void CanvasGL::amplia(double f) {
    if (!factorZoomValido(f))
        return;
    if (modo_ != MODO_PERSPECTIVA) {
        // The zoom is tried on a copy, so one that leaves the usable range changes nothing.
        Rectangulo nueva = solicitada_;
        escalaVentana(nueva, f);
        if (!ventanaUtil(nueva))
            return;
        solicitada_ = nueva;
        calculaEfectiva();
        // recentraVista loads the projection itself, so the plan needs no further
        // aplicaProyeccion.
        if (modo_ == MODO_PLANTA) {
            recentraVista();
            actualizaBarras();
        } else {
            aplicaProyeccion();
        }
    }
    reiniciaTimerVista();
    enviaEvento(3, 0);
}

// Fits the whole drawing. It does nothing when there is no container, no figure or no limits to be
// had, when the viewport is empty, or in perspective, where no window exists to be fitted.
void CanvasGL::ampliaExtension() {
    if (contenedor_ == nullptr || modo_ == MODO_PERSPECTIVA || viewport_.ancho() == 0 || viewport_.alto() == 0)
        return;
    if (contenedor_->getNumFiguras() == 0)
        return;
    Punto3D min, max;
    if (!contenedor_->calculaLimites(min, max))
        return;
    ampliaExtension(min, max);
}

void CanvasGL::ampliaExtension(const Punto3D& esquinaMin, const Punto3D& esquinaMax) {
    if (contenedor_ == nullptr || modo_ == MODO_PERSPECTIVA || viewport_.ancho() == 0 || viewport_.alto() == 0)
        return;
    if (contenedor_->getNumFiguras() == 0 || esquinaMin == esquinaMax)
        return;
    const Punto3D min = esquinaMin;
    Punto3D max = esquinaMax;
    // A box without width would later give a zero divisor or factor. Only the upper corner moves:
    // x from 5 to 5 becomes 5 to 6, with its centre at 5.5.
    if (max.x - min.x == 0.0)
        max.x += 1.0;
    if (max.y - min.y == 0.0)
        max.y += 1.0;
    // Kept for the scroll bars, whose range and positions are worked out from it.
    extension_ = Rectangulo(min.x, min.y, max.x, max.y);
    const Punto3D c = (min + max) / 2.0;
    if (modo_ == MODO_PLANTA) {
        centro_ = Punto3D(c.x, c.y, 0.0);
        calculaEfectiva();
        // The larger of the two ratios makes the whole box fit. A box of 200 by 50 in a window of
        // 100 by 100 gives max(2, 0.5) = 2.
        const double f = std::max((max.x - min.x) / (efectiva_.xmax - efectiva_.xmin),
                                  (max.y - min.y) / (efectiva_.ymax - efectiva_.ymin));
        amplia(f);
        // A second zoom adds the margin: after the factor 2 above, the 200 units become 210, or
        // 240 with the grid on.
        amplia((opciones_ & OPCION_REJILLA) ? 1.2 : 1.05);
        return;
    }
    // The box seen from the rotated view, as an eye-space window.
    const Matriz4 giro = matrizRotacion(cuaternio_);
    // The limits start inside out, so the first corner replaces them both.
    Punto3D a(DBL_MAX, DBL_MAX, DBL_MAX), b(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the corner: i = 5, binary 101, takes the greatest x, the
        // least y and the greatest z.
        const Punto3D e((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const Punto3D r(e.x * giro.m[0] + e.y * giro.m[4] + e.z * giro.m[8],
                        e.x * giro.m[1] + e.y * giro.m[5] + e.z * giro.m[9],
                        e.x * giro.m[2] + e.y * giro.m[6] + e.z * giro.m[10]);
        a = minimo(a, r);
        b = maximo(b, r);
    }
    Rectangulo v(a.x, std::min(a.y, a.z), b.x, std::max(b.y, b.z));
    const double cx = (v.xmin + v.xmax) / 2.0, cy = (v.ymin + v.ymax) / 2.0;
    // The window is moved to lie around zero because the view matrix already brings centro_ there.
    v = Rectangulo(v.xmin - cx, v.ymin - cy, v.xmax - cx, v.ymax - cy);
    // Makes the window square by enlarging its shorter side. For 40 by 10, r is 0.25 and y from -5
    // to 5 becomes -20 to 20; calculaEfectiva then fits the square to the viewport.
    const double r = (v.ymax - v.ymin) / (v.xmax - v.xmin);
    if (r < 1.0) {
        v.ymin /= r;
        v.ymax /= r;
    } else if (r > 1.0) {
        v.xmin *= r;
        v.xmax *= r;
    }
    if (ventanaUtil(v))
        solicitada_ = v;
    calculaEfectiva();
    aplicaProyeccion();
    // The grade-line variant keeps the centre in eye coordinates: the box
    // centre turned by the view's rotation.
    centro_ = varianteRasante_ ? Punto3D(c.x * giro.m[0] + c.y * giro.m[4] + c.z * giro.m[8],
                                         c.x * giro.m[1] + c.y * giro.m[5] + c.z * giro.m[9],
                                         c.x * giro.m[2] + c.y * giro.m[6] + c.z * giro.m[10])
                               : c;
}

// The corners are pixels with y counted upward, and their order does not matter. The larger share
// of the viewport becomes the factor, so the whole rectangle stays in view: 200 by 75 pixels in
// 800 by 600 gives max(0.25, 0.125) = 0.25.
void CanvasGL::ampliaVentana(int x0, int y0, int x1, int y1) {
    const int vw = viewport_.ancho(), vh = viewport_.alto();
    if (vw <= 0 || vh <= 0)
        return;
    const double f = std::max(std::abs(x1 - x0) / static_cast<double>(vw), std::abs(y1 - y0) / static_cast<double>(vh));
    if (!factorZoomValido(f))
        return;
    // The pixel size is taken before amplia shrinks the window; the centre's shift is measured at
    // the old zoom.
    const double p = getTamanoPixel();
    const int cx = (viewport_.x0 + viewport_.x1) / 2, cy = (viewport_.y0 + viewport_.y1) / 2;
    centro_.x += ((x0 + x1) / 2.0 - cx) * p;
    centro_.y += ((y0 + y1) / 2.0 - cy) * p;
    amplia(f);
}

// With a context, the limits come from the matrices just loaded into GL. Without one they are the
// effective window shifted by the centre, which supposes an unrotated view.
Rectangulo CanvasGL::ventanaVisible() {
    if (glIniciado_ && haceActual()) {
        aplicaProyeccion();
        glMatrixMode(GL_MODELVIEW);
        cargaMatrizVista();
        Rectangulo r;
        limitesVentana(r, 0);
        return r;
    }
    return Rectangulo(efectiva_.xmin + centro_.x, efectiva_.ymin + centro_.y, efectiva_.xmax + centro_.x,
                      efectiva_.ymax + centro_.y);
}

// Looks for figures in the visible range of x at whatever height and zooms until their height
// fills the window, with a tenth to spare: 50 units in a window 100 high give 0.5 * 1.1 = 0.55.
// The centre is not set here; in plan recentraVista moves it if OPCION_SIGUE_FIGURAS is on.
void CanvasGL::ampliaVertical() {
    if (contenedor_ == nullptr)
        return;
    const Rectangulo v = ventanaVisible();
    Punto3D min, max;
    if (!contenedor_->calculaLimitesEnVentana(Punto3D(v.xmin, -DBL_MAX, -DBL_MAX), Punto3D(v.xmax, DBL_MAX, DBL_MAX),
                                              min, max))
        return;
    amplia((max.y - min.y) / (efectiva_.ymax - efectiva_.ymin) * static_cast<double>(1.1f));
}

// The same with the axes exchanged: figures in the visible range of y, at any x, decide the factor
// by their width.
void CanvasGL::ampliaHorizontal() {
    if (contenedor_ == nullptr)
        return;
    const Rectangulo v = ventanaVisible();
    Punto3D min, max;
    if (!contenedor_->calculaLimitesEnVentana(Punto3D(-DBL_MAX, v.ymin, -DBL_MAX), Punto3D(DBL_MAX, v.ymax, DBL_MAX),
                                              min, max))
        return;
    amplia((max.x - min.x) / (efectiva_.xmax - efectiva_.xmin) * static_cast<double>(1.1f));
}

void CanvasGL::desplaza(int dx, int dy) {
    haceActual();
    const double p = getTamanoPixel();
    if (modo_ == MODO_PLANTA) {
        centro_ -= Punto3D(dx * p, dy * p, 0.0);
        actualizaBarras();
    } else if (modo_ == MODO_ORTOGONAL && varianteRasante_) {
        // This variant keeps its centre in eye coordinates, so screen directions apply without
        // turning them.
        centro_ -= Punto3D(dx * p, dy * p, 0.0);
    } else if (modo_ == MODO_PERSPECTIVA) {
        // The first two rows of the view matrix, stored by columns, are the directions in the
        // scene that look right and up on the screen.
        const Matriz4 m = matrizVista();
        const Punto3D derecha(m.m[0], m.m[4], m.m[8]), arriba(m.m[1], m.m[5], m.m[9]);
        centro_ -= (derecha * dx + arriba * dy) * (p * 1.25);
    } else {
        const int vp[4] = {viewport_.x0, viewport_.y0, viewport_.ancho(), viewport_.alto()};
        const Matriz4 vista = matrizVista(), proyeccion = matrizProyeccion();
        Punto3D o, x, y;
        // Three window points converted back to the scene give the screen's right and up
        // directions there. They are brought to unit length, so the 100 pixels between them do not
        // affect the distance. If a conversion fails, the centre stays.
        if (desproyecta(0, 0, 0, vista, proyeccion, vp, o) && desproyecta(100, 0, 0, vista, proyeccion, vp, x) &&
            desproyecta(0, 100, 0, vista, proyeccion, vp, y)) {
            Punto3D derecha = x - o, arriba = y - o;
            const double ld = std::sqrt(derecha * derecha), la = std::sqrt(arriba * arriba);
            if (ld > 0.0 && la > 0.0)
                centro_ -= (derecha / ld * dx + arriba / la * dy) * p;
        }
    }
    reiniciaTimerVista();
    Refresh(false);
}

// Scroll bars act only in plan and only while the view is not fixed. If the position cannot be
// turned into a centre, the view is left alone.
void CanvasGL::desplazaBarra(int orientacion, int posicion) {
    if (modo_ != MODO_PLANTA || (opciones_ & OPCION_VISTA_FIJA))
        return;
    const bool horizontal = orientacion == wxHORIZONTAL;
    double coordenada = 0.0;
    if (!centroDesdeBarra(horizontal, posicion, extension_, efectiva_, coordenada))
        return;
    if (horizontal)
        centro_.x = coordenada;
    else
        centro_.y = coordenada;
    actualizaBarras();
    reiniciaTimerVista();
    Refresh(false);
}

// Turns the kinds of scroll event into one position. Steps are a share of the thumb: for a thumb
// of 1000, a line is 20 and a page 50. While the thumb is dragged the position comes from the
// event, as the stored one can lag behind.
void CanvasGL::desplazaScroll(wxScrollWinEvent& evento) {
    const int orientacion = evento.GetOrientation();
    const int actual = GetScrollPos(orientacion), pulgar = GetScrollThumb(orientacion),
              rango = GetScrollRange(orientacion);
    const wxEventType tipo = evento.GetEventType();
    int posicion = actual;
    if (tipo == wxEVT_SCROLLWIN_TOP)
        posicion = 0;
    else if (tipo == wxEVT_SCROLLWIN_BOTTOM)
        posicion = rango - pulgar;
    else if (tipo == wxEVT_SCROLLWIN_LINEUP)
        posicion = static_cast<int>(actual - 0.02 * pulgar);
    else if (tipo == wxEVT_SCROLLWIN_LINEDOWN)
        posicion = static_cast<int>(actual + 0.02 * pulgar);
    else if (tipo == wxEVT_SCROLLWIN_PAGEUP)
        posicion = static_cast<int>(actual - 0.05 * pulgar);
    else if (tipo == wxEVT_SCROLLWIN_PAGEDOWN)
        posicion = static_cast<int>(actual + 0.05 * pulgar);
    else
        posicion = evento.GetPosition();
    desplazaBarra(orientacion, posicion);
}

// --- Coordinates ---

Punto3D CanvasGL::convierteAMundo(const wxPoint& p) {
    // Window y grows downward and GL's upward: with the viewport's top at 600, a mouse y of 100
    // becomes 500.
    const double x = p.x, y = viewport_.y1 - p.y;
    Punto3D r;
    if (glIniciado_ && haceActual()) {
        // The matrices are loaded again first, so that the conversion uses the present view and
        // not whatever was drawn last.
        aplicaProyeccion();
        glMatrixMode(GL_MODELVIEW);
        cargaMatrizVista();
        desproyectaPunto(r, x, y, 0.0, true);
    } else {
        const int vp[4] = {viewport_.x0, viewport_.y0, viewport_.ancho(), viewport_.alto()};
        // Without a context there is no depth to read, so the point is taken halfway between the
        // near and far planes.
        desproyecta(x, y, 0.5, matrizVista(), matrizProyeccion(), vp, r);
    }
    // Snapping comes after the conversion because the steps are in drawing units, not in pixels.
    if (opciones_ & OPCION_AJUSTE_REJILLA) {
        r.x = ajustaAPaso(r.x, grid_.snapX);
        r.y = ajustaAPaso(r.y, grid_.snapY);
    }
    if (modo_ == MODO_PLANTA)
        r.z = 0.0;
    return r;
}

// The scene is drawn relative to origen_, so adding it gives the drawing's own coordinates. The
// second parameter plays no part here.
Punto3D CanvasGL::getPuntoMundo(const wxPoint& p, bool) { return convierteAMundo(p) + origen_; }

// --- Drawing ---

void CanvasGL::inicializaGL() {
    // Set before the calls below, because setViewport and setColorFondo send nothing to GL until
    // this flag is on.
    glIniciado_ = true;
    if (!haceActual())
        return;
    // GL counts physical pixels: 800 by 600 at a scale factor of 2 needs a viewport of 1600 by
    // 1200.
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    setViewport(0, 0, t.x, t.y);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    cargaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Texture rows are uploaded without padding, so widths that are not a multiple of 4 bytes are
    // read correctly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_FASTEST);
    glLineWidth(1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (varianteRasante_)
        glEnableClientState(GL_COLOR_ARRAY);
    glDisable(GL_DITHER);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    setColorFondo(ColorRGBA(0u));
    glClearDepth(1.0);
}

// Multiplies the current matrix, so the caller must have selected GL_PROJECTION and loaded the
// identity.
void CanvasGL::cargaProyeccion() {
    calculaEfectiva();
    if (modo_ == MODO_PERSPECTIVA) {
        // A viewport without height gets the proportion 1, which avoids a division by zero.
        const double aspecto = viewport_.alto() > 0 ? static_cast<double>(viewport_.ancho()) / viewport_.alto() : 1.0;
        gluPerspective(fov_, aspecto, cerca_, lejos_);
    } else {
        // The view matrix places the centre at depth 0, so figures more than 5000 units before or
        // behind it are cut off.
        glOrtho(efectiva_.xmin, efectiva_.xmax, efectiva_.ymin, efectiva_.ymax, -5000.0, 5000.0);
    }
}

void CanvasGL::ajustaAspecto() { ::ajustaAspecto(efectiva_, viewport_.ancho(), viewport_.alto()); }

// Without GL only the effective window is brought up to date. With it, the function ends with
// GL_MODELVIEW selected, as its callers expect, and tells the tool machine that its drawing is out
// of date.
void CanvasGL::aplicaProyeccion() {
    calculaEfectiva();
    if (!glIniciado_ || !haceActual())
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    cargaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    estado_.invalidaDibujo();
}

// In plan, with OPCION_SIGUE_FIGURAS, the view follows the figures up and down: those in the
// visible range of x are measured at any height and the centre goes to their middle. Figures from
// y 100 to 140 put it at 120. The centre's x is kept.
void CanvasGL::recentraVista() {
    aplicaProyeccion();
    if (modo_ != MODO_PLANTA || !(opciones_ & OPCION_SIGUE_FIGURAS) || contenedor_ == nullptr)
        return;
    Rectangulo v(efectiva_.xmin + centro_.x, efectiva_.ymin + centro_.y, efectiva_.xmax + centro_.x,
                 efectiva_.ymax + centro_.y);
    if (!v.esValido())
        return;
    Punto3D min, max;
    if (contenedor_->calculaLimitesEnVentana(Punto3D(v.xmin, -DBL_MAX, 0.0), Punto3D(v.xmax, DBL_MAX, 0.0), min, max)) {
        const Punto3D c = (min + max) / 2.0;
        centro_.y = c.y;
        centro_.z = c.z;
    }
    aplicaProyeccion();
}

// GL applies the last matrix multiplied first. Normally points are shifted by the centre and then
// turned, so the view turns about the centre. The variant with its centre in the eye turns about
// the origin and shifts afterwards, along the screen axes. Swapping the two would make the scene
// jump when it is rotated.
void CanvasGL::cargaMatrizVista() {
    glLoadIdentity();
    const bool centroEnOjo = varianteRasante_ && modo_ == MODO_ORTOGONAL;
    if (centroEnOjo)
        glTranslated(-centro_.x, -centro_.y, -centro_.z);
    if (modo_ != MODO_PLANTA) {
        construyeMatrizRotacion(matriz_, cuaternio_);
        glMultMatrixf(matriz_);
    }
    if (!centroEnOjo)
        glTranslated(-centro_.x, -centro_.y, -centro_.z);
}

void CanvasGL::cargaVista() {
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    cargaMatrizVista();
    // Marks the point about which the orthogonal view turns.
    if (modo_ == MODO_ORTOGONAL && !varianteRasante_) {
        glColor3f(1.0f, 0.0f, 0.0f);
        dibujaMarcador(centro_, 5);
    }
    glViewport(viewport_.x0, viewport_.y0, viewport_.ancho(), viewport_.alto());
}

// Clears the buffers and draws the scene without swapping. With no container the window is only
// cleared. The on-screen controls come last, so they are drawn after the figures.
void CanvasGL::dibujaEscena(ContextoDibujo& ctx) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (contenedor_ == nullptr)
        return;
    glMatrixMode(GL_MODELVIEW);
    cargaVista();
    ctx.origen = origen_;
    // In plan the visible rectangle can be given to the drawing code; it is read from the
    // matrices, so cargaVista has to run before. A turned view has no such rectangle in x and y,
    // and gets an unlimited one.
    if (modo_ == MODO_PLANTA) {
        limitesVentana(ctx.ventana, 0);
        // In plan a face is seen whichever way its vertices run, so back faces are kept.
        glDisable(GL_CULL_FACE);
    } else {
        ctx.ventana = Rectangulo(-DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX);
        glEnable(GL_CULL_FACE);
    }
    if (ctx.modo == ContextoDibujo::DIBUJO) {
        glRenderMode(GL_RENDER);
        if (modo_ == MODO_PLANTA) {
            if (opciones_ & OPCION_REJILLA) {
                grid_.origen = origen_;
                grid_.dibuja(&ctx);
            }
            if (opciones_ & OPCION_EJES)
                dibujaLineasEjes(&ctx);
        }
    }
    for (int i = 0; i < 6; ++i)
        glDisable(GL_CLIP_PLANE0 + i);
    if (modo_ == MODO_PLANTA)
        glDisable(GL_LIGHTING);
    else
        luces_.aplica();
    glShadeModel((opciones_ & OPCION_SUAVIZADO) ? GL_SMOOTH : GL_FLAT);
    if (opciones_ & OPCION_TEXTURAS)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    if (opciones_ & OPCION_NIEBLA) {
        glEnable(GL_FOG);
        niebla_.aplica();
    } else {
        glDisable(GL_FOG);
    }
    if (render_)
        render_->dibuja(centro_, contenedor_, &ctx);
    glDisable(GL_SCISSOR_TEST);
    if (opciones_ & OPCION_CONTROLES)
        controles_.dibuja(this, &ctx);
}

void CanvasGL::dibujaIndicadorEjes() {
    if (!ejes_)
        return;
    // The attributes and both matrices are saved because the indicator replaces the viewport and
    // the projection; the pops at the end give the scene's back to later drawing.
    glPushAttrib(GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_SCISSOR_BIT |
                 GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, tamanoIndicador_, tamanoIndicador_);
    // Only the corner's depth is cleared, so that the depth read back at any
    // other pixel is still the scene's.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, tamanoIndicador_, tamanoIndicador_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1.0, 1.0, -1.0, 1.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, 2.0f);
    float m[16];
    // Only the rotation is used, so the axes show the direction of the view and not where its
    // centre is.
    construyeMatrizRotacion(m, cuaternio_);
    glMultMatrixf(m);
    ejes_->dibuja(modo_ != MODO_PLANTA);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// Draws a complete frame into the back buffer and initialises GL if this is the first one.
// Swapping is left to the caller, which lets capturaImagen read the pixels first.
void CanvasGL::dibujaFotograma(bool conSuperpuesto) {
    if (!glIniciado_)
        inicializaGL();
    haceActual();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    recentraVista();
    // The pixel size is worked out with the projection loaded and the model matrix at identity,
    // hence the push and pop around it.
    FiguraGL::calculaTamanoPixel(viewport_.ancho(), viewport_.alto());
    glPopMatrix();

    ContextoDibujo ctx;
    ctx.modo = ContextoDibujo::DIBUJO;
    ctx.ancho = viewport_.ancho();
    ctx.alto = viewport_.alto();
    ctx.cerca = cerca_;
    ctx.lejos = lejos_;
    ctx.escalaX = 1.0f;
    ctx.escalaY = static_cast<float>(escala_[1]);
    // In perspective a pixel covers more the farther away it is, so one fixed size stands in for
    // the computed one.
    if (modo_ == MODO_PERSPECTIVA)
        FiguraGL::tamanoPixel = 1.0 / 14.0;
    ctx.tamanoPixel = static_cast<float>(FiguraGL::tamanoPixel);
    dibujaEscena(ctx);
    if (opciones_ & OPCION_INDICADOR_EJES)
        dibujaIndicadorEjes();
    glFlush();
    if (conSuperpuesto) {
        // The scene is saved before the overlay is drawn. Otherwise the old markers and tool lines
        // would be in the texture and come back at each mouse move.
        guardaEscena();
        estado_.invalidaDibujo();
        dibujaCapaSuperpuesta();
    }
}

// The callback runs before drawing starts, so what it changes is already in this frame. False
// means that nothing was drawn or swapped.
bool CanvasGL::pintaAhora() {
    if (!estaVisible() || viewport_.ancho() <= 0 || viewport_.alto() <= 0)
        return false;
    if (antesDePintar_)
        antesDePintar_();
    dibujaFotograma(true);
    SwapBuffers();
    return true;
}

void CanvasGL::pinta(wxPaintEvent&) {
    // A paint handler has to create this object even when nothing gets painted; otherwise the area
    // stays invalid and paint events keep coming on some platforms.
    wxPaintDC dc(this);
    if (!pintaAhora())
        return;
    // While a control holds the mouse, the press is repeated at each paint from where the pointer
    // is now. Controls measure y from the bottom edge, hence the subtraction.
    if (controles_.tieneCaptura()) {
        const wxPoint p = ScreenToClient(wxGetMousePosition());
        const float punto[2] = {static_cast<float>(p.x), static_cast<float>(viewport_.alto() - p.y)};
        controles_.pulsaBoton(punto, 1);
    }
}

// Copies the back buffer into a texture. It has to run before SwapBuffers, after which the
// contents of the back buffer are undefined.
void CanvasGL::guardaEscena() {
    const int w = viewport_.ancho(), h = viewport_.alto();
    if (w <= 0 || h <= 0)
        return;
    glPushAttrib(GL_TEXTURE_BIT | GL_PIXEL_MODE_BIT);
    if (texturaEscena_ == 0)
        glGenTextures(1, &texturaEscena_);
    glBindTexture(GL_TEXTURE_2D, texturaEscena_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glReadBuffer(GL_BACK);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, viewport_.x0, viewport_.y0, w, h, 0);
    glPopAttrib();
    anchoEscena_ = w;
    altoEscena_ = h;
    // glGetError also returns an error left by an earlier call. The copy then counts as failed,
    // and componeSuperpuesto draws a full frame instead.
    escenaGuardada_ = glGetError() == GL_NO_ERROR;
}

// Paints the saved scene as a rectangle over the whole viewport; with identity matrices the
// corners are simply -1 and 1. Tests, light, fog and blending are off and the texture replaces the
// colour, so the pixels come back as they were saved.
void CanvasGL::restauraEscena() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(viewport_.x0, viewport_.y0, anchoEscena_, altoEscena_);
    glDisable(GL_DEPTH_TEST);
    // With depth writing off, the depths of the scene stay in the buffer for later reads.
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_COLOR_LOGIC_OP);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texturaEscena_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// Without the depth test, markers and tool drawing appear over the figures however deep they lie.
void CanvasGL::dibujaCapaSuperpuesta() {
    glPushAttrib(GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 0.0f);
    // While this timer runs only marker 1 is drawn and marker 0 is held back. A type of 0 means
    // that there is no marker in that place.
    const bool soloActual = timerReferencia_.IsRunning();
    for (int i = soloActual ? 1 : 0; i < 2; ++i)
        if (marcadores_[i] != 0)
            dibujaMarcador(puntosMarcador_[i], marcadores_[i]);
    ContextoDibujo ctx;
    ctx.modo = ContextoDibujo::DIBUJO;
    ctx.ancho = viewport_.ancho();
    ctx.alto = viewport_.alto();
    estado_.dibuja(&ctx);
    glPopAttrib();
}

// Prepares the back buffer for a swap at the cost of one textured rectangle instead of the whole
// drawing. If nothing usable was saved, or the viewport has changed size, a full frame takes its
// place. False means there is nothing to swap.
bool CanvasGL::componeSuperpuesto() {
    if (!estaVisible() || viewport_.ancho() <= 0 || viewport_.alto() <= 0)
        return false;
    if (!escenaGuardada_ || anchoEscena_ != viewport_.ancho() || altoEscena_ != viewport_.alto()) {
        dibujaFotograma(true);
        return true;
    }
    haceActual();
    glDrawBuffer(GL_BACK);
    restauraEscena();
    // The restored picture is flat, but the overlay is given in scene coordinates, so the view's
    // matrices must be in force again.
    aplicaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    cargaMatrizVista();
    glViewport(viewport_.x0, viewport_.y0, viewport_.ancho(), viewport_.alto());
    dibujaCapaSuperpuesta();
    glFlush();
    return true;
}

void CanvasGL::dibujaSuperpuesto() {
    if (componeSuperpuesto())
        SwapBuffers();
}

// Indexes other than 0 and 1 are ignored. The marker shows at the next overlay; no repaint is
// requested here.
void CanvasGL::setMarcador(int i, int tipo, const Punto3D& p) {
    if (i < 0 || i > 1)
        return;
    marcadores_[i] = tipo;
    puntosMarcador_[i] = p;
}

// Both sides are rounded down to a multiple of 4, so 1023 pixels give 1020. The image is resized
// or created even when the result is false, so callers have to look at the return value.
bool CanvasGL::capturaImagen(wxImage& imagen) {
    const wxSize t = GetClientSize();
    const int w = t.x / 4 * 4, h = t.y / 4 * 4;
    if (imagen.IsOk())
        imagen.Resize(wxSize(w, h), wxPoint(0, 0));
    else
        imagen.Create(w, h, true);
    if (!estaVisible() || w <= 0 || h <= 0 || viewport_.ancho() <= 0 || viewport_.alto() <= 0)
        return false;
    // Controls and axes are hidden for this one frame. Turning the remembered bits on again brings
    // back only what was on before.
    const uint32_t recordadas = opciones_;
    desactivaOpcion(OPCION_CONTROLES | OPCION_INDICADOR_EJES);
    dibujaFotograma(false);
    // wxImage stores its rows without padding, so GL must write them the same way. GL delivers the
    // bottom row first, and the rows stay in that order here.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, imagen.GetData());
    SwapBuffers();
    // The next overlay must start from a full frame with the controls back in it.
    escenaGuardada_ = false;
    activaOpcion(recordadas);
    Refresh(false);
    return true;
}

// Outside the plan, or with a fixed view, the bars keep their default values and so are set empty;
// they cannot be removed, as the constructor explains.
void CanvasGL::actualizaBarras() {
    BarraDesplazamiento h, v;
    if (modo_ == MODO_PLANTA && !(opciones_ & OPCION_VISTA_FIJA))
        calculaBarras(extension_, efectiva_, centro_, h, v);
    SetScrollbar(wxHORIZONTAL, h.posicion, h.pulgar, h.rango, true);
    SetScrollbar(wxVERTICAL, v.posicion, v.pulgar, v.rango, true);
}

// Only a weak reference is kept: the menu belongs to whoever shows it, and actualizaMenus drops it
// once it is gone.
void CanvasGL::registraMenu(wxMenu* menu) {
    if (menu != nullptr)
        menus_.emplace_back(menu);
}

void CanvasGL::actualizaMenus() {
    const int b = baseId_;
    const bool plano = modo_ == MODO_PLANTA;
    // Dead menus are removed first, which makes the plain pointer in the loop valid.
    menus_.erase(std::remove_if(menus_.begin(), menus_.end(), [](const wxWeakRef<wxMenu>& m) { return !m; }),
                 menus_.end());
    for (wxWeakRef<wxMenu>& referencia : menus_) {
        wxMenu* menu = referencia.get();
        // A menu may have been built with only some sections, and wx raises an assertion for an id
        // it does not contain, so each item is looked up first.
        const auto habilita = [menu](int id, bool si) {
            if (menu->FindItem(id) != nullptr)
                menu->Enable(id, si);
        };
        const auto marca = [menu](int id, bool si) {
            wxMenuItem* item = menu->FindItem(id);
            if (item != nullptr && item->IsCheckable())
                menu->Check(id, si);
        };
        marca(b + 6011, (opciones_ & OPCION_EJES) != 0);
        marca(b + 6014, (opciones_ & OPCION_REJILLA) != 0);
        marca(b + 6015, (opciones_ & OPCION_AJUSTE_REJILLA) != 0);
        habilita(b + 6009, !plano && (opciones_ & OPCION_ORTOGONAL));
        marca(b + 6009, modo_ == MODO_ORTOGONAL && (opciones_ & OPCION_ORTOGONAL));
        habilita(b + 6010, !plano && (opciones_ & OPCION_PERSPECTIVA));
        marca(b + 6010, modo_ == MODO_PERSPECTIVA && (opciones_ & OPCION_PERSPECTIVA));
        for (int id = 6027; id <= 6032; ++id)
            habilita(b + id, modo_ == MODO_ORTOGONAL);
        for (int id = 6003; id <= 6006; ++id)
            habilita(b + id, modo_ != MODO_PERSPECTIVA);
        for (int id = 6011; id <= 6015; ++id)
            habilita(b + id, plano);
    }
}

// The size is taken in physical pixels, as in inicializaGL. A hidden canvas does nothing.
void CanvasGL::cambiaTamano(wxSizeEvent& evento) {
    evento.Skip();
    if (!estaVisible())
        return;
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    setViewport(0, 0, t.x, t.y);
    actualizaBarras();
    controles_.reordena(t.x, t.y);
    aplicaProyeccion();
    escenaGuardada_ = false;
    Refresh(false);
}

// wx requires a window that captures the mouse to handle this event. No button release will
// follow, so the button state and the turning are ended here.
void CanvasGL::pierdeCaptura(wxMouseCaptureLostEvent&) {
    botonIzquierdo_ = false;
    timerGiro_.Stop();
}

void CanvasGL::deseleccionaTodo() {
    if (contenedor_ == nullptr)
        return;
    // The selected figures are gathered in a separate list, so clearing their marks cannot disturb
    // the walk over them.
    std::vector<cad::Figura*> figuras;
    contenedor_->getFigurasSeleccionadas(figuras);
    for (cad::Figura* f : figuras)
        f->desmarca(cad::FIGURA_SELECCIONADA);
    enviaEvento(CANVAS_SELECCION, 0);
}

// --- Undo ---

wxCommandProcessor* CanvasGL::getProcesadorComandos() {
    // The processor is found through the drawing and not through the canvas, so canvases that show
    // the same container share one undo history. Without a container it is null, and the callers
    // test for that.
    return contenedor_ != nullptr ? &ProcesadorComandos::de(*contenedor_) : nullptr;
}

void CanvasGL::deshace() {
    if (wxCommandProcessor* p = getProcesadorComandos()) {
        p->Undo();
        enviaEvento(CANVAS_DIBUJO_CAMBIADO, 0);
        Refresh(false);
    }
}

void CanvasGL::rehace() {
    if (wxCommandProcessor* p = getProcesadorComandos()) {
        p->Redo();
        enviaEvento(CANVAS_DIBUJO_CAMBIADO, 0);
        Refresh(false);
    }
}

// Puts the view itself into the history, so Undo can also take back a movement. Submit hands the
// command over to the processor.
void CanvasGL::registraVista() {
    if (wxCommandProcessor* p = getProcesadorComandos())
        p->Submit(new ComandoVista(this));
}

void CanvasGL::temporizadorVista(wxTimerEvent&) { registraVista(); }

// --- Input ---

void CanvasGL::enviaPuntoMundo(int x, int y) {
    // Posts the pressed point to the parent. wxQueueEvent takes ownership of the event and
    // delivers it later, so it must not be touched or deleted afterwards.
    if (GetParent() == nullptr)
        return;
    const Punto3D p = getPuntoMundo(wxPoint(x, y), false);
    auto* evento = new EventoCoordenadas(GetId());
    evento->setPunto(p.x, p.y, p.z, true);
    wxQueueEvent(GetParent(), evento);
}

// Reports the pointer's position using matrices computed here, so it needs no context and does no
// snapping. A second point 50 pixels away in each direction is given to anulaEjeMenor along with
// the first.
void CanvasGL::enviaCoordenadas(int x, int y) {
    if (GetParent() == nullptr)
        return;
    const int vp[4] = {viewport_.x0, viewport_.y0, viewport_.ancho(), viewport_.alto()};
    const double yg = viewport_.alto() - y;
    Punto3D a, b, r;
    const Matriz4 vista = matrizVista(), proyeccion = matrizProyeccion();
    if (!desproyecta(x, yg, 0.0, vista, proyeccion, vp, a) ||
        !desproyecta(x + 50, yg + 50, 0.0, vista, proyeccion, vp, b))
        return;
    anulaEjeMenor(r, a + origen_, b + origen_);
    auto* evento = new EventoCoordenadas(GetId());
    // Dividing by the scale gives real values: a y of 500 drawn at vertical scale 5 is reported as
    // 100.
    evento->setPunto(r.x / escala_[0], r.y / escala_[1], r.z / escala_[2], true);
    wxQueueEvent(GetParent(), evento);
}

// Turns the view one step about an axis chosen by the edge zone: 1 left, 2 right, 3 top, 4 bottom.
// The step is multiplied into the quaternion, so calls add up. With timerGiro_ at 100 ms that
// makes ten steps of 0.1 per second.
void CanvasGL::giraBorde() {
    float eje[3] = {0.0f, 0.0f, 0.0f};
    switch (zonaBorde_) {
    case 1: vFija(eje, 0.0f, 1.0f, 0.0f); break;
    case 2: vFija(eje, 0.0f, -1.0f, 0.0f); break;
    case 3: vFija(eje, 1.0f, 0.0f, 0.0f); break;
    default: vFija(eje, -1.0f, 0.0f, 0.0f); break;
    }
    if (modo_ == MODO_PERSPECTIVA && (zonaBorde_ == 1 || zonaBorde_ == 2)) {
        construyeMatrizRotacion(matriz_, cuaternio_);
        const float signo = zonaBorde_ == 2 ? -1.0f : 1.0f;
        // The third column of the rotation is the scene's z axis as the eye sees it, so in
        // perspective the side zones turn about the scene's own vertical, whatever the tilt.
        vFija(eje, signo * matriz_[8], signo * matriz_[9], signo * matriz_[10]);
    }
    Cuaternio paso;
    ejeACuaternio(eje, 0.1f, paso);
    sumaCuaternios(paso, cuaternio_, cuaternio_);
}

void CanvasGL::pulsaBotonIzquierdo(wxMouseEvent& evento) {
    evento.Skip();
    const int x = evento.GetX(), y = evento.GetY();
    // Outside the edge zones a control gets the click first, and the tool hears of it only if no
    // control took it. Inside a zone neither does: the view turns one step at once and the timer
    // carries on.
    if (zonaBorde_ == 0) {
        const float punto[2] = {static_cast<float>(x), static_cast<float>(viewport_.alto() - y)};
        if (!controles_.pulsaBoton(punto, 1))
            estado_.botonPulsado(x, y);
    } else {
        if (!timerGiro_.IsRunning())
            timerGiro_.Start(100);
        giraBorde();
    }
    botonIzquierdo_ = true;
    enviaPuntoMundo(x, y);
}

void CanvasGL::sueltaBotonIzquierdo(wxMouseEvent& evento) {
    evento.Skip();
    // Matches the press: a release in an edge zone only ends the turning and reaches neither the
    // controls nor the tool.
    if (zonaBorde_ != 0) {
        if (timerGiro_.IsRunning())
            timerGiro_.Stop();
        Refresh(false);
        botonIzquierdo_ = false;
        return;
    }
    const float punto[2] = {static_cast<float>(evento.GetX()), static_cast<float>(viewport_.alto() - evento.GetY())};
    if (!controles_.sueltaBoton(punto, 1))
        estado_.botonSoltado(evento.GetX(), evento.GetY());
    botonIzquierdo_ = false;
}

void CanvasGL::temporizadorBorde(wxTimerEvent&) {
    // The real state of the button is asked because a release outside the window may send no event
    // here; the timer then stops itself.
    if (wxGetMouseState().LeftIsDown() && zonaBorde_ != 0) {
        giraBorde();
    } else {
        timerGiro_.Stop();
        botonIzquierdo_ = false;
    }
    Refresh(false);
}

void CanvasGL::pulsaBotonDerecho(wxMouseEvent& evento) {
    const int x = evento.GetX(), y = evento.GetY();
    // Without the context menu the right button goes to the tool through the same call as the left
    // one.
    if (!(opciones_ & OPCION_MENU_CONTEXTUAL)) {
        estado_.botonPulsado(x, y);
    } else {
        // PopupMenu returns only once the menu has closed, so the menu can be owned by this block.
        std::unique_ptr<wxMenu> menu(creaMenuContextual());
        wxCommandProcessor* procesador = getProcesadorComandos();
        // Lets the processor keep the Undo and Redo entries up to date. It has to be taken back
        // below, before the menu is destroyed, or the processor would keep a dangling pointer.
        if (procesador != nullptr)
            procesador->SetEditMenu(menu.get());
        // The active tool hears the menu's commands from the handler chain;
        // a tool that leaves the machine meanwhile is deleted after the pop.
        estado_.setMenuAbierto(true);
        Estado* activo = estado_.getEstadoActivo();
        estado_.muestraMenu(menu.get(), this);
        PopupMenu(menu.get(), x, y);
        // The tool is removed only if it still heads the handler chain, since a command may have
        // changed the tool meanwhile. The argument false keeps wx from deleting it.
        if (activo != nullptr && GetEventHandler() == activo)
            PopEventHandler(false);
        estado_.setMenuAbierto(false);
        if (procesador != nullptr)
            procesador->SetEditMenu(nullptr);
    }
    enviaPuntoMundo(x, y);
}

void CanvasGL::sueltaBotonDerecho(wxMouseEvent& evento) {
    if (!(opciones_ & OPCION_MENU_CONTEXTUAL))
        estado_.botonSoltado(evento.GetX(), evento.GetY());
}

// The tool sees the movement before the overlay is composed, so what it draws fits the new
// position. The edge zones come last and are left unchanged while the left button is down.
void CanvasGL::mueveRatonEvento(wxMouseEvent& evento) {
    evento.Skip();
    const int x = evento.GetX(), y = evento.GetY();
    const float punto[2] = {static_cast<float>(x), static_cast<float>(viewport_.alto() - y)};
    controles_.mueveRaton(punto);
    estado_.mueveRaton(x, y);
    dibujaSuperpuesto();
    enviaCoordenadas(x, y);
    if (modo_ == MODO_PLANTA || !(opciones_ & OPCION_GIRO_BORDES) || botonIzquierdo_)
        return;
    // In a window 800 wide, x below 32 is zone 1 and x above 768 is zone 2. The sides are tested
    // first, so they win in the corners.
    const int borde = 32;
    int zona = 0;
    if (x < borde)
        zona = 1;
    else if (x > viewport_.ancho() - borde)
        zona = 2;
    else if (y < borde)
        zona = 3;
    else if (y > viewport_.alto() - borde)
        zona = 4;
    if (zona != 0) {
        static const wxStockCursor cursores[5] = {wxCURSOR_ARROW, wxCURSOR_POINT_LEFT, wxCURSOR_POINT_RIGHT,
                                                  wxCURSOR_SIZENS, wxCURSOR_SIZENS};
        SetCursor(wxCursor(cursores[zona]));
    } else if (zonaBorde_ != 0) {
        estado_.activaEstado();
        if (timerGiro_.IsRunning())
            timerGiro_.Stop();
    }
    zonaBorde_ = zona;
}

// With the button held the zone is kept, so turning goes on while the pointer is outside the
// window.
void CanvasGL::saleVentana(wxMouseEvent& evento) {
    evento.Skip();
    if (!botonIzquierdo_)
        zonaBorde_ = 0;
}

void CanvasGL::ruedaRaton(wxMouseEvent& evento) {
    evento.Skip();
    const int r = evento.GetWheelRotation();
    if ((opciones_ & OPCION_VISTA_FIJA) || r == 0)
        return;
    const double p = getTamanoPixel();
    const int x = evento.GetX(), y = evento.GetY();
    const int vp[4] = {viewport_.x0, viewport_.y0, viewport_.ancho(), viewport_.alto()};
    const Matriz4 vista = matrizVista(), proyeccion = matrizProyeccion();
    const double yg = viewport_.alto() - y;
    Punto3D cerca, lejos;
    // The near and far points under the pointer give the ray of the mouse. If the two coincide,
    // the ray is zero and adds no movement.
    desproyecta(x, yg, 0.0, vista, proyeccion, vp, cerca);
    desproyecta(x, yg, 1.0, vista, proyeccion, vp, lejos);
    Punto3D rayo = lejos - cerca;
    const double largo = std::sqrt(rayo * rayo);
    rayo = largo > 0.0 ? rayo / largo : Punto3D();
    if (modo_ == MODO_PLANTA || (modo_ == MODO_ORTOGONAL && varianteRasante_)) {
        const int cx = (viewport_.x0 + viewport_.x1) / 2, cy = (viewport_.y0 + viewport_.y1) / 2;
        // A tenth of the pointer's offset, together with a zoom of 0.9, keeps the point under the
        // pointer still. At 100 pixels and 0.5 units each it lies 50 from the centre; the centre
        // moves 5 and the distance shrinks to 45, which again makes 50. Zooming out by 1.1 works
        // the same way with the sign reversed.
        const Punto3D d((x - cx) * p * 0.1, (cy - y) * p * 0.1, 0.0);
        if (r > 0) {
            centro_ += d;
            amplia(0.9);
        } else {
            centro_ -= d;
            amplia(1.1);
        }
    } else if (modo_ == MODO_PERSPECTIVA) {
        // In perspective the eye moves one unit along the mouse ray per event, however far the
        // wheel turned.
        centro_ += r > 0 ? rayo : rayo * -1.0;
        reiniciaTimerVista();
    } else {
        Punto3D a, b;
        // The middle of the ray through the viewport's centre serves as the reference point c.
        // Measuring from it to the nearest point of the mouse ray gives the pointer's offset
        // across the screen, without a part in depth.
        const double cx = (vp[0] + vp[2]) / 2.0, cy = (vp[1] + vp[3]) / 2.0;
        desproyecta(cx, cy, 0.0, vista, proyeccion, vp, a);
        desproyecta(cx, cy, 1.0, vista, proyeccion, vp, b);
        const Punto3D c = (a + b) / 2.0;
        // The point of the mouse ray nearest to c.
        const Punto3D cercano = cerca + rayo * ((c - cerca) * rayo);
        const Punto3D d = cercano - c;
        if (r > 0) {
            centro_ += d * 0.1;
            amplia(0.9);
        } else {
            centro_ -= d * 0.1;
            amplia(1.1);
        }
    }
    enviaEvento(CANVAS_RUEDA, 0);
}

void CanvasGL::pulsaTecla(wxKeyEvent& evento) {
    const int tecla = evento.GetKeyCode();
    // Builds one number from the modifier keys: Ctrl with Shift is 2 + 4 = 6.
    const int modificadores = (evento.AltDown() ? 1 : 0) | (evento.ControlDown() ? 2 : 0) |
                              (evento.ShiftDown() ? 4 : 0) | (evento.MetaDown() ? 8 : 0);
    const bool tomada = estado_.procesaTecla(tecla, modificadores);
    if (tecla == WXK_ESCAPE) {
        // Escape clears the selection only if the tool did not use the key and the default tool is
        // active. This is tested before cancelaEstado, which may change the active tool.
        if (!tomada && estado_.estaEnDefecto()) {
            deseleccionaTodo();
            Refresh(false);
        }
        estado_.cancelaEstado();
    } else if (varianteRasante_ && (tecla == WXK_RETURN || tecla == WXK_NUMPAD_ENTER)) {
        estado_.terminaEstado();
    }
    const wxPoint p = ScreenToClient(wxGetMousePosition());
    enviaCoordenadas(p.x, p.y);
    // Skipping lets wx go on to produce the character events for this key.
    evento.Skip();
}

void CanvasGL::sueltaTecla(wxKeyEvent&) {}

// --- Menus ---

namespace {

// Numbers without the base. The ids from 6027 to 6032 must stay consecutive, because the distance
// from ID_SUPERIOR is the number given to setVista.
enum : int {
    ID_AMPLIAR = 6003,
    ID_REDUCIR = 6004,
    ID_EXTENSION = 6005,
    ID_VENTANA = 6006,
    ID_ENCUADRE = 6007,
    ID_ORTOGONAL = 6009,
    ID_PERSPECTIVA = 6010,
    ID_EJES = 6011,
    ID_REJILLA = 6014,
    ID_PROPIEDADES = 6016,
    ID_SALIR = 6026,
    ID_SUPERIOR = 6027,
    ID_POSTERIOR = 6032,
};

const EntradaMenu PROYECCIONES[] = {
    {ID_ORTOGONAL, "Ortogonal", nullptr, nullptr, 2},
    {ID_PERSPECTIVA, "Perspectiva", nullptr, nullptr, 2},
    {1, nullptr, nullptr, nullptr, -1},
};
// The order is that of setVista's cases: Superior is 0 and Posterior 5.
const EntradaMenu PRESETS[] = {
    {6027, "Superior", nullptr, nullptr, 0},  {6028, "Inferior", nullptr, nullptr, 0},
    {6029, "Izquierda", nullptr, nullptr, 0}, {6030, "Derecha", nullptr, nullptr, 0},
    {6031, "Frontal", nullptr, nullptr, 0},   {6032, "Posterior", nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, 0},
};
const EntradaMenu ZOOM[] = {
    {ID_AMPLIAR, "Ampliar", nullptr, nullptr, 0},     {ID_REDUCIR, "Reducir", nullptr, nullptr, 0},
    {ID_EXTENSION, "Extensión", nullptr, nullptr, 0}, {ID_VENTANA, "Ventana", nullptr, nullptr, 0},
    {ID_ENCUADRE, "Encuadre", nullptr, nullptr, 0},   {0, nullptr, nullptr, nullptr, 0},
};
const EntradaMenu REJILLA[] = {
    {ID_EJES, "Ejes", nullptr, nullptr, 1}, {ID_REJILLA, "Rejilla", nullptr, nullptr, 1},
    {1, "", nullptr, nullptr, -1},          {ID_PROPIEDADES, "Propiedades...", nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, 0},
};

// The texts are UTF-8 in the source and some have accents, so they are converted explicitly before
// being looked up.
wxString traduce(const char* texto) { return wxGetTranslation(wxString::FromUTF8(texto)); }

}  // namespace

// The bits of `secciones` choose the parts: 1 projections and presets, 2 zoom, 8 grid; 10 gives
// zoom and grid. The ids carry baseId_, which keeps the menus of several canvases apart. The
// caller receives the menu; the canvas remembers it only weakly.
wxMenu* CanvasGL::creaMenuVista(wxWindow* ventana, int secciones) {
    auto* menu = new wxMenu;
    const int b = baseId_;
    bool algo = false;
    if (secciones & 1) {
        insertaOpcionesMenu(PROYECCIONES, menu, b);
        menu->AppendSeparator();
        insertaOpcionesMenu(PRESETS, menu, b);
        algo = true;
    }
    if (secciones & 2) {
        if (algo)
            menu->AppendSeparator();
        insertaOpcionesMenu(ZOOM, menu, b);
        algo = true;
    }
    if (secciones & 8) {
        if (algo)
            menu->AppendSeparator();
        insertaOpcionesMenu(REJILLA, menu, b);
        // The grid table also has the axes entry, which is taken out again for this menu.
        menu->Delete(b + ID_EJES);
    }
    if (ventana != nullptr) {
        // A menu bar sends its commands to its window and not to the canvas, so the handler is
        // bound there. The window is remembered for the destructor to unbind.
        ventana->Bind(wxEVT_MENU, &CanvasGL::comandoMenu, this, b + 6003, b + 6033);
        ventanasMenu_.emplace_back(ventana);
    }
    registraMenu(menu);
    actualizaMenus();
    return menu;
}

// Built anew at each right click, so the entries are enabled for the present mode. The ids carry
// no base, and the caller owns the menu.
wxMenu* CanvasGL::creaMenuContextual() {
    auto* menu = new wxMenu;
    Estado* activo = estado_.getEstadoActivo();
    if (activo != nullptr && !estado_.estaEnDefecto()) {
        menu->Append(ID_SALIR, traduce("Salir de ") + wxGetTranslation(activo->getNombre()));
        menu->AppendSeparator();
    }
    if (contenedor_ != nullptr && (opciones_ & OPCION_DESHACER_MENU)) {
        // Cannot be null here, since the container was tested above.
        wxCommandProcessor* p = getProcesadorComandos();
        menu->Append(wxID_UNDO, p->GetUndoMenuLabel());
        menu->Append(wxID_REDO, p->GetRedoMenuLabel());
        menu->Enable(wxID_UNDO, p->CanUndo());
        menu->Enable(wxID_REDO, p->CanRedo());
        menu->AppendSeparator();
    }
    const bool zoom = modo_ != MODO_PERSPECTIVA;
    menu->Append(ID_AMPLIAR, traduce("Ampliar"));
    menu->Append(ID_REDUCIR, traduce("Reducir"));
    menu->Enable(ID_AMPLIAR, zoom);
    menu->Enable(ID_REDUCIR, zoom);
    menu->AppendSeparator();
    if (modo_ != MODO_PLANTA) {
        auto* vista = new wxMenu;
        insertaOpcionesMenu(PRESETS, vista, 0);
        menu->AppendSubMenu(vista, traduce("Vista"));
        menu->AppendSeparator();
    }
    menu->Append(ID_EXTENSION, traduce("Zoom Extensión"));
    menu->Append(ID_VENTANA, traduce("Zoom Ventana"));
    menu->Enable(ID_EXTENSION, zoom);
    menu->Enable(ID_VENTANA, zoom);
    return menu;
}

void CanvasGL::propiedadesRejilla() {
    PropiedadesGridDialog dialogo(nullptr, -1);
    // The dialog and the canvas exchange values only through the configuration: it is read,
    // edited, written and then read again by aplicaConfiguracion. Cancelling writes nothing.
    dialogo.leeConfiguracion(wxConfigBase::Get(true));
    dialogo.TransferDataToWindow();
    if (muestraModal(dialogo) != wxID_OK)
        return;
    dialogo.escribeConfiguracion(wxConfigBase::Get(true));
    aplicaConfiguracion();
    Refresh(false);
}

void CanvasGL::comandoMenu(wxCommandEvent& evento) {
    int id = evento.GetId();
    if (id == wxID_UNDO) {
        deshace();
        return;
    }
    if (id == wxID_REDO) {
        rehace();
        return;
    }
    // Ids above 6033 carry the base and lose it here; those of the context menu pass as they are.
    // With a base of 10000, 16003 becomes 6003.
    if (id > ID_POSTERIOR + 1)
        id -= baseId_;
    switch (id) {
    case ID_AMPLIAR: amplia(0.75); break;
    case ID_REDUCIR: amplia(1.25); break;
    case ID_EXTENSION: ampliaExtension(); break;
    // The window zoom is stacked on the current tool, while the framing tool below replaces it.
    // Both return without the repaint at the end.
    case ID_VENTANA: estado_.apilaEstado(new EstadoVentana); return;
    case ID_ENCUADRE: estado_.cambiaEstado(new EstadoEncuadre); return;
    case ID_ORTOGONAL:
        setModo(MODO_ORTOGONAL);
        aplicaProyeccion();
        break;
    case ID_PERSPECTIVA:
        setModo(MODO_PERSPECTIVA);
        aplicaProyeccion();
        break;
    case ID_EJES:
        if (evento.IsChecked())
            activaOpcion(OPCION_EJES);
        else
            desactivaOpcion(OPCION_EJES);
        break;
    case ID_REJILLA:
        if (evento.IsChecked())
            activaOpcion(OPCION_REJILLA);
        else
            desactivaOpcion(OPCION_REJILLA);
        break;
    case ID_PROPIEDADES: propiedadesRejilla(); return;
    case ID_SALIR: estado_.terminaEstado(); return;
    default:
        if (id >= ID_SUPERIOR && id <= ID_POSTERIOR) {
            // setVista throws in plan, so the presets are ignored there.
            if (modo_ != MODO_PLANTA)
                setVista(id - ID_SUPERIOR);
            break;
        }
        // Ids not known here are passed on to other handlers.
        evento.Skip();
        return;
    }
    Refresh(false);
}
