#pragma once
// The OpenGL view that every editor embeds to show a figure container: a 2D
// plan (mode 0), a perspective view (mode 1) or a 3D orthographic view
// (mode 2); its projection and modelview, zoom, pan, extents, view presets,
// scroll bars, the redraw pipeline, the options word and the tool machine
// that receives its input.
//
// Rules:
// - All canvases share one GL context (getContextoGL), so display lists,
//   fonts and textures are made once. Every entry point that issues GL calls
//   first makes the context current on its own window, and no GL call is
//   made while the window is not shown on screen: values are stored and
//   applied at the next projection or paint.
// - The scene is drawn only by the paint handler (and by capturaImagen, which
//   reads the back buffer before the swap). Zoom and pan change the window,
//   the centre and the matrices, then refresh.
// - Overlays (rubber bands, snap markers) are drawn over a copy of the last
//   scene kept in a texture, into the back buffer, then swapped: never in XOR
//   on the front buffer, which this platform's GL does not keep.
// - The view never collapses: zoom factors that are not finite and positive,
//   zoom windows of no size and zooms that would leave a window of no size
//   are ignored.
// - Window rectangles are in eye units relative to the view centre; panning
//   moves the centre, not the window. Window points given in wxPoint have y
//   counted from the top of the client area.

#include "canvas/gl/contexto.h"
#include "canvas/gl/controles_gl.h"
#include "canvas/gl/cuaternio.h"
#include "canvas/gl/ejes_gl.h"
#include "canvas/estado.h"
#include "canvas/grid_gl.h"
#include "canvas/gl/render_gl.h"
#include "canvas/gl/vista.h"
#include "appkit/plantilla_editor.h"
#include "cad/color.h"

#include <wx/glcanvas.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ContenedorFiguras;
class wxCommandProcessor;
class wxImage;
class wxMenu;

// Bits of the options word.
enum : uint32_t {
    OPCION_REJILLA = 0x1u,
    OPCION_AJUSTE_REJILLA = 0x2u,
    OPCION_EJES = 0x4u,
    OPCION_INDICADOR_EJES = 0x8u,
    OPCION_GIRO_BORDES = 0x80u,
    OPCION_MENU_CONTEXTUAL = 0x100u,
    OPCION_VISTA_FIJA = 0x200u,
    OPCION_ORTOGONAL = 0x400u,
    OPCION_PERSPECTIVA = 0x800u,
    OPCION_CONTROLES = 0x1000u,
    OPCION_SIGUE_FIGURAS = 0x8000u,
    OPCION_DESHACER_MENU = 0x10000u,
    OPCION_SIN_COORDENADAS = 0x8000000u,
    OPCION_SUAVIZADO = 0x10000000u,
    OPCION_TEXTURAS = 0x20000000u,
    OPCION_NIEBLA = 0x40000000u,
};
constexpr uint32_t OPCIONES_DEFECTO = 0x10D88u;

// Ids of the canvas's timers.
enum : int { TIMER_GIRO_BORDE = 6023, TIMER_VISTA = 6024, TIMER_REFERENCIA = 6025 };

class CanvasGL : public wxGLCanvas, public CreadorMenuVista {
public:
    CanvasGL(wxWindow* padre, const wxGLContext* compartido, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);
    ~CanvasGL() override;

    // The context every canvas of the process shares (made on first use).
    static wxGLContext* getContextoGL(wxWindow* padre);
    // The pixel format of every canvas, with a plainer fallback for displays
    // that lack alpha or stencil.
    static wxGLAttributes atributosPixel();

    // --- Wiring ---
    void setContenedor(ContenedorFiguras* contenedor) { contenedor_ = contenedor; }
    ContenedorFiguras* getContenedor() const { return contenedor_; }
    // Takes the renderer and gives it the options word.
    void setRender(RenderGL* render);
    RenderGL* getRender() const { return render_.get(); }
    void setColorFondo(const ColorRGBA& color);
    ColorRGBA getColorFondo() const { return colorFondo_; }
    void setColoresEjes(const ColorRGBA& x, const ColorRGBA& y, const ColorRGBA& z);
    void setViewport(int x0, int y0, int x1, int y1);
    const Viewport& getViewport() const { return viewport_; }
    // Grid steps and colours from "/grid", canvas colours from "Canvas" of
    // the global configuration.
    void aplicaConfiguracion();
    // The grid dialog ("Propiedades..." of the view menu and of the grid
    // toolbar): shown over the stored grid settings; on OK they are stored
    // and the canvas takes them.
    void propiedadesRejilla();

    // --- View state ---
    // The grade-line editor's canvas: the colour array on, the mode-2 view
    // centre kept in eye coordinates (pan and wheel act there as in the
    // plan), and Enter ends the active tool. Set before the canvas is shown.
    void setVarianteRasante(bool variante) { varianteRasante_ = variante; }
    bool esVarianteRasante() const { return varianteRasante_; }
    virtual void setModo(int modo);
    int getModo() const { return modo_; }
    // Presets 0 to 5; throws a const char* in mode 0.
    void setVista(int vista);
    void activaOpcion(uint32_t bits);
    void desactivaOpcion(uint32_t bits);
    uint32_t getOpciones() const { return opciones_; }
    void setEscala(double sx, double sy, double sz);
    void getEscala(double& sx, double& sy, double& sz) const;
    DatosVista getDatosVista() const;
    void setDatosVista(const DatosVista& datos);

    // --- Navigation ---
    void amplia(double factor);
    void ampliaExtension();
    // The same with the drawing's limits (ContenedorFiguras::calculaLimites)
    // already worked out by the caller.
    void ampliaExtension(const Punto3D& min, const Punto3D& max);
    // Corners in window pixels with y measured upward from the bottom.
    void ampliaVentana(int x0, int y0, int x1, int y1);
    void ampliaVertical();
    void ampliaHorizontal();
    // Window pixels, dy positive upward.
    void desplaza(int dx, int dy);
    double getTamanoPixel() const;
    // The view centre for a new position of a scroll bar (the inverse of
    // actualizaBarras); ignored when the drawing is not larger than the
    // window along that bar, or in a view without bars.
    void desplazaBarra(int orientacion, int posicion);

    // --- Coordinates ---
    Punto3D convierteAMundo(const wxPoint& p);
    virtual Punto3D getPuntoMundo(const wxPoint& p, bool referencia);

    // --- Drawing ---
    void dibujaEscena(ContextoDibujo& ctx);
    // The view as the user sees it, without the axes indicator and the
    // controls, at a size rounded down to multiples of 4; rows bottom first
    // (GL's order). False when the canvas is not shown.
    bool capturaImagen(wxImage& imagen);
    void inicializaGL();
    void cargaProyeccion();
    void ajustaAspecto();
    void aplicaProyeccion();
    void recentraVista();
    void cargaVista();
    // The view's modelview alone (no marker, no viewport).
    void cargaMatrizVista();
    void dibujaIndicadorEjes();
    // Redraws the overlay (snap markers and the active tool's drawing) over
    // the last scene and shows it.
    void dibujaSuperpuesto();
    // The same without the swap, so the back buffer can be read; false when
    // the canvas cannot draw.
    bool componeSuperpuesto();
    void actualizaBarras();
    void actualizaMenus();
    // Registers a menu whose items actualizaMenus keeps in step. Menus are
    // held weakly: one destroyed with its menu bar is forgotten.
    void registraMenu(wxMenu* menu);
    // The view menu (bits of secciones: 1 projections and presets, 2 zoom and
    // pan, 8 grid), its commands connected on `ventana` with the canvas's id
    // block; the caller owns it.
    wxMenu* creaMenuVista(wxWindow* ventana, int secciones) override;
    // The context menu, built anew for each popup (the caller owns it).
    virtual wxMenu* creaMenuContextual();

    // --- Undo ---
    // The command processor of the container shown: the drawing's own
    // (ProcesadorComandos, made on first use), shared by every canvas that
    // shows it; none without a container.
    wxCommandProcessor* getProcesadorComandos();
    void deshace();
    void rehace();
    // The last view a view step recorded on this canvas (invalid until then).
    const DatosVista& getUltimaVistaRegistrada() const { return ultimaVista_; }
    void setUltimaVistaRegistrada(const DatosVista& vista) { ultimaVista_ = vista; }
    // Records the view now, as the view timer does a second after the last
    // zoom or pan.
    void registraVista();
    // Paints the whole frame now (scene, indicator, controls, overlay) and
    // swaps; false when the canvas is not shown.
    bool pintaAhora();
    // Called at the start of every paint that draws (the canvas shown and
    // of some size), before anything is drawn: the owner may settle the
    // view for the canvas's size there, and the paint shows it. None by
    // default.
    void setAntesDePintar(std::function<void()> antes) { antesDePintar_ = std::move(antes); }

    // Makes the shared context current on this window; false when the
    // window is not shown on screen.
    bool haceActual();
    bool glIniciado() const { return glIniciado_; }
    // Clears the selected bit of every figure of the container.
    void deseleccionaTodo();

    // --- Accessors ---
    EstadoCanvasGL& getEstado() { return estado_; }
    GridGL& getGrid() { return grid_; }
    ConfigNiebla& getNiebla() { return niebla_; }
    ConfigLuces& getLuces() { return luces_; }
    ControlesGL& getControles() { return controles_; }
    EjesGL* getEjes() const { return ejes_.get(); }
    const Punto3D& getOrigen() const { return origen_; }
    void setOrigen(const Punto3D& origen) { origen_ = origen; }
    const Punto3D& getCentro() const { return centro_; }
    void setCentro(const Punto3D& centro) { centro_ = centro; }
    const Cuaternio& getCuaternio() const { return cuaternio_; }
    void setCuaternio(const Cuaternio& q) { cuaternio_ = q; }
    const Rectangulo& getVentanaSolicitada() const { return solicitada_; }
    void setVentanaSolicitada(const Rectangulo& r) { solicitada_ = r; }
    const Rectangulo& getVentanaEfectiva() const { return efectiva_; }
    const Rectangulo& getExtension() const { return extension_; }
    void setExtension(const Rectangulo& r) { extension_ = r; }
    // The marker kinds (0 none) and points of the snap markers: 0 the
    // previous, 1 the current.
    void setMarcador(int i, int tipo, const Punto3D& p);
    int getTipoMarcador(int i) const { return i == 0 || i == 1 ? marcadores_[i] : 0; }
    const Punto3D& getPuntoMarcador(int i) const { return puntosMarcador_[i == 0 ? 0 : 1]; }
    int getBaseId() const { return baseId_; }

    // Tells the parent window at once (EventoCanvas), then refreshes; nothing
    // before GL is set up or without a parent. The toolbars send kinds 6
    // (scale), 7 (current layer) and 8 (view toolbar request).
    virtual void enviaEvento(int tipo, int valor);

protected:
    wxTimer& getTimerReferencia() { return timerReferencia_; }

private:
    void pulsaBotonIzquierdo(wxMouseEvent& evento);
    void sueltaBotonIzquierdo(wxMouseEvent& evento);
    void pulsaBotonDerecho(wxMouseEvent& evento);
    void sueltaBotonDerecho(wxMouseEvent& evento);
    void mueveRatonEvento(wxMouseEvent& evento);
    void ruedaRaton(wxMouseEvent& evento);
    void pulsaTecla(wxKeyEvent& evento);
    void sueltaTecla(wxKeyEvent& evento);
    void saleVentana(wxMouseEvent& evento);
    void temporizadorBorde(wxTimerEvent& evento);
    void temporizadorVista(wxTimerEvent& evento);
    void comandoMenu(wxCommandEvent& evento);
    // Posts the world point under the window point (y downward), its
    // least-changing coordinate zeroed and divided by the axis scale.
    void enviaCoordenadas(int x, int y);
    void enviaPuntoMundo(int x, int y);
    void giraBorde();

    void pinta(wxPaintEvent& evento);
    void cambiaTamano(wxSizeEvent& evento);
    void pierdeCaptura(wxMouseCaptureLostEvent& evento);
    void desplazaScroll(wxScrollWinEvent& evento);

    bool estaVisible() const;
    void dibujaFotograma(bool conSuperpuesto);
    void dibujaCapaSuperpuesta();
    void guardaEscena();
    void restauraEscena();
    void calculaEfectiva();
    Rectangulo ventanaVisible();
    Matriz4 matrizVista() const;
    Matriz4 matrizProyeccion() const;
    void reiniciaTimerVista();

    ContenedorFiguras* contenedor_ = nullptr;
    GridGL grid_;
    Punto3D origen_;
    Punto3D centro_;
    Cuaternio cuaternio_;
    float matriz_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EstadoCanvasGL estado_;
    ConfigLuces luces_;
    ControlesGL controles_;
    ColorRGBA colorFondo_ = ColorRGBA(0xFFFFFFFFu);
    ConfigNiebla niebla_;
    bool glIniciado_ = false;
    std::function<void()> antesDePintar_;
    bool botonIzquierdo_ = false;
    std::unique_ptr<RenderGL> render_;
    int zonaBorde_ = 0;
    wxTimer timerGiro_;
    wxTimer timerVista_;
    uint32_t opciones_ = OPCIONES_DEFECTO;
    std::vector<wxWeakRef<wxMenu>> menus_;
    Viewport viewport_;
    int modo_ = MODO_ORTOGONAL;
    double escala_[3] = {1.0, 1.0, 1.0};
    int marcadores_[2] = {0, 0};
    Punto3D puntosMarcador_[2];
    wxTimer timerReferencia_;
    double fov_ = 60.0;
    double cerca_ = 0.5;
    double lejos_ = 500.0;
    Rectangulo solicitada_ = Rectangulo(-10.0, -10.0, 10.0, 10.0);
    Rectangulo efectiva_ = Rectangulo(-10.0, -10.0, 10.0, 10.0);
    Rectangulo extension_ = Rectangulo(0.0, 0.0, -1.0, -1.0);
    int tamanoIndicador_ = 128;
    std::unique_ptr<EjesGL> ejes_;

    wxGLContext* contexto_;
    int baseId_ = 0;
    // The last scene, for the overlays.
    unsigned int texturaEscena_ = 0;
    int anchoEscena_ = 0;
    int altoEscena_ = 0;
    bool escenaGuardada_ = false;
    DatosVista ultimaVista_;
    bool varianteRasante_ = false;
    // Windows on which creaMenuVista connected the view commands.
    std::vector<wxWeakRef<wxWindow>> ventanasMenu_;
};
