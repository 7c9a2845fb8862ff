/*
 * Stores pictures as RGBA bytes and draws a cube textured on its inner sides. The load step has
 * the caller's reader decode each face into a temporary buffer, which is copied into a GL texture
 * and dropped; drawing then binds one texture per face. Nothing is drawn before a load, and
 * loading, drawing a loaded box and destroying it need a current GL context that holds the
 * textures.
 */
#include "canvas/gl/skybox.h"

#include "canvas/gl/contexto.h"

#include <GL/gl.h>

#include <filesystem>

void ImagenRGBA::redimensiona(int ancho, int alto) {
    ancho_ = ancho > 0 ? ancho : 0;
    alto_ = alto > 0 ? alto : 0;
    // Widening to size_t before multiplying keeps large pictures from overflowing int; every byte
    // starts at 0, whatever the buffer held.
    datos_.assign(static_cast<size_t>(ancho_) * static_cast<size_t>(alto_) * 4, 0);
}

void ImagenRGBA::setPixel(int x, int y, const uint32_t& color) {
    if (x < 0 || y < 0 || x >= ancho_ || y >= alto_)
        return;
    // Four bytes per pixel: at width 10, pixel (3, 2) starts at byte (10 * 2 + 3) * 4 = 92.
    uint8_t* p = &datos_[(static_cast<size_t>(ancho_) * static_cast<size_t>(y) + static_cast<size_t>(x)) * 4];
    p[0] = static_cast<uint8_t>(color >> 24);
    p[1] = static_cast<uint8_t>(color >> 16);
    p[2] = static_cast<uint8_t>(color >> 8);
    p[3] = static_cast<uint8_t>(color);
}

uint32_t ImagenRGBA::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= ancho_ || y >= alto_)
        return 0;
    const uint8_t* p = &datos_[(static_cast<size_t>(ancho_) * static_cast<size_t>(y) + static_cast<size_t>(x)) * 4];
    return empaquetaColor(p[0], p[1], p[2], p[3]);
}

uint32_t empaquetaColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return static_cast<uint32_t>(r) << 24 | static_cast<uint32_t>(g) << 16 | static_cast<uint32_t>(b) << 8 | a;
}

const char* SkyBox::nombreCara(int cara) {
    // The order must match the Cara enum, which also indexes the textures and the vertex table in
    // dibuja.
    static const char* const nombres[NUM_CARAS] = {"Arriba", "Abajo", "Izquierda", "Derecha", "Delante", "Detras"};
    return cara >= 0 && cara < NUM_CARAS ? nombres[cara] : "";
}

SkyBox::SkyBox() = default;

SkyBox::~SkyBox() {
    if (cargada_)
        glDeleteTextures(NUM_CARAS, texturas_);
}

void SkyBox::setDesplazamiento(float factor) {
    desplazamiento_ = factor < -0.5f ? -0.5f : factor > 0.5f ? 0.5f : factor;
}

std::vector<std::string> SkyBox::carga(const char* carpeta, bool dosCaras, LectorImagen lee) {
    dosCaras_ = dosCaras;
    if (cargada_)
        glDeleteTextures(NUM_CARAS, texturas_);
    // All six names are generated even in two-face mode, so deletion can pass the whole array.
    glGenTextures(NUM_CARAS, texturas_);
    std::vector<std::string> fallidos;
    for (int cara = 0; cara < NUM_CARAS; ++cara) {
        if (dosCaras && cara != DERECHA && cara != DELANTE)
            continue;
        const std::string ruta = (std::filesystem::path(carpeta == nullptr ? "" : carpeta) /
                                  (std::string(nombreCara(cara)) + ".png"))
                                     .string();
        if (!cargaTextura(ruta, texturas_[cara], lee))
            fallidos.push_back(ruta);
    }
    // Set even if every file failed: the names exist and must be freed by the next load or the
    // destructor.
    cargada_ = true;
    return fallidos;
}

bool SkyBox::cargaTextura(const std::string& fichero, uint32_t textura, LectorImagen lee) {
    ImagenRGBA imagen;
    double escala = 1.0;
    if (lee == nullptr || !lee(fichero.c_str(), &imagen, empaquetaColor(0, 1, 0, 255), &escala))
        return false;
    glBindTexture(GL_TEXTURE_2D, textura);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Clamping keeps linear filtering from blending in the opposite border, which would show as
    // seams along the cube's edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, imagen.getAncho(), imagen.getAlto(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 imagen.getDatos());
    return true;
}

void SkyBox::dibuja(ContextoDibujo* ctx) {
    if (!cargada_)
        return;
    gl_.iniciaDibujo(ctx->modo, this, getTipo(), colorDibujo(*this, ctx));
    const float s = mitadLado;
    // The offset scales with the cube: 0.25 with a half side of 100 raises it by 25.
    glTranslated(centro[0], centro[1], desplazamiento_ * s - centro[2]);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    if (ctx->modo == ContextoDibujo::DIBUJO) {
        // GL_MODULATE multiplies texels by the current colour, so white leaves the picture
        // unchanged.
        glColor3f(1.0f, 1.0f, 1.0f);
        // Each face is wound counter-clockwise as seen from inside, so culling back faces hides
        // the cube from outside.
        static const float caras[NUM_CARAS][4][3] = {
            {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}},     {{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}},
            {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}, {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},
            {{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}},     {{1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}},
        };
        // On the side faces the first vertex is at the top, so (0, 0), the picture's first row,
        // lands there and the image stands upright.
        static const float coordenadas[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int cara = 0; cara < NUM_CARAS; ++cara) {
            if (dosCaras_ && cara != DERECHA && cara != DELANTE)
                continue;
            glBindTexture(GL_TEXTURE_2D, texturas_[cara]);
            glBegin(GL_QUADS);
            for (int v = 0; v < 4; ++v) {
                glTexCoord2f(coordenadas[v][0], coordenadas[v][1]);
                glVertex3f(caras[cara][v][0] * s, caras[cara][v][1] * s, caras[cara][v][2] * s);
            }
            glEnd();
        }
    }
    gl_.terminaDibujo(ctx->modo);
}
