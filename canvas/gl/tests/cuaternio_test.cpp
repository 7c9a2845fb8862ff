// Trackball and quaternion helpers against the published algorithm's values
// and closed forms.

#include "canvas/gl/cuaternio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void esperaCuaternio(const Cuaternio& q, float x, float y, float z, float w, float tol = 1e-5f) {
    EXPECT_NEAR(q[0], x, tol);
    EXPECT_NEAR(q[1], y, tol);
    EXPECT_NEAR(q[2], z, tol);
    EXPECT_NEAR(q[3], w, tol);
}

TEST(Trackball, SinMovimientoNoGiraYUnArrastreDaElGiroPublicado) {
    Cuaternio q;
    esperaCuaternio(q, 1, 0, 0, 0);  // a fresh quaternion
    trackball(q, 0.3f, -0.2f, 0.3f, -0.2f);
    esperaCuaternio(q, 0, 0, 0, 1);
    // p1 = (0, 0, 0.8) on the sphere, p2 = (0.5, 0, 0.6245); axis (0, -0.4, 0).
    trackball(q, 0.0f, 0.0f, 0.5f, 0.0f);
    esperaCuaternio(q, 0.0f, -0.331191f, 0.0f, 0.943564f);
}

TEST(Trackball, ProyeccionEnEsferaYEnHoja) {
    EXPECT_NEAR(proyectaEnEsfera(0.8f, 0.0f, 0.0f), 0.8f, 1e-6f);
    // Outside r/√2 the point lies on the hyperbolic sheet s²/d.
    const float s = 0.8f * 0.70710677f;
    EXPECT_NEAR(proyectaEnEsfera(0.8f, 1.0f, 0.0f), s * s / 1.0f, 1e-6f);
}

TEST(Cuaternio, EjeAnguloMatrizYAngulos) {
    Cuaternio q;
    float eje[3] = {0.0f, 2.0f, 0.0f};  // normalised inside
    ejeACuaternio(eje, 0.1f, q);
    esperaCuaternio(q, 0.0f, std::sin(0.05f), 0.0f, std::cos(0.05f));

    float m[16];
    for (float w : {1.0f, -1.0f}) {
        Cuaternio identidad;
        identidad[0] = identidad[1] = identidad[2] = 0.0f;
        identidad[3] = w;
        construyeMatrizRotacion(m, identidad);
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    }
    const float s45 = std::sin(static_cast<float>(M_PI / 4.0));
    Cuaternio frontal;
    frontal[0] = s45;
    frontal[1] = frontal[2] = 0.0f;
    frontal[3] = s45;
    construyeMatrizRotacion(m, frontal);
    const float esperada[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], esperada[i], 1e-6f) << i;

    struct Caso {
        float a, b, c, x, y, z, w;
    } casos[] = {
        {0, 0, 0, 1, 0, 0, 0},
        {-90, 0, 90, 0.5f, -0.5f, -0.5f, 0.5f},
        {90, 0, -90, 0.5f, 0.5f, 0.5f, 0.5f},
        {0, 90, 0, s45, 0, 0, s45},
    };
    for (const Caso& c : casos) {
        angulosACuaternio(q, c.a, c.b, c.c);
        esperaCuaternio(q, c.x, c.y, c.z, c.w);
    }
}

TEST(Cuaternio, DosGirosDeNoventaGradosSonUnoDeCientoOchenta) {
    Cuaternio a, q;
    float z[3] = {0.0f, 0.0f, 1.0f};
    ejeACuaternio(z, static_cast<float>(M_PI / 2.0), a);
    sumaCuaternios(a, a, q);
    // 180 degrees about z: (0, 0, ±1, 0).
    EXPECT_NEAR(std::fabs(q[2]), 1.0f, 1e-5f);
    EXPECT_NEAR(q[3], 0.0f, 1e-5f);
}

TEST(Cuaternio, CadaNoventaYOchoComposicionesSeRenormaliza) {
    // q2 = (0, 0, 0, 2) composed with the identity stays (0, 0, 0, 2) unless
    // renormalised, which divides by the sum of squares 4: exactly one of any
    // 98 consecutive compositions does it, wherever the counter stood.
    Cuaternio identidad;
    identidad[0] = identidad[1] = identidad[2] = 0.0f;
    identidad[3] = 1.0f;
    Cuaternio doble = identidad;
    doble[3] = 2.0f;
    int renormalizadas = 0;
    for (int i = 0; i < 98; ++i) {
        Cuaternio r;
        sumaCuaternios(identidad, doble, r);
        if (std::fabs(r[3] - 0.5f) < 1e-6f)
            ++renormalizadas;
        else
            EXPECT_FLOAT_EQ(r[3], 2.0f);
    }
    EXPECT_EQ(renormalizadas, 1);
}

}  // namespace
