#pragma once
// Small pieces shared by the handlers of every kind.

#include "cad/figura.h"
#include "cad/geometria_figuras.h"
#include "roadlib/punto3d.h"

#include <cfloat>

namespace cad {

// One update lock around an edit: the figure notifies once, and is marked
// modified, when the edit ends.
class CambiosFigura {
public:
    explicit CambiosFigura(Figura& figura) : figura_(figura) { figura_.iniciaCambios(); }
    ~CambiosFigura() { figura_.terminaCambios(); }
    CambiosFigura(const CambiosFigura&) = delete;
    CambiosFigura& operator=(const CambiosFigura&) = delete;

private:
    Figura& figura_;
};

// Whether the mirror image across the plane turns the plan view over, so that
// what ran clockwise seen from above runs counter-clockwise: true for a
// vertical plane, false for a horizontal one. (The plan part of the
// reflection has determinant 1 - 2 (a^2 + b^2) for the unit normal (a, b, c).)
inline bool simetriaInvierteGiro(const Plano& plano) { return plano.a * plano.a + plano.b * plano.b > 0.5; }

// Keeps, of the candidates tried, the one nearest to the pick ray p1-p2; on
// equal distances the one tried first.
class CercanoAlRayo {
public:
    CercanoAlRayo(const Punto3D& p1, const Punto3D& p2) : p1_(p1), p2_(p2) {}

    // True when the candidate became the best so far.
    bool prueba(const Punto3D& candidato) {
        const double d = distanciaPuntoRecta(p1_, p2_, candidato);
        if (!(d < mejor_))
            return false;
        mejor_ = d;
        punto_ = candidato;
        hallado_ = true;
        return true;
    }
    // Writes the best candidate; false, the output untouched, without one.
    bool resultado(Punto3D& punto) const {
        if (hallado_)
            punto = punto_;
        return hallado_;
    }

private:
    Punto3D p1_, p2_;
    Punto3D punto_;
    double mejor_ = DBL_MAX;
    bool hallado_ = false;
};

// The foot of the perpendicular from `desde` on the segment a-b: where the
// plane through `desde` with normal b - a cuts the segment. False when it
// falls outside the segment or a equals b.
inline bool piePerpendicular(const Punto3D& desde, const Punto3D& a, const Punto3D& b, Punto3D& pie) {
    return Plano(desde, b - a).intersecaSegmento(a, b, pie);
}

}  // namespace cad
