#pragma once
// The editing pane of one axis document: the record toolbar above the axis
// table. It carries the axis-wide commands (open, save as, insert, delete,
// invert, shift the stations, parallel, join straights, tangency report),
// keeps the document's modified flag and tells its parent (the axis window)
// through EventoCambio events whenever the axis changed.

#include <wx/panel.h>
#include <wx/string.h>

class BarraBotones;
class EjeGrid;
class Eje;
class EventoBuscar;
class EventoCambio;

class EjePanel : public wxPanel {
public:
    // Command ids of the panel (the toolkit's stock ids for open, save as,
    // insert and delete).
    enum {
        ID_NADA = 6001,
        ID_INVERTIR = 6002,
        ID_DESPLAZAR_PK = 6003,
        ID_PARALELA = 6004,
        ID_OPTIMIZAR = 6005,
        ID_TANGENCIAS = 6006,
        ID_NADA2 = 6007,
        ID_GRID = 5999,
        ID_BARRA = 6000,
    };

    EjePanel(wxWindow* parent, int id);

    // The axis (not owned; an ejes::EjeSerializable gives the toolbar its
    // table) loaded into the grid; the document counts as unchanged.
    void setEje(Eje* eje);
    Eje* getEje() const { return eje; }

    // Reads the file into the axis. A file that gives no vertex leaves the
    // axis as it was and answers false, with the reason in `error`.
    bool abreFichero(const wxString& ruta, wxString* error = nullptr);
    // Writes the axis; only a complete write clears the modified flag.
    bool guardaFichero(const wxString& ruta);

    // The axis commands, also reachable from the axis window's menus.
    void invierteEje();
    void desplazaPK();
    void paralela();
    void aplicaParalela(double desplazamiento);
    void optimiza();
    void compruebaTangencias();
    void nuevoEje();
    void borraFilasSeleccionadas();
    // The context menu of a tree node: a vertex row, or -1 for the whole axis.
    void menuContextual(int fila);

    bool estaModificado() const { return modificado; }
    void setModificado(bool m) { modificado = m; }
    const wxString& getFichero() const { return fichero; }
    void setFichero(const wxString& f) { fichero = f; }
    EjeGrid* getGrid() const { return grid; }
    BarraBotones* getBarra() const { return barra; }

private:
    void enviaCambio(int tipo = 0, bool marca = false);
    void OnAbrir(wxCommandEvent& evento);
    void OnGuardarComo(wxCommandEvent& evento);
    void OnInsertar(wxCommandEvent& evento);
    void OnBorrar(wxCommandEvent& evento);
    void OnComando(wxCommandEvent& evento);
    void OnBuscar(EventoBuscar& evento);
    void OnCambio(EventoCambio& evento);

    bool modificado = false;
    wxString fichero;
    EjeGrid* grid = nullptr;
    BarraBotones* barra = nullptr;
    Eje* eje = nullptr;
    wxString titulo;

    wxDECLARE_EVENT_TABLE();
};
