#pragma once
// Shared helpers of the road geometry: azimuth and angle arithmetic, plane
// geometry on points and lines, small numeric utilities, file wrappers, the
// short text lookup and the message hook.
//
// Azimuths are in gon (400 per turn) clockwise from north (+Y): the direction
// of azimuth a is (sin a, cos a). Mathematical angles are radians
// counter-clockwise from +X. Most helpers use only X and Y. They use the
// rounded angle constants the axis files were made with (roadlib/angulos.h);
// do not replace them by exact values.

#include "roadlib/angulos.h"
#include "roadlib/punto3d.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace geo {
constexpr double TOLERANCIA = 0.001;
}  // namespace geo

// Signs, angles and azimuths (the first two inline: the point of an axis
// calls them several times).
// -1 below -0.001, +1 above 0.001, else 0.
inline int calculaSigno(double v) { return v < -geo::TOLERANCIA ? -1 : v > geo::TOLERANCIA ? 1 : 0; }
// Into [0, 400); above 399.99995 gives 0.
inline double normalizaAzimut(double a) {
    if (!std::isfinite(a))
        return a;
    if (std::fabs(a) > 1e6)
        a = std::fmod(a, 400.0);  // the loops below would take too long
    while (a < 0.0)
        a += 400.0;
    while (a > 400.0)
        a -= 400.0;
    if (a > 399.99995)
        a = 0.0;
    return a;
}
double calculaAzimut(const Punto3D& a, const Punto3D& b);   // gon, with 0.001 dead bands
double azimutRadianes(const Punto3D& a, const Punto3D& b);  // atan2(dx, dy) in [0, 2pi)
double normalizaRadianes(double r);                         // one step of +-2pi only
double diferenciaAngulos(double a, double b);               // radians; small across north
double anguloMatematico(const Punto3D& a, const Punto3D& b);
double anguloEntrePuntos(const Punto3D& a, const Punto3D& b);  // in (0, 2pi]
Punto3D puntoPolar(const Punto3D& p, double distancia, double azimut);
bool azimutsIguales(double a, double b, double tol);
bool azimutsOpuestos(double a, double b, double tol);

// Points.
void anulaPunto(Punto3D& p);
void sumaPunto(Punto3D& p, const Punto3D& q);
void restaPunto(Punto3D& p, const Punto3D& q);
bool puntosIguales(const Punto3D& p, const Punto3D& q);  // X and Y within 0.001
Punto3D puntoMedio(const Punto3D& p, const Punto3D& q);
Punto3D interpolaPunto(const Punto3D& p, const Punto3D& q, double t);

// Lines through two points, in the plane.
double cociente(double a, double b);  // a divisor below 0.001 in size becomes 0: not finite
double pendiente(const Punto3D& a, const Punto3D& b);
// Slope and intercept; false when the slope is not finite (a vertical line).
bool ecuacionRecta(const Punto3D& a, const Punto3D& b, double& m, double& n);
double distanciaARecta(const Punto3D& a, const Punto3D& b, const Punto3D& p);
bool estaEnRecta(const Punto3D& a, const Punto3D& b, const Punto3D& p);
bool estaEnRectaTol(const Punto3D& a, const Punto3D& b, const Punto3D& p, double tol);
bool estaEntre(double a, double x, double b, double tol);
void ordenaValores(double& a, double& b);  // afterwards a <= b
bool estaEnSegmento(const Punto3D& a, const Punto3D& b, const Punto3D& p);
bool estaEnSegmentoTol(const Punto3D& a, const Punto3D& b, const Punto3D& p, double tol);
double parametroEnSegmento(const Punto3D& a, const Punto3D& b, const Punto3D& p);
bool interseccionRectas(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2, Punto3D& corte);
bool interseccionSegmentos(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2, Punto3D& corte,
                           bool compruebaA, bool compruebaB);
// Moves the segment sideways by |d| (positive d to the right of a -> b).
void desplazaSegmento(Punto3D& a, Punto3D& b, double d);
// p + d1 to the left of the azimuth and p + d2 to its right.
void puntosPerpendiculares(const Punto3D& p, double azimut, double d1, double d2, Punto3D& izquierda, Punto3D& derecha);
int ladoPunto(const Punto3D& a, const Punto3D& b, const Punto3D& p);  // +1 right, -1 left, 0 on
Punto3D piePerpendicular(const Punto3D& a, const Punto3D& b, const Punto3D& p);
// Intersection in the XY plane of the segments a1-a2 and b1-b2: 0 when they do
// not meet, 2 when they are parallel, 1 with the point written (its z taken
// along a1-a2).
int intersecaSegmentosPlano(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2,
                            Punto3D& resultado);

// Numbers.
double redondea(double v, int decimales);
double calculaSiguienteMultiplo(double origen, double valor, double paso);
void intercambiaReales(double& a, double& b);
void intercambiaEnteros(int& a, int& b);

// The local frame of an angle in radians.
class SistemaLocal {
public:
    explicit SistemaLocal(double theta);
    Punto3D transforma(const Punto3D& p) const;

    Punto3D origen;
    double fila1[3];
    double fila2[3];
};

// Empty polymorphic base of the alignment elements.
class TEntidad {
public:
    virtual ~TEntidad() = default;
};

// Files ("r" and "w", text mode) and temporary arrays.
FILE* abreFicheroLectura(const char* ruta);
FILE* abreFicheroEscritura(const char* ruta);
void cierraFichero(FILE* f);
void* reservaTemporal(size_t n, size_t tamano);
void liberaTemporal(void* p);

// The file name without drive, folders ('/' or '\\') and extension. The text
// lives in one shared buffer that the next call overwrites.
const char* getNombreBase(const char* ruta);

// The library's fixed texts: module 1, group 71 holds the element labels;
// every other triple gives "AAA".
const char* getTexto(int modulo, int grupo, int indice);

// The program-wide message hook (none by default).
using FuncionMensaje = void (*)(const char* texto);
void setFuncionMensaje(FuncionMensaje f);
FuncionMensaje getFuncionMensaje();
void notificaMensaje(const char* texto);
bool notificaError(const char* texto);  // notifies, then answers false
