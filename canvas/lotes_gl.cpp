/*
 * Draws a layer's figures through OpenGL display lists kept between drawings. Figures sit in runs
 * that follow the layer's order: compiled lists for those that do not depend on the view, direct
 * groups for the rest. The process-wide change observer only marks a run as dirty. The next
 * drawing goes through preparaCapa, which matches the runs to the layer, applies a new colour and
 * analyses dirty groups, before lists are compiled and called. Whatever makes, calls or deletes
 * lists needs the GL context current.
 */
#include "canvas/lotes_gl.h"

#include "canvas/contexto.h"
#include "canvas/figura_gl.h"
#include "canvas/texto_gl.h"
#include "cad/capa.h"
#include "cad/figura.h"
#include "cad/arco.h"
#include "cad/paleta.h"
#include "cad/puntos.h"
#include "cad/texto.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

std::vector<CacheLotes*>& cachesVivas() {
    static std::vector<CacheLotes*> caches;
    return caches;
}

// Set while the renderer lends a figure its layer's colour.
int silencio = 0;
// The observer found when the first cache was made; it is still called after ours and is put back
// when the last cache goes.
cad::ObservadorCambios observadorAnterior = nullptr;

// A type inside this range is compiled into a list, so its drawing must not vary with the zoom.
bool dependeDeLaVista(const cad::Figura* f) {
    const int tipo = f->getTipo();
    return tipo < cad::TIPO_PUNTOS || tipo > cad::TIPO_CIRCULO;
}

bool oculta(const cad::Figura* f) { return (f->getFlags() & cad::FIGURA_OCULTA) != 0; }

// Whether the figure's drawing follows state that changes without a
// notification (the selected vertices).
bool muestraSeleccion(const cad::Figura* f) {
    if (f->getFlags() & cad::FIGURA_SELECCIONADA)
        return true;
    const auto* puntos = dynamic_cast<const cad::Puntos*>(f);
    return puntos != nullptr && !puntos->getSeleccion().empty();
}

// Compares pointers, not contents, so a figure changed in place still matches; the length test
// comes first to keep memcmp inside v.
bool mismas(const std::vector<cad::Figura*>& v, size_t desde, const std::vector<cad::Figura*>& figuras) {
    return desde + figuras.size() <= v.size() &&
           std::memcmp(v.data() + desde, figuras.data(), figuras.size() * sizeof(cad::Figura*)) == 0;
}

// How far ahead a run that no longer starts where expected is looked for.
constexpr size_t VENTANA_BUSQUEDA = 4 * CacheLotes::FIGURAS_POR_LOTE;

// A text drawn at a height in drawing units under five pixels high draws
// nothing: known before any colour is lent or any GL work is done.
bool textoInvisible(const cad::Figura* f) {
    if (f->getTipo() != cad::TIPO_TEXTO)
        return false;
    const auto* t = static_cast<const cad::Texto*>(f);
    // A text of height 10 shows up to a pixel size of 2 (5 * 2 = 10) and vanishes at 2.1.
    return t->getModo() == cad::Texto::MODO_DIBUJO && 5.0 * FiguraGL::tamanoPixel > t->getAltura();
}

// The plan box of what the figure draws: an arc's box from its radius, as
// its model box holds only its three defining points.
void anadeCaja(const cad::Figura* f, Rectangulo& caja) {
    Punto3D min, max;
    if (f->getTipo() == cad::TIPO_ARCO) {
        const auto* a = static_cast<const cad::Arco*>(f);
        const Punto3D c = a->getCentro(), i = a->getInicio();
        const double r = std::hypot(i.x - c.x, i.y - c.y);
        min = Punto3D(c.x - r, c.y - r);
        max = Punto3D(c.x + r, c.y + r);
    } else {
        min = Punto3D(DBL_MAX, DBL_MAX, DBL_MAX);
        max = Punto3D(-DBL_MAX, -DBL_MAX, -DBL_MAX);
        f->calculaLimites(min, max);
        // A figure that sets no limits leaves the box inverted and adds nothing. Written as
        // negations so that NaN coordinates are turned away too.
        if (!(min.x <= max.x) || !(min.y <= max.y))
            return;
    }
    if (!caja.esValido()) {
        caja = Rectangulo(min.x, min.y, max.x, max.y);
        return;
    }
    caja = Rectangulo(std::min(caja.xmin, min.x), std::min(caja.ymin, min.y), std::max(caja.xmax, max.x),
                      std::max(caja.ymax, max.y));
}

// Whether the run may show in the visible window, widened by a margin for
// markers and line widths (pixels of ctx).
bool puedeVerse(const Rectangulo& caja, const ContextoDibujo* ctx) {
    const Rectangulo& v = ctx->ventana;
    // An invalid box means that the extent is unknown, not that the run is empty, so the run is
    // drawn.
    if (!caja.esValido() || !v.esValido() || !std::isfinite(v.xmin) || !std::isfinite(v.xmax))
        return true;
    // At half a unit per pixel the margin is 8 units on each side.
    const double m = 16.0 * ctx->tamanoPixel;
    return caja.xmax >= v.xmin - m && caja.xmin <= v.xmax + m && caja.ymax >= v.ymin - m && caja.ymin <= v.ymax + m;
}

}  // namespace

// Lends the layer's colour to a figure that has none of its own and takes it back after drawing.
// Setting the colour would otherwise mark the figure's run as dirty in the middle of drawing it,
// and lists would be rebuilt every time; silencio stops that. It is a counter so that nested calls
// keep it raised.
void dibujaConColorCapa(cad::Figura* figura, ColorRGBA colorCapa, ContextoDibujo* ctx) {
    if (figura->getIndiceColor() != cad::INDICE_POR_CAPA) {
        figura->dibuja(ctx);
        return;
    }
    ++silencio;
    figura->setColor(colorCapa);
    figura->dibuja(ctx);
    figura->setIndiceColor(cad::INDICE_POR_CAPA);
    --silencio;
}

CacheLotes::CacheLotes() {
    // One observer serves all the caches, so only the first one installs it.
    if (cachesVivas().empty()) {
        observadorAnterior = cad::getObservadorCambios();
        cad::setObservadorCambios(&CacheLotes::observa);
    }
    cachesVivas().push_back(this);
}

CacheLotes::~CacheLotes() {
    vacia();
    auto& caches = cachesVivas();
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
    if (caches.empty())
        cad::setObservadorCambios(observadorAnterior);
}

// Being silent only stops the marking: the earlier observer still hears of every change, lent
// colours included.
void CacheLotes::observa(cad::Figura* figura) {
    if (silencio == 0)
        for (CacheLotes* c : cachesVivas())
            c->marcaSucio(figura);
    if (observadorAnterior != nullptr)
        observadorAnterior(figura);
}

// Makes no GL call, so a figure may change while no context is current; the rebuilding waits for
// the next drawing. The index gives the run directly, and the search ends at the first layer that
// holds the figure.
void CacheLotes::marcaSucio(const cad::Figura* figura) {
    for (auto& [id, cache] : capas_) {
        const auto it = cache.indice.find(figura);
        if (it != cache.indice.end()) {
            it->second->sucio = true;
            return;
        }
    }
}

// Direct groups are not counted, even when they hold a list of texts.
int CacheLotes::getNumLotes() const {
    int n = 0;
    for (const auto& [id, cache] : capas_)
        for (const auto& l : cache.lotes)
            n += l->directo ? 0 : 1;
    return n;
}

void CacheLotes::vacia() {
    for (auto& [id, cache] : capas_)
        for (auto& l : cache.lotes)
            if (l->lista != 0)
                glDeleteLists(l->lista, 1);
    capas_.clear();
}

// Frees the lists of layers whose id is not in `capas`; an empty vector drops them all.
void CacheLotes::conservaSolo(const std::vector<uint64_t>& capas) {
    for (auto it = capas_.begin(); it != capas_.end();) {
        if (std::find(capas.begin(), capas.end(), it->first) == capas.end()) {
            for (auto& l : it->second.lotes)
                if (l->lista != 0)
                    glDeleteLists(l->lista, 1);
            it = capas_.erase(it);
        } else {
            ++it;
        }
    }
}

// An index entry is erased only if it still points to this run: sincroniza may already have placed
// the figure in a newer run, and that entry must survive.
void CacheLotes::descarta(Lote& lote, CacheCapa& cache) {
    for (const cad::Figura* f : lote.figuras) {
        const auto it = cache.indice.find(f);
        if (it != cache.indice.end() && it->second == &lote)
            cache.indice.erase(it);
    }
    if (lote.lista != 0)
        glDeleteLists(lote.lista, 1);
    lote.lista = 0;
}

// Appends the figures v[desde, hasta) to the new runs, keeping their order. A view-dependent
// figure closes the list being filled, so later figures are still drawn after it: with two lines,
// a text and a line, the result is a list of two, a group of one and a list of one.
void CacheLotes::anadeTramo(const std::vector<cad::Figura*>& v, size_t desde, size_t hasta, CacheCapa& cache,
                            std::vector<std::unique_ptr<Lote>>& nuevos) {
    // A run left short by the previous drawing is filled first, so figures
    // appended one by one do not leave a trail of tiny lists.
    Lote* actual = nullptr;
    if (!nuevos.empty() && !nuevos.back()->directo &&
        nuevos.back()->figuras.size() < static_cast<size_t>(FIGURAS_POR_LOTE))
        actual = nuevos.back().get();
    for (size_t i = desde; i < hasta; ++i) {
        cad::Figura* f = v[i];
        if (dependeDeLaVista(f)) {
            if (nuevos.empty() || !nuevos.back()->directo ||
                nuevos.back()->figuras.size() >= static_cast<size_t>(FIGURAS_POR_GRUPO)) {
                auto directo = std::make_unique<Lote>();
                directo->directo = true;
                nuevos.push_back(std::move(directo));
            }
            nuevos.back()->figuras.push_back(f);
            nuevos.back()->sucio = true;
            cache.indice[f] = nuevos.back().get();
            actual = nullptr;
            continue;
        }
        if (actual == nullptr || actual->figuras.size() >= static_cast<size_t>(FIGURAS_POR_LOTE)) {
            nuevos.push_back(std::make_unique<Lote>());
            actual = nuevos.back().get();
        }
        actual->figuras.push_back(f);
        actual->sucio = true;
        cache.indice[f] = actual;
    }
}

// Makes the runs follow the layer's figures while keeping as many compiled lists as it can. With
// runs [A B] [C D] and figures A B X C D, the first run is found at 0 and the second at 3; X fills
// the gap and joins the first run if it has room, so only that one is compiled again.
void CacheLotes::sincroniza(const std::vector<cad::Figura*>& v, CacheCapa& cache) {
    size_t p = 0;
    bool iguales = true;
    for (const auto& l : cache.lotes) {
        if (!mismas(v, p, l->figuras)) {
            iguales = false;
            break;
        }
        p += l->figuras.size();
    }
    if (iguales && p == v.size())
        return;

    std::vector<std::unique_ptr<Lote>> nuevos;
    p = 0;
    for (auto& l : cache.lotes) {
        const std::vector<cad::Figura*>& f = l->figuras;
        size_t donde = v.size();
        if (!f.empty()) {
            // The search is bounded so that a large layer is not scanned whole for each lost run.
            // A run that moved further is discarded and its figures enter new runs.
            const size_t limite = std::min(v.size(), p + VENTANA_BUSQUEDA);
            for (size_t k = p; k < limite; ++k)
                if (v[k] == f.front() && mismas(v, k, f)) {
                    donde = k;
                    break;
                }
        }
        if (donde == v.size()) {
            descarta(*l, cache);
            continue;
        }
        // The figures before the kept run go in first, or the drawing order would change. Moving
        // the unique_ptr leaves the run at its address, so index pointers to it stay valid.
        anadeTramo(v, p, donde, cache, nuevos);
        p = donde + f.size();
        nuevos.push_back(std::move(l));
    }
    anadeTramo(v, p, v.size(), cache, nuevos);
    cache.lotes = std::move(nuevos);
}

// Records the run's visible figures in its list and gathers their box on the way. A run showing a
// selection becomes volatile, and dibujaCapa compiles it again at each drawing, since selected
// vertices change without a notification.
void CacheLotes::compila(Lote& lote, ColorRGBA colorCapa, ContextoDibujo* ctx) {
    if (lote.lista == 0)
        lote.lista = glGenLists(1);
    lote.sucio = false;
    lote.volatil = false;
    // An inverted box stands for "nothing yet"; anadeCaja replaces it with the first figure's.
    lote.caja = Rectangulo(0.0, 0.0, -1.0, -1.0);
    ++compilaciones_;
    // Client state is not recorded in a display list: it acts at once, so it is set around the
    // compilation and restored afterwards.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glNewList(lote.lista, GL_COMPILE);
    {
        FiguraGL::LoteCompilacion enLote;
        for (cad::Figura* f : lote.figuras)
            if (!oculta(f)) {
                dibujaConColorCapa(f, colorCapa, ctx);
                lote.volatil = lote.volatil || muestraSeleccion(f);
                anadeCaja(f, lote.caja);
            }
    }
    glEndList();
    glPopClientAttrib();
}

// Gathers what dibujaCapa needs to skip a direct group or draw it from one list. A single figure
// that is not a text in drawing units makes the whole group always drawn, without a box and
// without a list.
void CacheLotes::analiza(Lote& lote) {
    lote.sucio = false;
    lote.alturaMaxima = 0.0;
    lote.siempre = false;
    lote.textosPantalla.clear();
    lote.caja = Rectangulo(0.0, 0.0, -1.0, -1.0);
    lote.pixelMaximo = -1.0;  // the group's list, if any, is out of date
    bool sinCaja = false;
    bool soloTextosGL = true;
    FTFont* fuente = FiguraGL::fuentePoligono();
    const double altoLinea = fuente == nullptr ? 1.0 : fuente->LineHeight();
    for (cad::Figura* f : lote.figuras) {
        auto* t = f->getTipo() == cad::TIPO_TEXTO ? static_cast<cad::Texto*>(f) : nullptr;
        if (t == nullptr || t->getModo() != cad::Texto::MODO_DIBUJO) {
            lote.siempre = true;
            sinCaja = true;
            if (t != nullptr && t->getModo() == cad::Texto::MODO_PANTALLA)
                lote.textosPantalla.push_back(t);
            continue;
        }
        soloTextosGL = soloTextosGL && dynamic_cast<TextoGL*>(t) != nullptr;
        lote.alturaMaxima = std::max(lote.alturaMaxima, t->getAltura());
        // A circle about the insertion point that holds every line, whatever
        // the angle and the alignment.
        const double k = t->getAlturaPixels() != 0 ? t->getAlturaPixels() / 14.0 : t->getAltura();
        const double lineas = static_cast<double>(std::max<size_t>(t->getLineas().size(), 1));
        // With height 2, width 10, two lines, a line height of 1.2 and no pixel height, k is 2 and
        // r = 2 * (5 + 2.4 + 1) = 16.8.
        const double r = k * (t->getAncho() / t->getAltura() + lineas * altoLinea + 1.0);
        const Punto3D p = t->getPuntoReferencia();
        const Rectangulo c(p.x - r, p.y - r, p.x + r, p.y + r);
        lote.caja = lote.caja.esValido() ? Rectangulo(std::min(lote.caja.xmin, c.xmin), std::min(lote.caja.ymin, c.ymin),
                                                      std::max(lote.caja.xmax, c.xmax), std::max(lote.caja.ymax, c.ymax))
                                         : c;
    }
    if (sinCaja)
        lote.caja = Rectangulo(0.0, 0.0, -1.0, -1.0);
    // Measuring above made every glyph of these texts: none is made while
    // the group's list is compiled (FTGL would open a list inside it).
    lote.textosMundo = !sinCaja && soloTextosGL;
}

// Compiles a group of texts for the present pixel size and notes the range in which the same texts
// show. Heights 5 and 20 give thresholds 1 and 4; at pixel size 2 only the second shows, and the
// list holds for sizes above 1 up to and including 4. The casts to Texto and TextoGL rely on
// textosMundo, so call it only for such groups.
void CacheLotes::compilaTextos(Lote& lote, ColorRGBA colorCapa, ContextoDibujo* ctx) {
    const double P = FiguraGL::tamanoPixel;
    lote.pixelMinimo = 0.0;
    lote.pixelMaximo = DBL_MAX;
    for (const cad::Figura* f : lote.figuras) {
        const double umbral = static_cast<const cad::Texto*>(f)->getAltura() / 5.0;
        if (umbral < P)
            lote.pixelMinimo = std::max(lote.pixelMinimo, umbral);
        else
            lote.pixelMaximo = std::min(lote.pixelMaximo, umbral);
    }
    // Each text shown sends its lines as triangles read once from the font.
    for (cad::Figura* f : lote.figuras)
        if (!oculta(f) && !textoInvisible(f))
            static_cast<TextoGL*>(f)->preparaGeometria();
    if (lote.lista == 0)
        lote.lista = glGenLists(1);
    ++compilaciones_;
    glNewList(lote.lista, GL_COMPILE);
    {
        FiguraGL::LoteCompilacion enLote;
        for (cad::Figura* f : lote.figuras)
            if (!oculta(f) && !textoInvisible(f))
                dibujaConColorCapa(f, colorCapa, ctx);
    }
    glEndList();
}

// Attributes and matrix are saved around the call because a list's state changes outlive it.
void CacheLotes::llama(uint32_t lista, bool textos) {
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_POINT_BIT | GL_LIGHTING_BIT |
                 GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    if (textos)
        glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glCallList(lista);
    glPopMatrix();
    glPopAttrib();
}

CacheLotes::CacheCapa& CacheLotes::preparaCapa(CapaFiguras* capa) {
    CacheCapa& cache = capas_[capa->getId()];
    sincroniza(capa->getFiguras(), cache);
    // The colour is baked into the lists, so a new one dirties the compiled runs. A group needs no
    // new analysis, only its text list declared out of date.
    if (cache.color != capa->getColor()) {
        cache.color = capa->getColor();
        for (auto& l : cache.lotes) {
            l->sucio = l->sucio || !l->directo;
            l->pixelMaximo = -1.0;
        }
    }
    for (auto& l : cache.lotes)
        if (l->directo && l->sucio)
            analiza(*l);
    return cache;
}

// Compiles the dirty lists without drawing. Text groups are left to dibujaCapa, as their lists
// depend on the pixel size.
void CacheLotes::actualiza(CapaFiguras* capa, ContextoDibujo* ctx) {
    CacheCapa& cache = preparaCapa(capa);
    for (auto& l : cache.lotes)
        if (!l->directo && l->sucio)
            compila(*l, cache.color, ctx);
}

void CacheLotes::recogeTextosPantalla(CapaFiguras* capa, TextosPantalla& textos, double escala) {
    CacheCapa& cache = preparaCapa(capa);
    for (auto& l : cache.lotes)
        for (cad::Texto* t : l->textosPantalla)
            textos.insertaTexto(escala, t);
}

void CacheLotes::dibujaCapa(CapaFiguras* capa, ContextoDibujo* ctx) {
    // In the other modes each visible figure is drawn directly and the cache is neither used nor
    // updated.
    if (ctx->modo != ContextoDibujo::DIBUJO) {
        for (cad::Figura* f : capa->getFiguras())
            if (!oculta(f))
                dibujaConColorCapa(f, capa->getColor(), ctx);
        return;
    }
    CacheCapa& cache = preparaCapa(capa);
    for (auto& l : cache.lotes) {
        if (l->directo) {
            // When even the tallest text is under five pixels, the whole group is skipped without
            // visiting its figures.
            if (!l->siempre && 5.0 * FiguraGL::tamanoPixel > l->alturaMaxima)
                continue;
            if (!puedeVerse(l->caja, ctx))
                continue;
            if (l->textosMundo) {
                const double P = FiguraGL::tamanoPixel;
                // A pixelMaximo of -1 fails this test for any positive pixel size, which is how
                // analiza and a colour change force a new list.
                if (!(P > l->pixelMinimo && P <= l->pixelMaximo))
                    compilaTextos(*l, cache.color, ctx);
                llama(l->lista, true);
                continue;
            }
            for (cad::Figura* f : l->figuras)
                if (!oculta(f) && !textoInvisible(f))
                    dibujaConColorCapa(f, cache.color, ctx);
            continue;
        }
        // Compiling comes before the visibility test because compila is what computes the box; a
        // dirty run's old box could hide figures that have moved into view.
        if (l->sucio || l->volatil)
            compila(*l, cache.color, ctx);
        if (!puedeVerse(l->caja, ctx))
            continue;
        llama(l->lista, false);
    }
}
