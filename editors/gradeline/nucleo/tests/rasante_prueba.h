#pragma once
// Grade lines for the tests, from rows of (station, elevation, Kv, T, F).

#include "models/rasante.h"

#include <array>
#include <initializer_list>

namespace pruebas {

template <class Filas>
Rasante rasanteDeFilas(const Filas& filas) {
    Rasante r;
    for (const auto& f : filas) {
        vrasante_t v{};
        v.pk = f[0];
        v.cota = f[1];
        v.kv = f[2];
        v.tangente = f[3];
        v.flecha = f[4];
        r.anade(v);
    }
    return r;
}

inline Rasante rasanteDe(std::initializer_list<std::array<double, 5>> filas) { return rasanteDeFilas(filas); }

// The crest of the textbook parabola: grades +1 % and -2 %, Kv 2000.
inline Rasante rasanteCresta() {
    return rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.225}, {200, 99, 0, 0, 0}});
}

}  // namespace pruebas
