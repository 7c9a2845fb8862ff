/*
 * Lets the user pick an entity and converts it in two steps, first to a Polilinea and then through
 * a Traza to the axis that serves as outline. The direction is settled last, on the finished axis,
 * from the sense of the picked polyline.
 */
#include "tunnel/dibujo/captura_contorno.h"

#include "tunnel/base/catalogos.h"
#include "tunnel/base/polilinea.h"
#include "tunnel/base/llamadas.h"

#include <string>

namespace galerix {

bool seleccionaPolilinea(const char* mensaje, ads_name entidad, ads_point punto, Polilinea& polilinea) {
    const std::string pregunta = std::string("\n") + (mensaje ? mensaje : "") + "\n";
    if (seleccionaEntidad(pregunta.c_str(), entidad, punto) != RTNORM)
        return false;
    // The readers are tried in turn until one accepts the entity.
    return leeEntidadPolilinea(polilinea, entidad) || leeEntidadLinea(polilinea, entidad) ||
           leeEntidadArco(polilinea, entidad) || leeEntidadCirculo(polilinea, entidad);
}

bool seleccionaPolilinea(const char* mensaje, Polilinea& polilinea) {
    ads_name entidad = {0, 0};
    ads_point punto = {0, 0, 0};
    return seleccionaPolilinea(mensaje, entidad, punto, polilinea);
}

int capturaContornoPolilinea(Eje& contorno, Polilinea& polilinea, bool& abierta) {
    imprimeMensaje("\n%s\n", getMensaje(CAT_TUNEL, 1, 42));
    if (!seleccionaPolilinea(getMensaje(CAT_TUNEL, 1, 43), polilinea))
        return 0;
    const Traza t = trazaDePolilinea(polilinea);
    // Openness is measured between the ends, while the conversion below takes the entity's own
    // closed flag; the two can differ.
    abierta = !esPolilineaCerrada(t, 0.1);
    contorno = conviertePolilineaAEje(t, polilinea.getCerrada());
    if (polilinea.calculaSentido() > 0)
        contorno.invierte();
    return 1;
}

}  // namespace galerix
