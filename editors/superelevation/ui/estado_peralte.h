#pragma once
// The tool with which one side of the cant diagram is drawn as a new
// polyline: every click (or typed point) adds a point, the points stay in
// station order, a rubber band links the cursor to its station neighbours,
// and when the tool ends (with at least two points) the points become a
// polyline tagged as the left ('PIzq') or the right ('PDer') cant line in
// the canvas's current layer, and the canvas sends its event 1.

#include "canvas/estado_estaciones.h"

#include <cstdint>

class EstadoPeralte : public EstadoPolilineaEstaciones {
public:
    // `lado`: DiagramaPeralte::TAG_IZQUIERDO or TAG_DERECHO.
    explicit EstadoPeralte(int32_t lado);

    Estado* clona() const override;
    // Points are taken when the button is released.
    void botonPulsado(int x, int y) override;
    wxString getMensaje() override;

    int32_t getLado() const { return getAtributo(); }
};
