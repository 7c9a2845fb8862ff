// The tunnel commands' own arithmetic against values worked by hand and
// against a rotation built as a matrix product.
#include "tunnel/base/geometria_ordenes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace galerix;

namespace {

struct CasoFilas {
    int n;
    std::vector<int> filas;  // sections in each row
};

std::vector<Punto2D> circulo(double cx, double cy, double r, std::vector<double> grados) {
    std::vector<Punto2D> p;
    for (double g : grados)
        p.push_back({cx + r * std::cos(g * M_PI / 180), cy + r * std::sin(g * M_PI / 180)});
    return p;
}

}  // namespace

// n sections in rows of int(sqrt(n)) + 2: one row of 4 for n = 4, rows of 5
// and 4 for n = 9; x steps 1.2 W from the base point, y 1.2 H down.
TEST(GeometriaOrdenes, FilasDeSecciones) {
    const double W = 10, H = 5;
    const Punto2D base{100, 200};
    for (const CasoFilas& c : {CasoFilas{1, {1}}, CasoFilas{4, {4}}, CasoFilas{9, {5, 4}}, CasoFilas{10, {5, 5}}}) {
        auto p = posicionesSecciones(c.n, base, W, H);
        ASSERT_EQ(p.size(), static_cast<size_t>(c.n)) << c.n;
        size_t i = 0;
        for (size_t fila = 0; fila < c.filas.size(); ++fila)
            for (int col = 0; col < c.filas[fila]; ++col, ++i) {
                EXPECT_DOUBLE_EQ(p[i].x, 100 + col * 12.0) << c.n << " " << i;
                EXPECT_DOUBLE_EQ(p[i].y, 200 - fila * 6.0) << c.n << " " << i;
            }
    }
    EXPECT_TRUE(posicionesSecciones(0, base, W, H).empty());
}

// Points taken exactly from known circles give back centre and radius; the
// symmetric triple (first and third point level) is fitted too; triples that
// turn counter-clockwise are left out; a profile with none left has no fit.
TEST(GeometriaOrdenes, AjusteCircular) {
    struct Caso {
        double cx, cy, r;
    };
    for (const Caso& c : {Caso{0, 1.5, 4.2}, Caso{-0.35, 2.75, 5.5}, Caso{12.5, -3, 0.8}}) {
        // Over the crown from left to right: clockwise.
        auto p = circulo(c.cx, c.cy, c.r, {170, 135, 100, 80, 45, 10, 150, 90, 30});
        AjusteCircular a = ajustaCirculo(p);
        ASSERT_TRUE(a.ajustado);
        EXPECT_EQ(a.circulos, 3);
        EXPECT_NEAR(a.desplazamiento, c.cx, 1e-9);
        EXPECT_NEAR(a.altura, c.cy, 1e-9);
        EXPECT_NEAR(a.radio, c.r, 1e-9);
    }
    // One clockwise triple among counter-clockwise ones decides alone.
    auto p = circulo(0, 0, 3, {10, 45, 80});     // counter-clockwise
    auto q = circulo(1, 2, 5, {120, 90, 60});    // clockwise
    auto r = circulo(0, 0, 3, {200, 250, 300});  // counter-clockwise
    p.insert(p.end(), q.begin(), q.end());
    p.insert(p.end(), r.begin(), r.end());
    AjusteCircular a = ajustaCirculo(p);
    ASSERT_TRUE(a.ajustado);
    EXPECT_EQ(a.circulos, 1);
    EXPECT_NEAR(a.desplazamiento, 1, 1e-9);
    EXPECT_NEAR(a.altura, 2, 1e-9);
    EXPECT_NEAR(a.radio, 5, 1e-9);

    // No usable triple: all counter-clockwise, too few points, points in a line.
    for (const auto& sin : {circulo(0, 0, 3, {10, 45, 80, 100, 120, 150}), circulo(0, 0, 3, {170, 90}),
                            std::vector<Punto2D>{{0, 0}, {1, 0}, {2, 0}}, std::vector<Punto2D>{}}) {
        AjusteCircular b = ajustaCirculo(sin);
        EXPECT_FALSE(b.ajustado);
        EXPECT_EQ(textoAjuste(b), "sin ajuste");
        EXPECT_FALSE(std::isnan(b.radio));
    }
    EXPECT_EQ(textoAjuste(a), "1.000\t2.000\t5.000");
}

// The fitted centre beside the axis: to the right of the axis's direction.
TEST(GeometriaOrdenes, CentroJuntoAlEje) {
    AjusteCircular a;
    a.ajustado = true;
    a.desplazamiento = 2;
    a.altura = 3;
    struct Caso {
        double az, x, y;
    };
    for (const Caso& c : {Caso{0, 502, 1000}, Caso{100, 500, 998}, Caso{200, 498, 1000}, Caso{300, 500, 1002}}) {
        Punto3D p = situaCentro(a, {500, 1000}, c.az, 40);
        EXPECT_NEAR(p.x, c.x, 1e-6) << c.az;
        EXPECT_NEAR(p.y, c.y, 1e-6) << c.az;
        EXPECT_DOUBLE_EQ(p.z, 43);
    }
}

// Outline points in space against Rz(-az) * Rx(atan2(100 s, 100)) applied to
// (offset, 0, height), built as matrices here; and two cases by hand.
TEST(GeometriaOrdenes, PuntoDeSeccionEnElEspacio) {
    auto producto = [](const double m[3][3], const double v[3], double r[3]) {
        for (int i = 0; i < 3; ++i)
            r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    };
    const Punto2D eje{1000, 2000};
    for (double az : {0.0, 37.5, 100.0, 250.0, 399.0})
        for (double s : {0.0, 0.02, -0.07})
            for (auto dh : {std::pair<double, double>{-4, 0.5}, {0, 6}, {3.2, 2.1}}) {
                const double a = std::atan2(100 * s, 100), t = -az * angulos::PI_REDONDEADO / 200;
                const double rx[3][3] = {{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}};
                const double rz[3][3] = {{std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}, {0, 0, 1}};
                double v[3] = {dh.first, 0, dh.second}, w[3], u[3];
                producto(rx, v, w);
                producto(rz, w, u);
                Punto3D p = situaPuntoSeccion(dh.first, dh.second, eje, az, 50, s, true);
                EXPECT_NEAR(p.x, 1000 + u[0], 1e-9);
                EXPECT_NEAR(p.y, 2000 + u[1], 1e-9);
                EXPECT_NEAR(p.z, 50 + u[2], 1e-9);
            }
    // Heading east, not tilted: the right side is south.
    Punto3D p = situaPuntoSeccion(2, 5, eje, 100, 50, 0.1, false);
    EXPECT_NEAR(p.x, 1000, 1e-6);
    EXPECT_NEAR(p.y, 1998, 1e-6);
    EXPECT_NEAR(p.z, 55, 1e-12);
    // Heading north up a grade of 100 %: the crown leans back by 45 degrees.
    p = situaPuntoSeccion(0, std::sqrt(2.0), eje, 0, 50, 1, true);
    EXPECT_NEAR(p.x, 1000, 1e-9);
    EXPECT_NEAR(p.y, 1999, 1e-9);
    EXPECT_NEAR(p.z, 51, 1e-9);
}

// The 3D model's chainages: the range in steps of 1.0 without profiles; the
// umbrella steps with their pairs 0.02 apart and the remainder's chainage;
// steps of 0.001 or less (or negative) are left out instead of never ending.
TEST(GeometriaOrdenes, PksDelModelo3D) {
    EXPECT_EQ(pksTunel3D({}, 10, 13, {}, false), (std::vector<double>{10, 11, 12, 13}));
    EXPECT_EQ(pksTunel3D({}, 10.5, 12.9, {}, false), (std::vector<double>{10.5, 11.5, 12.5}));

    // Assignments at 100 (no umbrella) and 125 (umbrella of 10): steps at 110
    // and 120, inside the profiles' chainages 100..130; 25 is no whole number
    // of steps, so 125 and 125.01 too.
    std::vector<double> r = pksTunel3D({130, 100, 110, 120}, 0, 0, {{100, 0}, {125, 10}}, true);
    std::vector<double> esperado = {100, 109.99, 110, 110.01, 119.99, 120, 120.01, 125, 125.01, 130};
    ASSERT_EQ(r.size(), esperado.size());
    for (size_t i = 0; i < r.size(); ++i)
        EXPECT_NEAR(r[i], esperado[i], 1e-9) << i;
    // A whole number of steps adds no remainder; a step outside the profiles adds nothing.
    r = pksTunel3D({100, 115}, 0, 0, {{100, 0}, {120, 10}}, true);
    esperado = {100, 109.99, 110.01, 115};
    ASSERT_EQ(r.size(), esperado.size());
    for (size_t i = 0; i < r.size(); ++i)
        EXPECT_NEAR(r[i], esperado[i], 1e-9) << i;
    // Without the umbrella sections asked for, only the profiles.
    EXPECT_EQ(pksTunel3D({120, 100}, 0, 0, {{100, 0}, {125, 10}}, false), (std::vector<double>{100, 120}));
    // Zero, tiny and negative steps end at once.
    for (double paso : {0.0, 0.001, 0.0005, -3.0})
        EXPECT_EQ(pksTunel3D({100, 130}, 0, 0, {{100, 0}, {125, paso}}, true), (std::vector<double>{100, 130})) << paso;
}
