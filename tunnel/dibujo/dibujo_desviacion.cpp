/*
 * Draws each deviation label as a text along its direction, with an optional line from the point
 * to its foot. The current layer is set again before each entity, since line and text alternate
 * between two layers.
 */
#include "tunnel/dibujo/dibujo_desviacion.h"

#include "roadlib/angulos.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/progreso.h"

#include <string>

namespace galerix {

namespace {

// The layer made current, created with the colour when it is missing.
void capaActual(const char* capa, int color) {
    if (existeCapa(capa))
        fijaCapaActual(capa);
    else
        creaCapa(capa, color);
}

}  // namespace

void dibujaCotasDesviacion(const std::vector<CotaDesviacion>& cotas, double dx, double dy, double h, int banderas) {
    // The angles as the drawings have always written them.
    constexpr double CUARTO = angulos::PI_MEDIOS_REDONDEADO, TRES_CUARTOS = angulos::TRES_PI_MEDIOS_REDONDEADO;
    constexpr double MEDIA = angulos::PI_REDONDEADO, VUELTA = angulos::DOS_PI_REDONDEADO;
    for (const CotaDesviacion& c : cotas) {
        ads_point punto = {c.x + dx, c.y + dy, 0}, pie = {c.xProyeccion + dx, c.yProyeccion + dy, 0};
        if (banderas & COTA_LINEA) {
            capaActual("TUNEL_ACOTACION", 6);
            creaLinea(punto, pie);
        }
        capaActual("TUNEL_COTAS", 7);
        const double* ancla = c.distancia >= 0 ? punto : pie;
        // Turns a clockwise angle from the vertical into a counterclockwise one from the
        // horizontal, brought back by at most one turn. An angle of three quarters of a turn gives
        // minus a half, then plus a half; that is upside down, so the text is drawn at 0.
        double t = CUARTO - c.angulo;
        if (t > VUELTA)
            t -= VUELTA;
        else if (t < 0)
            t += VUELTA;
        if (t > CUARTO && t < TRES_CUARTOS) {
            // The space goes on the side of the anchor, to keep the letters off it: at the end
            // here, at the start in the other branch.
            const std::string texto = c.etiqueta + " ";
            creaTextoAlineado(ancla, h, t - MEDIA, texto.c_str(), 2, 2, ancla);
        } else {
            const std::string texto = " " + c.etiqueta;
            if (c.distancia >= 0)
                creaTexto(ancla, h, t, texto.c_str());
            else
                creaTextoAlineado(ancla, h, t, texto.c_str(), 0, 2, ancla);
        }
    }
}

}  // namespace galerix
