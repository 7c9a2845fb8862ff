#pragma once
// Figures for the container and history tests: small figures of each kind,
// a figure that counts the live instances of its class, and the comparison
// of two figures by their buffer records.

#include "cad/figura.h"
#include "cad/polilinea.h"
#include "cad/registro.h"

#include <cstdint>
#include <vector>

namespace pruebas {

// A polyline whose live instances are counted, to see which figures a
// container deletes and which it keeps.
class PolilineaViva : public cad::Polilinea {
public:
    PolilineaViva() { ++vivas; }
    PolilineaViva(const PolilineaViva& otra) : cad::Polilinea(otra) { ++vivas; }
    ~PolilineaViva() override { --vivas; }
    cad::Figura* clona() const override { return new PolilineaViva(*this); }
    inline static int vivas = 0;
};

// A polyline of n vertices along y = 1, starting at x = x0.
inline cad::Polilinea* polilinea(int n, double x0 = 0.0) {
    cad::Polilinea* p = new cad::Polilinea(n);
    for (int i = 0; i < n; ++i)
        p->anadeVertice(Punto3D(x0 + i, 1.0, 0.0));
    return p;
}

// The buffer record of a figure, with the "modified" flag bit cleared: that
// bit only says that the figure changed at some time.
inline std::vector<uint8_t> registroDe(const cad::Figura& f) {
    std::vector<uint8_t> b;
    cad::EscritorBytes escritor(b);
    f.guardaDatos(escritor);
    b[4] &= static_cast<uint8_t>(~cad::FIGURA_MODIFICADA);
    return b;
}

}  // namespace pruebas
