#include "cad/comandos.h"

#include "cad/figura.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"

#include <typeinfo>

namespace cad {

// --- ComandoBase ---

bool ComandoBase::anotaFiguras(std::unordered_set<const Figura*>&) const { return false; }

void ComandoBase::marcaModificado(ContenedorFiguras* contenedor) {
    if (contenedor != nullptr)
        contenedor->setModificado(true);
}

// --- ComandoIntercambia ---

ComandoIntercambia::ComandoIntercambia(Figura* figura, Figura* copia) : figura_(figura), copia_(copia) {
    // Figura::intercambia throws for two classes; a record that could only
    // fail on undo is made harmless here instead.
    if (figura_ == nullptr || !copia_ || typeid(*figura_) != typeid(*copia_))
        copia_.reset();
}

ComandoIntercambia::~ComandoIntercambia() = default;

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
    marcaModificado(contenedor);
}

bool ComandoIntercambia::anotaFiguras(std::unordered_set<const Figura*>& figuras) const {
    if (figura_ != nullptr)
        figuras.insert(figura_);
    return true;
}

// --- ComandoGrupo ---

void ComandoGrupo::anade(ComandoBase* comando) {
    if (comando != nullptr)
        comandos_.emplace_back(comando);
}

void ComandoGrupo::deshace(ContenedorFiguras* contenedor) {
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
    for (const auto& comando : comandos_)
        sabe = comando->anotaFiguras(figuras) && sabe;
    return sabe;
}

// --- ComandoEliminaVertice ---

ComandoEliminaVertice::ComandoEliminaVertice(Polilinea* polilinea, int indice)
    : polilinea_(polilinea), indice_(indice) {
    if (polilinea_ == nullptr || indice_ < 0 || indice_ >= polilinea_->getNumPuntos())
        return;
    polilinea_->getVertice(indice_, punto_, curvatura_);
    etiqueta_ = polilinea_->getEtiqueta(indice_);
    valido_ = true;
}

void ComandoEliminaVertice::rehace(ContenedorFiguras* contenedor) {
    if (contenedor != nullptr)
        setGuardado(contenedor->estaModificado());
    // A polyline changed behind the history's back may no longer have the
    // vertex: then nothing is deleted, and undo inserts nothing.
    borrado_ = valido_ && indice_ < polilinea_->getNumPuntos();
    if (borrado_) {
        if (ModificaFigura* modifica = polilinea_->getModifica())
            modifica->borraVertice(indice_);
        else
            polilinea_->borraVertice(indice_);
    }
    marcaModificado(contenedor);
}

void ComandoEliminaVertice::deshace(ContenedorFiguras* contenedor) {
    if (borrado_ && indice_ <= polilinea_->getNumPuntos()) {
        polilinea_->iniciaCambios();
        polilinea_->insertaVertice(indice_, punto_, curvatura_);
        if (!etiqueta_.empty())
            polilinea_->setEtiqueta(indice_, etiqueta_);
        polilinea_->terminaCambios();
    }
    borrado_ = false;
    if (contenedor != nullptr)
        contenedor->setModificado(getGuardado());
}

bool ComandoEliminaVertice::anotaFiguras(std::unordered_set<const Figura*>& figuras) const {
    if (polilinea_ != nullptr)
        figuras.insert(polilinea_);
    return true;
}

// --- ComandoContenedor ---

ComandoContenedor::ComandoContenedor(int modo, const std::vector<Figura*>& figuras) : modo_(modo) {
    entradas_.reserve(figuras.size());
    for (Figura* f : figuras)
        entradas_.push_back(Entrada{f, LugarFigura(), false});
}

ComandoContenedor::ComandoContenedor(int modo, Figura* figura)
    : ComandoContenedor(modo, std::vector<Figura*>{figura}) {}

void ComandoContenedor::saca(ContenedorFiguras* contenedor) {
    // Last to first, so that putting them back first to last finds every
    // position as it was.
    for (auto it = entradas_.rbegin(); it != entradas_.rend(); ++it)
        it->fuera = it->figura != nullptr && contenedor->sacaFigura(it->figura, it->lugar);
}

void ComandoContenedor::deshace(ContenedorFiguras* contenedor) {
    if (contenedor == nullptr)
        return;
    if (modo_ == INSERTADAS) {
        saca(contenedor);
    } else if (modo_ == QUITADAS) {
        // Last out, first back.
        for (auto it = entradas_.rbegin(); it != entradas_.rend(); ++it) {
            if (it->fuera && it->figura != nullptr)
                contenedor->devuelveFigura(it->figura, &it->lugar);
            it->fuera = false;
        }
    }
}

void ComandoContenedor::rehace(ContenedorFiguras* contenedor) {
    if (contenedor == nullptr)
        return;
    if (modo_ == INSERTADAS) {
        // The first time every figure not yet in the drawing goes in (to the
        // current layer); later only those that the undo took out come back.
        for (Entrada& e : entradas_) {
            if (e.figura != nullptr && (primeraVez_ || e.fuera))
                contenedor->devuelveFigura(e.figura, e.fuera ? &e.lugar : nullptr);
            e.fuera = false;
        }
        primeraVez_ = false;
    } else if (modo_ == QUITADAS) {
        for (Entrada& e : entradas_)
            e.fuera = e.figura != nullptr && contenedor->sacaFigura(e.figura, e.lugar);
    }
    marcaModificado(contenedor);
}

bool ComandoContenedor::anotaFiguras(std::unordered_set<const Figura*>& figuras) const {
    for (const Entrada& e : entradas_) {
        if (e.figura != nullptr)
            figuras.insert(e.figura);
    }
    return true;
}

}  // namespace cad
