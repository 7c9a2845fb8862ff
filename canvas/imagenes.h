#pragma once
// Pictures read with the toolkit into the plain RGBA buffers of the GL part
// (canvas/gl/skybox.h), and the sky box loaded from a folder with them.

#include "canvas/gl/skybox.h"

#include <cstdint>

class wxImage;

// The largest side a picture may declare before it is read; a larger one is
// refused as unreadable rather than decoded into gigabytes of memory.
constexpr int LADO_MAXIMO_IMAGEN = 16384;

// Reads a picture (type detected from the file), halving it while a side is
// above 8000 pixels (*escala doubles each time), into the buffer; pixels of
// exactly the transparent colour's RGB get alpha 0. False when the file
// cannot be read. A LectorImagen.
bool cargaImagen(const char* fichero, ImagenRGBA* destino, uint32_t transparente, double* escala);
void copiaImagen(const wxImage& imagen, ImagenRGBA* destino, uint32_t transparente);

// Loads the sky box's faces from "<carpeta>/<face>.png" (SkyBox::carga); each
// face that cannot be read is reported through the toolkit's error log.
void cargaCielo(SkyBox& cielo, const char* carpeta, bool dosCaras);
