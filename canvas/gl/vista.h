#pragma once
// The arithmetic of a canvas's view, without GL: the projection and modelview
// matrices of each mode, the conversion of points between the world and the
// window both ways (as gluProject and gluUnProject do), the widening of the
// window to the viewport's aspect, zoom about the window's centre, the size
// of a pixel, the scroll-bar mapping and its inverse, and snapping.
//
// Window points have y counted upward from the bottom of the viewport, as GL
// counts them. The window rectangles are in eye units relative to the view
// centre.

#include "canvas/gl/cuaternio.h"
#include "roadlib/punto3d.h"

enum ModoVista : int { MODO_PLANTA = 0, MODO_PERSPECTIVA = 1, MODO_ORTOGONAL = 2 };

// A viewport in window pixels; empty when x0 > x1 or y0 > y1.
struct Viewport {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool vacio() const { return x0 > x1 || y0 > y1; }
    int ancho() const { return vacio() ? 0 : x1 - x0; }
    int alto() const { return vacio() ? 0 : y1 - y0; }
};

// A 4 x 4 matrix in GL's column order (element (fila, columna) at
// m[columna * 4 + fila]).
struct Matriz4 {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

Matriz4 multiplica(const Matriz4& a, const Matriz4& b);
Matriz4 matrizOrtogonal(double izq, double der, double abajo, double arriba, double cerca, double lejos);
Matriz4 matrizPerspectiva(double grados, double aspecto, double cerca, double lejos);
Matriz4 matrizTraslacion(double x, double y, double z);
Matriz4 matrizRotacion(const Cuaternio& q);

// World point to window point (x, y and depth 0 to 1); false when the point
// has no image (w = 0).
bool proyecta(const Punto3D& p, const Matriz4& vista, const Matriz4& proyeccion, const int viewport[4],
              Punto3D& ventana);
// Window point (x, y, depth) to world point; false for a singular matrix.
bool desproyecta(double x, double y, double z, const Matriz4& vista, const Matriz4& proyeccion, const int viewport[4],
                 Punto3D& mundo);

// Widens the window to the viewport's aspect a = ancho / alto, about 0 (not
// about the window's centre): a < 1 divides ymin and ymax by a, a > 1
// multiplies xmin and xmax by a. An empty viewport leaves it unchanged.
void ajustaAspecto(Rectangulo& ventana, int ancho, int alto);
// Scales the window about its centre; f < 1 zooms in.
void escalaVentana(Rectangulo& ventana, double f);
// Whether a zoom factor can be applied without collapsing the view.
bool factorZoomValido(double f);
// World units per pixel: the larger of width / ancho and height / alto of the
// window; a dimension of an invalid rectangle or of an empty viewport counts 0.
double tamanoPixel(const Rectangulo& ventana, int ancho, int alto);

// The projection of each mode: orthographic over the effective window (depth
// -5000 to 5000) in modes 0 and 2; gluPerspective in mode 1.
Matriz4 matrizProyeccionModo(int modo, const Rectangulo& efectiva, int ancho, int alto, double fov, double cerca,
                             double lejos);
// The modelview of each mode: rotation by the quaternion in modes 1 and 2,
// then the translation by minus the view centre. In the grade-line variant
// (centroEnOjo) mode 2 keeps the centre in eye coordinates: the scene turns
// about the world origin and is then shifted by minus the centre.
Matriz4 matrizVistaModo(int modo, const Cuaternio& q, const Punto3D& centro, bool centroEnOjo = false);

// One scroll bar: position, thumb and range.
struct BarraDesplazamiento {
    int posicion = 0;
    int pulgar = 0;
    int rango = 0;
};
constexpr int RANGO_BARRAS = 10000;

// The two bars of the plan view for the drawing extents E, the effective
// window W and the view centre. Invalid extents, or extents of zero width or
// height, give bars of (0, 0, 0), as a fixed view has.
void calculaBarras(const Rectangulo& extension, const Rectangulo& efectiva, const Punto3D& centro,
                   BarraDesplazamiento& horizontal, BarraDesplazamiento& vertical);
// The inverse of calculaBarras: the view centre coordinate for a new position
// of a bar (horizontal: x; vertical: y, measured from the top). False, and
// nothing computed, when the window is at least as wide (high) as the
// drawing or the extents are unusable (either side of no size).
bool centroDesdeBarra(bool horizontal, int posicion, const Rectangulo& extension, const Rectangulo& efectiva,
                      double& coordenada);

// A snap step that can be used: zero, negative and non-finite steps give 1.0.
double pasoAjusteValido(double paso);
// v rounded to the nearest multiple of the step (made valid first).
double ajustaAPaso(double v, double paso);
