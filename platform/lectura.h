#pragma once
// Reading helpers shared by the readers of the road files: a line reader that
// takes LF and CRLF alike, bounds every line and reads a last line without a
// line end; token splitting; and the lenient number conversion of the files
// (C's atof on the leading part, never a non-finite value).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace lectura {

// Lines without a length limit (bounded by the file only).
constexpr size_t SIN_LIMITE = static_cast<size_t>(-1) / 2;

// Why a reader read nothing, or the first line it could not take, for the
// editors to show. A reader fills it beside its usual result.
struct Diagnostico {
    enum Motivo {
        BIEN,              // read, every line taken
        NO_EXISTE,         // "El fichero no existe"
        NO_ES_FICHERO,     // a folder, a device...
        NO_SE_PUEDE_LEER,  // no permission, or a read failed
        SIN_DATOS,         // no vertex (or row) in the file
        LINEA_MAL,         // line `linea` could not be read (the rest was read)
    };
    Motivo motivo = BIEN;
    long linea = 0;  // 1 for the first line of the file; 0 when no line is meant

    bool bien() const { return motivo == BIEN; }
    // Keeps the first malformed line only.
    void lineaMal(long numero) {
        if (motivo == BIEN) {
            motivo = LINEA_MAL;
            linea = numero;
        }
    }
    // The reason in Spanish, with the file's name.
    std::string mensaje(const std::string& ruta) const;

    // Rows that reading made one with another row of the file: stations that
    // the file's three decimals cannot tell apart. Nothing is refused (the
    // reading is still bien()), but not all the file said is kept as it
    // stood, so the editors show avisoFilasUnidas() once on opening the file.
    enum Union {
        VALORES_SUSTITUIDOS,  // the row's values gave way to those of a later row
        SECCION_CONTINUADA,   // a new run of lines went on the section before it
        SECCION_REPETIDA,     // a second section of the station: one when saved
    };
    struct FilaUnida {
        Union como = VALORES_SUSTITUIDOS;
        long linea = 0;     // where the row starts in the file
        double pk = 0.0;    // its station, as kept
        long conLinea = 0;  // where the row it goes with starts

        bool operator==(const FilaUnida& o) const {
            return como == o.como && linea == o.linea && pk == o.pk && conLinea == o.conLinea;
        }
    };
    std::vector<FilaUnida> unidas;  // in the order of their lines

    // The first row whose station is below the station of the row before it
    // in the file (line 0: none). The file is still read; a reader that sorts
    // its rows sorts them, the others keep them as they stand, and the
    // editors say so on opening.
    long lineaDesorden = 0;
    double pkDesorden = 0.0;
    void desordenada(long numero, double pk) {
        if (lineaDesorden == 0) {
            lineaDesorden = numero;
            pkDesorden = pk;
        }
    }

    // What an editor says when it opened the file all the same, in Spanish,
    // one paragraph a line: the unreadable line the file was opened without,
    // the station out of order (`seOrdena`: the reader sorted the rows; else
    // they stay as the file has them, for the user to mend), and the merged
    // rows. Empty when there is nothing to say.
    std::string avisoAlAbrir(const std::string& ruta, bool seOrdena) const;

    // In Spanish: the file's name, then one line per merged row with its line
    // and station; empty when no row was merged.
    std::string avisoFilasUnidas(const std::string& ruta) const;
};

// What a line longer than the maximum becomes.
enum class Exceso {
    PARTE,     // the rest is read as the next line (as fgets with a fixed buffer)
    DESCARTA,  // the line keeps its first `maximo` characters; the rest is dropped
};

// Reads the lines of an open file. A line is given without its line end:
// '\n', or "\r\n" (a '\r' just before the line end, or before the end of the
// file, belongs to the line end). Embedded NUL bytes are kept. A line longer
// than the maximum is never cut inside a UTF-8 character: the cut moves back
// to the character's first byte.
class LectorLineas {
public:
    LectorLineas(FILE* fichero, size_t maximo, Exceso exceso);
    LectorLineas(const LectorLineas&) = delete;
    LectorLineas& operator=(const LectorLineas&) = delete;

    // The next line; false at the end of the file or after a read error.
    bool siguiente(std::string& linea);
    // True once a read of the file failed (not merely ended).
    bool error() const { return error_; }
    // The number of the file line the last line given came from (1 for the
    // first; the pieces of a cut line share their line's number).
    long numero() const { return numero_; }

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
    std::string arrastre_;      // the start of a character cut off the last piece
    bool descartando_ = false;  // inside the dropped tail of an over-long line
    bool enLineaNueva_ = true;  // the next line given starts a file line
    long numero_ = 0;
};

// Opens a plain file (or a pipe) for reading and closes it at the end of the
// scope. A folder or a device (which might never end) is not opened;
// motivo() says why nothing was opened.
class FicheroLectura {
public:
    explicit FicheroLectura(const char* ruta);
    ~FicheroLectura();
    FicheroLectura(const FicheroLectura&) = delete;
    FicheroLectura& operator=(const FicheroLectura&) = delete;
    FILE* get() const { return fichero_; }
    bool abierto() const { return fichero_ != nullptr; }
    Diagnostico::Motivo motivo() const { return motivo_; }

private:
    FILE* fichero_ = nullptr;
    Diagnostico::Motivo motivo_ = Diagnostico::BIEN;
};

// Splits off the next token: skips the separators, then takes characters up
// to the next separator (or the end). `pos` moves past the token; false when
// no token is left.
namespace detalle {

template <typename EsSeparador>
inline bool tokenDesde(std::string_view linea, size_t& pos, EsSeparador esSeparador, std::string_view& token) {
    const char* datos = linea.data();
    const size_t largo = linea.size();
    size_t inicio = pos;
    while (inicio < largo && esSeparador(datos[inicio]))
        ++inicio;
    if (inicio >= largo) {
        pos = largo;
        return false;
    }
    size_t fin = inicio + 1;
    while (fin < largo && !esSeparador(datos[fin]))
        ++fin;
    token = std::string_view(datos + inicio, fin - inicio);
    pos = fin;
    return true;
}

}  // namespace detalle

inline bool siguienteToken(std::string_view linea, size_t& pos, std::string_view separadores, std::string_view& token) {
    // The separators of the files are a few characters below 64: one bit
    // each, tested without a loop (inline, so that a constant set is folded
    // into the scan). Any other set is looked up character by character.
    uint64_t mascara = 0;
    for (char s : separadores) {
        const auto c = static_cast<unsigned char>(s);
        if (c >= 64)
            return detalle::tokenDesde(
                linea, pos, [separadores](char ch) { return separadores.find(ch) != std::string_view::npos; }, token);
        mascara |= uint64_t{1} << c;
    }
    return detalle::tokenDesde(
        linea, pos,
        [mascara](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return c < 64 && ((mascara >> c) & 1u) != 0;
        },
        token);
}

// atof on the leading part of the text: 0 when it holds no number, and 0 for
// a value that is not finite ("nan", "inf", an overflow): those are no numbers
// in a road file.
double numeroOCero(const char* texto);

// "%lf" on the leading part: false when the text does not start with a
// finite number.
bool leeNumeroInicial(const char* texto, double& valor);

// The same two on a token of a line, giving the same values as on the text
// from the token's start. The token must lie inside a NUL-terminated text
// (a line): a number that starts at once, as the file's numbers do, is read
// within the token without the locale; anything else is read as above, from
// the token's start on.
double numeroOCero(std::string_view token);
bool leeNumeroInicial(std::string_view token, double& valor);

// Whether the token is a plain decimal ("-12.345", "7", "0.5") of at most
// `decimales` decimals: the value it reads as is then kept by a file with
// that many decimals as it is (comoSeGuarda gives it back unchanged), so a
// reader need not round it.
bool esDecimalCorto(std::string_view token, int decimales);

// Formats one number for a file (a C-locale printf format with one double)
// and checks that a reader gives it back: false when the value is not finite
// or its text would read as a number whose text differs. A writer refuses
// such a value rather than write what it would not read back.
bool textoReleible(const char* formato, double valor, std::string& texto);

// Appends what "%<ancho>.<decimales>lf" writes for the value, made once and
// without printf, when a reader reads it back as written; false, nothing
// appended, for a value that is not finite (every finite value printed with
// a fixed number of decimals reads back as the same text).
bool anadeFijo(std::string& texto, double valor, int ancho, int decimales);

// The value as a file written with `formato` (one double, e.g. "%0.3lf")
// keeps it: formatted and read back. Kept so in memory, a value is saved and
// read again unchanged. A value that is not finite is given back as it is.
double comoSeGuarda(const char* formato, double valor);

// A text read from a file as UTF-8; a text that is not valid UTF-8 is taken
// as windows-1252 and converted.
std::string aUtf8(std::string_view texto);

}  // namespace lectura
