#pragma once
// What the canvas hands to every figure's drawing, to its renderer and to the
// tools' overlays (ContextoDibujo), and a saved view (DatosVista).

#include "canvas/gl/cuaternio.h"
#include "roadlib/punto3d.h"

#include <cfloat>
#include <cstdint>

class ContextoDibujo {
public:
    enum : int { DIBUJO = 0, SELECCION = 1 };

    int modo = DIBUJO;  // 0 drawing, 1 GL selection (picking)
    int ancho = 0;      // viewport size in pixels
    int alto = 0;
    double cerca = DBL_MAX;
    double lejos = -DBL_MAX;
    Punto3D origen;  // the canvas's origin offset
    float escalaX = 1.0f;
    float escalaY = 1.0f;
    float tamanoPixel = 0.0f;                               // world size of one screen pixel for screen texts
    Rectangulo ventana = Rectangulo(0.0, 0.0, -1.0, -1.0);  // visible world window
    // While the layer renderer draws a layer's figures: the layer's colour
    // (packed RGBA), which a figure coloured by layer draws with. The figure
    // keeps its own colour: drawing never changes a figure.
    bool hayColorCapa = false;
    uint32_t colorCapa = 0xFFFFFFFFu;
};

struct DatosVista {
    uint32_t opciones = 0;
    Rectangulo ventana = Rectangulo(0.0, 0.0, -1.0, -1.0);
    double escala[3] = {1.0, 1.0, 1.0};
    double centro[3] = {0.0, 0.0, 0.0};
    Cuaternio cuaternio;
    float matriz[16] = {};
    int modo = 0;
    bool valido = false;
};
