#pragma once
// Builders and checks shared by the tests of the alignment elements.

#include "roadlib/eje.h"
#include "roadlib/trazado/alineacion.h"
#include "roadlib/trazado/calculo.h"
#include "roadlib/trazado/et_clotoide.h"
#include "roadlib/trazado/et_curva.h"
#include "roadlib/trazado/et_recta.h"

#include <string>
#include <vector>

namespace pruebas_trazado {

VerticeEje vertice(int tipo, double x, double y, double azimut, double radio, double parametro, double longitud);

// Appends elements to an alignment, each starting where the last one ends.
class Constructor {
public:
    Constructor(Alineacion& a, const Punto3D& inicio, double azimut) : a_(a), punto_(inicio), azimut_(azimut) {}
    Constructor& recta(double longitud);
    // Vertex convention: positive turns right.
    Constructor& curva(double radio, double longitud);
    Constructor& clotoide(double radioInicial, double radioFinal, double parametro);
    // A corner: the next element starts turned by giro gon.
    Constructor& esquina(double giro) {
        azimut_ += giro;
        return *this;
    }
    // A group clothoid-curve-clothoid from a straight to a straight.
    Constructor& grupo(double radio, double a1, double longitudCurva, double a2);

private:
    Constructor& anade(ElementoTrazado* e);
    Alineacion& a_;
    Punto3D punto_;
    double azimut_;
};

// What a chain must keep after every successful edit; empty when it holds.
std::string defectosCadena(const Alineacion& a);

// Everything an element holds, to compare alignments element by element.
struct Foto {
    std::vector<std::vector<double>> elementos;
    bool operator==(const Foto& o) const { return elementos == o.elementos; }
};
Foto foto(const Alineacion& a);
std::string describe(const Alineacion& a);

}  // namespace pruebas_trazado
