#pragma once
// The room a profile drawing needs on a sheet: the box of the measured
// profile, the theoretical section at its chainage with its reference
// points, and the deviation labels; and the room of two compared cross
// sections drawn about the centre of the first.
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/extension.h"

class Transversal;

namespace galerix {

// The measured profile (elevations taken from the base level z0), the
// theoretical section at its chainage with no cross-fall and no curve
// factor (its end vertices only when it is closed or closed along the road),
// the section's points E, R and P, and the label of every point above
// z0 + `corte` at the text height `escala`. Only the measured profile's box
// where no section is in force.
Extension calculaExtensionPerfil(const Transversal& medido, const AsignacionSecciones& asignaciones, double z0,
                                 double corte, double escala, int banderas, bool incluyeRodadura);

// Both cross sections moved so that the centre of the first one's box is at
// the origin, and the labels of the second one's points measured from the
// first one at the text height `escala`.
Extension calculaExtensionComparacion(const Transversal& t1, const Transversal& t2, double escala, int banderas);

}  // namespace galerix
