#pragma once
// The arithmetic the tunnel commands carry out themselves, apart from the
// project's computations: where the library's sections go when they are all
// drawn, the circle fitted to a measured profile, the chainages of the 3D
// model and where a section's outline point lies in space.
#include "roadlib/angulos.h"

#include <string>
#include <utility>
#include <vector>

namespace galerix {

// The value of pi of the commands' grads-to-radians conversions.
constexpr double PI_ORDENES = angulos::PI_REDONDEADO;

struct Punto2D {
    double x = 0, y = 0;
};
struct Punto3D {
    double x = 0, y = 0, z = 0;
};

// The places of n sections drawn in rows from the base point: each section
// int(sqrt(n)) + 2 places to the right of the previous one in steps of 1.2 W,
// then a new row 1.2 H below, starting again at the base point's x.
std::vector<Punto2D> posicionesSecciones(int n, Punto2D base, double ancho, double alto);

// The circle through three points; false when they lie on a line.
bool circuloTresPuntos(const Punto2D& a, const Punto2D& b, const Punto2D& c, Punto2D& centro, double& radio);

// The circle fitted to a measured profile: its points (offset, height above
// the grade line) taken three at a time (0-1-2, 3-4-5, ...); each triple that
// turns clockwise gives a circle, and the fit is the mean of their centres
// and of their radii. A profile without such a triple has no fit.
struct AjusteCircular {
    bool ajustado = false;
    int circulos = 0;
    double desplazamiento = 0, altura = 0, radio = 0;
};
AjusteCircular ajustaCirculo(const std::vector<Punto2D>& puntos);
// The fitted centre in plan and height: the axis point moved sideways by the
// centre's offset (positive to the right of the axis's direction, azimuth in
// grads from the north, clockwise), at the grade elevation plus its height.
Punto3D situaCentro(const AjusteCircular& a, const Punto2D& puntoEje, double azimut, double cotaRasante);
// The centre's columns of a listing line, or "sin ajuste".
std::string textoAjuste(const AjusteCircular& a);

// A change of section along the axis and the length of its umbrella steps
// (0 when it has none).
struct TramoParaguas {
    double pk = 0;
    double paso = 0;
};
// The chainages of the 3D model: those collected from the measured profiles,
// else the range's in steps of 1.0; with the umbrella sections, for every
// assignment after the first with an umbrella, each step from the previous
// assignment's chainage towards its own that lies within the collected
// chainages adds the chainage less and plus 0.01, and an assignment that is
// not a whole number of steps away adds its own chainage and it plus 0.01.
// Steps of 0.001 or less are left out. Sorted.
std::vector<double> pksTunel3D(const std::vector<double>& recogidos, double pkInicial, double pkFinal,
                               const std::vector<TramoParaguas>& tramos, bool paraguas);

// A point of a section's outline (offset, height) in space: tilted by the
// grade line when `inclinado` (atan2(100 s, 100) with s the grade's rise over
// the next metre), turned by minus the azimuth (grads) and moved to the axis
// point at the grade elevation.
Punto3D situaPuntoSeccion(double desplazamiento, double altura, const Punto2D& puntoEje, double azimut,
                          double cotaRasante, double pendiente, bool inclinado);

}  // namespace galerix
