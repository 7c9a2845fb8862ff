/*
 * Keeps two lists of whole tables, each with its newest step at the back, and moves tables between
 * them for undo and redo. Recording a step, moving one or changing the limit ends in recorta,
 * which drops tables from the fronts as far as the protected step allows.
 */
#include "editors/superelevation/ui/historial_peralte.h"

#include "roadlib/configuracion.h"

#include <utility>

void HistorialPeralte::setLimiteMemoria(size_t bytes) {
    limite_ = bytes;
    recorta();
}

size_t HistorialPeralte::getLimiteMemoria() const {
    // Zero means the setting has not been read; once read, the limit stays cached until
    // setLimiteMemoria(0).
    if (limite_ == 0) {
        constexpr int MB_DEFECTO = 512, MB_MAXIMO = 1 << 20;
        const int mb = EnteroConf("Dibujo", "MemoriaDeshacerMB", MB_DEFECTO, 1, MB_MAXIMO).getValor();
        limite_ = static_cast<size_t>(mb) << 20;
    }
    return limite_;
}

size_t HistorialPeralte::mide(const ejes::Peralte& tabla) {
    return sizeof(ejes::Peralte) +
           static_cast<size_t>(tabla.getNumEntradas()) * (sizeof(double) + sizeof(ejes::vperalte_t));
}

void HistorialPeralte::anade(const ejes::Peralte& antes) {
    rehacer_.clear();
    deshacer_.push_back(antes);
    recorta();
}

void HistorialPeralte::vacia() {
    deshacer_.clear();
    rehacer_.clear();
}

size_t HistorialPeralte::getMemoria() const {
    size_t total = 0;
    for (const ejes::Peralte& t : deshacer_)
        total += mide(t);
    for (const ejes::Peralte& t : rehacer_)
        total += mide(t);
    return total;
}

bool HistorialPeralte::mueve(std::deque<ejes::Peralte>& desde, std::deque<ejes::Peralte>& hacia,
                             ejes::Peralte& actual) {
    if (desde.empty())
        return false;
    // The current table must be moved out before it is overwritten with the step taken.
    hacia.push_back(std::move(actual));
    actual = std::move(desde.back());
    desde.pop_back();
    recorta();
    return true;
}

void HistorialPeralte::recorta() {
    const size_t limite = getLimiteMemoria();
    size_t total = getMemoria();
    while (total > limite && deshacer_.size() > 1) {
        total -= mide(deshacer_.front());
        deshacer_.pop_front();
    }
    // With no undo steps left, the last redo table stays even when it alone exceeds the limit.
    while (total > limite && !rehacer_.empty() && !(deshacer_.empty() && rehacer_.size() == 1)) {
        total -= mide(rehacer_.front());
        rehacer_.pop_front();
    }
}
