#pragma once
// The tool with which a profile editor draws a new polyline of stations (the
// grade line, one side of the cant diagram): every click (or typed point)
// adds a point, the points stay in station order, a rubber band links the
// cursor to its station neighbours, and when the tool ends with at least two
// points they become a selectable, editable polyline with the tool's
// attribute in the canvas's current layer, and the canvas sends its event 1.

#include "canvas/estado.h"
#include "canvas/gl/figuras_gl.h"

#include <cstdint>

class EstadoPolilineaEstaciones : public Estado {
public:
    EstadoPolilineaEstaciones(const char* nombre, int id, int32_t atributo);
    // The copy starts with no points.
    EstadoPolilineaEstaciones(const EstadoPolilineaEstaciones& otro);

    void inicia() override;
    void termina() override;
    bool dibuja(ContextoDibujo* ctx) override;
    // Points are taken when the button is released.
    void botonSoltado(int x, int y) override;
    void mueveRaton(int x, int y) override;
    // An absolute point as it is; a relative one added to the vertex of the
    // greatest station. Inserted in station order.
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;

    const PolilineaGL& getPuntos() const { return puntos_; }
    int32_t getAtributo() const { return atributo_; }
    // The points clicked since the tool started.
    int getPulsaciones() const { return pulsaciones_; }
    const Punto3D& getAnterior() const { return anterior_; }
    const Punto3D& getActual() const { return actual_; }

protected:
    PolilineaGL& puntos() { return puntos_; }

private:
    int32_t atributo_;
    PolilineaGL puntos_;
    int pulsaciones_ = 0;
    Punto3D anterior_, actual_;
};
