/*
 * Builds a right-aligned numeric field; its validator keeps the `valor` pointer, so the string
 * must outlive it.
 */
#include "canvas/numero_ctrl.h"

#include <wx/valtext.h>

NumeroCtrl* nuevoNumeroCtrl(wxWindow* padre, wxWindowID id, wxString* valor) {
    return new NumeroCtrl(padre, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                          wxTextValidator(wxFILTER_NUMERIC, valor), "text");
}
