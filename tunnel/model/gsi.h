#pragma once
// The total station's survey file (Leica GSI) and the points file made from
// it, plus the small path-text helpers the project commands use next to the
// import.
//
// A GSI line holds words of a fixed size: the word index (two digits), four
// information characters (the last one the unit of the value), the sign and
// 8 data characters, or 16 after a '*' at the start of the line. Words are
// separated by blanks. The reader takes what instruments and office programs
// really write: lines of any length ending in LF, CRLF or a carriage return
// alone, a last line without a line end, blank lines, runs of blanks between
// words, a word shorter than the rest, and data holding a blank.
//
// Points file: one point a line, "id x y z code description", x the easting,
// y the northing and z the elevation in metres with three decimals.
#include "tunnel/comun/aviso.h"
#include "tunnel/comun/vector.h"

#include <string>

namespace galerix {

// The value of a word the line did not hold.
constexpr double GSI_SIN_VALOR = -9999999999.0;

// One GSI line. Lengths in metres, angles as 1/100000 of the instrument's unit.
struct CGSI_t {
    std::string nombre;                    // word 11: the id without its leading zeros; empty without one
    double anguloH = GSI_SIN_VALOR;        // 21
    double anguloV = GSI_SIN_VALOR;        // 22
    double distancia = GSI_SIN_VALOR;      // 31
    double dato76 = GSI_SIN_VALOR;         // 76
    double dato77 = GSI_SIN_VALOR;         // 77
    double dato78 = GSI_SIN_VALOR;         // 78
    double este = GSI_SIN_VALOR;           // 81
    double norte = GSI_SIN_VALOR;          // 82
    double cota = GSI_SIN_VALOR;           // 83
    double alturaPrisma = GSI_SIN_VALOR;   // 87
    double alturaAparato = GSI_SIN_VALOR;  // 88
    // The line of the file (from 1), and whether a coordinate word (81, 82
    // or 83) of it was not whole: its data not all digits of the line's
    // word length (8, or 16 after '*'), as an instrument writes a value it
    // has not got ("-----") or as a line cut inside the word leaves it. Such
    // a word sets no coordinate.
    int linea = 0;
    bool coordenadaDanada = false;
};

class CGSI : public Vector<CGSI_t> {
public:
    CGSI() : Vector<CGSI_t>(128) {}
    virtual ~CGSI() = default;

    // Replaces the records by those of the file, one a line in file order.
    // 1 when at least one record was read; 0 when the file does not open
    // (28,1,16), holds no line (28,1,17), or gives a length in feet
    // (28,1,19: the file and the line). Over-long words (28,1,14) and lines
    // of too many words (28,1,15) are told once each (the first line, how
    // many). What is to be told is appended to `avisos`, in that order.
    int lee(const char* ruta, Avisos& avisos);
};

// The point of the conversion.
struct Pun_t {
    std::string nombre;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::string codigo;
    std::string descripcion;
};

// The id as the points file holds it, so that reading the file gives it
// back: the reader splits a line at blanks, tabs and commas, and takes a
// byte-order mark at the start of the file for the file's; so each blank,
// tab, comma and control character (NUL, line ends...) becomes '_', a
// leading byte-order mark goes, and an id left empty is "_".
std::string idPuntos(const std::string& id);

// One line of the points file as written: the id (idPuntos), the three
// coordinates with three decimals, the code and the description, separated
// by one blank.
std::string lineaPuntos(const Pun_t& p);

// Reads the GSI file and writes every record with an id and three whole
// coordinates as a point of the points file (created or replaced). A record
// with some of its coordinate words but not all three, or one of them not
// whole, or coordinates without an id, is left out, and one message
// (28,1,121) names the file, how many were left out and the first one's
// line; records without any coordinate word (station set-ups, observations)
// are passed over quietly. 1 when the file was written; 0 otherwise (the
// reading's reasons, no point (28,1,55), the points file not written
// (28,1,56)), and then the previous points file stays whole. What is to be
// told is appended to `avisos`, in order.
int convierteGSIAPuntos(const char* rutaPuntos, const char* rutaGsi, Avisos& avisos);

// The text after the last folder separator ('\' or '/') or '=' of the path
// (all of it when none occurs).
void extraeNombre(std::string& destino, const std::string& ruta);
// The text up to and including the last folder separator; its length (0 and
// an empty destination when there is none).
int extraeCarpeta(std::string& destino, const std::string& ruta);
// Ends the text at its last '.'; a text without '.' is unchanged.
void cortaExtension(std::string& texto);
// Overwrites the last characters of the path, as many as the final text has,
// with the final text (x.gsi becomes x.pun). A path shorter than the final
// text becomes the final text.
void sustituyeFinal(std::string& ruta, const std::string& final);

}  // namespace galerix
