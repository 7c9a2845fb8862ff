#pragma once
// The vertex panels of the grade-line editor: VerticesRasantePanel shows the
// previous, the current and the next vertex side by side as editable
// numbers, and AcuerdoRasanteFrame, the mini frame "Acuerdos verticales",
// holds one with an "Aplicar" button that writes the three vertices back.
//
// Each document has its own mini frame, a child of the document's window
// (found by its type among that window's children, never by its title), so
// it closes with the document and never edits another document's grade
// line. "Aplicar" goes through the table's checks (stations in order, no
// curve overlapping another, with the table's messages); a refused edit
// leaves the grade line as it was, an accepted one tells the document as a
// table edit does (a change of kind 1), so table, tree and drawing follow
// and the document counts as modified.

#include "models/rasante.h"

#include <wx/minifram.h>
#include <wx/panel.h>

class NumeroCtrl;

class VerticesRasantePanel : public wxPanel {
public:
    // Rows: P.K., Cota, Kv, Flecha, Tangente; columns: previous, current,
    // next vertex. The ids of column 0, by row; columns 1 and 2 add 6 and 12.
    static constexpr int kIds[5] = {5999, 6000, 6001, 6002, 6004};

    VerticesRasantePanel(wxWindow* parent, int id);

    // Fills the columns around vertex i and enables them: the first vertex
    // disables the previous column, the last one the next; a column not
    // refilled keeps its texts; a vertex past the end shows zeros.
    void muestraVertices(int indice, const Rasante& rasante);
    // The three columns as vertex records (other fields 0).
    void leeVertices(vrasante_t& anterior, vrasante_t& actual, vrasante_t& siguiente);

    NumeroCtrl* getControl(int fila, int columna) const { return controles_[fila][columna]; }
    bool columnaActiva(int columna) const;

private:
    void muestraColumna(int columna, const vrasante_t& v);
    void activaColumna(int columna, bool activa);

    wxString textos_[6][3];
    NumeroCtrl* controles_[5][3] = {};
};

class AcuerdoRasanteFrame : public wxMiniFrame {
public:
    enum { ID_APLICAR = 5999 };

    AcuerdoRasanteFrame(wxWindow* parent, int id);

    void setRasante(Rasante* rasante) { rasante_ = rasante; }
    Rasante* getRasante() const { return rasante_; }
    void setVertice(int indice);
    int getVertice() const { return indice_; }
    VerticesRasantePanel* getPanel() const { return panel_; }

    // Writes the columns into the grade line through the checks; true when
    // they were written.
    bool aplica();

    // The document's own mini frame, or none.
    static AcuerdoRasanteFrame* deDocumento(wxWindow* documento);
    // That one, made when missing, on the grade line at vertex i, shown.
    static AcuerdoRasanteFrame* muestra(wxWindow* documento, Rasante* rasante, int indice);

private:
    void OnAplicar(wxCommandEvent& evento);
    void OnCerrar(wxCloseEvent& evento);
    // A refusal, in the table's words.
    void rehusa(const char* texto);
    void avisaCambio();

    Rasante* rasante_ = nullptr;
    VerticesRasantePanel* panel_;
    int indice_ = 0;
    wxDECLARE_EVENT_TABLE();
};
