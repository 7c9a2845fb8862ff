#pragma once
// The grade line as the tunnel plug-in reads and evaluates it. It reads the
// editors' `.ras` lines (P.K., Cota, then Kv, Tangente and Flecha when
// present) and a sixth token whose letter 'P' or 'C' fixes the kind of the
// vertical curves. Its elevation keeps 0.001 clear of the curve ends and
// answers -9999.0 outside the grade line; the evaluator of the editors
// (EvaluadorRasante), built here from the same reader, has no margins and
// answers 0.0 outside. Both agree on straight grades and parabolic curves.
#include "models/evaluador_rasante.h"
#include "models/rasante.h"
#include "tunnel/comun/aviso.h"

#include <string>
#include <vector>

namespace galerix {

// The vertices of a grade line. The plug-in's block vector is not part of
// this library: a standard vector holds them.
template <class T>
using VectorTunel = std::vector<T>;

class Rasante {
public:
    enum { PARABOLICO = 0, CIRCULAR = 1 };
    static constexpr double SIN_COTA = -9999.0;

    // Replaces the vertices by those of the file: the number read. A file
    // that does not exist reads 0 and leaves the grade line as it was; so
    // does one that exists but does not open, which gives its reason in
    // `motivo`, (0,0,4) and the path, on which the command ends. Lines
    // shorter than five characters, and lines without two numbers, are
    // skipped.
    int lee(const std::string& ruta, Aviso& motivo);
    // Elevation at pk with the grade line's own curve kind; false and
    // -9999.0 outside the vertices.
    bool getCota(double pk, double* cota) const;
    double getPKInicial() const { return vertices.empty() ? 0.0 : vertices.front().pk; }
    double getPKFinal() const { return vertices.empty() ? 0.0 : vertices.back().pk; }
    int getNumVertices() const { return static_cast<int>(vertices.size()); }

    VectorTunel<vrasante_t> vertices;
    int TipoAcuerdo = PARABOLICO;
};

// The vote between parabolic and circular curves over the interior vertices;
// a tie is decided by the setting "Perfiles"/"TipoAcuerdo" (default 0).
int decideTipoAcuerdo(const vrasante_t* v, int n);

// The editors' evaluator over the grade line of the file, as this reader
// reads it; empty (every query outside) when the file reads no vertex, and
// then, for a file that does not open, its reason in `motivo`.
EvaluadorRasante creaEvaluadorRasante(const std::string& ruta, Aviso& motivo);

}  // namespace galerix
