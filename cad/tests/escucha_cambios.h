#pragma once
// A change observer that records what it hears, for the tests of figures
// made on threads: on which thread each call came, the figure it named, and
// how many figures the test had counted as made by then. Deliberately not
// guarded: two calls at once are the fault (ThreadSanitizer reports them).

#include "cad/figura.h"

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace pruebas {

struct Oido {
    std::thread::id hilo;
    const cad::Figura* figura;
    size_t hechasEntonces;
};

// Installed while it lives (the observer before it is put back after).
class EscuchaCambios {
public:
    EscuchaCambios() : anterior_(cad::getObservadorCambios()) {
        olvida();
        cad::setObservadorCambios(&escucha);
    }
    ~EscuchaCambios() { cad::setObservadorCambios(anterior_); }
    EscuchaCambios(const EscuchaCambios&) = delete;
    EscuchaCambios& operator=(const EscuchaCambios&) = delete;

    static std::vector<Oido>& oidos() {
        static std::vector<Oido> v;
        return v;
    }
    // Counted by the test as it makes figures.
    static std::atomic<size_t>& hechas() {
        static std::atomic<size_t> n{0};
        return n;
    }
    static void olvida() {
        oidos().clear();
        hechas() = 0;
    }

private:
    static void escucha(cad::Figura* figura) {
        oidos().push_back({std::this_thread::get_id(), figura, hechas().load()});
    }

    cad::ObservadorCambios anterior_;
};

}  // namespace pruebas
