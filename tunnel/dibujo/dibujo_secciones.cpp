/*
 * Draws a tunnel section as an outline on one layer and labelled marks on another. creaCapa makes
 * its layer current, so each point, text or polyline lands on the layer named last, and the order
 * of calls matters. dibujaSeccion converts, shifts and draws the outline, then passes E, R and P
 * on to dibujaPuntosReferencia.
 */
#include "tunnel/dibujo/dibujo_secciones.h"

#include "tunnel/dibujo/captura_contorno.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/polilinea.h"
#include "tunnel/base/progreso.h"

namespace galerix {

namespace {

const char* const CAPA_TEORICO = "TUNEL_TEORICO";
const char* const CAPA_INFO = "TUNEL_INFO";

// Exact comparison, without tolerance: points a rounding error apart count as different.
bool iguales(const Punto3D& a, const Punto3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void punto(const Punto3D& p) {
    ads_point q = {p.x, p.y, p.z};
    creaPunto(q);
}

void marca(const Punto3D& p, double altura, const char* texto) {
    punto(p);
    ads_point q = {p.x, p.y, p.z};
    creaTexto(q, altura, 0.0, texto);
}

}  // namespace

void dibujaPuntosReferencia(const Punto3D& e, const Punto3D& r, const Punto3D& p, double x, double y, double z,
                            double altura, const char* titulo) {
    if (titulo) {
        creaCapa(CAPA_INFO, 7);
        // The shift to the left grows with the title: "S1" at height 0.15 and x = 10 starts at 10
        // - 2 * 2 * 0.15 = 9.4.
        const double n = static_cast<double>(longitudAncha(titulo));
        ads_point q = {x - n * 2.0 * altura, y, z};
        creaTexto(q, 2.0 * altura, 0.0, titulo);
    }
    const Punto3D E = {e.x + x, e.y + y, 0.0}, R = {r.x + x, r.y + y, 0.0}, P = {p.x + x, p.y + y, 0.0};
    if (iguales(E, R) && iguales(E, P)) {
        creaCapa(CAPA_TEORICO, 3);
        punto(E);
        creaCapa(CAPA_INFO, 7);
        marca(E, altura, " ER");
    } else if (!iguales(E, R)) {
        if (iguales(E, P)) {
            creaCapa(CAPA_TEORICO, 3);
            punto(E);
            punto(R);
        }
        creaCapa(CAPA_INFO, 7);
        marca(E, altura, " E");
        marca(R, altura, " R");
    } else {
        // E equals R here and P differs, so one label serves both and P gets a point without text.
        creaCapa(CAPA_TEORICO, 3);
        punto(E);
        punto(P);
        creaCapa(CAPA_INFO, 7);
        marca(E, altura, " ER");
    }
}

void dibujaSeccion(const SeccionTunel& seccion, double x, double y, double z) {
    creaCapa(CAPA_TEORICO, 3);
    Traza t = convierteEjeAPolilinea(seccion.copiaContorno(), true);
    trasladaPolilineaXYZ(t, x, y, z);
    Polilinea p = polilineaDeTraza(t, true);
    dibujaPolilinea(p);
    creaCapa(CAPA_INFO, 7);
    dibujaPuntosReferencia(seccion.getVectorE(), seccion.getVectorR(), seccion.getVectorP(), x, y, z, 0.15,
                           seccion.nombre.c_str());
}

}  // namespace galerix
