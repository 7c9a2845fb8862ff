#pragma once
// The undo and redo history of an editor that records whole copies of its
// model (a grade line, a cant table) rather than figure commands.
//
// Rules:
// - Every committed change of the model is one step, whatever made it (a
//   table cell, a dialog, a tool, the canvas): the document hands the model
//   to anotaCambio after each one, and the history records the model as the
//   previous step left it when the model differs from it.
// - anade takes the model as it was before an edit; it empties the redo list.
// - deshace first records a change not yet handed over (so the newest edit
//   is the one undone), then puts the current model on the redo list and
//   gives back the newest recorded one; rehace the reverse, and does nothing
//   when the model changed since the undo. Both do nothing on an empty list.
// - Both lists together hold at most the memory limit (by default the
//   drawing's own, "MemoriaDeshacerMB" of section "Dibujo"), shared with the
//   document's drawing when it is bound to it (comparteLimite): the setting
//   bounds all the undo memory of one document. Past it the oldest undo
//   steps are dropped, then the redo steps furthest from the current model,
//   but the newest undo step always stays.

#include "cad/contenedor.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <type_traits>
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
    // Whether two copies hold the same model; operator== when none is given.
    using Igual = std::function<bool(const Modelo&, const Modelo&)>;

    explicit HistorialModelo(Medida medida = {}, Igual igual = {})
        : medida_(std::move(medida)), igual_(std::move(igual)) {}
    HistorialModelo(const HistorialModelo&) = delete;
    HistorialModelo& operator=(const HistorialModelo&) = delete;
    ~HistorialModelo() {
        if (dibujo_ != nullptr)
            dibujo_->setHistorialAjeno({}, {});
    }

    // The document's drawing, whose own undo lists share the limit with this
    // history from now on (each counts the other's memory; when the
    // drawing's history cannot keep within it, this one drops its oldest).
    void comparteLimite(ContenedorFiguras& dibujo) {
        dibujo_ = &dibujo;
        dibujo.setHistorialAjeno([this] { return getMemoria(); }, [this] { recorta(); });
        recorta();
    }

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

    // Empties both lists; the model as it is now is where the next change
    // starts from.
    void reinicia(const Modelo& actual) {
        vacia();
        conocido_ = actual;
        hayConocido_ = true;
    }
    // A committed change: when the model differs from the one the newest
    // step left, that one is recorded. True when a step was recorded.
    bool anotaCambio(const Modelo& actual) {
        if (!hayConocido_) {
            reinicia(actual);
            return false;
        }
        if (iguales(actual, conocido_))
            return false;
        // The known model goes into the list as it is, not copied.
        rehacer_.clear();
        deshacer_.push_back(std::move(conocido_));
        recorta();
        conocido_ = actual;
        return true;
    }

    // A change told of now, whose step is closed by cierraPaso once the
    // edit is over (an edit may tell of itself more than once): true when
    // the caller is to arrange that, false when it already has.
    bool pidePaso() {
        if (pasoPedido_)
            return false;
        pasoPedido_ = true;
        return true;
    }
    void cierraPaso(const Modelo& actual) {
        pasoPedido_ = false;
        anotaCambio(actual);
    }

    void anade(const Modelo& antes) {
        rehacer_.clear();
        deshacer_.push_back(antes);
        recorta();
    }
    bool deshace(Modelo& actual) {
        if (hayConocido_)
            anotaCambio(actual);
        return mueve(deshacer_, rehacer_, actual);
    }
    bool rehace(Modelo& actual) {
        if (hayConocido_)
            anotaCambio(actual);
        return mueve(rehacer_, deshacer_, actual);
    }
    void vacia() {
        deshacer_.clear();
        rehacer_.clear();
        hayConocido_ = false;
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
    bool iguales(const Modelo& a, const Modelo& b) const {
        if (igual_)
            return igual_(a, b);
        if constexpr (std::is_invocable_r_v<bool, std::equal_to<>, const Modelo&, const Modelo&>)
            return a == b;
        return false;
    }
    bool mueve(std::deque<Modelo>& desde, std::deque<Modelo>& hacia, Modelo& actual) {
        if (desde.empty())
            return false;
        hacia.push_back(std::move(actual));
        actual = std::move(desde.back());
        desde.pop_back();
        if (hayConocido_)
            conocido_ = actual;
        recorta();
        return true;
    }
    void recorta() {
        const size_t limite = getLimiteMemoria();
        // What the drawing's own undo lists hold counts first: they keep
        // their newest steps, and this history gives way.
        const size_t ajena = dibujo_ != nullptr ? dibujo_->getMemoriaDeshacer() : 0;
        size_t total = getMemoria() + ajena;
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
    Igual igual_;
    mutable size_t limite_ = 0;
    std::deque<Modelo> deshacer_, rehacer_;
    // The model as the newest step left it (known once reinicia or a first
    // anotaCambio said so).
    Modelo conocido_{};
    bool hayConocido_ = false;
    bool pasoPedido_ = false;
    ContenedorFiguras* dibujo_ = nullptr;
};
