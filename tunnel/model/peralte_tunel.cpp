/*
 * Loads a cant table from a text file and gives the cant of both sides at a chainage,
 * interpolating between rows. lee keeps the rows in file order and getPeralte searches them in
 * neighbouring pairs, so the table has to run by increasing chainage.
 */
#include "tunnel/model/peralte_tunel.h"

#include "platform/lectura.h"
#include "roadlib/configuracion.h"
#include "tunnel/comun/entorno.h"
#include "tunnel/comun/palabras.h"

#include <cmath>
#include <cstdlib>

namespace galerix {

namespace {

double leeBombeo() { return RealConf("Eje", "PeralteBombeo", 2.0, 0.0, 0.0).getValor(); }

double interpola(double x0, double y0, double x1, double y1, double x) {
    if (x1 == x0)
        return (y0 + y1) / 2.0;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

}  // namespace

Peralte::Peralte() : bombeo(leeBombeo()) {}

int Peralte::lee(const std::string& ruta, Aviso& motivo) {
    // Read again before the file is opened, so the crown value is renewed even when the opening
    // fails and the old rows stay.
    bombeo = leeBombeo();
    FILE* f = entorno().abreLectura(ruta, motivo);
    if (!f)
        return 0;
    filas.clear();
    {
        // The inner block ends the reader's life before the file under it is closed.
        lectura::LectorLineas lector(f, 4096, lectura::Exceso::DESCARTA);
        std::string linea;
        while (lector.siguiente(linea)) {
            std::string_view t[3];
            const int n = primerosTokens(linea, " ", t, 3);
            asigper_t fila;
            if (n < 2 || !leeNumeroToken(t[0], fila.pk))
                continue;
            // Only the first letter counts and no third token is needed: a crown value of 2 gives
            // -2 on both sides.
            if (t[1][0] == 'B' || t[1][0] == 'b') {
                fila.izquierdo = fila.derecho = -bombeo;
            } else if (n < 3 || !leeNumeroToken(t[1], fila.izquierdo) || !leeNumeroToken(t[2], fila.derecho)) {
                continue;
            }
            filas.push_back(fila);
        }
    }
    entorno().cierra(f);
    return getNumFilas();
}

int Peralte::getPeralte(double pk, double* izquierdo, double* derecho) const {
    if (filas.empty())
        return 0;
    // A negative chainage does not take the first row's values; it is found only between two rows.
    if (pk >= 0.0 && pk <= filas[0].pk) {
        *izquierdo = filas[0].izquierdo;
        *derecho = filas[0].derecho;
        return 1;
    }
    for (size_t i = 1; i < filas.size(); ++i) {
        const asigper_t& a = filas[i - 1];
        const asigper_t& b = filas[i];
        // The first pair holding the chainage wins: with rows at 0, 10 and 10, chainage 10 gives
        // the values of the earlier row at 10.
        if (a.pk <= pk && pk <= b.pk) {
            *izquierdo = interpola(a.pk, a.izquierdo, b.pk, b.izquierdo, pk);
            *derecho = interpola(a.pk, a.derecho, b.pk, b.derecho, pk);
            return 1;
        }
    }
    return 0;
}

}  // namespace galerix
