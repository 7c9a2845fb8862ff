#include "editors/superelevation/nucleo/curvatura_puntos.h"

#include "platform/lectura.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

enum class Palabra { NUMERO, NO_ES_NUMERO, NO_FINITO };

// A whole word as a number: "inf", "nan" and a number too large for a
// double are numbers that no drawing can take.
Palabra leePalabra(std::string_view palabra, double& valor) {
    const std::string texto(palabra);
    char* fin = nullptr;
    errno = 0;
    valor = std::strtod(texto.c_str(), &fin);
    if (fin == texto.c_str() || *fin != '\0')
        return Palabra::NO_ES_NUMERO;
    if (!std::isfinite(valor) || (errno == ERANGE && std::fabs(valor) > 1.0))
        return Palabra::NO_FINITO;
    return Palabra::NUMERO;
}

}  // namespace

LecturaCurvatura leePuntosCurvatura(const std::string& ruta) {
    LecturaCurvatura r;
    lectura::FicheroLectura fichero(ruta.c_str());
    if (!fichero.abierto())
        return r;
    r.abierto = true;
    lectura::LectorLineas lector(fichero.get(), lectura::SIN_LIMITE, lectura::Exceso::DESCARTA);
    double registro[3] = {0.0, 0.0, 0.0};
    int enRegistro = 0;
    long lineaRegistro = 0;  // where the record being read starts
    std::string linea;
    while (lector.siguiente(linea)) {
        // A byte-order mark (Windows editors write one) is no word of the file.
        if (lector.numero() == 1 && linea.compare(0, 3, "\xEF\xBB\xBF") == 0)
            linea.erase(0, 3);
        size_t pos = 0;
        std::string_view palabra;
        while (lectura::siguienteToken(linea, pos, " \t\r\f\v", palabra)) {
            double valor = 0.0;
            const Palabra leida = leePalabra(palabra, valor);
            if (leida != Palabra::NUMERO) {
                r.incompleto = true;
                r.linea = lector.numero();
                if (leida == Palabra::NO_FINITO) {
                    r.noFinito = true;
                    r.puntos.clear();
                }
                return r;
            }
            if (enRegistro == 0)
                lineaRegistro = lector.numero();
            registro[enRegistro++] = valor;
            if (enRegistro == 3) {
                r.puntos.emplace_back(registro[1], registro[2], registro[0]);
                enRegistro = 0;
            }
        }
    }
    if (lector.error() || enRegistro != 0) {
        r.incompleto = true;
        r.linea = enRegistro != 0 ? lineaRegistro : lector.numero();
    }
    return r;
}
