#pragma once
// The points of one cross section as a table: the editor keeps one such
// panel per open file. The panel's grid (id 6000) edits the section it is
// given (not owned); its change notices and cell selections reach the
// panel's parent under the panel's own id.

#include <wx/panel.h>

class GridSerializable;
class Transversal;
class EventoCambio;
class wxGridEvent;

class TransversalPanel : public wxPanel {
public:
    enum { ID_GRID = 6000 };

    TransversalPanel(wxWindow* padre, int id);

    // Shows and edits the section's points; null shows nothing new.
    void setTransversal(Transversal* seccion, bool refresca = true);
    GridSerializable* getGrid() const { return grid_; }

private:
    void OnCambio(EventoCambio& evento);
    void OnSeleccionCelda(wxGridEvent& evento);

    GridSerializable* grid_;

    wxDECLARE_EVENT_TABLE();
};
