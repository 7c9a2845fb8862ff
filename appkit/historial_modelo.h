#pragma once
// The undo and redo history of an editor that records whole copies of its
// model (a grade line, a cant table) rather than figure commands.
//
// Rules:
// - anade takes the model as it was before an edit; it empties the redo list.
// - deshace puts the current model on the redo list and gives back the newest
//   recorded one; rehace the reverse. Both do nothing on an empty list.
// - Both lists together hold at most the memory limit (by default the
//   drawing's own, "MemoriaDeshacerMB" of section "Dibujo"): past it the
//   oldest undo steps are dropped, then the redo steps furthest from the
//   current model, but the newest undo step always stays.

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

// The limit of an editor's undo history of whole models, in bytes: the
// setting "MemoriaDeshacerMB" of section "Dibujo" (512 MB by default), the
// one that bounds the drawing's own history.
size_t limiteMemoriaDeshacer();

template <typename Modelo>
class HistorialModelo {
public:
    // The memory a copy takes; sizeof(Modelo) when none is given.
    using Medida = std::function<size_t(const Modelo&)>;

    explicit HistorialModelo(Medida medida = {}) : medida_(std::move(medida)) {}

    // 0 goes back to the setting.
    void setLimiteMemoria(size_t bytes) {
        limite_ = bytes;
        recorta();
    }
    size_t getLimiteMemoria() const {
        if (limite_ == 0)
            limite_ = limiteMemoriaDeshacer();
        return limite_;
    }

    void anade(const Modelo& antes) {
        rehacer_.clear();
        deshacer_.push_back(antes);
        recorta();
    }
    bool deshace(Modelo& actual) { return mueve(deshacer_, rehacer_, actual); }
    bool rehace(Modelo& actual) { return mueve(rehacer_, deshacer_, actual); }
    void vacia() {
        deshacer_.clear();
        rehacer_.clear();
    }

    size_t getNumDeshacer() const { return deshacer_.size(); }
    size_t getNumRehacer() const { return rehacer_.size(); }
    const std::deque<Modelo>& getDeshacer() const { return deshacer_; }
    size_t getMemoria() const {
        size_t total = 0;
        for (const Modelo& m : deshacer_)
            total += mide(m);
        for (const Modelo& m : rehacer_)
            total += mide(m);
        return total;
    }

private:
    size_t mide(const Modelo& m) const { return medida_ ? medida_(m) : sizeof(Modelo); }
    bool mueve(std::deque<Modelo>& desde, std::deque<Modelo>& hacia, Modelo& actual) {
        if (desde.empty())
            return false;
        hacia.push_back(actual);
        actual = desde.back();
        desde.pop_back();
        recorta();
        return true;
    }
    void recorta() {
        const size_t limite = getLimiteMemoria();
        size_t total = getMemoria();
        while (total > limite && deshacer_.size() > 1) {
            total -= mide(deshacer_.front());
            deshacer_.pop_front();
        }
        while (total > limite && !rehacer_.empty() && !(deshacer_.empty() && rehacer_.size() == 1)) {
            total -= mide(rehacer_.front());
            rehacer_.pop_front();
        }
    }

    Medida medida_;
    mutable size_t limite_ = 0;
    std::deque<Modelo> deshacer_, rehacer_;
};
