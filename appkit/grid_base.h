#pragma once
// The grid every editor table derives from, and a small read-only table of
// text rows. Rows are selected whole, and every change of cursor, cell value
// or row selection reaches the parent window as an EventoCambio:
//   kind 0, the new row, at once, when the cursor is about to move;
//   kind 1, the edited row, queued, when an edited value was taken (so the
//           parent sees it after the grid finished its own handling);
//   kind 3, value 0, at once, 10 ms after the last of a burst of selection
//           changes (one event per burst).
// The cursor's row is scrolled into view whenever the cursor moves.
// Clicks: Shift adds the rows from the anchor to the clicked row (the anchor
// is the earliest selected row still selected, else the cursor's row); Ctrl
// adds the clicked row; a plain click clears the selection and moves the
// cursor; a click on a label does nothing.

#include <wx/grid.h>
#include <wx/timer.h>

#include <map>
#include <utility>
#include <vector>

// The editor of a numeric cell, right-aligned. It takes every character the
// user types, a letter too: the typed text reaches the cell as it was
// written, and the table's owner reads it (plataforma::leeNumeroTecleado)
// and refuses, with its message, what is not one number. A filter that
// dropped a mistyped letter would turn "6a49" into another number.
class EditorCeldaNumero : public wxGridCellTextEditor {
public:
    void Create(wxWindow* padre, wxWindowID id, wxEvtHandler* manejador) override;
    wxGridCellEditor* Clone() const override { return new EditorCeldaNumero; }
};

class GridBase : public wxGrid {
public:
    GridBase(wxWindow* padre, int id, const wxPoint& posicion = wxDefaultPosition, const wxSize& tamano = wxDefaultSize,
             long estilo = wxWANTS_CHARS, const wxString& nombre = wxGridNameStr);
    ~GridBase() override;

    // An EventoCambio of this grid's id to its parent: processed at once, or
    // queued for a later pass of the event loop.
    void enviaCambio(int tipo, int valor, bool inmediato);
    // Kind 1 for the cursor's row, at once; nothing inside a batch update.
    void enviaCambioFilaCursor();

    // Whether a selection that settles inside a batch update (BeginBatch) is
    // reported; true unless the owner turns it off (the grade-line table
    // reports only settled selections outside its batches).
    void setAvisoEnLote(bool avisa) { avisoEnLote_ = avisa; }

    // The height that shows the column titles and `filas` rows whole.
    int altoParaFilas(int filas) const;

    // Makes a column numeric: right-aligned, shown with the decimals, edited
    // with EditorCeldaNumero.
    void setColumnaNumerica(int columna, int decimales);

    // The row that anchors a Shift-click (see above); -1 with no cursor.
    int getFilaAncla();

protected:
    void OnClickCelda(wxGridEvent& evento);

private:
    void OnClickEtiqueta(wxGridEvent& evento);
    void OnSeleccionRango(wxGridRangeSelectEvent& evento);
    void OnCeldaCambiada(wxGridEvent& evento);
    void OnSeleccionCelda(wxGridEvent& evento);
    void OnTemporizador(wxTimerEvent& evento);
    void seleccionaFilas(int desde, int hasta);

    wxTimer temporizador_;
    std::vector<int> ordenSeleccion_;  // selected rows, earliest first
    bool seleccionando_ = false;       // our own row selection fires range events again
    bool avisoEnLote_ = true;
};

// For sorting row indexes from the highest to the lowest (as qsort wants it).
int comparaFilasDescendente(const int* a, const int* b);

// A read-only grid of text rows, its columns named by a tab-separated title
// text (empty pieces are dropped). A plain click selects the clicked row
// alone without moving the cursor.
class TablaTexto : public GridBase {
public:
    // With a null title the table keeps one empty column and row until
    // setTitulos.
    TablaTexto(wxWindow* padre, int id, const char* titulos);

    // Replaces all columns (and removes every row).
    void setTitulos(const char* titulos);
    // Appends one row from a tab-separated text. A count of values that
    // differs from the count of columns is logged; the row is added anyway,
    // filled from the left.
    void insertaDatos(const char* datos);

private:
    void OnClickTabla(wxGridEvent& evento);

    wxDECLARE_EVENT_TABLE();
};

// The cells of an editor's table: each cell shows its model's text, except
// the cells written since their row was last shown from the model (the entry
// rules' working copy, or what the user typed into a refused cell). Rows
// inserted or deleted move the written cells with their rows.
class TablaCeldasEscritas : public wxGridTableBase {
public:
    explicit TablaCeldasEscritas(int columnas) : columnas_(columnas) {}

    int GetNumberRows() override { return filas_; }
    int GetNumberCols() override { return columnas_; }
    wxString GetValue(int fila, int col) override;
    void SetValue(int fila, int col, const wxString& valor) override { escritos_[{fila, col}] = valor; }
    bool IsEmptyCell(int fila, int col) override { return GetValue(fila, col).empty(); }

    bool AppendRows(size_t n) override;
    bool InsertRows(size_t pos, size_t n) override;
    bool DeleteRows(size_t pos, size_t n) override;

    // The row shows the model again.
    void muestraDelModelo(int fila);

protected:
    // The model's text of a cell.
    virtual wxString delModelo(int fila, int col) const = 0;
    // Further marks a table keeps by cell: rows `p` to `p + k - 1` are
    // gone; rows from `desde` on move by `k`.
    virtual void quitaFilas(int /*p*/, int /*k*/) {}
    virtual void desplazaFilas(int /*desde*/, int /*k*/) {}

    int filas_ = 0;
    std::map<std::pair<int, int>, wxString> escritos_;

private:
    void desplaza(int desde, int k);
    void avisa(int tipo, int a, int b);

    int columnas_;
};
