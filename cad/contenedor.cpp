#include "cad/contenedor.h"

#include "cad/figura.h"

#include <algorithm>
#include <cfloat>

namespace {

constexpr int INDICE_CAPA_DEFECTO = 7;

}  // namespace

ContenedorFiguras::ContenedorFiguras() : expropiadas_(NOMBRE_EXPROPIADAS, INDICE_CAPA_DEFECTO, true) {
    expropiadas_.setContenedor(this);
    historial_.setContenedor(this);
    inicializa();
}

ContenedorFiguras::~ContenedorFiguras() { borraTodo(); }

void ContenedorFiguras::inicializa() {
    CapaFiguras* capa = new CapaFiguras("0", INDICE_CAPA_DEFECTO, true);
    capa->setContenedor(this);
    capas_.push_back(capa);
    capaActual_ = capa;
    modificado_ = false;
}

// --- Layers ---

CapaFiguras* ContenedorFiguras::getCapa(int indice) const {
    if (indice < 0 || indice >= getNumCapas())
        return nullptr;
    return capas_[static_cast<size_t>(indice)];
}

CapaFiguras* ContenedorFiguras::buscaCapa(const char* nombre) const {
    if (nombre == nullptr)
        return nullptr;
    for (CapaFiguras* capa : capas_) {
        if (capa->getNombre() == nombre)
            return capa;
    }
    return nullptr;
}

bool ContenedorFiguras::esListada(const CapaFiguras* capa) const {
    return capa != nullptr && std::find(capas_.begin(), capas_.end(), capa) != capas_.end();
}

CapaFiguras* ContenedorFiguras::buscaCapaPorId(uint64_t id) const {
    for (CapaFiguras* capa : capas_) {
        if (capa->getId() == id)
            return capa;
    }
    return nullptr;
}

int ContenedorFiguras::insertaCapa(const std::string& nombre, int indiceColor, bool visible) {
    insertaCapa(new CapaFiguras(nombre, indiceColor, visible));
    setCapaActual(nombre.c_str());
    return getNumCapas() - 1;
}

int ContenedorFiguras::insertaCapa(const std::string& nombre, ColorRGBA color, bool visible) {
    CapaFiguras* capa = new CapaFiguras(nombre, INDICE_CAPA_DEFECTO, visible);
    capa->setColor(color);
    insertaCapa(capa);
    setCapaActual(nombre.c_str());
    return getNumCapas() - 1;
}

void ContenedorFiguras::insertaCapa(CapaFiguras* capa) {
    // A layer that another container owns would be deleted twice.
    if (capa == nullptr || capa == &expropiadas_ || esListada(capa) ||
        (capa->getContenedor() != nullptr && capa->getContenedor() != this))
        return;
    capa->setContenedor(this);
    capas_.push_back(capa);
    modificado_ = true;
}

bool ContenedorFiguras::borraCapa(const char* nombre) {
    CapaFiguras* capa = buscaCapa(nombre);
    if (capa == nullptr)
        return false;
    capas_.erase(std::find(capas_.begin(), capas_.end(), capa));
    if (capaActual_ == capa)
        capaActual_ = nullptr;
    retiraFiguras(*capa);
    delete capa;
    modificado_ = true;
    return true;
}

void ContenedorFiguras::borraCapas() {
    for (CapaFiguras* capa : capas_) {
        capa->traspasaFiguras(expropiadas_);
        delete capa;
    }
    capas_.clear();
    textos_.vacia();
    capaActual_ = nullptr;
    modificado_ = true;
}

void ContenedorFiguras::borraTodo() {
    std::vector<CapaFiguras*> capas;
    capas.swap(capas_);
    capaActual_ = nullptr;
    for (CapaFiguras* capa : capas)
        delete capa;
    expropiadas_.eliminaFiguras();
    historial_.borra();
    // An open group would otherwise keep records of the figures just deleted.
    historial_.cancelaGrupos();
    textos_.vacia();
    modificado_ = true;
}

void ContenedorFiguras::retiraFiguras(CapaFiguras& capa) {
    if (&capa == &expropiadas_ || capa.figuras_.empty() || historial_.estaVacio()) {
        capa.eliminaFiguras();
        return;
    }
    std::unordered_set<const cad::Figura*> referidas;
    const bool sabe = historial_.anotaFiguras(referidas);
    for (cad::Figura* f : capa.sueltaFiguras()) {
        if (!sabe || referidas.count(f) != 0)
            expropiadas_.insertaFigura(f);
        else
            delete f;
    }
}

void ContenedorFiguras::setCapaActual(const char* nombre) {
    CapaFiguras* capa = buscaCapa(nombre);
    if (capa != nullptr)
        capaActual_ = capa;
}

void ContenedorFiguras::setCapaActual(int indice) {
    CapaFiguras* capa = getCapa(indice);
    if (capa != nullptr)
        capaActual_ = capa;
}

int ContenedorFiguras::getIndiceCapaActual() const {
    const auto it = std::find(capas_.begin(), capas_.end(), capaActual_);
    return it == capas_.end() ? 0 : static_cast<int>(it - capas_.begin());
}

void ContenedorFiguras::setCapaVisible(int indice, bool visible) {
    CapaFiguras* capa = getCapa(indice);
    if (capa != nullptr)
        capa->setVisible(visible);
}

// --- Figures ---

void ContenedorFiguras::insertaFigura(cad::Figura* figura) {
    if (figura == nullptr)
        return;
    if (capaActual_ == nullptr)
        throw "No hay capa actual en ContenedorFiguras::insertaFigura";
    capaActual_->insertaFigura(figura);
    modificado_ = true;
}

void ContenedorFiguras::insertaFigura(cad::Figura* figura, const char* nombre) {
    if (figura == nullptr)
        return;
    CapaFiguras* capa = buscaCapa(nombre);
    if (capa == nullptr)
        throw "La capa no existe en ContenedorFiguras::insertaFigura";
    capa->insertaFigura(figura);
    modificado_ = true;
}

void ContenedorFiguras::expropia(cad::Figura* figura) {
    if (figura == nullptr)
        return;
    if (buscaCapaDeFigura(figura) == nullptr)
        throw "La figura no pertenece a ninguna capa en ContenedorFiguras::expropia";
    expropiadas_.insertaFigura(figura);
    modificado_ = true;
}

CapaFiguras* ContenedorFiguras::buscaCapaDeFigura(const cad::Figura* figura) const {
    if (figura == nullptr)
        return nullptr;
    CapaFiguras* capa = figura->getCapa();
    return esListada(capa) ? capa : nullptr;
}

bool ContenedorFiguras::sacaFigura(cad::Figura* figura, LugarFigura& lugar) {
    CapaFiguras* capa = buscaCapaDeFigura(figura);
    if (capa == nullptr)
        return false;
    LugarFigura nuevo;
    nuevo.capa = capa->getId();
    nuevo.nombre = capa->getNombre();
    nuevo.indice = capa->indiceDe(figura);
    expropia(figura);
    lugar = nuevo;
    return true;
}

bool ContenedorFiguras::devuelveFigura(cad::Figura* figura, const LugarFigura* lugar) {
    if (figura == nullptr)
        return false;
    const CapaFiguras* donde = figura->getCapa();
    if (donde != nullptr && donde != &expropiadas_)
        return false;  // in the drawing already, or owned by someone else
    CapaFiguras* capa = nullptr;
    int indice = -1;
    if (lugar != nullptr && lugar->capa != 0) {
        capa = buscaCapaPorId(lugar->capa);
        if (capa != nullptr)
            indice = lugar->indice;
        else
            capa = buscaCapa(lugar->nombre.c_str());
    }
    if (capa == nullptr)
        capa = capaActual_;
    if (capa == nullptr) {
        if (donde == nullptr)
            expropiadas_.insertaFigura(figura);
        return false;
    }
    if (indice >= 0)
        capa->insertaFiguraEn(indice, figura);
    else
        capa->insertaFigura(figura);
    modificado_ = true;
    return true;
}

int ContenedorFiguras::getNumFiguras() const {
    int n = 0;
    for (const CapaFiguras* capa : capas_)
        n += capa->getNumFiguras();
    return n;
}

int ContenedorFiguras::getFigurasSeleccionadas(std::vector<cad::Figura*>& figuras) const {
    int n = 0;
    for (const CapaFiguras* capa : capas_)
        n += capa->getFigurasSeleccionadas(figuras);
    return n;
}

bool ContenedorFiguras::calculaLimites(Punto3D& min, Punto3D& max) const {
    Punto3D total0(DBL_MAX, DBL_MAX, DBL_MAX), total1(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    bool alguna = false;
    for (const CapaFiguras* capa : capas_) {
        Punto3D a, b;
        if (!capa->calculaLimites(a, b))
            continue;
        total0 = minimo(total0, a);
        total1 = maximo(total1, b);
        alguna = true;
    }
    if (!alguna) {
        total0 = Punto3D(-10, -10, -10);
        total1 = Punto3D(10, 10, 10);
    }
    min = total0;
    max = total1;
    return true;
}

bool ContenedorFiguras::calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min,
                                               Punto3D& max) const {
    Punto3D total0(DBL_MAX, DBL_MAX, DBL_MAX), total1(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    bool alguna = false;
    for (const CapaFiguras* capa : capas_) {
        Punto3D a, b;
        if (!capa->esVisible() || !capa->calculaLimitesEnVentana(wmin, wmax, a, b))
            continue;
        total0 = minimo(total0, a);
        total1 = maximo(total1, b);
        alguna = true;
    }
    min = total0;
    max = total1;
    return alguna;
}

int ContenedorFiguras::buscaFigurasPorAtributo(int32_t atributo, std::vector<cad::Figura*>& figuras) const {
    for (const CapaFiguras* capa : capas_)
        capa->buscaFigurasPorAtributo(atributo, figuras);
    return static_cast<int>(figuras.size());
}

cad::Figura* ContenedorFiguras::buscaFiguraPorAtributo(int32_t atributo) const {
    for (const CapaFiguras* capa : capas_) {
        for (cad::Figura* f : capa->getFiguras()) {
            if (f->getAtributo() == atributo)
                return f;
        }
    }
    return nullptr;
}

// --- Free functions ---

void getCapasOcultas(const ContenedorFiguras& contenedor, std::vector<std::string>& nombres) {
    for (int i = 0; i < contenedor.getNumCapas(); ++i) {
        const CapaFiguras* capa = contenedor.getCapa(i);
        if (!capa->esVisible())
            nombres.push_back(capa->getNombre());
    }
}

void ocultaCapas(const std::vector<std::string>& nombres, ContenedorFiguras& contenedor) {
    // Every listed layer of a hidden name, so that a drawing with two layers
    // of one name gets back what getCapasOcultas noted.
    for (int i = 0; i < contenedor.getNumCapas(); ++i) {
        CapaFiguras* capa = contenedor.getCapa(i);
        if (std::find(nombres.begin(), nombres.end(), capa->getNombre()) != nombres.end())
            capa->setVisible(false);
    }
}

void ocultaCapas(ContenedorFiguras& contenedor, const std::vector<std::string>& nombres) {
    ocultaCapas(nombres, contenedor);
}
