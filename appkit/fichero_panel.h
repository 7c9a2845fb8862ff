#pragma once
// A file name in a text field beside a file-picker button. The name lives in
// the caller's string, bound to the field; a picked file goes into both at
// once and the picker's event goes on to the parent. The picker (id 5999)
// takes the filter of the file kind (comodinesFichero): in open mode it wants
// an existing file, in save mode it asks before overwriting one.

#include "appbase/filtros.h"

#include <wx/panel.h>

class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxTextCtrl;

class FicheroPanel : public wxPanel {
public:
    // `tipo` indexes comodinesFichero. A null title gives a panel without a
    // frame. -1 for the width or height keeps the fitted value.
    FicheroPanel(wxWindow* padre, int id, int tipo, bool guardar, wxString* fichero, long estiloTexto,
                 const char* titulo, int ancho = -1, int alto = -1);

    wxTextCtrl* getTexto() const { return texto_; }
    wxFilePickerCtrl* getSelector() const { return selector_; }

private:
    void OnFichero(wxFileDirPickerEvent& evento);

    wxTextCtrl* texto_;
    wxFilePickerCtrl* selector_;
    wxDECLARE_EVENT_TABLE();
};

// The panel for an output file.
class FicheroPanelGuardar : public FicheroPanel {
public:
    using FicheroPanel::FicheroPanel;
};
