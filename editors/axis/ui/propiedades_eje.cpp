/*
 * Shows an axis's name, design speed and road category in a dialog and writes the first two back
 * to the axis on OK. The controls are tied to the dialog's public strings by validators:
 * editaPropiedadesEje fills the strings before the dialog is shown, and reads them once it has
 * been confirmed. On cancel the axis is left untouched.
 */
#include "editors/axis/ui/propiedades_eje.h"

#include "appkit/interaccion.h"
#include "platform/texto.h"
#include "roadlib/eje.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <cmath>

namespace {
const char* const kCategorias[] = {
    "Grupo I: Autopistas, autovías, vías rápidas y carreteras C-10",
    "Grupo II: Carreteras 80, 60, 40",
    "Compatibilidad con Versión 3.X",
};
}  // namespace

PropiedadesEje::PropiedadesEje(wxWindow* parent, wxWindowID id)
    : wxDialog(parent, id, _("Propiedades del eje"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      nombre(_("Eje")),
      velocidad("80"),
      categoria(wxString::FromUTF8(kCategorias[0])) {
    auto* raiz = new wxBoxSizer(wxVERTICAL);
    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this);
    wxWindow* panel = caja->GetStaticBox();
    auto* rejilla = new wxFlexGridSizer(2);
    rejilla->AddGrowableCol(1);
    auto fila = [&](const char* etiqueta, wxWindow* control) {
        rejilla->Add(new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(etiqueta)), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
        rejilla->Add(control, 1, wxEXPAND | wxALL, 5);
    };
    fila("Nombre", new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(260, -1), 0,
                                  wxTextValidator(wxFILTER_NONE, &nombre)));
    fila("Velocidad (Km/h)", new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                            wxTE_RIGHT, wxTextValidator(wxFILTER_NUMERIC, &velocidad)));
    // The list is read-only, so the starting category has to equal one of these texts to appear
    // selected; both come from kCategorias.
    wxArrayString opciones;
    for (const char* c : kCategorias)
        opciones.Add(wxString::FromUTF8(c));
    fila("Categoría", new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, opciones,
                                     wxCB_READONLY, wxGenericValidator(&categoria)));
    caja->Add(rejilla, 1, wxEXPAND);
    raiz->Add(caja, 1, wxEXPAND | wxALL, 5);
    raiz->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(raiz);
}

bool editaPropiedadesEje(wxWindow* parent, Eje& eje) {
    PropiedadesEje d(parent, wxID_ANY);
    // An axis without a name keeps the dialog's default, the translated "Eje", which OK then
    // stores as its name.
    if (eje.getNombre()[0] != '\0')
        d.nombre = wxString::FromUTF8(eje.getNombre());
    // %g drops trailing zeros, so 80.0 appears as "80", but it also keeps just six significant
    // digits.
    d.velocidad = plataforma::formatea("%g", eje.getNorma().velocidad);
    if (muestraModal(d) != wxID_OK)
        return false;
    const std::string nombre = d.nombre.utf8_string();
    eje.setNombre(nombre.c_str());
    // "92,5" becomes "92.5" and then 92.5. A result that is infinite or not a number is stored as
    // 0.
    const double v = plataforma::prefijoReal(plataforma::comaDecimalAPunto(d.velocidad.utf8_string()).c_str());
    eje.getNorma().velocidad = std::isfinite(v) ? v : 0.0;
    return true;
}
