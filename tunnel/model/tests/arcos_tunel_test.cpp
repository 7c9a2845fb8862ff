// Arc helpers of the section outlines against closed forms: bulge =
// tan(angle / 4), radius = half chord / sin(angle / 2), circle crossings
// from Pythagoras.
#include "roadlib/eje.h"
#include "tunnel/model/arcos_tunel.h"

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

}  // namespace

TEST(Arcos, RadioYCurvaturaSegunSusSignos) {
    struct Caso {
        Punto3D p1, p2;
        double bulge, radio;
    };
    const Punto3D o(0, 0), d(10, 0);
    // Half turns: the radius is half the chord, with the sign opposite to
    // the bulge's.
    const Caso radios[] = {{o, d, 1.0, -5.0}, {o, d, -1.0, 5.0}, {o, d, 0.0, 0.0}};
    for (const Caso& c : radios)
        EXPECT_NEAR(calculaRadioCurvatura(c.p1, c.p2, c.bulge), c.radio, 1e-12) << c.bulge;

    // Quarter circle of radius 100 turning clockwise, from (0, 100) to
    // (100, 0) about the origin: bulge -tan(90 deg / 4).
    const Punto3D a(0, 100), b(100, 0);
    const double cuarto = -std::tan(PI / 8.0);
    struct CasoCurvatura {
        Punto3D p1, p2;
        double radio, bulge;
    };
    const CasoCurvatura curvaturas[] = {
        {o, d, 5.0, -1.0},      // half turn clockwise
        {o, d, 3.0, 0.0},       // the chord is longer than the diameter: no arc
        {o, o, 5.0, 0.0},       // equal ends
        {a, b, 100.0, cuarto},  // quarter turn clockwise
        {a, b, -100.0, -cuarto},
    };
    for (const CasoCurvatura& c : curvaturas)
        EXPECT_NEAR(calculaCurvaturaRadio(c.p1, c.p2, c.radio), c.bulge, 1e-9) << c.radio;
    EXPECT_NEAR(cuarto, -0.41421, 1e-5);
    EXPECT_NEAR(calculaRadioCurvatura(a, b, cuarto), 100.0, 1e-9);
}

TEST(Arcos, CentroAlLadoDeSuGiro) {
    const Punto3D o(0, 0), d(10, 0);
    // Bulge -0.5: angle 4 atan 0.5, radius 5 / sin(2 atan 0.5) = 6.25, centre
    // below the chord at depth sqrt(6.25^2 - 25) = 3.75.
    const Punto3D abajo = calculaCentroCurvatura(o, d, -0.5);
    EXPECT_NEAR(abajo.x, 5.0, 1e-9);
    EXPECT_NEAR(abajo.y, -3.75, 1e-9);
    const Punto3D arriba = calculaCentroCurvatura(o, d, 0.5);
    EXPECT_NEAR(arriba.x, 5.0, 1e-9);
    EXPECT_NEAR(arriba.y, 3.75, 1e-9);
    // More than half a turn (bulge 2, clockwise would be -2): the centre
    // lies on the other side of the chord. Radius 5 / sin(2 atan 2) = 6.25.
    const Punto3D grande = calculaCentroCurvatura(o, d, -2.0);
    EXPECT_NEAR(grande.y, 3.75, 1e-9);
    // The quarter circle about the origin.
    const Punto3D c = calculaCentroCurvatura(Punto3D(0, 100), Punto3D(100, 0), -std::tan(PI / 8.0));
    EXPECT_NEAR(c.x, 0.0, 1e-9);
    EXPECT_NEAR(c.y, 0.0, 1e-9);
    // A degenerate arc has no centre: a defined answer, no division by zero.
    const Punto3D nulo = calculaCentroCurvatura(d, d, 0.7);
    EXPECT_TRUE(std::isfinite(nulo.x) && std::isfinite(nulo.y));
    EXPECT_EQ(nulo, Punto3D());
}

TEST(Arcos, BarridoYLongitud) {
    const Punto3D o(0, 0), n(0, 1), e(1, 0);
    EXPECT_NEAR(calculaAnguloBarrido(n, e, o), PI / 2.0, 1e-12);
    EXPECT_NEAR(calculaAnguloBarrido(e, n, o), 3.0 * PI / 2.0, 1e-12);
    EXPECT_EQ(calculaAnguloBarrido(n, n, o), 0.0);
    EXPECT_NEAR(calculaLongitudArco(Punto3D(0, 5), Punto3D(5, 0), o), 5.0 * PI / 2.0, 1e-12);
}

TEST(Arcos, CortesDeCirculos) {
    Punto3D q1(7, 7, 7), q2(8, 8, 8);
    ASSERT_TRUE(intersectaCirculos(Punto3D(0, 0), 5.0, Punto3D(8, 0), -5.0, q1, q2));
    // q1 to the right of (0,0)->(8,0), q2 to its left.
    EXPECT_NEAR(q1.x, 4.0, 1e-12);
    EXPECT_NEAR(q1.y, -3.0, 1e-12);
    EXPECT_NEAR(q2.x, 4.0, 1e-12);
    EXPECT_NEAR(q2.y, 3.0, 1e-12);

    struct Caso {
        Punto3D c1;
        double r1;
        Punto3D c2;
        double r2;
    };
    const Caso sinCorte[] = {
        {Punto3D(0, 0), 1.0, Punto3D(3, 0), 1.0},  // apart
        {Punto3D(0, 0), 5.0, Punto3D(1, 0), 1.0},  // one inside the other
        {Punto3D(2, 2), 5.0, Punto3D(2, 2), 5.0},  // the same circle
        {Punto3D(2, 2), 5.0, Punto3D(2, 2), 3.0},  // concentric
    };
    for (const Caso& c : sinCorte) {
        Punto3D a(7, 7, 7), b(8, 8, 8);
        EXPECT_FALSE(intersectaCirculos(c.c1, c.r1, c.c2, c.r2, a, b));
        EXPECT_EQ(a, Punto3D(7, 7, 7));
        EXPECT_EQ(b, Punto3D(8, 8, 8));
    }
    // Tangent circles meet at one point, given twice.
    ASSERT_TRUE(intersectaCirculosIguales(Punto3D(0, 0), Punto3D(4, 0), -2.0, q1, q2));
    EXPECT_NEAR(q1.x, 2.0, 1e-12);
    EXPECT_NEAR(q1.y, 0.0, 1e-12);
    EXPECT_NEAR(q2.y, 0.0, 1e-12);
}

TEST(Arcos, ContornoAlOrigen) {
    pruebas::RegistroDePrueba registro;
    Eje contorno;
    VerticeEje v;
    v.PK = 0;
    v.X = 3;
    v.Y = 4;
    v.azimut = 100;
    v.radio = 2;
    v.longitud = 1;
    contorno.anade(v);
    v.PK = 1;
    v.X = 5;
    v.Y = -1;
    contorno.anade(v);
    EXPECT_EQ(desplazaContornoAlOrigen(Punto3D(1, 2, 9), contorno), 2);
    EXPECT_EQ(contorno[0].X, 2.0);
    EXPECT_EQ(contorno[0].Y, 2.0);
    EXPECT_EQ(contorno[1].X, 4.0);
    EXPECT_EQ(contorno[1].Y, -3.0);
    EXPECT_EQ(contorno[0].PK, 0.0);
    EXPECT_EQ(contorno[0].azimut, 100.0);
    EXPECT_EQ(contorno[0].radio, 2.0);
    EXPECT_EQ(contorno[0].longitud, 1.0);
}

}  // namespace galerix
