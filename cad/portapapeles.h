#pragma once
// Figures from the clipboard's bytes: the buffer record of one figure
// (cad::Figura::guardaDatos) turned back into a figure.

#include <cstddef>

namespace cad {
class Figura;
}

// Builds the figure of any kind 1 to 9 from its buffer record, read within
// `longitud` bytes. The colour comes back as the record's colour made
// explicit (index 257) unless the record's index is 256 (by layer); the flags
// are the record's. None for kind 0 or an unknown kind, or for a record that
// is cut short, runs past the data, contradicts itself or leaves bytes over.
// The caller owns the figure.
cad::Figura* creaFiguraDeDatos(const void* datos, size_t longitud);
