/*
 * Turns a measured cross section into labels that show how far each point lies from the
 * theoretical outline. Points are brought to the outline's frame by subtracting the reference
 * elevation, projected on it, and dropped when they are too low or have no valid foot. Each
 * remaining point gets a signed distance, a text angle and a name, from which the label text is
 * composed before it is appended to the caller's list.
 */
#include "tunnel/model/cotas_desviacion.h"

#include "tunnel/model/contorno_seccion.h"
#include "roadlib/angulos.h"

#include <cmath>

#include "models/transversal.h"
#include "roadlib/eje.h"
#include "platform/texto.h"

namespace galerix {

namespace {

constexpr double PI = angulos::PI_EXACTO;

}  // namespace

// The numbers are appended to what etiqueta holds, so it must contain just the name on entry. With
// name and deviation flags, "P12" and 0.0534 give "P12 +0.053".
void CotaDesviacion::componeTexto(int banderas) {
    if (!(banderas & COTA_NOMBRE))
        etiqueta.clear();
    if (banderas & COTA_DESVIACION)
        etiqueta += plataforma::formatea(" %+0.3lf", distancia);
    if (banderas & COTA_ELEVACION)
        etiqueta += plataforma::formatea(" %0.3lf", cota);
}

Extension CotaDesviacion::getExtension(double h) const {
    // Allows one text height per character: eight characters at height 0.2 reach 1.6 from the
    // point and from its foot.
    const double n = static_cast<double>(etiqueta.size());
    Extension e({x, y, 0}, {xProyeccion, yProyeccion, 0});
    const double s = std::sin(angulo), c = std::cos(angulo);
    for (const Punto3D& p : {Punto3D{x, y, 0}, Punto3D{xProyeccion, yProyeccion, 0}}) {
        e.incluyePunto({p.x + n * h * s, p.y + n * h * c, 0});
        e.incluyePunto({p.x - h * c, p.y - h * s, 0});
    }
    return e;
}

void calculaCotasDesviacion(const Transversal& medido, double referencia, double corte, const EjeTransformado& teorico,
                            int banderas, std::vector<CotaDesviacion>& cotas) {
    for (int i = 0; i < medido.getNumPuntos(); ++i) {
        const PuntoTransversal& p = medido.getPunto(i);
        if (!(p.cota > referencia + corte))
            continue;
        const double x = p.desplazamiento, y = p.cota - referencia;
        double pk = 0, desplazamiento = 0, xp = 0, yp = 0, azimut = 0;
        if (!proyectaEnContorno(teorico, x, y, pk, desplazamiento) || !teorico.getPunto(pk, xp, yp))
            continue;
        // Beyond the ends of an open outline, the projection may fall on a
        // joint far along it: no foot when an end of the outline is nearer.
        if (const Eje* eje = teorico.getEje(); eje && eje->getNumElementos() > 0 && !tieneCostura(*eje)) {
            const double d = std::hypot(x - xp, y - yp);
            const VerticeEje& a = (*eje)[0];
            const VerticeEje& b = (*eje)[eje->getNumElementos() - 1];
            // The margin of 1e-9 keeps a point whose foot is the end vertex itself, where both
            // distances are equal but for rounding.
            if (std::hypot(x - a.X, y - a.Y) < d - 1e-9 || std::hypot(x - b.X, y - b.Y) < d - 1e-9)
                continue;
        }
        teorico.getAzimut(pk, azimut);
        CotaDesviacion c;
        c.x = x;
        c.y = y;
        c.xProyeccion = xp;
        c.yProyeccion = yp;
        c.cota = p.cota;
        c.distancia = std::hypot(x - xp, y - yp);
        if (desplazamiento > 0)
            c.distancia = -c.distancia;
        // The azimuth is in grads, clockwise from Y, so an outline heading along +X (100 grads)
        // gives an angle of 0.
        c.angulo = azimut * PI / 200 - PI / 2;
        // The name is the code up to its first blank; a code with no blank, or starting with one,
        // leaves the name empty.
        const size_t blanco = p.codigo.find(' ');
        if (blanco != std::string::npos && blanco > 0)
            c.etiqueta = p.codigo.substr(0, blanco);
        c.componeTexto(banderas);
        cotas.push_back(c);
    }
}

}  // namespace galerix
