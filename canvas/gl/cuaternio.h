#pragma once
// Rotations of the 3D views: the virtual trackball (the published SGI
// algorithm, sphere radius 0.8), the composition of rotations, the rotation
// matrix, the quaternion of three angles used by the view presets, and the
// three-float vector helpers they share.
//
// A quaternion is stored as (x, y, z, w), w being the cosine of half the
// angle; (0, 0, 0, 1) and (0, 0, 0, -1) both mean no rotation.

struct Cuaternio {
    float q[4] = {1.0f, 0.0f, 0.0f, 0.0f};

    float& operator[](int i) { return q[i]; }
    float operator[](int i) const { return q[i]; }
};

// Vectors of three floats.
void vCero(float v[3]);
void vFija(float v[3], float x, float y, float z);
void vCopia(const float v[3], float destino[3]);
void vSuma(const float a[3], const float b[3], float destino[3]);
void vResta(const float a[3], const float b[3], float destino[3]);
void vEscala(float v[3], float k);
void vCruz(const float a[3], const float b[3], float destino[3]);
float vPunto(const float a[3], const float b[3]);
float vLongitud(const float v[3]);
void vNormaliza(float v[3]);

// The rotation that drags the point p1 to p2 on the trackball; points in
// normalised window coordinates (-1 to 1). Equal points give no rotation.
void trackball(Cuaternio& q, float p1x, float p1y, float p2x, float p2y);
// Height of the point (x, y) on the sphere of radius r, or on the hyperbolic
// sheet that continues it outside.
float proyectaEnEsfera(float r, float x, float y);
// The rotation of `angulo` radians about the axis (normalised here).
void ejeACuaternio(float eje[3], float angulo, Cuaternio& q);
// The single rotation equivalent to q2 followed by q1 (the canvas passes the
// new step as q1). destino may be q2. Every 98th call renormalises the
// result by its sum of squares, as the published algorithm does.
void sumaCuaternios(const Cuaternio& q1, const Cuaternio& q2, Cuaternio& destino);
// Divides the four components by their sum of squares.
void normalizaCuaternio(Cuaternio& q);
// Sixteen floats in the order glMultMatrixf reads them.
void construyeMatrizRotacion(float m[16], const Cuaternio& q);
// The quaternion of three angles in degrees, stored as (x, y, z, w).
void angulosACuaternio(Cuaternio& q, float a, float b, float c);
