/*
 * Presents an axis as a grid of text cells, one row per vertex. A fixed table supplies each
 * column's heading, kind and decimals; reading goes through textoCeldaEje, which also serves a
 * plain Eje, while writing turns the text into a number and stores it straight in the vertex. The
 * column numbers are shared by that table, the switch in setValor and the value array in
 * textoCeldaEje, so a column moved in one must move in all three.
 */
#include "models/eje_serializable.h"

namespace ejes {

namespace {

struct Columna {
    const char* nombre;
    int tipo;
    int decimales;
};

constexpr Columna kColumnas[EjeSerializable::NUM_COLUMNAS] = {
    {"Tipo", Serializable::OPCION, 0},   {"P.K.", Serializable::REAL, 3},     {"Coord. X", Serializable::REAL, 3},
    {"Coord. Y", Serializable::REAL, 3}, {"Azimut", Serializable::REAL, 6},   {"Parámetro", Serializable::REAL, 3},
    {"Radio", Serializable::REAL, 3},    {"Longitud", Serializable::REAL, 3},
};

}  // namespace

const char* nombreTipoVertice(int tipo) {
    switch (tipo) {
    case 0: return "Recta";
    case 1: return "Curva";
    case 2: return "Clotoide";
    default: return "???";
    }
}

void EjeSerializable::getDimensiones(int& filas, int& columnas) {
    filas = getNumElementos();
    columnas = NUM_COLUMNAS;
}

void EjeSerializable::describeColumna(int columna, std::string& nombre, int& tipo, std::string& opciones) {
    if (columna < 0 || columna >= NUM_COLUMNAS)
        return;
    nombre = kColumnas[columna].nombre;
    tipo = kColumnas[columna].tipo;
    // The options are separated by line breaks and follow the codes 0, 1 and 2 of
    // nombreTipoVertice; for the other columns opciones keeps what the caller had in it.
    if (columna == 0)
        opciones = "Recta\nCurva\nClotoide";
}

void EjeSerializable::setValor(int fila, int columna, const std::string& texto) {
    // The lowest column accepted is 1, not 0: a typed text never changes a vertex's type.
    if (fila < 0 || fila >= getNumElementos() || columna < 1 || columna >= NUM_COLUMNAS)
        return;
    const double v = leeValorReal(texto);
    VerticeEje& vt = (*this)[fila];
    switch (columna) {
    case 1: vt.PK = v; break;
    case 2: vt.X = v; break;
    case 3: vt.Y = v; break;
    case 4: vt.azimut = v; break;
    case 5: vt.parametro = v; break;
    case 6: vt.radio = v; break;
    case 7: vt.longitud = v; break;
    default: break;
    }
}

std::string textoCeldaEje(const Eje& eje, int fila, int columna) {
    if (fila < 0 || fila >= eje.getNumElementos() || columna < 0 || columna >= EjeSerializable::NUM_COLUMNAS)
        return std::string();
    const VerticeEje& vt = eje[fila];
    if (columna == 0)
        return fila == eje.getNumElementos() - 1 ? std::string() : std::string(nombreTipoVertice(vt.tipo));
    // The leading 0.0 only holds the place of the type column, answered above, so that columna
    // indexes the array directly.
    const double valores[EjeSerializable::NUM_COLUMNAS] = {0.0,       vt.PK,        vt.X,     vt.Y,
                                                           vt.azimut, vt.parametro, vt.radio, vt.longitud};
    return formateaValorReal(valores[columna], kColumnas[columna].decimales);
}

std::string EjeSerializable::getValor(int fila, int columna) { return textoCeldaEje(*this, fila, columna); }

void EjeSerializable::borraFila(int fila) {
    if (fila < 0 || fila >= getNumElementos())
        return;
    borra(fila);
}

void EjeSerializable::borraTodo() { libera(); }

}  // namespace ejes
