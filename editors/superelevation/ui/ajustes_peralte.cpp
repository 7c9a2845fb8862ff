/*
 * Reads the cant settings from their configuration group and writes them back, and builds the
 * curvature band from the axis colours stored under "/eje", starting from default settings that
 * the stored values then replace.
 */
#include "editors/superelevation/ui/ajustes_peralte.h"

#include "editors/axis/nucleo/config_vista_eje.h"
#include "editors/superelevation/nucleo/diagrama_curvatura.h"

#include <wx/config.h>

ConfigPeralte leeConfigPeralte(const wxConfigBase* config) {
    ConfigPeralte ajustes;
    // A null configuration leaves the defaults. The cast is needed because the store takes a
    // non-const pointer, though it is used here for reading.
    if (config)
        ajustes.lee(AlmacenConfiguracion(const_cast<wxConfigBase*>(config), ConfigPeralte::GRUPO));
    return ajustes;
}

ConfigPeralte configPeralteGuardada() { return leeConfigPeralte(wxConfigBase::Get(true)); }

void escribeConfigPeralte(const ConfigPeralte& ajustes, wxConfigBase* config) {
    if (!config)
        return;
    AlmacenConfiguracion almacen(config, ConfigPeralte::GRUPO);
    ajustes.escribe(almacen);
}

namespace {

// The axis settings' keys under "/eje" of this program's configuration.
class AjustesEje : public AlmacenAjustes {
public:
    bool lee(const char* clave, std::string& texto) const override { return almacen_.lee(clave, texto); }
    // Does nothing, so the "/eje" group cannot be changed through this adapter.
    void escribe(const char*, const std::string&) override {}

private:
    AlmacenConfiguracion almacen_ = AlmacenConfiguracion::global("/eje");
};

}  // namespace

DiagramaCurvatura diagramaCurvaturaConfigurado() {
    ConfigVistaEje eje;
    eje.leeConfiguracion(AjustesEje());
    return DiagramaCurvatura(eje.ColorRecta, eje.ColorCurva, eje.ColorClotoide);
}
