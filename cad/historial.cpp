#include "cad/historial.h"

#include "cad/comandos.h"
#include "cad/contenedor.h"
#include "cad/figura.h"
#include "roadlib/configuracion.h"

#include <algorithm>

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
    if (rehacer_.empty())
        return;
    // Newest first, the reverse of how they were made.
    while (!rehacer_.empty()) {
        memoria_ -= rehacer_.back().memoria;
        rehacer_.pop_back();
    }
    // Figures that only those steps could have put back (an undone
    // insertion) need not stay parked.
    if (contenedor_ != nullptr)
        contenedor_->liberaAparcadas(false);
    avisaPerdida();
}

void HistorialComandos::avisaPerdida() {
    if (contenedor_ != nullptr)
        contenedor_->avisaPerdidas();
}

size_t HistorialComandos::getLimiteMemoria() const {
    if (limite_ == 0) {
        constexpr int MB_DEFECTO = 512, MB_MAXIMO = 1 << 20;
        const int mb = EnteroConf("Dibujo", "MemoriaDeshacerMB", MB_DEFECTO, 1, MB_MAXIMO).getValor();
        limite_ = static_cast<size_t>(mb) << 20;
    }
    return limite_;
}

void HistorialComandos::setLimiteMemoria(size_t bytes) {
    limite_ = bytes > 0 ? bytes : 1;
    recorta();
}

void HistorialComandos::anadePaso(std::unique_ptr<cad::ComandoBase> comando) {
    vaciaRehacer();
    Paso paso;
    paso.memoria = comando->getMemoria();
    paso.comando = std::move(comando);
    paso.numero = ++ultimoNumero_;
    memoria_ += paso.memoria;
    deshacer_.push_back(std::move(paso));
    recorta();
}

void HistorialComandos::recorta() {
    const size_t limite = getLimiteMemoria();
    // The drawing's other undo list shares the limit, and so does the
    // document's history of whole models when it has one.
    const HistorialAnexo* anexo = contenedor_ != nullptr ? contenedor_->getHistorialAnexo() : nullptr;
    const size_t otra = (anexo != nullptr ? anexo->getMemoria() : 0) +
                        (contenedor_ != nullptr ? contenedor_->getMemoriaDeshacerAjena() : 0);
    descartaViejos([&] { return memoria_ + otra > limite && deshacer_.size() > 1; });
    // Still past it: the document's history of whole models gives way.
    if (contenedor_ != nullptr && memoria_ + otra > limite)
        contenedor_->recortaDeshacerAjeno();
}

template <typename Sigue>
void HistorialComandos::descartaViejos(Sigue sigue) {
    bool descartado = false;
    while (sigue()) {
        ultimoOlvidado_ = deshacer_.front().numero;
        memoria_ -= deshacer_.front().memoria;
        deshacer_.pop_front();
        ++descartados_;
        descartado = true;
    }
    if (!descartado)
        return;
    // The figures parked for the dropped steps alone go with them.
    if (contenedor_ != nullptr)
        contenedor_->liberaAparcadas();
    avisaPerdida();
}

void HistorialComandos::insertaComando(cad::ComandoBase* comando) {
    std::unique_ptr<cad::ComandoBase> propio(comando);
    if (!propio)
        return;
    // The flag before the change: its first undo must give back exactly that,
    // not "unmodified" over earlier unsaved edits.
    const bool antes = modificado();
    propio->setGuardado(antes);
    propio->rehace(contenedor_);
    if (propio->esNulo()) {
        setModificado(antes);
        return;
    }
    if (!grupos_.empty()) {
        grupos_.back()->anade(propio.release());
        return;
    }
    anadePaso(std::move(propio));
}

void HistorialComandos::deshace() {
    // Undoing an older step under the half-recorded changes of an open group
    // would apply it to a drawing it does not know.
    if (!grupos_.empty() || deshacer_.empty())
        return;
    rehacer_.push_back(std::move(deshacer_.back()));
    deshacer_.pop_back();
    cad::ComandoBase* comando = rehacer_.back().comando.get();
    comando->deshace(contenedor_);
    setModificado(comando->getGuardado());
}

void HistorialComandos::rehace() {
    if (!grupos_.empty() || rehacer_.empty())
        return;
    deshacer_.push_back(std::move(rehacer_.back()));
    rehacer_.pop_back();
    cad::ComandoBase* comando = deshacer_.back().comando.get();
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
    // A group that holds no change is no step.
    if (grupo->esNulo())
        return;
    if (!grupos_.empty()) {
        grupos_.back()->anade(grupo.release());
        return;
    }
    anadePaso(std::move(grupo));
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
    while (!rehacer_.empty())
        rehacer_.pop_back();
    while (!deshacer_.empty())
        deshacer_.pop_back();
    memoria_ = 0;
    if (contenedor_ != nullptr)
        contenedor_->liberaAparcadas(false);
    // Told even when there was nothing to drop: the container calls this
    // when it deletes its figures, which the other undo list may name.
    avisaPerdida();
}

HistorialComandos::Lado HistorialComandos::ladoDe(uint64_t numero) const {
    // Numbers grow along the undo list and shrink along the redo list
    // (steps come back in the reverse order they went).
    const auto enDeshacer = std::lower_bound(deshacer_.begin(), deshacer_.end(), numero,
                                             [](const Paso& p, uint64_t n) { return p.numero < n; });
    if (enDeshacer != deshacer_.end() && enDeshacer->numero == numero)
        return Lado::Deshacer;
    const auto enRehacer = std::lower_bound(rehacer_.begin(), rehacer_.end(), numero,
                                            [](const Paso& p, uint64_t n) { return p.numero > n; });
    if (enRehacer != rehacer_.end() && enRehacer->numero == numero)
        return Lado::Rehacer;
    return Lado::Ninguno;
}

uint64_t HistorialComandos::reclamaPaso() {
    if (deshacer_.empty() || deshacer_.back().reclamado)
        return 0;
    deshacer_.back().reclamado = true;
    return deshacer_.back().numero;
}

bool HistorialComandos::tienePaso(uint64_t numero) const { return ladoDe(numero) != Lado::Ninguno; }

bool HistorialComandos::deshacePaso(uint64_t numero) {
    const Lado lado = ladoDe(numero);
    if (!grupos_.empty() || lado == Lado::Ninguno)
        return false;
    if (lado == Lado::Deshacer) {
        while (!deshacer_.empty() && deshacer_.back().numero >= numero)
            deshace();
    }
    return true;
}

bool HistorialComandos::rehacePaso(uint64_t numero) {
    const Lado lado = ladoDe(numero);
    if (!grupos_.empty() || lado == Lado::Ninguno)
        return false;
    if (lado == Lado::Rehacer) {
        while (!rehacer_.empty() && rehacer_.back().numero <= numero)
            rehace();
    }
    return true;
}

void HistorialComandos::olvidaHasta(uint64_t numero) {
    descartaViejos([&] { return !deshacer_.empty() && deshacer_.front().numero <= numero; });
}

void HistorialComandos::olvidaRehacer() { vaciaRehacer(); }

bool HistorialComandos::anotaFiguras(std::unordered_set<const cad::Figura*>& figuras) const {
    bool sabe = true;
    for (const auto& grupo : grupos_)
        sabe = grupo->anotaFiguras(figuras) && sabe;
    for (const Paso& paso : deshacer_)
        sabe = paso.comando->anotaFiguras(figuras) && sabe;
    for (const Paso& paso : rehacer_)
        sabe = paso.comando->anotaFiguras(figuras) && sabe;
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
