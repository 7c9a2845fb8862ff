#pragma once
// The table pane of a superelevation document: the record toolbar above the
// cant grid, with the file, row and whole-table commands, the popup menus,
// and the document's modified flag. It tells its parent (the document
// window) of every change through EventoCambio events with its own id.

#include <wx/panel.h>
#include <wx/string.h>

#include <vector>

class BarraBotones;
class EventoBuscar;
class EventoCambio;
class PeralteGrid;
class wxMenu;
namespace ejes {
class Peralte;
}

class PeraltePanel : public wxPanel {
public:
    enum { ID_GRID = 5999, ID_BARRA = 6000, ID_INSERTAR = 6001, ID_INVERTIR = 6003, ID_DESPLAZAR_PK = 6004 };

    PeraltePanel(wxWindow* parent, int id);

    // Shows the table (not owned) in the grid; the document counts as unchanged.
    void setPeralte(ejes::Peralte* tabla);
    ejes::Peralte* getPeralte() const { return tabla_; }
    BarraBotones* getBarraBotones() const { return barra_; }
    PeralteGrid* getGrid() const { return grid_; }

    // Reads the file in place of the table. A file that cannot be read is
    // reported with its reason, and the table, the file name and the
    // modified flag stay as they were; false then.
    bool abreFichero(const wxString& ruta);
    // Writes the table (without a provisional last row). A failed write is
    // reported with its reason, and the file name and the modified flag stay
    // as they were; false then.
    bool guardaFichero(const wxString& ruta);

    void anadePeralte();
    void editaPeralte(int fila);
    void borraFila(int fila);
    // The rows as they are now (an empty list: the cursor row).
    void borraFilas(std::vector<int> filas);
    void borraTodo();
    void inviertePeraltes();
    void desplazaPK();

    // The popup menu of a row (-1: of the whole table), as muestraMenu shows it.
    wxMenu* creaMenu(int fila);
    void muestraMenu(int fila, const wxPoint& posicionPantalla);

    bool estaModificado() const { return modificado_; }
    void setModificado(bool m) { modificado_ = m; }
    const wxString& getFichero() const { return fichero_; }

private:
    // A change notice of the panel's own, processed at once by the parent.
    void enviaCambio(int tipo, bool marca);
    void OnAbrir(wxCommandEvent& evento);
    void OnGuardarComo(wxCommandEvent& evento);
    void OnAnadir(wxCommandEvent& evento);
    void OnEditar(wxCommandEvent& evento);
    void OnBorrar(wxCommandEvent& evento);
    void OnInsertar(wxCommandEvent& evento);
    void OnInvertir(wxCommandEvent& evento);
    void OnDesplazarPK(wxCommandEvent& evento);
    void OnBuscar(EventoBuscar& evento);
    void OnCambio(EventoCambio& evento);

    bool modificado_ = false;
    wxString fichero_;
    BarraBotones* barra_ = nullptr;
    PeralteGrid* grid_ = nullptr;
    ejes::Peralte* tabla_ = nullptr;
    wxString titulo_;

    wxDECLARE_EVENT_TABLE();
};
