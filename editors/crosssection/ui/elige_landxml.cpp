#include "editors/crosssection/ui/elige_landxml.h"

#include "appkit/interaccion.h"
#include "appkit/ventanas.h"

#include <wx/choicdlg.h>

int eligeConjuntoLandXML(wxWindow* padre, const std::vector<std::string>& lineas) {
    wxArrayString opciones;
    for (const std::string& l : lineas)
        opciones.Add(wxString::FromUTF8(l));
    wxSingleChoiceDialog dialogo(padre, textoTraducido("Transversales"), textoTraducido("Importar"), opciones);
    if (muestraModal(dialogo) != wxID_OK)
        return -1;
    return dialogo.GetSelection();
}
