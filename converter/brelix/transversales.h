#pragma once
// The suite's cross-section file in the conversion library: reading it,
// the axis-point pass, the exports that start from it, and the helpers on
// lists of cross-section points.
//
// A cross section is the run of consecutive points that share one P.K.
// (compared exactly); the helpers expect the stations to increase through
// the file. Nothing here reorders the points of a file.

#include "converter/brelix/registros.h"
#include "converter/brelix/utilidades.h"

#include <string>
#include <string_view>
#include <vector>

namespace brelix {

// Appends the points of a suite cross-section file (blank- and
// tab-separated: P.K., offset, elevation, then the code word, empty when
// absent; a line with fewer than three fields is skipped). Answers the
// vector's count; 0 when the file cannot be opened.
int leeTransversales(Vector<ptransver_t>& puntos, const char* ruta);

// Writes one point line of a suite cross-section file with `formato`
// (P.K., offset, elevation, then the code as %s or nothing). False, with the
// whole output refused and point `numero` (from 1) told, when a value is not
// finite or the line is longer than the suite's readers take whole.
bool escribePuntoSuite(Escritura& salida, const char* formato, int numero, double pk, double desplazamiento,
                       double cota, const std::string& codigo);

// Appends to `texto` what escribePuntoSuite writes with the suite's format
// ("%9.3lf %8.3lf %8.3lf %s\n", the code up to a NUL byte as %s takes it),
// made without printf; `leidos`, when given, receives the P.K., offset and
// elevation as leePuntoSuite reads them back from the line. False, with
// nothing appended and the reason in `motivo`, for a point
// escribePuntoSuite refuses.
bool anadePuntoSuite(std::string& texto, int numero, double pk, double desplazamiento, double cota,
                     std::string_view codigo, std::string& motivo, double* leidos = nullptr);

// Reads one line of a suite cross-section file (without its line end) as
// leeTransversales does: false for a line of fewer than three fields.
bool leePuntoSuite(std::string_view linea, ptransver_t& punto);

// The axis-point pass, point by point: takes the points in the order they
// were read and appends the lines of the pass's output to a text.
class PasadaDeEje {
public:
    explicit PasadaDeEje(std::string& texto) : texto_(texto) {}

    // Writes the point, after the point on the axis when the point lies
    // right of the axis and the point before it left of it at the same P.K.
    // `linea`, when not empty, is the point's line as anadePuntoSuite makes
    // it, made already. False, with the reason in motivo(), when a line
    // cannot be written.
    bool anade(const ptransver_t& punto, std::string_view linea = {});
    const std::string& motivo() const { return motivo_; }
    // How many points it has taken.
    int leidos() const { return leidos_; }

private:
    std::string& texto_;
    std::string motivo_;
    int leidos_ = 0;
    int escritos_ = 0;
    ptransver_t anterior_;  // its station, offset and elevation
};

// The axis-point pass: copies the source to the output, writing before
// every point right of the axis whose predecessor lies left of it at the
// same P.K. the point on the axis (offset 0, the elevation interpolated
// between the two, code "0"). The source is read whole before the output
// is written, so both may be one file. False, with the output neither
// created nor changed, when the source holds no point or the output cannot
// be written whole.
bool interpolaCotaEje(const char* fuente, const char* salida);

// Appends the distinct stations of the points, in order of first
// appearance (exact comparison), that are not in the list yet.
void listaPKs(const Vector<ptransver_t>& puntos, Vector<double>& pks);
void listaPKsTabla(const ptransver_t* puntos, int n, Vector<double>& pks);

// The stations of a list of points and the points of each, found in one
// pass whatever the order of the stations: what listaPKs, puntosDePK and
// rangoPK give, without a scan of the whole list per station.
class PuntosPorPK {
public:
    // `pks` holds the P.K. of every point, in file order.
    explicit PuntosPorPK(const std::vector<double>& pks);
    explicit PuntosPorPK(const Vector<ptransver_t>& puntos);

    // The distinct stations in order of first appearance (listaPKs).
    int numPKs() const { return static_cast<int>(distintos_.size()); }
    double pk(int k) const { return distintos_[static_cast<size_t>(k)]; }
    // The indices of the points puntosDePK collects for station k: those of
    // that P.K. before the first point of a greater one, in file order.
    const int* puntos(int k) const { return indices_.data() + inicio_[static_cast<size_t>(k)]; }
    int cuantos(int k) const { return antesDeMayor_[static_cast<size_t>(k)]; }
    // rangoPK of station k: the first and the last index of its points.
    int primero(int k) const { return indices_[static_cast<size_t>(inicio_[static_cast<size_t>(k)])]; }
    int ultimo(int k) const { return indices_[static_cast<size_t>(inicio_[static_cast<size_t>(k) + 1] - 1)]; }

private:
    std::vector<double> distintos_;
    std::vector<int> inicio_;        // station k's points are indices_[inicio_[k], inicio_[k+1])
    std::vector<int> indices_;       // point indices grouped by station, ascending in each
    std::vector<int> antesDeMayor_;  // how many of them come before the first greater P.K.
};
// Appends, from the start, every point whose P.K. equals the station,
// stopping at the first greater P.K.; answers the target's count.
int puntosDePK(const Vector<ptransver_t>& puntos, double pk, Vector<ptransver_t>& seccion);
// First and last index of the records with that P.K. (both -1 when there
// is none); answers last - first + 1, or 0 when there is none.
int rangoPK(double pk, const ptransver_t* puntos, int n, int& primero, int& ultimo);
// Elevation of one section on the axis: interpolated between the first
// point left of the axis that is followed by one right of it; else the
// elevation of the last point on or left of the axis; else 0.
double cotaEjeSeccion(const Vector<ptransver_t>& seccion);

// -1, 0 or 1: by P.K., then by offset; two points whose P.K. and offsets
// both differ by less than 0.0001 are the same point (0). This is no order
// to sort with (the tolerance is not transitive): sort with
// ordenaPuntosTransversal, then use this to tell repeated points.
int comparaPuntosTransversal(const ptransver_t& a, const ptransver_t& b);
// Sorts by the exact P.K., then the exact offset; points with equal keys
// keep their order.
void ordenaPuntosTransversal(Vector<ptransver_t>& puntos);

// The exports that start from a suite cross-section file: 1 when the whole
// output was written, 0 (and no output) otherwise.
int exportaClipTrv(const char* entrada, const char* salida);
int exportaTopsurv(const char* entrada, const char* salida);

}  // namespace brelix
