/*
 * Moves the axis display settings between ConfigVistaEje and the "/eje" group through an
 * AlmacenConfiguracion. Reading casts away const because that class takes a non-const pointer,
 * though the settings are only read.
 */
#include "editors/axis/ui/ajustes_eje.h"

#include "appkit/almacen_configuracion.h"

#include <wx/config.h>

ConfigVistaEje leeConfigVistaEje(const wxConfigBase* config) {
    ConfigVistaEje ajustes;
    if (config != nullptr)
        ajustes.leeConfiguracion(AlmacenConfiguracion(const_cast<wxConfigBase*>(config), "/eje"));
    return ajustes;
}

ConfigVistaEje configVistaEjeGuardada() { return leeConfigVistaEje(wxConfigBase::Get(true)); }

void escribeConfigVistaEje(const ConfigVistaEje& ajustes, wxConfigBase* config) {
    if (config == nullptr)
        return;
    AlmacenConfiguracion almacen(config, "/eje");
    ajustes.escribeConfiguracion(almacen);
}
