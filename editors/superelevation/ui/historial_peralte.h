#pragma once
// The undo and redo history of a cant window: whole copies of the table.
//
// Rules:
// - anade takes the table as it was before an edit; it empties the redo list.
// - deshace puts the current table on the redo list and gives back the newest
//   recorded one; rehace the reverse. Both do nothing on an empty list.
// - Both lists together hold at most the memory limit (the drawing's own,
//   "MemoriaDeshacerMB" of section "Dibujo", 512 MB by default): past it the
//   oldest undo steps are dropped, then the redo steps furthest from the
//   current table, but the newest undo step always stays.

#include "models/peralte.h"

#include <cstddef>
#include <deque>

class HistorialPeralte {
public:
    // 0 goes back to the setting.
    void setLimiteMemoria(size_t bytes);
    size_t getLimiteMemoria() const;

    void anade(const ejes::Peralte& antes);
    bool deshace(ejes::Peralte& actual) { return mueve(deshacer_, rehacer_, actual); }
    bool rehace(ejes::Peralte& actual) { return mueve(rehacer_, deshacer_, actual); }
    void vacia();

    size_t getNumDeshacer() const { return deshacer_.size(); }
    size_t getNumRehacer() const { return rehacer_.size(); }
    size_t getMemoria() const;
    // The bytes a copy of the table takes.
    static size_t mide(const ejes::Peralte& tabla);

private:
    bool mueve(std::deque<ejes::Peralte>& desde, std::deque<ejes::Peralte>& hacia, ejes::Peralte& actual);
    void recorta();

    mutable size_t limite_ = 0;
    std::deque<ejes::Peralte> deshacer_, rehacer_;
};
