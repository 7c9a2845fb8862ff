#pragma once
// A set of independent straight lines kept in a point set whose points go in
// pairs: line i is made of points 2i and 2i + 1; an odd last point belongs to
// no line.

#include "cad/puntos.h"

namespace cad {

class Lineas : public Puntos {
public:
    explicit Lineas(int capacidad = 0);
    Lineas(const Lineas& otra);
    Lineas& operator=(const Lineas& otra);

    Figura* clona() const override;

    int getNumLineas() const { return getNumPuntos() / 2; }
    // Callers pass 0 <= i < getNumLineas().
    void getLinea(int i, Punto3D& a, Punto3D& b) const;
    // Appends a and b, each with an empty label.
    void insertaLinea(const Punto3D& a, const Punto3D& b);
    // Appends the lines whose ends are given in pairs (an odd last point is
    // left out), with empty labels and one change notification.
    void insertaLineas(const std::vector<Punto3D>& extremos);
    // The same, taking the array when the set is empty.
    void insertaLineas(std::vector<Punto3D>&& extremos);

protected:
    void creaManejadores() override;
};

}  // namespace cad
