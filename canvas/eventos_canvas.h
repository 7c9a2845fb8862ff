/*
 * Declares two wxCommandEvent subclasses that carry canvas news or a point. Clone returns a full
 * copy of the derived type, which wxWidgets needs to queue an event beyond the sender's scope.
 */
#pragma once
// The news a canvas gives its parent window: EventoCanvas (type kEVT_CANVAS,
// processed at once) and EventoCoordenadas (type kEVT_COORDENADAS, posted).

#include <wx/event.h>

class CanvasGL;

extern const int kEVT_CANVAS;
extern const int kEVT_COORDENADAS;

// Kinds of EventoCanvas news.
enum : int {
    CANVAS_DIBUJO_CAMBIADO = 1,
    CANVAS_MODO = 2,
    CANVAS_ZOOM = 3,
    CANVAS_RUEDA = 4,
    CANVAS_VISTA = 5,
    CANVAS_ESCALA = 6,
    CANVAS_CAPA = 7,
    CANVAS_ORDEN = 8,
    CANVAS_SELECCION = 9,
    CANVAS_INFORMACION = 10,
    CANVAS_MODIFICACION = 11,
};

class EventoCanvas : public wxCommandEvent {
public:
    EventoCanvas(int id = 0, CanvasGL* canvas = nullptr, int tipo = 0, int valor = 0);
    EventoCanvas(const EventoCanvas& otro) = default;
    wxEvent* Clone() const override { return new EventoCanvas(*this); }

    // Copying the event copies only this pointer; the event does not own the canvas.
    CanvasGL* canvas;
    int tipo;
    int valor;
};

class EventoCoordenadas : public wxCommandEvent {
public:
    // The default id also makes this a default constructor, which wxIMPLEMENT_DYNAMIC_CLASS
    // requires.
    EventoCoordenadas(int id = 0);
    EventoCoordenadas(const EventoCoordenadas& otro) = default;
    wxEvent* Clone() const override { return new EventoCoordenadas(*this); }

    void setPunto(double x, double y, double z, bool absoluto);
    void getPunto(double& x, double& y, double& z, bool& absoluto) const;

private:
    double x_ = 0.0, y_ = 0.0, z_ = 0.0;
    bool absoluto_ = true;
    wxDECLARE_DYNAMIC_CLASS(EventoCoordenadas);
};
