/*
 * Checks point arithmetic, rectangle validity and the plane's projection, mirroring and cutting,
 * including null normals and segments that do not cross.
 */
#include "roadlib/punto3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Punto3D, Operaciones) {
    const Punto3D a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, Punto3D(5, -3, 9));
    EXPECT_EQ(a - b, Punto3D(-3, 7, -3));
    EXPECT_EQ(a * 2.0, Punto3D(2, 4, 6));
    EXPECT_EQ(b / 2.0, Punto3D(2, -2.5, 3));
    // Point times point is the scalar product, here 12.
    EXPECT_DOUBLE_EQ(a * b, 4 - 10 + 18);
    Punto3D c = a;
    c -= b;
    EXPECT_EQ(c, Punto3D(-3, 7, -3));
    EXPECT_EQ(minimo(a, b), Punto3D(1, -5, 3));
    EXPECT_EQ(maximo(a, b), Punto3D(4, 2, 6));
}

TEST(Rectangulo, Validez) {
    // A rectangle without width is valid; only reversed limits or NaN are refused.
    EXPECT_TRUE(Rectangulo(0, 0, 0, 5).esValido());
    EXPECT_FALSE(Rectangulo(1, 0, 0, 5).esValido());
    EXPECT_FALSE(Rectangulo(0, 1, 5, 0).esValido());
    EXPECT_FALSE(Rectangulo(std::nan(""), 0, 1, 1).esValido());
}

TEST(Plano, ProyeccionSimetriaYCorte) {
    const Plano xy;
    Punto3D p;
    EXPECT_TRUE(xy.intersecaSegmento({0, 0, -1}, {0, 0, 1}, p));
    EXPECT_EQ(p, Punto3D(0, 0, 0));
    EXPECT_FALSE(xy.intersecaSegmento({0, 0, 1}, {0, 0, 2}, p));
    EXPECT_FALSE(xy.intersecaSegmento({1, 1, 1}, {1, 1, 1}, p));
    EXPECT_FALSE(xy.intersecaSegmento({0, 0, 1}, {5, 0, 1}, p)) << "parallel to the plane";

    // The plane x = 2 given by a non-unit normal.
    const Plano x2({2, 7, 7}, {3, 0, 0});
    // The normal (3, 0, 0) is scaled to length 1, so d is -2 and distancia returns metres, not
    // three times as many.
    EXPECT_DOUBLE_EQ(x2.a, 1.0);
    EXPECT_DOUBLE_EQ(x2.d, -2.0);
    EXPECT_DOUBLE_EQ(x2.distancia({5, 1, 1}), 3.0);
    EXPECT_EQ(x2.proyecta({5, 1, 1}), Punto3D(2, 1, 1));
    EXPECT_EQ(x2.simetrico({5, 1, 1}), Punto3D(-1, 1, 1));
    ASSERT_TRUE(x2.intersecaSegmento({0, 0, 0}, {4, 4, 0}, p));
    EXPECT_EQ(p, Punto3D(2, 2, 0));

    // A null normal stays null instead of turning into NaN by a division by zero.
    const Plano nulo({1, 1, 1}, {0, 0, 0});
    EXPECT_EQ(nulo.normal(), Punto3D(0, 0, 0));
}

}  // namespace
