/*
 * Turns a table cell into the vertex field behind it, for reading and for writing. The column
 * number indexes kColumnas for heading and decimals and selects the member in campo, so both must
 * keep the same order. Reads work on a copy of the vertex, while writes and deletions go through
 * Rasante's own operator[], borra and libera, which drop the curve kind cached for elevation
 * queries.
 */
#include "models/rasante_serializable.h"

#include "platform/texto.h"

namespace ejes {

namespace {

struct Columna {
    const char* nombre;
    int decimales;
};
constexpr Columna kColumnas[RasanteSerializable::NUM_COLUMNAS] = {{"P.K.", 3},     {"Cota", 3},   {"Kv", 3},
                                                                  {"Tangente", 3}, {"Flecha", 3}, {"Pendiente", 8}};

double* campo(vrasante_t& v, int columna) {
    switch (columna) {
    case 0: return &v.pk;
    case 1: return &v.cota;
    case 2: return &v.kv;
    case 3: return &v.tangente;
    case 4: return &v.flecha;
    case 5: return &v.pendiente;
    default: return nullptr;
    }
}

}  // namespace

int RasanteSerializable::decimales(int columna) {
    return columna >= 0 && columna < NUM_COLUMNAS ? kColumnas[columna].decimales : 3;
}

void RasanteSerializable::getDimensiones(int& filas, int& columnas) {
    filas = getNumElementos();
    columnas = NUM_COLUMNAS;
}

void RasanteSerializable::describeColumna(int columna, std::string& nombre, int& tipo, std::string&) {
    if (columna < 0 || columna >= NUM_COLUMNAS)
        return;
    nombre = kColumnas[columna].nombre;
    tipo = Serializable::REAL;
}

void RasanteSerializable::setValor(int fila, int columna, const std::string& texto) {
    // The column is checked before the row, so a bad column throws even when the row is outside
    // too.
    if (columna < 0 || columna >= NUM_COLUMNAS)
        throw "Columna invalida en RasanteSerializable::setValor";
    if (fila < 0 || fila >= getNumElementos())
        return;
    *campo((*this)[fila], columna) = leeValorReal(texto);
}

std::string RasanteSerializable::getValor(int fila, int columna) {
    double valor = 0.0;
    if (columna >= 0 && columna < NUM_COLUMNAS && fila >= 0 && fila < getNumElementos()) {
        // campo needs a modifiable vertex, and taking it from (*this)[fila] would discard the
        // cached curve kind on a mere read.
        vrasante_t v = getElemento(fila);
        valor = *campo(v, columna);
    }
    return plataforma::formatea("%0.*lf", decimales(columna), valor);
}

void RasanteSerializable::borraFila(int fila) {
    if (fila >= 0 && fila < getNumElementos())
        borra(fila);
}

void RasanteSerializable::borraTodo() { libera(); }

}  // namespace ejes
