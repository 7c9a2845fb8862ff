// The listing commands: surveyed points, perimeters and surfaces, areas and
// volumes of the measured profiles against the theoretical section.
#include "tunnel/ordenes/contexto.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/dialogos_listados.h"
#include "tunnel/ordenes/galerix.h"

namespace galerix {

namespace {

void titulo(int g, int n) { imprimeMensaje("\n%s\n", getMensaje(CAT_TUNEL, g, n)); }

// A project current with a section library; nothing more to say otherwise.
bool proyectoConSecciones() { return abreProyecto(false) && !getProyecto().ficheros[FP_SECCION_TUNEL].empty(); }

}  // namespace

void listadoAreas() {
    if (!proyectoConSecciones())
        return;
    DialogoConfigListadoAreas d;
    if (d.muestraAreas() == 0)
        return;
    ListadoAreas l;
    l.copia(d);
    l.muestra();
}

void listadoVolumenes() {
    titulo(1, 11);
    if (!proyectoConSecciones())
        return;
    DialogoConfigListadoAreas d;
    if (d.muestraVolumenes() == 0)
        return;
    ListadoVolumenes l;
    l.copia(d);
    l.muestra();
}

void listadoPuntos() {
    titulo(1, 6);
    if (!abreProyecto(false))
        return;
    ListadoPuntos().muestra();
}

}  // namespace galerix
