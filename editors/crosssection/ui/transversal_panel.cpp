/*
 * Hosts one grid that fills the panel and hands it the section to edit. The event table catches
 * the grid's notices by ID_GRID, and both handlers put the panel's id in place of the grid's and
 * skip the event, so that it climbs on to the parent.
 */
#include "editors/crosssection/ui/transversal_panel.h"

#include "appkit/eventos.h"
#include "editors/crosssection/ui/grid_serializable.h"
#include "models/transversal.h"

#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(TransversalPanel, wxPanel)
    EVT_EVENTO_CAMBIO(TransversalPanel::ID_GRID, TransversalPanel::OnCambio)
    EVT_GRID_CMD_SELECT_CELL(TransversalPanel::ID_GRID, TransversalPanel::OnSeleccionCelda)
wxEND_EVENT_TABLE()

TransversalPanel::TransversalPanel(wxWindow* padre, int id)
    : wxPanel(padre, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel") {
    // Starts with no section: it is setTransversal that gives the grid something to show.
    grid_ = new GridSerializable(this, ID_GRID, nullptr, GridSerializable::EDITABLE | GridSerializable::LINEAS);
    auto* caja = new wxBoxSizer(wxVERTICAL);
    caja->Add(grid_, 1, wxEXPAND | wxALL, 5);
    SetSizer(caja);
}

void TransversalPanel::setTransversal(Transversal* seccion, bool refresca) {
    grid_->setSerializable(seccion, refresca);
}

// Both go on to the parent as the panel's own, everything else in them unchanged.
void TransversalPanel::OnCambio(EventoCambio& evento) {
    evento.SetId(GetId());
    evento.Skip();
}

void TransversalPanel::OnSeleccionCelda(wxGridEvent& evento) {
    evento.SetId(GetId());
    evento.Skip();
}
