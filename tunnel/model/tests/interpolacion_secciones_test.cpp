// Blending two section outlines: circles of radius 5 and 6 in four
// clockwise quarter arcs give, halfway, the circle of radius 5.5 with its
// stations, lengths and azimuths rebuilt; outlines that cannot be blended
// give nothing; closedness by a box of 0.1.
#include "tunnel/model/interpolacion_secciones.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "models/transversal.h"
#include "tunnel/model/tests/contornos_prueba.h"

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

Eje recta(std::initializer_list<std::array<double, 2>> puntos) {
    Eje e;
    double pk = 0;
    for (const auto& p : puntos) {
        VerticeEje v;
        v.X = p[0];
        v.Y = p[1];
        if (e.getNumElementos() > 0) {
            VerticeEje& u = e[e.getNumElementos() - 1];
            u.longitud = std::hypot(v.X - u.X, v.Y - u.Y);
            pk += u.longitud;
        }
        v.PK = pk;
        e.anade(v);
    }
    return e;
}

}  // namespace

TEST(InterpolacionSecciones, CirculosAMitadDeCamino) {
    const Eje a = circuloDeCuartos(5, true), b = circuloDeCuartos(6, true);
    ASSERT_TRUE(sonInterpolables(a, b));
    const Eje r = interpolaEjes(0.5, a, b);
    ASSERT_EQ(r.getNumElementos(), 5);
    const double az[] = {300, 0, 100, 200};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(std::hypot(r[i].X, r[i].Y), 5.5, 1e-12) << i;
        EXPECT_NEAR(r[i].PK, i * 5.5 * PI / 2, 1e-9) << i;
        if (i < 4) {
            EXPECT_EQ(r[i].tipo, 1) << i;
            EXPECT_NEAR(r[i].radio, 5.5, 1e-12) << i;
            EXPECT_NEAR(r[i].longitud, 5.5 * PI / 2, 1e-9) << i;
            EXPECT_NEAR(r[i].azimut, az[i], 1e-9) << i;
        }
    }
    EXPECT_EQ(r[4].longitud, 0);
    EXPECT_TRUE(esContornoCerrado(r));
    // The ends of the blend are the two outlines.
    const Eje r1 = interpolaEjes(1.0, a, b);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(r1[i].X, b[i].X, 1e-12) << i;
        EXPECT_NEAR(r1[i].Y, b[i].Y, 1e-12) << i;
        EXPECT_NEAR(r1[i].PK, b[i].PK, 1e-9) << i;
    }
}

TEST(InterpolacionSecciones, RectasYCasosSinMezcla) {
    // Two open straights: the blend's azimuth is that of the new chord.
    const Eje a = recta({{0, 0}, {10, 0}}), b = recta({{0, 0}, {0, 12}});
    const Eje r = interpolaEjes(0.5, a, b);
    ASSERT_EQ(r.getNumElementos(), 2);
    EXPECT_NEAR(r[1].X, 5, 1e-12);
    EXPECT_NEAR(r[1].Y, 6, 1e-12);
    EXPECT_NEAR(r[0].longitud, std::hypot(5, 6), 1e-12);
    EXPECT_NEAR(r[1].PK, std::hypot(5, 6), 1e-12);
    EXPECT_NEAR(r[0].azimut, std::atan2(5, 6) * 200 / PI, 1e-7);

    // Outlines with the same stations: the first one.
    const Eje c = recta({{0, 0}, {6, 8}});
    EXPECT_EQ(interpolaEjes(0.5, c, a)[1].X, 6);

    // Different counts, kinds or closedness: nothing.
    EXPECT_FALSE(sonInterpolables(a, recta({{0, 0}, {1, 0}, {2, 0}})));
    EXPECT_EQ(interpolaEjes(0.5, a, recta({{0, 0}, {1, 0}, {2, 0}})).getNumElementos(), 0);
    EXPECT_FALSE(sonInterpolables(circuloDeCuartos(5, true), recta({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})));
    const Eje abierta = recta({{0, 0}, {1, 1}, {2, 0}}), cerrada = recta({{0, 0}, {1, 1}, {0.05, 0.05}});
    EXPECT_FALSE(sonInterpolables(abierta, cerrada));
    EXPECT_EQ(interpolaEjes(0.3, abierta, cerrada).getNumElementos(), 0);
}

TEST(InterpolacionSecciones, CierreYTriangulos) {
    // Closed by a box of 0.1 in X and in Y, not by distance.
    struct Caso {
        double x, y;
        bool cerrado;
    } casos[] = {{0.09, 0.09, true}, {0.1, 0, false}, {0, -0.1, false}, {-0.0999, 0.0999, true}};
    for (const Caso& c : casos)
        EXPECT_EQ(esContornoCerrado(recta({{0, 0}, {5, 5}, {c.x, c.y}})), c.cerrado) << c.x << ' ' << c.y;
    EXPECT_FALSE(esContornoCerrado(recta({{0, 0}})));
    EXPECT_FALSE(puntosCercanos({0, 0, 0}, {0, 0, 0.2}, 0.1));

    Transversal t;
    std::vector<Punto3D> puntos;
    anadeTriangulosTransversal(t, puntos);
    for (int i = 0; i < 2; ++i)
        t.anadePunto({static_cast<double>(i), 100.0 + i, ""});
    anadeTriangulosTransversal(t, puntos);
    EXPECT_TRUE(puntos.empty());
    t.anadePunto({2, 102, ""});
    t.anadePunto({3, 103, ""});
    anadeTriangulosTransversal(t, puntos);
    ASSERT_EQ(puntos.size(), 6u);
    const double esperados[] = {0, 1, 2, 1, 2, 3};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(puntos[i].x, esperados[i]) << i;
        EXPECT_EQ(puntos[i].y, 100 + esperados[i]) << i;
        EXPECT_EQ(puntos[i].z, 0) << i;
    }
}

}  // namespace galerix
