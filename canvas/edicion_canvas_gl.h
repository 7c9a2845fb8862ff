#pragma once
// The editing canvas that the profile editors embed: a CanvasGL that picks
// figure elements through the GL selection buffer and snaps points to the
// references of the figures under the mouse.
//
// Rules:
// - Snapping is on while any bit of 0x1FF of the reference word is set. Every
//   motion restarts a one-shot 250 ms timer; the search runs only when it
//   fires (the mouse has rested), and when a click asks for a world point.
// - The search picks 24 x 24 pixels round the point, asks each hit figure's
//   reference handler for a candidate of each enabled kind (ascending bit),
//   and keeps the candidate nearest to the pick ray; ties keep the first.
//   Kinds that need an element index ("Punto", "Centro", "Cuadrante") ask
//   only hits that carry one. In the plan mode a candidate's height is 0.
// - Reported points include the canvas's origin offset; the marker is drawn
//   at the point without it. The editing tools keep the figures in the
//   canvas's local coordinates and convert at their boundary (see
//   canvas/estados_seleccion.h), so an origin other than 0 is safe.
// - The view-menu sections of this canvas use ids that no base section
//   uses: the drawing tools sit at 6053 to 6057, clear of the view presets
//   (6027 to 6033).
// - A change of projection mode switches the Z fields of the numeric
//   coordinate frame, when there is one: off in the plan, on otherwise.

#include "canvas/gl/buffer_seleccion.h"
#include "canvas/canvas_gl.h"
#include "canvas/herramientas_barra.h"

#include <cstdint>

class wxMenu;
class wxTimerEvent;

// Bits of the reference word.
enum : uint32_t {
    REFERENCIA_PUNTO = 0x1u,
    REFERENCIA_CERCANO = 0x2u,
    REFERENCIA_FINAL = 0x4u,
    REFERENCIA_MEDIO = 0x8u,
    REFERENCIA_CENTRO = 0x10u,
    REFERENCIA_PERPENDICULAR = 0x20u,
    REFERENCIA_TANGENTE = 0x40u,
    REFERENCIA_CUADRANTE = 0x80u,
    REFERENCIAS_ACTIVAS = 0x1FFu,
};

// Sections of the editing canvas's view menu, beside those of the base.
enum : int {
    SECCION_DIBUJO = 0x800,
    SECCION_REFERENCIAS = 0x1000,
    SECCION_MEDIDAS = 0x2000,
    SECCION_VERTICES = 0x4000,
};

// Menu ids, relative to the canvas's id base.
enum : int {
    ID_MENU_PUNTOS = 6053,  // to 6057: points, lines, polyline, circles, arcs
    ID_MENU_ARCOS = 6057,
    ID_MENU_REFERENCIA = 6034,  // to 6041, one per reference bit
    ID_MENU_MEDIR = 6042,
    ID_MENU_COORDENADAS = 6043,
    ID_MENU_INSERTA_VERTICES = 6047,
    ID_MENU_ELIMINA_VERTICES = 6048,
    ID_MENU_ELIMINA_RANGO = 6049,
    ID_MENU_ELIMINA_VENTANA = 6050,
};

constexpr uint32_t CAPACIDAD_SELECCION = 262144u;

class EdicionCanvasGL : public CanvasGL, public CanvasReferencias {
public:
    EdicionCanvasGL(wxWindow* padre, const wxGLContext* compartido, int id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~EdicionCanvasGL() override;

    void activaReferencia(uint32_t bits) override;
    void desactivaReferencia(uint32_t bits) override;
    uint32_t getReferencias() const { return referencias_; }

    void setModo(int modo) override;

    // A GL selection pass over ancho x alto pixels centred on the window
    // point (y from the top); the number of hit records, -1 when the buffer
    // overflowed, 0 when the canvas cannot draw.
    int seleccionaArea(float x, float y, float ancho, float alto);
    // The snap search at a window point; on success the snapped world point
    // (origin offset included) and the bit of the kind that won; otherwise
    // both are left alone.
    bool buscaReferencia(const wxPoint& ventana, Punto3D& punto, int& referencia);
    // The world point under the window point (origin offset included),
    // replaced by the snapped point when `referencia` and a search finds one.
    Punto3D getPuntoMundo(const wxPoint& p, bool referencia) override;

    // The base's menu with the editing sections asked by `secciones`
    // appended; their commands are bound on `ventana` with this canvas
    // handling them.
    wxMenu* creaMenuVista(wxWindow* ventana, int secciones) override;

    BufferSeleccionFigura& getBufferSeleccion() { return buffer_; }
    // The marker kind of a reference bit (0 for none).
    static int marcadorDeReferencia(int bit);

    void OnMovimientoRaton(wxMouseEvent& evento);
    void OnTemporizadorReferencia(wxTimerEvent& evento);
    // A typed point (EventoCoordenadas) for the active tool; the event then
    // goes on to the parent as coming from this canvas.
    void OnCoordenadas(wxCommandEvent& evento);
    void OnDibujo(wxCommandEvent& evento);
    void OnReferencia(wxCommandEvent& evento);
    void OnMedir(wxCommandEvent& evento);
    void OnCoordenadasMenu(wxCommandEvent& evento);
    void OnInsertaVertices(wxCommandEvent& evento);
    void OnEliminaVertices(wxCommandEvent& evento);
    void OnEliminaRangoVertices(wxCommandEvent& evento);
    void OnEliminaVentanaVertices(wxCommandEvent& evento);

private:
    BufferSeleccionFigura buffer_;
    uint32_t referencias_ = 0;
};

// The editing canvas of a tool's canvas, or none.
EdicionCanvasGL* comoEdicion(CanvasGL* canvas);
