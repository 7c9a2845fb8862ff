#pragma once
// Two cross-section files of one tunnel compared: at every chainage present
// in both (within 1.0), the area between the two profiles outside and
// inside the first one, and the volumes between consecutive chainages by
// the average-end-area rule; the room one compared pair needs on a sheet,
// and the information texts drawn under it.
#include "tunnel/model/avance.h"
#include "tunnel/model/cotas_desviacion.h"
#include "tunnel/model/extension.h"
#include "tunnel/model/extension_perfil.h"
#include "tunnel/model/transversales.h"
#include "tunnel/comun/polilinea.h"

#include <vector>

namespace galerix {

struct FilaComparacion {
    double pk = 0;                               // the first file's chainage
    double areaFuera = 0;                        // between the profiles, outside the first one
    double areaDentro = 0;                       // between the profiles, inside the first one
    double volumenFuera = 0, volumenDentro = 0;  // since the previous row; 0 in the first
};

// The chainage tolerance of the pairing.
constexpr double TOLERANCIA_PK_COMUNES = 1.0;

// The profile as a polyline of (offset, elevation - z0) in point order.
Polilinea polilineaTransversal(const Transversal& t, double z0);
// Areas between the two profiles: the contour runs along the first and back
// along the second; the first is the reference.
void areasEntreTransversales(const Transversal& t1, const Transversal& t2, double& fuera, double& dentro);
// The rows of every pair whose first chainage lies in [pkInicial, pkFinal]
// (none when pkFinal < pkInicial), showing its progress (28,1,49) through
// `avance`, a step a pair.
std::vector<FilaComparacion> comparaTransversales(const ListaTransversales& l1, const ListaTransversales& l2,
                                                  double pkInicial, double pkFinal, Avance& avance);
// Appends a row: volumes from the previous row by the average-end-area rule.
void anadeFilaComparacion(std::vector<FilaComparacion>& filas, double pk, double fuera, double dentro);
// The centre of the first profile's box: a compared pair is drawn with both
// profiles moved by minus this centre. (0, 0) for a profile without points.
Punto3D centroComparacion(const Transversal& t1);
// The deviation labels of the second profile from the first, in that frame.
std::vector<CotaDesviacion> cotasComparacion(const Transversal& t1, const Transversal& t2, int banderas);

// Bits of the information block.
constexpr int INFO_PK = 1;
constexpr int INFO_SUPERFICIE = 16;
}  // namespace galerix
