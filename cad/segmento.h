#pragma once
// A straight segment between two points.

#include "cad/figura.h"

namespace cad {

class Segmento : public Figura {
public:
    explicit Segmento(const Punto3D& primero = Punto3D(), const Punto3D& segundo = Punto3D());
    Segmento(const Segmento& otro);
    Segmento& operator=(const Segmento& otro) = default;

    // The base record followed by both end points.
    void guardaDatos(EscritorBytes& escritor) const override;
    bool leeDatos(LectorBytes& lector) override;
    size_t getTamanoDatos() const override;
    Figura* clona() const override;
    void traslada(const Punto3D& v) override;
    // The bounding box, whatever the window; true.
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const override;
    void calculaLimites(Punto3D& min, Punto3D& max) const override;
    // The midpoint.
    Punto3D getPuntoReferencia() const override;
    // Exchanges both end points too, so that undo restores them.
    void intercambia(Figura& otra) override;
    // The body only (both end points): a reader of several figures reads the
    // header first to choose the class.
    void lee(std::istream& flujo) override;
    void guarda(std::ostream& flujo) const override;

    void setPuntos(const Punto3D& primero, const Punto3D& segundo);
    void getPuntos(Punto3D& primero, Punto3D& segundo) const;

protected:
    virtual void creaManejadores();

private:
    Punto3D primero_;
    Punto3D segundo_;
};

}  // namespace cad
