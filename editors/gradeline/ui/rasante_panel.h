#pragma once
// The editing pane of one grade-line document: the record toolbar above the
// grade-line table. It owns the file name and the modified mark of the
// grade line (which the document window owns), carries the whole-line
// commands (open, save, shift the stations or the elevations, invert,
// delete rows, clear) and tells its parent through EventoCambio events
// whenever the grade line changed.
//
// Rules it keeps:
// - A file that cannot be read, or gives no vertex, leaves the grade line
//   and the file name as they were and says why.
// - Only a complete save clears the modified mark; a failed one says why and
//   leaves the previous file as it was.
// - The pending new last row (the copy the table adds after the last
//   confirmed row) is never written to a file.

#include <wx/panel.h>
#include <wx/string.h>

class BarraBotones;
class wxMenu;
class EventoBuscar;
class EventoCambio;
class RasanteGrid;
namespace ejes {
class RasanteSerializable;
}

class RasantePanel : public wxPanel {
public:
    enum {
        ID_GRID = 5999,
        ID_BARRA = 6000,
        ID_DESPLAZAR_PK = 6002,
        ID_DESPLAZAR_COTA = 6003,
    };

    RasantePanel(wxWindow* parent, int id);

    // The grade line (not owned) loaded into the table; the document counts
    // as unchanged.
    void cargaRasante(ejes::RasanteSerializable* rasante);
    ejes::RasanteSerializable* getRasante() const { return rasante; }

    // Reads the file into the grade line. On failure answers false, with
    // the reason in `error` when given, else shown in a message box.
    bool abreFichero(const wxString& fichero, wxString* error = nullptr);
    // Writes the grade line (without a pending new row). On failure answers
    // false, with the reason in `error` when given, else shown.
    bool guardaFichero(const wxString& fichero, wxString* error = nullptr);

    void insertaVertice(int fila);
    void borraVertice(int fila);
    // Deletes the vertices of the rows (from the last up); with none, the
    // vertex of the current row.
    void borraFilas(const wxArrayInt& filas);
    void borraTodo();
    // "Desplazar P.K.": asks the first station (the frame's menu opens it
    // without a parent, the context menu with the panel).
    void desplazaPKDialogo(wxWindow* padre = nullptr);
    void desplazaPK(double pkInicial);
    void desplazaCotaDialogo();
    void desplazaCota(double incremento);
    // Reverses the direction: the vertex at station pk goes to a + b - pk,
    // with a and b the first and last stations.
    void invierte();
    // The context menu of a tree node (-1 the whole grade line, else a
    // vertex), shown at a point of the screen.
    void muestraMenu(int valor, const wxPoint& pantalla);
    // That menu, built (a vertex node also takes the table's cursor to its row).
    wxMenu* creaMenu(int valor);

    bool estaModificado() const { return modificado; }
    void setModificado(bool m) { modificado = m; }
    const wxString& getFichero() const { return fichero; }
    RasanteGrid* getGrid() const { return grid; }
    BarraBotones* getBarra() const { return barra; }

private:
    void recarga();
    void enviaCambio(int tipo, bool marca = false);
    void avisa(const wxString& texto, const char* titulo);
    void OnAbrir(wxCommandEvent& evento);
    void OnGuardarComo(wxCommandEvent& evento);
    void OnInsertar(wxCommandEvent& evento);
    void OnBorrar(wxCommandEvent& evento);
    void OnDesplazarPK(wxCommandEvent& evento);
    void OnDesplazarCota(wxCommandEvent& evento);
    void OnBuscar(EventoBuscar& evento);
    void OnCambio(EventoCambio& evento);

    bool modificado = false;
    wxString fichero;
    BarraBotones* barra = nullptr;
    RasanteGrid* grid = nullptr;
    ejes::RasanteSerializable* rasante = nullptr;
    wxString titulo;

    wxDECLARE_EVENT_TABLE();
};
