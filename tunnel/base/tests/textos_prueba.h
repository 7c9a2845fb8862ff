#pragma once
// Looking into the transcripts and files the tests produce.
#include <string>

namespace pruebas_galerix {

inline bool contiene(const std::string& t, const std::string& trozo) { return t.find(trozo) != std::string::npos; }

inline size_t cuenta(const std::string& t, const std::string& trozo) {
    size_t n = 0;
    for (size_t p = t.find(trozo); p != std::string::npos; p = t.find(trozo, p + 1))
        ++n;
    return n;
}

// What comes after the first occurrence of `marca`.
inline std::string desde(const std::string& t, const std::string& marca) {
    size_t p = t.find(marca);
    return p == std::string::npos ? std::string() : t.substr(p);
}

}  // namespace pruebas_galerix
