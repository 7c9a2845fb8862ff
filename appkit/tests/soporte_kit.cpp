/*
 * Routes the kit's change, tree and search events, whatever their id, to the recording frame's
 * handlers.
 */
#include "appkit/tests/soporte_kit.h"

namespace pruebas {

wxBEGIN_EVENT_TABLE(Receptor, wxFrame)
    EVT_EVENTO_CAMBIO(wxID_ANY, Receptor::OnCambio)
    EVT_EVENTO_ARBOL(wxID_ANY, Receptor::OnArbol)
    EVT_EVENTO_MENU_ARBOL(wxID_ANY, Receptor::OnArbol)
    EVT_EVENTO_BUSCAR(wxID_ANY, Receptor::OnBuscar)
wxEND_EVENT_TABLE()

}  // namespace pruebas
