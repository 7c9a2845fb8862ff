#include "appbase/serializable.h"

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
    return std::isfinite(valor) ? valor : 0.0;
}

std::string formateaValorReal(double valor, int decimales) {
    std::string t = plataforma::formatea("%0.*lf", std::clamp(decimales, 0, 30), valor);
    // A value that rounds to zero shows no sign: a point computed on the X
    // axis (a cosine of 100 gon, -6e-15) reads "0.000", not "-0.000".
    if (t[0] == '-' && t.find_first_not_of("0.", 1) == std::string::npos)
        t.erase(0, 1);
    return t;
}

void borraFilasSeleccionadas(Serializable& tabla, std::vector<int> filas) {
    std::sort(filas.begin(), filas.end());
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    int borradas = 0;
    for (int fila : filas) {
        if (fila < 0)
            continue;  // no such row: nothing was deleted, so later positions stay
        tabla.borraFila(fila - borradas);
        ++borradas;
    }
}
