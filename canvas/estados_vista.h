#pragma once
// The view tools: zoom to a window of two clicks (EstadoVentana) and pan by
// dragging (EstadoEncuadre).

#include "canvas/estado.h"
#include "cad/color.h"

class EstadoVentana : public Estado {
public:
    EstadoVentana();
    Estado* clona() const override;
    void activa() override;
    // Reads the zoom-window colour (alpha 0 when it is not filled).
    void inicia() override;
    // The press drives the tool: the first fixes a corner, the second zooms.
    void botonPulsado(int x, int y) override;
    void mueveRaton(int x, int y) override;
    bool dibuja(ContextoDibujo* ctx) override;
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;

private:
    // The world point of a GL window point, its least-changing coordinate zeroed.
    Punto3D puntoMundo(int x, int y) const;

    ColorRGBA color_ = ColorRGBA(0xFFFFFFFFu);
    wxPoint primera_, anterior_, actual_;
};

class EstadoEncuadre : public Estado {
public:
    EstadoEncuadre();
    Estado* clona() const override;
    void activa() override;
    void botonPulsado(int x, int y) override;
    void botonSoltado(int x, int y) override;
    void mueveRaton(int x, int y) override;
    bool procesaTecla(int tecla, int modificadores) override;
    wxString getMensaje() override;

private:
    wxPoint ultimo_;
    bool arrastrando_ = false;
};
