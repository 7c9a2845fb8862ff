#pragma once
// The dialog in which one row of the cant table is typed as a whole: its
// P.K., its left and right cross-fall, whether it is a crown ("Bombeo",
// -2.0 on both sides) and, for a new row, whether its values come from
// interpolating the table ("Interpolar"). DialogoGrid is the small base of
// dialogs that edit one grid row as texts.

#include <wx/dialog.h>

#include <string>
#include <vector>

class Serializable;

class DialogoGrid : public wxDialog {
public:
    DialogoGrid(wxWindow* parent, int id, const wxString& titulo);

    // Loads state of the row from a table (texts are not touched).
    virtual void cargaFila(Serializable* tabla, int fila);
    // Turns the dialog's state into the row's texts (after OK).
    virtual void aplicaFila();

    std::vector<wxString> textos;  // the row's cells as typed
};

class PeralteDialog : public DialogoGrid {
public:
    enum { ID_BOMBEO = 5999, ID_INTERPOLAR = 6000, ID_IZQUIERDO = 6001, ID_DERECHO = 6002 };

    PeralteDialog(wxWindow* parent, int id);

    // With "Bombeo", left and right become "-2.000".
    void aplicaFila() override;
    // "Bombeo" when both sides of the row are -2.0; the value fields are
    // enabled unless it is ticked.
    void cargaFila(Serializable* tabla, int fila) override;

    // The typed texts as numbers (a decimal comma reads as a point).
    double pk() const { return numero(0); }
    double izquierdo() const { return numero(1); }
    double derecho() const { return numero(2); }

    bool interpolar = false;
    bool bombeo = false;

private:
    double numero(size_t i) const;
    void OnBombeo(wxCommandEvent& evento);
    void OnInterpolar(wxCommandEvent& evento);

    wxDECLARE_EVENT_TABLE();
};
