#pragma once
// A circle in the XY plane given by its centre and radius.

#include "cad/figura.h"

namespace cad {

class Circulo : public Figura {
public:
    Circulo();
    Circulo(const Punto3D& centro, double radio);
    Circulo(const Circulo& otro);
    Circulo& operator=(const Circulo& otro) = default;

    void guardaDatos(EscritorBytes& escritor) const override;
    bool leeDatos(LectorBytes& lector) override;
    size_t getTamanoDatos() const override;
    Figura* clona() const override;
    void traslada(const Punto3D& v) override;
    // The bounding box, whatever the window; true.
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const override;
    // (cx - r, cy - r, 0) to (cx + r, cy + r, 0) with r as stored.
    void calculaLimites(Punto3D& min, Punto3D& max) const override;
    // The centre.
    Punto3D getPuntoReferencia() const override;
    void intercambia(Figura& otra) override;
    // The body only (centre and radius).
    void lee(std::istream& flujo) override;
    void guarda(std::ostream& flujo) const override;

    void setCentro(const Punto3D& centro);
    const Punto3D& getCentro() const { return centro_; }
    void setRadio(double radio);
    double getRadio() const { return radio_; }

protected:
    virtual void creaManejadores();

private:
    Punto3D centro_;
    double radio_ = 0.0;
};

}  // namespace cad
