#pragma once
// Words of a text file, line by line: the plug-in's reader of its data
// files. The file is opened and closed through the model's environment (in
// the plug-in, its table of open files, so a command that ends through an
// error closes it). Lines end in LF or CRLF; a
// last line without its end is read too; a line longer than 255 characters
// is read in pieces of at most 255.
#include "platform/lectura.h"
#include "tunnel/comun/aviso.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace galerix {

class LectorTexto {
public:
    static constexpr size_t CARACTERES_LINEA = 255;

    // A missing file leaves the reader without a file: every read answers
    // false. So does a file that exists but does not open, and motivo()
    // then says why (the environment's reason, (0,0,4) and the path).
    LectorTexto(const std::string& ruta, const char* separadores);
    ~LectorTexto();
    LectorTexto(const LectorTexto&) = delete;
    LectorTexto& operator=(const LectorTexto&) = delete;

    bool leeLinea();
    // The next word of the current line; false (and one more miss) when the
    // line has no further word.
    bool leeTexto(std::string& texto);
    bool leeTexto(char* texto, size_t tam);
    // The lines left in the file; the file is closed afterwards.
    int cuentaLineas();
    int getFallos() const { return fallos_; }
    bool hayFichero() const { return fichero_ != nullptr; }
    const std::string& lineaActual() const { return linea_; }
    // Why a file that is there could not be opened (nothing otherwise).
    const Aviso& motivo() const { return motivo_; }

private:
    void cierra();

    FILE* fichero_ = nullptr;
    std::unique_ptr<lectura::LectorLineas> lector_;
    std::string separadores_;
    int fallos_ = 0;
    std::string linea_;
    size_t posicion_ = 0;
    Aviso motivo_;
};

}  // namespace galerix
