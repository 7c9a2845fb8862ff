/*
 * Applies light and fog settings to fixed-function GL and draws a container's visible layers in
 * one of two ways. CapasRenderGL first settles which screen texts are hidden by overlap, keeping
 * the last result while its inputs stay the same, and then draws each layer through its cache.
 * VisorRenderGL applies its option bits and calls dibuja directly on each figure not flagged
 * hidden. The overlap result is left in the texts themselves, which several renderers may share,
 * so a file-wide pass counter ties their passes together.
 */
#include "canvas/gl/render_gl.h"

#include "canvas/gl/contexto.h"
#include "cad/capa.h"
#include "cad/contenedor.h"
#include "platform/paralelo.h"

#include <GL/gl.h>

#include <algorithm>

void ConfigLuces::aplica() const {
    if (!activa) {
        glDisable(GL_LIGHTING);
        return;
    }
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambiente);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    for (size_t i = 0; i < luces.size(); ++i) {
        const GLenum luz = GL_LIGHT0 + static_cast<GLenum>(i);
        glLightfv(luz, GL_AMBIENT, luces[i].ambiente);
        glLightfv(luz, GL_DIFFUSE, luces[i].difusa);
        glLightfv(luz, GL_SPECULAR, luces[i].especular);
        // GL transforms the position by the modelview matrix current at this call, so that matrix
        // must be set beforehand.
        glLightfv(luz, GL_POSITION, luces[i].posicion);
        glEnable(luz);
    }
}

void ConfigNiebla::aplica() const {
    GLint modoGL = 0;
    switch (modo) {
    case LINEAL: modoGL = GL_LINEAR; break;
    case EXPONENCIAL: modoGL = GL_EXP; break;
    case EXPONENCIAL2: modoGL = GL_EXP2; break;
    default: glDisable(GL_FOG); return;
    }
    glEnable(GL_FOG);
    // The top byte is red and the lowest alpha, each scaled by about 1/255: 0xFF8000FF gives 1.0,
    // 0.502, 0.0, 1.0.
    const GLfloat c[4] = {static_cast<float>((color >> 24) & 0xFF) * 0.003921569f,
                          static_cast<float>((color >> 16) & 0xFF) * 0.003921569f,
                          static_cast<float>((color >> 8) & 0xFF) * 0.003921569f,
                          static_cast<float>(color & 0xFF) * 0.003921569f};
    glFogfv(GL_FOG_COLOR, c);
    glFogi(GL_FOG_MODE, modoGL);
    if (modoGL == GL_LINEAR) {
        glFogf(GL_FOG_START, static_cast<float>(inicio));
        glFogf(GL_FOG_END, static_cast<float>(fin));
    } else {
        glFogf(GL_FOG_DENSITY, densidad);
    }
}

namespace {

std::vector<uint64_t> seriesDe(const std::vector<cad::Texto*>& textos) {
    // Sized up front so that each parallel range writes only its own elements and the vector never
    // reallocates.
    std::vector<uint64_t> series(textos.size());
    plataforma::enParalelo(textos.size(), [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i)
            series[i] = textos[i]->getSerie();
    });
    return series;
}

}  // namespace

void CapasRenderGL::recogeTextos(ContenedorFiguras* contenedor, TextosPantalla& textos, double escala) {
    std::vector<cad::Texto*> lista;
    listaTextos(contenedor, lista);
    textos.ponTextos(escala, lista);
}

// Order matters here: dibuja compares this list element by element with the last pass's.
void CapasRenderGL::listaTextos(ContenedorFiguras* contenedor, std::vector<cad::Texto*>& textos) {
    for (int i = 0; i < contenedor->getNumCapas(); ++i) {
        CapaFiguras* capa = contenedor->getCapa(i);
        if (capa->esVisible())
            cache_.recogeTextosPantalla(capa, textos);
    }
}

namespace {
// If one renderer's pass leaves this at 5 and another's makes it 6, the first finds 5 != 6 on its
// next paint and redoes its pass. A lone renderer keeps matching.
uint64_t pasesDeTodos = 0;  // overlap passes of every renderer
}  // namespace

void CapasRenderGL::dibuja(const Punto3D&, ContenedorFiguras* contenedor, ContextoDibujo* ctx) {
    if (contenedor == nullptr)
        return;
    const double s = ctx->tamanoPixel;
    {
        // The screen texts' hidden bits are worked out for this view alone,
        // again only when the texts, the scale, the window or any figure
        // changed: the toolkit asks for many paints of one view. After an
        // edit at the same scale and window, only what the texts taken out,
        // put in or changed reach is decided again.
        const CacheLotes::SinAvisos sinAvisos;
        std::vector<cad::Texto*> textos;
        listaTextos(contenedor, textos);
        const Rectangulo& v = ctx->ventana;
        const uint64_t destruidas = cad::getFigurasDestruidas();
        // A freed text's address may have gone to a new one.
        const bool porSerie = destruidas != ultimasDestruidas_;
        // The window and scale are compared exactly, so the slightest pan or zoom rules out both
        // reuse and the incremental pass.
        const bool mismaVista = hayPase_ && contenedor == ultimoContenedor_ && s == ultimaEscala_ &&
                                v.xmin == ultimaVentana_.xmin && v.ymin == ultimaVentana_.ymin &&
                                v.xmax == ultimaVentana_.xmax && v.ymax == ultimaVentana_.ymax &&
                                pasesDeTodos == ultimoPaseDeTodos_;
        bool mismo = mismaVista && CacheLotes::getCambios() == ultimosCambios_ && textos == ultimosTextos_;
        if (mismo && porSerie) {
            mismo = seriesDe(textos) == textos_.getSeries();
            // Stored even when the pass is kept, so later paints skip the series comparison until
            // another figure is destroyed. porSerie keeps its earlier value for the incremental
            // pass below.
            ultimasDestruidas_ = destruidas;
        }
        if (!mismo) {
            // The texts told as changed since the last pass.
            std::vector<const cad::Figura*> cambiados;
            // Called ahead of the test below, where a changed view would short-circuit past it.
            const bool nombrados = cache_.tomaTextosCambiados(cambiados);
            // The incremental pass needs the same view and a true result from tomaTextosCambiados;
            // if it returns false itself, the full pass runs.
            if (!(mismaVista && nombrados && textos_.ocultaSolapadosCambiados(s, v, textos, porSerie, cambiados)))
                textos_.ocultaSolapados(s, v, textos);
            ultimosTextos_ = std::move(textos);
            ultimasDestruidas_ = destruidas;
            ultimoContenedor_ = contenedor;
            ultimaEscala_ = s;
            ultimaVentana_ = v;
            ultimosCambios_ = CacheLotes::getCambios();
            hayPase_ = true;
            ++pases_;
            // Another renderer's pass over the same texts would leave them
            // as its own view needs: this one then works them out again.
            ultimoPaseDeTodos_ = ++pasesDeTodos;
        }
    }
    std::vector<uint64_t> capas;
    for (int i = 0; i < contenedor->getNumCapas(); ++i) {
        CapaFiguras* capa = contenedor->getCapa(i);
        // Hidden layers are listed too, so conservaSolo does not take them for layers that have
        // gone.
        capas.push_back(capa->getId());
        if (capa->esVisible())
            cache_.dibujaCapa(capa, ctx);
    }
    cache_.conservaSolo(capas);
}

void VisorRenderGL::aplicaOpciones() {
    // Only a flag is stored for lighting, while shading and texturing reach GL at once.
    luces_.activa = (opciones_ & 0x80u) != 0;
    glShadeModel((opciones_ & 0x10000000u) ? GL_SMOOTH : GL_FLAT);
    if (opciones_ & 0x20000000u)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void VisorRenderGL::dibuja(const Punto3D&, ContenedorFiguras* contenedor, ContextoDibujo* ctx) {
    // Runs before the null test, so the options take effect even with nothing to draw.
    aplicaOpciones();
    if (contenedor == nullptr)
        return;
    for (int i = 0; i < contenedor->getNumCapas(); ++i) {
        CapaFiguras* capa = contenedor->getCapa(i);
        if (!capa->esVisible())
            continue;
        for (cad::Figura* f : capa->getFiguras())
            if ((f->getFlags() & cad::FIGURA_OCULTA) == 0)
                f->dibuja(ctx);
    }
}
