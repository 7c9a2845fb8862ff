#pragma once
// Small GL services shared by the canvas, the renderers and the tools: the
// 9 x 9 marker bitmaps, a rectangle in window pixels, the vertices of a
// circle, and conversions between world and window points with the matrices
// and viewport current in GL (the caller makes the canvas's context current
// and loads its view first). Window points have y counted from the bottom.

#include "roadlib/punto3d.h"

#include <cstddef>
#include <utility>
#include <vector>
#include <cstdint>

constexpr int NUM_MARCADORES = 13;
constexpr int LADO_MARCADOR = 9;

// The 18 bytes of a marker: nine rows from the bottom up, two bytes each,
// whose nine most significant bits are the pixels from left to right. An
// index outside 0 to 12 gives the empty marker 0.
const uint8_t* bitmapMarcador(int indice);

// Draws the marker centred on the point in the current colour; the raster
// position does not move. Index 0 and indices outside the table draw nothing.
void dibujaMarcador(const Punto3D& p, int indice);

// A rectangle in window pixels over the scene: filled (one pixel in from the
// lower and left edges) in the current colour when asked, then its outline in
// white with alpha 0, in the current line stipple.
void dibujaRectangulo(int x0, int y0, int x1, int y1, bool relleno);

// Emits glVertex3f for the angles 0, 2π/n, 2·2π/n, ... (accumulated by
// repeated addition) while below 2π: (cx + r·sin θ, cy − r·cos θ, 0). With
// n = 64 that is 65 vertices, the last one closing the circle.
void verticesCirculo(const Punto3D& centro, float radio, int n);
// The number of vertices verticesCirculo emits.
int cuentaVerticesCirculo(int n);

// Sends the points as one primitive of the GL mode (GL_LINE_STRIP...) from
// their array in one call, not one call per vertex: what a long profile
// needs of the software GL. The GL rounds the coordinates to float as
// glVertex3f of the rounded values would have them. Client state is kept.
void emiteVertices(unsigned modo, const Punto3D* puntos, size_t n);
// The same for each range (first vertex, count) of the array, in order.
void emiteTramos(unsigned modo, const Punto3D* puntos, const std::vector<std::pair<size_t, size_t>>& tramos);

// Window x, y and depth of a world point.
void proyectaPunto(Punto3D& ventana, const Punto3D& p);
// The world point of a window point; with leeProfundidad the depth is read
// back from the depth buffer at that pixel first.
void desproyectaPunto(Punto3D& mundo, double x, double y, double z, bool leeProfundidad);
// The world point at the centre of the viewport (mean of the near and far
// unprojections).
void centroVista(Punto3D& centro);
// The visible world window, the viewport shrunk by the margin in pixels.
void limitesVentana(Rectangulo& ventana, int margen);
// v turned by the rotation part of the current modelview.
void rotaVector(Punto3D& resultado, const Punto3D& v);
// The eye-space box of the world box [min, max].
void limitesEnVista(const Punto3D& min, const Punto3D& max, Punto3D& minVista, Punto3D& maxVista);
// p with the coordinate along which it differs least from q set to 0.
void anulaEjeMenor(Punto3D& resultado, const Punto3D& p, const Punto3D& q);
