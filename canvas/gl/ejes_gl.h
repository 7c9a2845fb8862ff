#pragma once
// The axes indicator that the canvas draws in a corner (three coloured
// arrows with the letters X, Y and Z), and the plan's axis lines through the
// origin.

#include <cstdint>

class ContextoDibujo;
struct GLUquadric;

class EjesGL {
public:
    EjesGL();
    ~EjesGL();
    EjesGL(const EjesGL&) = delete;
    EjesGL& operator=(const EjesGL&) = delete;

    // In the current matrices (the canvas gives it a 128 x 128 corner and a
    // unit orthographic projection); the Z arrow and letter only with conZ.
    void dibuja(bool conZ);
    void setColores(uint32_t x, uint32_t y, uint32_t z);

    uint32_t colorX = 0xFF0000FFu;
    uint32_t colorY = 0x00FF00FFu;
    uint32_t colorZ = 0x0000FFFFu;

private:
    GLUquadric* cuadrica_ = nullptr;
};

// The 16 x 16 glyph of a letter ('X', 'Y' or 'Z'): 16 rows from the bottom,
// 2 bytes each, most significant bit leftmost; none for another letter.
const uint8_t* glifoEje(char letra);

// White lines along both axes across the visible window, depth test off.
void dibujaLineasEjes(ContextoDibujo* ctx);
