#pragma once
// The plug-in's working polyline: vertices with bulges, the drawing
// attributes (layer, linetype, colour) and the name of the drawing entity it
// was read from or last drawn as. Its vertices are the plug-in's container
// of polyline vertices. Tunnel outlines, measured profiles and
// theoretical sections are these polylines. Reading one from an entity and
// drawing it are the part of the toolkit over the host.
#include "tunnel/comun/geometria.h"
#include "tunnel/comun/vector.h"

#include <cstddef>
#include <cstdint>

namespace galerix {

// A list of polyline vertices (the plug-in's container).
using ListaVertices = Vector<VerticePolilinea>;

// Bytes of a layer or linetype name (256 characters in UTF-8).
constexpr size_t TAM_NOMBRE_POLILINEA = 4 * 256;

class Polilinea : public ListaVertices {
public:
    Polilinea();
    // Copies vertices, closed flag, colour, layer and linetype; not the entity.
    Polilinea(const Polilinea& otra);
    // Copies the entity's name too.
    Polilinea& operator=(const Polilinea& otra);
    virtual ~Polilinea();

    // Appends unless the vertex lies within 0.001 in plan of the last or the
    // second-last vertex: the new index, or -1.
    int anadeVertice(const VerticePolilinea& v);
    // True with fewer than 2 vertices or when the ends meet within 0.001.
    bool esCerrada() const;
    // Closes it with a copy of the first vertex; whether it did.
    bool cierra();
    double calculaArea() const;
    bool contienePunto(const Coordenadas p) const;
    // -1 when the point 0.1 to the right of the middle of the first segment
    // lies inside, else 1.
    int calculaSentido() const;
    // Replaces every bulged segment by points along its arc at most
    // `longitudMaxima` apart; the number of points the arcs gave (0 and no
    // change for a length of 0 or less).
    int discretizaArcos(double longitudMaxima);
    // Inserts points every `paso` along the straight segments; how many
    // (0 and no change for a step of 0 or less).
    int densifica(double paso);

    // The drawing entity's name (two zeros: none).
    const int64_t* getEntidad() const { return entidad_; }
    void setEntidad(const int64_t entidad[2]);
    bool getCerrada() const { return cerrada_ != 0; }
    void setCerrada(bool cerrada) { cerrada_ = cerrada ? 1 : 0; }
    int getColor() const { return color_; }
    void setColor(int c) { color_ = c; }
    const char* getCapa() const { return capa_; }
    void setCapa(const char* capa);
    const char* getTipoLinea() const { return tipoLinea_; }
    void setTipoLinea(const char* tipoLinea);

private:
    int64_t entidad_[2] = {0, 0};
    int cerrada_ = 0;
    int color_ = 256;
    char capa_[TAM_NOMBRE_POLILINEA] = {};
    char tipoLinea_[TAM_NOMBRE_POLILINEA] = {};
};

}  // namespace galerix
