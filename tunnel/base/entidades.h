#pragma once
// Drawing entities as the plug-in reads and changes them: the vertices of a
// polyline, line or arc in world coordinates, a wrapper that reads single
// groups of one entity, handles, layer contents, line ends, erasing,
// colour and linetype; and the table of memory blocks of the plug-in.
#include "host/arx.h"
#include "tunnel/comun/polilinea.h"

#include <cstddef>

namespace galerix {

// The vertices of a POLYLINE (2D or 3D), LWPOLYLINE, LINE or ARC in world
// coordinates; a closed polyline repeats its first vertex at the end. The
// list is emptied first; the number of vertices (0 for other entities, and
// for arcs and polylines whose plane is not horizontal).
int leeVerticesEntidad(const ads_name entidad, ListaVertices& vertices);
bool esPolilineaCerrada(const ads_name entidad);
// "POLYLINE" and "LWPOLYLINE", in any case.
bool esTipoPolilinea(const char* tipo);
// 1 when p1 -> p2 turns clockwise about the centre the short way, else -1.
int sentidoArco(const ads_point centro, const ads_point p1, const ads_point p2);
// The entity's handle (group 5); none ends the command with (0,0,42), one
// longer than 18 characters with (0,0,43). `manejador` holds 19 bytes.
void getManejador(const ads_name entidad, char* manejador);
// The text of group 0, or null (a shared buffer).
const char* tipoEntidad(const resbuf* lista);
bool extremosLinea(const ads_name entidad, ads_point inicio, ads_point fin);
// The two ends of a LINE appended to the list as vertices; false (nothing
// appended) when the entity has no ends.
bool anadeExtremosLinea(const ads_name entidad, ListaVertices& vertices);
// Erases every entity of the set and frees it.
void borraSeleccion(const ads_name conjunto);
int asignaColor(const ads_name entidad, int color);
// Sets the linetype when the drawing has it or it loads (cargaTipoLinea);
// otherwise says so on the command line.
void asignaTipoLinea(const ads_name entidad, const char* tipoLinea);

// One drawing entity, read afresh on every question.
class TEntidad {
public:
    explicit TEntidad(const ads_name entidad);
    bool esTipo(const char* tipo) const;
    bool esCirculo() const { return esTipo("CIRCLE"); }
    bool esArco() const { return esTipo("ARC"); }
    bool getPunto(int grupo, ads_point punto) const;
    bool getCentro(ads_point punto) const { return getPunto(10, punto); }
    bool getReal(int grupo, double& valor) const;
    bool getRadio(double& r) const { return getReal(40, r); }
    bool getAnguloInicial(double& a) const { return getReal(50, a); }
    bool getAnguloFinal(double& a) const { return getReal(51, a); }
    // Empty text when the group is missing; tam bytes at most.
    bool getTexto(int grupo, char* texto, size_t tam) const;
    bool getCapa(char* capa, size_t tam) const { return getTexto(8, capa, tam); }
    const int64_t* nombre() const { return nombre_; }

private:
    ads_name nombre_;
};

// The world-coordinate centre, radius and start and end angles (radians,
// counter-clockwise in plan) of an ARC or CIRCLE; false when the entity is
// not one, lacks a group or does not lie in a horizontal plane.
bool leeArcoMundial(const ads_name entidad, ads_point centro, double& radio, double& inicio, double& fin);

// --- memory blocks of the plug-in: at most 250 recorded at a time
void* reservaMemoria(long cuantos, size_t tam);
void liberaMemoria(void* bloque);
// The total of the recorded sizes; -1 once the table has been full.
long totalMemoria();
int bloquesMemoria();

}  // namespace galerix
