/*
 * Answers the Serializable calls from rows of text held in memory. Cells written through setValor
 * are normalised in real columns, while rows added whole keep their text as given. Reads and
 * deletions are recorded in public members, so a test can see how the code under test used the
 * table.
 */
#pragma once
// A small in-memory table for the tests of the kit's table consumers.

#include "appbase/serializable.h"

#include <string>
#include <vector>

namespace pruebas {

struct ColumnaPrueba {
    std::string nombre;
    int tipo;
    int decimales;         // numeric columns
    std::string opciones;  // choice columns
};

class TablaPrueba : public Serializable {
public:
    explicit TablaPrueba(std::vector<ColumnaPrueba> columnas) : columnas_(std::move(columnas)) {}
    virtual ~TablaPrueba() = default;

    // The number of cells is not checked against the columns; reading a cell that a short row
    // lacks throws from at().
    void anadeFila(std::vector<std::string> celdas) { filas_.push_back(std::move(celdas)); }

    void getDimensiones(int& filas, int& columnas) override {
        filas = static_cast<int>(filas_.size());
        columnas = static_cast<int>(columnas_.size());
    }
    // opciones is written for choice columns only; for other types the caller's string keeps its
    // old content.
    void describeColumna(int c, std::string& nombre, int& tipo, std::string& opciones) override {
        const auto& col = columnas_.at(static_cast<size_t>(c));
        nombre = col.nombre;
        tipo = col.tipo;
        if (tipo == OPCION)
            opciones = col.opciones;
    }
    // In a real column the text is read as a number and rewritten with the column's decimals:
    // "12.5" with 3 decimals is stored as "12.500".
    void setValor(int r, int c, const std::string& texto) override {
        const auto& col = columnas_.at(static_cast<size_t>(c));
        filas_.at(static_cast<size_t>(r)).at(static_cast<size_t>(c)) = col.tipo == REAL
                                                                           ? formateaValorReal(leeValorReal(texto),
                                                                                               col.decimales)
                                                                           : texto;
    }
    std::string getValor(int r, int c) override {
        ++lecturas;
        return filas_.at(static_cast<size_t>(r)).at(static_cast<size_t>(c));
    }
    void borraFila(int r) override {
        // Recorded before the range check, so a request for a row that does not exist shows up as
        // well.
        borradas.push_back(r);
        if (r >= 0 && static_cast<size_t>(r) < filas_.size())
            filas_.erase(filas_.begin() + r);
    }
    // Removes the rows but keeps the columns, and adds nothing to borradas.
    void borraTodo() override { filas_.clear(); }

    // Number of getValor calls so far.
    int lecturas = 0;
    std::vector<int> borradas;

private:
    std::vector<ColumnaPrueba> columnas_;
    std::vector<std::vector<std::string>> filas_;
};

// The axis listing of the worked example: "Tipo" (choice) and "P.K." (real).
inline TablaPrueba tablaEje() {
    // The options of a choice column are joined by line ends.
    TablaPrueba t({{"Tipo", Serializable::OPCION, 0, "Recta\nCurva\nClotoide"}, {"P.K.", Serializable::REAL, 3, ""}});
    t.anadeFila({"Recta", "0.000"});
    t.anadeFila({"Curva", "125.400"});
    return t;
}

}  // namespace pruebas
