/*
 * Loads the pictures of a sky cube from a folder into GL textures and draws them on the inner
 * sides of the cube. carga builds each file's path and cargaTextura uploads it, after cargaImagen
 * has decoded, limited and copied it into an ImagenRGBA. dibuja draws nothing until carga has run.
 * Loading, drawing and destroying a loaded box all issue GL calls, so they need the GL context
 * current.
 */
#include "canvas/skybox.h"

#include "canvas/contexto.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

namespace {

// Width and height declared by a PNG header; false when the file is no PNG.
bool dimensionesPNG(const char* fichero, uint32_t& ancho, uint32_t& alto) {
    FILE* f = std::fopen(fichero, "rb");
    if (f == nullptr)
        return false;
    // 24 bytes reach the end of the two sizes: 8 of signature, 4 of chunk length, 4 of "IHDR",
    // then width at 16 and height at 20.
    unsigned char cabecera[24];
    const size_t leidos = std::fread(cabecera, 1, sizeof cabecera, f);
    std::fclose(f);
    static const unsigned char firma[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (leidos < sizeof cabecera || std::memcmp(cabecera, firma, 8) != 0 || std::memcmp(cabecera + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores integers with the high byte first: 00 00 04 00 reads as 1024 on any machine.
    const auto be = [&](int i) {
        return static_cast<uint32_t>(cabecera[i]) << 24 | static_cast<uint32_t>(cabecera[i + 1]) << 16 |
               static_cast<uint32_t>(cabecera[i + 2]) << 8 | cabecera[i + 3];
    };
    ancho = be(16);
    alto = be(20);
    return true;
}

void aseguraManejadoresImagen() {
    // A registered PNG handler is taken as the sign that the handlers are already installed, so
    // they are not added at each load.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
}

}  // namespace

// Negative sides become 0, and the old pixels are lost: the buffer is refilled with zeros, four
// bytes per pixel.
void ImagenRGBA::redimensiona(int ancho, int alto) {
    ancho_ = ancho > 0 ? ancho : 0;
    alto_ = alto > 0 ? alto : 0;
    datos_.assign(static_cast<size_t>(ancho_) * static_cast<size_t>(alto_) * 4, 0);
}

void ImagenRGBA::setPixel(int x, int y, const uint32_t& color) {
    // Writes outside the image are ignored; getPixel answers 0 there, the same value as a cleared
    // pixel.
    if (x < 0 || y < 0 || x >= ancho_ || y >= alto_)
        return;
    uint8_t* p = &datos_[(static_cast<size_t>(ancho_) * static_cast<size_t>(y) + static_cast<size_t>(x)) * 4];
    // Red is the high byte of the word and the first in memory, the byte order that glTexImage2D
    // is told to read in cargaTextura.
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

void copiaImagen(const wxImage& imagen, ImagenRGBA* destino, uint32_t transparente) {
    const int ancho = imagen.GetWidth(), alto = imagen.GetHeight();
    destino->redimensiona(ancho, alto);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            // The alpha is fixed at 255 before comparing, so transparente matches only if its own
            // alpha is 255. A match keeps its colour and loses its alpha: 0x000100FF becomes
            // 0x00010000.
            uint32_t c = empaquetaColor(imagen.GetRed(x, y), imagen.GetGreen(x, y), imagen.GetBlue(x, y), 255);
            if (c == transparente)
                c &= 0xFFFFFF00u;
            destino->setPixel(x, y, c);
        }
}

bool cargaImagen(const char* fichero, ImagenRGBA* destino, uint32_t transparente, double* escala) {
    *escala = 1.0;
    const char* ruta = fichero == nullptr ? "" : fichero;
    uint32_t ancho = 0, alto = 0;
    // The header is read first so that an oversized PNG is refused before it is decoded. Other
    // formats pass this check and meet only the halving below.
    if (dimensionesPNG(ruta, ancho, alto) &&
        (ancho > static_cast<uint32_t>(LADO_MAXIMO_IMAGEN) || alto > static_cast<uint32_t>(LADO_MAXIMO_IMAGEN)))
        return false;
    aseguraManejadoresImagen();
    wxImage imagen;
    {
        // Silences wxWidgets' own messages within this block; the caller learns of the failure
        // from the result, with destino untouched.
        wxLogNull sinAvisos;
        if (!wxFileName::FileExists(wxString::FromUTF8(ruta)) ||
            !imagen.LoadFile(wxString::FromUTF8(ruta), wxBITMAP_TYPE_ANY, 0) || !imagen.IsOk())
            return false;
    }
    // Halves both sides until neither passes 8000, and doubles escala each time: 9000 x 4000
    // becomes 4500 x 2000 with escala 2.
    while (imagen.GetWidth() > 8000 || imagen.GetHeight() > 8000) {
        imagen.Rescale(imagen.GetWidth() / 2, imagen.GetHeight() / 2);
        *escala *= 2.0;
    }
    copiaImagen(imagen, destino, transparente);
    return true;
}

const char* SkyBox::nombreCara(int cara) {
    // These are also the base names of the files that carga opens, and their order must match the
    // face constants and the vertex table in dibuja.
    static const char* const nombres[NUM_CARAS] = {"Arriba", "Abajo", "Izquierda", "Derecha", "Delante", "Detras"};
    return cara >= 0 && cara < NUM_CARAS ? nombres[cara] : "";
}

SkyBox::SkyBox() = default;

SkyBox::~SkyBox() {
    if (cargada_)
        glDeleteTextures(NUM_CARAS, texturas_);
}

void SkyBox::setDesplazamiento(float factor) {
    // Limited to half of mitadLado either way, since dibuja multiplies it by that: at 0.5 and a
    // half side of 100 the cube shifts 50 along z.
    desplazamiento_ = factor < -0.5f ? -0.5f : factor > 0.5f ? 0.5f : factor;
}

void SkyBox::carga(const char* carpeta, bool dosCaras) {
    dosCaras_ = dosCaras;
    // Frees the textures of an earlier load before their names are overwritten.
    if (cargada_)
        glDeleteTextures(NUM_CARAS, texturas_);
    // A name is generated for every face, even those skipped with dosCaras, so deletion can pass
    // the whole array.
    glGenTextures(NUM_CARAS, texturas_);
    for (int cara = 0; cara < NUM_CARAS; ++cara) {
        if (dosCaras && cara != DERECHA && cara != DELANTE)
            continue;
        const wxString ruta =
            wxFileName(wxString::FromUTF8(carpeta == nullptr ? "" : carpeta), nombreCara(cara), "png").GetFullPath();
        // A face that fails is logged and the others still load; cargada_ is set in either case,
        // because the names exist and must be freed.
        if (!cargaTextura(std::string(ruta.utf8_str()), texturas_[cara]))
            wxLogError("%s", wxGetTranslation(wxString::FromUTF8("No se ha podido cargar el fichero:\n")) + ruta);
    }
    cargada_ = true;
}

bool SkyBox::cargaTextura(const std::string& fichero, uint32_t textura) {
    ImagenRGBA imagen;
    double escala = 1.0;
    // escala is not used further: texture coordinates run from 0 to 1, so a halved picture still
    // covers its face.
    if (!cargaImagen(fichero.c_str(), &imagen, empaquetaColor(0, 1, 0, 255), &escala))
        return false;
    glBindTexture(GL_TEXTURE_2D, textura);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Clamping keeps the filter from blending in the opposite border, which would show as seams
    // along the cube's edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // No mipmaps are uploaded, and GL's default minifying filter needs them, so a plain one must
    // be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The internal format is GL_RGB, so the alpha cleared by copiaImagen does not reach the
    // texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, imagen.getAncho(), imagen.getAlto(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 imagen.getDatos());
    return true;
}

void SkyBox::dibuja(ContextoDibujo* ctx) {
    if (!cargada_)
        return;
    gl_.iniciaDibujo(ctx->modo, this, getTipo(), colorDibujo(*this, ctx));
    const float s = mitadLado;
    glTranslated(centro[0], centro[1], desplazamiento_ * s - centro[2]);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // The vertices below run counterclockwise as seen from inside the cube, so culling back faces
    // hides the walls from an outside viewer.
    glCullFace(GL_BACK);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    // The faces are issued in this mode only; in others just the state changes between
    // iniciaDibujo and terminaDibujo take place.
    if (ctx->modo == ContextoDibujo::DIBUJO) {
        // The textures are modulated by the current colour, and white leaves them unchanged.
        glColor3f(1.0f, 1.0f, 1.0f);
        static const float caras[NUM_CARAS][4][3] = {
            {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}},
            {{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}},
            {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}},
            {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},
            {{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}},
            {{1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}},
        };
        // The picture's top row is uploaded first and lies at t = 0, so on the side walls the
        // vertices with z = 1 get the top of the picture.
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
