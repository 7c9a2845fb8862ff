#pragma once
// The table through which the kit sees an editor's model: rows and typed
// columns whose cells travel as text. Listings, export, search, the record
// toolbar and the grids work on any model only through it.
//
// Column kinds: 0 text, 1 real number (fixed decimals, '.' as decimal point),
// 2 boolean, 3 colour ("#RRGGBB"), 4 choice (one of the options, separated
// by '\n' in the order of the stored codes).

#include <string>

class Serializable {
public:
    enum TipoColumna { TEXTO = 0, REAL = 1, BOOLEANO = 2, COLOR = 3, OPCION = 4 };

    virtual void getDimensiones(int& filas, int& columnas) = 0;
    // Writes the options only for kind 4; otherwise leaves them as passed.
    virtual void describeColumna(int columna, std::string& nombre, int& tipo, std::string& opciones) = 0;
    virtual void setValor(int fila, int columna, const std::string& texto) = 0;
    virtual std::string getValor(int fila, int columna) = 0;
    // An index below 0 or not below the number of rows changes nothing.
    virtual void borraFila(int fila) = 0;
    virtual void borraTodo() = 0;

    int getNumFilas();
    int getNumColumnas();

protected:
    // Never destroyed through a pointer to this interface.
    ~Serializable() = default;
};
