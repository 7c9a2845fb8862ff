// The outline in force along the axis and the theoretical section: circles
// of radius 5 and 6 blended between their assignments, an umbrella of 12 m
// at 6 degrees, and a closed section in mode 0 delivered clockwise with E
// at the origin.
#include "tunnel/model/asignacion_secciones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "roadlib/eje.h"
#include "tunnel/model/interpolacion_secciones.h"
#include "tunnel/model/tests/contornos_prueba.h"

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

SeccionTunel seccion(const std::string& nombre, const Eje& contorno, Punto3D e = {}) {
    SeccionTunel s;
    s.nombre = nombre;
    s.E = e;
    s.R = e;
    s.P = e;
    s.setContorno(contorno);
    return s;
}

AsignacionSeccion asignacion(double pk, const std::string& nombre, double l = 0, double a = 0) {
    AsignacionSeccion s;
    s.pk = pk;
    s.nombre = nombre;
    s.longitudParaguas = l;
    s.anguloParaguas = a;
    return s;
}

AsignacionSecciones vacia() { return AsignacionSecciones("/nonexistent/a.asg", "/nonexistent/a.tnl"); }

void radios(const Eje& c, double cx, double cy, double r, const char* donde) {
    ASSERT_GT(c.getNumElementos(), 1) << donde;
    for (int i = 0; i < c.getNumElementos(); ++i)
        EXPECT_NEAR(std::hypot(c[i].X - cx, c[i].Y - cy), r, 1e-6) << donde << ' ' << i;
}

}  // namespace

TEST(SeccionTeorica, ContornoALoLargoDelEje) {
    AsignacionSecciones a = vacia();
    Eje c;
    bool cerrado = false;
    EXPECT_FALSE(a.calculaContorno(50, c, cerrado));
    ASSERT_TRUE(a.getBiblioteca().inserta(seccion("S1", circuloDeCuartos(5))));
    ASSERT_TRUE(a.getBiblioteca().inserta(seccion("S2", circuloDeCuartos(6))));
    ASSERT_TRUE(a.inserta(asignacion(100, "S1")));
    ASSERT_TRUE(a.inserta(asignacion(200, "S2")));
    struct Caso {
        double k, r;
    } casos[] = {{150, 5.5}, {200, 6}, {90, 5}, {100, 5}, {175, 5.75}};
    for (const Caso& k : casos) {
        ASSERT_TRUE(a.calculaContorno(k.k, c, cerrado)) << k.k;
        EXPECT_TRUE(cerrado);
        radios(c, 0, 0, k.r, std::to_string(k.k).c_str());
    }
    EXPECT_FALSE(a.calculaContorno(201, c, cerrado));

    // Two assignments of one section: that section between them.
    AsignacionSecciones b = vacia();
    b.getBiblioteca().inserta(seccion("S1", circuloDeCuartos(5)));
    b.inserta(asignacion(100, "S1"));
    b.inserta(asignacion(300, "S1"));
    ASSERT_TRUE(b.calculaContorno(180, c, cerrado));
    radios(c, 0, 0, 5, "180");
}

TEST(SeccionTeorica, Paraguas) {
    // 12 m at 6 degrees after the assignment at 500: no offset at 512,
    // 6 sin 6 = 0.62717 at 506.
    const double d = 6 * std::sin(6 * PI / 180);
    EXPECT_NEAR(d, 0.62717, 1e-5);
    AsignacionSecciones a = vacia();
    a.getBiblioteca().inserta(seccion("S1", circuloDeCuartos(5)));
    a.inserta(asignacion(500, "S1"));
    a.inserta(asignacion(600, "S1", 12, 6));
    Eje c;
    bool cerrado = false;
    ASSERT_TRUE(a.calculaContorno(512, c, cerrado));
    radios(c, 0, 0, 5, "512");
    ASSERT_TRUE(a.calculaContorno(506, c, cerrado));
    EXPECT_TRUE(cerrado);
    ASSERT_GT(c.getNumElementos(), 1);
    const double r0 = std::hypot(c[0].X, c[0].Y);
    EXPECT_NEAR(std::fabs(r0 - 5), d, 1e-6);
    radios(c, 0, 0, r0, "506");
    // The offset is negative and taken on the outline as the library stores
    // it: to the left of this counter-clockwise circle, inwards.
    EXPECT_NEAR(r0, 5 - d, 1e-6);
}

TEST(SeccionTeorica, SeccionCerradaEnModoCero) {
    AsignacionSecciones a = vacia();
    a.getBiblioteca().inserta(seccion("S1", circuloDeCuartos(5, false, 1, 3), {1, 2, 0}));
    a.inserta(asignacion(100, "S1"));
    Eje c;
    bool cerrado = false;
    ASSERT_TRUE(a.calculaSeccionTeorica(50, -2, -2, 0, false, c, cerrado));
    EXPECT_TRUE(cerrado);
    // E moved to the origin: the centre lands at (0, 1); clockwise now.
    radios(c, 0, 1, 5, "E");
    EXPECT_LT(AsignacionSecciones::calculaAreaContorno(c), 0);
    // The orientation test sums 99 of the 100 chords' triangles about the
    // origin.
    EXPECT_NEAR(AsignacionSecciones::calculaAreaContorno(circuloDeCuartos(5)), 99 * 25 * std::sin(2 * PI / 100) / 2,
                1e-6);
    Eje antes = c;
    EXPECT_FALSE(a.calculaSeccionTeorica(101, 0, 0, 0, false, c, cerrado));
    EXPECT_EQ(c.getNumElementos(), antes.getNumElementos());
}

TEST(SeccionTeorica, ArcoAbiertoCerradoPorLaRodadura) {
    // The upper half of the circle of radius 5, clockwise from (-5, 0), with
    // E and P at the centre: closed along the level road through P.
    Eje arco;
    const double x[] = {-5, 0, 5}, y[] = {0, 5, 0}, az[] = {0, 100, 200};
    for (int i = 0; i < 3; ++i) {
        VerticeEje v;
        v.X = x[i];
        v.Y = y[i];
        v.PK = i * 5 * PI / 2;
        v.tipo = i < 2 ? 1 : 0;
        v.radio = i < 2 ? 5 : 0;
        v.longitud = i < 2 ? 5 * PI / 2 : 0;
        v.azimut = az[i];
        arco.anade(v);
    }
    AsignacionSecciones a = vacia();
    a.getBiblioteca().inserta(seccion("A", arco));
    a.inserta(asignacion(100, "A"));
    Eje c;
    bool cerrado = true;
    ASSERT_TRUE(a.calculaSeccionTeorica(50, 0, 0, 0, true, c, cerrado));
    EXPECT_FALSE(cerrado);
    EXPECT_TRUE(esContornoCerrado(c));
    const int n = c.getNumElementos();
    ASSERT_GE(n, 4);
    // The last two elements run along the road (Y = 0) through P.
    EXPECT_NEAR(c[n - 1].Y, 0, 1e-6);
    EXPECT_NEAR(c[n - 2].Y, 0, 1e-6);
    EXPECT_NEAR(c[n - 3].Y, 0, 1e-6);
    bool pasaPorP = false;
    for (int i = 0; i < n; ++i)
        pasaPorP = pasaPorP || std::hypot(c[i].X, c[i].Y) < 1e-6;
    EXPECT_TRUE(pasaPorP);
    for (int i = 0; i + 2 < n; ++i)
        EXPECT_NEAR(std::hypot(c[i].X, c[i].Y), 5, 1e-6) << i;
    EXPECT_LT(AsignacionSecciones::calculaAreaContorno(c), 0);
}

}  // namespace galerix
