// Placing a section on the road, against results worked by hand: the
// shift by the cross-fall at P, the tilt about P + D as a rotation matrix,
// the shift by the curve factor on an open arch with a level road, and the
// curve factor along a straight, a clothoid and an arc.
#include "tunnel/model/colocador_seccion.h"

#include <gtest/gtest.h>

#include "tunnel/model/biblioteca_secciones.h"

#include <cmath>
#include <vector>

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

// A polygon of n chords on the circle of radius r about (cx, cy), closed
// (from the bottom, counter-clockwise), or the arch over the road from
// (-r, cy) to (r, cy) when `arco`.
Eje circulo(double r, double cx, double cy, int n, bool arco) {
    Eje e;
    double pk = 0;
    for (int i = 0; i <= n; ++i) {
        const double a = arco ? PI - PI * i / n : -PI / 2 + 2 * PI * i / n;
        VerticeEje v;
        v.X = cx + r * std::cos(a);
        v.Y = cy + r * std::sin(a);
        v.PK = pk;
        const double b = arco ? PI - PI * (i + 1) / n : -PI / 2 + 2 * PI * (i + 1) / n;
        v.longitud = i < n ? std::hypot(r * (std::cos(b) - std::cos(a)), r * (std::sin(b) - std::sin(a))) : 0;
        v.azimut = i < n ? std::atan2(std::cos(b) - std::cos(a), std::sin(b) - std::sin(a)) * 200 / PI : 0;
        pk += v.longitud;
        e.anade(v);
    }
    return e;
}

}  // namespace

TEST(ColocadorSeccion, DesplazamientoPorPeraltes) {
    // The crown follows the road at P: P 3 m right of the axis, 2 % down to
    // the left → up 0.06; P left of the axis takes the right cross-fall.
    const Eje c = circulo(5, 0, 0, 24, false);
    struct Caso {
        double px, cL, cR, dy;
    } casos[] = {{3, -2, 7, 0.06}, {3, 2, 7, -0.06}, {-3, 9, -2, 0.06}, {0, 4, 4, 0}};
    for (const Caso& k : casos) {
        ColocadorSeccion col;
        const Eje r = col.coloca(SeccionTunel::D_FIJA_CLAVE_RODADURA, c, false, k.cL, k.cR, 0, {k.px, 0, 0}, {}, {});
        ASSERT_EQ(r.getNumElementos(), c.getNumElementos());
        for (int i = 0; i < r.getNumElementos(); ++i) {
            EXPECT_NEAR(r[i].X, c[i].X, 1e-12) << k.px;
            EXPECT_NEAR(r[i].Y, c[i].Y + k.dy, 1e-12) << k.px << ' ' << k.cL;
        }
    }
    // Mode 0 leaves the outline alone whatever the cross-falls.
    ColocadorSeccion col;
    const Eje r = col.coloca(SeccionTunel::D_FIJA_CLAVE_RASANTE, c, false, -2, -2, 5, {3, 0, 0}, {}, {});
    for (int i = 0; i < r.getNumElementos(); ++i)
        EXPECT_EQ(r[i].Y, c[i].Y) << i;
}

TEST(ColocadorSeccion, BasculaAlrededorDePMasD) {
    const Eje c = circulo(5, 0.3, 1.2, 24, false);
    const Punto3D vP{1, -1, 0}, vD{0.5, 2, 0};
    ColocadorSeccion col;
    const Eje r = col.coloca(SeccionTunel::BASCULAR_SECCION, c, false, 2, -2, 0, vP, {}, vD);
    const double alfa = std::atan(0.02);
    EXPECT_NEAR(alfa, 0.0199973, 1e-7);
    // Clockwise by alfa: the rotation matrix of -alfa.
    const double m[2][2] = {{std::cos(-alfa), -std::sin(-alfa)}, {std::sin(-alfa), std::cos(-alfa)}};
    const double cx = vP.x + vD.x, cy = vP.y + vD.y;
    ASSERT_EQ(r.getNumElementos(), c.getNumElementos());
    for (int i = 0; i < r.getNumElementos(); ++i) {
        const double dx = c[i].X - cx, dy = c[i].Y - cy;
        EXPECT_NEAR(r[i].X, cx + m[0][0] * dx + m[0][1] * dy, 1e-12) << i;
        EXPECT_NEAR(r[i].Y, cy + m[1][0] * dx + m[1][1] * dy, 1e-12) << i;
        EXPECT_NEAR(r[i].azimut, c[i].azimut + alfa * 200 / PI, 1e-9) << i;
        EXPECT_NEAR(std::hypot(r[i].X - cx, r[i].Y - cy), std::hypot(dx, dy), 1e-12) << i;
    }
}

TEST(ColocadorSeccion, ArcoAbiertoEnCurvaConRodaduraHorizontal) {
    // An arch open to the road; in mode 2 the cross-falls are ignored, the
    // outline goes up by f * dRC and gets a leg of 2 * 10 m down at each end.
    const Eje c = circulo(5, 0, 0, 20, true);
    const Punto3D vP{0, 0, 0};
    ColocadorSeccion col;
    const Eje r = col.coloca(SeccionTunel::D_RECTA_CURVA, c, true, 3, -4, 0.35, vP, {}, {});
    ASSERT_EQ(r.getNumElementos(), c.getNumElementos() + 2);
    EXPECT_NEAR(r[0].X, -5, 1e-12);
    EXPECT_NEAR(r[0].Y, -20 + 0.35, 1e-12);
    EXPECT_NEAR(r[0].PK, -20, 1e-12);
    EXPECT_EQ(r[0].azimut, 0);
    EXPECT_EQ(r[0].longitud, 20);
    const int n = r.getNumElementos();
    EXPECT_EQ(r[n - 2].azimut, 200);
    EXPECT_NEAR(r[n - 1].X, 5, 1e-12);
    EXPECT_NEAR(r[n - 1].Y, -20 + 0.35, 1e-12);
    for (int i = 1; i + 1 < n; ++i)
        EXPECT_NEAR(r[i].Y, c[i - 1].Y + 0.35, 1e-12) << i;
    const Eje& via = col.getLineaRodadura();
    ASSERT_EQ(via.getNumElementos(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(via[i].Y, 0, 1e-12) << i;
    EXPECT_NEAR(via[0].X, 5, 1e-12);
    EXPECT_NEAR(via[2].X, -5, 1e-12);
    EXPECT_NEAR(via[1].PK, 5, 1e-12);
    EXPECT_NEAR(via[2].PK, 10, 1e-12);
    EXPECT_NEAR(via[0].azimut, 300, 1e-9);
    EXPECT_NEAR(via[1].azimut, 300, 1e-9);

    // In mode 0 with both cross-falls -2 % the road is one plane through P:
    // the first end (A, 6 m from P) 0.12 up, the last end (B, 4 m) 0.08 down.
    ColocadorSeccion col0;
    col0.coloca(SeccionTunel::D_FIJA_CLAVE_RASANTE, c, true, -2, -2, 0, {1, 0.5, 0}, {}, {});
    const Eje& v0 = col0.getLineaRodadura();
    EXPECT_NEAR(v0[0].Y, 0.5 - std::sin(std::atan(0.02)) * 4, 1e-12);
    EXPECT_NEAR(v0[1].Y, 0.5, 1e-12);
    EXPECT_NEAR(v0[2].Y, 0.5 + std::sin(std::atan(0.02)) * 6, 1e-12);
}

TEST(ColocadorSeccion, FactorDeCurva) {
    // Straight 0-100, clothoid 100-150, arc 150-250, clothoid 250-300,
    // straight 300-400.
    Eje eje;
    const double pks[] = {0, 100, 150, 250, 300, 400};
    const int tipos[] = {0, 2, 1, 2, 0, 0};
    const double radios[] = {0, 300, 300, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        VerticeEje v;
        v.PK = pks[i];
        v.tipo = tipos[i];
        v.radio = radios[i];
        v.longitud = i < 5 ? pks[i + 1] - pks[i] : 0;
        eje.anade(v);
    }
    struct Caso {
        double k, f;
    } casos[] = {{-1, 0},  {0, 0},   {50, 0},       {100, 0},   {110, 0.2}, {125, 0.5}, {150, 1},
                 {200, 1}, {250, 1}, {262.5, 0.75}, {275, 0.5}, {300, 0},   {350, 0},   {401, 0}};
    for (const Caso& c : casos)
        EXPECT_NEAR(calculaFactorCurva(1, c.k, eje), c.f, 1e-12) << c.k;
    EXPECT_NEAR(calculaFactorCurva(-1, 200, eje), 1, 1e-12);
    EXPECT_EQ(calculaFactorCurva(1, 10, Eje()), 0);
}

}  // namespace galerix
