#pragma once
// Placing a section outline on the road at one chainage: the outline of the
// library, in its own plane (X to the right, Y up), moved or tilted by the
// road's cross-falls and the curve factor as the section's placement mode
// says, with the road-surface line under it. Cross-falls in percent, the
// left one first.
#include "roadlib/eje.h"
#include "roadlib/punto3d.h"

namespace galerix {

class ColocadorSeccion {
public:
    // The placed outline. An open outline first gets a straight leg going
    // down from each end, twice the distance between its ends long; in mode
    // D_RECTA_CURVA the cross-falls then count as 0. `desplazamiento` is the
    // vertical shift of D_RECTA_CURVA. `modo` is a SeccionTunel::Modo.
    Eje coloca(int modo, const Eje& contorno, bool abierto, double cL, double cR, double desplazamiento,
               const Punto3D& vP, const Punto3D& vE, const Punto3D& vD);

    // The road surface of the last placement: B (under the last vertex), P,
    // A (under the first vertex), three straight vertices.
    const Eje& getLineaRodadura() const { return rodadura_; }
    const Eje& getContorno() const { return contorno_; }

private:
    void desplazaPorPeralte(double cL, double cR, const Punto3D& vP);
    void desplazaVertical(double d);
    void bascula(double cL, double cR, const Punto3D& vP);
    void calculaLineaRodadura(double cL, double cR, const Punto3D& vP);

    Eje rodadura_;
    Eje contorno_;
    Punto3D vD_;
};

// The curve factor at chainage k of the axis: 0 on straights, |v| on
// circular arcs, linear along transition curves between them; 0 off the axis.
double calculaFactorCurva(double v, double k, const Eje& eje);

}  // namespace galerix
