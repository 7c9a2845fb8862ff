#pragma once
// The drawing tools: points, lines, a polyline, circles and arcs, placed
// with the mouse or with typed points.
//
// Rules:
// - A click gives a world point: the points tool takes the plain point
//   (grid snapping only), the others the snapped one; its height is 0.
// - The figure is built in the canvas's local coordinates: clicked and
//   absolute typed points have the origin offset taken off (puntoLocal),
//   relative typed points are offsets.
// - Each finished figure is inserted into the current layer, selectable, as
//   one undo step of its own (a mode-0 record in the container's history),
//   so undoing it removes that figure and nothing else. The points tool
//   inserts only a set with at least one point, the polyline tool only a
//   polyline with at least two vertices.

#include "canvas/estado.h"
#include "canvas/gl/figuras_gl.h"

// What the drawing tools share: the insertion of a finished figure.
class EstadoDibujo : public Estado {
public:
    using Estado::Estado;
    // The work in progress is not copied.
    EstadoDibujo(const EstadoDibujo& otro) : Estado(otro) {}
    bool procesaTecla(int, int) override { return false; }
    // A tool made current again starts a new figure.
    void inicia() override { contador_ = 0; }
    // The mouse point, for the rubber line.
    void mueveRaton(int x, int y) override { raton_ = puntoRaton(x, y); }

protected:
    // Inserts the figure (taken over) as one undo step named `nombre`.
    void insertaFigura(cad::Figura* figura, const char* nombre);
    // The local point of a click, with or without snapping, at height 0.
    Punto3D puntoClic(int x, int y, bool referencia);
    // The local point of a typed point.
    Punto3D puntoTecleado(const Punto3D& p, bool absoluto, const Punto3D& base);
    // The local point under the mouse, without snapping, at height 0.
    Punto3D puntoRaton(int x, int y);
    void dibujaLinea(const Punto3D& a, const Punto3D& b);

    int contador_ = 0;  // points entered of the figure in progress
    Punto3D raton_;
};

class EstadoPuntos : public EstadoDibujo {
public:
    EstadoPuntos();
    EstadoPuntos(const EstadoPuntos& otro);
    Estado* clona() const override { return new EstadoPuntos(*this); }
    void inicia() override {}
    void mueveRaton(int, int) override {}
    void termina() override;
    bool dibuja(ContextoDibujo* ctx) override;
    void botonSoltado(int x, int y) override;
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;

private:
    void anade(const Punto3D& local);
    PuntosGL figura_;
};

class EstadoLinea : public EstadoDibujo {
public:
    EstadoLinea();
    EstadoLinea(const EstadoLinea& otro);
    Estado* clona() const override { return new EstadoLinea(*this); }
    void termina() override {}
    bool dibuja(ContextoDibujo* ctx) override;
    void botonSoltado(int x, int y) override;
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;

private:
    void anade(const Punto3D& local);
    LineasGL figura_;
    Punto3D primero_;
};

class EstadoPolilinea : public EstadoDibujo {
public:
    EstadoPolilinea();
    EstadoPolilinea(const EstadoPolilinea& otro);
    Estado* clona() const override { return new EstadoPolilinea(*this); }
    void termina() override;
    bool dibuja(ContextoDibujo* ctx) override;
    void botonSoltado(int x, int y) override;
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;

private:
    void anade(const Punto3D& local);
    PolilineaGL figura_;
    Punto3D ultimo_;
};

class EstadoCirculos : public EstadoDibujo {
public:
    EstadoCirculos();
    EstadoCirculos(const EstadoCirculos& otro);
    Estado* clona() const override { return new EstadoCirculos(*this); }
    void termina() override {}
    bool dibuja(ContextoDibujo* ctx) override;
    void botonSoltado(int x, int y) override;
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;

private:
    void anade(const Punto3D& local);
    CirculoGL figura_;
    Punto3D centro_;
};

class EstadoArcos : public EstadoDibujo {
public:
    // The mode changes nothing: both build the same arcs.
    explicit EstadoArcos(int modo);
    EstadoArcos(const EstadoArcos& otro);
    Estado* clona() const override { return new EstadoArcos(*this); }
    bool dibuja(ContextoDibujo* ctx) override;
    void botonSoltado(int x, int y) override;
    // Typed points do nothing for arcs.
    void procesaCoordenadas(const Punto3D&, bool) override {}
    wxString getMensaje() override;

private:
    int modo_;
    ArcoGL figura_;
    Punto3D inicio_;
    Punto3D centro_;
};
