// Line and circle geometry of the figure model, checked against closed forms.

#include "cad/geometria_figuras.h"
#include "cad/punto2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PI = M_PI;
constexpr double TOL = 1e-12;

void esperaPunto(const Punto3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, TOL);
    EXPECT_NEAR(p.y, y, TOL);
    EXPECT_NEAR(p.z, z, TOL);
}

struct FilaAcimut {
    double dx, dy, esperado;
};

TEST(Acimut, DesdeElNorteEnSentidoHorario) {
    const FilaAcimut filas[] = {
        {1, 1, PI / 4},
        {1, -1, 3 * PI / 4},
        {-1, -1, 5 * PI / 4},
        {-1, 1, 7 * PI / 4},
        {1, 0, PI / 2},
        {-1, 0, 3 * PI / 2},
        {0, 0, 0},
        {0, -1, PI},
        {0, 1, 0},
        {1, std::sqrt(3.0), PI / 6},
        // Inside the 1e-7 dead band a component counts as zero.
        {5e-8, 5e-8, 0},
        {1, 5e-8, PI / 2},
    };
    for (const FilaAcimut& f : filas) {
        const double a = calculaAcimut(f.dx, f.dy);
        EXPECT_NEAR(a, f.esperado, TOL) << f.dx << ", " << f.dy;
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 2 * PI);
        // The direction of azimuth a is (sin a, cos a), outside the dead band.
        auto fuera = [](double v) { return v == 0 || std::fabs(v) > 1e-6; };
        if (fuera(f.dx) && fuera(f.dy) && std::hypot(f.dx, f.dy) > 0) {
            EXPECT_NEAR(std::sin(a) * std::hypot(f.dx, f.dy), f.dx, 1e-9);
            EXPECT_NEAR(std::cos(a) * std::hypot(f.dx, f.dy), f.dy, 1e-9);
        }
    }
}

TEST(Acimut, NormalizaAngulo) {
    const double filas[][2] = {{-PI / 2, 3 * PI / 2}, {2 * PI, 0}, {5 * PI, PI}, {-4 * PI - 1, 2 * PI - 1}, {1, 1}};
    for (const auto& f : filas)
        EXPECT_NEAR(normalizaAngulo(f[0]), f[1], 1e-12) << f[0];
    // A huge value ends quickly and lands in range.
    const double grande = normalizaAngulo(1e300);
    EXPECT_GE(grande, 0.0);
    EXPECT_LT(grande, 2 * PI);
    EXPECT_TRUE(std::isnan(normalizaAngulo(std::nan(""))));
}

TEST(Circulos, InterseccionDeDosCirculos) {
    Punto3D p, q;
    ASSERT_TRUE(intersecaCirculos({1, 0, 0}, 1.25, {-1, 0, 0}, 1.25, p, q));
    esperaPunto(p, 0, 0.75, 0);
    esperaPunto(q, 0, -0.75, 0);
    // Negative radii count as their size.
    ASSERT_TRUE(intersecaCirculos({1, 0, 0}, -1.25, {-1, 0, 0}, 1.25, p, q));
    esperaPunto(p, 0, 0.75, 0);
    EXPECT_FALSE(intersecaCirculos({1, 0, 0}, 0.5, {-1, 0, 0}, 0.5, p, q));
    // One inside the other.
    EXPECT_FALSE(intersecaCirculos({0, 0, 0}, 5, {1, 0, 0}, 1, p, q));
    // Touching: the same point twice.
    ASSERT_TRUE(intersecaCirculos({0, 0, 0}, 1, {2, 0, 0}, 1, p, q));
    esperaPunto(p, 1, 0, 0);
    esperaPunto(q, 1, 0, 0);
    // 3-4-5: both points lie at the given distances from both centres.
    ASSERT_TRUE(intersecaCirculos({0, 0, 0}, 5, {6, 0, 0}, 5, p, q));
    for (const Punto3D& x : {p, q}) {
        EXPECT_NEAR(std::hypot(x.x, x.y), 5, TOL);
        EXPECT_NEAR(std::hypot(x.x - 6, x.y), 5, TOL);
    }
}

TEST(Circulos, CentrosIgualesNoDanPuntos) {
    Punto3D p(7, 7, 7), q(8, 8, 8);
    EXPECT_FALSE(intersecaCirculos({1, 1, 0}, 2, {1, 1, 0}, 2, p, q));
    EXPECT_EQ(p, Punto3D(7, 7, 7));
}

TEST(Circulos, CorteConUnaRecta) {
    Punto3D p, q;
    ASSERT_EQ(intersecaCirculoRecta({0, 0, 0}, 1, {-2, 0, 0}, {2, 0, 0}, p, q), 2);
    esperaPunto(p, 1, 0, 0);
    esperaPunto(q, -1, 0, 0);
    ASSERT_EQ(intersecaCirculoRecta({0, 0, 0}, 1, {-2, 1, 0}, {2, 1, 0}, p, q), 1);
    esperaPunto(p, 0, 1, 0);
    EXPECT_EQ(intersecaCirculoRecta({0, 0, 0}, 1, {-2, 2, 0}, {2, 2, 0}, p, q), 0);
    // Off-centre circle and a slanted line: the points lie on both.
    ASSERT_EQ(intersecaCirculoRecta({3, 4, 9}, 2, {0, 0, 0}, {6, 8, 0}, p, q), 2);
    for (const Punto3D& x : {p, q}) {
        EXPECT_NEAR(std::hypot(x.x - 3, x.y - 4), 2, 1e-12);
        EXPECT_NEAR(x.x * 8 - x.y * 6, 0, 1e-12);
        EXPECT_EQ(x.z, 9);
    }
    // A line of two equal points has no direction.
    EXPECT_EQ(intersecaCirculoRecta({0, 0, 0}, 1, {0.5, 0, 0}, {0.5, 0, 0}, p, q), 0);
}

TEST(Circulos, CuadranteMasCercano) {
    struct Fila {
        Punto3D p;
        Punto3D esperado;
    };
    const Fila filas[] = {
        {{0, 0, 0}, {2, 0, 0}},  // from the centre: east wins the tie
        {{-3, 0.5, 0}, {-2, 0, 0}},
        {{0.1, 5, 0}, {0, 2, 0}},
        {{0, -1.5, 0}, {0, -2, 0}},
    };
    for (const Fila& f : filas)
        EXPECT_EQ(buscaCuadranteCercano(f.p, {0, 0, 0}, 2), f.esperado);
}

TEST(Rectas, DistanciasYProyecciones) {
    EXPECT_NEAR(distanciaPuntoRecta({0, 0, 0}, {2, 0, 0}, {5, 3, 4}), 5, TOL);
    EXPECT_NEAR(distanciaPuntoRecta({1, 1, 1}, {1, 1, 1}, {4, 5, 1}), 5, TOL);  // a line of one point
    Punto3D r;
    esperaPunto(proyectaPuntoRecta(r, {0, 0, 0}, {0, 0, 10}, {3, 4, 7}), 0, 0, 7);
    esperaPunto(r, 0, 0, 7);
    esperaPunto(proyectaPuntoRecta(r, {1, 2, 3}, {1, 2, 3}, {9, 9, 9}), 1, 2, 3);
    EXPECT_TRUE(proyeccionEnSegmento({0, 0, 0}, {10, 0, 0}, {10, 5, 0}));
    EXPECT_TRUE(proyeccionEnSegmento({0, 0, 0}, {10, 0, 0}, {0, -5, 0}));
    EXPECT_FALSE(proyeccionEnSegmento({0, 0, 0}, {10, 0, 0}, {10.001, 5, 0}));
    EXPECT_FALSE(proyeccionEnSegmento({0, 0, 0}, {10, 0, 0}, {-0.001, 5, 0}));
}

TEST(Rectas, DistanciaEntreRectas) {
    // Skew lines: the x axis and a parallel of the y axis 3 above it.
    EXPECT_NEAR(distanciaEntreRectas({0, 0, 0}, {1, 0, 0}, {5, 0, 3}, {5, 1, 3}), 3, TOL);
    // Parallel lines 5 apart, and a line of one point.
    EXPECT_NEAR(distanciaEntreRectas({0, 0, 0}, {1, 0, 0}, {7, 3, 4}, {9, 3, 4}), 5, TOL);
    EXPECT_NEAR(distanciaEntreRectas({0, 3, 4}, {0, 3, 4}, {0, 0, 0}, {1, 0, 0}), 5, TOL);
    EXPECT_NEAR(distanciaEntreRectas({0, 0, 0}, {1, 0, 0}, {2, 2, 0}, {2, 2, 0}), 2, TOL);
}

TEST(Rectas, PuntosMasCercanosDeDosRectas) {
    Punto3D p, q;
    ASSERT_TRUE(intersecaRectas({-1, 0, 0}, {1, 0, 0}, {4, 2, 3}, {4, 5, 3}, p, q));
    esperaPunto(p, 4, 0, 0);
    esperaPunto(q, 4, 0, 3);
    // Lines that meet give one point twice.
    ASSERT_TRUE(intersecaRectas({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, p, q));
    esperaPunto(p, 1, 1, 0);
    esperaPunto(q, 1, 1, 0);
    EXPECT_FALSE(intersecaRectas({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 1, 0}, p, q));     // parallel
    EXPECT_FALSE(intersecaRectas({0, 0, 0}, {1e-7, 0, 0}, {0, 1, 0}, {0, 2, 0}, p, q));  // no direction
}

TEST(Rectas, CorteDeUnSegmentoPorUnPlano) {
    Punto3D r;
    ASSERT_TRUE(cortaSegmentoX(5, {10, 0, 0}, {0, 10, 0}, r));
    esperaPunto(r, 5, 5, 0);
    EXPECT_FALSE(cortaSegmentoX(11, {10, 0, 0}, {0, 10, 0}, r));
    ASSERT_TRUE(cortaSegmentoY(2.5, {0, 0, 4}, {10, 10, 0}, r));
    esperaPunto(r, 2.5, 2.5, 3);
    EXPECT_FALSE(cortaSegmentoY(-1, {0, 0, 4}, {10, 10, 0}, r));
    // A segment lying in the cutting plane has no single cut.
    r = Punto3D(9, 9, 9);
    EXPECT_FALSE(cortaSegmentoX(3, {3, 0, 0}, {3, 8, 0}, r));
    EXPECT_FALSE(cortaSegmentoY(1, {0, 1, 0}, {8, 1, 0}, r));
    EXPECT_EQ(r, Punto3D(9, 9, 9));
}

TEST(Rectas, InterseccionDeSegmentosEnPlanta) {
    Punto3D r;
    ASSERT_EQ(intersecaSegmentosPlano({0, 0, 0}, {10, 10, 10}, {0, 10, 0}, {10, 0, 0}, r), 1);
    esperaPunto(r, 5, 5, 5);
    EXPECT_EQ(intersecaSegmentosPlano({0, 0, 0}, {4, 4, 0}, {0, 10, 0}, {10, 0, 0}, r), 0);
    EXPECT_EQ(intersecaSegmentosPlano({0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, r), 2);
    // Touching at an end point counts as meeting.
    ASSERT_EQ(intersecaSegmentosPlano({0, 0, 0}, {5, 5, 0}, {0, 10, 0}, {10, 0, 0}, r), 1);
    esperaPunto(r, 5, 5, 0);
}

TEST(Punto2D, ProductoPorEscalar) {
    const Punto2D p = Punto2D(1.5, -2) * 4;
    EXPECT_EQ(p, Punto2D(6, -8));
}

}  // namespace
