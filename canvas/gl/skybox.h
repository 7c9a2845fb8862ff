#pragma once
// The sky box of a perspective view: a cube of six inward-facing textured
// squares, one picture per face read from one folder, and the plain RGBA
// pixel buffer its pictures are read into. The reading itself is the
// toolkit's (canvas/imagenes.h): the sky box is handed the reader.

#include "canvas/gl/figura_gl.h"
#include "cad/malla.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture as bytes R, G, B, A per pixel, row after row from the top.
class ImagenRGBA {
public:
    int getAncho() const { return ancho_; }
    int getAlto() const { return alto_; }
    const uint8_t* getDatos() const { return datos_.data(); }
    // A buffer of ancho · alto pixels (contents not set).
    void redimensiona(int ancho, int alto);
    // The packed colour r<<24 | g<<16 | b<<8 | a as the bytes of pixel (x, y).
    void setPixel(int x, int y, const uint32_t& color);
    uint32_t getPixel(int x, int y) const;

private:
    int ancho_ = 0;
    int alto_ = 0;
    std::vector<uint8_t> datos_;
};

uint32_t empaquetaColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Reads a picture file into the buffer; pixels of exactly the transparent
// colour's RGB get alpha 0, and *escala says how many times the picture was
// shrunk to fit. False when the file cannot be read.
using LectorImagen = bool (*)(const char* fichero, ImagenRGBA* destino, uint32_t transparente, double* escala);

class SkyBox : public cad::Malla {
public:
    enum Cara : int { ARRIBA = 0, ABAJO, IZQUIERDA, DERECHA, DELANTE, DETRAS, NUM_CARAS };
    static const char* nombreCara(int cara);

    SkyBox();
    ~SkyBox() override;
    SkyBox(const SkyBox&) = delete;
    SkyBox& operator=(const SkyBox&) = delete;

    // Loads "<carpeta>/<face>.png" for every face (only "Derecha" and
    // "Delante" in two-face mode) through the reader; a face that cannot be
    // read stays empty. Answers the files that could not be read.
    std::vector<std::string> carga(const char* carpeta, bool dosCaras, LectorImagen lee);
    // Clamped to [-0.5, 0.5].
    void setDesplazamiento(float factor);
    float getDesplazamiento() const { return desplazamiento_; }
    bool estaCargada() const { return cargada_; }
    uint32_t getTextura(int cara) const { return texturas_[cara]; }

    void dibuja(ContextoDibujo* ctx) override;

    float centro[3] = {0.0f, 0.0f, 0.0f};
    float mitadLado = 100.0f;

private:
    bool cargaTextura(const std::string& fichero, uint32_t textura, LectorImagen lee);

    FiguraGL gl_;
    uint32_t texturas_[NUM_CARAS] = {};
    bool cargada_ = false;
    bool dosCaras_ = false;
    float desplazamiento_ = 0.0f;
};
