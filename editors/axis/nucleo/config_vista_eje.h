#pragma once
// The axis editor's display settings, stored in the program's configuration
// under the group "/eje": intervals, sizes and text flags of the three kinds
// of stationing mark (short marks, long marks, singular points), whether the
// marks are sized in screen pixels ("dynamic") or in drawing units, and the
// colours of the axis by element kind.
//
// Stored forms: reals as "%g" texts, integers as integer entries, the flag
// as 0 or 1, colours as "#RRGGBB". Missing keys keep the value held.

#include "cad/color.h"

#include <cstdint>

class wxConfigBase;

// Text-flag word of a mark kind: bit 0 a text is drawn; bit 1 aligned left
// (bit 0 without bit 1: aligned right); bit 3 the text goes inside.
// Alignment: 0 "Sin texto", 1 left, 2 right; position: 0 inside, 1 outside.
int32_t codificaTextoMarca(int alineacion, int posicion);
// A word without bit 0 sets the alignment to 0 and leaves the position.
void decodificaTextoMarca(int32_t texto, int& alineacion, int& posicion);

class ConfigVistaEje {
public:
    // The defaults, then what the program's configuration holds (the global
    // configuration object is created when the program has none yet).
    ConfigVistaEje();

    void restauraDefecto();
    // Both do nothing for a null configuration and restore its current path.
    void leeConfiguracion(wxConfigBase* config);
    void escribeConfiguracion(wxConfigBase* config) const;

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
