// Text extents from the font's metrics (FreeType over the suite's font).
#include "host/arx.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/codificacion.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace anfitrion {

// A non-empty QUORVEL_FUENTE wins and is returned without checking that the file exists, so a
// wrong path there shows up only when the face fails to open. Otherwise the first existing
// candidate is used, and "" means none was found.
std::string rutaFuente() {
    if (const char* e = std::getenv("QUORVEL_FUENTE"); e && *e)
        return e;
    for (const char* r : {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                          "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::exists(r, ec))
            return r;
    }
    return "";
}

}  // namespace anfitrion

namespace {

using anfitrion::rutaFuente;

// A null cara is the sign that no font could be loaded. The face belongs to the library, so the
// destructor releases it first.
struct Fuente {
    FT_Library biblioteca = nullptr;
    FT_Face cara = nullptr;
    Fuente() {
        if (FT_Init_FreeType(&biblioteca) != 0) {
            biblioteca = nullptr;
            return;
        }
        std::string ruta = rutaFuente();
        if (ruta.empty() || FT_New_Face(biblioteca, ruta.c_str(), 0, &cara) != 0)
            cara = nullptr;
    }
    ~Fuente() {
        if (cara)
            FT_Done_Face(cara);
        if (biblioteca)
            FT_Done_FreeType(biblioteca);
    }
};

}  // namespace

extern "C" int anfitrionExtensionTexto(const char* estilo, double altura, const char* texto, double* ancho,
                                       double* alto) {
    (void)estilo;
    // Written as !(altura > 0) so that NaN is refused along with zero and negative heights.
    if (!texto || !ancho || !alto || !(altura > 0))
        return RTERROR;
    // The font is opened once, on the first valid call. Each load overwrites the face's single
    // glyph slot, so the lock covers the whole measurement.
    static Fuente fuente;
    static std::mutex cerrojo;
    std::lock_guard<std::mutex> g(cerrojo);
    if (!fuente.cara)
        return RTERROR;
    FT_Face cara = fuente.cara;
    // The height of a capital is the text height, as in CAD texts.
    const double unidades = cara->units_per_EM;
    double capital = unidades * 0.716;  // Liberation/Arial cap height
    // The measured height of "H" replaces the estimate when it is available. With an H of 700
    // units and altura 3.5, escala is 0.005, so advances adding up to 2000 units give a width of
    // 10.
    if (FT_Load_Char(cara, 'H', FT_LOAD_NO_SCALE) == 0 && cara->glyph->metrics.height > 0)
        capital = static_cast<double>(cara->glyph->metrics.height);
    const double escala = altura / capital;
    std::string t = texto;
    double suma = 0;
    size_t pos = 0;
    bool suelto;
    FT_UInt anterior = 0;
    while (pos < t.size()) {
        uint32_t cp = codificacion::siguienteCaracter(t, pos, suelto);
        FT_UInt glifo = FT_Get_Char_Index(cara, cp);
        // Glyph 0 stands for a character the font lacks: it takes no part in kerning, but its
        // advance still counts.
        if (anterior && glifo && FT_HAS_KERNING(cara)) {
            FT_Vector k;
            if (FT_Get_Kerning(cara, anterior, glifo, FT_KERNING_UNSCALED, &k) == 0)
                suma += k.x;
        }
        if (FT_Load_Glyph(cara, glifo, FT_LOAD_NO_SCALE) == 0)
            suma += cara->glyph->metrics.horiAdvance;
        anterior = glifo;
    }
    *ancho = suma * escala;
    *alto = altura;
    return RTNORM;
}
