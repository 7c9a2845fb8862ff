#pragma once
// The drawing of an axis as CAD figures, rebuilt whole whenever the axis
// changes: the elements coloured by kind on the layer "Eje", the stationing
// marks on "Marcas cortas", "Marcas largas" and "Puntos singulares", and a
// circle of radius 5 at every tangency error on "Errores tangencia". Every
// figure is placed relative to the centre of the axis's extent (the drawing
// origin), which the rebuild returns so the canvas can add it back. The
// display settings are handed in by the caller (the window reads them from
// the program's configuration).

#include "cad/color.h"
#include "editors/axis/nucleo/config_vista_eje.h"
#include "roadlib/punto3d.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ContenedorFiguras;
class Eje;
namespace cad {
class Polilinea;
}

struct DibujoEje {
    ConfigVistaEje config;
    std::string nombreCapa;  // "Eje", translated
    bool dinamica;           // marks sized in screen pixels (the settings' AcotacionDinamica)
    ColorRGBA colorRecta;
    ColorRGBA colorCurva;
    ColorRGBA colorClotoide;

    // Takes the display settings and sets the annotation style from them.
    explicit DibujoEje(const ConfigVistaEje& config);

    // The extent of the axis between its first and last station. An axis
    // with no drawable length (a new window's single vertex) gives the first
    // vertex's point, or the origin for an empty axis: always finite.
    void calculaLimites(const Eje* eje, Punto3D& min, Punto3D& max) const;
    void dibujaMarcas(Eje* eje, ContenedorFiguras* contenedor, const Punto3D& centro) const;
    void dibujaElementos(const Eje* eje, ContenedorFiguras* contenedor, const Punto3D& centro) const;
    // The polylines of the elements in world coordinates, coloured by kind:
    // a curve or clothoid by its points every metre, a straight by its ends.
    std::vector<std::unique_ptr<cad::Polilinea>> muestreaElementos(const Eje* eje) const;
    // Puts polylines made by muestreaElementos on the axis layer, moved by -centre.
    void insertaElementos(std::vector<std::unique_ptr<cad::Polilinea>> polilineas, ContenedorFiguras* contenedor,
                          const Punto3D& centro) const;
    void dibujaErroresTangencia(const Eje* eje, ContenedorFiguras* contenedor, const Punto3D& centro) const;
};

// Empties the container and draws the whole axis into it with the display
// settings; hidden layers stay hidden by name. `aGL`, when given, turns the
// figures into their on-screen form before the layers are hidden again.
// Returns the drawing origin.
Punto3D redibujaEje(Eje& eje, ContenedorFiguras& contenedor, const ConfigVistaEje& config,
                    const std::function<void(ContenedorFiguras&)>& aGL = {});
