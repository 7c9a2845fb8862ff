#include "tunnel/model/cotas_desviacion.h"

#include "tunnel/model/contorno_seccion.h"
#include "roadlib/angulos.h"

#include <cmath>

#include "models/transversal.h"
#include "roadlib/eje.h"
#include "platform/texto.h"
#include "tunnel/module/capas.h"
#include "tunnel/module/progreso.h"

namespace galerix {

namespace {

constexpr double PI = angulos::PI_EXACTO;

// The layer made current, created with the colour when it is missing.
void capaActual(const char* capa, int color) {
    if (existeCapa(capa))
        fijaCapaActual(capa);
    else
        creaCapa(capa, color);
}

}  // namespace

void CotaDesviacion::componeTexto(int banderas) {
    if (!(banderas & COTA_NOMBRE))
        etiqueta.clear();
    if (banderas & COTA_DESVIACION)
        etiqueta += plataforma::formatea(" %+0.3lf", distancia);
    if (banderas & COTA_ELEVACION)
        etiqueta += plataforma::formatea(" %0.3lf", cota);
}

Extension CotaDesviacion::getExtension(double h) const {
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
        c.angulo = azimut * PI / 200 - PI / 2;
        const size_t blanco = p.codigo.find(' ');
        if (blanco != std::string::npos && blanco > 0)
            c.etiqueta = p.codigo.substr(0, blanco);
        c.componeTexto(banderas);
        cotas.push_back(c);
    }
}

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
        double t = CUARTO - c.angulo;
        if (t > VUELTA)
            t -= VUELTA;
        else if (t < 0)
            t += VUELTA;
        if (t > CUARTO && t < TRES_CUARTOS) {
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
