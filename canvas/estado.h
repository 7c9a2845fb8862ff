#pragma once
// The interactive tools of a canvas (Estado, with the idle tool EstadoNull)
// and the machine that decides which tool receives the canvas's input and
// owns the tools' lifetimes (EstadoCanvasGL).
//
// The machine knows four kinds of tool: the current one; the default, a
// prototype cloned whenever the machine falls back to it (never active
// itself); temporary tools pushed over the current one; and the previous
// tool, the one that ended last, kept alive until the handler that ended it
// has returned. The active tool is the top of the stack, else the current
// one. Forwarding does nothing while the canvas shows no container.

#include "roadlib/punto3d.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class CanvasGL;
class ContextoDibujo;
namespace cad {
class Figura;
}
class EstadoCanvasGL;
class wxMenu;
class wxWindow;

// A four-character tool id, as one multi-character constant would give it.
constexpr int idEstado(const char (&c)[5]) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint8_t>(c[0])) << 24 |
                            static_cast<uint32_t>(static_cast<uint8_t>(c[1])) << 16 |
                            static_cast<uint32_t>(static_cast<uint8_t>(c[2])) << 8 |
                            static_cast<uint32_t>(static_cast<uint8_t>(c[3])));
}

// Sent by a tool to its canvas (and on up the canvas's parents) when it
// starts (id 1), ends (2) or is cancelled (3), with the tool's id; its event
// type is kEVT_ESTADO.
class EventoEstado : public wxCommandEvent {
public:
    enum : int { INICIADO = 1, TERMINADO = 2, CANCELADO = 3 };

    EventoEstado(wxEventType tipo, int id) : wxCommandEvent(tipo, id) {}
    wxEvent* Clone() const override { return new EventoEstado(*this); }

    uint32_t idEstado = 0;
};

wxDECLARE_EVENT(kEVT_ESTADO, EventoEstado);

class Estado : public wxEvtHandler {
public:
    Estado(const char* nombre, int id);
    // Copies the step, canvas, name, id, machine and menu window; the current
    // point and both flags start afresh.
    Estado(const Estado& otro);
    Estado& operator=(const Estado&) = delete;
    ~Estado() override = default;

    virtual Estado* clona() const = 0;
    // Sets the canvas cursor to the arrow.
    virtual void activa();
    // The base operations tell the canvas with an EventoEstado; a tool that
    // overrides them calls them last.
    virtual void inicia();
    virtual void termina();
    virtual void cancela();
    // Draws the tool's overlay; false when it drew nothing.
    virtual bool dibuja(ContextoDibujo* ctx);
    virtual bool procesaTecla(int tecla, int modificadores);
    // Window pixels, origin top left.
    virtual void botonPulsado(int x, int y);
    virtual void botonSoltado(int x, int y);
    virtual void sinUso(int valor);
    virtual void puntoReferencia(const Punto3D& p);
    virtual void mueveRaton(int x, int y);
    // Absolute: the current point becomes p; relative: p is added to it.
    virtual void procesaCoordenadas(const Punto3D& p, bool absoluto);
    virtual wxString getMensaje();
    // Pushes the tool on the window's handler chain for its context menu.
    virtual void muestraMenu(wxMenu* menu, wxWindow* ventana);

    void setCanvas(EstadoCanvasGL* maquina, CanvasGL* canvas);
    virtual wxString getNombre() const { return nombre_; }
    int getId() const { return id_; }
    // Window point to GL window coordinates (origin bottom left).
    wxPoint getPuntoGL(int x, int y) const;

    bool getRedibujar() const { return redibujar_; }
    void setRedibujar(bool r) { redibujar_ = r; }
    bool estaInterrumpido() const { return interrumpido_; }
    void setInterrumpido(bool i) { interrumpido_ = i; }
    int getPaso() const { return paso_; }
    const Punto3D& getPuntoActual() const { return punto_; }
    CanvasGL* getCanvas() const { return canvas_; }
    EstadoCanvasGL* getMaquina() const { return maquina_; }
    wxWindow* getVentanaMenu() const { return ventanaMenu_; }

    // Records one undoable edit of one figure: the copy, the figure as it
    // was before the edit, is taken over by a record of the history of the
    // container that holds the figure; then the step is named (registraPaso).
    void registraIntercambio(cad::Figura* figura, cad::Figura* copia, const char* nombre);
    // Names an undo step already in the container's history for the canvas's
    // command processor (the canvas's undo menu), whose undo replays that
    // history. Call it only when the history gained a step.
    void registraPaso(const char* nombre);

    // A tool keeps the figures it works on from one event to the next by
    // serial number (cad::Figura::getSerie), never by address, and looks
    // them up at each event: the drawing may be rebuilt while the tool waits
    // (an editor redraws its model after every table edit), and a new figure
    // may then lie where an old one lay.
    // The figure of that number in a layer of the canvas's drawing; none
    // when the drawing no longer holds it there (deleted, or parked for
    // undo), and for 0.
    cad::Figura* figuraDelDibujo(uint64_t serie) const;
    // The same for several numbers, in their order, the lost ones left out.
    std::vector<cad::Figura*> figurasDelDibujo(const std::vector<uint64_t>& series) const;

protected:
    void setPaso(int paso) { paso_ = paso; }
    // A few tools word their name and prompts differently on the grade-line
    // editor's canvas: `rasante` there, `general` on every other canvas.
    const char* segunCanvas(const char* general, const char* rasante) const;
    void enviaEventoEstado(int suceso);

private:
    bool redibujar_ = false;
    bool interrumpido_ = false;
    int paso_ = 0;
    CanvasGL* canvas_ = nullptr;
    Punto3D punto_;
    wxString nombre_;
    int id_;
    EstadoCanvasGL* maquina_ = nullptr;
    wxWindow* ventanaMenu_ = nullptr;
};

// The idle tool: Esc clears the selection, Del deletes it (one undo record).
class EstadoNull : public Estado {
public:
    EstadoNull();
    Estado* clona() const override;
    bool procesaTecla(int tecla, int modificadores) override;
};

class EstadoCanvasGL {
public:
    explicit EstadoCanvasGL(CanvasGL* canvas);
    virtual ~EstadoCanvasGL();
    EstadoCanvasGL(const EstadoCanvasGL&) = delete;
    EstadoCanvasGL& operator=(const EstadoCanvasGL&) = delete;

    virtual void activaEstado();
    virtual bool procesaTecla(int tecla, int modificadores);

    // Each takes ownership of the tool.
    void fijaEstadoDefecto(Estado* estado);
    void cambiaEstado(Estado* estado);
    void apilaEstado(Estado* estado);
    void terminaEstado();
    void cancelaEstado();
    void vaciaPila();
    void borraAnterior();

    Estado* getEstadoActivo() const;
    bool estaEnDefecto() const { return enDefecto_; }
    wxString getNombreEstado() const;
    wxString getMensaje() const;
    int getNumApilados() const { return static_cast<int>(pila_.size()); }

    void botonPulsado(int x, int y);
    void botonSoltado(int x, int y);
    void mueveRaton(int x, int y);
    void puntoReferencia(const Punto3D& p);
    void procesaCoordenadas(double x, double y, double z, bool absoluto);
    bool dibuja(ContextoDibujo* ctx);
    void invalidaDibujo();
    void muestraMenu(wxMenu* menu, wxWindow* ventana);
    void muestraMensaje(const char* texto);

    // While a context menu is open the active tool may sit on the canvas's
    // handler chain: the tools that leave the machine meanwhile are deleted
    // only when the menu has closed (setMenuAbierto (false)).
    void setMenuAbierto(bool abierto);
    bool hayMenuAbierto() const { return menuAbierto_; }

private:
    // Deletes a tool, or keeps it for later while a context menu is open.
    void desecha(Estado* estado);
    bool hayContenedor() const;
    void activaContexto() const;
    void termina(bool cancela);

    CanvasGL* canvas_;
    Estado* actual_ = nullptr;
    Estado* defecto_;
    Estado* anterior_ = nullptr;
    bool enDefecto_ = false;
    std::vector<Estado*> pila_;
    bool menuAbierto_ = false;
    std::vector<Estado*> pendientes_;
};
