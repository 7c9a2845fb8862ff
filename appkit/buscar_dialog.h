#pragma once
// The table search dialog: one field per column, "Anterior", "Siguiente" and
// "Cancelar". The first "Siguiente" after any change runs a new search
// (buscaSimilares) and shows the best match, or the closest row when nothing
// matches; further presses walk the remaining matches; "Anterior" walks back
// and never searches. Each row stepped to reaches the dialog's parent at once
// as an EventoBuscar (the dialog's id, the row) while the dialog stays open.
//
// Control ids: every value field 6001, "Siguiente" 5999, "Anterior" 6000,
// "Cancelar" wxID_CANCEL.

#include "appbase/serializable.h"

#include <wx/dialog.h>
#include <wx/panel.h>

class wxColourPickerEvent;

#include <list>
#include <string>
#include <vector>

class SerializableBuscarPanel : public wxPanel {
public:
    SerializableBuscarPanel(wxWindow* padre, int id, Serializable* tabla);

    // The controls' values, one per column in column order ("" for none).
    void getValores(std::vector<std::string>& valores);

    // The row last reported; -1 before the first.
    int getFila() const { return fila; }

private:
    void OnSiguiente(wxCommandEvent& evento);
    void OnAnterior(wxCommandEvent& evento);
    void OnCambio(wxCommandEvent& evento);
    void OnCambioColor(wxColourPickerEvent& evento);
    void OnUpdateUIValor(wxUpdateUIEvent& evento);
    void informa(const char* mensaje);
    void reporta();

    Serializable* tabla;
    int numColumnas;
    // One text per column, sized once: the controls' validators point into it.
    std::vector<wxString> valores;
    bool nuevaBusqueda = false;
    std::list<int> resultados;
    std::list<int>::iterator actual;
    std::list<int>::iterator finExactas;
    int fila = -1;

    wxDECLARE_EVENT_TABLE();
};

class SerializableBuscarDialog : public wxDialog {
public:
    SerializableBuscarDialog(wxWindow* padre, int id, Serializable* tabla);
    SerializableBuscarPanel* getPanel() const { return panel_; }

private:
    void OnEncontrado(wxCommandEvent& evento);

    SerializableBuscarPanel* panel_;
    wxDECLARE_EVENT_TABLE();
};
