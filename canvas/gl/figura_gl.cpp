/*
 * Keeps the GL resources behind a figure: its display list, its selection name and the fonts,
 * which are shared through a count of live FiguraGL objects. The construction that takes the count
 * from 0 to 1 loads the fonts, and the destruction that brings it back to 0 frees them. A drawing
 * runs iniciaDibujo, the geometry, then terminaDibujo with the same mode, because the second pops
 * what the first pushed. Both read the LoteCompilacion counter, so a batch must not start or end
 * between them.
 */
#include "canvas/gl/figura_gl.h"

#include "canvas/gl/contexto.h"
#include "canvas/gl/nombres_gl.h"
#include "canvas/gl/texto_gl.h"
#include "canvas/gl/utilidades_gl.h"
#include "cad/figura.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <atomic>
#include <sys/stat.h>

double FiguraGL::tamanoPixel = 0.0;

namespace {

// GL figures are also made and destroyed on worker threads (the labels of
// a long profile).
std::atomic<int> vivas{0};
int cargas = 0;
// A depth rather than a flag, so LoteCompilacion objects can nest: after two constructions and one
// destruction it is 1 and a batch still counts as open.
int lotes = 0;
std::unique_ptr<FTFont> pixmap;
std::unique_ptr<FTFont> textura;
std::unique_ptr<FTFont> poligono;
std::unique_ptr<FTFont> poligonoInmediato;

bool existe(const std::string& ruta) {
    struct stat st;
    return !ruta.empty() && ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Fontconfig answers with its nearest font, not necessarily the family asked for, so a result does
// not prove that the family is installed. An empty string means failure.
std::string buscaConFontconfig(const char* familia) {
    std::string ruta;
    if (!FcInit())
        return ruta;
    FcPattern* patron = FcNameParse(reinterpret_cast<const FcChar8*>(familia));
    if (patron == nullptr)
        return ruta;
    FcConfigSubstitute(nullptr, patron, FcMatchPattern);
    FcDefaultSubstitute(patron);
    FcResult resultado = FcResultNoMatch;
    FcPattern* encontrado = FcFontMatch(nullptr, patron, &resultado);
    if (encontrado != nullptr) {
        FcChar8* fichero = nullptr;
        // The string belongs to encontrado, so it is copied into ruta before the pattern is
        // destroyed.
        if (FcPatternGetString(encontrado, FC_FILE, 0, &fichero) == FcResultMatch && fichero != nullptr)
            ruta = reinterpret_cast<const char*>(fichero);
        FcPatternDestroy(encontrado);
    }
    FcPatternDestroy(patron);
    return ruta;
}

void cargaFuentes() {
    const std::string ruta = rutaFuente();
    ++cargas;
    pixmap = std::make_unique<FTGLPixmapFont>(ruta.c_str());
    textura = std::make_unique<FTGLTextureFont>(ruta.c_str());
    poligono = std::make_unique<FTGLPolygonFont>(ruta.c_str());
    pixmap->FaceSize(14, 72);
    pixmap->UseDisplayList(true);
    textura->FaceSize(14, 72);
    textura->UseDisplayList(false);
    poligono->FaceSize(1, 72);
    poligono->UseDisplayList(true);
    poligonoInmediato.reset();  // made when first asked for
}

}  // namespace

std::string rutaFuente() {
    if (const char* propia = std::getenv("QUORVEL_FUENTE"); propia != nullptr && existe(propia))
        return propia;
    const std::string arial = buscaConFontconfig("Arial");
    if (existe(arial))
        return arial;
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (existe(dejavu))
        return dejavu;
    const std::string otra = buscaConFontconfig("DejaVu Sans");
    return existe(otra) ? otra : std::string();
}

FiguraGL::FiguraGL() {
    if (vivas.fetch_add(1) == 0)
        cargaFuentes();
}

// lista_, pendiente_ and nombre_ keep their initial values: sharing them would make both
// destructors release the same list and name. The copy must count in vivas because its destructor
// subtracts one.
FiguraGL::FiguraGL(const FiguraGL& otra)
    : tamanoFuente(otra.tamanoFuente), desplazamientoPoligono(otra.desplazamientoPoligono) {
    puntos[0] = otra.puntos[0];
    puntos[1] = otra.puntos[1];
    if (vivas.fetch_add(1) == 0)
        cargaFuentes();
}

FiguraGL::~FiguraGL() {
    if (lista_ != 0)
        glDeleteLists(lista_, 1);
    olvidaNombreFigura(nombre_);
    if (vivas.fetch_sub(1) == 1) {
        olvidaParesDeFuentes();
        pixmap.reset();
        textura.reset();
        poligono.reset();
        poligonoInmediato.reset();
    }
}

uint32_t colorDibujo(const cad::Figura& figura, const ContextoDibujo* ctx) {
    if (ctx != nullptr && ctx->hayColorCapa && figura.getIndiceColor() == cad::INDICE_POR_CAPA)
        return ctx->colorCapa;
    return figura.getColor().getValor();
}

bool FiguraGL::compilandoLote() { return lotes > 0; }
FiguraGL::LoteCompilacion::LoteCompilacion() { ++lotes; }
FiguraGL::LoteCompilacion::~LoteCompilacion() { --lotes; }

// Red is the top byte and alpha the lowest: 0xFF800040 gives 255, 128, 0, 64.
void FiguraGL::aplicaColor(const uint32_t& color) {
    glColor4ub(static_cast<GLubyte>(color >> 24), static_cast<GLubyte>(color >> 16), static_cast<GLubyte>(color >> 8),
               static_cast<GLubyte>(color));
}

void FiguraGL::iniciaDibujo(int modo, cad::Figura* figura, int tipo, const uint32_t& color, bool colorPropio) {
    const bool lote = compilandoLote();
    if (!lote) {
        glPushMatrix();
        glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
    }
    if (modo == 0) {
        if (!(lote && colorPropio))
            aplicaColor(color);
    } else if (modo == 1) {
        // The name is registered once and kept for later picks. glLoadName replaces the top of the
        // name stack, so the caller must have pushed an entry first; the type goes above it until
        // terminaDibujo pops it.
        if (nombre_ == 0)
            nombre_ = registraNombreFigura(figura);
        glLoadName(nombre_);
        glPushName(static_cast<GLuint>(tipo));
    }
    desplazamientoActivo_ = desplazamientoPoligono != 0.0f;
    if (desplazamientoActivo_) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, desplazamientoPoligono);
    }
}

void FiguraGL::terminaDibujo(int modo) {
    if (modo == 1)
        glPopName();
    if (compilandoLote()) {
        // Nothing was pushed in a batch, so the offset is turned off by hand; outside one,
        // glPopAttrib restores the enable.
        if (desplazamientoActivo_)
            glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glPopAttrib();
    glPopMatrix();
}

void FiguraGL::desactivaLuces() {
    if (!compilandoLote())
        glDisable(GL_LIGHTING);
}

uint32_t FiguraGL::listaAlDia(const std::function<void()>& emite) {
    if (!pendiente_ && lista_ != 0)
        return lista_;
    // The list number is kept once generated: glNewList on an existing number replaces its
    // contents.
    if (lista_ == 0)
        lista_ = glGenLists(1);
    pendiente_ = false;
    glNewList(lista_, GL_COMPILE);
    emite();
    glEndList();
    return lista_;
}

void FiguraGL::llamaLista(const std::function<void()>& emite) {
    if (compilandoLote())
        emite();
    else
        glCallList(listaAlDia(emite));
}

// Unprojects the centres of two opposite corner pixels, divides the x and y spans by the viewport
// size and keeps the larger result. Zero, negative or NaN sizes leave tamanoPixel as it was.
void FiguraGL::calculaTamanoPixel(double ancho, double alto) {
    if (!(ancho > 0.0) || !(alto > 0.0))
        return;
    Punto3D p0, p1;
    desproyectaPunto(p0, 0.5, 0.5, 0.0, false);
    desproyectaPunto(p1, ancho - 0.5, alto - 0.5, 0.0, false);
    const double sx = std::fabs(p1.x - p0.x) / ancho;
    const double sy = std::fabs(p1.y - p0.y) / alto;
    tamanoPixel = sx > sy ? sx : sy;
}

FTFont* FiguraGL::fuentePixmap() { return pixmap.get(); }
FTFont* FiguraGL::fuenteTextura() { return textura.get(); }
FTFont* FiguraGL::fuentePoligono() { return poligono.get(); }

FTFont* FiguraGL::fuentePoligonoInmediata() {
    // Made only while the shared fonts are loaded, and at the same face size as poligono so that
    // both give glyphs of equal size.
    if (poligonoInmediato == nullptr && poligono != nullptr) {
        poligonoInmediato = std::make_unique<FTGLPolygonFont>(rutaFuente().c_str());
        poligonoInmediato->FaceSize(1, 72);
        poligonoInmediato->UseDisplayList(false);
    }
    return poligonoInmediato.get();
}
int FiguraGL::getNumVivas() { return vivas.load(); }
int FiguraGL::getCargasFuentes() { return cargas; }
