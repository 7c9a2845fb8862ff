/*
 * Turns mouse drags and preset angles into quaternions, composes them and converts the result into
 * a matrix for GL. A drag goes through trackball, which lifts both points onto a sphere and builds
 * an axis and an angle; sumaCuaternios adds that step to the accumulated rotation, and
 * construyeMatrizRotacion produces the matrix. The sign conventions of these functions depend on
 * one another, so none can be changed alone.
 */
#include "canvas/gl/cuaternio.h"
#include "roadlib/angulos.h"

#include <cmath>

namespace {
constexpr float RADIO_TRACKBALL = 0.8f;
// Compositions between two renormalisations.
constexpr int COMPOSICIONES_RENORMALIZA = 97;
// Shared by all quaternions: the result renormalised is the one that the 98th call happens to
// produce, whichever view it belongs to.
int composiciones = 0;
}  // namespace

void vCero(float v[3]) { v[0] = v[1] = v[2] = 0.0f; }

void vFija(float v[3], float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

void vCopia(const float v[3], float destino[3]) {
    for (int i = 0; i < 3; ++i)
        destino[i] = v[i];
}

void vSuma(const float a[3], const float b[3], float destino[3]) {
    for (int i = 0; i < 3; ++i)
        destino[i] = a[i] + b[i];
}

void vResta(const float a[3], const float b[3], float destino[3]) {
    for (int i = 0; i < 3; ++i)
        destino[i] = a[i] - b[i];
}

void vEscala(float v[3], float k) {
    for (int i = 0; i < 3; ++i)
        v[i] *= k;
}

// Works in a local array so that destino may be a or b.
void vCruz(const float a[3], const float b[3], float destino[3]) {
    float r[3];
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
    vCopia(r, destino);
}

float vPunto(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

float vLongitud(const float v[3]) { return std::sqrt(vPunto(v, v)); }

void vNormaliza(float v[3]) {
    const float l = vLongitud(v);
    if (l > 0.0f)
        vEscala(v, 1.0f / l);
}

// With r = 0.8 the switch is at d = 0.566: (0.3, 0.4) has d = 0.5 and height 0.624, while (1, 0)
// lies outside and gets 0.32 / 1 = 0.32. Both formulas give 0.566 at the switch, so a drag across
// it does not jump.
float proyectaEnEsfera(float r, float x, float y) {
    const float d = std::sqrt(x * x + y * y);
    if (d < r * 0.7071067811865476)
        return std::sqrt(r * r - d * d);
    const float s = r * 0.70710677f;
    return s * s / d;
}

// Normalises the caller's axis in place.
void ejeACuaternio(float eje[3], float angulo, Cuaternio& q) {
    vNormaliza(eje);
    const float s = std::sin(angulo / 2.0f);
    q[0] = eje[0] * s;
    q[1] = eje[1] * s;
    q[2] = eje[2] * s;
    q[3] = std::cos(angulo / 2.0f);
}

void trackball(Cuaternio& q, float p1x, float p1y, float p2x, float p2y) {
    if (p1x == p2x && p1y == p2y) {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
        return;
    }
    float p1[3], p2[3], eje[3], d[3];
    vFija(p1, p1x, p1y, proyectaEnEsfera(RADIO_TRACKBALL, p1x, p1y));
    vFija(p2, p2x, p2y, proyectaEnEsfera(RADIO_TRACKBALL, p2x, p2y));
    // p2 x p1 is the reverse of the usual axis; it matches construyeMatrizRotacion, whose matrix
    // turns the opposite way as GL reads it.
    vCruz(p2, p1, eje);
    vResta(p1, p2, d);
    // Half the chord over the radius is the sine of half the angle: a chord of 0.8 gives t = 0.5
    // and 60 degrees. Points outside the sphere can be more than a diameter apart, and without the
    // clamp asin would return NaN.
    float t = vLongitud(d) / (2.0f * RADIO_TRACKBALL);
    if (t > 1.0f)
        t = 1.0f;
    if (t < -1.0f)
        t = -1.0f;
    ejeACuaternio(eje, 2.0f * std::asin(t), q);
}

void sumaCuaternios(const Cuaternio& q1, const Cuaternio& q2, Cuaternio& destino) {
    float t1[3], t2[3], t3[3], tf[3];
    vCopia(q1.q, t1);
    vEscala(t1, q2[3]);
    vCopia(q2.q, t2);
    vEscala(t2, q1[3]);
    vCruz(q2.q, q1.q, t3);
    vSuma(t1, t2, tf);
    vSuma(t3, tf, tf);
    // Computed before destino is written, since destino may be one of the operands. Two quarter
    // turns about z, (0, 0, 0.707, 0.707) each, give z = 1 and w = 0, a half turn.
    const float w = q1[3] * q2[3] - vPunto(q1.q, q2.q);
    destino[0] = tf[0];
    destino[1] = tf[1];
    destino[2] = tf[2];
    destino[3] = w;
    if (++composiciones > COMPOSICIONES_RENORMALIZA) {
        composiciones = 0;
        normalizaCuaternio(destino);
    }
}

void normalizaCuaternio(Cuaternio& q) {
    const float m = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    if (m == 0.0f)
        return;
    for (int i = 0; i < 4; ++i)
        q[i] /= m;
}

// Expects a unit quaternion. Read by columns, as GL does, this is the transpose of the usual
// rotation matrix.
void construyeMatrizRotacion(float m[16], const Cuaternio& q) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    m[0] = 1.0f - 2.0f * (y * y + z * z);
    m[1] = 2.0f * (x * y - z * w);
    m[2] = 2.0f * (z * x + y * w);
    m[3] = 0.0f;
    m[4] = 2.0f * (x * y + z * w);
    m[5] = 1.0f - 2.0f * (z * z + x * x);
    m[6] = 2.0f * (y * z - x * w);
    m[7] = 0.0f;
    m[8] = 2.0f * (z * x - y * w);
    m[9] = 2.0f * (y * z + x * w);
    m[10] = 1.0f - 2.0f * (y * y + x * x);
    m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

// Three zero angles give (1, 0, 0, 0), the value of a default Cuaternio, whose matrix has the
// diagonal 1, -1, -1: a half turn about x, not the identity.
void angulosACuaternio(Cuaternio& q, float a, float b, float c) {
    const double A = a * angulos::PI_EXACTO / 180.0 * 0.5;
    const double B = static_cast<float>(b * angulos::PI_EXACTO / 180.0) * 0.5;
    const double C = static_cast<float>(c * angulos::PI_EXACTO / 180.0) * 0.5;
    const double cA = std::cos(A), sA = std::sin(A);
    const double cB = std::cos(B), sB = std::sin(B);
    const double cC = std::cos(C), sC = std::sin(C);
    q[0] = static_cast<float>(cA * cB * cC - sA * sB * sC);
    q[1] = static_cast<float>(sA * sB * cC - cA * cB * sC);
    q[2] = static_cast<float>(sA * cB * cC - cA * sB * sC);
    q[3] = static_cast<float>(cA * sB * cC - sA * cB * sC);
}
