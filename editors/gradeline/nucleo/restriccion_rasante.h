#pragma once
// The drag restriction of the grade-line profile: a vertex of the vertex
// polygon dragged in the drawing keeps its station between the vertical
// curves of its neighbours. The editor installs it (through
// cad::instalaRestriccionMovimiento) with a copy of the grade line each time
// it draws the profile.

#include "cad/restriccion_movimiento.h"
#include "models/rasante.h"

class RestriccionMovimientoRasante : public cad::RestriccionMovimiento {
public:
    RestriccionMovimientoRasante() = default;

    // Keeps a copy (stations, elevations and curve values).
    void setRasante(const Rasante& rasante) { rasante_ = rasante; }
    const Rasante& getRasante() const { return rasante_; }

    // The proposed point with its station clamped: not below
    // pk[a-1] + T[a-1] + T[a] (for a > 0), then not above
    // pk[a+1] - T[a+1] - T[a] (for a < n - 1), so the upper bound wins when
    // the two cross. Elevation and z pass unchanged; an index outside the
    // grade line passes the point unchanged.
    Punto3D restringe(int indiceVertice, const Punto3D& actual, const Punto3D& propuesto) override;

private:
    Rasante rasante_;
};
