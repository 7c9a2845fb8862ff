/*
 * Draws the plan view's grid straight in GL, working in window coordinates relative to the origin
 * and converting pixel sizes with the pixel size of the context. dibuja computes the label values,
 * sizes the bands from their text, and then draws frame, ticks, texts and dashed lines, each group
 * under its own scissor box. Two sets of lists are kept: all the values, which place ticks and
 * lines, and the subset whose text fits whole. Both are reset at the start of each drawing, so the
 * getters describe the latest call even when it returns early.
 */
#include "canvas/grid_gl.h"

#include "canvas/gl/contexto.h"
#include "canvas/gl/lotes_gl.h"
#include "canvas/gl/texto_gl.h"
#include "canvas/gl/utilidades_gl.h"

#include <GL/gl.h>

#include <algorithm>

// The snap steps start equal to the grid steps but are separate fields and can then differ.
GridGL::GridGL(double x, double y) : pasoX(x), pasoY(y), snapX(x), snapY(y) {}

cad::Figura* GridGL::clona() const { return nullptr; }

void GridGL::dibuja(ContextoDibujo* ctx) {
    horizontales_.clear();
    verticales_.clear();
    horizontalesDibujadas_.clear();
    verticalesDibujadas_.clear();
    anchoBanda_ = altoBanda_ = 0.0f;
    if (ctx->modo != ContextoDibujo::DIBUJO)
        return;
    const int vw = ctx->ancho, vh = ctx->alto;
    const double ox = ctx->origen.x, oy = ctx->origen.y, sy = ctx->escalaY, s = ctx->tamanoPixel;
    const Rectangulo& v = ctx->ventana;
    // Saves the enable flags and the line stipple. The current colour and the scissor box are not
    // in these groups, so they outlast the glPopAttrib.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);

    // The labels are one scratch text, set anew for each: not a change of
    // the drawing.
    const CacheLotes::SinAvisos sinAvisos;
    TextoGL etiqueta;
    etiqueta.setModo(cad::Texto::MODO_PANTALLA);
    etiqueta.setAngulo(0.0);
    etiqueta.setAlineacion(1);
    etiqueta.setAlineacionVertical(1);
    etiqueta.setColorRGBA(colorTexto.Red(), colorTexto.Green(), colorTexto.Blue(), 255);

    std::vector<EtiquetaEscala> verticales, horizontales;
    // Labels carry real values, so the origin is added and the vertical scale divided out; drawing
    // reverses it with valor · sy - oy. With oy = 1000 and sy = 10, y = 50 is labelled 105, and
    // 105 · 10 - 1000 is 50 again.
    calculaEtiquetasEscala((v.ymin + oy) / sy, (v.ymax + oy) / sy, 10, verticales);
    calculaEtiquetasEscala(v.xmin + ox, v.xmax + ox, 10, horizontales);

    size_t n = 0;
    for (const EtiquetaEscala& e : verticales)
        n = std::max(n, e.texto.size());
    // The side bands are as wide as the longest vertical label plus two digits; the top and bottom
    // bands are two text heights.
    etiqueta.setTexto(std::string(n + 2, '0'));
    const float w = static_cast<float>(etiqueta.getAncho());
    const float h = static_cast<float>(2.0 * etiqueta.getAlto());
    // Two opposite bands would overlap: with w = 40, a view narrower than 80 pixels draws nothing.
    // The attributes must be popped on this path too.
    if (vw - w < w || vh - h < h) {
        glPopAttrib();
        return;
    }
    // Stored before the filtering below, so a value whose text is dropped still gets its ticks and
    // dashed line.
    horizontales_ = horizontales;
    verticales_ = verticales;
    anchoBanda_ = w;
    altoBanda_ = h;
    // A label the frame would cut (its centre near a corner) is left out:
    // half a number reads as another number.
    const auto cabe = [](double centro, double medio, double desde, double hasta) {
        return centro - medio >= desde && centro + medio <= hasta;
    };
    std::vector<EtiquetaEscala> enteras;
    for (const EtiquetaEscala& e : horizontales) {
        etiqueta.setTexto(e.texto);
        // The centre is turned into pixels from the view's edge. With w = 40, a text 20 wide
        // centred at 45 starts at 35 and is left out.
        if (cabe((e.valor - ox - v.xmin) / s, 0.5 * etiqueta.getAncho(), w, vw - w))
            enteras.push_back(e);
    }
    horizontales.swap(enteras);
    enteras.clear();
    for (const EtiquetaEscala& e : verticales) {
        etiqueta.setTexto(e.texto);
        if (cabe((e.valor * sy - oy - v.ymin) / s, 0.5 * etiqueta.getAlto(), h, vh - h))
            enteras.push_back(e);
    }
    verticales.swap(enteras);
    horizontalesDibujadas_ = horizontales;
    verticalesDibujadas_ = verticales;

    glColor3ub(colorTexto.Red(), colorTexto.Green(), colorTexto.Blue());
    dibujaRectangulo(static_cast<int>(w), static_cast<int>(h), static_cast<int>(vw - w), static_cast<int>(vh - h),
                     false);
    glEnable(GL_SCISSOR_TEST);
    // Full height but only between the side bands, so horizontal ticks and texts stay out of the
    // corners; the box for the vertical labels does the same with the axes exchanged.
    glScissor(static_cast<int>(w), 0, static_cast<int>(vw - 2 * w), vh);
    dibujaMarcas(ctx, horizontales_, h, false);
    for (const EtiquetaEscala& e : horizontales) {
        etiqueta.setTexto(e.texto);
        etiqueta.setPunto(Punto3D(e.valor - ox, v.ymin + 0.25 * h * s, 0.0));
        etiqueta.dibuja(ctx);
        etiqueta.setPunto(Punto3D(e.valor - ox, v.ymax - 0.5 * h * s, 0.0));
        etiqueta.dibuja(ctx);
    }

    glScissor(0, static_cast<int>(h), vw, static_cast<int>(vh - 2 * h));
    glColor3ub(colorLineas.Red(), colorLineas.Green(), colorLineas.Blue());
    dibujaMarcas(ctx, verticales_, w, true);
    for (const EtiquetaEscala& e : verticales) {
        etiqueta.setTexto(e.texto);
        etiqueta.setAlineacion(0);
        etiqueta.setPunto(Punto3D(v.xmin, e.valor * sy - oy, 0.0));
        etiqueta.dibuja(ctx);
        etiqueta.setAlineacion(2);
        etiqueta.setPunto(Punto3D(v.xmax, e.valor * sy - oy, 0.0));
        etiqueta.dibuja(ctx);
    }

    // The dashed lines must show whatever the depth buffer holds. The pop below brings back the
    // depth test and the stipple.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0x3333);
    // Starts one pixel inside the frame: with vw = 800 and w = 40 it covers x from 41 to 759,
    // leaving the frame at 40 and 760 uncovered.
    glScissor(static_cast<int>(w + 1), static_cast<int>(h + 1), static_cast<int>(vw - 2 * w - 1),
              static_cast<int>(vh - 2 * h - 1));
    glColor3ub(colorLineas.Red(), colorLineas.Green(), colorLineas.Blue());
    glBegin(GL_LINES);
    for (const EtiquetaEscala& e : horizontales_) {
        glVertex2d(e.valor - ox, v.ymin);
        glVertex2d(e.valor - ox, v.ymax);
    }
    for (const EtiquetaEscala& e : verticales_) {
        glVertex2d(v.xmin, e.valor * sy - oy);
        glVertex2d(v.xmax, e.valor * sy - oy);
    }
    glEnd();
    glPopAttrib();
    // The pop restored the caller's scissor flag, so the test is enabled again; the box set last
    // is still in force.
    glEnable(GL_SCISSOR_TEST);
}

// Splits each interval between neighbouring labels into five: values 0 and 10 give ticks at 0, 2,
// 4, 6 and 8, the one on the label being longer. An interval needs two labels, and the last label
// gets no tick of its own. Ticks start on the frame, b pixels in, and run outward into the band on
// both opposite sides; vertical means that the values lie along y.
void GridGL::dibujaMarcas(ContextoDibujo* ctx, const std::vector<EtiquetaEscala>& e, float b, bool vertical) {
    if (e.size() < 2)
        return;
    const double ox = ctx->origen.x, oy = ctx->origen.y, sy = ctx->escalaY, s = ctx->tamanoPixel;
    const Rectangulo& v = ctx->ventana;
    glBegin(GL_LINES);
    for (size_t i = 0; i + 1 < e.size(); ++i)
        for (int k = 0; k < 5; ++k) {
            const double L = (k == 0 ? 12.0 : 8.0) * s;
            if (vertical) {
                const double y = (e[i].valor * sy - oy) + k * (e[i + 1].valor - e[i].valor) * 0.2 * sy;
                glVertex2d(v.xmin + b * s, y);
                glVertex2d(v.xmin + b * s - L, y);
                glVertex2d(v.xmax - b * s, y);
                glVertex2d(v.xmax - b * s + L, y);
            } else {
                const double x = (e[i].valor - ox) + k * (e[i + 1].valor - e[i].valor) * 0.2;
                glVertex2d(x, v.ymin + b * s);
                glVertex2d(x, v.ymin + b * s - L);
                glVertex2d(x, v.ymax - b * s);
                glVertex2d(x, v.ymax - b * s + L);
            }
        }
    glEnd();
}
