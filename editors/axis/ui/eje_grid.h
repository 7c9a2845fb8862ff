#pragma once
// The axis table: one row per vertex, eight columns (type, P.K., X, Y,
// azimuth, parameter, radius, length). Every edited cell goes to the input
// controller's setter of its column; the controller drives the grid back
// through its view operations (cell texts, read-only states, the cursor).

#include "appkit/grid_base.h"
#include "editors/axis/nucleo/entrada_eje.h"

class TablaEje;

// The cells are read from the axis itself when shown (a virtual table), so
// an axis of a hundred thousand vertices loads at once; only the cells that
// the controller writes (the row being edited) are held as texts.
class EjeGrid : public GridBase, public EntradaEje {
public:
    EjeGrid(wxWindow* parent, int id);
    ~EjeGrid() override;

    // Loads an axis (an empty one gets its first, zero vertex). The grid
    // reads the axis whenever it paints: the axis must outlive the grid, or
    // be replaced (null lets go of it) first.
    virtual void setEje(Eje* eje);

    void muestraTipo(int ignorado, const std::string& texto) override;
    void muestraPK(bool editable, const std::string& texto) override;
    void muestraX(bool editable, const std::string& texto) override;
    void muestraY(bool editable, const std::string& texto) override;
    void muestraAzimut(bool editable, const std::string& texto) override;
    void muestraRadio(bool editable, const std::string& texto) override;
    void muestraParametro(bool editable, const std::string& texto) override;
    void muestraLongitud(bool editable, const std::string& texto) override;
    void insertaFilaVista(int fila) override;
    void seleccionaFila(int fila) override;
    void anadeFilaVista() override;
    void muestraFila(int fila) override;
    void muestraFilas(int desde, int hasta) override;
    void borraFilaVista(int fila) override;
    void muestraMensaje(const std::string& texto) override;
    void notificaCambio() override;

    // The edited cell of the current row to the setter of its column; a
    // call that arrives while another runs does nothing.
    void cambioDatos(wxGridEvent& evento);

private:
    void muestraCelda(int columna, bool editable, const std::string& texto);
    void OnCambioCelda(wxGridEvent& evento);
    void OnSeleccionCelda(wxGridEvent& evento);
    void OnTecla(wxKeyEvent& evento);

    bool cambioRecibido_ = false;  // a cell change arrived since Return was pressed
    TablaEje* tabla_ = nullptr;    // owned by the grid

    wxDECLARE_EVENT_TABLE();
};
