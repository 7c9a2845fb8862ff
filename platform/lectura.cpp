#include "platform/lectura.h"

#include "platform/codificacion.h"
#include "platform/texto.h"

#include <cmath>
#include <cstring>

namespace lectura {

namespace {
constexpr size_t TAM_BLOQUE = 1 << 16;
}

LectorLineas::LectorLineas(FILE* fichero, size_t maximo, Exceso exceso)
    : fichero_(fichero), maximo_(maximo > 0 ? maximo : 1), exceso_(exceso) {
    bloque_.resize(TAM_BLOQUE);
}

bool LectorLineas::rellena() {
    if (agotado_ || fichero_ == nullptr)
        return false;
    const size_t n = std::fread(bloque_.data(), 1, bloque_.size(), fichero_);
    pos_ = 0;
    fin_ = n;
    if (n == 0) {
        agotado_ = true;
        error_ = std::ferror(fichero_) != 0;
        return false;
    }
    return true;
}

bool LectorLineas::siguiente(std::string& linea) {
    linea.clear();
    bool hayAlgo = false;
    for (;;) {
        if (pos_ == fin_ && !rellena()) {
            if (error_)
                return false;
            break;  // the end of the file ends the last line
        }
        const char* inicio = bloque_.data() + pos_;
        const size_t disponibles = fin_ - pos_;
        const void* salto = std::memchr(inicio, '\n', disponibles);
        const size_t largo = salto ? static_cast<size_t>(static_cast<const char*>(salto) - inicio) : disponibles;
        hayAlgo = true;
        if (descartando_) {
            pos_ += largo;
        } else {
            const size_t cabe = maximo_ - linea.size();
            if (largo > cabe) {
                linea.append(inicio, cabe);
                pos_ += cabe;
                if (exceso_ == Exceso::PARTE)
                    break;  // the rest of the line is the next line
                descartando_ = true;
                continue;
            }
            linea.append(inicio, largo);
            pos_ += largo;
        }
        if (salto != nullptr) {
            ++pos_;  // the line end is consumed
            descartando_ = false;
            break;
        }
    }
    if (!hayAlgo)
        return false;
    if (!linea.empty() && linea.back() == '\r')
        linea.pop_back();
    return true;
}

FicheroLectura::FicheroLectura(const char* ruta) {
    if (ruta != nullptr && *ruta != '\0')
        fichero_ = std::fopen(ruta, "rb");
}

FicheroLectura::~FicheroLectura() {
    if (fichero_ != nullptr)
        std::fclose(fichero_);
}

bool siguienteToken(std::string_view linea, size_t& pos, std::string_view separadores, std::string_view& token) {
    // A plain loop: the separator sets are a few characters, and the
    // library's find_first_of makes a call per character of the line.
    const auto esSeparador = [&separadores](char c) {
        for (char s : separadores) {
            if (c == s)
                return true;
        }
        return false;
    };
    size_t inicio = pos;
    while (inicio < linea.size() && esSeparador(linea[inicio]))
        ++inicio;
    if (inicio >= linea.size()) {
        pos = linea.size();
        return false;
    }
    size_t fin = inicio;
    while (fin < linea.size() && !esSeparador(linea[fin]))
        ++fin;
    token = linea.substr(inicio, fin - inicio);
    pos = fin;
    return true;
}

double numeroOCero(const char* texto) {
    const double v = plataforma::prefijoReal(texto);
    return std::isfinite(v) ? v : 0.0;
}

bool leeNumeroInicial(const char* texto, double& valor) {
    size_t usados = 0;
    const double v = plataforma::prefijoReal(texto, &usados);
    if (usados == 0 || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

std::string aUtf8(std::string_view texto) {
    // Valid UTF-8 is kept; otherwise every byte is a windows-1252 character.
    const std::string t(texto);
    bool suelto = false;
    for (size_t pos = 0; pos < t.size() && !suelto;)
        codificacion::siguienteCaracter(t, pos, suelto);
    if (!suelto)
        return t;
    std::string salida;
    salida.reserve(t.size() * 2);
    for (char c : t)
        codificacion::anadeUtf8(salida, codificacion::caracterWindows1252(static_cast<unsigned char>(c)));
    return salida;
}

}  // namespace lectura
