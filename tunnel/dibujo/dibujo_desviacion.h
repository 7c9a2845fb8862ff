#pragma once
// The deviation labels of a measured cross section drawn into the host's
// drawing.
#include "tunnel/model/cotas_desviacion.h"

#include <vector>

namespace galerix {

// Draws the labels moved by (dx, dy), at elevation 0, text height h: with
// COTA_LINEA the line from each point to its foot on "TUNEL_ACOTACION",
// the texts on "TUNEL_COTAS", read from below or from the right (a text
// that would stand upside down is turned half a turn and ends at its
// anchor). The anchor is the point, or the foot for a negative deviation.
void dibujaCotasDesviacion(const std::vector<CotaDesviacion>& cotas, double dx, double dy, double h, int banderas);

}  // namespace galerix
