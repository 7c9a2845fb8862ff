/*
 * Holds the helpers that serve any table through its interface: the two counts, the text form of
 * real numbers and the deletion of several rows.
 */
#include "appkit/base/serializable.h"

#include "platform/texto.h"

#include <algorithm>
#include <cmath>

int Serializable::getNumFilas() {
    int filas = 0, columnas = 0;
    getDimensiones(filas, columnas);
    return filas;
}

int Serializable::getNumColumnas() {
    int filas = 0, columnas = 0;
    getDimensiones(filas, columnas);
    return columnas;
}

double leeValorReal(const std::string& texto) {
    const double valor = plataforma::prefijoReal(texto.c_str());
    // An infinity or a NaN counts as 0.
    return std::isfinite(valor) ? valor : 0.0;
}

std::string formateaValorReal(double valor, int decimales) {
    return plataforma::formatea("%0.*lf", std::clamp(decimales, 0, 30), valor);
}

void borraFilasSeleccionadas(Serializable& tabla, std::vector<int> filas) {
    std::sort(filas.begin(), filas.end());
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    int borradas = 0;
    for (int fila : filas) {
        if (fila < 0)
            continue;  // no such row: nothing was deleted, so later positions stay
        // Each deletion moves the later rows up by one: 5, 2, 2 becomes the sorted list 2, 5, and
        // the calls are borraFila(2) and borraFila(4).
        tabla.borraFila(fila - borradas);
        ++borradas;
    }
}
