/*
 * Allots the two event types at run time, so they cannot be used as case labels, and fills and
 * reads back the data the events carry.
 */
#include "canvas/eventos_canvas.h"

const int kEVT_CANVAS = wxNewEventType();
const int kEVT_COORDENADAS = wxNewEventType();

wxIMPLEMENT_DYNAMIC_CLASS(EventoCoordenadas, wxCommandEvent);

// The id and type go to the wxCommandEvent base; the rest is stored unchanged.
EventoCanvas::EventoCanvas(int id, CanvasGL* c, int t, int v)
    : wxCommandEvent(kEVT_CANVAS, id), canvas(c), tipo(t), valor(v) {}

EventoCoordenadas::EventoCoordenadas(int id) : wxCommandEvent(kEVT_COORDENADAS, id) {}

void EventoCoordenadas::setPunto(double x, double y, double z, bool absoluto) {
    x_ = x;
    y_ = y;
    z_ = z;
    absoluto_ = absoluto;
}

void EventoCoordenadas::getPunto(double& x, double& y, double& z, bool& absoluto) const {
    x = x_;
    y = y_;
    z = z_;
    absoluto = absoluto_;
}
