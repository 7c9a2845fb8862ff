#pragma once
// The picking tools of the editing canvas: the information tool, the
// selection tool (click and window) and its grip-editing sub-tool.
//
// Rules:
// - They act only on an editing canvas (EdicionCanvasGL); on another canvas
//   a click does nothing.
// - Every edit is one undo step: a record in the history of the container
//   that holds the figure, and a canvas command of the same name
//   (Estado::registraIntercambio).
// - Points the tools apply to figures are in the canvas's local
//   coordinates: world points that the canvas reports (origin offset
//   included) and absolute typed points have the origin taken off at the
//   tool (puntoLocal); relative typed points are offsets and stay as typed.
// - EventoCanvas 9 (the selection changed) carries the hit count of the
//   pick that led to it, as 10 does for the information tool; an editor that
//   acts on either tells the tools apart by the active tool's id.
// - A figure the tools hold from one event to the next (the last figure a
//   window reached, the figure whose grip is held) is kept by serial number
//   and looked up in the canvas's drawing (Estado::figuraDelDibujo): a
//   drawing rebuilt meanwhile leaves them no figure, never a freed one or a
//   new one at its address.

#include "canvas/gl/buffer_seleccion.h"
#include "canvas/estado.h"
#include "cad/color.h"

#include <cstdint>
#include <memory>

class EdicionCanvasGL;

// The world point under a window point in the canvas's local coordinates,
// snapped when `referencia`.
Punto3D puntoLocal(CanvasGL* canvas, const wxPoint& p, bool referencia);

// How deep a window selection splits itself when the pick buffer overflows;
// at the limit each part takes what the full buffer gave.
constexpr int PROFUNDIDAD_SUBDIVISION = 8;

class EstadoInformacion : public Estado {
public:
    EstadoInformacion();
    Estado* clona() const override { return new EstadoInformacion(*this); }
    // Picks 10 x 10 round the release and sends EventoCanvas 10 with the hit
    // count when something was hit.
    void botonSoltado(int x, int y) override;
    void procesaCoordenadas(const Punto3D&, bool) override {}
    wxString getMensaje() override;
};

class EstadoSeleccion : public Estado {
public:
    // Bits of the mode word.
    enum : uint32_t {
        VENTANA_EN_VACIO = 0x1u,  // a click on empty space starts a window
        SOLO_VENTANA = 0x2u,      // every click starts a window
        UNA_FIGURA = 0x4u,        // a click picks one figure
        AVISA_AL_EDITAR = 0x8u,   // send EventoCanvas 9 before grip editing
        ARRASTRANDO = 0x100u,     // a window is being dragged
    };

    EstadoSeleccion();
    explicit EstadoSeleccion(const char* nombre);
    EstadoSeleccion(const EstadoSeleccion& otro);
    ~EstadoSeleccion() override;

    Estado* clona() const override { return new EstadoSeleccion(*this); }
    void inicia() override;
    bool procesaTecla(int tecla, int modificadores) override;
    void mueveRaton(int x, int y) override;
    bool dibuja(ContextoDibujo* ctx) override;
    void botonSoltado(int x, int y) override;
    void procesaCoordenadas(const Punto3D&, bool) override {}
    wxString getMensaje() override;

    // Takes the sub-tool, deleting the old one.
    void setSubestado(Estado* estado);
    uint32_t getModoSeleccion() const { return modo_; }
    void setModoSeleccion(uint32_t modo) { modo_ = modo; }

    // Picks the nearest of n hits: true when it selected a figure that was
    // not selected before.
    bool seleccionaUno(int n);
    // Selects what lies in a window (window pixels, y from the top); the
    // window splits into quadrants while the pick buffer overflows, down to
    // `profundidad` levels.
    bool seleccionaEnVentana(float x, float y, float ancho, float alto, int profundidad = 0);
    bool procesaRegistros(int n);
    // The window's colour, stipple and fill from its two x coordinates.
    void estiloVentana(int x0, int x1, ColorRGBA& color, int& factor, uint16_t& patron, bool& relleno) const;

protected:
    // The last figure a window pick reached, none when it reached none.
    cad::Figura* getUltimaFigura() const { return figuraDelDibujo(ultimaFigura_); }
    // Drops the window being dragged, if any: step 0, and the next click
    // starts a new one.
    void abandonaVentana();

private:
    void dibujaVentana(const wxPoint& a, const wxPoint& b);

    ColorRGBA colorSeleccion_ = ColorRGBA(0xFFFFFFFFu);
    ColorRGBA colorCaptura_ = ColorRGBA(0xFFFFFFFFu);
    uint32_t modo_ = VENTANA_EN_VACIO | UNA_FIGURA | AVISA_AL_EDITAR;
    wxPoint primera_, anterior_, actual_;
    wxPoint raton_;
    uint64_t ultimaFigura_ = 0;  // serial number
    int ultimosGolpes_ = 0;      // hit count of the last pass of a window pick
    std::unique_ptr<Estado> subestado_;
};

// The attribute of the figure whose grip is held, 0 when none.
extern int atributoEnEdicion;

// Grip editing: click a grip of a selected figure, move, click again. Every
// change is one undo step "Modificación"; typed points and "Borra vértice"
// too. Esc puts the figure back as it was, in place, and records nothing.
// A grip whose figure the drawing lost while it was held is let go at the
// next event, quietly (the saved copy dropped, nothing recorded or told);
// a motion, click, typed point or menu command then ends the tool, Esc
// leaves that to the canvas as always.
class EstadoModifica : public Estado {
public:
    enum : int { ID_BORRA_VERTICE = 5999 };

    EstadoModifica();
    EstadoModifica(const EstadoModifica& otro);
    ~EstadoModifica() override;

    Estado* clona() const override { return new EstadoModifica(*this); }
    void inicia() override;
    void termina() override;
    bool procesaTecla(int tecla, int modificadores) override;
    void botonSoltado(int x, int y) override;
    void mueveRaton(int x, int y) override;
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    void muestraMenu(wxMenu* menu, wxWindow* ventana) override;
    wxString getMensaje() override;

    void borraVerticeMenu(wxCommandEvent& evento);
    // The grip, its figure as the canvas's drawing holds it now.
    RegistroSeleccion getAgarre() const;

private:
    bool agarrado() const;
    // The figure whose grip is held, for the event at hand; none without a
    // grip. A figure the drawing lost lets the grip go (and, with
    // `termina`, ends the tool).
    cad::Figura* figuraAgarrada(bool termina);
    // Records the edit since the grip was taken and takes a new copy for the
    // next one.
    void registraCambio();

    wxPoint primero_, ultimo_;
    wxPoint raton_;
    RegistroSeleccion agarre_;  // its figure is kept as serieAgarre_
    uint64_t serieAgarre_ = 0;
    cad::Figura* copia_ = nullptr;  // owned until a record takes it
    bool movido_ = false;
};
