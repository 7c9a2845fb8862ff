#pragma once
// Plane geometry of the plug-in: azimuths in grads (400 a turn, clockwise
// from +y), polar points, arcs of bulged polyline segments, circles through
// three points, line and segment intersections, point in polygon, boxes,
// areas, interpolation and rounding. Free functions without state. Points are
// three doubles; most functions look at x and y and give z = 0 to the points
// they make. Grads and radians convert with the ten-digit value of pi.
namespace galerix {

// A point: x, y and z (the host's points are the same three doubles).
using Coordenadas = double[3];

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
double calculaAzimut(const Coordenadas p, const Coordenadas q);
// Into [0, 400), a value above 399.99995 becomes 0; a NaN or infinite angle 0.
double normalizaGrados(double a);
double calculaAzimutRadianes(const Coordenadas p, const Coordenadas q);
double normalizaRadianes(double a);
double diferenciaAngulos(double a, double b);
// 1 when r lies to the right (clockwise) of the direction p -> q, -1 to the left, 0 on it.
int calculaLado(const Coordenadas p, const Coordenadas q, const Coordenadas r);

// --- points
void calculaPuntoPolar(const Coordenadas origen, double distancia, double azimut, Coordenadas resultado);
void calculaPuntosLaterales(const Coordenadas punto, double azimut, double distIzquierda, double distDerecha,
                            Coordenadas izquierdo, Coordenadas derecho);
void puntoMedio(const Coordenadas a, const Coordenadas b, Coordenadas resultado);
void interpolaPunto(const Coordenadas a, const Coordenadas b, double t, Coordenadas resultado);
void restaPunto(Coordenadas a, const Coordenadas b);
void sumaPunto(Coordenadas a, const Coordenadas b);
bool mismoPunto2D(const Coordenadas a, const Coordenadas b);
// Nothing for n = 0.
void calculaLimites(int n, const Coordenadas* puntos, Coordenadas minimo, Coordenadas maximo);
bool puntoEnCaja(const Coordenadas esquinaA, const Coordenadas punto, const Coordenadas esquinaB);

// --- arcs of polyline segments (vertex v with its bulge, next point p)
double calculaFlecha(const VerticePolilinea& v, const VerticePolilinea& p);
bool calculaArcoSegmento(const VerticePolilinea& v, const VerticePolilinea& p, Coordenadas centro, double& radio,
                         double& azimutV, double& azimutP);
// The circle through three points; false only when they are collinear
// (determinant below 0.0001 in absolute value).
bool calculaArcoTresPuntos(const Coordenadas p1, const Coordenadas p2, const Coordenadas p3, Coordenadas centro,
                           double& radio, double& azimut1, double& azimut2);
// The same, failing only when the determinant is exactly zero.
bool calculaArcoTresPuntosExacto(const Coordenadas p1, const Coordenadas p2, const Coordenadas p3, Coordenadas centro,
                                 double& radio, double& azimut1, double& azimut2);
double calculaLongitudSegmento(const VerticePolilinea& v, const VerticePolilinea& p);

// --- lines
bool puntoEnRecta(const Coordenadas p, const Coordenadas q, const Coordenadas punto);
bool puntoEnSegmento(const Coordenadas p, const Coordenadas q, const Coordenadas punto);
// A shared end point, else the intersection of the two lines; with the flags
// the point must lie on the first and/or the second segment.
bool intersecaSegmentos(const Coordenadas p1, const Coordenadas p2, const Coordenadas q1, const Coordenadas q2,
                        bool primeroSegmento, bool segundoSegmento, Coordenadas resultado);
bool puntoEnPoligono(int n, const Coordenadas* vertices, const Coordenadas punto);

// --- areas of closed outlines, bulges included (closed form)
double calculaAreaPoligono(int n, const Coordenadas* puntos, const double* curvaturas);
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
