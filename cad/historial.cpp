#include "cad/historial.h"

#include "cad/comandos.h"
#include "cad/contenedor.h"
#include "cad/figura.h"

HistorialComandos* historialActivo = nullptr;

HistorialComandos::HistorialComandos() = default;

HistorialComandos::~HistorialComandos() {
    if (historialActivo == this)
        historialActivo = nullptr;
}

bool HistorialComandos::modificado() const { return contenedor_ != nullptr && contenedor_->estaModificado(); }

void HistorialComandos::setModificado(bool modificado) {
    if (contenedor_ != nullptr)
        contenedor_->setModificado(modificado);
}

void HistorialComandos::vaciaRehacer() {
    // Newest first, the reverse of how they were made.
    while (!rehacer_.empty())
        rehacer_.pop_back();
}

void HistorialComandos::insertaComando(cad::ComandoBase* comando) {
    std::unique_ptr<cad::ComandoBase> propio(comando);
    if (!propio)
        return;
    // The flag before the change: its first undo must give back exactly that,
    // not "unmodified" over earlier unsaved edits.
    propio->setGuardado(modificado());
    propio->rehace(contenedor_);
    if (!grupos_.empty()) {
        grupos_.back()->anade(propio.release());
        return;
    }
    vaciaRehacer();
    deshacer_.push_back(std::move(propio));
}

void HistorialComandos::deshace() {
    // Undoing an older step under the half-recorded changes of an open group
    // would apply it to a drawing it does not know.
    if (!grupos_.empty() || deshacer_.empty())
        return;
    rehacer_.push_back(std::move(deshacer_.back()));
    deshacer_.pop_back();
    cad::ComandoBase* comando = rehacer_.back().get();
    comando->deshace(contenedor_);
    setModificado(comando->getGuardado());
}

void HistorialComandos::rehace() {
    if (!grupos_.empty() || rehacer_.empty())
        return;
    deshacer_.push_back(std::move(rehacer_.back()));
    rehacer_.pop_back();
    cad::ComandoBase* comando = deshacer_.back().get();
    comando->setGuardado(modificado());
    comando->rehace(contenedor_);
}

void HistorialComandos::iniciaGrupo() {
    auto grupo = std::make_unique<cad::ComandoGrupo>();
    grupo->setGuardado(modificado());
    grupos_.push_back(std::move(grupo));
}

void HistorialComandos::terminaGrupo() {
    if (grupos_.empty())
        return;
    std::unique_ptr<cad::ComandoGrupo> grupo = std::move(grupos_.back());
    grupos_.pop_back();
    if (!grupos_.empty()) {
        grupos_.back()->anade(grupo.release());
        return;
    }
    vaciaRehacer();
    deshacer_.push_back(std::move(grupo));
}

void HistorialComandos::cancelaGrupo() {
    if (!grupos_.empty())
        grupos_.pop_back();
}

void HistorialComandos::cancelaGrupos() {
    while (!grupos_.empty())
        grupos_.pop_back();
}

void HistorialComandos::borra() {
    vaciaRehacer();
    while (!deshacer_.empty())
        deshacer_.pop_back();
}

bool HistorialComandos::anotaFiguras(std::unordered_set<const cad::Figura*>& figuras) const {
    bool sabe = true;
    for (const auto& grupo : grupos_)
        sabe = grupo->anotaFiguras(figuras) && sabe;
    for (const auto& comando : deshacer_)
        sabe = comando->anotaFiguras(figuras) && sabe;
    for (const auto& comando : rehacer_)
        sabe = comando->anotaFiguras(figuras) && sabe;
    return sabe;
}

HistorialComandos* historialDeFigura(const cad::Figura* figura) {
    if (figura == nullptr || figura->getCapa() == nullptr)
        return nullptr;
    ContenedorFiguras* contenedor = figura->getCapa()->getContenedor();
    if (contenedor == nullptr)
        return nullptr;
    // The layer must really be the container's: a listed one or its parking
    // layer.
    if (contenedor->buscaCapaDeFigura(figura) == nullptr && figura->getCapa() != &contenedor->getExpropiadas())
        return nullptr;
    return &contenedor->getHistorial();
}
