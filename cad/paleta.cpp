#include "cad/paleta.h"

#include <array>

namespace cad {

namespace {

// The palette follows a regular pattern, except that the published table
// rounds its components in no single way; so the component values of each
// brightness level are listed here as published. The columns are the shares
// 0, 1/4, 1/2, 2/3, 3/4, 5/6, 11/12 and 1 of the level.
constexpr uint8_t NIVELES[5][8] = {
    {0, 63, 127, 170, 191, 212, 234, 255},
    {0, 46, 94, 126, 141, 157, 173, 189},
    {0, 31, 64, 86, 96, 107, 118, 129},
    {0, 25, 52, 69, 78, 86, 95, 104},
    {0, 19, 39, 53, 59, 66, 73, 79},
};

// A full colour component of q quarters (0 to 4) takes the column of q/4; its
// pale variant lies two thirds of the way towards the level: 2/3 + q/12.
constexpr int COLUMNA_PLENA[5] = {0, 1, 2, 4, 7};
constexpr int COLUMNA_PALIDA[5] = {3, 4, 5, 6, 7};

// Red, green and blue of hue h (0 to 23, 15 degrees apart from red) in
// quarters of the level.
void cuartosDeTono(int h, int cuartos[3]) {
    const int sector = h / 4;  // 60-degree sector
    const int paso = h % 4;
    // Rising and falling component within the sector.
    const int sube = paso;
    const int baja = 4 - paso;
    int r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = 4; g = sube; break;   // red to yellow
    case 1: r = baja; g = 4; break;   // yellow to green
    case 2: g = 4; b = sube; break;   // green to cyan
    case 3: g = baja; b = 4; break;   // cyan to blue
    case 4: r = sube; b = 4; break;   // blue to magenta
    default: r = 4; b = baja; break;  // magenta back to red
    }
    cuartos[0] = r;
    cuartos[1] = g;
    cuartos[2] = b;
}

std::array<ColorPaleta, 256> construyePaleta() {
    std::array<ColorPaleta, 256> p{};
    const ColorPaleta basicos[10] = {{0, 0, 0},     {255, 0, 0},     {255, 255, 0},   {0, 255, 0},
                                     {0, 255, 255}, {0, 0, 255},     {255, 0, 255},   {255, 255, 255},
                                     {65, 65, 65},  {128, 128, 128}};
    for (int i = 0; i < 10; ++i)
        p[i] = basicos[i];
    for (int i = 10; i < 250; ++i) {
        const int tono = i / 10 - 1;
        const int nivel = (i % 10) / 2;
        const bool palido = i % 2 == 1;
        int cuartos[3];
        cuartosDeTono(tono, cuartos);
        uint8_t c[3];
        for (int k = 0; k < 3; ++k) {
            const int columna = palido ? COLUMNA_PALIDA[cuartos[k]] : COLUMNA_PLENA[cuartos[k]];
            c[k] = NIVELES[nivel][columna];
        }
        p[i] = {c[0], c[1], c[2]};
    }
    const uint8_t grises[6] = {51, 80, 105, 130, 190, 255};
    for (int i = 0; i < 6; ++i)
        p[250 + i] = {grises[i], grises[i], grises[i]};
    return p;
}

const std::array<ColorPaleta, 256>& paleta() {
    static const std::array<ColorPaleta, 256> tabla = construyePaleta();
    return tabla;
}

}  // namespace

const ColorPaleta& getColorPaleta(int indice) { return paleta()[static_cast<size_t>(indice)]; }

ColorRGBA colorPaleta(int indice) {
    const ColorPaleta& c = getColorPaleta(indice);
    return ColorRGBA(c.r, c.g, c.b, 255);
}

}  // namespace cad
