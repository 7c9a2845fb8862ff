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
#include "cad/acotacion/acotacion.h"
#include "roadlib/eje.h"
#include "roadlib/punto3d.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ContenedorFiguras;
class Eje;
namespace cad {
class Figura;
class Polilinea;
}

// Turns figures in no layer into their on-screen form: each replaced by its
// counterpart (the figure deleted), or by null when it has none.
using FigurasAPantalla = std::function<void(std::vector<cad::Figura*>&)>;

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
    // `estaciones`, when given (an array of three), receives the station of
    // every figure put on the layers of short marks, long marks and singular
    // points, in layer order; all three are left empty when the marks do not
    // go on those three layers.
    void dibujaMarcas(Eje* eje, ContenedorFiguras* contenedor, const Punto3D& centro,
                      std::vector<double>* estaciones = nullptr) const;
    // The second half of dibujaMarcas: moves the figures that
    // dibujaAcotacionEje made of the whole axis, with the stations it gave
    // in `hechas` (an array of three), into the container.
    // With `aPantalla`, the figures go in their on-screen form.
    void colocaMarcas(ContenedorFiguras* contenedor, const Punto3D& centro, std::vector<double>* hechas,
                      std::vector<double>* estaciones = nullptr, const FigurasAPantalla& aPantalla = {}) const;
    // Sets the axis's annotation settings from the display settings and
    // draws the annotation of the stretch into the annotation container.
    bool dibujaAcotacionEje(Eje* eje, const TramoAcotacion& tramo) const;
    void dibujaElementos(const Eje* eje, ContenedorFiguras* contenedor, const Punto3D& centro) const;
    // The polylines of the elements in world coordinates, coloured by kind:
    // a curve or clothoid by its points every metre, a straight by its ends.
    // Only the elements from primerElemento to before finElementos when given.
    std::vector<std::unique_ptr<cad::Polilinea>> muestreaElementos(const Eje* eje, size_t primerElemento = 0,
                                                                   size_t finElementos = SIZE_MAX) const;
    // Whether element i gets a polyline from muestreaElementos.
    static bool tieneElemento(const Eje& eje, int i);
    // Puts polylines made by muestreaElementos on the axis layer, moved by
    // -centre (in their on-screen form with `aPantalla`).
    void insertaElementos(std::vector<std::unique_ptr<cad::Polilinea>> polilineas, ContenedorFiguras* contenedor,
                          const Punto3D& centro, const FigurasAPantalla& aPantalla = {}) const;
    void dibujaErroresTangencia(const Eje* eje, ContenedorFiguras* contenedor, const Punto3D& centro,
                                const FigurasAPantalla& aPantalla = {}) const;
};

// What a drawing of the axis was made from, and the station of every figure
// of its mark layers: what an edit needs to replace only the figures it
// changed (actualizaDibujoEje).
struct DibujoEjeHecho {
    bool valido = false;
    std::vector<VerticeEje> vertices;
    ConfigVistaEje config;
    Punto3D origen;
    std::vector<double> estaciones[3];  // short marks, long marks, singular points
};

// Empties the container and draws the whole axis into it with the display
// settings; hidden layers stay hidden by name. `aGL`, when given, turns the
// figures into their on-screen form before the layers are hidden again;
// `aPantalla`, when given, turns them as they are put in the container (as
// many at a time as it can be given). Returns the drawing origin: the
// centre of the axis's extent, or `origen` when given. `hecho`, when given,
// records the drawing.
Punto3D redibujaEje(Eje& eje, ContenedorFiguras& contenedor, const ConfigVistaEje& config,
                    const std::function<void(ContenedorFiguras&)>& aGL = {}, DibujoEjeHecho* hecho = nullptr,
                    const Punto3D* origen = nullptr, const FigurasAPantalla& aPantalla = {});

// Brings a drawing made by redibujaEje (and recorded in `hecho`) up to the
// axis as it is now by replacing only what the edit changed: the polylines
// of the elements whose vertices changed and of their neighbours, the marks
// of the stations they span (before and after the edit), and the tangency
// circles; the other figures stay, and the origin is kept. When the edit
// moved the end of the axis as one body (a length, radius or angle changed
// before it: the later vertices moved, turned and shifted in station alike,
// with their shapes kept), the polylines of that end are moved in place,
// the same figures with their points moved, and its marks are made again.
// `aGL`, when given, makes each new figure's on-screen form (the model
// figure is then deleted); it is called on several threads at once.
// `movidas`, when given, receives the figures moved in place, for a caller
// that holds back the figures' change notices while the drawing is brought
// up to date. The figures replaced are deleted, or handed over in
// `retiradas` when given (for a caller that deletes them later), and the
// container's undo history dropped. False, with the drawing untouched, when the edit cannot
// be drawn in place (another vertex count, other settings, a drawing not
// recorded, elements that gain or lose their polyline): draw it whole.
bool actualizaDibujoEje(Eje& eje, ContenedorFiguras& contenedor, const ConfigVistaEje& config, DibujoEjeHecho& hecho,
                        const std::function<cad::Figura*(cad::Figura*)>& aGL = {},
                        std::vector<cad::Figura*>* movidas = nullptr, std::vector<cad::Figura*>* retiradas = nullptr);
