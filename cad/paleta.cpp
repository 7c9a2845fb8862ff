/*
 * Serves palette lookups from a 256-entry RGB table filled from colorACI, while the packed form
 * asks colorACI directly; getColorPaleta does not check the index.
 */
#include "cad/paleta.h"

#include "cad/color.h"

#include <array>

namespace cad {

namespace {

const std::array<ColorPaleta, 256>& paleta() {
    // Built on the first call and then shared by later ones.
    static const std::array<ColorPaleta, 256> tabla = [] {
        std::array<ColorPaleta, 256> p{};
        for (int i = 0; i < 256; ++i) {
            const ColorRGBA c = colorACI(i);
            p[static_cast<size_t>(i)] = {c.getR(), c.getG(), c.getB()};
        }
        return p;
    }();
    return tabla;
}

}  // namespace

const ColorPaleta& getColorPaleta(int indice) { return paleta()[static_cast<size_t>(indice)]; }

ColorRGBA colorPaleta(int indice) { return colorACI(indice); }

}  // namespace cad
