// Deviations of measured points from a circular design outline of radius 5
// against the exact distance |p - c| - R, the ends of an open arch, the clip
// height, and the label texts byte for byte.
#include "tunnel/model/cotas_desviacion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "models/transversal.h"
#include "roadlib/eje.h"

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double R = 5.0;

// The circle of radius R about (0, 0), clockwise from the bottom in four
// quarter arcs; or its upper half, from (-R, 0) to (R, 0).
Eje contorno(bool arco) {
    const double x[] = {0, -R, 0, R, 0}, y[] = {-R, 0, R, 0, -R};
    const int i0 = arco ? 1 : 0, i1 = arco ? 3 : 4;
    Eje e;
    for (int i = i0; i <= i1; ++i) {
        VerticeEje v;
        v.X = x[i];
        v.Y = y[i];
        v.PK = (i - i0) * R * PI / 2;
        v.tipo = i < i1 ? 1 : 0;
        v.radio = i < i1 ? R : 0;
        v.longitud = i < i1 ? R * PI / 2 : 0;
        v.azimut = std::fmod(300 + 100 * i, 400);
        e.anade(v);
    }
    return e;
}

Transversal puntos(const std::vector<std::array<double, 3>>& polares, double referencia, const char* codigo = "") {
    Transversal t;
    for (const auto& p : polares)
        t.anadePunto({p[0] * std::cos(p[1]), referencia + p[0] * std::sin(p[1]), codigo});
    return t;
}

}  // namespace

TEST(CotasDesviacion, DistanciasAUnCirculo) {
    const Eje c = contorno(false);
    const EjeTransformado t(&c);
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> radio(3.5, 6.5), angulo(0, 2 * PI);
    std::vector<std::array<double, 3>> polares;
    for (int i = 0; i < 200; ++i)
        polares.push_back({radio(azar), angulo(azar), 0});
    polares.push_back({R, 1.0, 0});
    std::vector<CotaDesviacion> cotas;
    calculaCotasDesviacion(puntos(polares, 250), 250, -10000, t, COTA_DESVIACION, cotas);
    ASSERT_EQ(cotas.size(), polares.size());
    for (size_t i = 0; i < cotas.size(); ++i) {
        const CotaDesviacion& k = cotas[i];
        // Outside the clockwise circle is its left (negative offsets): positive.
        EXPECT_NEAR(k.distancia, polares[i][0] - R, 1e-6) << i;
        EXPECT_NEAR(std::hypot(k.xProyeccion, k.yProyeccion), R, 1e-6) << i;
        EXPECT_NEAR(std::atan2(k.yProyeccion, k.xProyeccion), std::atan2(k.y, k.x), 1e-6) << i;
        EXPECT_NEAR(k.cota, 250 + k.y, 1e-9) << i;
    }
    EXPECT_NEAR(cotas.back().distancia, 0, 1e-6);
}

TEST(CotasDesviacion, ExtremosYCorte) {
    // The arch over the road: points under its ends have no foot on it;
    // points at or below the clip height are not compared.
    const Eje c = contorno(true);
    const EjeTransformado t(&c);
    const Transversal medido = puntos(
        {{5.2, PI / 2, 0}, {5.2, -PI / 4, 0}, {5.2, PI + PI / 4, 0}, {4.8, PI / 6, 0}, {5.3, PI / 2 + 0.5, 0}}, 100);
    std::vector<CotaDesviacion> cotas;
    calculaCotasDesviacion(medido, 100, -10000, t, 0, cotas);
    ASSERT_EQ(cotas.size(), 3u);
    EXPECT_NEAR(cotas[0].distancia, 0.2, 1e-6);
    EXPECT_NEAR(cotas[1].distancia, -0.2, 1e-6);
    EXPECT_NEAR(cotas[2].distancia, 0.3, 1e-6);
    // Clip at 2.4 m over the reference: 4.8 sin 30 = 2.4 is not above it.
    cotas.clear();
    calculaCotasDesviacion(medido, 100, 2.4, t, 0, cotas);
    ASSERT_EQ(cotas.size(), 2u);
    EXPECT_NEAR(cotas[0].y, 5.2, 1e-9);
    EXPECT_NEAR(cotas[1].distancia, 0.3, 1e-6);
}

TEST(CotasDesviacion, TextosDeLasEtiquetas) {
    const Eje c = contorno(false);
    const EjeTransformado t(&c);
    struct Caso {
        const char* codigo;
        int banderas;
        const char* texto;
    } casos[] = {
        {"17 HA", COTA_DESVIACION, " +0.250"},
        {"17 HA", COTA_NOMBRE | COTA_DESVIACION | COTA_ELEVACION, "17 +0.250 105.250"},
        {"17 HA", COTA_NOMBRE, "17"},
        {"17 HA", COTA_ELEVACION, " 105.250"},
        {"17", COTA_NOMBRE | COTA_DESVIACION, " +0.250"},
        {" 17", COTA_NOMBRE, ""},
    };
    for (const Caso& k : casos) {
        std::vector<CotaDesviacion> cotas;
        calculaCotasDesviacion(puntos({{R + 0.25, PI / 2, 0}}, 100, k.codigo), 100, -10000, t, k.banderas, cotas);
        ASSERT_EQ(cotas.size(), 1u);
        EXPECT_EQ(cotas[0].etiqueta, k.texto) << k.codigo << ' ' << k.banderas;
    }
    // Inside the outline the sign is negative.
    std::vector<CotaDesviacion> cotas;
    calculaCotasDesviacion(puntos({{R - 0.25, PI / 2, 0}}, 100), 100, -10000, t, COTA_DESVIACION, cotas);
    ASSERT_EQ(cotas.size(), 1u);
    EXPECT_EQ(cotas[0].etiqueta, " -0.250");
}

TEST(CotasDesviacion, HuellaDeLaEtiqueta) {
    // Crown of the circle: the outline runs east (100 grads), the label
    // points up (angle 0); 7 characters of height 0.2 reach 1.4 above the
    // point and 0.2 to its left.
    CotaDesviacion k;
    k.x = 0;
    k.y = 5.25;
    k.xProyeccion = 0;
    k.yProyeccion = 5;
    k.angulo = 100 * PI / 200 - PI / 2;
    k.etiqueta = " +0.250";
    const Extension e = k.getExtension(0.2);
    EXPECT_NEAR(e.xmin, -0.2, 1e-12);
    EXPECT_NEAR(e.xmax, 0, 1e-12);
    EXPECT_NEAR(e.ymin, 5, 1e-12);
    EXPECT_NEAR(e.ymax, 5.25 + 1.4, 1e-12);
}

}  // namespace galerix
