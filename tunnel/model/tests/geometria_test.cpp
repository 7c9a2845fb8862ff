// Plane geometry of the plug-in: the documented values as tables, and
// independent checks (a brute-force ray test, closed-form and discretised
// areas).
#include "tunnel/comun/geometria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace galerix;

namespace {

// Checks the plane geometry functions by calling them directly and comparing results within small
// tolerances. Directions are in grads, 400 to the turn, clockwise from +y, so +x is 100. The
// simpler tests walk a local table of inputs and expected values, while the polygon and area tests
// compute their reference here, from helpers that share no code with the inside test or the area
// functions. P is the plain pair used by those tables and references, and it is copied into
// Coordenadas before the calls. The tests share no state and can run in any order.
struct P {
    double x, y;
};

}  // namespace

TEST(Geometria, Azimutes) {
    // Offsets of 0.0005 count as zero on each axis: {1, 0.0005} must give exactly 100, although
    // the true angle is about 99.968, far outside the 1e-6 tolerance. With both offsets that small
    // there is no direction, and the result is 0.
    struct {
        P q;
        double az;
    } casos[] = {{{1, 0}, 100}, {{0, -1}, 200}, {{-1, 0}, 300},     {{0.0005, 0.0005}, 0}, {{0, 1}, 0},
                 {{1, 1}, 50},  {{-1, 1}, 350}, {{1, 0.0005}, 100}, {{-1, -0.0005}, 300}};
    Coordenadas o = {0, 0, 0};
    for (const auto& c : casos) {
        Coordenadas q = {c.q.x, c.q.y, 0};
        EXPECT_NEAR(calculaAzimut(o, q), c.az, 1e-6) << c.q.x << "," << c.q.y;
    }
}

TEST(Geometria, NormalizaGradosSinBuclesNiValoresRaros) {
    const double inf = std::numeric_limits<double>::infinity();
    // The result stays below 400, and a value just short of a full turn, such as 399.99996,
    // becomes 0. The case -1e-20 matters because adding 400 to it rounds to 400 itself, which must
    // still come out as 0.
    struct {
        double a, r;
    } casos[] = {{399.99996, 0}, {-50, 350},    {800, 0}, {400, 0}, {1e300, std::fmod(1e300, 400.0)},
                 {-1e-20, 0},    {123.5, 123.5}};
    for (const auto& c : casos)
        EXPECT_NEAR(normalizaGrados(c.a), c.r, 1e-9) << c.a;
    // Values that used to keep the host looping for ever.
    EXPECT_EQ(normalizaGrados(std::nan("")), 0);
    EXPECT_EQ(normalizaGrados(inf), 0);
    EXPECT_EQ(normalizaGrados(-inf), 0);
}

TEST(Geometria, ArcoDeSegmento) {
    VerticePolilinea v, p;
    // A bulge is the tangent of a quarter of the swept angle, so 1 is a half circle. From (0,0) to
    // (2,0) the centre is (1,0), with the start due west of it (300) and the end due east (100).
    v.curvatura = 1;
    p.x = 2;
    Coordenadas c;
    double r, a1, a2;
    ASSERT_TRUE(calculaArcoSegmento(v, p, c, r, a1, a2));
    EXPECT_NEAR(c[0], 1, 1e-9);
    EXPECT_NEAR(c[1], 0, 1e-9);
    EXPECT_NEAR(r, 1, 1e-9);
    EXPECT_NEAR(a1, 300, 1e-6);
    EXPECT_NEAR(a2, 100, 1e-6);
    EXPECT_NEAR(calculaLongitudSegmento(v, p), M_PI, 1e-6);
    // A quarter arc: chord sqrt(2), bulge tan(pi/8).
    VerticePolilinea q;
    q.x = 1;
    // A positive bulge turns anticlockwise, which puts the centre at (0,0); the opposite sign
    // would put it at (1,1).
    q.curvatura = std::tan(M_PI / 8);
    VerticePolilinea s;
    s.y = 1;
    ASSERT_TRUE(calculaArcoSegmento(q, s, c, r, a1, a2));
    EXPECT_NEAR(c[0], 0, 1e-6);
    EXPECT_NEAR(c[1], 0, 1e-6);
    EXPECT_NEAR(r, 1, 1e-6);
}

TEST(Geometria, ArcoTresPuntosSoloFallaConPuntosAlineados) {
    struct {
        P a, b, c;
        bool hay;
        P centro;
        double r;
    } casos[] = {
        // The first and third level: a circle all the same.
        {{0, 0}, {1, 1}, {2, 0}, true, {1, 0}, 1},  {{-3, 2}, {0, 5}, {3, 2}, true, {0, 2}, 3},
        {{0, 0}, {1, 0}, {2, 0}, false, {0, 0}, 0}, {{0, 0}, {1, 1}, {2, 2}, false, {0, 0}, 0},
        {{1, 0}, {0, 1}, {-1, 0}, true, {0, 0}, 1},
    };
    for (const auto& k : casos) {
        Coordenadas a = {k.a.x, k.a.y, 0}, b = {k.b.x, k.b.y, 0}, c = {k.c.x, k.c.y, 0}, centro;
        double r = 0, a1, a2;
        ASSERT_EQ(calculaArcoTresPuntos(a, b, c, centro, r, a1, a2), k.hay) << k.a.x << "," << k.a.y;
        // Aligned points have no circle, so the outputs are read only after a true result.
        if (!k.hay)
            continue;
        EXPECT_NEAR(centro[0], k.centro.x, 1e-9);
        EXPECT_NEAR(centro[1], k.centro.y, 1e-9);
        EXPECT_NEAR(r, k.r, 1e-9);
        EXPECT_NEAR(a1, calculaAzimut(centro, a), 1e-9);
        // The second angle belongs to b, the middle argument, and not to the last point c. In the
        // first case a lies at 300 from the centre (1,0) and b at 0.
        EXPECT_NEAR(a2, calculaAzimut(centro, b), 1e-9);
    }
}

TEST(Geometria, Numeros) {
    // Halves round towards plus infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2.
    struct {
        double x;
        int n;
        double r;
    } redondeos[] = {{1.23456, 3, 1.235}, {2.5, 0, 3}, {-2.5, 0, -2}, {0.0004, 3, 0}};
    for (const auto& c : redondeos)
        EXPECT_DOUBLE_EQ(redondea(c.x, c.n), c.r) << c.x;
    // An interval of zero width has no slope, so the mean of 1 and 3 is returned whatever x is.
    for (double x : {-10.0, 5.0, 1e6})
        EXPECT_EQ(interpolaLineal(5, 5, 1, 3, x), 2);
    EXPECT_EQ(interpolaLineal(0, 10, 0, 100, 2.5), 25);
    // A positive step gives the next grid value strictly above: 15 with step 5 goes to 20. A
    // negative step keeps a value already on the grid, so 15 stays 15 and 12.3 drops to 10. From
    // origin 1 the grid runs 1, 6, 11, 16. A zero step returns the value unchanged.
    struct {
        double origen, valor, paso, r;
    } rejilla[] = {
        {0, 12.3, 5, 15},   {0, 15, 5, 20},      {1, 12.3, 5, 16},   {0, 12.3, -5, 10}, {0, 15, -5, 15},
        {0, -12.3, 5, -10}, {0, -12.3, -5, -15}, {0, 12.3, 0, 12.3}, {0, -7, 0, -7},
    };
    for (const auto& c : rejilla)
        EXPECT_NEAR(buscaValorRejilla(c.origen, c.valor, c.paso), c.r, 1e-9)
            << c.origen << " " << c.valor << " " << c.paso;
    double r1, r2;
    EXPECT_FALSE(resuelveCuadratica(1, 0, 1, r1, r2));
    // The discriminant is 9 - 8 = 1, and the larger root comes first.
    ASSERT_TRUE(resuelveCuadratica(1, -3, 2, r1, r2));
    EXPECT_EQ(r1, 2);
    EXPECT_EQ(r2, 1);
    // A zero leading coefficient is refused, even though x = -1 solves what is left.
    EXPECT_FALSE(resuelveCuadratica(0, 1, 1, r1, r2));
    EXPECT_EQ(getSigno(-0.002), -1);
    // Magnitudes this small count as zero, while -0.002 above keeps its sign.
    EXPECT_EQ(getSigno(0.0009), 0);
    EXPECT_EQ(comparaReales(1, 2), -1);
}

TEST(Geometria, LadoEInterseccion) {
    Coordenadas p = {0, 0, 0}, q = {0, 10, 0}, der = {1, 5, 0}, izq = {-1, 5, 0};
    // Looking from p towards q, the right-hand side is 1 and the left is -1.
    EXPECT_EQ(calculaLado(p, q, der), 1);
    EXPECT_EQ(calculaLado(p, q, izq), -1);
    Coordenadas a = {0, 0, 0}, b = {2, 2, 0}, c = {0, 2, 0}, d = {2, 0, 0}, r;
    ASSERT_TRUE(intersecaSegmentos(a, b, c, d, true, true, r));
    EXPECT_NEAR(r[0], 1, 1e-12);
    EXPECT_NEAR(r[1], 1, 1e-12);
    Coordenadas e = {5, 0, 0}, f = {5, 1, 0};
    EXPECT_TRUE(intersecaSegmentos(a, b, e, f, false, false, r));  // the lines meet at (5,5)
    // Setting one flag is enough to refuse the crossing at (5,5), which lies beyond the end of a-b
    // at (2,2).
    EXPECT_FALSE(intersecaSegmentos(a, b, e, f, true, false, r));
    Coordenadas g = {0, 1, 0}, h = {2, 3, 0};
    EXPECT_FALSE(intersecaSegmentos(a, b, g, h, false, false, r));  // parallel
}

namespace {

// Even-odd rule by a horizontal ray, the plain way.
bool dentroPorRayo(const std::vector<P>& pol, double x, double y) {
    bool dentro = false;
    for (size_t i = 0, j = pol.size() - 1; i < pol.size(); j = i++) {
        const P& a = pol[i];
        const P& b = pol[j];
        // The strict test on both ends counts a vertex shared by two edges once, and it skips
        // horizontal edges, so the division never has a zero divisor.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            dentro = !dentro;
    }
    return dentro;
}

double distanciaASegmento(P p, P a, P b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    // Clamping keeps the nearest point on the segment. For p (5,3) and a segment from (0,0) to
    // (2,0), t is 2.5 and becomes 1, so the distance is measured to (2,0).
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

TEST(Geometria, PuntoEnPoligonoContraRayoPorFuerzaBruta) {
    // The fixed seed repeats the same polygons and points on each run.
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> u(0, 1);
    int comprobados = 0;
    for (int k = 0; k < 60; ++k) {
        // A star-shaped (simple) polygon: random radii at increasing angles.
        int n = 3 + static_cast<int>(u(gen) * 25);
        std::vector<double> angulos;
        for (int i = 0; i < n; ++i)
            angulos.push_back(u(gen) * 2 * M_PI);
        std::sort(angulos.begin(), angulos.end());
        std::vector<P> pol;
        for (double a : angulos) {
            double r = 2 + 8 * u(gen);
            pol.push_back({50 + r * std::cos(a), -20 + r * std::sin(a)});
        }
        std::vector<Coordenadas> v(pol.size());
        for (size_t i = 0; i < pol.size(); ++i) {
            v[i][0] = pol[i].x;
            v[i][1] = pol[i].y;
            v[i][2] = 0;
        }
        // The same outline with its first vertex repeated at the end; open and closed forms must
        // give the same answer.
        std::vector<Coordenadas> cerrado(v.size() + 1);
        for (size_t i = 0; i <= v.size(); ++i)
            for (int c = 0; c < 3; ++c)
                cerrado[i][c] = v[i % v.size()][c];
        for (int m = 0; m < 40; ++m) {
            // The square reaches 12 from the centre and the radii at most 10, so points fall both
            // inside and outside.
            P x{50 + (u(gen) - 0.5) * 24, -20 + (u(gen) - 0.5) * 24};
            double dmin = 1e9;
            for (size_t i = 0; i < pol.size(); ++i)
                dmin = std::min(dmin, distanciaASegmento(x, pol[i], pol[(i + 1) % pol.size()]));
            // Next to an edge, rounding alone can make two correct methods disagree, so such
            // points are not compared.
            if (dmin < 0.01)
                continue;
            Coordenadas q = {x.x, x.y, 0};
            bool esperado = dentroPorRayo(pol, x.x, x.y);
            ASSERT_EQ(puntoEnPoligono(static_cast<int>(v.size()), v.data(), q), esperado)
                << "polígono " << k << " punto " << x.x << "," << x.y;
            ASSERT_EQ(puntoEnPoligono(static_cast<int>(cerrado.size()), cerrado.data(), q), esperado);
            ++comprobados;
        }
    }
    // Of the 2400 candidate points, enough must survive the skip above for the comparison to mean
    // something.
    EXPECT_GT(comprobados, 1000);
}

TEST(Geometria, AreaConCurvaturasContraFormaCerradaYDiscretizada) {
    // A circle of radius 2 made of two half circles.
    VerticePolilinea circulo[2];
    circulo[0].x = 8;
    circulo[0].y = 5;
    circulo[0].curvatura = -1;
    circulo[1].x = 12;
    circulo[1].y = 5;
    circulo[1].curvatura = -1;
    // Both arcs run clockwise, yet the area comes back positive.
    EXPECT_NEAR(calculaAreaVertices(2, circulo), 4 * M_PI, 1e-9);
    Coordenadas cuadrado[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    EXPECT_NEAR(calculaAreaPoligono(4, cuadrado, nullptr), 4, 1e-12);
    // An outline with arcs bulging out and in, against the shoelace of the
    // same outline cut into chords of about 0.001 m.
    VerticePolilinea f[5];
    // Each row is x, y and the bulge of the side leaving that vertex. The outline runs
    // anticlockwise, so a positive bulge swells outwards and a negative one cuts in.
    double xy[5][3] = {{0, 0, 0.3}, {10, 0, -0.2}, {10, 6, 0.5}, {4, 8, 0}, {0, 6, 0.1}};
    for (int i = 0; i < 5; ++i) {
        f[i].x = xy[i][0];
        f[i].y = xy[i][1];
        f[i].curvatura = xy[i][2];
    }
    double a = 0;
    std::vector<P> puntos;
    for (int i = 0; i < 5; ++i) {
        const VerticePolilinea& v = f[i];
        const VerticePolilinea& w = f[(i + 1) % 5];
        if (v.curvatura == 0) {
            puntos.push_back({v.x, v.y});
            continue;
        }
        Coordenadas c;
        double r, az1, az2;
        ASSERT_TRUE(calculaArcoSegmento(v, w, c, r, az1, az2));
        double theta = 4 * std::atan(v.curvatura);
        // The start angle is taken in radians anticlockwise from +x, to match theta and cos/sin;
        // the azimuths az1 and az2 use another origin and direction.
        double a0 = std::atan2(v.y - c[1], v.x - c[0]);
        // The added 1 keeps at least one step and each step below 0.001. The first side has a
        // radius of about 9.083 and sweeps 1.1658 rad, which makes 10590 steps.
        int pasos = static_cast<int>(std::fabs(theta) * r / 0.001) + 1;
        // The end point is left out because the next side adds it as its own start.
        for (int k = 0; k < pasos; ++k) {
            double t = a0 + theta * k / pasos;
            puntos.push_back({c[0] + r * std::cos(t), c[1] + r * std::sin(t)});
        }
    }
    for (size_t i = 0; i < puntos.size(); ++i) {
        const P& p = puntos[i];
        const P& q = puntos[(i + 1) % puntos.size()];
        a += (p.x * q.y - q.x * p.y) / 2;
    }
    EXPECT_NEAR(calculaAreaVertices(5, f), std::fabs(a), 1e-4);
}
