// The clothoid element against the Fresnel integrals (values by numerical
// quadrature of x = int cos(s^2 / 2A^2), y = int sin(s^2 / 2A^2)) and the
// textbook transition quantities.

#include "ayuda_pruebas.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace pruebas_trazado;

namespace {

void esperaPunto(const Punto3D& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// The result of setDatos is dropped, so a caller gets the object even when its data is refused.
EtClotoide clotoide(const Punto3D& inicio, double azimut, double radioInicial, double radioFinal, double a) {
    EtClotoide k;
    k.setDatos(inicio, azimut, radioInicial, radioFinal, a);
    return k;
}

// Distance from p to the element, by sampling and a final ternary search.
double distanciaAElemento(const ElementoTrazado& e, const Punto3D& p) {
    // Sampling every centimetre finds the neighbourhood of the nearest point first, because the
    // ternary search below needs a bracket with a single minimum.
    const double paso = 0.01;
    double mejor = 0.0, dMejor = 1e300;
    for (double s = 0.0; s <= e.getLongitud(); s += paso) {
        Punto3D q;
        const double d = trazado::distancia(e.getPuntoEn(s, q), p);
        if (d < dMejor) {
            dMejor = d;
            mejor = s;
        }
    }
    // The bracket is one step either side of the best sample, clamped so that getPuntoEn is not
    // asked for a distance outside the element. Each round keeps two thirds of it, so 200 rounds
    // shrink 0.02 m below the resolution of a double.
    double lo = std::max(0.0, mejor - paso), hi = std::min(e.getLongitud(), mejor + paso);
    for (int i = 0; i < 200; ++i) {
        const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
        Punto3D q1, q2;
        if (trazado::distancia(e.getPuntoEn(m1, q1), p) < trazado::distancia(e.getPuntoEn(m2, q2), p))
            hi = m2;
        else
            lo = m1;
    }
    Punto3D q;
    return trazado::distancia(e.getPuntoEn(0.5 * (lo + hi), q), p);
}

}  // namespace

TEST(EtClotoide, ContraLasIntegralesDeFresnel) {
    // Heading north from (0, 0) and turning right, the local x runs north and y east.
    struct Caso {
        double a, radio, longitud, x, y;
    };
    const Caso casos[] = {
        {100, 100, 100, 97.528768820, 16.371404738},
        {100, 200, 50, 49.921931494, 2.081009340},
        {200, 400, 100, 99.843862988, 4.162018680},  // the previous one scaled by 2
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.radio);
        const EtClotoide k = clotoide({0, 0}, 0, 0, c.radio, c.a);
        // From an infinite start radius the length is A^2 / R: 100^2 / 200 = 50 and 200^2 / 400 =
        // 100.
        EXPECT_NEAR(k.getLongitud(), c.longitud, 1e-12);
        EXPECT_TRUE(k.esEntrada());
        EXPECT_FALSE(k.esSalida());
        EXPECT_TRUE(k.estaCalculado());
        esperaPunto(k.getPuntoFinal(), c.y, c.x, 1e-8);
        // Turned left and moved, the same curve.
        const EtClotoide izquierda = clotoide({500000, 4000000}, 100, 0, -c.radio, c.a);
        // Heading 100 gon is east, so the local x adds to X; a left turn from east bends north, so
        // the local y adds to Y.
        esperaPunto(izquierda.getPuntoFinal(), 500000 + c.x, 4000000 + c.y, 1e-8);
    }
}

TEST(EtClotoide, GiroDeLaTangente) {
    const EtClotoide k = clotoide({0, 0}, 10, 0, 200, 100);
    // The total turn is L / 2R: 50 / 400 = 0.125 rad, which is 0.125 * 200 / pi = 7.957747 gon.
    EXPECT_NEAR(k.getAnguloTangente(50), 0.125, 1e-15);
    EXPECT_NEAR(k.getAzimutFinal() - k.getAzimutInicial(), 7.957747, 1e-6);
    // The angle grows with the square of the distance, so half the length gives a quarter of the
    // turn. The radius there is A^2 / s = 10000 / 25 = 400.
    EXPECT_NEAR(k.getAzimutEn(25) - 10, 0.125 / 4 * 200 / M_PI, 1e-9);
    EXPECT_NEAR(k.getRadioEn(25), 400, 1e-9);
    EXPECT_NEAR(k.getRadioEn(50), 200, 1e-9);
    // An infinite radius is reported as 9e9 rather than as the 0 used to define it, with the sign
    // of the side the clothoid turns to.
    EXPECT_DOUBLE_EQ(k.getRadioEn(0), 9e9);
    const EtClotoide izquierda = clotoide({0, 0}, 10, 0, -200, 100);
    EXPECT_NEAR(trazado::pliegaAzimut(izquierda.getAzimutFinal() - 10), -7.957747, 1e-6);
    EXPECT_DOUBLE_EQ(izquierda.getRadioEn(0), -9e9);
}

TEST(EtClotoide, Invertida) {
    const EtClotoide k = clotoide({100, 200}, 30, 0, 200, 100);
    EtClotoide r = k;
    r.invierte();
    // Travelled backwards, a right turn becomes a left one: the radii swap ends and change sign,
    // so 0 to 200 becomes -200 to 0.
    EXPECT_DOUBLE_EQ(r.getRadioInicial(), -200);
    EXPECT_DOUBLE_EQ(r.getRadioFinal(), 0);
    EXPECT_FALSE(r.esEntrada());
    EXPECT_TRUE(r.esSalida());
    esperaPunto(r.getPuntoInicial(), k.getPuntoFinal().x, k.getPuntoFinal().y, 1e-9);
    esperaPunto(r.getPuntoFinal(), 100, 200, 1e-9);
    // 25 m is the middle of the 50 m, hence the same point from either end, and the two headings
    // there are opposite, 200 gon apart.
    EXPECT_NEAR(trazado::difAzimut(r.getAzimutEn(25), k.getAzimutEn(25)), 200.0, 1e-9);
    for (double s : {10.0, 25.0, 40.0}) {
        Punto3D p, q;
        r.getPuntoEn(s, p);
        k.getPuntoEn(50 - s, q);
        esperaPunto(p, q.x, q.y, 1e-9);
    }
    r.invierte();
    EXPECT_TRUE(r.esIgual(k));
}

TEST(EtClotoide, OvoideConOrigenDetras) {
    const EtClotoide k = clotoide({1000, 2000}, 20, 400, 200, 200);
    // Between two finite radii the length is A^2 (1/R2 - 1/R1): 40000 / 200 - 40000 / 400 = 200 -
    // 100 = 100.
    EXPECT_NEAR(k.getLongitud(), 100, 1e-12);
    EXPECT_TRUE(k.esEntrada());
    Punto3D origen;
    double azimut;
    int sentido;
    k.getOrigen(origen, azimut, sentido);
    // 100 m of clothoid behind the start: the chord of A 200 at l 100.
    EXPECT_NEAR(trazado::distancia(origen, k.getPuntoInicial()), std::hypot(99.843862988, 4.162018680), 1e-8);
    // The stretch behind the start turns 100 / (2 * 400) = 0.125 rad, so the heading at the origin
    // is that much less than the 20 gon at the start.
    EXPECT_NEAR(azimut, 20 - 0.125 * 200 / M_PI, 1e-9);
    EXPECT_EQ(sentido, 1);
    // Its end is the point at l 200 of the clothoid from that origin.
    const EtClotoide desdeOrigen = clotoide(origen, azimut, 0, 200, 200);
    esperaPunto(k.getPuntoFinal(), desdeOrigen.getPuntoFinal().x, desdeOrigen.getPuntoFinal().y, 1e-8);
}

TEST(EtClotoide, Validez) {
    EtClotoide k;
    EXPECT_FALSE(k.setDatos({0, 0}, 0, 50, 0, 400));  // 3200 m of clothoid wind past a full turn at R 50
    EXPECT_FALSE(k.estaCalculado());
    // The length is available even for refused data: 400^2 / 50 = 3200.
    EXPECT_DOUBLE_EQ(k.getLongitud(), 3200);
    // The same object accepts valid data after a refusal: A 50 gives 50 m and a turn of only 0.5
    // rad.
    EXPECT_TRUE(k.setDatos({0, 0}, 0, 50, 0, 50));
}

TEST(EtClotoide, AjustaParametro) {
    struct Caso {
        double radioInicial, radioFinal, longitud;
        bool ajusta;
        double parametro;
    };
    // The expected A is the root of L / |1/R2 - 1/R1|. For 400 to 200 over 100 m that is sqrt(100
    // / 0.0025) = 200; negative radii give the same, since only the size of the difference counts.
    const Caso casos[] = {
        {0, 200, 50, true, 100},
        {200, 0, 50, true, 100},
        {400, 200, 100, true, 200},
        {-200, -400, 100, true, 200},
        {0, 0, 50, true, 0},
        // Two equal radii enclose no clothoid: A stays, no division by zero.
        {300, 300, 40, false, 77},
        {300, 300.0005, 40, false, 77},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.radioFinal);
        EtClotoide k = clotoide({0, 0}, 0, c.radioInicial, c.radioFinal, 77);
        EXPECT_EQ(k.ajustaParametro(c.longitud), c.ajusta);
        EXPECT_NEAR(k.getParametro(), c.parametro, 1e-9);
        EXPECT_TRUE(std::isfinite(k.getLongitud()));
        // Two infinite radii are accepted with A 0, which has no length to compare, so that row
        // only has to stay finite.
        if (c.ajusta && c.parametro > 0) {
            EXPECT_NEAR(k.getLongitud(), c.longitud, 1e-9);
        }
    }
    // setLongitud follows the same rule: with equal radii the 40 m cannot be met and A keeps its
    // 77.
    EtClotoide k = clotoide({0, 0}, 0, 300, 300, 77);
    k.setLongitud(40);
    EXPECT_DOUBLE_EQ(k.getParametro(), 77);
}

TEST(EtClotoide, Alarga) {
    // An exit clothoid keeps its first metres: its end radius becomes the one there.
    EtClotoide salida = clotoide({0, 0}, 0, 200, 0, 100);
    Punto3D a30;
    salida.getPuntoEn(30, a30);
    salida.alarga(30);
    // The clothoid is 50 m long, so at 30 m there are 20 m left to its infinite end and the radius
    // is 10000 / 20 = 500.
    EXPECT_NEAR(salida.getRadioFinal(), 500, 1e-9);
    EXPECT_DOUBLE_EQ(salida.getRadioInicial(), 200);
    EXPECT_NEAR(salida.getLongitud(), 30, 1e-9);
    esperaPunto(salida.getPuntoInicial(), 0, 0);
    esperaPunto(salida.getPuntoFinal(), a30.x, a30.y, 1e-9);
    // An entering one takes the radius at that distance as its start radius.
    EtClotoide entrada = clotoide({0, 0}, 0, 0, 200, 100);
    entrada.alarga(20);
    // At 20 m from the infinite start the radius is 10000 / 20 = 500, and 50 - 20 = 30 m remain.
    // The start point does not advance with the cut: the shorter clothoid is laid out again from
    // (0, 0).
    EXPECT_NEAR(entrada.getRadioInicial(), 500, 1e-9);
    EXPECT_DOUBLE_EQ(entrada.getRadioFinal(), 200);
    EXPECT_NEAR(entrada.getLongitud(), 30, 1e-9);
    esperaPunto(entrada.getPuntoInicial(), 0, 0);
}

TEST(EtClotoide, EsSalida) {
    struct Caso {
        double radioInicial, radioFinal;
        bool salida;
    };
    // Exit means that the curvature shrinks along the element, whatever its sign: -200 to -400
    // goes from 1/200 to 1/400 and counts as an exit.
    for (const Caso& c : {Caso{0, 200, false}, Caso{200, 0, true}, Caso{400, 200, false}, Caso{200, 400, true},
                          Caso{-200, -400, true}}) {
        EXPECT_EQ(clotoide({0, 0}, 0, c.radioInicial, c.radioFinal, 100).esSalida(), c.salida)
            << c.radioInicial << " " << c.radioFinal;
    }
}

TEST(EtClotoide, RetranqueoYAbscisaDelCentro) {
    const EtClotoide k(300, 150);
    // The length is 150^2 / 300 = 75. As a rough check on the next two values, L^2 / 24R = 0.78125
    // and L / 2 = 37.5, each slightly above the exact result.
    EXPECT_NEAR(k.getLongitud(), 75, 1e-12);
    EXPECT_NEAR(k.getRetranqueo(), 0.780814, 1e-6);
    EXPECT_NEAR(k.getAbscisaCentro(), 37.480477, 1e-6);
}

TEST(EtClotoide, ContienePunto) {
    const EtClotoide k = clotoide({0, 0}, 0, 0, 200, 100);
    Punto3D p;
    double d = -1;
    EXPECT_TRUE(k.contienePunto(k.getPuntoEn(30, p), 0.001, &d));
    EXPECT_NEAR(d, 30, 0.01);
    EXPECT_FALSE(k.contienePunto({30, 0}, 0.001));
    const EtClotoide corta = clotoide({0, 0}, 0, 0, 1e6, 10);  // 0.0001 m long
    // The element is shorter than the 0.001 tolerance, and even its own start point is then not
    // reported as contained.
    EXPECT_FALSE(corta.contienePunto({0, 0}, 0.001));
    EXPECT_FALSE(k.proyecta({1, 1}, p));
}

TEST(EtClotoide, PuedeSerOrigen) {
    char mensaje[100] = "";
    EXPECT_FALSE(clotoide({0, 0}, 0, 300, 0, 100).puedeSerOrigen(mensaje, sizeof mensaje));
    EXPECT_STREQ(mensaje, "La clotoide inicial no puede ser el origen de un eje\nInserte antes una curva");
    mensaje[0] = '\0';
    EXPECT_TRUE(clotoide({0, 0}, 0, 0, 300, 100).puedeSerOrigen(mensaje, sizeof mensaje));
    // A text of 76 characters, the length of the refusal above, is written even though the call
    // returns true, so the return value and not the buffer gives the answer.
    EXPECT_EQ(std::string(mensaje).size(), 76u);
    // A short buffer gets what fits, terminated.
    char corto[11];
    std::memset(corto, 'x', sizeof corto);
    // The size passed is one less than the array: nine characters and the terminator fill 10
    // bytes, and the last byte must keep its 'x' to show that nothing is written past the limit.
    clotoide({0, 0}, 0, 300, 0, 100).puedeSerOrigen(corto, 10);
    EXPECT_STREQ(corto, "La clotoi");
    EXPECT_EQ(corto[10], 'x');
}

TEST(EtClotoide, ReglasDeVecinos) {
    const EtClotoide k = clotoide({0, 0}, 0, 0, 300, 100);
    // The two curves bracket the tolerance for matching radii: a difference of 0.0005 passes and
    // 0.002 does not.
    const EtCurva c3000005(vertice(1, 0, 0, 0, 300.0005, 0, 10));
    const EtCurva c300002(vertice(1, 0, 0, 0, 300.002, 0, 10));
    EXPECT_TRUE(k.admiteSiguienteCurva(c3000005));
    EXPECT_FALSE(k.admiteSiguienteCurva(c300002));
    EXPECT_TRUE(k.admiteSiguiente(c3000005));
    EXPECT_FALSE(k.admiteSiguiente(c300002));
    // Its start radius is infinite: anything may stand before it.
    EXPECT_TRUE(k.admiteAnterior(c300002));
    EXPECT_TRUE(k.admiteAnteriorClotoide(clotoide({0, 0}, 0, 0, 123, 100)));
    EXPECT_TRUE(k.admiteSiguiente(EtRecta({0, 0}, {1, 0})));
    const EtClotoide ovoide = clotoide({0, 0}, 0, 300, 200, 100);
    EXPECT_TRUE(ovoide.admiteAnterior(clotoide({0, 0}, 0, 0, 300, 100)));
    EXPECT_FALSE(ovoide.admiteAnterior(clotoide({0, 0}, 0, 0, 310, 100)));
    EXPECT_TRUE(ovoide.admiteSiguienteClotoide(clotoide({0, 0}, 0, 200, 0, 100)));
    // The sign takes part in the match: 200 against -200 would join a right turn to a left one.
    EXPECT_FALSE(ovoide.admiteSiguienteClotoide(clotoide({0, 0}, 0, -200, 0, 100)));
}

TEST(EtClotoide, Paralela) {
    const EtClotoide k = clotoide({0, 0}, 0, 0, 300, 150);
    ElementoTrazado* p = k.creaParalela(2);
    auto* q = static_cast<EtClotoide*>(p);
    // The offset of 2 goes to the right, towards the centre of a right turn, so the radius drops
    // to 300 - 2 = 298. Heading north, right is east, which moves the start to (2, 0).
    EXPECT_NEAR(q->getRadioFinal(), 298, 1e-12);
    EXPECT_DOUBLE_EQ(q->getRadioInicial(), 0);
    esperaPunto(q->getPuntoInicial(), 2, 0);
    // The same total turn.
    EXPECT_NEAR(q->getAzimutFinal(), k.getAzimutFinal(), 1e-9);
    // creaParalela returns a new object that the caller must delete, also when the offset is 0.
    delete p;
    ElementoTrazado* igual = k.creaParalela(0);
    EXPECT_TRUE(static_cast<EtClotoide*>(igual)->esIgual(k));
    delete igual;
}

TEST(EtClotoide, Vertice) {
    const EtClotoide k = clotoide({5, 6}, 30, 0, 200, 100);
    VerticeEje v;
    k.getVertice(v, 1);
    // Vertex types are not element types: a clothoid is 2 in a vertex, while getTipo gives 3 for
    // the element.
    EXPECT_EQ(v.tipo, 2);
    EXPECT_DOUBLE_EQ(v.X, 5);
    EXPECT_DOUBLE_EQ(v.azimut, 30);
    EXPECT_DOUBLE_EQ(v.radio, 200);
    EXPECT_DOUBLE_EQ(v.parametro, 100);
    EXPECT_DOUBLE_EQ(v.longitud, 50);
    k.getVertice(v, 0);
    // With 0 the vertex is taken at the end looking back, hence the extra 200 gon. Its radius is
    // again the one at the far end, which from here is the infinite start, 0.
    EXPECT_NEAR(v.azimut, 30 + 7.957747 + 200, 1e-6);
    EXPECT_DOUBLE_EQ(v.radio, 0);
    EXPECT_NEAR(v.X, k.getPuntoFinal().x, 1e-12);

    EtClotoide desdeVertice(vertice(2, 5, 6, 30, 200, 100, 50));
    // A vertex carries one radius, taken as the final one; the start radius becomes 0.
    EXPECT_DOUBLE_EQ(desdeVertice.getRadioInicial(), 0);
    esperaPunto(desdeVertice.getPuntoFinal(), k.getPuntoFinal().x, k.getPuntoFinal().y, 1e-12);
}

TEST(EtClotoide, CompruebaVecinos) {
    // 1 straight, 2 curve, 3 clothoid; the clothoid tested by index.
    struct Caso {
        std::vector<int> tipos;
        int indice;
        bool admite;
    };
    const Caso casos[] = {
        {{3, 2, 1}, 0, true},         // first
        {{1, 2, 3}, 2, true},         // last
        {{2, 3, 2, 1}, 1, false},     // between curves
        {{1, 3, 1}, 1, false},        // between straights
        {{1, 3, 2, 3, 1}, 1, true},   // the entry of a group
        {{1, 3, 2, 3, 1}, 3, true},   // the exit of a group
        {{1, 3, 2, 1}, 1, false},     // no exit clothoid
        {{1, 3, 2, 3, 2}, 1, false},  // the group ends on a curve
    };
    for (const Caso& k : casos) {
        Alineacion a;
        Constructor c(a, {0, 0}, 0);
        // Each clothoid takes radius 300 on a side that touches a curve and 0 elsewhere, so the
        // radii agree at the joints and the answer depends on the sequence of types alone.
        for (size_t j = 0; j < k.tipos.size(); ++j) {
            if (k.tipos[j] == 1)
                c.recta(50);
            else if (k.tipos[j] == 2)
                c.curva(300, 50);
            else
                c.clotoide(j > 0 && k.tipos[j - 1] == 2 ? 300 : 0,
                           j + 1 < k.tipos.size() && k.tipos[j + 1] == 2 ? 300 : 0, 100);
        }
        EXPECT_EQ(a.getElementoTrazado(k.indice)->compruebaVecinos(), k.admite) << k.indice;
    }
}

TEST(EtClotoide, CortesConRecta) {
    pruebas::RegistroDePrueba registro;
    // 50.5 m of clothoid: chords of 1 m leave half a metre at the end, which is searched too.
    const double a = 100;
    // Choosing the radius as A^2 / 50.5 makes the length exactly 50.5 m. The distances 0.3 and
    // 50.3 then fall in the first chord and in the short remainder.
    const EtClotoide k = clotoide({1000, 2000}, 70, 0, a * a / 50.5, a);
    for (double s : {0.3, 25.0, 50.3}) {
        SCOPED_TRACE(s);
        Punto3D p;
        k.getPuntoEn(s, p);
        // Adding 100 gon gives the perpendicular, so the 20 m straight centred on p cuts the
        // clothoid squarely at p.
        const double normal = k.getAzimutEn(s) + 100;
        const EtRecta recta(trazado::enAzimut(p, -10, normal), trazado::enAzimut(p, 10, normal));
        std::vector<Punto3D> cortes;
        // A fatal check, because the next line reads cortes[0].
        ASSERT_EQ(k.intersectaRecta(recta, cortes), 1);
        esperaPunto(cortes[0], p.x, p.y, 1e-6);
        EXPECT_EQ(recta.intersecta(k, cortes), 1);
        EXPECT_EQ(k.intersecta(recta, cortes), 1);
    }
    std::vector<Punto3D> cortes;
    EXPECT_EQ(k.intersectaRecta(EtRecta({0, 0}, {10, 10}), cortes), 0);
}

TEST(EtClotoide, CortesConCurvaYConClotoide) {
    pruebas::RegistroDePrueba registro;
    const EtClotoide k = clotoide({0, 0}, 0, 0, 200, 100);
    Punto3D p;
    k.getPuntoEn(25, p);
    // A circle of radius 30 through that point, crossing the clothoid.
    const Punto3D centro = trazado::enAzimut(p, 30, 300);
    EtCurva c;
    // The arc stops 0.001 rad, about 3 cm at radius 30, short of a full circle.
    c.setArco(centro, 30, 0, 2 * M_PI - 0.001);
    std::vector<Punto3D> cortes;
    const int n = k.intersectaCurva(c, cortes);
    // At p the circle runs due north and the clothoid 0.03125 rad east of it. With such a shallow
    // crossing they meet again within about two metres before p, so more than one cut is allowed.
    ASSERT_GE(n, 1);
    bool encontrado = false;
    for (const Punto3D& q : cortes) {
        EXPECT_NEAR(trazado::distancia(q, centro), 30, 1e-6);
        EXPECT_LT(distanciaAElemento(k, q), 1e-6);
        // The order of the cuts is not assumed: one of them must be p, and the loop checks that
        // the rest lie on both elements.
        encontrado = encontrado || trazado::distancia(q, p) < 1e-6;
    }
    EXPECT_TRUE(encontrado);
    EXPECT_EQ(c.intersecta(k, cortes), n);

    // Another clothoid, heading north-west across it.
    const EtClotoide otra = clotoide({30, 5}, 360, 0, -500, 200);
    // cortes still holds the cuts with the circle, so reading cortes[0] below relies on the call
    // replacing the old contents.
    ASSERT_EQ(k.intersecta(otra, cortes), 1);
    EXPECT_LT(distanciaAElemento(k, cortes[0]), 1e-5);
    EXPECT_LT(distanciaAElemento(otra, cortes[0]), 1e-5);
    EXPECT_EQ(otra.intersectaClotoide(k, cortes), 1);
    // An element shares all its points with itself, yet the answer is no cuts rather than a list
    // of them.
    EXPECT_EQ(k.intersecta(k, cortes), 0);  // with itself
}

TEST(Divide, UnirLasMitadesDevuelveElFinal) {
    struct Caso {
        const char* nombre;
        // A factory rather than an object, because divide and uneSiguiente change the element and
        // each fraction needs a fresh one.
        ElementoTrazado* (*crea)();
    };
    const Caso casos[] = {
        {"straight",
         [] {
             return static_cast<ElementoTrazado*>(new EtRecta({500000, 4000000}, {500300, 4000100}));
         }},
        {"curve",
         [] { return static_cast<ElementoTrazado*>(new EtCurva(vertice(1, 500000, 4000000, 350, -250, 0, 300))); }},
        {"entering clothoid",
         [] {
             return static_cast<ElementoTrazado*>(new EtClotoide(clotoide({500000, 4000000}, 120, 0, 300, 200)));
         }},
        {"exit clothoid",
         [] {
             return static_cast<ElementoTrazado*>(new EtClotoide(clotoide({500000, 4000000}, 120, -300, 0, 200)));
         }},
        {"ovoid",
         [] {
             // Heading 399 and turning right, this one passes north, where azimuths wrap at 400
             // gon.
             return static_cast<ElementoTrazado*>(new EtClotoide(clotoide({500000, 4000000}, 399, 600, 250, 300)));
         }},
        {"opening ovoid",
         [] {
             // Heading 1 and turning left, it crosses the same wrap in the other direction.
             return static_cast<ElementoTrazado*>(new EtClotoide(clotoide({500000, 4000000}, 1, -250, -600, 300)));
         }},
    };
    for (const Caso& c : casos) {
        // Fractions 0 and 1 cut at the very ends, where one part has practically no length; divide
        // must still return a second element.
        for (double fraccion : {0.0, 0.13, 0.5, 0.99, 1.0}) {
            SCOPED_TRACE(std::string(c.nombre) + " at " + std::to_string(fraccion));
            ElementoTrazado* e = c.crea();
            const Punto3D fin = e->getPuntoFinal();
            const double azimut = e->getAzimutFinal();
            const double longitud = e->getLongitud();
            // The element itself becomes the first part and the second comes back as a new object,
            // so the test deletes both.
            ElementoTrazado* segunda = e->divide(fraccion * longitud);
            ASSERT_NE(segunda, nullptr);
            // At the origin the radius is the 9e9 stand-in for infinity: A^2 / 9e9 of length.
            EXPECT_NEAR(e->getLongitud(), fraccion * longitud, 1e-5);
            EXPECT_NEAR(e->getLongitud() + segunda->getLongitud(), longitud, 1e-6);
            ASSERT_TRUE(e->uneSiguiente(*segunda));
            EXPECT_LT(trazado::distancia(segunda->getPuntoFinal(), fin), 1e-6);
            // difAzimut compares headings across the wrap, where a plain subtraction could give
            // nearly 400 gon.
            EXPECT_LT(trazado::difAzimut(segunda->getAzimutFinal(), azimut), 1e-7);
            delete segunda;
            delete e;
        }
    }
}

TEST(EtClotoide, BusquedasAcotadasConDatosAbsurdos) {
    pruebas::RegistroDePrueba registro;
    // 5e10 m of clothoid or a parameter that is no number: the chord searches
    // end (their steps widen to a bounded number of chords) and find nothing usable.
    for (double parametro : {1e4, std::nan("")}) {
        const EtClotoide k = clotoide({0, 0}, 0, 0, 0.002, parametro);
        std::vector<Punto3D> cortes;
        const int n = k.intersectaRecta(EtRecta({100, -5}, {100, 5}), cortes);
        // No particular number of cuts is expected, only that the count returned agrees with the
        // vector.
        EXPECT_EQ(n, static_cast<int>(cortes.size()));
        EtCurva c(vertice(1, 50, 0, 0, 10, 0, 20));
        // These two calls carry no expectation on their result: what is tested is that they return
        // at all.
        k.intersectaCurva(c, cortes);
        k.intersecta(clotoide({3, 0}, 0, 0, 100, 50), cortes);
    }
}
