#pragma once
// The GL text figures. TextoGL draws a text at a height in drawing units
// (drawing mode 2) with the polygon font, or at a fixed size on the screen
// (any other mode) with the texture font, with its alignments, angle, a tick
// at the insertion point and an optional frame. Texto2DGL draws an unrotated
// text at a raster position with the pixmap font, its height read as pixels.
// Neither compiles a display list of its own.
//
// In a group of world-size texts compiled by the layer renderer, a TextoGL
// sends each line as one primitive of triangles, the very triangles the
// polygon font draws for it (read back once through GL feedback by
// preparaGeometria), under the same matrices, instead of one call per glyph
// with a matrix change between glyphs: the picture is the same and the
// software GL draws a line in one go.

#include "canvas/gl/figura_gl.h"
#include "cad/texto.h"
#include "platform/reserva_memoria.h"

#include <cstddef>
#include <string>
#include <vector>

// Forgets the widths kept of the fonts' glyph pairs (a font made later may
// take a gone one's address). Called as the fonts go with the last GL
// figure, when no text is being measured.
void olvidaParesDeFuentes();

class TextoGL : public cad::Texto {
public:
    // An empty text of height 1 (the grid's labels).
    TextoGL();
    explicit TextoGL(const cad::Texto& modelo);
    // As the model's constructor of the same arguments.
    TextoGL(const Punto3D& punto, const std::string& texto, double altura, int32_t alineacion);
    TextoGL(const TextoGL& otro);
    TextoGL& operator=(const TextoGL&) = delete;
    ~TextoGL() override = default;

    // A thread making a drawing's labels in a reserve of its own takes them
    // from it (platform/reserva_memoria.h); elsewhere from the heap.
    static void* operator new(size_t bytes) { return plataforma::reservaObjeto(bytes); }
    static void operator delete(void* bloque) noexcept { plataforma::liberaObjeto(bloque); }
    // Made again in the block of a destroyed one (a block of the above).
    static void* operator new(size_t, void* bloque) noexcept { return bloque; }
    static void operator delete(void*, void*) noexcept {}

    cad::Figura* clona() const override;
    void dibuja(ContextoDibujo* ctx) override;
    double getAltoLinea() const override;
    double getAlto() const override;
    double getAncho() const override;

    FiguraGL& getFiguraGL() { return gl_; }

    // Reads the polygon font's triangles of the lines not read yet or
    // changed since (GL context current, no list compiling). Lines left
    // unread are drawn glyph by glyph.
    void preparaGeometria();
    // Whether every line's triangles are ready.
    bool geometriaLista() const;

private:
    struct GeometriaLinea {
        std::string texto;
        bool leida = false;
        std::vector<float> vertices;  // x, y, s, t of each triangle vertex
    };

    void dibujaMundo(ContextoDibujo* ctx);
    void dibujaPantalla(ContextoDibujo* ctx);
    bool esPantalla() const { return getModo() != MODO_DIBUJO; }

    FiguraGL gl_;
    mutable double ancho_ = 0.0;
    mutable double alto_ = 0.0;
    std::vector<GeometriaLinea> geometria_;
};

class Texto2DGL : public cad::Texto {
public:
    Texto2DGL();
    Texto2DGL(const Texto2DGL& otro);
    Texto2DGL& operator=(const Texto2DGL&) = delete;
    ~Texto2DGL() override = default;

    cad::Figura* clona() const override;
    void dibuja(ContextoDibujo* ctx) override;
    void traslada(const Punto3D& v) override;
    // Both corners are the insertion point.
    void calculaLimites(Punto3D& min, Punto3D& max) const override;
    double getAlto() const override;
    // -DBL_MAX without lines.
    double getAncho() const override;

    FiguraGL& getFiguraGL() { return gl_; }

private:
    FiguraGL gl_;
};
