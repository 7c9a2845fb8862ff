/*
 * Holds the ordered list of figures a layer owns and keeps each figure's back pointer and slot in
 * step with it. Slots below numeradas_ are known to be right; later ones are numbered on demand.
 * The first removal from the middle numbers the whole list, leaves a null entry and starts a
 * bitmap and a counting tree, from which an index can be worked out without closing the holes.
 * Methods that walk the list or address it by index call compacta first, so even const calls may
 * rewrite the mutable list.
 */
#include "cad/capa.h"

#include "cad/contenedor.h"
#include "cad/figura.h"
#include "cad/paleta.h"

#include <algorithm>
#include <atomic>
#include <cfloat>

namespace {

// The increment comes before the return, so the first id is 1 and 0 is never handed out by a fresh
// process. The atomic keeps two threads from getting the same number.
uint64_t siguienteId() {
    static std::atomic<uint64_t> ultimo{0};
    return ++ultimo;
}

// The empty box is inverted on purpose: the minimum or maximum of it and a real corner is that
// corner, so the first box needs no special case.
const Punto3D CAJA_VACIA_MIN(DBL_MAX, DBL_MAX, DBL_MAX);
const Punto3D CAJA_VACIA_MAX(-DBL_MAX, -DBL_MAX, -DBL_MAX);

// A box that a figure left at its start values (or reported inverted) holds
// nothing.
bool cajaConAlgo(const Punto3D& min, const Punto3D& max) { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }

// The box around the figures whose own box `cajaDe` gives (false or an empty
// box: the figure adds nothing); false, min and max untouched, when none does.
template <typename CajaDe>
bool uneCajas(const std::vector<cad::Figura*>& figuras, CajaDe cajaDe, Punto3D& min, Punto3D& max) {
    Punto3D total0 = CAJA_VACIA_MIN, total1 = CAJA_VACIA_MAX;
    bool alguna = false;
    for (const cad::Figura* f : figuras) {
        Punto3D a = CAJA_VACIA_MIN, b = CAJA_VACIA_MAX;
        if (!cajaDe(*f, a, b) || !cajaConAlgo(a, b))
            continue;
        total0 = minimo(total0, a);
        total1 = maximo(total1, b);
        alguna = true;
    }
    if (alguna) {
        min = total0;
        max = total1;
    }
    return alguna;
}

}  // namespace

CapaFiguras::CapaFiguras(const std::string& nombre, int indiceColor, bool visible)
    : nombre_(nombre), flags_(visible ? VISIBLE : 0u), id_(siguienteId()) {
    setIndiceColor(indiceColor);
}

CapaFiguras::~CapaFiguras() {
    flags_ = 0;
    // This goes straight to deletion, not through borraFiguras, so the container is not asked to
    // park anything.
    eliminaFiguras();
}

void CapaFiguras::setIndiceColor(int indice) {
    indiceColor_ = indice;
    if (cad::esIndicePaleta(indice))
        color_ = cad::colorPaleta(indice);
}

void CapaFiguras::setColor(ColorRGBA color) {
    color_ = color;
    indiceColor_ = cad::INDICE_EXPLICITO;
}

void CapaFiguras::setVisible(bool visible) {
    if (visible)
        flags_ |= VISIBLE;
    else
        flags_ &= ~VISIBLE;
}

cad::Figura* CapaFiguras::getFigura(int indice) const {
    // The limit is the count of live figures, not of slots; the index matches a slot only after
    // the compaction below.
    if (indice < 0 || indice >= getNumFiguras())
        return nullptr;
    compacta();
    return figuras_[static_cast<size_t>(indice)];
}

// Closes the holes in place and keeps the order: A, null, B, null, C becomes A, B, C with slots 0,
// 1, 2. The write position never passes the read position, so no unread entry is overwritten.
// Without holes it returns early and numbers nothing.
void CapaFiguras::compacta() const {
    if (huecos_ == 0)
        return;
    size_t k = 0;
    for (cad::Figura* f : figuras_) {
        if (f == nullptr)
            continue;
        f->posicion_ = k;
        figuras_[k++] = f;
    }
    figuras_.resize(k);
    numeradas_ = k;
    huecos_ = 0;
    bitsHuecos_.clear();
    arbolHuecos_.clear();
}

namespace {
constexpr size_t PALABRAS_POR_BLOQUE = 16;  // a block of the tree is 1,024 slots
constexpr size_t SLOTS_POR_BLOQUE = 64 * PALABRAS_POR_BLOQUE;
}  // namespace

// Adds up three ranges: whole blocks from the tree, whole words from the bitmap, then the low bits
// of the last word. For slot 3202 the block is 3, so nodes 3 and 2 cover blocks 0 to 2; words 48
// and 49 follow, and the last 2 slots come from the low bits of word 50.
size_t CapaFiguras::huecosAntes(size_t hueco) const {
    const size_t bloque = hueco / SLOTS_POR_BLOQUE;
    size_t n = 0;
    for (size_t i = bloque; i > 0; i &= i - 1)
        n += arbolHuecos_[i];
    const size_t palabra = hueco / 64;
    for (size_t k = bloque * PALABRAS_POR_BLOQUE; k < palabra; ++k)
        n += static_cast<size_t>(__builtin_popcountll(bitsHuecos_[k]));
    const size_t resto = hueco % 64;
    if (resto > 0)
        n += static_cast<size_t>(__builtin_popcountll(bitsHuecos_[palabra] & ((uint64_t{1} << resto) - 1)));
    return n;
}

// The bitmap and tree must already cover the slot, and a slot may be marked only once or the tree
// counts it twice. Adding the lowest set bit of i climbs to the next node that covers the block:
// slot 2500 is in block 2, so it raises node 3, then node 4, then 8, as far as the tree goes.
void CapaFiguras::marcaHueco(size_t hueco) {
    bitsHuecos_[hueco / 64] |= uint64_t{1} << (hueco % 64);
    for (size_t i = hueco / SLOTS_POR_BLOQUE + 1; i < arbolHuecos_.size(); i += i & (~i + 1))
        ++arbolHuecos_[i];
}

// Must run after the push_back, and only while there are holes, since the bitmap and tree are
// empty otherwise.
void CapaFiguras::anadeAlArbol() {
    // The new slot (the last of the list) is no hole.
    const size_t hueco = figuras_.size() - 1;
    if (hueco % 64 == 0)
        bitsHuecos_.push_back(0);
    if (hueco % SLOTS_POR_BLOQUE == 0) {
        // A new block: its node sums the blocks it covers before it.
        const size_t i = arbolHuecos_.size();
        const size_t desde = i - (i & (~i + 1));
        size_t suma = 0;
        // Node 4, for example, covers blocks 0 to 3, so it starts as node 3 plus node 2; the new
        // block itself has no holes yet.
        for (size_t k = i - 1; k > desde; k &= k - 1)
            suma += arbolHuecos_[k];
        arbolHuecos_.push_back(static_cast<uint32_t>(suma));
    }
}

bool CapaFiguras::contieneFigura(const cad::Figura* figura) const {
    return figura != nullptr && figura->getCapa() == this;
}

void CapaFiguras::numeraFiguras() const {
    // The loop dereferences each entry, so the null ones have to go first.
    compacta();
    for (size_t i = numeradas_; i < figuras_.size(); ++i)
        figuras_[i]->posicion_ = i;
    numeradas_ = figuras_.size();
}

int CapaFiguras::indiceDe(const cad::Figura* figura) const {
    if (!contieneFigura(figura))
        return -1;
    // The index is the slot less the holes before it: slot 5 with holes at 1 and 3 is index 3. The
    // list is not compacted, which keeps lookups between removals cheap.
    if (huecos_ > 0)  // every figure knows its slot
        return static_cast<int>(figura->posicion_ - huecosAntes(figura->posicion_));
    // A figure past the numbered part may still carry an old index that
    // looks valid, so the list confirms it.
    if (figura->posicion_ >= numeradas_ || figuras_[figura->posicion_] != figura)
        numeraFiguras();
    return static_cast<int>(figura->posicion_);
}

// Unlike compacta, this also drops figures whose layer is no longer this one, and it runs even
// with no holes counted. It reads capa_ from the listed figures, so they must still be alive.
void CapaFiguras::compactaFiguras() {
    size_t k = 0;
    for (size_t i = 0; i < figuras_.size(); ++i) {
        cad::Figura* f = figuras_[i];
        if (f == nullptr || f->capa_ != this)
            continue;
        f->posicion_ = k;
        figuras_[k++] = f;
    }
    figuras_.resize(k);
    numeradas_ = k;
    huecos_ = 0;
    bitsHuecos_.clear();
    arbolHuecos_.clear();
}

void CapaFiguras::reponeFiguras(std::vector<cad::Figura*> figuras) {
    // The former list is dropped with the parameter; its figures are neither deleted nor detached,
    // so a caller has to have dealt with them before.
    figuras_.swap(figuras);
    huecos_ = 0;
    bitsHuecos_.clear();
    arbolHuecos_.clear();
    for (size_t i = 0; i < figuras_.size(); ++i) {
        figuras_[i]->capa_ = this;
        figuras_[i]->posicion_ = i;
        figuras_[i]->aparcadaPorDeshacer_ = false;
    }
    numeradas_ = figuras_.size();
}

void CapaFiguras::sueltaDeSuCapa(cad::Figura* figura) {
    if (figura->capa_ != nullptr)
        figura->capa_->quitaFigura(figura);
}

void CapaFiguras::anadeSuelta(cad::Figura* figura) {
    figura->capa_ = this;
    figura->aparcadaPorDeshacer_ = false;
    // This is the raw slot, holes included, not the index callers see.
    figura->posicion_ = figuras_.size();
    // The numbered prefix grows only if it already reached the end; otherwise a gap of unnumbered
    // figures would be counted as known.
    if (numeradas_ == figuras_.size())
        ++numeradas_;
    figuras_.push_back(figura);
    if (huecos_ > 0)
        anadeAlArbol();
}

int CapaFiguras::insertaFigura(cad::Figura* figura) { return insertaFiguraEn(getNumFiguras(), figura); }

int CapaFiguras::insertaFiguraEn(int indice, cad::Figura* figura) {
    if (figura == nullptr)
        return -1;
    // Detaching comes before the clamp because the figure may be in this very layer: with three
    // figures and index 3, the count falls to 2 and so does the index.
    sueltaDeSuCapa(figura);
    indice = std::clamp(indice, 0, getNumFiguras());
    // Appending can leave holes in place; inserting in the middle needs them closed so that the
    // index is also the slot.
    if (indice == getNumFiguras()) {
        anadeSuelta(figura);
        return indice;
    }
    compacta();
    figuras_.insert(figuras_.begin() + indice, figura);
    figura->capa_ = this;
    figura->aparcadaPorDeshacer_ = false;
    figura->posicion_ = static_cast<size_t>(indice);
    // The figures after it moved up one place.
    if (numeradas_ >= static_cast<size_t>(indice))
        numeradas_ = static_cast<size_t>(indice) + 1;
    return indice;
}

void CapaFiguras::insertaFiguras(const std::vector<cad::Figura*>& figuras) {
    for (cad::Figura* f : figuras)
        insertaFigura(f);
}

// Ownership passes to the caller, who must delete the figures or put them in a layer again.
std::vector<cad::Figura*> CapaFiguras::sueltaFiguras() {
    compacta();
    std::vector<cad::Figura*> figuras;
    figuras.swap(figuras_);
    numeradas_ = 0;
    for (cad::Figura* f : figuras)
        f->capa_ = nullptr;
    return figuras;
}

void CapaFiguras::eliminaFiguras() {
    // The figures forget the layer first, so that their destructors do not
    // search the list for themselves.
    for (cad::Figura* f : sueltaFiguras())
        delete f;
}

void CapaFiguras::borraFiguras() {
    if (contenedor_ != nullptr)
        contenedor_->retiraFiguras(*this);
    else
        eliminaFiguras();
}

cad::Figura* CapaFiguras::sustituyeFigura(int indice, cad::Figura* figura) {
    if (figura == nullptr || figura->capa_ != nullptr || indice < 0 || indice >= getNumFiguras())
        return nullptr;
    compacta();
    const auto hueco = static_cast<size_t>(indice);
    cad::Figura* vieja = figuras_[hueco];
    figuras_[hueco] = figura;
    figura->capa_ = this;
    figura->aparcadaPorDeshacer_ = false;
    // The slot is exact, so the numbered prefix stays right and numeradas_ needs no change.
    figura->posicion_ = hueco;
    vieja->capa_ = nullptr;
    return vieja;
}

bool CapaFiguras::sustituyeFiguras(int desde, int cuantos, const std::vector<cad::Figura*>& nuevas,
                                   std::vector<cad::Figura*>& viejas) {
    // Subtracting avoids an overflow in desde + cuantos. With 10 figures, 3 from index 8 is
    // refused because 8 > 7.
    if (desde < 0 || cuantos < 0 || desde > getNumFiguras() - cuantos)
        return false;
    // The new figures are checked before anything is touched, so a refusal changes nothing.
    for (const cad::Figura* f : nuevas)
        if (f == nullptr || f->capa_ != nullptr)
            return false;
    if (static_cast<size_t>(cuantos) == nuevas.size()) {
        // As many new as old: each takes its slot, nothing else moves.
        viejas.clear();
        for (int i = 0; i < cuantos; ++i)
            viejas.push_back(sustituyeFigura(desde + i, nuevas[static_cast<size_t>(i)]));
        return true;
    }
    // A different count shifts the tail, so the list is rebuilt whole: 10 figures with 3 replaced
    // by 1 give 8. The release also closes the holes, which makes desde a valid offset.
    std::vector<cad::Figura*> figuras = sueltaFiguras();
    const auto inicio = figuras.begin() + desde;
    viejas.assign(inicio, inicio + cuantos);
    std::vector<cad::Figura*> resultado;
    resultado.reserve(figuras.size() - static_cast<size_t>(cuantos) + nuevas.size());
    resultado.insert(resultado.end(), figuras.begin(), inicio);
    resultado.insert(resultado.end(), nuevas.begin(), nuevas.end());
    resultado.insert(resultado.end(), inicio + cuantos, figuras.end());
    reponeFiguras(std::move(resultado));
    return true;
}

bool CapaFiguras::quitaFigura(cad::Figura* figura) {
    if (!contieneFigura(figura))
        return false;
    if (huecos_ == 0) {
        numeraFiguras();  // from now on every figure knows its slot
        if (figura->posicion_ + 1 == figuras_.size()) {
            figuras_.pop_back();  // the last one leaves no hole
            numeradas_ = figuras_.size();
            figura->capa_ = nullptr;
            return true;
        }
        // Both sizes round up: 1,500 slots take 24 words and 2 blocks, and the tree has 3 entries
        // because node 0 is unused.
        bitsHuecos_.assign((figuras_.size() + 63) / 64, 0);
        arbolHuecos_.assign((figuras_.size() + SLOTS_POR_BLOQUE - 1) / SLOTS_POR_BLOQUE + 1, 0);
    }
    figuras_[figura->posicion_] = nullptr;
    ++huecos_;
    marcaHueco(figura->posicion_);
    figura->capa_ = nullptr;
    // Compacting only when more than half the slots are holes spreads its cost over many removals:
    // in 10 slots the sixth hole triggers it.
    if (2 * huecos_ > figuras_.size())
        compacta();
    return true;
}

void CapaFiguras::traspasaFiguras(CapaFiguras& destino) {
    if (&destino == this)
        return;
    compacta();
    // With no holes in the destination, the plain push_back below has no bitmap or tree to extend.
    destino.compacta();
    std::vector<cad::Figura*> figuras;
    figuras.swap(figuras_);
    numeradas_ = 0;
    destino.figuras_.reserve(destino.figuras_.size() + figuras.size());
    for (cad::Figura* f : figuras) {
        // The moved figures keep the slot from their old layer and numeradas_ of the destination
        // stays put, so they are renumbered when indiceDe or numeraFiguras next needs it.
        destino.figuras_.push_back(f);
        f->capa_ = &destino;
        f->aparcadaPorDeshacer_ = false;
    }
}

int CapaFiguras::getFigurasSeleccionadas(std::vector<cad::Figura*>& figuras) const {
    compacta();
    int n = 0;
    for (cad::Figura* f : figuras_) {
        if (f->getFlags() & cad::FIGURA_SELECCIONADA) {
            figuras.push_back(f);
            ++n;
        }
    }
    return n;
}

bool CapaFiguras::calculaLimites(Punto3D& min, Punto3D& max) const {
    compacta();
    if (!esVisible() || figuras_.empty())
        return false;
    return uneCajas(
        figuras_,
        [](const cad::Figura& f, Punto3D& a, Punto3D& b) {
            if (f.getTipo() == cad::TIPO_TEXTO)
                return false;
            f.calculaLimites(a, b);
            return true;
        },
        min, max);
}

bool CapaFiguras::calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const {
    compacta();
    // A point set answers true with an empty box when none of its points
    // lies in the window: that reports nothing.
    return uneCajas(
        figuras_,
        [&](const cad::Figura& f, Punto3D& a, Punto3D& b) { return f.calculaLimitesEnVentana(wmin, wmax, a, b); }, min,
        max);
}

int CapaFiguras::buscaFigurasPorAtributo(int32_t atributo, std::vector<cad::Figura*>& figuras) const {
    compacta();
    for (cad::Figura* f : figuras_) {
        if (f->getAtributo() == atributo)
            figuras.push_back(f);
    }
    return static_cast<int>(figuras.size());
}
