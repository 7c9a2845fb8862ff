#pragma once
// The grade-line editor's display settings (group "/rasante" of the
// program's configuration): the mark intervals, the colours of the profile's
// layers, the label heights in screen pixels (the canvas) and in drawing
// units (the DXF export), the line width and the text height of the DXF
// band.
//
// The record is plain values; the windows read it from the program's
// configuration (editors/gradeline/ui/ajustes_rasante.h) and hand it to the
// drawing. Stored forms, one text per key: reals in C-locale decimal,
// integers in decimal, colours as "#RRGGBB". A missing key keeps its field;
// a real or an integer that does not read as one keeps it too.

#include "appbase/almacen_ajustes.h"
#include "cad/color.h"

#include <cstdint>
#include <string>

// Where the settings' texts are kept, key by key.
using AlmacenVistaRasante = AlmacenAjustes;

class ConfigVistaRasante {
public:
    // The defaults.
    ConfigVistaRasante();

    void restauraDefecto();
    // Every key, in the stored order (colours first, then the intervals,
    // the pixel heights, the heights, the line width and the text height).
    void leeConfiguracion(const AlmacenVistaRasante& almacen);
    void escribeConfiguracion(AlmacenVistaRasante& almacen) const;
    // Every value the same (a value that is not a number equals none).
    bool operator==(const ConfigVistaRasante& otra) const;
    bool operator!=(const ConfigVistaRasante& otra) const { return !(*this == otra); }

    double IntervaloMarcaCorta;
    double IntervaloMarcaLarga;
    ColorRGBA Color;
    ColorRGBA ColorPrevia;
    ColorRGBA ColorRelleno;
    ColorRGBA ColorGuitarra;
    ColorRGBA ColorMarcaCorta;
    ColorRGBA ColorMarcaLarga;
    ColorRGBA ColorPuntoSingular;
    int32_t AlturaPuntoSingularPixels;
    int32_t AlturaMarcaCortaPixels;
    int32_t AlturaMarcaLargaPixels;
    double AlturaPuntoSingular;
    double AlturaMarcaCorta;
    double AlturaMarcaLarga;
    double GrosorRasante;
    double AlturaTexto;
};

// The smallest mark interval that draws marks: a smaller one (or one that is
// not a finite number) draws none of its kind.
constexpr double kIntervaloMinimoMarcas = 0.001;
// The most marks of one kind that a drawing makes: a kind that would make
// more is left out.
constexpr double kMaximoMarcas = 1.0e6;

// The line width as stored: below 1 (or not a number) 1, above 4 4.
double limitaGrosorRasante(double grosor);
