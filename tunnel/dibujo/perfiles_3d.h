#pragma once
// The surveyed points and the measured profiles drawn in three dimensions:
// the points as POINT entities at their coordinates on their own layer, the
// profiles as 3D polylines through their points in order.
#include "tunnel/model/perfiles_medidos.h"
#include "tunnel/base/polilinea.h"

namespace galerix {

// Bits of the element word of the 3D drawing.
constexpr int DIBUJA3D_PUNTOS_MEDIDOS = 1;
constexpr int DIBUJA3D_PERFILES_MEDIDOS = 2;
constexpr int DIBUJA3D_LINEAS_MEDIDAS = 4;
constexpr int DIBUJA3D_PUNTOS_TEORICOS = 8;
constexpr int DIBUJA3D_PERFILES_TEORICOS = 16;
constexpr int DIBUJA3D_LINEAS_TEORICAS = 32;

constexpr const char* CAPA_PUNTOS3D_MEDIDOS = "PUNTOS3D_MEDIDOS";

// With the points bit and at least one point: empties the layer of the 3D
// points (created with colour 2 when missing, made current) and writes a
// POINT at every point whose chainage lies in [a, b] (none when b < a), with
// the progress meter and a look for the user's cancel at each point.
void dibujaPuntosMedidos3D(const PuntosPerfil& puntos, double a, double b, int banderas);
// The mean chainage of the points; 0 for none.
double getPKMedioPuntos(const PuntosPerfil& puntos);
// Appends the vertex unless it lies within 0.001 in x, y and z of the last
// or the second-last one: the new index, or -1.
int anadeVertice3D(Polilinea& pl, double x, double y, double z);
// Writes the polyline as a 3D polyline on the layer (null: the current
// one), closed when its ends meet within 0.001 in space: 0 with fewer than
// two vertices, else 1.
int dibujaPolilinea3D(const Polilinea& pl, const char* capa);
// The polyline through the points' coordinates in order (a point within
// 0.001 in space of the last or second-last vertex is left out: points one
// above the other on a wall are kept); written on the current layer with
// the measured-profiles bit. The vertices kept.
int dibujaPerfilMedido3D(const PuntosPerfil& puntos, int banderas);

}  // namespace galerix
