#pragma once
// A circular arc that runs counter-clockwise (decreasing azimuth) from its
// start point to its end point about its centre. The radius field is what the
// handlers show and set; the drawn arc takes its radius from |start - centre|.

#include "cad/figura.h"

namespace cad {

class Arco : public Figura {
public:
    Arco();
    Arco(const Arco& otro);
    Arco& operator=(const Arco& otro) = default;

    void guardaDatos(EscritorBytes& escritor) const override;
    bool leeDatos(LectorBytes& lector) override;
    size_t getTamanoDatos() const override;
    Figura* clona() const override;
    // Moves start, end and centre together, so the arc keeps its shape.
    void traslada(const Punto3D& v) override;
    // The bounding box, whatever the window; true.
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const override;
    // Of the three defining points only, not of the arc's far side.
    void calculaLimites(Punto3D& min, Punto3D& max) const override;
    // The centre.
    Punto3D getPuntoReferencia() const override;
    void intercambia(Figura& otra) override;
    // The body only (start, end, centre); the radius becomes |start - centre|.
    void lee(std::istream& flujo) override;
    void guarda(std::ostream& flujo) const override;

    // Each of these notifies; the other points and the radius stay.
    void setInicio(const Punto3D& p);
    void setFin(const Punto3D& p);
    void setCentro(const Punto3D& p);
    // The radius field only, without notifying: callers bracket it with the
    // change of an end point in iniciaCambios / terminaCambios.
    void setRadio(double radio) { radio_ = radio; }
    double getRadio() const { return radio_; }
    const Punto3D& getInicio() const { return inicio_; }
    const Punto3D& getFin() const { return fin_; }
    const Punto3D& getCentro() const { return centro_; }

protected:
    virtual void creaManejadores();

private:
    Punto3D inicio_;
    Punto3D fin_;
    Punto3D centro_;
    double radio_ = 0.0;
};

}  // namespace cad
