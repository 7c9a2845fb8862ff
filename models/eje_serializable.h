#pragma once
// The axis as the kit's table: one row per vertex, eight columns (type,
// station, X, Y, azimuth, parameter, radius, length). The axis editor owns
// its axis as this object, so listings, export, search and the record
// toolbar see it through the table interface. Edits through the table store
// the number and recompute nothing; the table's input controller keeps the
// axis consistent.

#include "appbase/serializable.h"
#include "roadlib/eje.h"

#include <string>

namespace ejes {

// The type names of the axis table: "Recta", "Curva", "Clotoide"; "???" for
// any other type.
const char* nombreTipoVertice(int tipo);

// The text of a cell of the axis table for any axis: column 0 the type name
// (empty on the last row), columns 1 to 7 the value with the column's
// decimals; empty outside the table.
std::string textoCeldaEje(const Eje& eje, int fila, int columna);

class EjeSerializable : public Eje, public Serializable {
public:
    EjeSerializable() = default;
    EjeSerializable(const EjeSerializable&) = default;
    EjeSerializable& operator=(const EjeSerializable&) = default;
    EjeSerializable& operator=(const Eje& eje) {
        Eje::operator=(eje);
        return *this;
    }
    ~EjeSerializable() override = default;

    static constexpr int NUM_COLUMNAS = 8;

    void getDimensiones(int& filas, int& columnas) override;
    void describeColumna(int columna, std::string& nombre, int& tipo, std::string& opciones) override;
    void setValor(int fila, int columna, const std::string& texto) override;
    std::string getValor(int fila, int columna) override;
    void borraFila(int fila) override;
    void borraTodo() override;
};

}  // namespace ejes
