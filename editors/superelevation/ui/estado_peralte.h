#pragma once
// The tool with which one side of the cant diagram is drawn as a new
// polyline: every click (or typed point) adds a point, the points stay in
// station order, a rubber band links the cursor to its station neighbours,
// and when the tool ends (with at least two points) the points become a
// polyline tagged as the left ('PIzq') or the right ('PDer') cant line in
// the canvas's current layer, and the canvas sends its event 1.

#include "canvas/estado.h"
#include "canvas/gl/figuras_gl.h"

#include <cstdint>

class EstadoPeralte : public Estado {
public:
    // `lado`: DiagramaPeralte::TAG_IZQUIERDO or TAG_DERECHO.
    explicit EstadoPeralte(int32_t lado);
    // The clone starts with no points.
    EstadoPeralte(const EstadoPeralte& otro);

    Estado* clona() const override;
    void inicia() override;
    void termina() override;
    bool dibuja(ContextoDibujo* ctx) override;
    // Points are taken when the button is released.
    void botonPulsado(int x, int y) override;
    void botonSoltado(int x, int y) override;
    void mueveRaton(int x, int y) override;
    // An absolute point as it is; a relative one added to the vertex of the
    // greatest station. Inserted in station order.
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;

    const PolilineaGL& getPuntos() const { return puntos_; }
    int32_t getLado() const { return lado_; }
    int getPulsaciones() const { return pulsaciones_; }
    const Punto3D& getAnterior() const { return anterior_; }
    const Punto3D& getActual() const { return actual_; }

private:
    int32_t lado_;
    PolilineaGL puntos_;
    int pulsaciones_ = 0;
    Punto3D anterior_;
    Punto3D actual_;
};
