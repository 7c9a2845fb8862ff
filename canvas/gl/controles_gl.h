#pragma once
// Controls drawn in window coordinates over the scene (ControlGL) and the
// canvas's list of them (ControlesGL), which lays them out along one side of
// the view, draws them and offers them the mouse before the tools get it.
// Points are window points with y counted from the bottom.

#include <vector>

class CanvasGL;
class ContextoDibujo;

class ControlGL {
public:
    ControlGL() = default;
    virtual ~ControlGL();
    ControlGL(const ControlGL&) = delete;
    ControlGL& operator=(const ControlGL&) = delete;

    // One-time set-up, just before the control is first drawn.
    virtual void inicializa() = 0;
    virtual void dibuja() = 0;
    virtual void mueveRaton(const float punto[2]);
    virtual void pulsaBoton(const float punto[2], int boton);
    virtual void sueltaBoton(const float punto[2], int boton);

    void setCanvas(CanvasGL* canvas) { canvas_ = canvas; }
    CanvasGL* getCanvas() const { return canvas_; }
    const float* getRectangulo() const { return rectangulo_; }
    void setRectangulo(float x0, float y0, float x1, float y1);
    // A valid rectangle ends with its lower left corner at the point.
    void mueveA(const float punto[2]);
    bool estaPulsado() const { return pulsado_; }

protected:
    unsigned int textura_ = 0;  // deleted with the control

private:
    CanvasGL* canvas_ = nullptr;
    float rectangulo_[4] = {0.0f, 0.0f, -1.0f, -1.0f};
    bool pulsado_ = false;
};

class ControlesGL {
public:
    ControlesGL() = default;
    ~ControlesGL();
    ControlesGL(const ControlesGL&) = delete;
    ControlesGL& operator=(const ControlesGL&) = delete;

    // The list takes the control.
    void anade(ControlGL* control);
    int getNumControles() const { return static_cast<int>(controles_.size()); }

    void dibuja(CanvasGL* canvas, const ContextoDibujo* ctx);
    void mueveRaton(const float punto[2]);
    // True when a control took the press.
    bool pulsaBoton(const float punto[2], int boton);
    bool sueltaBoton(const float punto[2], int boton);
    void reordena(int ancho, int alto);
    bool tieneCaptura() const { return capturado_ != nullptr; }

    // Layout: side 0 left, 1 right, 2 top, 3 bottom; alignment 0 from the
    // start, 1 centred, 2 from the end.
    void setDisposicion(int lado, int alineacion, float espaciado, float margen);

private:
    bool inicializado_ = false;
    std::vector<ControlGL*> controles_;  // owned
    ControlGL* capturado_ = nullptr;
    int lado_ = 0;
    int alineacion_ = 0;
    float espaciado_ = 0.0f;
    float margen_ = 0.0f;
    int ancho_ = 0;
    int alto_ = 0;
};
