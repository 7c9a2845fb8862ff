#pragma once
// The toolbar of the three grade-line tools: define the grade line by a
// polyline, insert a vertex, pass point. A click on a button is sent on to
// the parent as the command assigned to the button's position (asignaId),
// whatever the button's own id, so the document windows' commands start
// the tools. A position without an assigned command sends nothing.

#include <wx/toolbar.h>

#include <map>

class ToolBarRasante : public wxToolBar {
public:
    enum { ID_INSERTA_VERTICE = 5999, ID_PUNTO_PASO = 6000, ID_DEFINIR_RASANTE = 6001 };

    ToolBarRasante(wxWindow* parent, int id);

    // Sets or replaces the command of a button position (0 insert a vertex,
    // 1 pass point, 2 define the grade line).
    void asignaId(int posicion, int id);
    // The command of a position; 0 when none is assigned.
    int getIdAsignado(int posicion) const;

private:
    void OnHerramienta(wxCommandEvent& evento);

    std::map<int, int> ids_;
};
