#pragma once
// The superelevation editor's settings in the program's configuration: the
// cant diagram's group "/peralte", and the axis display colours of group
// "/eje" that the curvature band takes (read from this program's own
// configuration, as the axis editor stores them in its own).

#include "editors/superelevation/nucleo/config_peralte.h"

class DiagramaCurvatura;
class wxConfigBase;

// The keys of one group of a configuration, by absolute path; the
// configuration's current path is left as it was. A null configuration
// holds nothing and takes no writes. With `global` the store reads the
// program's configuration as it is at each read (created when the program
// has none yet).
class AlmacenConfiguracion : public AlmacenPeralte {
public:
    AlmacenConfiguracion(wxConfigBase* config, const char* grupo);
    static AlmacenConfiguracion global(const char* grupo);

    bool lee(const char* clave, std::string& texto) const override;
    void escribe(const char* clave, const std::string& texto) override;

private:
    wxConfigBase* configuracion() const;

    wxConfigBase* config_;
    bool global_ = false;
    std::string grupo_;
};

// The defaults, then what the configuration holds under "/peralte".
ConfigPeralte leeConfigPeralte(const wxConfigBase* config);
// The same from the program's configuration.
ConfigPeralte configPeralteGuardada();
// Nothing happens for a null configuration.
void escribeConfigPeralte(const ConfigPeralte& ajustes, wxConfigBase* config);

// The curvature band with the straight, curve and clothoid colours of the
// axis display settings in the program's configuration.
DiagramaCurvatura diagramaCurvaturaConfigurado();
