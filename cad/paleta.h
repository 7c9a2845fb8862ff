#pragma once
// The CAD colour-index palette (the AutoCAD Color Index, ACI): 256 RGB
// entries. Index 0 to 9 are the basic colours and two greys; 10 to 249 are 24
// hues in groups of ten (five brightness levels, each a full colour followed
// by its pale variant); 250 to 255 are greys. The table itself is colorACI
// (cad/color.h), which the DXF writer uses too, so a figure exported by index
// keeps its screen colour.

#include "cad/color.h"

#include <cstdint>

namespace cad {

struct ColorPaleta {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

// Entry `indice` of the palette; callers pass 0 <= indice <= 255 (see
// esIndicePaleta).
const ColorPaleta& getColorPaleta(int indice);

// The entry as a packed colour with alpha 255.
ColorRGBA colorPaleta(int indice);

constexpr bool esIndicePaleta(int indice) { return indice >= 0 && indice <= 255; }

// Colour-index values outside the palette.
constexpr int32_t INDICE_POR_CAPA = 256;
constexpr int32_t INDICE_EXPLICITO = 257;

}  // namespace cad
