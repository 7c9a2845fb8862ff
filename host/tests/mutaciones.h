#pragma once
// Mutated copies of a good input, for the readers' robustness tests.
#include <random>
#include <string>

namespace pruebas {

// A copy of `base` with 1..maxCambios changes: a byte replaced by one of
// `alfabeto`, a run erased, a piece of the text inserted, or the end cut.
inline std::string muta(const std::string& base, std::mt19937& azar, const std::string& alfabeto, int maxCambios) {
    std::string t = base;
    int cambios = 1 + static_cast<int>(azar() % static_cast<unsigned>(maxCambios));
    for (int k = 0; k < cambios && !t.empty(); ++k) {
        size_t pos = azar() % t.size();
        switch (azar() % 4) {
        case 0: t[pos] = alfabeto[azar() % alfabeto.size()]; break;
        case 1: t.erase(pos, 1 + azar() % 30); break;
        case 2: t.insert(pos, t.substr(azar() % t.size(), azar() % 80)); break;
        case 3: t.resize(pos); break;
        }
    }
    return t;
}

}  // namespace pruebas
