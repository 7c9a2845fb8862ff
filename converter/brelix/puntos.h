#pragma once
// Surveyed points: the Topsurv import from its point database and the DXF
// drawing of a suite point file.

#include <memory>
#include <string>

namespace brelix {

// The query that selects the points of the dataset named 'LOCAL' of a
// Topsurv database, with the names of the columns that hold each point's
// name and its X, Y and Z. It is a fixed text: nothing from outside ever
// goes into it.
struct ConsultaPuntos {
    std::string texto;
    std::string nombre;
    std::string x;
    std::string y;
    std::string z;
};
extern const ConsultaPuntos CONSULTA_TOPSURV;

// A source of points: a database opened with one query, stepped through
// row by row. A failure leaves a description in error().
class FuentePuntos {
public:
    virtual ~FuentePuntos() = default;
    // Opens the database and runs the query; false on failure.
    virtual bool abre(const std::string& baseDatos, const ConsultaPuntos& consulta) = 0;
    // The next row: the point's name and X, Y, Z. False at the end of the
    // rows or on a failure (then error() is not empty).
    virtual bool siguiente(std::string& nombre, double& x, double& y, double& z) = 0;
    virtual std::string error() const = 0;
};

// The source over Topsurv's Access database files (.mdb), read with
// mdbtools.
std::unique_ptr<FuentePuntos> creaFuenteMdb();

// Writes the points the query selects as a suite point file (number, X, Y,
// Z, no name): the number is the integer a point's name starts with, and a
// point whose name starts with no non-zero number is skipped. A failure of
// the source goes to the message hook as "Brelix::ADO: " and its
// description; the points written until then are kept. Answers the number
// of points written; with none, no output is left.
int leeTopsurvAccess(const char* salida, const char* baseDatos, const ConsultaPuntos& consulta, FuentePuntos& fuente);
int importaPuntosTopsurv(const char* baseDatos, const char* salida);

// Draws the points of a suite point file (lines of number, X, Y, Z and an
// optional name, split at blanks) into a DXF file of one ENTITIES section:
// per point a POINT on layer PUNTOS, its elevation ("%0.2lf") as a TEXT on
// layer Z at (X + 1, Y - 1) and its number as a TEXT on layer N at (X + 1,
// Y + 1), both 1.0 high. 1 when written whole; 0 and no output when the
// point file cannot be opened or the DXF cannot be written.
int exportaPuntosDxf(const char* entrada, const char* salida);

}  // namespace brelix
