#pragma once
// The numeric text field of the settings pages and panels: a text control
// that every user makes right-aligned, named "text", with a numeric text
// validator bound to a string member (nuevoNumeroCtrl does exactly that).

#include <wx/textctrl.h>

class NumeroCtrl : public wxTextCtrl {
public:
    NumeroCtrl(wxWindow* padre, wxWindowID id, const wxString& valor = wxEmptyString,
               const wxPoint& posicion = wxDefaultPosition, const wxSize& tamano = wxDefaultSize, long estilo = 0,
               const wxValidator& validador = wxDefaultValidator, const wxString& nombre = "text")
        : wxTextCtrl(padre, id, valor, posicion, tamano, estilo, validador, nombre) {}
};

// A NumeroCtrl as every user makes it: right-aligned, default position and
// size, named "text", with a numeric validator bound to `valor`.
NumeroCtrl* nuevoNumeroCtrl(wxWindow* padre, wxWindowID id, wxString* valor);
