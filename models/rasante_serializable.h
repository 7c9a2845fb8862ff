#pragma once
// The grade line as the kit's table: one row per vertex, six columns (P.K.,
// Cota, Kv, Tangente, Flecha, Pendiente). The grade-line editor owns its
// grade line as this object, so listings, export, search and the record
// toolbar see it through the table interface. Edits through the table store
// the number and derive nothing; the table's input controller keeps the
// grade line consistent.

#include "appbase/serializable.h"
#include "models/rasante.h"

#include <string>

namespace ejes {

class RasanteSerializable : public Rasante, public Serializable {
public:
    RasanteSerializable() = default;
    RasanteSerializable(const RasanteSerializable&) = default;
    RasanteSerializable& operator=(const RasanteSerializable& otra) {
        Rasante::operator=(otra);
        return *this;
    }
    RasanteSerializable& operator=(const Rasante& otra) {
        Rasante::operator=(otra);
        return *this;
    }
    ~RasanteSerializable() override = default;

    static constexpr int NUM_COLUMNAS = 6;
    // The decimals of each column's text.
    static int decimales(int columna);

    void getDimensiones(int& filas, int& columnas) override;
    void describeColumna(int columna, std::string& nombre, int& tipo, std::string& opciones) override;
    // A column outside 0 to 5 throws the text "Columna invalida en
    // RasanteSerializable::setValor"; a row outside the vertices changes nothing.
    void setValor(int fila, int columna, const std::string& texto) override;
    // A row outside the vertices gives the text of 0.
    std::string getValor(int fila, int columna) override;
    void borraFila(int fila) override;
    void borraTodo() override;
};

}  // namespace ejes
