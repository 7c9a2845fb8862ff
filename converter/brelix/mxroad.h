#pragma once
// MXROAD readers (horizontal and vertical alignment listings) and the word
// reader they use.

#include "converter/brelix/registros.h"
#include "converter/brelix/utilidades.h"

#include <memory>
#include <string>

namespace brelix {

// A word reader over a text file. A miss counter tells how the reading
// went: 1 after a failed line read, 0 after a good one, and one more for
// every word asked for that the line did not have.
class LectorTexto {
public:
    // Opens the file; `separadores` split the words (a run of them counts as one).
    LectorTexto(const char* ruta, const char* separadores);
    LectorTexto(const LectorTexto&) = delete;
    LectorTexto& operator=(const LectorTexto&) = delete;

    // The next line (at most LARGO_LINEA characters); true when one was read.
    bool leeLinea();
    // The next word of the line; false, with the counter raised, when none is left.
    bool siguientePalabra(std::string& palabra);
    // The words of the current line; the next word read is still the first.
    int cuentaPalabras() const;
    // The next word as an integer (its leading digits), a real ("%lf", 0 when
    // it is none) or a text; false when the line had no more words.
    bool leeEntero(int& valor);
    bool leeReal(double& valor);
    bool leeTexto(std::string& valor);
    int getFallos() const { return fallos_; }

private:
    std::unique_ptr<Lectura> fuente_;
    std::string separadores_;
    std::string linea_;
    size_t pos_ = 0;
    int fallos_ = 0;
};

// Appends the elements of an MXROAD horizontal alignment: lines of eleven
// words numbered 1, 2, 3... (X, Y, P.K., azimuth, radius and code); the code
// tells the spirals, whose parameters follow from the radii and lengths.
// Answers the number of vertices.
int leeEjeMxroad(Vector<eje_t>& eje, const char* ruta);
int importaEjeMxroad(const char* entrada, const char* salida);
// Appends the vertices of an MXROAD vertical alignment: lines of ten words
// numbered 1, 2, 3... (elevation, P.K. and the curve parameter). Answers
// the number of vertices.
int leeRasanteMxroad(Rasante& rasante, const char* ruta);
int importaRasanteMxroad(const char* entrada, const char* salida);

// Appends the points of MXROAD cross sections listed with "P.K." lines: a
// line of two words "P.K." (any case) and the station opens a section; its
// points are the six-word lines numbered 1, 2, 3... (elevation, offset and
// code in words 4 to 6). Answers the number of points read.
int leeTransversalesMxroad(Vector<ptransver_t>& puntos, const char* ruta);
// Appends the points of MXROAD cross sections listed with counts: a line
// that does not start with a blank holds the station and the number N of
// points; the lines after it hold offset/elevation pairs until N pairs are
// read (code "MOS"). A lone offset is reported ("Conversión incorrecta")
// and dropped. The points are then sorted by station and offset. Answers
// the number of points read.
int leeTransversalesMxroadPares(Vector<ptransver_t>& puntos, const char* ruta);

}  // namespace brelix
