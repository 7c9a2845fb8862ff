#include "appkit/base/serializable.h"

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
