#pragma once
// One measured profile against the theoretical section at its chainage, as
// the drawings and the volume listing see it: the room its drawing needs,
// and the over- and under-break areas between the two outlines.
#include "roadlib/eje.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/extension.h"

class Transversal;

namespace galerix {

class AsignacionSecciones;

// The box of the profile's drawing relative to its axis point: the measured
// points (elevations above z0), the theoretical section at its chainage
// (without cross-falls; its foot vertices only when closed or with the road
// surface), its reference points, and the deviation labels of text height
// `escalaTexto` with the label flags. Only the measured points when no
// theoretical section exists there.
Extension extensionDibujoPerfil(const Transversal& t, const AsignacionSecciones& asignaciones, double z0, double corte,
                                double escalaTexto, int banderas, bool incluyeRodadura);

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

struct ComparacionPerfil {
    double fuera = 0.0;     // between the outlines, outside the theoretical section
    double dentro = 0.0;    // between the outlines, inside it
    double excavada = 0.0;  // enclosed by the measured profile as compared
    double teorica = 0.0;   // enclosed by the theoretical section
};

// The comparison of a measured profile with its theoretical section (the
// placed outline and whether the outline in force is closed): the measured
// points as (offset, elevation - z), those farther than `epsilon` from the
// outline dropped, cut at the level `corte`; an open profile compared with
// the stretch of the outline between its ends, or, with the road surface,
// its ends moved onto the outline; arcs in steps of at most 0.25; the region
// between them tessellated, in the same steps as the volume listing, so
// that both give the same areas. No areas between them when fewer than two
// points remain. `medido` and `teorico` get the two outlines as compared.
ComparacionPerfil comparaPerfil(const Transversal& t, double z, const Eje& contorno, bool cerrado, double epsilon,
                                double corte, bool incluyeRodadura, Traza* medido = nullptr, Traza* teorico = nullptr);

}  // namespace galerix
