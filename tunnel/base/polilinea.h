#pragma once
// The plug-in's working polyline: vertices with bulges, the drawing
// attributes (layer, linetype, colour) and the name of the drawing entity it
// was read from or last drawn as. Its vertices are the plug-in's container
// of polyline vertices. Tunnel outlines, measured profiles and
// theoretical sections are these polylines.
#include "tunnel/base/entidades.h"

namespace galerix {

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
    bool contienePunto(const ads_point p) const;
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
    // Writes it into the drawing (2D at its elevation when flat, else 3D),
    // replacing the entity it came from once the new one is complete: 0 with
    // fewer than 2 vertices, else 1.
    int dibuja();

    // Fill it from an entity of that kind; false for another kind or no vertex.
    bool leePolilinea(const ads_name entidad);
    bool leeLinea(const ads_name entidad);
    bool leeArco(const ads_name entidad);
    bool leeCirculo(const ads_name entidad);

    const int64_t* getEntidad() const { return entidad_; }
    void setEntidad(const ads_name e);
    bool getCerrada() const { return cerrada_ != 0; }
    int getColor() const { return color_; }
    void setColor(int c) { color_ = c; }
    const char* getCapa() const { return capa_; }
    void setCapa(const char* capa);
    const char* getTipoLinea() const { return tipoLinea_; }
    void setTipoLinea(const char* tipoLinea);

private:
    bool leeAtributos(const ads_name entidad, const char* tipo, bool exigeCapa);

    ads_name entidad_ = {0, 0};
    int cerrada_ = 0;
    int color_ = 256;
    char capa_[TAM_NOMBRE_POLILINEA] = {};
    char tipoLinea_[TAM_NOMBRE_POLILINEA] = {};
};

}  // namespace galerix
