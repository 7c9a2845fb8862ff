#pragma once
// Grade-line conversions of the library: the readers of other programs'
// grade lines and the exports of the suite's grade-line file. Every export
// answers 1 when it has written its whole output and 0, with no output,
// when its source cannot be read, yields no vertex or the output cannot be
// written whole.

#include "converter/brelix/registros.h"

#include <string>

namespace brelix {

// Dragados MDW grade line: blank- or tab-separated lines of at least five
// fields, P.K. in the second, elevation in the third, the curve parameter
// Kv in the fifth; the curves completed from Kv.
// Writes the library's grade line as a suite grade-line file
// (Rasante::guarda): 1 when written whole; 0, with the reason told
// (avisa) and nothing written, when a vertex would not read back as written.
int guardaRasante(const Rasante& rasante, const char* salida);

int importaRasanteDragados(const char* entrada, const char* salida);

// Clip "*ALZ" grade line (its first line starts with "*ALZ"): per vertex the
// P.K.; an elevation marked 'C' or a grade in percent; a tangent length
// marked 'T' (halved when `mitadTangente`) or the curve parameter Kv.
int leeRasanteClip(const char* entrada, const char* salida, bool mitadTangente);
// The suite grade-line file to Clip "*ALZ1" (Kv as a whole number).
int exportaRasanteClip(const char* entrada, const char* salida);
// The suite grade-line file to ISPOL's grade-line listing.
int exportaRasanteIspol(const char* entrada, const char* salida);

// Appends the vertices of an ISPOL grade-line listing: '#' lines and one
// title line first; then lines of two words (P.K., elevation), three (a
// word, P.K., elevation) or the fixed columns (P.K. 46-57, elevation
// 59-70), Kv always from columns 33-44; after the first vertex a line of
// fewer than four characters ends the listing. Answers the number of
// vertices (0 when the file cannot be opened).
int leeRasanteIspol(Rasante& rasante, const char* ruta);
int importaRasanteIspol(const char* entrada, const char* salida);

// Removes every white-space character.
void quitaBlancos(std::string& texto);
// Words of a text split at blanks (a tab belongs to a word).
int cuentaPalabrasLinea(const std::string& texto);

}  // namespace brelix
