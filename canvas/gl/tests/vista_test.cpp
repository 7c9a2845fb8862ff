// The view arithmetic without GL: the worked numbers of the canvas, the
// conversions between world and window points in each mode (closed forms and
// round trips), the scroll bars and their inverse, snapping.

#include "canvas/gl/vista.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void esperaRect(const Rectangulo& r, double x0, double y0, double x1, double y1) {
    EXPECT_DOUBLE_EQ(r.xmin, x0);
    EXPECT_DOUBLE_EQ(r.ymin, y0);
    EXPECT_DOUBLE_EQ(r.xmax, x1);
    EXPECT_DOUBLE_EQ(r.ymax, y1);
}

TEST(Vista, AspectoZoomYTamanoDePixel) {
    Rectangulo r(-10, -10, 10, 10);
    ajustaAspecto(r, 200, 100);
    esperaRect(r, -20, -10, 20, 10);
    r = Rectangulo(-10, -10, 10, 10);
    ajustaAspecto(r, 100, 200);
    esperaRect(r, -10, -20, 10, 20);
    r = Rectangulo(-10, -10, 10, 10);
    ajustaAspecto(r, 0, 200);  // an empty viewport changes nothing
    esperaRect(r, -10, -10, 10, 10);

    r = Rectangulo(-10, -10, 10, 10);
    escalaVentana(r, 0.75);
    esperaRect(r, -7.5, -7.5, 7.5, 7.5);
    r = Rectangulo(0, 0, 10, 4);
    escalaVentana(r, 2.0);  // about the window's centre
    esperaRect(r, -5, -2, 15, 6);

    for (double f : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(factorZoomValido(f)) << f;
    EXPECT_TRUE(factorZoomValido(0.5));

    EXPECT_DOUBLE_EQ(tamanoPixel(Rectangulo(-10, -10, 10, 10), 400, 100), 0.2);
    EXPECT_DOUBLE_EQ(tamanoPixel(Rectangulo(0, 0, -1, -1), 400, 100), 0.0);
    EXPECT_DOUBLE_EQ(tamanoPixel(Rectangulo(-10, -10, 10, 10), 0, 0), 0.0);
}

struct ModoVistaCaso {
    int modo;
    float q[4];
};

class ConversionPorModo : public ::testing::TestWithParam<ModoVistaCaso> {};

TEST_P(ConversionPorModo, IdaYVueltaEntreMundoYVentana) {
    const ModoVistaCaso caso = GetParam();
    Cuaternio q;
    for (int i = 0; i < 4; ++i)
        q[i] = caso.q[i];
    const Punto3D centro(120.0, -40.0, 3.0);
    Rectangulo efectiva(-10, -10, 10, 10);
    ajustaAspecto(efectiva, 400, 300);
    const Matriz4 p = matrizProyeccionModo(caso.modo, efectiva, 400, 300, 60.0, 0.5, 500.0);
    const Matriz4 v = matrizVistaModo(caso.modo, q, centro);
    const int vp[4] = {0, 0, 400, 300};
    // Points in front of the eye in every mode (the perspective eye sits at
    // the centre and looks along the turned -z).
    const Punto3D delante = centro + Punto3D(1.5, -2.0, -20.0);
    for (const Punto3D& mundo : {centro + Punto3D(1.5, -2.0, 0.0), delante}) {
        if (caso.modo == MODO_PERSPECTIVA && mundo == centro + Punto3D(1.5, -2.0, 0.0))
            continue;  // a point on the eye's own plane has no image
        Punto3D ventana, vuelta;
        ASSERT_TRUE(proyecta(mundo, v, p, vp, ventana));
        ASSERT_TRUE(desproyecta(ventana.x, ventana.y, ventana.z, v, p, vp, vuelta));
        EXPECT_NEAR(vuelta.x, mundo.x, 1e-6);
        EXPECT_NEAR(vuelta.y, mundo.y, 1e-6);
        EXPECT_NEAR(vuelta.z, mundo.z, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, ConversionPorModo,
                         ::testing::Values(ModoVistaCaso{MODO_PLANTA, {0, 0, 0, -1}},
                                           ModoVistaCaso{MODO_PERSPECTIVA, {0, 0, 0, 1}},
                                           ModoVistaCaso{MODO_PERSPECTIVA, {0.2f, 0.1f, 0.0f, 0.9746794f}},
                                           ModoVistaCaso{MODO_ORTOGONAL, {0.70710677f, 0, 0, 0.70710677f}},
                                           ModoVistaCaso{MODO_ORTOGONAL, {0.5f, 0.5f, 0.5f, 0.5f}}));

TEST(Vista, PlantaFormaCerrada) {
    // Viewport 400 x 300 over the effective window (-13.33, -10)-(13.33, 10)
    // around the centre (5, 7): the lower left pixel corner is the window's
    // lower left corner, and the viewport's middle the centre.
    Rectangulo e(-10, -10, 10, 10);
    ajustaAspecto(e, 400, 300);
    const Matriz4 p = matrizProyeccionModo(MODO_PLANTA, e, 400, 300, 60, 0.5, 500);
    const Matriz4 v = matrizVistaModo(MODO_PLANTA, Cuaternio(), Punto3D(5, 7, 0));
    const int vp[4] = {0, 0, 400, 300};
    Punto3D m;
    ASSERT_TRUE(desproyecta(0, 0, 0.5, v, p, vp, m));
    EXPECT_NEAR(m.x, 5 - 40.0 / 3.0, 1e-9);
    EXPECT_NEAR(m.y, 7 - 10, 1e-9);
    EXPECT_NEAR(m.z, 0.0, 1e-9);
    ASSERT_TRUE(desproyecta(200, 150, 0.5, v, p, vp, m));
    EXPECT_NEAR(m.x, 5, 1e-9);
    EXPECT_NEAR(m.y, 7, 1e-9);
    // The plan ignores the rotation: a quaternion given in mode 0 changes nothing.
    Cuaternio girado;
    girado[0] = 0.5f;
    girado[1] = girado[2] = girado[3] = 0.5f;
    const Matriz4 v2 = matrizVistaModo(MODO_PLANTA, girado, Punto3D(5, 7, 0));
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(v2.m[i], v.m[i]);
}

TEST(Vista, PerspectivaFormaCerrada) {
    // Eye at the centre looking along -z: a point 10 ahead and 1 to the right
    // is at x_ndc = cot(30°) / aspect / 10.
    const Matriz4 p = matrizProyeccionModo(MODO_PERSPECTIVA, Rectangulo(), 400, 200, 60, 0.5, 500);
    Cuaternio sinGiro;
    sinGiro[0] = sinGiro[1] = sinGiro[2] = 0;
    sinGiro[3] = 1;
    const Punto3D c(3, 4, 5);
    const Matriz4 v = matrizVistaModo(MODO_PERSPECTIVA, sinGiro, c);
    const int vp[4] = {0, 0, 400, 200};
    Punto3D w;
    ASSERT_TRUE(proyecta(c + Punto3D(0, 0, -10), v, p, vp, w));
    EXPECT_NEAR(w.x, 200, 1e-9);
    EXPECT_NEAR(w.y, 100, 1e-9);
    ASSERT_TRUE(proyecta(c + Punto3D(1, 0, -10), v, p, vp, w));
    const double cot30 = 1.0 / std::tan(M_PI / 6.0);
    EXPECT_NEAR(w.x, 200 + (cot30 / 2.0 / 10.0) * 200, 1e-9);
}

TEST(Vista, BarrasYSuInversa) {
    const Rectangulo e(0, 0, 100, 50), w(-10, -5, 10, 5);
    BarraDesplazamiento h, v;
    calculaBarras(e, w, Punto3D(30, 25, 0), h, v);
    EXPECT_EQ(h.posicion, 2000);
    EXPECT_EQ(h.pulgar, 2000);
    EXPECT_EQ(h.rango, 10000);
    EXPECT_EQ(v.posicion, 4000);
    EXPECT_EQ(v.pulgar, 2000);

    double x = 0, y = 0;
    ASSERT_TRUE(centroDesdeBarra(true, 2000, e, w, x));
    EXPECT_DOUBLE_EQ(x, 30.0);
    ASSERT_TRUE(centroDesdeBarra(false, 4000, e, w, y));
    EXPECT_DOUBLE_EQ(y, 25.0);
    // A click to the right moves the view right; a click down moves it down.
    ASSERT_TRUE(centroDesdeBarra(true, 2040, e, w, x));
    EXPECT_GT(x, 30.0);
    ASSERT_TRUE(centroDesdeBarra(false, 4040, e, w, y));
    EXPECT_LT(y, 25.0);
    // The round trip holds for any position.
    for (int n : {0, 1234, 7999}) {
        ASSERT_TRUE(centroDesdeBarra(true, n, e, w, x));
        calculaBarras(e, w, Punto3D(x, 25, 0), h, v);
        EXPECT_NEAR(h.posicion, n, 1) << n;
    }

    // A window as wide as the drawing: nothing to scroll.
    EXPECT_FALSE(centroDesdeBarra(true, 0, Rectangulo(0, 0, 20, 50), w, x));
    // Unusable extents give empty bars and no inverse.
    for (const Rectangulo& mala : {Rectangulo(0, 0, -1, -1), Rectangulo(5, 5, 5, 30), Rectangulo(0, 0, 100, 0),
                                   Rectangulo(0, 0, std::nan(""), 3)}) {
        calculaBarras(mala, w, Punto3D(30, 25, 0), h, v);
        EXPECT_EQ(h.rango, 0);
        EXPECT_EQ(h.pulgar, 0);
        EXPECT_EQ(v.rango, 0);
        EXPECT_FALSE(centroDesdeBarra(true, 10, mala, w, x));
    }
}

TEST(Vista, AjusteAPasoConPasosMalos) {
    EXPECT_DOUBLE_EQ(ajustaAPaso(1.26, 0.5), 1.5);
    EXPECT_DOUBLE_EQ(ajustaAPaso(-0.74, 0.5), -0.5);
    for (double malo : {0.0, -0.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_DOUBLE_EQ(pasoAjusteValido(malo), 1.0) << malo;
        EXPECT_DOUBLE_EQ(ajustaAPaso(1.26, malo), 1.0) << malo;
    }
}

}  // namespace
