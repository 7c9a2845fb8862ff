#pragma once
// The base of custom figures that draw themselves (kind 0), such as the
// canvas grid. It carries one point, at the origin, in an embedded point set
// whose handlers it lends, so that the ordinary tools can pick and snap it.
// Each derived figure supplies its copy (clona) and its drawing.

#include "cad/puntos.h"

namespace cad {

class FiguraVacia : public Figura {
public:
    FiguraVacia();
    // Clears the borrowed handler slots, so that only the embedded point set
    // deletes its handlers.
    ~FiguraVacia() override;

    // The base record alone (20 bytes).
    void guardaDatos(EscritorBytes& escritor) const override;
    bool leeDatos(LectorBytes& lector) override;
    size_t getTamanoDatos() const override;
    // Nothing to move.
    void traslada(const Punto3D& v) override;
    // False.
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const override;
    // Leaves min and max as they are.
    void calculaLimites(Punto3D& min, Punto3D& max) const override;
    // The embedded point.
    Punto3D getPuntoReferencia() const override;
    // No stream record: writing and reading do nothing.
    void lee(std::istream& flujo) override;
    void guarda(std::ostream& flujo) const override;

    // The embedded point set, whose handlers the figure lends.
    Puntos& getPuntos() { return puntos_; }
    const Puntos& getPuntos() const { return puntos_; }

protected:
    // For the copies of derived figures: the base fields and the point,
    // with handlers of its own.
    FiguraVacia(const FiguraVacia& otra);
    FiguraVacia& operator=(const FiguraVacia&) = delete;

private:
    void prestaManejadores();

    Puntos puntos_;
};

}  // namespace cad
