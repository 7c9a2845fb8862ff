/*
 * Opens a file once, then hands out its lines and the words of the current line. leeLinea must
 * come before leeTexto, which moves posicion_ along linea_ and counts each failed read in fallos_.
 */
#include "tunnel/comun/lector_texto.h"

#include "tunnel/comun/entorno.h"
#include "tunnel/comun/palabras.h"

namespace galerix {

LectorTexto::LectorTexto(const std::string& ruta, const char* separadores)
    : separadores_(separadores ? separadores : "") {
    if (!entorno().existe(ruta))
        return;
    fichero_ = entorno().abreLectura(ruta, motivo_);
    linea_.clear();
    // A file that exists but does not open counts as one miss; a missing file leaves the count at
    // 0.
    fallos_ = fichero_ ? 0 : 1;
    if (fichero_)
        lector_ = std::make_unique<lectura::LectorLineas>(fichero_, CARACTERES_LINEA, lectura::Exceso::PARTE);
}

LectorTexto::~LectorTexto() { cierra(); }

void LectorTexto::cierra() {
    // The line reader works on fichero_, so it goes before the file is closed.
    lector_.reset();
    if (fichero_)
        entorno().cierra(fichero_);
    fichero_ = nullptr;
}

bool LectorTexto::leeLinea() {
    if (!lector_)
        return false;
    posicion_ = 0;
    if (!lector_->siguiente(linea_)) {
        linea_.clear();
        return false;
    }
    return true;
}

bool LectorTexto::leeTexto(std::string& texto) {
    std::string_view palabra;
    if (!lector_ || !lectura::siguienteToken(linea_, posicion_, separadores_, palabra)) {
        ++fallos_;
        return false;
    }
    texto.assign(palabra.data(), palabra.size());
    return true;
}

bool LectorTexto::leeTexto(char* texto, size_t tam) {
    std::string t;
    if (!leeTexto(t))
        return false;
    if (texto && tam > 0)
        copiaCaracteres(texto, tam, t.c_str(), tam);
    return true;
}

int LectorTexto::cuentaLineas() {
    if (!lector_)
        return 0;
    int n = 0;
    // Counting reads into a local string, so the current line and its remaining words survive.
    std::string l;
    while (lector_->siguiente(l))
        ++n;
    cierra();
    return n;
}

}  // namespace galerix
