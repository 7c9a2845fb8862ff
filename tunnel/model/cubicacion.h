#pragma once
// The quantities the tunnel is paid by, profile by profile: for a measured
// cross section, the over-break and under-break areas between it and the
// theoretical section at its chainage and the area it encloses; for a
// surveyed point, its chainage, offset, height above the grade line and
// signed distance from the theoretical section.
#include "models/peralte.h"
#include "roadlib/eje.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/rasante_tunel.h"
#include "tunnel/model/transversales.h"

#include <functional>

class Transversal;

namespace galerix {

struct AreasPerfil {
    double fuera = 0;     // beyond the theoretical section: over-break
    double dentro = 0;    // within it: under-break
    double excavada = 0;  // enclosed by the measured profile
};

// The measured profile (elevations taken from the grade line's `cotaRasante`)
// keeps its points within `epsilonMaximo` of the outline and above the level
// `cotaClip`; an open one is compared with the stretch of the outline between
// its ends, or, with the road surface included, has its ends moved onto the
// outline. Arcs at 0.25; the areas between both by the tessellator, the
// outline being the reference. All 0 when fewer than two points remain.
AreasPerfil calculaAreasPerfil(const Transversal& medido, double cotaRasante, const Eje& contorno, bool cerrado,
                               double epsilonMaximo, double cotaClip, bool incluirRodadura);

// A surveyed point against the road and the tunnel. A point that does not
// project onto the axis has nothing else; one whose chainage the grade line
// does not cover has no height and no deviation; one with no theoretical
// section at its chainage, or whose foot falls off the outline, no deviation.
struct MedidaPunto {
    bool enEje = false;
    double pk = 0, desplazamiento = 0;
    bool conCota = false;
    double difCota = 0;  // above the grade line: z minus the grade line
    bool conDesviacion = false;
    double desviacion = 0;  // negative on the side of the outline's positive offsets
};
MedidaPunto midePunto(double x, double y, double z, const EjeTransformado& ejeTransformado, const Eje& eje,
                      const Rasante& rasante, const ejes::Peralte& peralte, const AsignacionSecciones& asignaciones);

// The cross sections of the list within [pkInicial, pkFinal] (none when
// pkFinal < pkInicial) that the grade line covers and that have a
// theoretical section (with the cant and curve factor at their chainage):
// each with its grade-line elevation and the outline, in list order.
// `progreso` gets the position and the count before each section.
struct RangoPerfiles {
    double pkInicial = 0, pkFinal = 0;
    bool incluirRodadura = false;
};
using VisitaPerfil = std::function<void(const Transversal& t, double cotaRasante, const Eje& contorno, bool cerrado)>;
void recorrePerfiles(const ListaTransversales& lista, const Eje& eje, const Rasante& rasante,
                     const ejes::Peralte& peralte, const AsignacionSecciones& asignaciones, const RangoPerfiles& rango,
                     const std::function<void(int, int)>& progreso, const VisitaPerfil& visita);

}  // namespace galerix
