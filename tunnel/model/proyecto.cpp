#include "tunnel/model/proyecto.h"

namespace galerix {

void Proyecto::borra() {
    ruta_.clear();
    nombre_.clear();
}

Proyecto& getProyecto() {
    static Proyecto proyecto;
    return proyecto;
}

}  // namespace galerix
