#pragma once
// The tools of the editing canvas that work with whole figures or free
// points: measuring the distance between two points, moving figures from an
// origin point to a destination (or the origin point onto the world origin),
// and copying figures to the clipboard placed relative to an origin point.
//
// Rules:
// - A click is the snapped world point under the cursor (origin offset
//   included), handed to procesaCoordenadas as an absolute entry, so clicks
//   and typed points take one path. The move and copy tools take its height
//   as 0 in the plan.
// - A relative second point is relative to the first (the measured start,
//   the move's origin point).
// - A move is one step of the canvas's undo (ComandoTrasladaFigura).
// - The chosen figures are kept by serial number and looked up in the
//   canvas's drawing at each use (Estado::figurasDelDibujo): a drawing
//   rebuilt while the tool waits for its points (an editor's table edit)
//   leaves the tool no figure, never a freed one or a new one at its
//   address; the steps go on and move or copy nothing.
// - A copy puts every chosen figure on the clipboard, in one data object,
//   moved so that the origin point becomes (0, 0, 0); the drawing does not
//   change.

#include "canvas/estado.h"

#include <cstdint>
#include <vector>

class EstadoMedicion : public Estado {
public:
    EstadoMedicion();
    Estado* clona() const override { return new EstadoMedicion(*this); }
    void botonSoltado(int x, int y) override;
    void mueveRaton(int x, int y) override;
    void puntoReferencia(const Punto3D& q) override;
    // The first entry starts a measurement; the second ends it and shows
    // both points in the distance dialog (modal).
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    bool dibuja(ContextoDibujo* ctx) override;
    wxString getMensaje() override;

    const Punto3D& getPrimero() const { return primero_; }
    const Punto3D& getFinal() const { return final_; }
    bool estaMedido() const { return medido_; }

private:
    Punto3D primero_;
    Punto3D final_;
    Punto3D ultimo_;
    bool medido_ = false;
};

// What the move and copy tools share: the figures they act on, the
// selection the tool starts with or else one pick (the nearest hit of a
// square of `lado` pixels, a selectable figure), which selects the figure,
// tells the editor and goes to step 1; later clicks are points.
class EstadoConFiguras : public Estado {
public:
    EstadoConFiguras(const char* nombre, int id, float lado) : Estado(nombre, id), lado_(lado) {}
    void inicia() override;
    void botonSoltado(int x, int y) override;

    // The chosen figures that the canvas's drawing still holds.
    std::vector<cad::Figura*> getFiguras() const;

protected:
    // Unselects the figures (they stay chosen).
    void desmarcaFiguras();
    void olvidaFiguras() { series_.clear(); }

private:
    std::vector<uint64_t> series_;
    float lado_;
};

class EstadoMoverFigura : public EstadoConFiguras {
public:
    // With `alOrigen` the origin point goes onto the world origin: one click
    // (or entry) after the pick moves the figures.
    explicit EstadoMoverFigura(bool alOrigen);
    Estado* clona() const override { return new EstadoMoverFigura(*this); }
    void termina() override;
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;

private:
    Punto3D origen_;
    Punto3D destino_;
    bool alOrigen_;
};

class EstadoCopiarFigura : public EstadoConFiguras {
public:
    EstadoCopiarFigura();
    Estado* clona() const override { return new EstadoCopiarFigura(*this); }
    void termina() override;
    // With figures chosen: copies them and the tool ends. Before any figure
    // is chosen a typed point does nothing (the clipboard keeps what it has).
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;
};
