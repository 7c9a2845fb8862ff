#pragma once
// Plane geometry of the plug-in: azimuths in grads (400 a turn, clockwise
// from +y), polar points, arcs of bulged polyline segments, circles through
// three points, line and segment intersections, point in polygon, boxes,
// areas, interpolation and rounding. Free functions without state. Points are
// three doubles; most functions look at x and y and give z = 0 to the points
// they make. Grads and radians convert with the ten-digit value of pi.
#include "host/codigos.h"

namespace galerix {

// A vertex of a polyline: position, bulge (the tangent of a quarter of the
// arc's included angle, positive for an arc turning counter-clockwise to the
// next vertex, 0 for a straight segment) and a flag. A new vertex is zeros.
struct VerticePolilinea {
    double x = 0, y = 0, z = 0;
    double curvatura = 0;
    int bandera = 0;
};

// Two points closer than this in x and in y are the same point.
constexpr double TOLERANCIA_PLANO = 0.001;

// --- azimuths and angles
double calculaAzimut(const ads_point p, const ads_point q);
// Into [0, 400), a value above 399.99995 becomes 0; a NaN or infinite angle 0.
double normalizaGrados(double a);
double calculaAzimutRadianes(const ads_point p, const ads_point q);
double normalizaRadianes(double a);
double diferenciaAngulos(double a, double b);
// 1 when r lies to the right (clockwise) of the direction p -> q, -1 to the left, 0 on it.
int calculaLado(const ads_point p, const ads_point q, const ads_point r);

// --- points
void calculaPuntoPolar(const ads_point origen, double distancia, double azimut, ads_point resultado);
void calculaPuntosLaterales(const ads_point punto, double azimut, double distIzquierda, double distDerecha,
                            ads_point izquierdo, ads_point derecho);
void puntoMedio(const ads_point a, const ads_point b, ads_point resultado);
void interpolaPunto(const ads_point a, const ads_point b, double t, ads_point resultado);
void restaPunto(ads_point a, const ads_point b);
void sumaPunto(ads_point a, const ads_point b);
bool mismoPunto2D(const ads_point a, const ads_point b);
// Nothing for n = 0.
void calculaLimites(int n, const ads_point* puntos, ads_point minimo, ads_point maximo);
bool puntoEnCaja(const ads_point esquinaA, const ads_point punto, const ads_point esquinaB);

// --- arcs of polyline segments (vertex v with its bulge, next point p)
double calculaFlecha(const VerticePolilinea& v, const VerticePolilinea& p);
bool calculaArcoSegmento(const VerticePolilinea& v, const VerticePolilinea& p, ads_point centro, double& radio,
                         double& azimutV, double& azimutP);
// The circle through three points; false only when they are collinear
// (determinant below 0.0001 in absolute value).
bool calculaArcoTresPuntos(const ads_point p1, const ads_point p2, const ads_point p3, ads_point centro, double& radio,
                           double& azimut1, double& azimut2);
// The same, failing only when the determinant is exactly zero.
bool calculaArcoTresPuntosExacto(const ads_point p1, const ads_point p2, const ads_point p3, ads_point centro,
                                 double& radio, double& azimut1, double& azimut2);
double calculaLongitudSegmento(const VerticePolilinea& v, const VerticePolilinea& p);

// --- lines
bool puntoEnRecta(const ads_point p, const ads_point q, const ads_point punto);
bool puntoEnSegmento(const ads_point p, const ads_point q, const ads_point punto);
// A shared end point, else the intersection of the two lines; with the flags
// the point must lie on the first and/or the second segment.
bool intersecaSegmentos(const ads_point p1, const ads_point p2, const ads_point q1, const ads_point q2,
                        bool primeroSegmento, bool segundoSegmento, ads_point resultado);
bool puntoEnPoligono(int n, const ads_point* vertices, const ads_point punto);

// --- areas of closed outlines, bulges included (closed form)
double calculaAreaPoligono(int n, const ads_point* puntos, const double* curvaturas);
double calculaAreaVertices(int n, const VerticePolilinea* vertices);

// --- numbers
double interpolaLineal(double x1, double x2, double y1, double y2, double x);
int getSigno(double x);
void ordenaPar(double a, double b, double& menor, double& mayor);
bool estaEntre(double valor, double bajo, double alto);
bool estaEntreConTolerancia(double a, double valor, double b, double tolerancia);
bool resuelveCuadratica(double a, double b, double c, double& r1, double& r2);
double redondea(double x, int n);
double buscaValorRejilla(double origen, double valor, double paso);
void intercambia(double& a, double& b);
void intercambiaEnteros(int& a, int& b);
int comparaReales(double a, double b);

}  // namespace galerix
