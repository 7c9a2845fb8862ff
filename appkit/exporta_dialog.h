#pragma once
// The dialog in which the user chooses what to export of a table: which
// columns (all ticked at first), the format (0 text, 1 CSV, 2 HTML) and the
// output file. It only collects the choice: after OK, `fichero` holds the
// full path with the format's extension ("txt", "csv", "html"; the HTML
// file dialog offers ".htm", the file gets ".html"). Nothing is remembered
// between exports.
//
// Control ids: 5999 "Examinar...", 6000 the file field, 6001 the format
// choice, 6002 + c the tick box of column c.

#include "appbase/serializable.h"

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class SerializableExportaDialog : public wxDialog {
public:
    SerializableExportaDialog(wxWindow* padre, int id, Serializable* tabla, bool conFichero);

    // Appends the ticked columns in ascending order (the vector is not cleared).
    void getColumnas(std::vector<int>& columnas) const;
    // Bit c mod 32 for each ticked column c: only tells whether any is ticked.
    uint32_t getMascaraColumnas() const;

    int formato = 0;
    wxString fichero;
    int numColumnas = 0;
    bool conFichero = false;

    // The extension of each format.
    static const char* extension(int formato);

private:
    void OnOK(wxCommandEvent& evento);
    void OnExaminar(wxCommandEvent& evento);
    void OnUpdateUIExaminar(wxUpdateUIEvent& evento);
    void OnSalida(wxCommandEvent& evento);

    wxDECLARE_EVENT_TABLE();
};
