#pragma once
// How rows of the cant table are typed in, one row at a time.
//
// An edit buffer holds the current row's P.K., left and right cross-fall as
// the table shows them, plus what has been typed and not yet stored. Cells
// are filled in the order P.K., left, right; the stations stay strictly
// increasing; entering the right value of the last row stores it and adds
// the next row, 1.0 m further with the same cross-falls.
//
// The rules never touch a window: they drive their view (the cant grid)
// through the ten pure virtual operations below. Each muestra* of a cell
// writes the text into that cell of the current row and moves the cursor
// onto it.

#include <string>

namespace ejes {
class Peralte;
}

class EntradaPeralte {
public:
    EntradaPeralte() = default;
    virtual ~EntradaPeralte() = default;
    EntradaPeralte(const EntradaPeralte&) = delete;
    EntradaPeralte& operator=(const EntradaPeralte&) = delete;

    // --- the view -------------------------------------------------------------
    virtual void muestraPK(bool editable, const std::string& texto) = 0;
    virtual void muestraIzquierdo(bool editable, const std::string& texto) = 0;
    virtual void muestraDerecho(bool editable, const std::string& texto) = 0;
    // Inserts an empty view row at that index.
    virtual void insertaFilaGrid(int fila) = 0;
    // Moves the cursor to the row, keeping the column.
    virtual void situaFila(int fila) = 0;
    // Appends a view row, marked as provisional.
    virtual void anadeFilaGrid() = 0;
    // Rewrites the three cells of the row from the table.
    virtual void actualizaFila(int fila) = 0;
    virtual void borraFilaGrid(int fila) = 0;
    // Shows the (untranslated) text to the user and waits.
    virtual void muestraError(const std::string& texto) = 0;
    // Tells the owner that the table changed.
    virtual void notificaCambio() = 0;

    // --- rows -------------------------------------------------------------------
    // Attaches the table (not owned). An empty table gets its first row, P.K.
    // 0.0 with both sides 0.0, at once.
    void setTabla(ejes::Peralte* tabla);
    ejes::Peralte* getTabla() const { return tabla_; }
    // Makes the row current and loads its values into the buffer; a row that
    // does not exist changes nothing.
    void seleccionaFila(int fila);
    // The row that follows the last one: 1.0 m beyond the buffer's P.K., with
    // the buffer's cross-falls; it becomes current.
    void anadeFila();
    // A row before `fila`: 1.0 m before the first row, or halfway between the
    // previous row and this one with the values the table gives there.
    void insertaFila(int fila);
    // Removes the row from the table (the view row is the caller's); the same
    // row, or the new last one, becomes current.
    void borraFila(int fila);
    // Rewrites the current row's cells from the buffer, right, left then P.K.
    // (so the cursor ends on the P.K.); bits 2, 1, 0 of `flags` make the
    // right, left and P.K. cell editable.
    void muestraFila(unsigned flags);

    // --- typed texts (false: refused) -------------------------------------------
    bool entraPK(const std::string& texto);
    bool entraIzquierdo(const std::string& texto);
    bool entraDerecho(const std::string& texto);
    // The order check of a P.K. for the current row, with its messages.
    bool compruebaPK(double pk);

    // The buffer as the cells show it ("%0.3lf").
    std::string textoPK() const;
    std::string textoIzquierdo() const;
    std::string textoDerecho() const;

    int getFila() const { return fila_; }
    double getPK() const { return pk_; }
    double getIzquierdo() const { return izquierdo_; }
    double getDerecho() const { return derecho_; }

    static const char* const MSG_MAYOR_ANTERIOR;
    static const char* const MSG_MENOR_SIGUIENTE;
    static const char* const MSG_INTERMEDIO;
    static const char* const MSG_PK_OCUPADO;
    static const char* const MSG_NUMERO;

protected:
    int numFilas() const;
    // Writes the buffer into the table at the current row; false (with its
    // message) when another row already holds that station.
    bool guardaFila();

private:
    // Whether the typed text differs from the value as the cell shows it:
    // 0 when it does not; 1 when it does, `valor` receiving its number (a
    // decimal comma reads as a point, an empty cell as 0); -1, with the
    // message, when it is not one number.
    int leeCambio(const std::string& texto, double actual, double& valor);

    double pk_ = 0.0;
    double izquierdo_ = 0.0;
    double derecho_ = 0.0;
    ejes::Peralte* tabla_ = nullptr;
    int fila_ = 0;
};
