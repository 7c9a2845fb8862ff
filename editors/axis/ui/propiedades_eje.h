#pragma once
// "Propiedades del eje": the axis name, its design speed and a road
// category (shown, never stored).

#include <wx/dialog.h>
#include <wx/string.h>

class Eje;

class PropiedadesEje : public wxDialog {
public:
    PropiedadesEje(wxWindow* parent, wxWindowID id);

    wxString nombre;     // starts as "Eje", translated
    wxString velocidad;  // km/h, starts as "80"
    wxString categoria;  // the first category
};

// Shows the dialog starting from the axis's own name and speed; on OK gives
// the axis the name (cut to what the axis holds) and the speed (its leading
// number, a decimal comma read as a point; 0 when there is none). Answers
// whether the user confirmed.
bool editaPropiedadesEje(wxWindow* parent, Eje& eje);
