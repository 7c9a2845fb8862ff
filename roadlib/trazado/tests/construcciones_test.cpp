// The curve constructions between neighbours, against hand geometry and the
// textbook relations of transition curves.

#include "ayuda_pruebas.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/trazado/construcciones.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pruebas_trazado;

namespace {

// Compares x and y separately, so the tolerance applies per axis. Cases far from the origin pass a
// looser one: at y = 4000000 neighbouring doubles are already about 5e-10 apart, which would use
// up half of the default 1e-9.
void esperaPunto(const Punto3D& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// Shift p and centre abscissa xM of a clothoid from infinity to radius r.
void retranqueo(double r, double a, double& p, double& xm) {
    // Length from A² = R L, so r must not be 0: a = 150 and r = 250 give l = 90, and the end turns
    // tau = 90 / 500 = 0.18 rad.
    const double l = a * a / r;
    const double tau = l / (2.0 * r);
    double x, y;
    pruebas::integralesFresnel(a, l, x, y);
    // The circle is carried back by the angle tau to where it runs parallel to the initial
    // tangent. What is left of y there is the shift, and the abscissa of that point is also the
    // centre's.
    p = y - r * (1.0 - std::cos(tau));
    xm = x - r * std::sin(tau);
}

// Two straights meeting at v: the first arrives with azimuth az1, the second leaves with az2.
EtRecta llegada(const Punto3D& v, double az1, double longitud = 800) {
    // The negative distance walks back from v against az1, so the straight ends exactly at v,
    // already in the direction of travel.
    return EtRecta(trazado::enAzimut(v, -longitud, az1), v);
}
EtRecta salida(const Punto3D& v, double az2, double longitud = 800) {
    return EtRecta(v, trazado::enAzimut(v, longitud, az2));
}

// The chain a -> b -> ... must be continuous and tangent.
void esperaEncadenados(const std::vector<const ElementoTrazado*>& cadena) {
    // Writing the bound as k + 1 < size keeps an empty chain from wrapping the unsigned size.
    // Elements must come in travel order and already point forwards, because each joint compares
    // one element's end with the next one's start.
    for (size_t k = 0; k + 1 < cadena.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_LT(trazado::distancia(cadena[k]->getPuntoFinal(), cadena[k + 1]->getPuntoInicial()), 1e-6);
        EXPECT_LT(trazado::difAzimut(cadena[k]->getAzimutFinal(), cadena[k + 1]->getAzimutInicial()), 1e-4);
    }
}

}  // namespace

// North then east is a 90 degree turn to the right, so the tangent length is 10 tan 45 = 10. That
// puts the tangent points at (0, -10) and (10, 0), the centre at (10, -10) and the arc length at
// 10 π / 2.
TEST(EnlazaRectas, AnguloRecto) {
    EtRecta a({0, -100}, {0, 0});
    EtRecta b({0, 0}, {100, 0});
    EtCurva c;
    ASSERT_TRUE(c.enlazaRectas(a, b, 10, true, true));
    esperaPunto(c.getCentro(), 10, -10);
    esperaPunto(a.getPuntoFinal(), 0, -10);
    esperaPunto(b.getPuntoInicial(), 10, 0);
    EXPECT_NEAR(c.getLongitud(), 5 * M_PI, 1e-9);
    // The arc has to be set running from the end of a before the chain is checked, since the check
    // depends on which end is its start.
    c.orientaDesde(a.getPuntoFinal());
    esperaEncadenados({&a, &c, &b});
    EXPECT_TRUE(c.estaCalculado());
}

TEST(EnlazaRectas, LongitudDeTangenteRTanMediaDeflexion) {
    struct Caso {
        double az1, az2, radio;
        Punto3D v;
    };
    // Azimuths are in gons, 400 to the turn. The rows cover right and left turns, a deflection of
    // only 1 gon, and pairs whose plain difference exceeds half a turn: 395 to 15 is +20, not
    // -380, and 120 to 380 is -140, not 260.
    const Caso casos[] = {
        {50, 90, 300, {0, 0}},     {90, 50, 300, {0, 0}}, {395, 15, 500, {500000, 4000000}},  // across north
        {310, 190, 80, {-40, 70}}, {0, 100, 10, {3, 4}},  {199.5, 200.5, 2000, {0, 0}},      {120, 380, 150, {10, 10}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.az1);
        EtRecta a = llegada(k.v, k.az1);
        EtRecta b = salida(k.v, k.az2);
        EtCurva c;
        ASSERT_TRUE(c.enlazaRectas(a, b, k.radio, true, true));
        const double deflexion = trazado::pliegaAzimut(k.az2 - k.az1) * M_PI / 200.0;
        // For 50 to 90 and radius 300 the deflection is 40 gon, or 36 degrees, so t = 300 tan 18 =
        // 97.476. The absolute value keeps t positive for left turns.
        const double t = k.radio * std::tan(std::fabs(deflexion) / 2.0);
        const Punto3D t1 = trazado::enAzimut(k.v, -t, k.az1);
        const Punto3D t2 = trazado::enAzimut(k.v, t, k.az2);
        esperaPunto(a.getPuntoFinal(), t1.x, t1.y, 1e-7);
        esperaPunto(b.getPuntoInicial(), t2.x, t2.y, 1e-7);
        EXPECT_NEAR(c.getLongitud(), k.radio * std::fabs(deflexion), 1e-7);
        c.orientaDesde(a.getPuntoFinal());
        // The sign of the axis radius follows the direction of travel, positive to the right, so
        // it is read only after orientaDesde.
        EXPECT_NEAR(c.getRadioEje(), deflexion > 0 ? k.radio : -k.radio, 1e-12);
        esperaEncadenados({&a, &c, &b});
    }
}

TEST(EnlazaRectas, Fallos) {
    {
        // Parallel straights 10 m apart have no crossing from which to build the arc.
        EtRecta a({0, 0}, {0, 100});
        EtRecta b({10, 0}, {10, 100});
        EtCurva c;
        EXPECT_FALSE(c.enlazaRectas(a, b, 10, true, true));
        EXPECT_STREQ(c.getMensaje(), "AAA");
        EXPECT_FALSE(c.estaCalculado());
    }
    {
        // Too large a radius for 200 m straights at a right angle: the ends
        // still moved to the crossing.
        EtRecta a({0, -200}, {0, -20});
        EtRecta b({20, 0}, {200, 0});
        EtCurva c;
        // At a right angle the tangent length equals the radius, so the tangent points would lie
        // 500 m from the crossing. A false result therefore does not mean that the neighbours are
        // unchanged.
        EXPECT_FALSE(c.enlazaRectas(a, b, 500, true, true));
        EXPECT_STREQ(c.getMensaje(), "AAA");
        esperaPunto(a.getExtremo2(), 0, 0);
        esperaPunto(b.getExtremo1(), 0, 0);
    }
    {
        // Without the tangent points required, the arc is built all the same.
        EtRecta a({0, -200}, {0, 0});
        EtRecta b({0, 0}, {200, 0});
        EtCurva c;
        EXPECT_TRUE(c.enlazaRectas(a, b, 500, false, true));
        esperaPunto(c.getCentro(), 500, -500);
    }
}

TEST(CurvaConClotoides, TangentesDeLaTransicionSimetrica) {
    // R 300, A 150: L 75, p 0.780814, xM 37.480477; T = xM + (R + p) tan(D / 2).
    struct Caso {
        double deflexion, tangente, az1;
        Punto3D v;
    };
    // Opposite deflections share the same tangent length because the layout is mirrored. For 40
    // gon: 37.480477 + 300.780814 tan 18 = 135.210088.
    const Caso casos[] = {
        {40, 135.210088, 30, {0, 0}},
        {100, 338.261291, 30, {0, 0}},
        {-40, 135.210088, 380, {500000, 4000000}},
        {-100, 338.261291, 150, {7, 8}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.deflexion);
        EtRecta s1 = llegada(k.v, k.az1);
        EtRecta s2 = salida(k.v, k.az1 + k.deflexion);
        EtClotoide k1, k2;
        EtCurva c;
        ASSERT_TRUE(calculaCurvaConClotoides(s1, s2, 300, 150, 150, true, true, k1, c, k2));
        EXPECT_NEAR(trazado::distancia(k.v, k1.getPuntoInicial()), k.tangente, 1e-6);
        EXPECT_NEAR(trazado::distancia(k.v, k2.getPuntoFinal()), k.tangente, 1e-6);
        EXPECT_NEAR(k1.getLongitud(), 75, 1e-9);
        EXPECT_NEAR(k2.getLongitud(), 75, 1e-9);
        EXPECT_NEAR(c.getRadioEje(), k.deflexion > 0 ? 300 : -300, 1e-9);
        // The chain check covers only position and azimuth. These two lines add continuity of
        // curvature, sign included, where each clothoid meets the arc.
        EXPECT_NEAR(k1.getRadioFinal(), c.getRadioEje(), 1e-9);
        EXPECT_NEAR(k2.getRadioInicial(), c.getRadioEje(), 1e-9);
        esperaEncadenados({&s1, &k1, &c, &k2, &s2});
    }
}

TEST(CurvaConClotoides, Asimetrica) {
    struct Caso {
        double a1, a2, deflexion;
    };
    const double r = 250;
    for (const Caso& k : {Caso{150, 100, 70}, Caso{90, 180, 120}, Caso{120, 120, 55}}) {
        SCOPED_TRACE(k.a1);
        const Punto3D v = {1000, 2000};
        EtRecta s1 = llegada(v, 40);
        EtRecta s2 = salida(v, 40 + k.deflexion);
        EtClotoide k1, k2;
        EtCurva c;
        ASSERT_TRUE(calculaCurvaConClotoides(s1, s2, r, k.a1, k.a2, true, true, k1, c, k2));
        double p1, xm1, p2, xm2;
        retranqueo(r, k.a1, p1, xm1);
        retranqueo(r, k.a2, p2, xm2);
        const double d = k.deflexion * M_PI / 200.0;
        // Unequal shifts leave the centre at r + p1 from one straight and r + p2 from the other,
        // which moves its feet along both by (p2 - p1) / sin D in opposite senses. With A 150 and
        // 100 the shifts are about 1.35 and 0.27, so at 70 gon t1 loses some 1.2 m and t2 gains
        // it. D must not be 0 or 200 gon.
        const double t1 = xm1 + (r + p1) * std::tan(d / 2) + (p2 - p1) / std::sin(d);
        const double t2 = xm2 + (r + p2) * std::tan(d / 2) - (p2 - p1) / std::sin(d);
        EXPECT_NEAR(trazado::distancia(v, k1.getPuntoInicial()), t1, 1e-6);
        EXPECT_NEAR(trazado::distancia(v, k2.getPuntoFinal()), t2, 1e-6);
        if (k.a1 == k.a2) {
            EXPECT_NEAR(trazado::distancia(v, k1.getPuntoInicial()), trazado::distancia(v, k2.getPuntoFinal()), 1e-9);
        }
        EXPECT_NEAR(k1.getParametro(), k.a1, 1e-12);
        EXPECT_NEAR(k2.getParametro(), k.a2, 1e-12);
        esperaEncadenados({&s1, &k1, &c, &k2, &s2});
    }
}

TEST(CurvaConClotoides, Fallos) {
    struct Caso {
        const char* nombre;
        double radio, a1, a2, deflexion;
        bool paralelas;
    };
    // One cause of failure per row. In the fourth, each clothoid turns 300 / 600 = 0.5 rad, about
    // 32 gon, so the two exceed the 10 available. In the last, the tangents pass 3000 m on
    // straights of 300 m.
    const Caso casos[] = {
        {"radius 0", 0, 100, 100, 50, false},
        {"both parameters 0", 300, 0, 0, 50, false},
        {"parallel straights", 300, 100, 100, 0, true},
        {"clothoids turn more than the straights", 300, 300, 300, 10, false},
        {"tangent points beyond the straights", 3000, 1000, 1000, 100, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EtRecta s1 = llegada({0, 0}, 30, 300);
        EtRecta s2 = k.paralelas ? EtRecta({50, 0}, trazado::enAzimut({50, 0}, 300, 30))
                                 : salida({0, 0}, 30 + k.deflexion, 300);
        EtClotoide k1, k2;
        EtCurva c;
        EXPECT_FALSE(calculaCurvaConClotoides(s1, s2, k.radio, k.a1, k.a2, true, true, k1, c, k2));
        // A failure has to be reported on all three elements, so a caller may look at whichever
        // one it holds.
        EXPECT_STREQ(k1.getMensaje(), "AAA");
        EXPECT_STREQ(c.getMensaje(), "AAA");
        EXPECT_STREQ(k2.getMensaje(), "AAA");
    }
    // One parameter 0: a curve straight from the first straight.
    EtRecta s1 = llegada({0, 0}, 30);
    EtRecta s2 = salida({0, 0}, 90);
    EtClotoide k1, k2;
    EtCurva c;
    // The clothoid of length 0 stays in the chain, so it must still give a valid point and azimuth
    // at both ends to join s1 to the arc.
    ASSERT_TRUE(calculaCurvaConClotoides(s1, s2, 300, 0, 150, true, true, k1, c, k2));
    EXPECT_NEAR(k1.getLongitud(), 0, 1e-12);
    esperaEncadenados({&s1, &k1, &c, &k2, &s2});
}

namespace {
// A right curve about (200, 0) of radius 200 from (0, 0) heading north, 150 m
// long, and the line y = 150. The fillet of radius 100 touching both lies
// inside the curve's circle: centre (200 - 86.6025, 50).
const double X_CENTRO = 200.0 - std::sqrt(100.0 * 100.0 - 50.0 * 50.0);
}  // namespace

TEST(EnlazaRectaCurva, FiletEntreCurvaYRecta) {
    EtCurva curva(vertice(1, 0, 0, 0, 200, 0, 150));  // runs towards the fillet
    EtRecta recta({600, 150}, {-100, 150});           // reversed: runs towards it too
    EtCurva f;
    ASSERT_TRUE(f.enlazaRectaCurva(recta, curva, 100, true));
    // Inside the circle of radius 200 the fillet's centre is 200 - 100 = 100 from (200, 0), and it
    // lies 100 below the line, at y = 50. Hence the offset sqrt(100² - 50²) = 86.6025.
    esperaPunto(f.getCentro(), X_CENTRO, 50, 1e-9);
    EXPECT_NEAR(f.getRadioEje(), 100, 1e-12);  // it starts on the curve and turns right
    // Circles touching from inside meet on the line through their centres. Going from (200, 0)
    // through the fillet's centre and as far again reaches 200 from the start, at (26.795, 100).
    const Punto3D t1 = {200 - 2 * (200 - X_CENTRO), 100};
    esperaPunto(f.getPuntoInicial(), t1.x, t1.y, 1e-9);
    esperaPunto(f.getPuntoFinal(), X_CENTRO, 150, 1e-9);
    // The curve ends at the fillet; the straight keeps its part away from it.
    EXPECT_NEAR(curva.getLongitud(), 200 * M_PI / 6, 1e-9);
    esperaPunto(recta.getExtremo1(), 600, 150);
    esperaPunto(recta.getExtremo2(), X_CENTRO, 150, 1e-9);
    // The straight was left running towards the fillet, so it is turned round to leave it before
    // the chain is checked.
    recta.invierte();
    esperaEncadenados({&curva, &f, &recta});
}

TEST(EnlazaCurvas, FiletEntreDosCurvas) {
    EtCurva c1(vertice(1, 0, 0, 0, 200, 0, 150));
    // A right curve of radius 1000 about (X_CENTRO, -850) through (X_CENTRO, 150), reversed.
    const Punto3D centro2 = {X_CENTRO, -850};
    EtCurva c2;
    // Angles are in radians, and the negative internal radius runs clockwise, from 100 down to 70
    // degrees. At 90 degrees the circle touches y = 150 above X_CENTRO, so the fillet is the same
    // one as with the straight.
    c2.setArco(centro2, -1000, 100 * M_PI / 180, 70 * M_PI / 180);
    c2.invierte();
    EtCurva f;
    ASSERT_TRUE(f.enlazaCurvas(c1, c2, 100, true, -1));
    esperaPunto(f.getCentro(), X_CENTRO, 50, 1e-9);
    EXPECT_NEAR(c1.getLongitud(), 200 * M_PI / 6, 1e-9);
    // Reversed, c2 runs from 70 to 100 degrees and is cut at the tangent point at 90, which leaves
    // 20 degrees.
    EXPECT_NEAR(c2.getLongitud(), 1000 * 20 * M_PI / 180, 1e-9);
    f.orientaDesde(c1.getPuntoFinal());
    c2.invierte();
    esperaEncadenados({&c1, &f, &c2});
}

TEST(EnlazaCurvas, SinCandidatos) {
    {
        EtCurva c1(vertice(1, 0, 0, 0, 200, 0, 150));
        EtCurva c2;
        c2.setArco({X_CENTRO, -850}, -1000, 100 * M_PI / 180, 70 * M_PI / 180);
        c2.invierte();
        EtCurva f;
        // These are the same curves that join in the previous test. Only the last argument
        // differs, 3 instead of -1.
        EXPECT_FALSE(f.enlazaCurvas(c1, c2, 100, true, 3));  // a pair with no eligible arc
        EXPECT_STREQ(f.getMensaje(), "AAA");
    }
    {
        // Concentric neighbours: no triangle of centres, no NaN candidates.
        EtCurva c1, c2;
        // With radii 100 and 300 about one centre, a circle of radius 100 centred at distance 200
        // touches both in whatever direction it lies, so no single fillet is defined.
        c1.setArco({0, 0}, 100, 0, 1);
        c2.setArco({0, 0}, 300, 2, 3);
        EtCurva::EnlaceCurvas candidatos[8];
        EtCurva f;
        f.calculaEnlacesCurvas(c1, c2, 100, {0, 0}, {0, 0}, candidatos);
        for (const auto& e : candidatos)
            EXPECT_FALSE(e.existe);
        EXPECT_FALSE(f.enlazaCurvas(c1, c2, 100, true, -1));
        EXPECT_STREQ(f.getMensaje(), "AAA");
        // A division by the zero distance between centres would show up here as NaN. The next
        // check confirms that the failed call did not trim c1, still 100 m for 1 rad.
        EXPECT_TRUE(std::isfinite(f.getPuntoInicial().x) && std::isfinite(f.getCentro().x));
        EXPECT_DOUBLE_EQ(c1.getLongitud(), 100);
    }
}
