#include "canvas/gl/lotes_gl.h"

#include "canvas/gl/contexto.h"
#include "canvas/gl/figura_gl.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/texto_gl.h"
#include "cad/capa.h"
#include "cad/figura.h"
#include "cad/arco.h"
#include "cad/paleta.h"
#include "cad/puntos.h"
#include "cad/texto.h"
#include "platform/paralelo.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace {

std::vector<CacheLotes*>& cachesVivas() {
    static std::vector<CacheLotes*> caches;
    return caches;
}

// Set while a SinAvisos lives.
int silencio = 0;
// The figure model tells its observer on one thread at a time (figures
// changed inside parallel work are told after it, on its caller's thread).
uint64_t cambiosVistos = 0;
cad::ObservadorCambios observadorAnterior = nullptr;

bool dependeDeLaVista(const cad::Figura* f) {
    const int tipo = f->getTipo();
    return tipo < cad::TIPO_PUNTOS || tipo > cad::TIPO_CIRCULO;
}

bool oculta(const cad::Figura* f) { return (f->getFlags() & cad::FIGURA_OCULTA) != 0; }

// Whether the figure holds points enough to be a run of its own.
bool figuraEnorme(const cad::Figura* f) {
    const auto* p = dynamic_cast<const cad::Puntos*>(f);
    return p != nullptr && p->getNumPuntos() >= CacheLotes::PUNTOS_LOTE_PROPIO;
}

// Whether the figure's drawing follows state that changes without a
// notification (the selected vertices).
bool muestraSeleccion(const cad::Figura* f) {
    if (f->getFlags() & cad::FIGURA_SELECCIONADA)
        return true;
    const auto* puntos = dynamic_cast<const cad::Puntos*>(f);
    return puntos != nullptr && !puntos->getSeleccion().empty();
}

// Whether the layer's list holds the run's figures from `desde` on. The
// addresses are compared first (the cheap test that fails for most
// misplaced runs), then, when given, the serial numbers: a figure freed
// after the run was made may have left its address to a new figure.
bool mismas(const std::vector<cad::Figura*>& v, size_t desde, const std::vector<cad::Figura*>& figuras,
            const std::vector<uint64_t>* series) {
    if (desde + figuras.size() > v.size() ||
        std::memcmp(v.data() + desde, figuras.data(), figuras.size() * sizeof(cad::Figura*)) != 0)
        return false;
    if (series != nullptr)
        for (size_t i = 0; i < series->size(); ++i)
            if (v[desde + i]->getSerie() != (*series)[i])
                return false;
    return true;
}

// How far ahead a run that no longer starts where expected is looked for.
constexpr size_t VENTANA_BUSQUEDA = 4 * CacheLotes::FIGURAS_POR_LOTE;

// A text drawn at a height in drawing units under five pixels high draws
// nothing: known before any colour is lent or any GL work is done.
bool textoInvisible(const cad::Figura* f) {
    if (f->getTipo() != cad::TIPO_TEXTO)
        return false;
    const auto* t = static_cast<const cad::Texto*>(f);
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
    if (!caja.esValido() || !v.esValido() || !std::isfinite(v.xmin) || !std::isfinite(v.xmax))
        return true;
    const double m = 16.0 * ctx->tamanoPixel;
    return caja.xmax >= v.xmin - m && caja.xmin <= v.xmax + m && caja.ymax >= v.ymin - m && caja.ymin <= v.ymax + m;
}

// --- Level of detail for runs of segments ---

// A run is drawn as points only while they are not many more than its
// lines: a point costs the software GL about half a line.
constexpr double PUNTOS_POR_SEGMENTO = 1.5;

ColorRGBA colorDibujado(const cad::Figura* f, ColorRGBA colorCapa) {
    return f->getIndiceColor() == cad::INDICE_POR_CAPA ? colorCapa : f->getColor();
}

// Whether the figure draws as plain opaque lines of width 1 in a run: a
// segment, a line set with no vertex selected (its pairs of points), or a
// polyline of straight segments (its line strip or loop is drawn by the GL
// as its segments one by one, each by the rule of a line).
bool lineasSimples(const cad::Figura* f, ColorRGBA colorCapa) {
    if ((f->getFlags() & cad::FIGURA_SELECCIONADA) || colorDibujado(f, colorCapa).getA() != 255)
        return false;
    if (typeid(*f) == typeid(SegmentoGL))
        return true;
    if (typeid(*f) == typeid(LineasGL))
        return static_cast<const LineasGL*>(f)->getSeleccion().empty();
    if (typeid(*f) != typeid(PolilineaGL))
        return false;
    const auto* p = static_cast<const PolilineaGL*>(f);
    // A loop of two vertices goes there and back: left to the GL.
    if (p->getGrosor() != 1.0f || (p->esCerrada() && p->getNumPuntos() < 3))
        return false;
    for (int i = 0; i < p->getNumPuntos(); ++i)
        if (p->getCurvatura(i) != 0.0)
            return false;
    return true;
}

// Calls linea(a, b) for each line a figure of lineasSimples draws, in the
// order the GL draws them.
template <class F>
void recorreLineas(const cad::Figura* f, F&& linea) {
    if (typeid(*f) == typeid(SegmentoGL)) {
        Punto3D a, b;
        static_cast<const SegmentoGL*>(f)->getPuntos(a, b);
        linea(a, b);
        return;
    }
    if (typeid(*f) == typeid(LineasGL)) {
        const auto* l = static_cast<const LineasGL*>(f);
        const size_t n = static_cast<size_t>(std::max(l->getNumPuntos(), 0));
        const Punto3D* v = n > 0 ? &l->getPunto(0) : nullptr;
        for (size_t i = 0; i + 1 < n; i += 2)
            linea(v[i], v[i + 1]);
        return;
    }
    const auto* p = static_cast<const PolilineaGL*>(f);
    const int n = p->getNumPuntos();
    if (n < 2)
        return;
    const Punto3D* v = &p->getPunto(0);
    for (int i = 0; i + 1 < n; ++i)
        linea(v[i], v[i + 1]);
    if (p->esCerrada())
        linea(v[n - 1], v[0]);
}

// Whether the segment from a to b crosses the diamond |x - xc| + |y - yc| <
// 1/2. The distance to the centre along the segment is convex in its
// parameter, so its least value is at an end or where x or y passes the
// centre.
bool cortaDiamante(double x1, double y1, double x2, double y2, double xc, double yc) {
    const double dx = x2 - x1, dy = y2 - y1;
    const auto d = [&](double t) {
        t = std::min(1.0, std::max(0.0, t));
        return std::fabs(x1 + t * dx - xc) + std::fabs(y1 + t * dy - yc);
    };
    double m = std::min(d(0.0), d(1.0));
    if (dx != 0.0)
        m = std::min(m, d((xc - x1) / dx));
    if (dy != 0.0)
        m = std::min(m, d((yc - y1) / dy));
    return m < 0.5;
}

bool dentroDiamante(double x, double y, double xc, double yc) { return std::fabs(x - xc) + std::fabs(y - yc) < 0.5; }

// A coordinate snapped to 1/256 of a pixel, as the software GL sets lines
// up, measured from pixel centres (a centre is a whole number).
double ajustaSubpixel(double c) { return std::nearbyint((c - 0.5) * 256.0) / 256.0; }

// The pixels (i, j) a line from (x1, y1) to (x2, y2) in window coordinates
// lights, as the GL's rule has them and the software GL applies it: at most
// one pixel per column of an x-major line (per row of a y-major one), the
// pixel whose diamond holds the line at the column's centre; the inner
// columns always, each end column when the line leaves that diamond (a line
// ends inside the diamond of its last pixel without lighting it). The span
// of columns and the rows are then taken from the ends snapped to 1/256 of a
// pixel, with a column's left edge and a row's lower edge inside. t is the
// line's parameter at the pixel.
template <class F>
void pixelesDeLinea(double x1, double y1, double x2, double y2, F&& emite) {
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0)
        return;
    const bool mayorX = std::fabs(dx) >= std::fabs(dy);
    // u along the major axis, v along the minor one; a first, b last.
    const double ua = mayorX ? x1 : y1, va = mayorX ? y1 : x1, ub = mayorX ? x2 : y2, vb = mayorX ? y2 : x2;
    const double pendiente = (vb - va) / (ub - ua);
    const auto deja = [&](long c) {
        const double uc = static_cast<double>(c) + 0.5;
        const double vc = std::floor(va + (uc - ua) * pendiente) + 0.5;
        return cortaDiamante(ua, va, ub, vb, uc, vc) && !dentroDiamante(ub, vb, uc, vc);
    };
    const bool invertida = ub < ua;
    const double uI = invertida ? ub : ua, uD = invertida ? ua : ub, vI = invertida ? vb : va;
    // The span of centres [eI, eD): each end column is in it by nature when
    // its centre lies between the ends; the span's end moves to the
    // column's edge where the rule says otherwise.
    double eI = uI, eD = uD;
    const bool dI = deja(static_cast<long>(std::floor(uI))), dD = deja(static_cast<long>(std::floor(uD)));
    if ((uI - std::floor(uI) - 0.5 <= 0.0) != dI)
        eI = dI ? std::floor(uI) : std::floor(uI) + 1.0;
    if ((uD - std::floor(uD) - 0.5 > 0.0) != dD)
        eD = dD ? std::floor(uD) + 1.0 : std::floor(uD);
    const double sI = ajustaSubpixel(eI), sD = ajustaSubpixel(eD);
    const double tI = ajustaSubpixel(vI + (eI - uI) * pendiente), tD = ajustaSubpixel(vI + (eD - uI) * pendiente);
    const double p = sD != sI ? (tD - tI) / (sD - sI) : 0.0;
    const long desde = static_cast<long>(std::ceil(sI)), hasta = static_cast<long>(std::ceil(sD)) - 1;
    for (long c = desde; c <= hasta; ++c) {
        const long r = static_cast<long>(std::ceil(tI + (static_cast<double>(c) - sI) * p - 0.5));
        // The depth of a line's fragment follows the line's parameter at the
        // foot of the pixel centre on the line.
        const double pu = static_cast<double>(c) + 0.5 - ua, pv = static_cast<double>(r) + 0.5 - va;
        const double t = (pu * (ub - ua) + pv * (vb - va)) / ((ub - ua) * (ub - ua) + (vb - va) * (vb - va));
        if (mayorX)
            emite(c, r, t);
        else
            emite(r, c, t);
    }
}

bool mismoMapa(const CacheLotes::MapaPlanta& a, const CacheLotes::MapaPlanta& b) {
    const auto igual = [](double p, double q) {
        return std::fabs(p - q) <= 1e-9 * std::max(std::fabs(p), std::fabs(q));
    };
    // A pan by whole pixels moves the pixels' centres onto other centres.
    const auto entero = [](double d) { return std::fabs(d - std::nearbyint(d)) < 1e-3; };
    return a.regla == b.regla && igual(a.ax, b.ax) && igual(a.ay, b.ay) && igual(a.cz, b.cz) && igual(a.dz, b.dz) &&
           entero(a.bx - b.bx) && entero(a.by - b.by);
}

}  // namespace

void pixelesDeLineaGL(double x1, double y1, double x2, double y2, std::vector<std::pair<long, long>>& pixeles) {
    pixelesDeLinea(x1, y1, x2, y2, [&](long i, long j, double) { pixeles.emplace_back(i, j); });
}

void dibujaConColorCapa(cad::Figura* figura, ColorRGBA colorCapa, ContextoDibujo* ctx) {
    const bool hayAntes = ctx->hayColorCapa;
    const uint32_t antes = ctx->colorCapa;
    ctx->hayColorCapa = true;
    ctx->colorCapa = colorCapa.getValor();
    figura->dibuja(ctx);
    ctx->hayColorCapa = hayAntes;
    ctx->colorCapa = antes;
}

CacheLotes::CacheLotes() {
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

CacheLotes::SinAvisos::SinAvisos() { ++silencio; }

CacheLotes::SinAvisos::~SinAvisos() { --silencio; }

uint64_t CacheLotes::getCambios() { return cambiosVistos; }

void CacheLotes::observa(cad::Figura* figura) {
    if (silencio == 0) {
        ++cambiosVistos;
        for (CacheLotes* c : cachesVivas())
            if (figura != nullptr) {
                c->marcaSucio(figura);
                if (figura->getTipo() == cad::TIPO_TEXTO) {
                    if (c->textosCambiados_.size() < 4096)
                        c->textosCambiados_.push_back(figura);
                    else
                        c->cambiosSinNombre_ = true;
                }
            } else {
                c->marcaTodoSucio();
                c->cambiosSinNombre_ = true;
            }
    }
    if (observadorAnterior != nullptr)
        observadorAnterior(figura);
}

bool CacheLotes::tomaTextosCambiados(std::vector<const cad::Figura*>& textos) {
    textos.swap(textosCambiados_);
    textosCambiados_.clear();
    const bool nombrados = !cambiosSinNombre_;
    cambiosSinNombre_ = false;
    return nombrados;
}

void CacheLotes::marcaSucio(const cad::Figura* figura) {
    const uint64_t serie = figura->getSerie();
    for (auto& [id, cache] : capas_) {
        if (!cache.conIndice)
            hazIndice(cache);
        const auto it = cache.indice.find(serie);
        if (it != cache.indice.end()) {
            it->second->sucio = true;
            return;
        }
    }
}

void CacheLotes::marcaTodoSucio() {
    for (auto& [id, cache] : capas_)
        for (auto& l : cache.lotes)
            l->sucio = true;
}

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

void CacheLotes::hazIndice(CacheCapa& cache) {
    size_t total = 0;
    for (const auto& l : cache.lotes)
        total += l->series.size();
    cache.indice.reserve(total);
    for (const auto& l : cache.lotes)
        for (const uint64_t serie : l->series)
            cache.indice[serie] = l.get();
    cache.conIndice = true;
}

void CacheLotes::descarta(Lote& lote, CacheCapa& cache) {
    // The figures may be gone: their serial numbers name them.
    if (cache.conIndice)
        for (const uint64_t serie : lote.series) {
            const auto it = cache.indice.find(serie);
            if (it != cache.indice.end() && it->second == &lote)
                cache.indice.erase(it);
        }
    if (lote.lista != 0)
        glDeleteLists(lote.lista, 1);
    lote.lista = 0;
}

void CacheLotes::anadeTramo(const std::vector<cad::Figura*>& v, size_t desde, size_t hasta, CacheCapa& cache,
                            std::vector<std::unique_ptr<Lote>>& nuevos) {
    // A run left short by the previous drawing is filled first, so figures
    // appended one by one do not leave a trail of tiny lists.
    Lote* actual = nullptr;
    if (!nuevos.empty() && !nuevos.back()->directo && !nuevos.back()->propio &&
        nuevos.back()->figuras.size() < static_cast<size_t>(FIGURAS_POR_LOTE))
        actual = nuevos.back().get();
    // What is asked of each figure (its kind, its serial number, its size)
    // is asked side by side first: a long layer's figures lie all over
    // memory.
    const size_t m = hasta > desde ? hasta - desde : 0;
    std::vector<uint64_t> series(m);
    std::vector<char> deLaVista(m), enorme(m);
    plataforma::enParalelo(m, [&](size_t a, size_t b) {
        for (size_t k = a; k < b; ++k) {
            series[k] = v[desde + k]->getSerie();
            deLaVista[k] = dependeDeLaVista(v[desde + k]) ? 1 : 0;
            enorme[k] = figuraEnorme(v[desde + k]) ? 1 : 0;
        }
    });
    // A new run or group gets room at once for the figures of its kind that
    // follow (as many as it takes), not grown figure by figure.
    const auto reserva = [&](Lote& l, size_t i, bool directo, size_t maximo) {
        size_t k = i;
        while (k < hasta && k - i < maximo && (deLaVista[k - desde] != 0) == directo)
            ++k;
        l.figuras.reserve(k - i);
        l.series.reserve(k - i);
    };
    for (size_t i = desde; i < hasta; ++i) {
        cad::Figura* f = v[i];
        const uint64_t serie = series[i - desde];
        if (deLaVista[i - desde]) {
            if (nuevos.empty() || !nuevos.back()->directo ||
                nuevos.back()->figuras.size() >= static_cast<size_t>(FIGURAS_POR_GRUPO)) {
                auto directo = std::make_unique<Lote>();
                directo->directo = true;
                reserva(*directo, i, true, FIGURAS_POR_GRUPO);
                nuevos.push_back(std::move(directo));
            }
            nuevos.back()->figuras.push_back(f);
            nuevos.back()->series.push_back(serie);
            nuevos.back()->sucio = true;
            if (cache.conIndice)
                cache.indice[serie] = nuevos.back().get();
            actual = nullptr;
            continue;
        }
        if (enorme[i - desde]) {
            // Alone in its run: the figures beside it keep a list, a long
            // line keeps its level of detail whatever lies next to it, and
            // a change of it measures and reduces it alone.
            auto propio = std::make_unique<Lote>();
            propio->propio = true;
            propio->figuras.push_back(f);
            propio->series.push_back(serie);
            if (cache.conIndice)
                cache.indice[serie] = propio.get();
            nuevos.push_back(std::move(propio));
            actual = nullptr;
            continue;
        }
        if (actual == nullptr || actual->figuras.size() >= static_cast<size_t>(FIGURAS_POR_LOTE)) {
            nuevos.push_back(std::make_unique<Lote>());
            actual = nuevos.back().get();
            reserva(*actual, i, false, FIGURAS_POR_LOTE);
        }
        actual->figuras.push_back(f);
        actual->series.push_back(serie);
        actual->sucio = true;
        if (cache.conIndice)
            cache.indice[serie] = actual;
    }
}

void CacheLotes::sincroniza(const std::vector<cad::Figura*>& v, CacheCapa& cache) {
    // Reading every figure's serial number costs a visit to each figure:
    // done only when some figure was destroyed since the last look, as
    // until then no address can have passed to another figure.
    const uint64_t destruidas = cad::getFigurasDestruidas();
    const bool porSerie = destruidas != cache.destruidas;
    cache.destruidas = destruidas;
    const auto seriesDe = [porSerie](const Lote& l) { return porSerie ? &l.series : nullptr; };
    size_t p = 0;
    bool iguales = true;
    for (const auto& l : cache.lotes) {
        if (!mismas(v, p, l->figuras, seriesDe(*l))) {
            iguales = false;
            break;
        }
        p += l->figuras.size();
    }
    if (iguales && p == v.size())
        return;

    std::vector<std::unique_ptr<Lote>> nuevos;
    // Room for every figure's entry at once, not grown by rehashing.
    if (cache.conIndice)
        cache.indice.reserve(v.size());
    p = 0;
    for (auto& l : cache.lotes) {
        const std::vector<cad::Figura*>& f = l->figuras;
        size_t donde = v.size();
        if (!f.empty()) {
            const size_t limite = std::min(v.size(), p + VENTANA_BUSQUEDA);
            for (size_t k = p; k < limite; ++k)
                if (v[k] == f.front() && mismas(v, k, f, seriesDe(*l))) {
                    donde = k;
                    break;
                }
        }
        if (donde == v.size()) {
            descarta(*l, cache);
            continue;
        }
        anadeTramo(v, p, donde, cache, nuevos);
        p = donde + f.size();
        nuevos.push_back(std::move(l));
    }
    anadeTramo(v, p, v.size(), cache, nuevos);
    cache.lotes = std::move(nuevos);
}

void CacheLotes::marcaSinLista(CacheCapa& cache) {
    const size_t n = cache.lotes.size();
    for (size_t i = 0; i < n; ++i) {
        Lote& l = *cache.lotes[i];
        if (l.directo)
            continue;
        const bool sinLista = cortosSinLista_ && l.figuras.size() < static_cast<size_t>(FIGURAS_MINIMAS_LISTA) &&
                              ((i > 0 && cache.lotes[i - 1]->directo) || (i + 1 < n && cache.lotes[i + 1]->directo));
        if (sinLista == l.sinLista)
            continue;
        l.sinLista = sinLista;
        l.sucio = true;
        if (sinLista && l.lista != 0) {
            glDeleteLists(l.lista, 1);
            l.lista = 0;
        }
    }
}

void CacheLotes::mide(Lote& lote, ColorRGBA colorCapa) {
    lote.sucio = false;
    lote.volatil = false;
    lote.caja = Rectangulo(0.0, 0.0, -1.0, -1.0);
    lote.reducida = FormaReducida{};
    lote.soloSegmentos = true;
    lote.planos = true;
    lote.extensionMedia = 0.0;
    lote.lineas = 0;
    for (const cad::Figura* f : lote.figuras) {
        if (oculta(f))
            continue;
        if (!lineasSimples(f, colorCapa)) {
            lote.soloSegmentos = false;
            break;
        }
        recorreLineas(f, [&lote](const Punto3D& a, const Punto3D& b) {
            lote.extensionMedia += std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
            lote.planos = lote.planos && static_cast<float>(a.z) == static_cast<float>(b.z);
            ++lote.lineas;
        });
    }
    if (lote.lineas > 0)
        lote.extensionMedia /= static_cast<double>(lote.lineas);
    long puntos = 0;
    for (const cad::Figura* f : lote.figuras)
        if (!oculta(f)) {
            lote.volatil = lote.volatil || muestraSeleccion(f);
            anadeCaja(f, lote.caja);
            if (const auto* p = dynamic_cast<const cad::Puntos*>(f))
                puntos += p->getNumPuntos();
        }
    // A figure of its own is sent from its arrays too: a long fill's strip
    // then sends only the triangles that light pixels, which its list could
    // not (a fill of a few hundred thousand points replayed whole at every
    // paint, and compiled again after every change).
    lote.grande = puntos > PUNTOS_MAXIMOS_LISTA || lote.propio;
    lote.porCompilar = !lote.sinLista && !lote.grande;
}

void CacheLotes::sueltaListaGrande(Lote& lote) {
    if (lote.grande && lote.lista != 0) {
        glDeleteLists(lote.lista, 1);
        lote.lista = 0;
    }
}

void CacheLotes::compila(Lote& lote, ColorRGBA colorCapa, ContextoDibujo* ctx) {
    mide(lote, colorCapa);
    sueltaListaGrande(lote);
    compilaLista(lote, colorCapa, ctx);
}

void CacheLotes::compilaLista(Lote& lote, ColorRGBA colorCapa, ContextoDibujo* ctx) {
    if (!lote.porCompilar)
        return;
    lote.porCompilar = false;
    if (lote.lista == 0)
        lote.lista = glGenLists(1);
    ++compilaciones_;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glNewList(lote.lista, GL_COMPILE);
    {
        FiguraGL::LoteCompilacion enLote;
        for (cad::Figura* f : lote.figuras)
            if (!oculta(f))
                dibujaConColorCapa(f, colorCapa, ctx);
    }
    glEndList();
    glPopClientAttrib();
}

void CacheLotes::dibujaSinLista(const Lote& lote, ColorRGBA colorCapa, ContextoDibujo* ctx) {
    // What compiling the run and replaying its list (llama) would do.
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_POINT_BIT | GL_LIGHTING_BIT |
                 GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    {
        FiguraGL::LoteCompilacion enLote;
        for (cad::Figura* f : lote.figuras)
            if (!oculta(f))
                dibujaConColorCapa(f, colorCapa, ctx);
    }
    glPopClientAttrib();
    glPopMatrix();
    glPopAttrib();
}

void CacheLotes::analiza(Lote& lote) {
    lote.sucio = false;
    lote.alturaMaxima = 0.0;
    lote.siempre = false;
    lote.textosPantalla.clear();
    lote.textosPantalla.reserve(lote.figuras.size());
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
        const double r = k * (t->getAncho() / t->getAltura() + lineas * altoLinea + 1.0);
        const Punto3D p = t->getPuntoReferencia();
        const Rectangulo c(p.x - r, p.y - r, p.x + r, p.y + r);
        lote.caja = lote.caja.esValido()
                        ? Rectangulo(std::min(lote.caja.xmin, c.xmin), std::min(lote.caja.ymin, c.ymin),
                                     std::max(lote.caja.xmax, c.xmax), std::max(lote.caja.ymax, c.ymax))
                        : c;
    }
    if (sinCaja)
        lote.caja = Rectangulo(0.0, 0.0, -1.0, -1.0);
    // Measuring above made every glyph of these texts: none is made while
    // the group's list is compiled (FTGL would open a list inside it).
    lote.textosMundo = !sinCaja && soloTextosGL;
}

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

CacheLotes::MapaPlanta CacheLotes::leeMapa() {
    MapaPlanta m;
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    double c[16];  // projection · modelview, by columns
    for (int col = 0; col < 4; ++col)
        for (int fila = 0; fila < 4; ++fila) {
            double suma = 0.0;
            for (int k = 0; k < 4; ++k)
                suma += pr[k * 4 + fila] * mv[col * 4 + k];
            c[col * 4 + fila] = suma;
        }
    // A plan: x from x alone, y from y alone, depth from z alone, w = 1.
    const double e = 1e-12 * (std::fabs(c[0]) + std::fabs(c[5]));
    const auto cero = [e](double v) { return std::fabs(v) <= e; };
    if (!(c[0] != 0.0 && c[5] != 0.0 && cero(c[4]) && cero(c[8]) && cero(c[1]) && cero(c[9]) && cero(c[2]) &&
          cero(c[6]) && cero(c[3]) && cero(c[7]) && cero(c[11]) && c[15] == 1.0 && vp[2] > 0 && vp[3] > 0))
        return m;
    m.ax = c[0] * 0.5 * vp[2];
    m.bx = (c[12] + 1.0) * 0.5 * vp[2] + vp[0];
    m.ay = c[5] * 0.5 * vp[3];
    m.by = (c[13] + 1.0) * 0.5 * vp[3] + vp[1];
    m.cz = c[10];
    m.dz = c[14];

    // The GL state in which points and lines give the same fragments and
    // the last fragment of a pixel is the one the depth test keeps.
    for (GLenum e : {GL_LINE_SMOOTH, GL_LINE_STIPPLE, GL_FOG, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_ALPHA_TEST,
                     GL_CLIP_PLANE0, GL_CLIP_PLANE1, GL_CLIP_PLANE2, GL_CLIP_PLANE3, GL_CLIP_PLANE4, GL_CLIP_PLANE5})
        if (glIsEnabled(e))
            return m;
    GLfloat ancho = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &ancho);
    GLint muestras = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &muestras);
    if (ancho != 1.0f || (muestras > 0 && glIsEnabled(GL_MULTISAMPLE)))
        return m;
    GLint f[5] = {0, 0, 0, 0, 0};
    glGetIntegerv(GL_BLEND_SRC_RGB, &f[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &f[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &f[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &f[3]);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &f[4]);
    // The runs draw with blending on; with these an opaque colour replaces.
    const auto reemplaza = [](GLint src, GLint dst) {
        return (src == GL_SRC_ALPHA && dst == GL_ONE_MINUS_SRC_ALPHA) || (src == GL_ONE && dst == GL_ZERO);
    };
    if (!reemplaza(f[0], f[1]) || !reemplaza(f[2], f[3]) || f[4] != GL_FUNC_ADD)
        return m;
    if (glIsEnabled(GL_DEPTH_TEST)) {
        GLboolean escribe = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &escribe);
        GLint funcion = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &funcion);
        if (!escribe || (funcion != GL_LESS && funcion != GL_LEQUAL))
            return m;
        m.regla = funcion == GL_LESS ? MapaPlanta::MENOR : MapaPlanta::MENOR_O_IGUAL;
    } else {
        m.regla = MapaPlanta::ULTIMO;
    }
    m.valido = true;
    return m;
}

namespace {

// The pixels some lines of a run light, each once, in the order first lit,
// with the colour and depth of the fragment the depth test keeps.
struct PixelesReducidos {
    std::vector<int64_t> claves;  // column << 32 | row
    std::vector<float> vertices;  // x, y, z of each pixel's centre
    std::vector<uint32_t> colores;
    std::vector<double> profundidades;
    bool excede = false;
};

// An open-addressing table from a pixel's key to its index, sized for at
// most `limite` pixels.
class TablaPixeles {
public:
    static constexpr int64_t VACIO = INT64_MIN;
    explicit TablaPixeles(size_t limite) {
        while (capacidad_ < 2 * limite + 2) {
            capacidad_ *= 2;
            ++bits_;
        }
        tabla_.assign(2 * capacidad_, VACIO);
    }
    // The slot of the key: its index when seen, else VACIO to be filled.
    int64_t* busca(int64_t clave) {
        size_t h = static_cast<size_t>(static_cast<uint64_t>(clave) * 0x9E3779B97F4A7C15ull >> (64 - bits_));
        while (tabla_[2 * h] != VACIO && tabla_[2 * h] != clave)
            h = (h + 1) & (capacidad_ - 1);
        tabla_[2 * h] = clave;
        return &tabla_[2 * h + 1];
    }

private:
    size_t capacidad_ = 64;
    int bits_ = 6;
    std::vector<int64_t> tabla_;
};

bool gana(CacheLotes::MapaPlanta::Regla regla, double nueva, double vieja) {
    return regla == CacheLotes::MapaPlanta::ULTIMO || (regla == CacheLotes::MapaPlanta::MENOR && nueva < vieja) ||
           (regla == CacheLotes::MapaPlanta::MENOR_O_IGUAL && nueva <= vieja);
}

// The lines a figure of lineasSimples draws.
size_t cuentaLineas(const cad::Figura* f) {
    if (typeid(*f) == typeid(SegmentoGL))
        return 1;
    if (typeid(*f) == typeid(LineasGL))
        return static_cast<size_t>(std::max(static_cast<const LineasGL*>(f)->getNumPuntos(), 0)) / 2;
    const auto* p = static_cast<const PolilineaGL*>(f);
    const size_t n = static_cast<size_t>(std::max(p->getNumPuntos(), 0));
    return n < 2 ? 0 : n - 1 + (p->esCerrada() ? 1 : 0);
}

// Calls linea(a, b) for the lines desde..hasta-1 of the figure, in the
// order of recorreLineas.
template <class F>
void recorreLineas(const cad::Figura* f, size_t desde, size_t hasta, F&& linea) {
    if (typeid(*f) == typeid(SegmentoGL)) {
        if (desde == 0 && hasta > 0)
            recorreLineas(f, linea);
        return;
    }
    if (typeid(*f) == typeid(LineasGL)) {
        const auto* l = static_cast<const LineasGL*>(f);
        const size_t n = static_cast<size_t>(std::max(l->getNumPuntos(), 0));
        const Punto3D* v = n > 0 ? &l->getPunto(0) : nullptr;
        for (size_t i = desde; i < hasta && 2 * i + 1 < n; ++i)
            linea(v[2 * i], v[2 * i + 1]);
        return;
    }
    const auto* p = static_cast<const PolilineaGL*>(f);
    const size_t n = static_cast<size_t>(std::max(p->getNumPuntos(), 0));
    if (n < 2)
        return;
    const Punto3D* v = &p->getPunto(0);
    for (size_t i = desde; i < hasta && i + 1 < n; ++i)
        linea(v[i], v[i + 1]);
    if (p->esCerrada() && hasta >= n && desde <= n - 1)
        linea(v[n - 1], v[0]);
}

// The lines a run's visible figures draw, counted through the figures in
// order: those numbered desde..hasta-1 reduced to their pixels.
void reduceLineas(const std::vector<cad::Figura*>& figuras, const std::vector<size_t>& primeras, ColorRGBA colorCapa,
                  const CacheLotes::MapaPlanta& m, size_t limite, size_t desde, size_t hasta, PixelesReducidos& r) {
    TablaPixeles tabla(limite);
    for (size_t k = 0; k < figuras.size() && !r.excede; ++k) {
        const cad::Figura* f = figuras[k];
        const size_t primera = primeras[k], ultima = primeras[k + 1];
        if (primera == ultima || ultima <= desde)
            continue;
        if (primera >= hasta)
            break;
        const ColorRGBA color = colorDibujado(f, colorCapa);
        const uint8_t bytes[4] = {color.getR(), color.getG(), color.getB(), color.getA()};
        uint32_t rgba = 0;
        std::memcpy(&rgba, bytes, 4);
        const size_t a = desde > primera ? desde - primera : 0;
        const size_t b = std::min(hasta, ultima) - primera;
        recorreLineas(f, a, b, [&](const Punto3D& pa, const Punto3D& pb) {
            if (r.excede)
                return;
            // The GL keeps the vertices in single precision.
            const double xa = static_cast<float>(pa.x), ya = static_cast<float>(pa.y), za = static_cast<float>(pa.z);
            const double xb = static_cast<float>(pb.x), yb = static_cast<float>(pb.y), zb = static_cast<float>(pb.z);
            const double x1 = m.ax * xa + m.bx, y1 = m.ay * ya + m.by, x2 = m.ax * xb + m.bx, y2 = m.ay * yb + m.by;
            // A line longer than the points left, or not finite, leaves the run as lines.
            const double lado = std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
            if (!(lado <= static_cast<double>(limite - r.colores.size())) || !std::isfinite(x1) || !std::isfinite(y1)) {
                r.excede = true;
                return;
            }
            pixelesDeLinea(x1, y1, x2, y2, [&](long i, long j, double t) {
                if (r.excede)
                    return;
                const float z = static_cast<float>(za + t * (zb - za));
                // The depth as the 24-bit depth buffer keeps it.
                const double profundidad = std::nearbyint((0.5 * (m.cz * z + m.dz) + 0.5) * 16777215.0);
                const int64_t clave = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) |
                                                           static_cast<uint32_t>(j));
                int64_t* indice = tabla.busca(clave);
                if (*indice == TablaPixeles::VACIO) {
                    if (r.colores.size() + 1 > limite) {
                        r.excede = true;
                        return;
                    }
                    *indice = static_cast<int64_t>(r.colores.size());
                    r.claves.push_back(clave);
                    r.vertices.push_back(static_cast<float>((static_cast<double>(i) + 0.5 - m.bx) / m.ax));
                    r.vertices.push_back(static_cast<float>((static_cast<double>(j) + 0.5 - m.by) / m.ay));
                    r.vertices.push_back(z);
                    r.colores.push_back(rgba);
                    r.profundidades.push_back(profundidad);
                    return;
                }
                const size_t q = static_cast<size_t>(*indice);
                if (gana(m.regla, profundidad, r.profundidades[q])) {
                    r.vertices[3 * q + 2] = z;
                    r.colores[q] = rgba;
                    r.profundidades[q] = profundidad;
                }
            });
        });
    }
}

// Lines reduced on one thread at a time: a run of more is cut into stretches
// of lines reduced side by side, then joined in order.
constexpr size_t LINEAS_POR_TROZO = size_t{1} << 15;

}  // namespace

void CacheLotes::reduce(Lote& lote, ColorRGBA colorCapa, const MapaPlanta& m) {
    FormaReducida& r = lote.reducida;
    r.valida = true;
    r.conviene = false;
    r.mapa = m;
    r.vertices.clear();
    r.colores.clear();
    // A line lights about one pixel per pixel of its larger side: runs of
    // longer lines are not worth the work.
    if (lote.extensionMedia * std::max(std::fabs(m.ax), std::fabs(m.ay)) > PUNTOS_POR_SEGMENTO - 0.1)
        return;
    size_t limite = static_cast<size_t>(std::ceil(PUNTOS_POR_SEGMENTO * static_cast<double>(lote.lineas)));
    // Nor can its lines light more pixels than its box covers on the window
    // (a long line seen whole lights a few thousand): the tables of pixels
    // seen are no larger than that, not millions of entries made and cleared
    // for nothing.
    if (lote.caja.esValido()) {
        const double ancho = std::fabs(m.ax) * (lote.caja.xmax - lote.caja.xmin) + 3.0;
        const double alto = std::fabs(m.ay) * (lote.caja.ymax - lote.caja.ymin) + 3.0;
        if (ancho * alto < static_cast<double>(limite))
            limite = static_cast<size_t>(ancho * alto) + 1;
    }
    // The visible figures, and the number of the first line of each.
    std::vector<cad::Figura*> figuras;
    std::vector<size_t> primeras(1, 0);
    for (cad::Figura* f : lote.figuras)
        if (!oculta(f)) {
            figuras.push_back(f);
            primeras.push_back(primeras.back() + cuentaLineas(f));
        }
    const size_t lineas = primeras.back();
    const size_t trozos = std::max<size_t>(1, std::min<size_t>(64, lineas / LINEAS_POR_TROZO));
    std::vector<PixelesReducidos> partes(trozos);
    plataforma::enParalelo(
        trozos,
        [&](size_t t0, size_t t1) {
            for (size_t t = t0; t < t1; ++t)
                reduceLineas(figuras, primeras, colorCapa, m, limite, lineas * t / trozos, lineas * (t + 1) / trozos,
                             partes[t]);
        },
        2);
    // The stretches joined in order: a pixel lit again takes the fragment
    // the depth test keeps, as one pass over every line would have.
    PixelesReducidos& todo = partes[0];
    bool excede = todo.excede;
    if (trozos > 1 && !excede) {
        TablaPixeles tabla(limite);
        for (size_t q = 0; q < todo.claves.size(); ++q)
            *tabla.busca(todo.claves[q]) = static_cast<int64_t>(q);
        for (size_t t = 1; t < trozos && !excede; ++t) {
            const PixelesReducidos& parte = partes[t];
            excede = parte.excede;
            for (size_t q = 0; q < parte.claves.size() && !excede; ++q) {
                int64_t* indice = tabla.busca(parte.claves[q]);
                if (*indice == TablaPixeles::VACIO) {
                    if (todo.colores.size() + 1 > limite) {
                        excede = true;
                        break;
                    }
                    *indice = static_cast<int64_t>(todo.colores.size());
                    todo.claves.push_back(parte.claves[q]);
                    todo.vertices.insert(todo.vertices.end(), parte.vertices.begin() + static_cast<long>(3 * q),
                                         parte.vertices.begin() + static_cast<long>(3 * q + 3));
                    todo.colores.push_back(parte.colores[q]);
                    todo.profundidades.push_back(parte.profundidades[q]);
                    continue;
                }
                const size_t k = static_cast<size_t>(*indice);
                if (gana(m.regla, parte.profundidades[q], todo.profundidades[k])) {
                    todo.vertices[3 * k + 2] = parte.vertices[3 * q + 2];
                    todo.colores[k] = parte.colores[q];
                    todo.profundidades[k] = parte.profundidades[q];
                }
            }
        }
    }
    if (excede)
        return;
    r.vertices = std::move(todo.vertices);
    r.colores = std::move(todo.colores);
    r.conviene = true;
}

void CacheLotes::reduceVarios(const std::vector<Lote*>& lotes, ColorRGBA colorCapa, const MapaPlanta& mapa) {
    // A run of many lines is reduced side by side on its own; the others
    // side by side with each other.
    std::vector<Lote*> pequenos;
    for (Lote* l : lotes) {
        if (l->lineas >= 2 * LINEAS_POR_TROZO)
            reduce(*l, colorCapa, mapa);
        else
            pequenos.push_back(l);
    }
    plataforma::enParalelo(
        pequenos.size(),
        [&](size_t inicio, size_t fin) {
            for (size_t i = inicio; i < fin; ++i)
                reduce(*pequenos[i], colorCapa, mapa);
        },
        8);
}

void CacheLotes::dibujaReducida(const FormaReducida& forma) {
    if (forma.colores.empty())
        return;
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_POINT_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glDisable(GL_POINT_SMOOTH);
    glPointSize(1.0f);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, forma.vertices.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, forma.colores.data());
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(forma.colores.size()));
    glPopClientAttrib();
    glPopAttrib();
}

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
    marcaSinLista(cache);
    if (cache.color != capa->getColor()) {
        cache.color = capa->getColor();
        for (auto& l : cache.lotes) {
            l->sucio = l->sucio || !l->directo;
            l->pixelMaximo = -1.0;
        }
    }
    // The groups drawn directly are looked at side by side, but those with
    // texts in drawing units, measured with the polygon font (which makes GL
    // lists as it meets new glyphs), on this thread.
    std::vector<Lote*> porAnalizar;
    for (auto& l : cache.lotes)
        if (l->directo && l->sucio)
            porAnalizar.push_back(l.get());
    std::vector<char> analizado(porAnalizar.size(), 0);
    plataforma::enParalelo(
        porAnalizar.size(),
        [&](size_t desde, size_t hasta) {
            for (size_t i = desde; i < hasta; ++i) {
                Lote& l = *porAnalizar[i];
                const bool conTextosMundo = std::any_of(l.figuras.begin(), l.figuras.end(), [](const cad::Figura* f) {
                    return f->getTipo() == cad::TIPO_TEXTO &&
                           static_cast<const cad::Texto*>(f)->getModo() == cad::Texto::MODO_DIBUJO;
                });
                if (!conTextosMundo) {
                    analiza(l);
                    analizado[i] = 1;
                }
            }
        },
        64);
    for (size_t i = 0; i < porAnalizar.size(); ++i)
        if (!analizado[i])
            analiza(*porAnalizar[i]);
    return cache;
}

void CacheLotes::actualiza(CapaFiguras* capa, ContextoDibujo* ctx) {
    CacheCapa& cache = preparaCapa(capa);
    for (auto& l : cache.lotes)
        if (!l->directo && l->sucio)
            compila(*l, cache.color, ctx);
}

void CacheLotes::recogeTextosPantalla(CapaFiguras* capa, std::vector<cad::Texto*>& textos) {
    CacheCapa& cache = preparaCapa(capa);
    size_t total = textos.size();
    for (const auto& l : cache.lotes)
        total += l->textosPantalla.size();
    textos.reserve(total);
    for (auto& l : cache.lotes)
        textos.insert(textos.end(), l->textosPantalla.begin(), l->textosPantalla.end());
}

void CacheLotes::dibujaCapa(CapaFiguras* capa, ContextoDibujo* ctx) {
    if (ctx->modo != ContextoDibujo::DIBUJO) {
        for (cad::Figura* f : capa->getFiguras())
            if (!oculta(f))
                dibujaConColorCapa(f, capa->getColor(), ctx);
        return;
    }
    CacheCapa& cache = preparaCapa(capa);
    puntosReducidos_ = 0;
    lotesReducidos_ = 0;
    lotesSinLista_ = 0;
    // The runs are compiled first, and the reduced forms the view needs are
    // found all at once.
    MapaPlanta mapa;
    if (reduccion_)
        mapa = leeMapa();
    // A run's list is compiled when it is first replayed: a run drawn as
    // its pixels (a long drawing opened whole) waits for a closer view. The
    // changed runs are measured side by side (no GL call).
    std::vector<Lote*> porMedir;
    for (auto& l : cache.lotes)
        if (!l->directo && (l->sucio || l->volatil))
            porMedir.push_back(l.get());
    plataforma::enParalelo(
        porMedir.size(),
        [&](size_t inicio, size_t fin) {
            for (size_t i = inicio; i < fin; ++i)
                mide(*porMedir[i], cache.color);
        },
        8);
    for (Lote* l : porMedir)
        sueltaListaGrande(*l);
    std::vector<Lote*> porReducir;
    for (auto& l : cache.lotes) {
        if (l->directo)
            continue;
        if (mapa.valido && l->soloSegmentos && (l->planos || mapa.regla == MapaPlanta::ULTIMO) &&
            puedeVerse(l->caja, ctx) && (!l->reducida.valida || !mismoMapa(l->reducida.mapa, mapa)))
            porReducir.push_back(l.get());
    }
    reduceVarios(porReducir, cache.color, mapa);
    for (auto& l : cache.lotes) {
        if (l->directo) {
            if (!l->siempre && 5.0 * FiguraGL::tamanoPixel > l->alturaMaxima)
                continue;
            if (!puedeVerse(l->caja, ctx))
                continue;
            if (l->textosMundo) {
                const double P = FiguraGL::tamanoPixel;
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
        if (!puedeVerse(l->caja, ctx))
            continue;
        if (mapa.valido && l->soloSegmentos && (l->planos || mapa.regla == MapaPlanta::ULTIMO) &&
            l->reducida.conviene) {
            dibujaReducida(l->reducida);
            ++lotesReducidos_;
            puntosReducidos_ += static_cast<long>(l->reducida.colores.size());
            continue;
        }
        if (l->sinLista || l->grande) {
            dibujaSinLista(*l, cache.color, ctx);
            ++lotesSinLista_;
            continue;
        }
        compilaLista(*l, cache.color, ctx);
        llama(l->lista, false);
    }
}
