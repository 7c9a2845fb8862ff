#pragma once
// The ranked similarity search over a table (the search dialog's engine).
// It is not a filter: every row that no choice criterion rules out gets a
// distance, rows are ordered by it, rows at distance 0 are the matches and,
// without a match, the closest row still comes first.

#include "appbase/serializable.h"

#include <list>
#include <string>
#include <vector>

// The kind of a column (Serializable::TipoColumna).
int getTipoColumna(Serializable& tabla, int columna);

// The choices of a choice column: an empty entry first, then the pieces of
// the options text cut at each '\n' (the text after the last '\n' is the last
// piece, even when empty).
std::vector<std::string> separaOpciones(const std::string& opciones);

// Distance of a cell text `t` from the search text `s`: 10 for an empty cell;
// otherwise, over the positions both texts have, 1/(i+1) for each position i
// whose bytes differ after lower-casing (C library, current locale). A search
// text that starts the cell text in any letter case gives 0.
double distanciaTexto(const std::string& s, const std::string& t);

// Runs the search with one value per column (an empty value: no criterion).
// Text columns add distanciaTexto, real columns the absolute difference of
// the numbers (a text that is no number counts as 0), a choice column rules
// out every row whose cell differs byte for byte; booleans and colours play
// no part. `resultado` receives the candidate rows, closest first (equal
// distances in row order). Answers -1 when no row is a candidate, else the
// number of rows at distance 0.
int buscaSimilares(Serializable& tabla, const std::vector<std::string>& valores, std::list<int>& resultado);
