#pragma once
// The cant table's grid: three columns (P.K. with 3 decimals, left and right
// cross-fall with 4), one row per entry. Every typed cell goes to the entry
// rules, which drive the grid back through their view operations. A row
// that the rules add after the last one stays provisional until its right
// value is entered: moving to an earlier row drops it again.

#include "appkit/grid_base.h"
#include "editors/superelevation/nucleo/entrada_peralte.h"

class TablaPeralteGrid;

// The cells are read from the table whenever they are painted, so a table of
// a hundred thousand rows loads at once; only the cells that the rules write
// for the row being edited are held as texts.
class PeralteGrid : public GridBase, public EntradaPeralte {
public:
    static constexpr const char* MSG_COLUMNA = "Número de culumna invalido en PeralteGrid::cambioDatos";

    PeralteGrid(wxWindow* parent, int id);
    ~PeralteGrid() override;

    // Shows the table (an empty one gets its first row, P.K. 0.0); row 0 is
    // current and no row is provisional. The grid reads the table whenever it
    // paints: the table must outlive the grid, or be replaced first.
    virtual void setPeralte(ejes::Peralte* tabla);

    void muestraPK(bool editable, const std::string& texto) override;
    void muestraIzquierdo(bool editable, const std::string& texto) override;
    void muestraDerecho(bool editable, const std::string& texto) override;
    void insertaFilaGrid(int fila) override;
    void situaFila(int fila) override;
    void anadeFilaGrid() override;
    void actualizaFila(int fila) override;
    void borraFilaGrid(int fila) override;
    void muestraError(const std::string& texto) override;
    void notificaCambio() override;

    // The typed cell under the grid cursor to the rules' entry of its column;
    // a call that arrives while another cant grid's runs does nothing. A
    // column other than 0 to 2 throws MSG_COLUMNA.
    void cambioDatos(wxGridEvent& evento);
    void seleccionaCelda(wxGridEvent& evento);
    void teclaPulsada(wxKeyEvent& evento);

    // Whether the last row was added by the grid and may still be dropped.
    bool esProvisional() const { return provisional_; }

private:
    void muestraCelda(int columna, bool editable, const std::string& texto);
    void OnCambioCelda(wxGridEvent& evento);

    bool provisional_ = false;
    // Some cell was made read-only since the rows were last made anew.
    bool soloLectura_ = false;
    bool cambioRecibido_ = false;        // a cell change arrived since Return was pressed
    TablaPeralteGrid* tabla_ = nullptr;  // owned by the grid

    wxDECLARE_EVENT_TABLE();
};
