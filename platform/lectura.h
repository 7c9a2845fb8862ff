#pragma once
// Reading helpers shared by the readers of the road files: a line reader that
// takes LF and CRLF alike, bounds every line and reads a last line without a
// line end; token splitting; and the lenient number conversion of the files
// (C's atof on the leading part, never a non-finite value).

#include <cstdio>
#include <string>
#include <string_view>

namespace lectura {

// What a line longer than the maximum becomes.
enum class Exceso {
    PARTE,     // the rest is read as the next line (as fgets with a fixed buffer)
    DESCARTA,  // the line keeps its first `maximo` characters; the rest is dropped
};

// Reads the lines of an open file. A line is given without its line end:
// '\n', or "\r\n" (a '\r' just before the line end, or before the end of the
// file, belongs to the line end). Embedded NUL bytes are kept.
class LectorLineas {
public:
    LectorLineas(FILE* fichero, size_t maximo, Exceso exceso);
    LectorLineas(const LectorLineas&) = delete;
    LectorLineas& operator=(const LectorLineas&) = delete;

    // The next line; false at the end of the file or after a read error.
    bool siguiente(std::string& linea);
    // True once a read of the file failed (not merely ended).
    bool error() const { return error_; }

private:
    bool rellena();

    FILE* fichero_;
    size_t maximo_;
    Exceso exceso_;
    std::string bloque_;
    size_t pos_ = 0;
    size_t fin_ = 0;
    bool agotado_ = false;
    bool error_ = false;
    bool descartando_ = false;  // inside the dropped tail of an over-long line
};

// Opens a file for reading and closes it at the end of the scope.
class FicheroLectura {
public:
    explicit FicheroLectura(const char* ruta);
    ~FicheroLectura();
    FicheroLectura(const FicheroLectura&) = delete;
    FicheroLectura& operator=(const FicheroLectura&) = delete;
    FILE* get() const { return fichero_; }
    bool abierto() const { return fichero_ != nullptr; }

private:
    FILE* fichero_ = nullptr;
};

// Splits off the next token: skips the separators, then takes characters up
// to the next separator (or the end). `pos` moves past the token; false when
// no token is left.
bool siguienteToken(std::string_view linea, size_t& pos, std::string_view separadores, std::string_view& token);

// atof on the leading part of the text: 0 when it holds no number, and 0 for
// a value that is not finite ("nan", "inf", an overflow): those are no numbers
// in a road file.
double numeroOCero(const char* texto);

// "%lf" on the leading part: false when the text does not start with a
// finite number.
bool leeNumeroInicial(const char* texto, double& valor);

// A text read from a file as UTF-8; a text that is not valid UTF-8 is taken
// as windows-1252 and converted.
std::string aUtf8(std::string_view texto);

}  // namespace lectura
