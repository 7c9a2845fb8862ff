// The straight element: its own operations against plane geometry worked by hand.

#include "ayuda_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pruebas_trazado;

namespace {

// Compares x and y only, so a wrong z passes unnoticed. The default tolerance suits expectations
// that are exact; expectations rounded to a few decimals need a wider one.
void esperaPunto(const Punto3D& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

}  // namespace

// Azimuths are in grads, clockwise from the +y axis: 0 is north, 100 east, 200 south and 300 west,
// with 400 to the turn.
TEST(EtRecta, DeDosPuntos) {
    EtRecta r({0, 0}, {0, 10});
    EXPECT_DOUBLE_EQ(r.getAzimutInicial(), 0.0);
    EXPECT_DOUBLE_EQ(r.getLongitud(), 10.0);
    EXPECT_TRUE(r.estaCalculado());
    Punto3D p;
    esperaPunto(r.getPuntoEn(-5.0, p), 0.0, -5.0);  // not clamped to the segment
    esperaPunto(r.getPuntoFinal(), 0.0, 10.0);
}

// A direction taken from two nearly coincident points is unreliable. The end at (0, 10) goes to
// (0.0005, 0), which by geometry points to azimuth 100, yet the segment must keep its former 0 and
// still count as calculated.
TEST(EtRecta, DemasiadoCortaConservaAzimutYCalculo) {
    EtRecta r({0, 0}, {0, 10});
    r.mueveExtremoCercano({0, 10}, {0.0005, 0.0});
    EXPECT_NEAR(r.getLongitud(), 0.0005, 1e-12);
    EXPECT_DOUBLE_EQ(r.getAzimutInicial(), 0.0);
    EXPECT_TRUE(r.getLongitud() > 0.0 && r.estaCalculado());

    // The same two points given at construction leave no earlier azimuth to fall back on, so the
    // element must stay uncalculated.
    EtRecta nueva({0, 0}, {0.0005, 0.0});
    EXPECT_FALSE(nueva.estaCalculado());
}

// Each case applies one change to the segment from (0, 0) to (0, 10) and states both ends and the
// azimuth it must leave. In the setPuntoFinal case (3, 7) is not on the line, so the end lands at
// its foot (0, 7) and the azimuth stays 0.
TEST(EtRecta, MovimientosDeSusExtremos) {
    struct Caso {
        const char* nombre;
        // A plain function pointer is enough because the lambdas capture nothing; a case that
        // needed captured state would not convert to it.
        void (*aplica)(EtRecta&);
        Punto3D inicio, fin;
        double azimut;
    };
    const Caso casos[] = {
        {"setPuntoInicial moves the whole segment",
         [](EtRecta& r) {
             r.setPuntoInicial({5, 5});
         },
         {5, 5},
         {5, 15},
         0},
        {"setAzimutInicial turns about the start", [](EtRecta& r) { r.setAzimutInicial(100); }, {0, 0}, {10, 0}, 100},
        {"setPuntoFinal takes the foot of the point",
         [](EtRecta& r) {
             r.setPuntoFinal({3, 7});
         },
         {0, 0},
         {0, 7},
         0},
        {"setLongitud moves the end", [](EtRecta& r) { r.setLongitud(4); }, {0, 0}, {0, 4}, 0},
        {"invierte exchanges the ends", [](EtRecta& r) { r.invierte(); }, {0, 10}, {0, 0}, 200},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Built anew in each round, so that one case's change does not leak into the next.
        EtRecta r({0, 0}, {0, 10});
        c.aplica(r);
        esperaPunto(r.getPuntoInicial(), c.inicio.x, c.inicio.y);
        // The end is read through both getExtremo2 and getPuntoFinal, since a change must leave
        // the two in agreement.
        esperaPunto(r.getExtremo2(), c.fin.x, c.fin.y);
        esperaPunto(r.getPuntoFinal(), c.fin.x, c.fin.y);
        EXPECT_NEAR(r.getAzimutInicial(), c.azimut, 1e-9);
    }
}

// The direction is (0.6, 0.8), which makes the numbers exact: (15, 20) lies 25 along the segment.
TEST(EtRecta, ContieneYProyecta) {
    EtRecta r({0, 0}, {30, 40});  // 50 m
    struct Caso {
        Punto3D p;
        bool contiene;
        double distancia;
    };
    // With the tolerance of 0.001, (15.0004, 20) is 0.00032 off the line and accepted, while
    // (15.01, 20) is 0.008 off and refused. (33, 44) is exactly on the line but at 55, past the
    // end at 50.
    const Caso casos[] = {
        {{15, 20}, true, 25.0}, {{15.0004, 20}, true, 25.0}, {{15.01, 20}, false, 0.0},
        {{30, 40}, true, 50.0}, {{33, 44}, false, 0.0},
    };
    for (const Caso& c : casos) {
        double d = -1.0;
        EXPECT_EQ(r.contienePunto(c.p, 0.001, &d), c.contiene) << c.p.x << " " << c.p.y;
        if (c.contiene) {
            // The accepted point that is slightly off projects to 25.00024 rather than 25, hence
            // the wide tolerance.
            EXPECT_NEAR(d, c.distancia, 1e-3);
        }
    }
    Punto3D pie;
    // The point is (15, 20) shifted by 5 at right angles, along (-0.8, 0.6), so its foot is (15,
    // 20) again.
    EXPECT_TRUE(r.proyecta({-4 + 15, 3 + 20}, pie));
    esperaPunto(pie, 15, 20);
    EXPECT_FALSE(r.proyecta({34, 47}, pie));  // foot beyond the end
    // The foot is written even when the answer is false: (34, 47) projects to 58 along the line,
    // which is (34.8, 46.4).
    esperaPunto(pie, 34.8, 46.4);
}

// divide shortens the element it is called on and returns the remainder as a new element that the
// caller deletes.
TEST(EtRecta, Divide) {
    EtRecta r({0, 0}, {0, 10});
    r.setPK(100.0);
    r.setNombre1("tramo");
    ElementoTrazado* segunda = r.divide(4.0);
    ASSERT_NE(segunda, nullptr);
    EXPECT_DOUBLE_EQ(r.getLongitud(), 4.0);
    esperaPunto(segunda->getPuntoInicial(), 0, 4);
    esperaPunto(segunda->getPuntoFinal(), 0, 10);
    // The new part is a copy made before the cut: same PK and names.
    EXPECT_DOUBLE_EQ(segunda->getPK(), 100.0);
    EXPECT_STREQ(segunda->getNombre1(), "tramo");
    delete segunda;

    EtRecta entera({0, 0}, {0, 10});
    // Cutting exactly at the length is allowed and yields a remainder of length 0 at the end
    // point, not null.
    ElementoTrazado* vacia = entera.divide(10.0);
    ASSERT_NE(vacia, nullptr);
    EXPECT_DOUBLE_EQ(entera.getLongitud(), 10.0);
    EXPECT_DOUBLE_EQ(vacia->getLongitud(), 0.0);
    esperaPunto(vacia->getPuntoInicial(), 0, 10);
    delete vacia;

    // Distances outside 0 to the length are refused with null, and the element must keep its
    // length.
    EXPECT_EQ(entera.divide(10.0001), nullptr);
    EXPECT_EQ(entera.divide(-0.1), nullptr);
    EXPECT_DOUBLE_EQ(entera.getLongitud(), 10.0);
}

TEST(EtRecta, IntersectaRecta) {
    struct Caso {
        const char* nombre;
        Punto3D a1, a2, b1, b2;
        int cortes;
        Punto3D corte;
    };
    // Only a single point within both segments counts, so identical segments give 0. In the third
    // case the lines meet at (15, 15), beyond (10, 10) and (3, 27). At a y of 4000005 neighbouring
    // doubles are about 4.7e-10 apart, so 1e-9 leaves room for just two such steps.
    const Caso casos[] = {
        {"identical", {0, 0}, {0, 10}, {0, 0}, {0, 10}, 0, {}},
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, {5, 5}},
        {"lines cross beyond one segment", {0, 0}, {10, 10}, {0, 30}, {3, 27}, 0, {}},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, 0, {}},
        {"crossing at map coordinates",
         {500000, 4000000},
         {500010, 4000010},
         {500000, 4000010},
         {500010, 4000000},
         1,
         {500005, 4000005}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<Punto3D> cortes;
        EXPECT_EQ(EtRecta(c.a1, c.a2).intersectaRecta(EtRecta(c.b1, c.b2), cortes), c.cortes);
        // Has to stop the test on a mismatch, because cortes[0] is read next.
        ASSERT_EQ(cortes.size(), static_cast<size_t>(c.cortes));
        if (c.cortes == 1)
            esperaPunto(cortes[0], c.corte.x, c.corte.y, 1e-9);
        // Through the interface the other element is asked.
        EXPECT_EQ(EtRecta(c.a1, c.a2).intersecta(EtRecta(c.b1, c.b2), cortes), c.cortes);
    }
}

// A positive distance lies to the right of the direction of travel: heading north, 2 gives x = 2
// and -2 gives x = -2. The caller owns the returned element.
TEST(EtRecta, ParalelaAUnLado) {
    EtRecta r({0, 0}, {0, 10});
    for (double d : {2.0, -2.0}) {
        ElementoTrazado* p = r.creaParalela(d);
        esperaPunto(p->getPuntoInicial(), d, 0);
        esperaPunto(p->getPuntoFinal(), d, 10);
        EXPECT_DOUBLE_EQ(p->getLongitud(), 10.0);
        delete p;
    }
}

TEST(EtRecta, Vertice) {
    EtRecta r({1, 2}, {1, 12});
    VerticeEje v;
    // With 1 the vertex is the start, seen along the segment; with 0 it is the end, looking back,
    // so the azimuth turns from 0 to 200.
    r.getVertice(v, 1);
    EXPECT_EQ(v.tipo, 0);
    EXPECT_DOUBLE_EQ(v.X, 1);
    EXPECT_DOUBLE_EQ(v.Y, 2);
    EXPECT_DOUBLE_EQ(v.azimut, 0);
    EXPECT_DOUBLE_EQ(v.longitud, 10);
    r.getVertice(v, 0);
    EXPECT_NEAR(v.Y, 12, 1e-12);
    EXPECT_DOUBLE_EQ(v.azimut, 200);

    EtRecta desdeVertice(vertice(0, 1000, 2000, 50, 0, 0, 100));
    // From (1000, 2000) at azimuth 50, a length of 100 advances 100 x sin 45 degrees = 70.710678
    // in both x and y.
    esperaPunto(desdeVertice.getPuntoFinal(), 1070.710678, 2070.710678, 1e-6);
    EXPECT_TRUE(desdeVertice.setVertice(vertice(0, 0, 0, 0, 0, 0, 1)));
    EXPECT_FALSE(desdeVertice.setVertice(vertice(1, 0, 0, 0, 100, 0, 1)));
}

TEST(EtRecta, OperacionesDeSegmento) {
    {
        // The nearer end moves; on a tie the second.
        EtRecta r({0, 0}, {0, 10});
        // (0, 5) is 5 from either end, which is the tie.
        r.mueveExtremoCercano({0, 5}, {0, 20});
        esperaPunto(r.getExtremo1(), 0, 0);
        esperaPunto(r.getExtremo2(), 0, 20);
        r.mueveExtremoCercano({0, -1}, {0, -3});
        esperaPunto(r.getExtremo1(), 0, -3);
    }
    {
        // Both ends on one side of ref: the nearer one moves.
        EtRecta r({0, 5}, {0, 10});
        r.ajustaExtremo({0, 0}, {0, 1});
        esperaPunto(r.getExtremo1(), 0, 1);
        // Ends on either side of ref: q takes the place of the end beyond
        // ref, so that the part from q outwards is left.
        EtRecta s({0, -5}, {0, 10});
        // The start at -5 lies on the far side of ref from q, so it is the one replaced, and 3 to
        // 10 remains.
        s.ajustaExtremo({0, 0}, {0, 3});
        esperaPunto(s.getExtremo1(), 0, 3);
        esperaPunto(s.getExtremo2(), 0, 10);
        // One end at ref (its azimuth is 0 from there): that end moves to q.
        EtRecta t({0, 0}, {50, 50});
        t.ajustaExtremo({0, 0}, {10, 10});
        esperaPunto(t.getExtremo1(), 10, 10);
        esperaPunto(t.getExtremo2(), 50, 50);
        EtRecta u({50, -50}, {0, 0});
        u.ajustaExtremo({0, 0}, {10, -10});
        esperaPunto(u.getExtremo1(), 50, -50);
        esperaPunto(u.getExtremo2(), 10, -10);
        // Both ends just either side of north as seen from ref still count as one side.
        EtRecta n({-0.001, 50}, {0.001, 100});
        n.ajustaExtremo({0, 0}, {0, 20});
        esperaPunto(n.getExtremo1(), 0, 20);
    }
    {
        EtRecta r({0, 0}, {0, 10});
        // The azimuth tells which side of the point is removed: 0 drops the northern part and
        // moves the end, 200 drops the southern part and moves the start.
        EXPECT_TRUE(r.cortaEn({0, 4}, 0.0));  // the part north of (0, 4) goes
        esperaPunto(r.getExtremo2(), 0, 4);
        EtRecta s({0, 0}, {0, 10});
        EXPECT_TRUE(s.cortaEn({0, 4}, 200.0));
        esperaPunto(s.getExtremo1(), 0, 4);
        EtRecta t({0, 0}, {0, 10});
        EXPECT_FALSE(t.cortaEn({0, 12}, 200.0));  // not between the ends
        esperaPunto(t.getExtremo2(), 0, 10);
    }
    {
        EtRecta r({0, 0}, {10, 0});  // azimuth 100
        // Of the segment's own azimuth and its reverse, the one nearer to the argument is
        // returned: 90 is 10 from 100, 310 is 10 from 300, and 200 is 100 from both.
        EXPECT_DOUBLE_EQ(r.getSentidoHacia(90.0), 100.0);
        EXPECT_DOUBLE_EQ(r.getSentidoHacia(310.0), 300.0);
        EXPECT_DOUBLE_EQ(r.getSentidoHacia(200.0), 300.0);  // a tie gives the reverse
        EtRecta norte({0, 0}, {0, 10});
        EXPECT_DOUBLE_EQ(norte.getSentidoHacia(399.0), 0.0);  // across north
        // Heading east, south is on the right and gives 1, the same sign convention as
        // creaParalela.
        EXPECT_EQ(r.getLado({5, -1}), 1);
        EXPECT_EQ(r.getLado({5, 1}), -1);
        EXPECT_EQ(r.getLado({5, 0}), 0);
        EXPECT_NEAR(r.getDistancia({5, -3}), 3.0, 1e-12);
    }
}

// The expected angle is the one between the two arms as seen from the vertex, not the turn. For
// the gentle turn the second line has slope 5 and meets x = 0 at the origin, turning by atan2(90,
// 450) = 0.1974, so the angle is 2.9442.
TEST(EtRecta, DeflexionEntreRectas) {
    struct Caso {
        const char* nombre;
        Punto3D a1, a2, b1, b2;
        Punto3D vertice;
        double angulo;
    };
    const double pi = M_PI;
    const Caso casos[] = {
        {"right angle", {0, -100}, {0, 0}, {0, 0}, {100, 0}, {0, 0}, pi / 2},
        {"60 degrees inside",
         {0, -100},
         {0, 0},
         {0, 0},
         {100 * std::sin(pi / 6), -100 * std::cos(pi / 6)},
         {0, 0},
         pi / 6},
        {"gentle turn, ends short of the crossing",
         {0, -100},
         {0, -50},
         {10, 50},
         {100, 500},
         {0, 0},
         pi - std::atan2(90, 450)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Punto3D v;
        double angulo = 0.0;
        ASSERT_TRUE(calculaDeflexion(EtRecta(c.a1, c.a2), EtRecta(c.b1, c.b2), v, angulo));
        esperaPunto(v, c.vertice.x, c.vertice.y, 1e-9);
        EXPECT_NEAR(angulo, c.angulo, 1e-9);
    }
    Punto3D v;
    double angulo;
    // Parallel lines have no vertex, so both functions must answer false; the outputs are not read
    // afterwards.
    EXPECT_FALSE(calculaDeflexion(EtRecta({0, 0}, {0, 10}), EtRecta({5, 0}, {5, 10}), v, angulo));
    EXPECT_FALSE(intersectaLineas(EtRecta({0, 0}, {0, 10}), EtRecta({5, 0}, {5, 10}), v));
}

TEST(EtRecta, CompruebaVecinos) {
    // Kinds of the alignment (1 straight, 2 curve) and the straight tested.
    struct Caso {
        std::vector<int> tipos;
        int indice;
        bool admite;
    };
    // The first case shows that a first straight is accepted even with a curve right after it.
    const Caso casos[] = {
        {{1, 2, 1}, 0, true},      // first
        {{2, 1, 1}, 2, true},      // last
        {{2, 1, 2, 1}, 1, false},  // a curve after it
        {{2, 1, 1}, 1, true},      // a last straight after it
        {{2, 1, 1, 1}, 1, true},   // straights after it
        {{2, 1, 1, 2}, 1, false},  // a curve after the next straight
    };
    for (const Caso& c : casos) {
        Alineacion a;
        Constructor k(a, {0, 0}, 0);
        for (int t : c.tipos)
            t == 1 ? k.recta(50) : k.curva(200, 50);
        EXPECT_EQ(a.getElementoTrazado(c.indice)->compruebaVecinos(), c.admite) << c.indice;
    }
    // A straight that belongs to no alignment has no neighbours to object to and is accepted.
    EXPECT_TRUE(EtRecta({0, 0}, {0, 1}).compruebaVecinos());
}
