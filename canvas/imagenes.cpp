/*
 * Loads pictures into RGBA buffers and fills a sky box with them. cargaImagen checks a PNG's
 * declared size before decoding, lets the toolkit detect and read the file, halves what is too
 * large and passes the result to copiaImagen, which packs the pixels. cargaCielo hands cargaImagen
 * to the sky box as its reader and logs each path that comes back as failed.
 */
#include "canvas/imagenes.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdio>
#include <cstring>

namespace {

// Width and height declared by a PNG header; false when the file is no PNG.
bool dimensionesPNG(const char* fichero, uint32_t& ancho, uint32_t& alto) {
    FILE* f = std::fopen(fichero, "rb");
    if (f == nullptr)
        return false;
    // The 24 bytes hold the signature (8), a chunk length (4), "IHDR" (4), the width at 16 and the
    // height at 20.
    unsigned char cabecera[24];
    const size_t leidos = std::fread(cabecera, 1, sizeof cabecera, f);
    std::fclose(f);
    static const unsigned char firma[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (leidos < sizeof cabecera || std::memcmp(cabecera, firma, 8) != 0 || std::memcmp(cabecera + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores numbers high byte first: 00 00 40 00 gives 16384, the largest side accepted.
    const auto be = [&](int i) {
        return static_cast<uint32_t>(cabecera[i]) << 24 | static_cast<uint32_t>(cabecera[i + 1]) << 16 |
               static_cast<uint32_t>(cabecera[i + 2]) << 8 | cabecera[i + 3];
    };
    ancho = be(16);
    alto = be(20);
    return true;
}

void aseguraManejadoresImagen() {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
}

}  // namespace

void copiaImagen(const wxImage& imagen, ImagenRGBA* destino, uint32_t transparente) {
    const int ancho = imagen.GetWidth(), alto = imagen.GetHeight();
    destino->redimensiona(ancho, alto);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            uint32_t c = empaquetaColor(imagen.GetRed(x, y), imagen.GetGreen(x, y), imagen.GetBlue(x, y), 255);
            // c carries alpha 255, so a key packed with another alpha matches no pixel.
            if (c == transparente)
                c &= 0xFFFFFF00u;
            destino->setPixel(x, y, c);
        }
}

bool cargaImagen(const char* fichero, ImagenRGBA* destino, uint32_t transparente, double* escala) {
    *escala = 1.0;
    const char* ruta = fichero == nullptr ? "" : fichero;
    uint32_t ancho = 0, alto = 0;
    if (dimensionesPNG(ruta, ancho, alto) &&
        (ancho > static_cast<uint32_t>(LADO_MAXIMO_IMAGEN) || alto > static_cast<uint32_t>(LADO_MAXIMO_IMAGEN)))
        return false;
    aseguraManejadoresImagen();
    wxImage imagen;
    {
        // Silences the toolkit's own messages in this block; failure is told by the return value
        // alone.
        wxLogNull sinAvisos;
        if (!wxFileName::FileExists(wxString::FromUTF8(ruta)) ||
            !imagen.LoadFile(wxString::FromUTF8(ruta), wxBITMAP_TYPE_ANY, 0) || !imagen.IsOk())
            return false;
    }
    while (imagen.GetWidth() > 8000 || imagen.GetHeight() > 8000) {
        // A 16384 pixel side becomes 8192, then 4096, leaving *escala at 4.
        imagen.Rescale(imagen.GetWidth() / 2, imagen.GetHeight() / 2);
        *escala *= 2.0;
    }
    copiaImagen(imagen, destino, transparente);
    return true;
}

void cargaCielo(SkyBox& cielo, const char* carpeta, bool dosCaras) {
    for (const std::string& ruta : cielo.carga(carpeta, dosCaras, &cargaImagen))
        wxLogError("%s", wxGetTranslation(wxString::FromUTF8("No se ha podido cargar el fichero:\n")) +
                             wxString::FromUTF8(ruta));
}
