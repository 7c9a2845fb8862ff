#pragma once
// The grade-line table: one row per vertex, six columns (P.K., Cota, Kv,
// Tangente, Flecha, Pendiente). Every edited cell goes to the input
// controller's edit of its column; the controller drives the grid back
// through its thirteen view operations (cell texts, read-only and refused
// states, rows, the cursor, messages and change notices).
//
// The cells are read from the grade line when shown (a virtual table), so a
// grade line of a hundred thousand vertices loads at once: the grid holds
// only the cells the controller or the user wrote since their row was last
// shown from the grade line, and the cells painted as refused or read-only.
// Inside a batch of updates (BeginBatch) the controller's cursor moves are
// kept as the grid's row for its cell operations, not made on screen.

#include "appkit/grid_base.h"
#include "editors/gradeline/nucleo/entrada_rasante.h"

class TablaRasante;

class RasanteGrid : public GridBase, public EntradaRasante {
public:
    RasanteGrid(wxWindow* parent, int id);
    ~RasanteGrid() override;

    // Loads a grade line (an empty one gets a first, zero vertex) and checks
    // its curves. The grid reads the grade line whenever it paints: it must
    // outlive the grid, or be replaced (null lets go of it) first.
    void cargaRasante(Rasante* rasante);

    void muestraPK(bool editable, const std::string& texto) override;
    void muestraCota(bool editable, const std::string& texto) override;
    void muestraKv(bool valido, const std::string& texto) override;
    void muestraTangente(bool valido, const std::string& texto) override;
    void muestraFlecha(bool valido, const std::string& texto) override;
    void muestraPendiente(bool ignorado, const std::string& texto) override;
    void insertaFila(int fila) override;
    void seleccionaFila(int fila) override;
    void anadeFila() override;
    void rellenaFila(int fila) override;
    void borraFila(int fila) override;
    void muestraMensaje(const std::string& texto) override;
    void notificaCambio() override;

    // The edited cell of the current row to the controller's edit of its
    // column; a call that arrives while another runs does nothing.
    void cambioDatos(wxGridEvent& evento);

    // Whether a curve cell is painted as refused (red).
    bool esCeldaRefusada(int fila, int columna) const;
    // How many cells the grid holds apart from the grade line.
    size_t celdasGuardadas() const;

    static const wxColour COLOR_VALIDO;
    static const wxColour COLOR_REFUSADO;

private:
    int filaVista() const;
    void muestraCelda(int columna, bool estado, const std::string& texto);
    void pideCursor(int fila, int columna);
    void OnCambioCelda(wxGridEvent& evento);
    void OnSeleccionCelda(wxGridEvent& evento);
    void OnTecla(wxKeyEvent& evento);

    TablaRasante* tabla_ = nullptr;  // owned by the grid
    int filaVista_ = 0;              // the row the controller's cell operations write to
    bool cambioRecibido_ = false;    // a cell change arrived since Return was pressed

    wxDECLARE_EVENT_TABLE();
};
