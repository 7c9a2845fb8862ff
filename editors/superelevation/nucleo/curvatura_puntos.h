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
    std::vector<Punto3D> puntos;  // x, y as in the file; z the station
};

// Reads records until the end of the file or the first word that is not a
// number; a record left incomplete there is dropped.
LecturaCurvatura leePuntosCurvatura(const std::string& ruta);
