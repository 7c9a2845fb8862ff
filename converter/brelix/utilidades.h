#pragma once
// Small utilities shared by the readers and writers of the conversion
// library: opening and closing its files, cutting fixed columns out of a
// line, crossing two lines in a local frame, and the checks every writer
// makes before a number goes into a file.
//
// Every reader goes through the suite's line reader: CRLF and LF alike, a
// line longer than LARGO_LINEA arrives in pieces of that many characters,
// and a last line without a line end is read like any other. Every writer
// writes a temporary file in the target's folder and renames it over the
// target only once the whole output is written, so a failed conversion
// leaves no output and never damages an existing file.

#include "platform/ficheros.h"
#include "platform/lectura.h"
#include "roadlib/punto3d.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brelix {

// Characters of a line the readers take at once.
constexpr size_t LARGO_LINEA = 255;

// A source file open for reading, line by line.
class Lectura {
public:
    explicit Lectura(const char* ruta);
    Lectura(const Lectura&) = delete;
    Lectura& operator=(const Lectura&) = delete;

    bool abierta() const { return fichero_.abierto(); }
    // The next line without its line end; false at the end of the file.
    bool siguiente(std::string& linea) { return lector_.siguiente(linea); }
    lectura::LectorLineas& lector() { return lector_; }
    // True once a read failed (not merely ended).
    bool error() const { return lector_.error(); }

private:
    lectura::FicheroLectura fichero_;
    lectura::LectorLineas lector_;
};

using Escritura = plataforma::FicheroSeguro;

// The library's scratch files live in a private folder of the system
// temporary folder, removed when the conversion ends; a conversion that was
// killed leaves its folder, which the next conversion removes.
constexpr const char* PROGRAMA = "brelix";
class CarpetaDeTrabajo : public plataforma::CarpetaTemporalPropia {
public:
    CarpetaDeTrabajo() : plataforma::CarpetaTemporalPropia(PROGRAMA) {}
};

// The source opened for reading; null when it cannot be opened.
std::unique_ptr<Lectura> abreLectura(const char* ruta);
// The output opened for writing (its contents replace the file's only when
// it is closed); null when it cannot be created.
std::unique_ptr<Escritura> abreEscritura(const char* ruta);
// Both files of a conversion that writes as it reads: false (nothing
// created) when either cannot be opened.
bool abreConversion(const char* entrada, const char* salida, std::unique_ptr<Lectura>& fuente,
                    std::unique_ptr<Escritura>& destino);
// Closes a source.
void cierraFichero(std::unique_ptr<Lectura>& fichero);
// Closes an output and puts it in place: true only when the whole output
// was written. An output that is not closed this way leaves nothing behind.
bool cierraFichero(std::unique_ptr<Escritura>& fichero);

// Writes one formatted line (numbers always with '.'); a failed write makes
// the whole output fail.
void escribeLinea(Escritura& salida, const char* formato, ...) __attribute__((format(printf, 2, 3)));

// True when every value is finite: a writer that finds one that is not
// writes nothing ("nan" and "inf" are no numbers of any road file).
bool finitos(std::initializer_list<double> valores);

// Refuses an output: the reason goes to the program (avisa) and nothing is
// written. The conversions that write the suite's own files refuse so any
// value that the suite's readers would not read back as written.
void rechazaSalida(Escritura& salida, const std::string& motivo);
// True when the suite's readers take the line (its line end aside) whole:
// they read at most LARGO_LINEA characters of a line.
inline bool cabeEnLinea(const std::string& linea) {
    const size_t largo = !linea.empty() && linea.back() == '\n' ? linea.size() - 1 : linea.size();
    return largo <= LARGO_LINEA;
}

// The text from column `columna` (from 1) to its end, cut to at most
// `largo` characters (never more than 315); empty when the column lies
// beyond the end of the text.
std::string subcadena(const std::string& texto, int columna, int largo);

// Splits a line into at most `maximo` fields at the separators (a run of
// them separates like one); answers how many it found.
int separaCampos(std::string_view linea, const char* separadores, std::string_view* campos, int maximo);
// Every field of a line, split at the separators.
std::vector<std::string> palabrasLinea(std::string_view linea, const char* separadores);
// The number a field starts with; 0 when it starts with none or is not finite.
double numeroCampo(std::string_view campo);

// subcadena for the readers of fixed-column listings.
inline std::string subcadenaSegura(const std::string& texto, int columna, int largo) {
    return subcadena(texto, columna, largo);
}
// Removes the blanks at the very end of a text.
void quitaBlancosFinales(std::string& texto);
// True when the text is not empty and reads as a non-zero number or ends
// with '0' ("0.000" is a number; an empty field or a word is not).
bool esNumero(const std::string& texto);

// Passes a message to the program's message hook; with no hook installed
// it goes to the standard error, one line. The library never opens a window.
void avisa(const std::string& texto);

// The crossing of the line a-b with the line c-d, computed with a moved to
// the origin so that large map coordinates keep their precision. With
// `enAB` (`enCD`) set the crossing must lie on the segment a-b (c-d). 1 and
// the crossing in `corte` when there is one, else 0.
int intersectaSegmentosLocal(const Punto3D& a, const Punto3D& b, const Punto3D& c, const Punto3D& d, bool enAB,
                             bool enCD, Punto3D& corte);

}  // namespace brelix
