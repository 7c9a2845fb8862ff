#pragma once
// The table through which the kit sees an editor's model: rows and typed
// columns whose cells travel as text. Listings, export, search, the record
// toolbar and the grids work on any model only through it.
//
// Column kinds: 0 text, 1 real number (fixed decimals, '.' as decimal point),
// 2 boolean, 3 colour ("#RRGGBB"), 4 choice (one of the options, separated
// by '\n' in the order of the stored codes).

#include <string>
#include <vector>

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

// Helpers that keep the text form of numeric cells the same in every model.

// The number of a numeric cell's text: the longest leading part that reads as
// a number, as C's strtod takes it ('.' as decimal point whatever the
// locale); 0 when there is none or when it is not finite ("inf", "nan").
double leeValorReal(const std::string& texto);

// A numeric cell's text: fixed point with exactly `decimales` decimals ("%0.3lf"),
// without the sign of a value that rounds to zero.
std::string formateaValorReal(double valor, int decimales);

// Deletes the given rows of a table: in ascending order, each named by its
// position after the earlier deletions (rows 1, 3, 4 are deleted as 1, 2, 2).
// Repeated indexes are deleted once.
void borraFilasSeleccionadas(Serializable& tabla, std::vector<int> filas);
