/*
 * Loads and saves the grade-line view settings through a store on the "/rasante" group.
 */
#include "editors/gradeline/ui/ajustes_rasante.h"

#include "appkit/almacen_configuracion.h"

#include <wx/config.h>

ConfigVistaRasante leeConfigVistaRasante(const wxConfigBase* config) {
    ConfigVistaRasante ajustes;
    // The store takes a non-const configuration even for reading, hence the cast. When it is
    // skipped, ajustes keeps its defaults.
    if (config != nullptr)
        ajustes.leeConfiguracion(AlmacenConfiguracion(const_cast<wxConfigBase*>(config), "/rasante"));
    return ajustes;
}

ConfigVistaRasante configVistaRasanteGuardada() { return leeConfigVistaRasante(wxConfigBase::Get(true)); }

void escribeConfigVistaRasante(const ConfigVistaRasante& ajustes, wxConfigBase* config) {
    if (config == nullptr)
        return;
    AlmacenConfiguracion almacen(config, "/rasante");
    ajustes.escribeConfiguracion(almacen);
}
