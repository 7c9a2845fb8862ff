#pragma once
// The suite's own files as the conversion library reads and writes them,
// and the helpers several conversions share.
//
//   axis          "%15.3lf %9.3lf %10.3lf %7.4lf %7.3lf %7.3lf\n"
//                 P.K., X, Y, azimuth, parameter, radius
//   grade line    "%10.3lf %8.3lf %9.3lf %8.3lf %8.3lf\n"
//                 P.K., Cota, Kv, Tangente, Flecha (brelix::Rasante::guarda)
//   cross section "%9.3lf %8.3lf %8.3lf %s\n"
//                 P.K., offset, elevation, code (transversales.h)
//   points        "%5d %11.3lf %11.3lf %8.3lf %s\n"
//                 number, X, Y, Z, name

#include "converter/brelix/registros.h"
#include "converter/brelix/utilidades.h"

#include <vector>

namespace brelix {

// The number of lines of a file (pieces of LARGO_LINEA characters count as
// lines) plus one; 0 when it cannot be opened. An upper bound of the
// records a file can hold.
int cuentaLineas(const char* ruta);

// Appends the vertices of a suite axis file: lines shorter than 10
// characters (line end counted) or starting with '*' are skipped; fields
// are separated by tabs, blanks or ','; a line of fewer than six fields is
// skipped. The kind follows from radius and parameter; then the lengths.
// True when the vector then holds a vertex; false at once when the file
// cannot be opened.
bool leeEje(const char* ruta, Vector<eje_t>& eje);
// True when the suite's axis reader takes a line of an axis file as it
// stands: six numbers, none beyond 1e9 in size, in a line it reads whole.
bool lineaEjeLegible(const std::string& linea);
// Why vertex i (from 0) of an axis cannot be written.
std::string mensajeVerticeEje(int i);
// The kind of an element from its radius and parameter: 2 (clothoid) with a
// parameter, else 1 (curve) with a radius, else 0 (straight).
int tipoElemento(double radio, double parametro);
// Every vertex's length: the next vertex's P.K. minus its own; 0 on the last.
void calculaLongitudesEje(Vector<eje_t>& eje);
// Writes a suite axis file: 1 when written whole, 0 (and no file) otherwise
// or when a line would not read back as written (lineaEjeLegible); the
// vertex that cannot be written is then told (avisa).
int escribeEje(const Vector<eje_t>& eje, const char* ruta);
int escribeEjeTabla(const eje_t* vertices, int n, const char* ruta);

// Change of grade at vertex i: the grade from i to i+1 (0 at the last
// vertex) minus the grade from i-1 to i (0 at the first).
double cambioPendiente(const ::Rasante& rasante, int i);
// Elevation of the polygon of straight grades at a P.K., interpolated on
// the first pair of vertices that brackets it (a pair of equal stations
// gives their mean). False, with 1e8, when none does.
bool cotaEnPK(const ::Rasante& rasante, double pk, double& cota);
// cotaEnPK at many stations at once, with the same answers, without a walk
// from the first vertex per station: `cotas[m]` and `encontradas[m]` for
// `pks[m]`.
void cotasEnPKs(const ::Rasante& rasante, const std::vector<double>& pks, std::vector<double>& cotas,
                std::vector<bool>& encontradas);

// One line of the suite point file; a value that is not finite or a line
// too long for the readers refuses the whole output (with a message) and
// answers false.
bool escribePuntoTopsurv(Escritura& salida, int numero, double x, double y, double z, const std::string& nombre);

// Appends the points of a field book: per line, split at blanks, the name,
// X, Y, Z and an optional description (lines of fewer than four fields are
// skipped). True when the vector then holds a point; false when the file
// cannot be opened.
bool leePuntosLibreta(const char* ruta, Vector<plibreta_t>& puntos);

}  // namespace brelix
