/*
 * Undoes and redoes changes to a drawing's figures: contents swapped with a copy, polyline
 * vertices deleted, figures put in or taken out, and groups of such records. What undo needs is
 * noted either when the record is built (copy, vertex data) or while it acts (the layer and index
 * a figure left). The first rehace differs from later ones: a swap record only confirms, and an
 * insertion record puts in all its figures. After that, deshace and rehace have to alternate,
 * because one leaves the state that the other starts from.
 */
#include "cad/comandos.h"

#include "cad/figura.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "cad/puntos.h"

#include <algorithm>
#include <typeinfo>

namespace cad {

// --- ComandoBase ---

bool ComandoBase::anotaFiguras(std::unordered_set<const Figura*>&) const { return false; }

// A flat estimate that ignores what a derived record holds; records with vectors or a copy of a
// figure report their own size instead.
size_t ComandoBase::getMemoria() const { return sizeof(ComandoBase) + 32; }

void ComandoBase::marcaModificado(ContenedorFiguras* contenedor) {
    // Callers pass their container on unchecked, so a null one is dealt with here.
    if (contenedor != nullptr)
        contenedor->setModificado(true);
}

// --- ComandoIntercambia ---

ComandoIntercambia::ComandoIntercambia(Figura* figura, Figura* copia) : figura_(figura), copia_(copia) {
    // Figura::intercambia throws for two classes; a record that could only
    // fail on undo is made harmless here instead.
    if (figura_ == nullptr || !copia_ || typeid(*figura) != typeid(*copia)) {
        // Without the copy, intercambia does nothing in either direction. The rejected copy is
        // deleted here, since the record had already taken ownership of it.
        copia_.reset();
        memoria_ = sizeof(ComandoIntercambia);
        return;
    }
    // The caller changed the figure already: what the copy still shares
    // with it costs nothing.
    const auto* puntos = dynamic_cast<const Puntos*>(copia_.get());
    // The static_cast holds because the typeid test above proved both objects to be of one class:
    // if the copy is a Puntos, so is the figure.
    memoria_ = sizeof(ComandoIntercambia) + (puntos != nullptr
                                                 ? puntos->getMemoriaPropia(*static_cast<Puntos*>(figura_))
                                                 : copia_->getTamanoDatos() + 64);
}

// Defined where cad/figura.h is included, since unique_ptr needs the whole of Figura to delete the
// copy.
ComandoIntercambia::~ComandoIntercambia() = default;

// A swap is its own inverse, so undo and redo share it. With the figure at B and the copy at A,
// undo leaves A in the figure and B in the copy, and redo turns them round again.
void ComandoIntercambia::intercambia() {
    if (figura_ != nullptr && copia_)
        figura_->intercambia(*copia_);
}

void ComandoIntercambia::deshace(ContenedorFiguras*) { intercambia(); }

void ComandoIntercambia::rehace(ContenedorFiguras* contenedor) {
    // The caller changed the figure before recording: the first redo only
    // confirms it.
    if (primeraVez_)
        primeraVez_ = false;
    else
        intercambia();
    // Reached on the confirming first call too, and also when the record swaps nothing.
    marcaModificado(contenedor);
}

// Only the live figure is reported; the copy belongs to the record. True with no figure as well,
// because the answer is still complete.
bool ComandoIntercambia::anotaFiguras(std::unordered_set<const Figura*>& figuras) const {
    if (figura_ != nullptr)
        figuras.insert(figura_);
    return true;
}

// --- ComandoGrupo ---

void ComandoGrupo::anade(ComandoBase* comando) {
    if (comando == nullptr)
        return;
    // The size is read once, on adding; what the record gains later is not counted. The sizeof is
    // not evaluated, so an empty vector does no harm.
    memoria_ += comando->getMemoria() + sizeof(comandos_[0]);
    comandos_.emplace_back(comando);
}

void ComandoGrupo::deshace(ContenedorFiguras* contenedor) {
    // Backwards, so that a record finds the indices its own redo left. Take ABCDE with vertex 3
    // deleted, then vertex 1, leaving ACE: B goes back at 1, then D at 3. The other way round
    // would give ABCED.
    for (auto it = comandos_.rbegin(); it != comandos_.rend(); ++it)
        (*it)->deshace(contenedor);
}

void ComandoGrupo::rehace(ContenedorFiguras* contenedor) {
    // Each record sets the modified flag itself, so a group holding no
    // change (empty, or of empty groups only) leaves it as it is.
    for (auto& comando : comandos_)
        comando->rehace(contenedor);
}

bool ComandoGrupo::anotaFiguras(std::unordered_set<const Figura*>& figuras) const {
    bool sabe = true;
    // The call stands left of the && so that it still runs once sabe is false; otherwise the
    // figures of the remaining records would be left out.
    for (const auto& comando : comandos_)
        sabe = comando->anotaFiguras(figuras) && sabe;
    return sabe;
}

// --- ComandoVerticesPolilinea ---

bool ComandoVerticesPolilinea::anotaFiguras(std::unordered_set<const Figura*>& figuras) const {
    if (polilinea_ != nullptr)
        figuras.insert(polilinea_);
    return true;
}

// --- ComandoEliminaVertice ---

ComandoEliminaVertice::ComandoEliminaVertice(Polilinea* polilinea, int indice)
    : ComandoVerticesPolilinea(polilinea), indice_(indice) {
    // On return valido_ stays false, and later calls test it before they touch the polyline, so it
    // also stands for a pointer that is not null.
    if (polilinea_ == nullptr || indice_ < 0 || indice_ >= polilinea_->getNumPuntos())
        return;
    polilinea_->getVertice(indice_, punto_, curvatura_);
    etiqueta_ = polilinea_->getEtiqueta(indice_);
    valido_ = true;
}

void ComandoEliminaVertice::rehace(ContenedorFiguras* contenedor) {
    rehaceSi(contenedor, valido_ && indice_ < polilinea_->getNumPuntos(), [this] {
        // The handler, when the polyline has one, deletes in its place; undo inserts through the
        // polyline in both cases.
        if (ModificaFigura* modifica = polilinea_->getModifica())
            modifica->borraVertice(indice_);
        else
            polilinea_->borraVertice(indice_);
    });
}

void ComandoEliminaVertice::deshace(ContenedorFiguras* contenedor) {
    // The index may equal the count: deleting vertex 4 of 5 leaves 4 vertices, and it goes back at
    // the end.
    deshaceSi(contenedor, valido_ && indice_ <= polilinea_->getNumPuntos(), [this] {
        polilinea_->iniciaCambios();
        polilinea_->insertaVertice(indice_, punto_, curvatura_);
        // Set after the insertion, because before it this index names another vertex or none.
        if (!etiqueta_.empty())
            polilinea_->setEtiqueta(indice_, etiqueta_);
        polilinea_->terminaCambios();
    });
}

// --- ComandoEliminaVertices ---

ComandoEliminaVertices::ComandoEliminaVertices(Polilinea* polilinea, std::vector<int> indices)
    : ComandoVerticesPolilinea(polilinea), indices_(std::move(indices)) {
    // std::unique drops only neighbouring repeats, hence the sort first: {4, 1, 4} becomes {1, 4}.
    // The order also lets the first and last index answer for the range of the whole list.
    std::sort(indices_.begin(), indices_.end());
    indices_.erase(std::unique(indices_.begin(), indices_.end()), indices_.end());
    if (polilinea_ == nullptr || indices_.empty() || indices_.front() < 0 ||
        indices_.back() >= polilinea_->getNumPuntos())
        return;
    puntos_.reserve(indices_.size());
    curvaturas_.reserve(indices_.size());
    etiquetas_.reserve(indices_.size());
    // The three lists run parallel to indices_, and reponeVertices gets them together, so their
    // order must stay the same.
    for (int i : indices_) {
        Punto3D p;
        double b;
        polilinea_->getVertice(i, p, b);
        puntos_.push_back(p);
        curvaturas_.push_back(b);
        etiquetas_.push_back(polilinea_->getEtiqueta(i));
    }
    valido_ = true;
}

void ComandoEliminaVertices::rehace(ContenedorFiguras* contenedor) {
    // valido_ guarantees at least one index, so back() may be called; being the largest, it speaks
    // for the rest.
    rehaceSi(contenedor, valido_ && indices_.back() < polilinea_->getNumPuntos(), [this] {
        polilinea_->iniciaCambios();
        polilinea_->borraIndices(indices_);
        polilinea_->terminaCambios();
    });
}

void ComandoEliminaVertices::deshace(ContenedorFiguras* contenedor) {
    // The largest index has to fit the count once all are back. With 3 vertices left and {1, 4} to
    // return, 4 < 3 + 2 holds.
    const bool caben = valido_ && static_cast<size_t>(indices_.back()) <
                                      static_cast<size_t>(polilinea_->getNumPuntos()) + indices_.size();
    deshaceSi(contenedor, caben, [this] {
        polilinea_->iniciaCambios();
        polilinea_->reponeVertices(indices_, puntos_, curvaturas_, etiquetas_);
        polilinea_->terminaCambios();
    });
}

size_t ComandoEliminaVertices::getMemoria() const {
    return sizeof(*this) + memoriaDe(indices_) + memoriaDe(puntos_) + memoriaDe(curvaturas_) + memoriaDe(etiquetas_);
}

// --- ComandoContenedor ---

ComandoContenedor::ComandoContenedor(int modo, const std::vector<Figura*>& figuras) : modo_(modo) {
    // Null figures keep their entry and are skipped when figures move.
    entradas_.reserve(figuras.size());
    for (Figura* f : figuras)
        entradas_.push_back(Entrada{f, LugarFigura(), false});
}

ComandoContenedor::ComandoContenedor(int modo, Figura* figura)
    : ComandoContenedor(modo, std::vector<Figura*>{figura}) {}

namespace {

// Up to this many figures are moved one by one; more go through the
// container's batch operations, which give the same result touching each
// layer once.
constexpr size_t MOVIDAS_UNA_A_UNA = 8;

}  // namespace

// Works on pointers to the entries, so that places and results land in the right entry in either
// direction.
void ComandoContenedor::saca(ContenedorFiguras* contenedor, bool alReves) {
    std::vector<Entrada*> orden;
    orden.reserve(entradas_.size());
    for (Entrada& e : entradas_)
        orden.push_back(&e);
    if (alReves)
        std::reverse(orden.begin(), orden.end());
    if (orden.size() <= MOVIDAS_UNA_A_UNA) {
        // fuera is rewritten on every pass, so a figure that was not in the drawing this time is
        // not put back later.
        for (Entrada* e : orden)
            e->fuera = e->figura != nullptr && contenedor->sacaFigura(e->figura, e->lugar);
        return;
    }
    std::vector<Figura*> figuras;
    std::vector<LugarFigura*> lugares;
    figuras.reserve(orden.size());
    lugares.reserve(orden.size());
    for (Entrada* e : orden) {
        figuras.push_back(e->figura);
        lugares.push_back(&e->lugar);
    }
    const std::vector<bool> fuera = contenedor->sacaFiguras(figuras, lugares);
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i]->fuera = fuera[i];
}

size_t ComandoContenedor::devuelve(ContenedorFiguras* contenedor, bool alReves, bool nuevas) {
    // The first insertion puts in every figure (to the current layer); later
    // only those that this record took out go back, each to its place.
    std::vector<Figura*> figuras;
    // These point into entradas_, which must not grow until the container has read them.
    std::vector<const LugarFigura*> lugares;
    auto anade = [&](Entrada& e) {
        if (e.figura != nullptr && (nuevas || e.fuera)) {
            figuras.push_back(e.figura);
            lugares.push_back(e.fuera ? &e.lugar : nullptr);
        }
        // Cleared only after the place was chosen above; it speaks of the latest removal alone.
        e.fuera = false;
    };
    if (alReves) {
        for (auto it = entradas_.rbegin(); it != entradas_.rend(); ++it)
            anade(*it);
    } else {
        for (Entrada& e : entradas_)
            anade(e);
    }
    size_t dentro = 0;
    if (figuras.size() <= MOVIDAS_UNA_A_UNA) {
        for (size_t i = 0; i < figuras.size(); ++i)
            dentro += contenedor->devuelveFigura(figuras[i], lugares[i]) ? 1 : 0;
    } else {
        for (bool d : contenedor->devuelveFiguras(figuras, lugares))
            dentro += d ? 1 : 0;
    }
    return dentro;
}

// Suppose A and B were added at 5 and 6. Undo takes B out at 6, then A at 5; redo puts A in at 5
// and then B at 6, each index being valid at its turn.
void ComandoContenedor::deshace(ContenedorFiguras* contenedor) {
    if (contenedor == nullptr)
        return;
    // Last to first, so that putting them back first to last finds every
    // position as it was; last out, first back.
    if (modo_ == INSERTADAS)
        saca(contenedor, true);
    else if (modo_ == QUITADAS)
        devuelve(contenedor, true, false);
}

void ComandoContenedor::rehace(ContenedorFiguras* contenedor) {
    // Returns before primeraVez_ is spent, so the next call with a container still counts as the
    // first.
    if (contenedor == nullptr)
        return;
    if (modo_ == INSERTADAS)
        devuelve(contenedor, false, primeraVez_);
    else if (modo_ == QUITADAS)
        saca(contenedor, false);
    // Decided once, on the first redo; an empty list also counts as null, since all_of is true for
    // it.
    if (primeraVez_)
        nulo_ = std::all_of(entradas_.begin(), entradas_.end(), [](const Entrada& e) { return e.figura == nullptr; });
    primeraVez_ = false;
    marcaModificado(contenedor);
}

size_t ComandoContenedor::getMemoria() const {
    size_t total = sizeof(*this) + entradas_.capacity() * sizeof(Entrada);
    // A name adds to the total only above a capacity of 15, plus one byte for its terminator:
    // capacity 30 adds 31.
    for (const Entrada& e : entradas_)
        if (e.lugar.nombre.capacity() > 15)
            total += e.lugar.nombre.capacity() + 1;
    return total;
}

// Figures inside and outside the drawing are both reported, since a later undo or redo may move
// either.
bool ComandoContenedor::anotaFiguras(std::unordered_set<const Figura*>& figuras) const {
    for (const Entrada& e : entradas_) {
        if (e.figura != nullptr)
            figuras.insert(e.figura);
    }
    return true;
}

}  // namespace cad
