/*
 * Turns the points of a dragged profile polygon back into grade-line vertices, and draws a grade
 * line into a DXF file. Elevations are multiplied by the vertical scale in the figure, so both
 * polygon functions divide y by the same corrected scale and share one tolerance test to tell a
 * moved point from a still one. The export builds a temporary drawing with that scale and reports
 * failure through its result and the optional text.
 */
#include "editors/gradeline/nucleo/edicion_rasante.h"

#include "appbase/dibujo_dxf.h"
#include "appbase/exporta_dxf.h"
#include "cad/contenedor.h"
#include "cad/puntos.h"
#include "editors/gradeline/nucleo/dibujo_rasante.h"
#include "models/rasante.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Zero, infinity and NaN become 1, so the divisions by the scale stay defined; a negative scale
// passes unchanged.
double escalaValida(double escala) { return escala != 0.0 && std::isfinite(escala) ? escala : 1.0; }

// A point of the figure on the vertex, within what the drawing's
// multiplication by the scale and the division back can change.
bool enVertice(const Punto3D& p, double escala, const vrasante_t& v) {
    // The tolerance is relative above 1 and absolute below it: at station 5000 a difference up to
    // 0.000005 still counts as equal.
    auto igual = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };
    return igual(p.x, v.pk) && igual(p.y / escala, v.cota);
}

}  // namespace

bool poligonoEsRasante(const cad::Puntos& figura, double escalaVertical, const Rasante& rasante) {
    const int n = figura.getNumPuntos();
    if (n != rasante.getNumElementos())
        return false;
    const double s = escalaValida(escalaVertical);
    for (int i = 0; i < n; ++i)
        if (!enVertice(figura.getPunto(i), s, rasante[i]))
            return false;
    return true;
}

void rasanteDesdePoligono(const cad::Puntos& figura, double escalaVertical, Rasante& rasante) {
    const int n = figura.getNumPuntos();
    const double s = escalaValida(escalaVertical);
    if (n != rasante.getNumElementos()) {
        rasante.setNumElementos(0);
        for (int i = 0; i < n; ++i) {
            const Punto3D& p = figura.getPunto(i);
            vrasante_t v{};
            v.pk = p.x;
            v.cota = p.y / s;
            rasante.anade(v);
        }
        return;
    }
    // Moves are noted while the old values are still there to compare with; once a vertex is
    // overwritten the test would find it unmoved.
    std::vector<bool> movido(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const Punto3D& p = figura.getPunto(i);
        if (enVertice(p, s, rasante[i]))
            continue;
        movido[static_cast<size_t>(i)] = true;
        vrasante_t& v = rasante[i];
        v.pk = p.x;
        v.cota = p.y / s;
    }
    // Kv and F from the tangents with the new grades, taken only where the
    // grades changed.
    Rasante derivada;
    derivada = rasante;
    derivada.calculaKvYFlecha();
    for (int i = 0; i < n; ++i) {
        // When only vertex 3 moves, the grades 2-3 and 3-4 change, so vertices 2, 3 and 4 take
        // derived curves.
        const bool cambia = movido[static_cast<size_t>(i)] || (i > 0 && movido[static_cast<size_t>(i - 1)]) ||
                            (i + 1 < n && movido[static_cast<size_t>(i + 1)]);
        if (!cambia)
            continue;
        vrasante_t& v = rasante[i];
        v.kv = derivada[i].kv;
        v.flecha = derivada[i].flecha;
    }
}

bool exportaRasanteDXF(const Rasante& rasante, const std::string& ruta, double escalaVertical,
                       const ConfigVistaRasante& config, std::string* error) {
    ContenedorFiguras dibujo;
    DibujoRasanteDXF dibujante(escalaValida(escalaVertical), config);
    dibujante.dibujaMarcas(rasante, dibujo);
    dibujante.dibujaRasante(rasante, dibujo, true);
    dibujo.borraCapa("0");
    bool ok = false;
    // Only an exception thrown as a C string becomes a false result; one of another type leaves
    // the function.
    try {
        ExportaDXF dxf(ruta.c_str());
        const Punto3D origen(0.0, 0.0, 0.0);
        escribeFigurasDXF(&dxf, &dibujo, &origen, false);
        ok = dxf.cierra();
    } catch (const char*) {
        ok = false;
    }
    if (!ok && error != nullptr)
        *error = "No se ha podido escribir el fichero:\n" + ruta;
    return ok;
}
