/*
 * Keeps a drawing's figures in a list of owned layers, and parks those taken out in expropiadas_,
 * a layer outside that list. Taking a figure out notes its layer's id, name and index; putting it
 * back looks for the layer by id, then by name, then takes the current one. The batch operations
 * work out what the single calls would give one after another, but rewrite a touched layer once.
 * Removing a layer asks the history which figures its records name and parks those instead of
 * deleting them. All of this relies on a figure's capa_ agreeing with the list that holds it.
 */
#include "cad/contenedor.h"

#include "cad/figura.h"

#include <algorithm>
#include <cfloat>
#include <unordered_map>

namespace {

// Entry 7 is white in the palette that colorACI reads.
constexpr int INDICE_CAPA_DEFECTO = 7;

// A Fenwick tree of counts over positions 0 to n - 1.
class ArbolCuentas {
public:
    // Builds the tree in one pass by adding a finished node into its parent. Four positions of
    // count 1 give nodes 1, 2, 1, 4.
    explicit ArbolCuentas(size_t n, int inicial = 0) : t_(n + 1, 0) {
        if (inicial != 0) {
            for (size_t i = 1; i <= n; ++i) {
                t_[i] += inicial;
                // i & (~i + 1) is the lowest set bit of i: for 6 it is 2, so the parent of node 6
                // is node 8.
                const size_t padre = i + (i & (~i + 1));
                if (padre <= n)
                    t_[padre] += t_[i];
            }
        }
    }
    // Nodes count from 1, hence the ++i: node 0 has no set bit, and the loop would never leave it.
    void suma(size_t i, int v) {
        for (++i; i < t_.size(); i += i & (~i + 1))
            t_[i] += v;
    }
    // The sum over positions 0 to i - 1.
    int antes(size_t i) const {
        // Removes the lowest bit at each step: antes(6) adds node 6 (positions 4 and 5) and node 4
        // (positions 0 to 3).
        int s = 0;
        for (; i > 0; i -= i & (~i + 1))
            s += t_[i];
        return s;
    }
    // The position p with antes(p) == k and a count of 1 at p (counts of 0 or 1).
    size_t kEsimo(int k) const {
        // Walks down by halving steps, passing a node while its count fits in k; the <= also
        // passes positions of count 0. For counts 1, 0, 1, 1 and k = 1, step 4 is refused, step 2
        // leaves k = 0, step 1 is refused, and the answer is 2. k must be at least 0 and below the
        // total count.
        size_t pos = 0;
        size_t paso = 1;
        while (paso * 2 < t_.size())
            paso *= 2;
        for (; paso > 0; paso /= 2) {
            if (pos + paso < t_.size() && t_[pos + paso] <= k) {
                pos += paso;
                k -= t_[pos];
            }
        }
        return pos;
    }

private:
    // One entry more than there are positions; entry 0 is not used.
    std::vector<int> t_;
};

}  // namespace

// The parking layer knows this container but is not in capas_, so a parked figure does not count
// as being in the drawing.
ContenedorFiguras::ContenedorFiguras() : expropiadas_(NOMBRE_EXPROPIADAS, INDICE_CAPA_DEFECTO, true) {
    expropiadas_.setContenedor(this);
    historial_.setContenedor(this);
    inicializa();
}

ContenedorFiguras::~ContenedorFiguras() {
    // Its steps go with the drawing; nothing is left to tell.
    anexo_.reset();
    borraTodo();
}

// Called after figures were deleted or parked, when the layer lists are settled again.
void ContenedorFiguras::avisaPerdidas() {
    if (anexo_)
        anexo_->purga();
}

// Gives the drawing a current layer, without which insertaFigura throws, and leaves it unmodified.
// It adds to capas_ without emptying it, so it expects an empty list.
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
    // Comparing a std::string with a null pointer is undefined, hence the test. Among layers of
    // one name the first in the list wins.
    if (nombre == nullptr)
        return nullptr;
    for (CapaFiguras* capa : capas_) {
        if (capa->getNombre() == nombre)
            return capa;
    }
    return nullptr;
}

// Compares addresses only and does not read the layer, so the pointer may name one this container
// does not list.
bool ContenedorFiguras::esListada(const CapaFiguras* capa) const {
    return capa != nullptr && std::find(capas_.begin(), capas_.end(), capa) != capas_.end();
}

// Tells apart layers that share a name, which buscaCapa cannot do.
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

// Takes ownership and adds the layer at the end. A refused layer is left as it was, with no error
// reported.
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
    // Off the list before its figures go, so that nothing set off by retiraFiguras meets the layer
    // in the drawing.
    capas_.erase(std::find(capas_.begin(), capas_.end(), capa));
    // Would otherwise point to a deleted layer. Until another is chosen, insertaFigura without a
    // layer name throws.
    if (capaActual_ == capa)
        capaActual_ = nullptr;
    // Has to come before the delete, so that the figures undo still names are parked by then.
    retiraFiguras(*capa);
    delete capa;
    modificado_ = true;
    return true;
}

void ContenedorFiguras::borraCapas() {
    for (CapaFiguras* capa : capas_) {
        // liberaAparcadas deletes only parked figures flagged aparcadaPorDeshacer_, a flag this
        // method does not set.
        capa->traspasaFiguras(expropiadas_);
        delete capa;
    }
    capas_.clear();
    textos_.vacia();
    capaActual_ = nullptr;
    modificado_ = true;
    // Nothing is deleted (the figures stay parked), but a drawing being
    // rebuilt is news for every undo list of it.
    avisaPerdidas();
}

void ContenedorFiguras::borraTodo() {
    std::vector<CapaFiguras*> capas;
    // The list is emptied before the layers are deleted, so capas_ holds no dead layer meanwhile.
    // The container ends with no layers at all; inicializa is not called.
    capas.swap(capas_);
    capaActual_ = nullptr;
    for (CapaFiguras* capa : capas)
        delete capa;
    expropiadas_.eliminaFiguras();
    aparcadasTrasLiberar_ = 0;
    // The records name the deleted figures by plain pointer, so none may remain to be undone.
    historial_.borra();
    // An open group would otherwise keep records of the figures just deleted.
    historial_.cancelaGrupos();
    textos_.vacia();
    modificado_ = true;
}

void ContenedorFiguras::retiraFiguras(CapaFiguras& capa) {
    // With no history nothing can bring the figures back, so they are deleted at once. The parking
    // layer takes this way too, as it cannot park into itself.
    if (&capa == &expropiadas_ || capa.getNumFiguras() == 0 || historial_.estaVacio()) {
        const bool habia = capa.getNumFiguras() != 0;
        capa.eliminaFiguras();
        if (habia)
            avisaPerdidas();
        return;
    }
    std::unordered_set<const cad::Figura*> referidas;
    // When some record cannot tell its figures, sabe is false and every figure is parked.
    const bool sabe = historial_.anotaFiguras(referidas);
    for (cad::Figura* f : capa.sueltaFiguras()) {
        if (!sabe || referidas.count(f) != 0) {
            expropiadas_.insertaFigura(f);
            // Marks it as kept for undo only, which lets liberaAparcadas delete it once no record
            // names it.
            f->aparcadaPorDeshacer_ = true;
        } else
            delete f;
    }
    avisaPerdidas();
}

void ContenedorFiguras::liberaAparcadas(bool siempre) {
    constexpr size_t MINIMO = 16;
    const auto aparcadas = static_cast<size_t>(expropiadas_.getNumFiguras());
    // Asking the history is costly, so it waits for 16 figures and for twice the number left last
    // time: after a pass that leaves 20, the next comes at 40. siempre skips both limits.
    if (aparcadas == 0 || (!siempre && (aparcadas < MINIMO || aparcadas < 2 * aparcadasTrasLiberar_)))
        return;
    expropiadas_.compacta();
    // Noted before the early returns, so that a pass which frees nothing also puts off the next
    // one until the number has doubled.
    aparcadasTrasLiberar_ = aparcadas;
    std::unordered_set<const cad::Figura*> referidas;
    if (!historial_.anotaFiguras(referidas))
        return;
    std::vector<cad::Figura*> sueltas;
    // Only collected here, since the list being walked must not change. Clearing capa_ tells
    // compactaFiguras that the figure has left the layer.
    for (cad::Figura* f : expropiadas_.figuras_) {
        if (f->aparcadaPorDeshacer_ && referidas.count(f) == 0) {
            f->capa_ = nullptr;
            sueltas.push_back(f);
        }
    }
    if (sueltas.empty())
        return;
    // The list is compacted while the figures still exist; deleting first would leave it with dead
    // pointers.
    expropiadas_.compactaFiguras();
    aparcadasTrasLiberar_ = expropiadas_.figuras_.size();
    for (cad::Figura* f : sueltas)
        delete f;
    avisaPerdidas();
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

// Gives 0 with no current layer too, so 0 does not prove that the first layer is the current one.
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
    // A null figure is ignored even without a current layer; the error below is a plain string, to
    // be caught as const char*.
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

void ContenedorFiguras::insertaFiguras(const std::vector<cad::Figura*>& figuras, const std::string& nombre) {
    // Looked up before the loop, so an unknown name throws even for an empty list, and before any
    // figure has moved.
    CapaFiguras* capa = buscaCapa(nombre.c_str());
    if (capa == nullptr)
        throw "La capa no existe en ContenedorFiguras::insertaFigura";
    for (cad::Figura* f : figuras) {
        if (f == nullptr)
            continue;
        capa->insertaFigura(f);
        modificado_ = true;
    }
}

void ContenedorFiguras::expropia(cad::Figura* figura) {
    if (figura == nullptr)
        return;
    // A figure already parked throws as well, because the parking layer is not listed.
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
    // Read before expropia, which changes the figure's layer. The caller's lugar is written only
    // at the end, so it keeps its old value when nothing is taken out.
    LugarFigura nuevo;
    nuevo.capa = capa->getId();
    nuevo.nombre = capa->getNombre();
    nuevo.indice = capa->indiceDe(figura);
    expropia(figura);
    figura->aparcadaPorDeshacer_ = true;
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
    // Layer 0 stands for no noted place. The index is used only in the very layer it came from; in
    // another of the same name it would mean nothing, so the figure goes to the end.
    if (lugar != nullptr && lugar->capa != 0) {
        capa = buscaCapaPorId(lugar->capa);
        if (capa != nullptr)
            indice = lugar->indice;
        else
            capa = buscaCapa(lugar->nombre.c_str());
    }
    if (capa == nullptr)
        capa = capaActual_;
    // With no layer to go to, a figure without an owner is parked so that it has one, and the
    // answer is still false.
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

std::vector<bool> ContenedorFiguras::sacaFiguras(const std::vector<cad::Figura*>& figuras,
                                                 const std::vector<LugarFigura*>& lugares) {
    std::vector<bool> fuera(figuras.size(), false);
    // Built once, since searching capas_ for every figure would be slow.
    const std::unordered_set<const CapaFiguras*> listadas(capas_.begin(), capas_.end());
    // Per layer touched, the figures taken from it in the order of the
    // calls: the entry and the figure's index before any was taken.
    struct Sacada {
        size_t entrada;
        size_t posicion;
    };
    std::unordered_map<CapaFiguras*, std::vector<Sacada>> sacadas;
    std::vector<CapaFiguras*> tocadas;
    for (size_t i = 0; i < figuras.size(); ++i) {
        cad::Figura* f = figuras[i];
        if (f == nullptr || listadas.count(f->getCapa()) == 0)
            continue;  // not in the drawing, or taken out by an earlier entry
        CapaFiguras* capa = f->getCapa();
        auto& lista = sacadas[capa];
        if (lista.empty()) {
            // Numbers the whole layer before its first figure leaves, so that posicion_ counts
            // from the untouched list.
            capa->numeraFiguras();
            tocadas.push_back(capa);
        }
        lista.push_back(Sacada{i, f->posicion_});
        if (lugares[i] != nullptr) {
            lugares[i]->capa = capa->getId();
            lugares[i]->nombre = capa->getNombre();
        }
        // From here the figure's layer is the parking one, so a repeated entry fails the test
        // above. The old layer's list is not compacted until all the indices are known.
        expropiadas_.anadeSuelta(f);
        f->aparcadaPorDeshacer_ = true;
        fuera[i] = true;
    }
    for (CapaFiguras* capa : tocadas) {
        const std::vector<Sacada>& lista = sacadas[capa];
        // A figure's index at its turn is its first index less the figures
        // before it that earlier calls took out: all of them when the
        // figures go in the order of the layer, none in the reverse order,
        // and otherwise counted in a tree.
        bool crece = true, decrece = true;
        for (size_t k = 1; k < lista.size(); ++k) {
            crece = crece && lista[k - 1].posicion < lista[k].posicion;
            decrece = decrece && lista[k - 1].posicion > lista[k].posicion;
        }
        if (crece || decrece) {
            // Positions 2, 5, 7 in that order give 2, 4, 5, since each removal moves the later
            // ones down; taken as 7, 5, 2 they stay as they are.
            for (size_t k = 0; k < lista.size(); ++k) {
                if (LugarFigura* lugar = lugares[lista[k].entrada])
                    lugar->indice = static_cast<int>(lista[k].posicion - (crece ? k : 0));
            }
            capa->compactaFiguras();
            continue;
        }
        std::vector<size_t> rangos(lista.size());
        for (size_t k = 0; k < lista.size(); ++k)
            rangos[k] = lista[k].posicion;
        std::sort(rangos.begin(), rangos.end());
        ArbolCuentas antes(rangos.size());
        // Positions 5, 2, 7 have ranks 1, 0, 2. The first two keep their index, with nothing
        // removed before them; 7 has two removed before it and becomes 5. Positions within a layer
        // are distinct, so lower_bound finds the exact rank.
        for (const Sacada& s : lista) {
            const auto r = static_cast<size_t>(std::lower_bound(rangos.begin(), rangos.end(), s.posicion) -
                                               rangos.begin());
            if (LugarFigura* lugar = lugares[s.entrada])
                lugar->indice = static_cast<int>(s.posicion) - antes.antes(r);
            antes.suma(r, 1);
        }
        capa->compactaFiguras();
    }
    if (!tocadas.empty())
        modificado_ = true;
    return fuera;
}

std::vector<bool> ContenedorFiguras::devuelveFiguras(const std::vector<cad::Figura*>& figuras,
                                                     const std::vector<const LugarFigura*>& lugares) {
    std::vector<bool> dentro(figuras.size(), false);
    std::unordered_map<uint64_t, CapaFiguras*> porId;
    std::unordered_map<std::string, CapaFiguras*> porNombre;
    for (auto it = capas_.rbegin(); it != capas_.rend(); ++it) {
        porId[(*it)->getId()] = *it;
        porNombre[(*it)->getNombre()] = *it;  // the first of each name stays
    }
    // Per layer receiving figures: the figures and the index each call asks
    // for (-1: at the end).
    struct Entrada {
        cad::Figura* figura;
        int indice;
    };
    std::unordered_map<CapaFiguras*, std::vector<Entrada>> recibidas;
    std::vector<CapaFiguras*> tocadas;
    bool deAparcadas = false;
    for (size_t i = 0; i < figuras.size(); ++i) {
        cad::Figura* f = figuras[i];
        if (f == nullptr)
            continue;
        const CapaFiguras* donde = f->getCapa();
        if (donde != nullptr && donde != &expropiadas_)
            continue;
        const LugarFigura* lugar = lugares[i];
        CapaFiguras* capa = nullptr;
        int indice = -1;
        // The same choice as in devuelveFigura: id with index, else name at the end, else the
        // current layer.
        if (lugar != nullptr && lugar->capa != 0) {
            const auto id = porId.find(lugar->capa);
            if (id != porId.end()) {
                capa = id->second;
                indice = lugar->indice;
            } else {
                const auto nombre = porNombre.find(lugar->nombre);
                if (nombre != porNombre.end())
                    capa = nombre->second;
            }
        }
        if (capa == nullptr)
            capa = capaActual_;
        if (capa == nullptr) {
            if (donde == nullptr)
                expropiadas_.anadeSuelta(f);
            continue;
        }
        auto& lista = recibidas[capa];
        if (lista.empty())
            tocadas.push_back(capa);
        lista.push_back(Entrada{f, indice});
        // Uses donde, read before capa_ is changed below, to know whether the parking layer lost a
        // figure.
        deAparcadas = deAparcadas || donde == &expropiadas_;
        // Claimed now, so that a later entry of the same figure finds it in
        // the drawing, as it would after the single call.
        f->capa_ = capa;
        dentro[i] = true;
    }
    // Follows the claims, because a figure leaves this list through its changed capa_.
    if (deAparcadas)
        expropiadas_.compactaFiguras();
    for (CapaFiguras* capa : tocadas) {
        const std::vector<Entrada>& lista = recibidas[capa];
        // Comes before the count, because the filling at the end takes one entry of figuras_ for
        // each free place.
        capa->compacta();
        const size_t n = capa->figuras_.size();
        const size_t total = n + lista.size();
        // Each call inserts at its index, clamped to the size at its turn.
        std::vector<size_t> pedidos(lista.size());
        bool crece = true, noCrece = true;
        for (size_t k = 0; k < lista.size(); ++k) {
            const size_t tamano = n + k;
            pedidos[k] = lista[k].indice < 0 ? tamano : std::min(static_cast<size_t>(lista[k].indice), tamano);
            if (k > 0) {
                crece = crece && pedidos[k] > pedidos[k - 1];
                noCrece = noCrece && pedidos[k] <= pedidos[k - 1];
            }
        }
        // A null marks a place still free; null figures were skipped above, so the two cannot be
        // confused.
        std::vector<cad::Figura*> resultado(total, nullptr);
        // With XYZ and A, B both asked for at 1, A goes to 1 + 1 = 2 and B to 1, giving XBAYZ as
        // two single calls would. Rising requests 1 and 3 are final as they stand: XAYBZ.
        if (crece || noCrece) {
            // Rising indices: no later call moves an earlier figure. Falling
            // ones: every later call moves every earlier figure up one.
            for (size_t k = 0; k < lista.size(); ++k)
                resultado[pedidos[k] + (crece ? 0 : lista.size() - 1 - k)] = lista[k].figura;
        } else {
            // Going from the last call back, each takes the free place of its
            // index among those the later calls left.
            ArbolCuentas libres(total, 1);
            // With XY and A, B, C asked for at 2, 0, 1: C takes place 1, B place 0, and A the
            // third free place, 4. X and Y then fill 2 and 3, giving BCXYA.
            for (size_t k = lista.size(); k-- > 0;) {
                const size_t sitio = libres.kEsimo(static_cast<int>(pedidos[k]));
                resultado[sitio] = lista[k].figura;
                libres.suma(sitio, -1);
            }
        }
        // The figures that were there fill the rest in order.
        size_t j = 0;
        // The new figures took lista.size() different places, so exactly n are left and j stays
        // within figuras_.
        for (cad::Figura*& hueco : resultado) {
            if (hueco == nullptr)
                hueco = capa->figuras_[j++];
        }
        capa->reponeFiguras(std::move(resultado));
    }
    if (!tocadas.empty())
        modificado_ = true;
    return dentro;
}

// Parked figures are not counted, as their layer is not in capas_.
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
    // Starts inside out, so the first box found replaces both corners.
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
    // An empty drawing gets a box from -10 to 10, so the caller has a usable extent and the result
    // is true in every case.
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
        // Unlike calculaLimites, this leaves hidden layers out. When nothing is found it answers
        // false and the corners stay inside out, not to be used.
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
    // The size of the whole list, including what the caller already had in it.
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

cad::Figura* ContenedorFiguras::buscaFiguraPorSerie(uint64_t serie) const {
    // One series asked for gives one result, null when not found, so front() is valid.
    return buscaFigurasPorSerie(std::vector<uint64_t>{serie}).front();
}

std::vector<cad::Figura*> ContenedorFiguras::buscaFigurasPorSerie(const std::vector<uint64_t>& series) const {
    std::vector<cad::Figura*> figuras(series.size(), nullptr);
    // Maps a series to all the places that ask for it: {8, 3, 8} gives 8 to places 0 and 2, and 3
    // to place 1. quedan then starts at 2, the number of distinct series, and ends the search
    // early on reaching 0.
    std::unordered_map<uint64_t, std::vector<size_t>> buscadas;
    for (size_t i = 0; i < series.size(); ++i)
        buscadas[series[i]].push_back(i);
    size_t quedan = buscadas.size();
    auto recorre = [&](const CapaFiguras& capa) {
        for (cad::Figura* f : capa.getFiguras()) {
            if (quedan == 0)
                return;
            const auto it = buscadas.find(f->getSerie());
            // The first figure found for a series stays.
            if (it == buscadas.end() || figuras[it->second.front()] != nullptr)
                continue;
            for (size_t i : it->second)
                figuras[i] = f;
            --quedan;
        }
    };
    for (const CapaFiguras* capa : capas_)
        recorre(*capa);
    // Parked figures come last: they can be found, but one in the drawing has precedence.
    recorre(expropiadas_);
    return figuras;
}

// --- Free functions ---

void getCapasOcultas(const ContenedorFiguras& contenedor, std::vector<std::string>& nombres) {
    // Names come in layer order and are added to what the list holds; two hidden layers of one
    // name give it twice.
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
        // Only hides: a layer whose name is not listed keeps its visibility as it is.
        CapaFiguras* capa = contenedor.getCapa(i);
        if (std::find(nombres.begin(), nombres.end(), capa->getNombre()) != nombres.end())
            capa->setVisible(false);
    }
}

void ocultaCapas(ContenedorFiguras& contenedor, const std::vector<std::string>& nombres) {
    ocultaCapas(nombres, contenedor);
}
