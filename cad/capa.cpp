#include "cad/capa.h"

#include "cad/contenedor.h"
#include "cad/figura.h"
#include "cad/paleta.h"

#include <algorithm>
#include <atomic>
#include <cfloat>

namespace {

uint64_t siguienteId() {
    static std::atomic<uint64_t> ultimo{0};
    return ++ultimo;
}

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
    if (indice < 0 || indice >= getNumFiguras())
        return nullptr;
    return figuras_[static_cast<size_t>(indice)];
}

bool CapaFiguras::contieneFigura(const cad::Figura* figura) const {
    return figura != nullptr && figura->getCapa() == this;
}

void CapaFiguras::numeraFiguras() const {
    for (size_t i = numeradas_; i < figuras_.size(); ++i)
        figuras_[i]->posicion_ = i;
    numeradas_ = figuras_.size();
}

int CapaFiguras::indiceDe(const cad::Figura* figura) const {
    if (!contieneFigura(figura))
        return -1;
    // A figure past the numbered part may still carry an old index that
    // looks valid, so the list confirms it.
    if (figura->posicion_ >= numeradas_ || figuras_[figura->posicion_] != figura)
        numeraFiguras();
    return static_cast<int>(figura->posicion_);
}

void CapaFiguras::compactaFiguras() {
    size_t k = 0;
    for (size_t i = 0; i < figuras_.size(); ++i) {
        cad::Figura* f = figuras_[i];
        if (f->capa_ != this)
            continue;
        f->posicion_ = k;
        figuras_[k++] = f;
    }
    figuras_.resize(k);
    numeradas_ = k;
}

void CapaFiguras::reponeFiguras(std::vector<cad::Figura*> figuras) {
    figuras_.swap(figuras);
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
    figura->posicion_ = figuras_.size();
    if (numeradas_ == figuras_.size())
        ++numeradas_;
    figuras_.push_back(figura);
}

int CapaFiguras::insertaFigura(cad::Figura* figura) { return insertaFiguraEn(getNumFiguras(), figura); }

int CapaFiguras::insertaFiguraEn(int indice, cad::Figura* figura) {
    if (figura == nullptr)
        return -1;
    sueltaDeSuCapa(figura);
    indice = std::clamp(indice, 0, getNumFiguras());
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

std::vector<cad::Figura*> CapaFiguras::sueltaFiguras() {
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

bool CapaFiguras::quitaFigura(cad::Figura* figura) {
    const int indice = indiceDe(figura);
    if (indice < 0)
        return false;
    figuras_.erase(figuras_.begin() + indice);
    numeradas_ = std::min(numeradas_, static_cast<size_t>(indice));
    figura->capa_ = nullptr;
    return true;
}

void CapaFiguras::traspasaFiguras(CapaFiguras& destino) {
    if (&destino == this)
        return;
    std::vector<cad::Figura*> figuras;
    figuras.swap(figuras_);
    numeradas_ = 0;
    destino.figuras_.reserve(destino.figuras_.size() + figuras.size());
    for (cad::Figura* f : figuras) {
        destino.figuras_.push_back(f);
        f->capa_ = &destino;
        f->aparcadaPorDeshacer_ = false;
    }
}

int CapaFiguras::getFigurasSeleccionadas(std::vector<cad::Figura*>& figuras) const {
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
    // A point set answers true with an empty box when none of its points
    // lies in the window: that reports nothing.
    return uneCajas(
        figuras_,
        [&](const cad::Figura& f, Punto3D& a, Punto3D& b) { return f.calculaLimitesEnVentana(wmin, wmax, a, b); }, min,
        max);
}

int CapaFiguras::buscaFigurasPorAtributo(int32_t atributo, std::vector<cad::Figura*>& figuras) const {
    for (cad::Figura* f : figuras_) {
        if (f->getAtributo() == atributo)
            figuras.push_back(f);
    }
    return static_cast<int>(figuras.size());
}
