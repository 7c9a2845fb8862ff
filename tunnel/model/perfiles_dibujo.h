#pragma once
// One measured profile against the theoretical section at its chainage, as
// the profile drawings see it: the room of the largest theoretical profile,
// and the two outlines as the volume listing compares them.
#include "roadlib/eje.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/extension.h"

class Transversal;

namespace galerix {

class AsignacionSecciones;

// The box of the theoretical sections at pk0, pk0 + incremento, ... below
// pk1 (without cross-falls; foot vertices only when closed or with the road
// surface): the room of the largest theoretical profile. Empty when no
// section could be computed, or for an interval of 0 or less.
Extension calculaExtensionTeoricas(const AsignacionSecciones& asignaciones, double pk0, double pk1, double incremento,
                                   bool incluyeRodadura);

// calculaExtensionTeoricas remembered: the box is computed again only when
// the range, the interval, the road-surface flag or the assignments change.
// The drawing dialog asks for it at every change of any of its tiles.
class ExtensionTeoricas {
public:
    Extension calcula(const AsignacionSecciones& asignaciones, double pk0, double pk1, double incremento,
                      bool incluyeRodadura);
    void olvida() { valida_ = false; }

private:
    bool valida_ = false;
    const AsignacionSecciones* asignaciones_ = nullptr;
    double pk0_ = 0, pk1_ = 0, incremento_ = 0;
    bool rodadura_ = false;
    Extension caja_;
};

// The two outlines of a measured profile and its theoretical section (the
// placed outline, and whether the outline in force is closed) as the volume
// listing compares them (calculaAreasPerfil): the measured points as
// (offset, elevation - z), those farther than `epsilon` from the outline
// dropped, cut at the level `corte`, an open profile's ends moved onto the
// outline when the road surface is included; the outline, or the stretch
// of it between the ends of an open profile, in arcs of at most 0.25.
// Fewer than two measured points: the measured points left and the whole
// outline. The area enclosed by the whole outline is returned.
double trazasComparadas(const Transversal& t, double z, const Eje& contorno, bool cerrado, double epsilon, double corte,
                        bool incluyeRodadura, Traza& medido, Traza& teorico);

}  // namespace galerix
