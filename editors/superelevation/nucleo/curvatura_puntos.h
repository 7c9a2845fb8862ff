#pragma once
// The surveyed points whose curvature is drawn under the cant diagram, read
// from a text file of records "station x y" (numbers separated by any white
// space, line breaks included).

#include "roadlib/punto3d.h"

#include <string>
#include <vector>

struct LecturaCurvatura {
    bool abierto = false;         // the file could be opened
    bool incompleto = false;      // the reading stopped at a word that is not a number or a cut record
    bool noFinito = false;        // it stopped at "inf", "nan" or a number too large: the file is refused
    long linea = 0;               // where the reading stopped (1 for the first line), when incompleto
    std::vector<Punto3D> puntos;  // x, y as in the file; z the station; none when refused
};

// Reads records until the end of the file or the first word that is not a
// number; a record left incomplete there is dropped. A value that is no
// finite number ("inf", "nan", an overflow) refuses the whole file: no point
// is given.
LecturaCurvatura leePuntosCurvatura(const std::string& ruta);
