#pragma once
// The axis editor's display settings: intervals, sizes and text flags of the
// three kinds of stationing mark (short marks, long marks, singular points),
// whether the marks are sized in screen pixels ("dynamic") or in drawing
// units, and the colours of the axis by element kind.
//
// The settings are plain values: the windows read them from the program's
// configuration (group "/eje", editors/axis/ui/ajustes_eje.h) and hand them
// to the drawing. Stored forms, one text per key: reals as "%g", integers in
// decimal, the flag as 0 or 1, colours as "#RRGGBB". Missing keys, and
// integers or flags that do not read as such, keep the value held.

#include "appbase/almacen_ajustes.h"
#include "cad/color.h"

#include <cstdint>
#include <string>

// Text-flag word of a mark kind: bit 0 a text is drawn; bit 1 aligned left
// (bit 0 without bit 1: aligned right); bit 3 the text goes inside.
// Alignment: 0 "Sin texto", 1 left, 2 right; position: 0 inside, 1 outside.
int32_t codificaTextoMarca(int alineacion, int posicion);
// A word without bit 0 sets the alignment to 0 and leaves the position.
void decodificaTextoMarca(int32_t texto, int& alineacion, int& posicion);

class ConfigVistaEje {
public:
    // The defaults.
    ConfigVistaEje();

    void restauraDefecto();
    // Every key in its stored order.
    void leeConfiguracion(const AlmacenAjustes& almacen);
    void escribeConfiguracion(AlmacenAjustes& almacen) const;

    double IntervaloMarcaCorta;
    double LongitudMarcaCorta;
    double ProlongacionMarcaCorta;
    int32_t LongitudFijaMarcaCorta;
    int32_t TextoMarcaCorta;
    int32_t AlturaMarcaCortaPixels;
    double AlturaMarcaCorta;

    double IntervaloMarcaLarga;
    double LongitudMarcaLarga;
    double ProlongacionMarcaLarga;
    int32_t LongitudFijaMarcaLarga;
    int32_t TextoMarcaLarga;
    int32_t AlturaMarcaLargaPixels;
    double AlturaMarcaLarga;

    double LongitudPuntoSingular;
    double ProlongacionPuntoSingular;
    int32_t LongitudFijaPuntoSingular;
    int32_t TextoPuntoSingular;
    int32_t AlturaPuntoSingularPixels;
    double AlturaPuntoSingular;

    bool AcotacionDinamica;

    ColorRGBA Color;
    ColorRGBA ColorMarcaCorta;
    ColorRGBA ColorMarcaLarga;
    ColorRGBA ColorPuntoSingular;
    ColorRGBA ColorRecta;
    ColorRGBA ColorCurva;
    ColorRGBA ColorClotoide;
};
