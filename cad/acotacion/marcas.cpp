#include "cad/acotacion/acotacion.h"

#include "platform/texto.h"
#include "roadlib/eje.h"
#include "roadlib/geometria.h"

#include <algorithm>
#include <cmath>
#include <functional>

std::string formateaPK(double pk) {
    const double v = std::fabs(redondea(pk, 3));
    const double km = std::trunc(v * 0.001);
    const double m = v - km * 1000.0;
    // The texts of a long axis's marks are made by the hundred thousand: the
    // numbers are written as "%.0f" and "%.3f" write them, without printf.
    // The kilometres are written from the double, so a station beyond the
    // int range cannot overflow.
    char texto[2 * 400 + 8];
    size_t n = 0;
    texto[n++] = ' ';
    if (pk <= -1000.0)
        texto[n++] = '-';
    n += static_cast<size_t>(std::max(plataforma::formateaFijo(texto + n, 400, km, 0, 0), 0));
    texto[n++] = pk >= 0.0 ? '+' : '-';
    if (m < 100.0)
        texto[n++] = '0';
    if (m < 10.0)
        texto[n++] = '0';
    n += static_cast<size_t>(std::max(plataforma::formateaFijo(texto + n, 400, m, 0, m != std::trunc(m) ? 3 : 0), 0));
    texto[n++] = ' ';
    return std::string(texto, n);
}

namespace {

// Two stations made by different whole numbers of steps meet only up to the
// rounding of one product; this is far below any length on a drawing.
bool mismaEstacion(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

bool esMultiplo(double pk, double paso) {
    const double n = std::nearbyint(pk / paso);
    return mismaEstacion(pk, n * paso);
}

// Calls marca(pk) for the multiples of paso from the first one after pkInicial
// while below hasta + 0.001, but not at desde or hasta. The stations are whole
// numbers of steps, never running sums. False, without any call, when the walk
// would be longer than the cap.
bool recorre(double pkInicial, double desde, double hasta, double paso, const std::function<void(double)>& marca) {
    const double primero = calculaSiguienteMultiplo(0.0, pkInicial, paso);
    const double indicePrimero = std::nearbyint(primero / paso);
    const double limite = hasta + geo::TOLERANCIA;
    const double pasos = std::floor((limite - indicePrimero * paso) / paso) + 1.0;
    if (!std::isfinite(pasos) || pasos > MAX_MARCAS_ACOTACION)
        return false;
    for (double k = indicePrimero;; k += 1.0) {
        const double pk = k * paso;
        if (!(pk < limite))
            break;
        if (!mismaEstacion(pk, desde) && !mismaEstacion(pk, hasta))
            marca(pk);
    }
    return true;
}

bool espaciadoUsable(double paso) { return std::isfinite(paso); }

}  // namespace

bool calculaMarcasAcotacion(const Eje& eje, double desde, double hasta, MarcasAcotacion& marcas) {
    marcas = MarcasAcotacion();
    const AcotacionConf& conf = eje.getAcotacion();
    const double corta = conf.marcaCorta;
    const double larga = conf.marcaLarga;
    if (!std::isfinite(desde) || !std::isfinite(hasta) || !espaciadoUsable(corta) || !espaciadoUsable(larga))
        return false;
    const double inicio = eje.getPKInicial();
    MarcasAcotacion r;
    if (corta > 0.0) {
        const bool conLargas = larga > 0.0;
        const bool ok = recorre(inicio, desde, hasta, corta, [&](double pk) {
            if (!conLargas || !esMultiplo(pk, larga))
                r.cortas.push_back(pk);
        });
        if (!ok)
            return false;
    }
    if (larga > 0.0) {
        const bool ok = recorre(inicio, desde, hasta, larga, [&](double pk) {
            if (!eje.existeVertice(pk))
                r.largas.push_back(pk);
        });
        if (!ok)
            return false;
    }
    if (conf.acotaPS != 0) {
        const int n = eje.getNumElementos();
        for (int i = 0; i < n; ++i) {
            const double pk = eje.getElemento(i).PK;
            if (i > 0 && std::fabs(pk - eje.getElemento(i - 1).PK) < geo::TOLERANCIA)
                continue;
            if (desde <= pk && pk <= hasta)
                r.singulares.push_back(i);
        }
    }
    marcas = std::move(r);
    return true;
}
