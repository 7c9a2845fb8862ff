/*
 * Checks the plane geometry helpers with values worked out by hand: azimuths in gon, angles in
 * radians, distances, crossings, offsets, rounding, text look-up and the message hook. Many cases
 * sit just inside and just outside a tolerance, so a changed threshold or a strict comparison made
 * inclusive shows up here. The tests share nothing except the message hook, which the last one
 * sets and clears again.
 */
#include "roadlib/geometria.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fine enough to see the written value of pi: in gon its rounding alone amounts to about 2.6e-8,
// so expected values compared at EPS must be built with the same rounded constants.
constexpr double EPS = 1e-9;

TEST(Geometria, Signo) {
    // The dead band includes its limit: 0.001 still counts as zero and 0.0011 does not.
    const struct {
        double v;
        int signo;
    } casos[] = {{0.001, 0}, {0.0011, 1}, {-0.001, 0}, {-0.0011, -1}, {0.0, 0}, {-50, -1}, {1e9, 1}};
    for (const auto& c : casos)
        EXPECT_EQ(calculaSigno(c.v), c.signo) << c.v;
}

TEST(Geometria, NormalizaAzimut) {
    // Values just short of a full turn snap to 0: 399.99996 gives 0 while 399.9999 stays as it is.
    // Without the snap, a direction of north with rounding noise would come out as nearly 400.
    const struct {
        double a, esperado;
    } casos[] = {{-10, 390},           {810, 10}, {399.99996, 0}, {400, 0},     {0, 0},
                 {399.9999, 399.9999}, {-400, 0}, {1200.5, 0.5},  {-0.5, 399.5}};
    for (const auto& c : casos)
        EXPECT_NEAR(normalizaAzimut(c.a), c.esperado, 1e-9) << c.a;
    // 4e12 is a whole number of turns, so 10 is left. At that size neighbouring doubles lie about
    // 0.0005 apart, hence the wide tolerance.
    EXPECT_NEAR(normalizaAzimut(4e12 + 10), 10, 1e-3) << "huge values end without looping for ever";
    EXPECT_TRUE(std::isinf(normalizaAzimut(INFINITY)));
}

TEST(Geometria, AzimutEntrePuntos) {
    const Punto3D o(0, 0);
    // Azimuths run clockwise from +Y, so (1, 0) is 100 and (-1, 0) is 300. An offset of 0.0005 on
    // both axes counts as no direction and gives 0, not 50.
    const struct {
        double x, y, azimut;
    } casos[] = {
        {1, 1, 50},
        {1, -1, 150},
        {-1, -1, 250},
        {-1, 1, 350},
        {1, 0, 100},
        {-1, 0, 300},
        {0, 1, 0},
        {0, -1, 200},
        {0.0005, 0.0005, 0},
        // atan(3/4) = 0.6435011087932844 rad: 40.96655293982041 gon (independent: 2/pi*200 ...)
        {3, 4, 0.6435011087932844 * 63.66197722844561},
    };
    // The tolerance is wider than EPS because the rounded pi shifts some quadrants by about 2.6e-8
    // gon.
    for (const auto& c : casos)
        EXPECT_NEAR(calculaAzimut(o, {c.x, c.y}), c.azimut, 1e-7) << c.x << "," << c.y;
    // With the written constant for pi the quadrant sums are slightly off exact pi.
    EXPECT_NEAR(calculaAzimut(o, {1, -1}), (-M_PI / 4 + 3.141592654) * 63.66197722844561, EPS);

    EXPECT_NEAR(azimutRadianes(o, {1, 1}), M_PI / 4, EPS);
    EXPECT_NEAR(azimutRadianes(o, {-1, 1}), 7 * M_PI / 4 - (2 * M_PI - 6.283185308), EPS);
    // The mathematical angle runs from +X the other way round, so it is 100 gon minus the azimuth.
    EXPECT_NEAR(anguloMatematico(o, {1, 1}), (100 - 50) * 0.01570796327, EPS);
    EXPECT_NEAR(anguloEntrePuntos(o, {1, 0}), 6.283185308, EPS) << "+X gives 2 pi, not 0";
    EXPECT_NEAR(anguloEntrePuntos(o, {-1, 0}), M_PI, EPS);
    EXPECT_NEAR(anguloEntrePuntos(o, {1, 1}), M_PI / 4, EPS);
    // A segment straight down gives three quarters of a turn, and two equal points fall into that
    // same branch instead of failing.
    EXPECT_DOUBLE_EQ(anguloEntrePuntos({2, 5}, {2, 1}), 4.71238898038469);
    EXPECT_DOUBLE_EQ(anguloEntrePuntos({2, 5}, {2, 5}), 4.71238898038469);
    EXPECT_DOUBLE_EQ(anguloEntrePuntos({2, 1}, {2, 5}), 1.5707963267948966);
}

TEST(Geometria, Angulos) {
    // The result is signed, first minus second, and taken the short way across north: 0.1 +
    // 6.283185308 - 6.2 = 0.183185308. Swapping the arguments swaps the sign.
    EXPECT_NEAR(diferenciaAngulos(0.1, 6.2), 0.183185308, EPS) << "small across north";
    EXPECT_NEAR(diferenciaAngulos(6.2, 0.1), 6.2 - (0.1 + 6.283185308), EPS);
    EXPECT_NEAR(diferenciaAngulos(2.0, 1.0), 1.0, EPS);
    EXPECT_NEAR(diferenciaAngulos(5.0, 4.9), 0.1, EPS);
    EXPECT_NEAR(normalizaRadianes(-1.0), 5.283185308, EPS);
    EXPECT_NEAR(normalizaRadianes(7.0), 7.0 - 6.283185308, EPS);
    // The result, about -0.717, is still negative: the argument has to lie within one turn of the
    // range to be fully reduced.
    EXPECT_NEAR(normalizaRadianes(-7.0), -7.0 + 6.283185308, EPS) << "one step only";

    EXPECT_TRUE(azimutsIguales(399.9995, 0.0, 0.001));
    EXPECT_TRUE(azimutsIguales(0.0005, 0.0, 0.001));
    EXPECT_FALSE(azimutsIguales(0.002, 0.0, 0.001));
    // Opposite means 200 gon apart; here the difference misses that by 0.0005, within the
    // tolerance.
    EXPECT_TRUE(azimutsOpuestos(50, 250.0005, 0.001));
    EXPECT_FALSE(azimutsOpuestos(50, 251, 0.001));

    // 100 m at 50 gon advances 70.71 m on each axis, and z is taken over from the origin.
    const Punto3D p = puntoPolar({1000, 2000, 5}, 100, 50);
    EXPECT_NEAR(p.x, 1070.710678118655, 1e-6);
    EXPECT_NEAR(p.y, 2070.710678118655, 1e-6);
    EXPECT_EQ(p.z, 5);
}

TEST(Geometria, Puntos) {
    Punto3D p(1, 2, 3);
    sumaPunto(p, {1, 1, 1});
    EXPECT_EQ(p, Punto3D(2, 3, 4));
    restaPunto(p, {2, 3, 4});
    EXPECT_EQ(p, Punto3D(0, 0, 0));
    p = {4, 4, 4};
    anulaPunto(p);
    EXPECT_EQ(p, Punto3D());
    // Each coordinate is compared by itself and z is left out: the points are 0.0013 apart, yet
    // neither axis differs by more than 0.001.
    EXPECT_TRUE(puntosIguales({1, 1, 0}, {1.0009, 0.9991, 50}));
    EXPECT_FALSE(puntosIguales({1, 1, 0}, {1.0011, 1, 0}));
    EXPECT_EQ(puntoMedio({0, 0, 0}, {2, 4, 6}), Punto3D(1, 2, 3));
    EXPECT_EQ(interpolaPunto({0, 0, 0}, {2, 4, 6}, 0.25), Punto3D(0.5, 1, 1.5));
}

TEST(Geometria, Rectas) {
    double m, n;
    EXPECT_TRUE(ecuacionRecta({0, 1}, {2, 5}, m, n));
    EXPECT_DOUBLE_EQ(m, 2);
    EXPECT_DOUBLE_EQ(n, 1);
    EXPECT_FALSE(ecuacionRecta({3, 1}, {3, 5}, m, n)) << "same X: slope not finite";
    // A divisor under the tolerance gives a value that is not finite, which is how a vertical line
    // is recognised.
    EXPECT_FALSE(std::isfinite(cociente(1, 0.0009)));

    EXPECT_NEAR(distanciaARecta({0, 0}, {4, 3}, {3, -4}), 5, EPS);
    EXPECT_NEAR(distanciaARecta({2, 0}, {2, 10}, {-1, 3}), 3, EPS);
    EXPECT_TRUE(estaEnRecta({0, 0}, {1, 1}, {5, 5.0009}));
    EXPECT_FALSE(estaEnRecta({0, 0}, {1, 1}, {5, 5.002}));
    EXPECT_TRUE(estaEnRecta({2, 0}, {2, 1}, {2.0005, 100}));
    EXPECT_TRUE(estaEnRectaTol({0, 0}, {1, 1}, {5, 5.05}, 0.1));
    // The tolerance also reaches past the ends, so a point 0.0005 beyond the end on each axis
    // still belongs to the segment.
    EXPECT_TRUE(estaEnSegmento({0, 0}, {10, 10}, {10.0005, 10.0005}));
    EXPECT_FALSE(estaEnSegmento({0, 0}, {10, 10}, {11, 11}));
    EXPECT_TRUE(estaEntre(5, 3, 1, 0));
    double a = 5, b = 1;
    ordenaValores(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);

    // The parameter is not clamped to 0..1; values outside tell on which side of the segment the
    // point falls.
    EXPECT_NEAR(parametroEnSegmento({0, 0}, {10, 0}, {2.5, 0}), 0.25, EPS);
    EXPECT_NEAR(parametroEnSegmento({0, 0}, {10, 0}, {-5, 0}), -0.5, EPS) << "behind A";
    EXPECT_NEAR(parametroEnSegmento({0, 0}, {10, 0}, {15, 0}), 1.5, EPS);
    EXPECT_EQ(parametroEnSegmento({1, 1}, {1, 1}, {5, 0}), 0.0) << "a point segment has no parameter";
}

TEST(Geometria, Intersecciones) {
    Punto3D c;
    ASSERT_TRUE(interseccionRectas({0, 0}, {2, 2}, {0, 2}, {2, 0}, c));
    EXPECT_NEAR(c.x, 1, EPS);
    EXPECT_NEAR(c.y, 1, EPS);
    EXPECT_FALSE(interseccionRectas({0, 0}, {1, 1}, {0, 1}, {1, 2}, c)) << "parallel";
    // Vertical lines are crossed at their X.
    ASSERT_TRUE(interseccionRectas({3, -5}, {3, 5}, {0, 1}, {1, 2}, c));
    EXPECT_NEAR(c.x, 3, EPS);
    EXPECT_NEAR(c.y, 4, EPS);
    ASSERT_TRUE(interseccionRectas({0, 1}, {1, 2}, {3, -5}, {3, 5}, c));
    EXPECT_NEAR(c.y, 4, EPS);
    EXPECT_FALSE(interseccionRectas({3, -5}, {3, 5}, {4, -5}, {4, 5}, c));

    ASSERT_TRUE(interseccionSegmentos({0, 0, 7}, {2, 2}, {0, 0, 9}, {5, 1}, c, true, true));
    EXPECT_EQ(c, Punto3D(0, 0, 0)) << "a shared end point, with z 0";
    // The lines cross at (1.5, 1.5), beyond the end of both segments, so a single true flag is
    // enough to refuse the crossing.
    EXPECT_FALSE(interseccionSegmentos({0, 0}, {1, 1}, {3, 0}, {2, 1}, c, true, false));
    EXPECT_TRUE(interseccionSegmentos({0, 0}, {1, 1}, {3, 0}, {2, 1}, c, false, false));
    EXPECT_NEAR(c.x, 1.5, EPS);
}

TEST(Geometria, DesplazamientosYLados) {
    Punto3D a(0, 0, 1), b(0, 10, 2);
    desplazaSegmento(a, b, 2);  // to the right of a northward segment: +X
    EXPECT_NEAR(a.x, 2, EPS);
    EXPECT_NEAR(b.x, 2, EPS);
    EXPECT_NEAR(b.y, 10, EPS);
    EXPECT_EQ(b.z, 2);
    // The segment is moved in place, so offsets add up: from x = 2, four to the left gives -2.
    desplazaSegmento(a, b, -4);
    EXPECT_NEAR(a.x, -2, EPS);

    Punto3D izq, der;
    puntosPerpendiculares({0, 0}, 100, 3, 4, izq, der);  // heading east
    EXPECT_NEAR(izq.y, 3, EPS);
    EXPECT_NEAR(der.y, -4, EPS);

    // 1 means right of the direction of travel, -1 left and 0 on the line.
    EXPECT_EQ(ladoPunto({0, 0}, {0, 10}, {5, 5}), 1);
    EXPECT_EQ(ladoPunto({0, 0}, {0, 10}, {-5, 5}), -1);
    EXPECT_EQ(ladoPunto({0, 0}, {0, 10}, {0, 5}), 0);
    EXPECT_EQ(ladoPunto({0, 0}, {10, 0}, {5, -1}), 1);

    const Punto3D f = piePerpendicular({0, 0}, {10, 0}, {3, 4});
    EXPECT_NEAR(f.x, 3, 1e-9);
    EXPECT_NEAR(f.y, 0, 1e-9);
    // With no direction to project on, the point itself comes back.
    EXPECT_EQ(piePerpendicular({1, 1}, {1, 1}, {3, 4}), Punto3D(3, 4));
}

TEST(Geometria, Numeros) {
    EXPECT_DOUBLE_EQ(redondea(2.345, 1), 2.3);
    EXPECT_DOUBLE_EQ(redondea(2.35001, 1), 2.4);
    // Halves go upwards, towards plus infinity; std::round would give -3 here.
    EXPECT_DOUBLE_EQ(redondea(-2.5, 0), -2);
    // Steps are counted from the origin: 12 from 5 by tens gives 15. An exact multiple ahead of
    // the origin moves on, 20 to 30, but one behind it stays at -20. A zero step returns the
    // value.
    const struct {
        double origen, valor, paso, esperado;
    } casos[] = {{0, 25, 10, 30}, {0, 20, 10, 30},  {0, -25, 10, -20}, {0, -20, 10, -20},
                 {5, 12, 10, 15}, {0, 25, -10, 20}, {0, 7, 0, 7}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(calculaSiguienteMultiplo(c.origen, c.valor, c.paso), c.esperado)
            << c.origen << " " << c.valor << " " << c.paso;
    int i = 1, j = 2;
    intercambiaEnteros(i, j);
    EXPECT_EQ(i * 10 + j, 21);
}

TEST(Geometria, SistemaLocal) {
    const SistemaLocal s(M_PI / 2);
    const Punto3D p = s.transforma({1, 0, 3});
    EXPECT_NEAR(p.x, 0, EPS);
    EXPECT_NEAR(p.y, 1, EPS);
    EXPECT_EQ(p.z, 3);
}

TEST(Geometria, TextosYNombres) {
    EXPECT_STREQ(getTexto(1, 71, 2), "Recta");
    EXPECT_STREQ(getTexto(1, 71, 3), "R=%0.0lf");
    EXPECT_STREQ(getTexto(1, 71, 4), "R=%0.3lf");
    EXPECT_STREQ(getTexto(1, 71, 5), "A=%0.0lf");
    EXPECT_STREQ(getTexto(1, 71, 6), "A=%0.3lf");
    // An entry without a text answers "AAA", a printable string instead of a null pointer.
    EXPECT_STREQ(getTexto(1, 71, 7), "AAA");
    EXPECT_STREQ(getTexto(25, 4, 8), "AAA");

    // Both kinds of slash and a drive colon end the folder part, and only the last dot starts the
    // extension, so "a.b.ras" keeps "a.b".
    const struct {
        const char *ruta, *base;
    } nombres[] = {{"C:\\obras\\tramo 1\\eje.eje", "eje"},
                   {"/home/ana/ejes/Variante.EJE", "Variante"},
                   {"mixto/dir\\a.b.ras", "a.b"},
                   {"sinextension", "sinextension"},
                   {"D:eje2.eje", "eje2"},
                   {"", ""}};
    for (const auto& n : nombres)
        EXPECT_STREQ(getNombreBase(n.ruta), n.base) << n.ruta;
}

// At namespace scope so that the plain function below can reach it; the std::string keeps its own
// copy of the text after the call returns.
std::string ultimoMensaje;
void recogeMensaje(const char* t) { ultimoMensaje = t; }

TEST(Geometria, GanchoDeMensajes) {
    notificaMensaje("sin gancho no pasa nada");
    setFuncionMensaje(recogeMensaje);
    notificaMensaje("hola");
    EXPECT_EQ(ultimoMensaje, "hola");
    // The error form uses the same hook and returns false, so a caller can notify and fail in one
    // statement.
    EXPECT_FALSE(notificaError("error"));
    EXPECT_EQ(ultimoMensaje, "error");
    // The hook outlives this test, so it is cleared for whatever runs next in the same process.
    setFuncionMensaje(nullptr);
}

}  // namespace
