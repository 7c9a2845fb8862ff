#pragma once
// The centre-deviation command's computation and drawing, apart from its
// dialogs.
#include "models/evaluador_rasante.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/model/transversales.h"
#include "tunnel/ordenes/dialogos_desviacion.h"

#include <vector>

namespace galerix {

// One row for every profile of the list in [pkInicial, pkFinal] (none when
// pkFinal < pkInicial) that lies on the grade line and has a circle to fit:
// the mean of the circles through its points three at a time, each triple
// turning clockwise, in offset and height above the grade line.
std::vector<FilaDesviacion> calculaFilasDesviacion(const ListaTransversales& lista, double pkInicial, double pkFinal,
                                                   const EjeTransformado& eje, const EvaluadorRasante& rasante);

// The drawing dialog, then every listed profile in its cell: the fitted
// centre and circle on "TUNEL_DESPLAZADO", the measured profile on
// "TUNEL_MEDIDO", the theoretical section on "TUNEL_TEORICO", frames, grid
// and the text column on "TUNEL_INFO".
void dibujaDesviacion(const ListaTransversales& lista, const std::vector<FilaDesviacion>& filas,
                      const EjeTransformado& eje, const EvaluadorRasante& rasante);

}  // namespace galerix
