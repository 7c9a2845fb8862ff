#pragma once
// The information block under a compared pair of cross sections, drawn into
// the host's drawing.
#include "tunnel/model/comparacion_transversales.h"

namespace galerix {

// The information block on "TUNEL_INFO": lines of text height h centred at
// (x, y), each 2h below the last: with INFO_PK the chainage, with
// INFO_SUPERFICIE the four areas on two lines. The position after the block.
double dibujaInfoComparacion(double x, double y, double h, double valor, const double areas[4], int banderas);

}  // namespace galerix
