#pragma once
// The cant diagram written as a DXF drawing for the road's drawings: X is the
// station in metres and Y the cross-fall times the vertical factor, the
// labels in drawing units, with the colours and label height given for this
// drawing alone (the stored settings are not touched). The curvature band is
// not part of it.

#include "editors/superelevation/nucleo/config_peralte.h"

#include <string>

namespace ejes {
class Peralte;
}

// False (with the reason in `error` when given) when the file could not be
// written whole; a good file already at the path is then left as it was.
bool exportaPeralteDXF(const ejes::Peralte& tabla, const std::string& ruta, double escalaY,
                       const ConfigPeralte& ajustes, std::string* error = nullptr);
