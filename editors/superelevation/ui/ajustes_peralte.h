#pragma once
// The superelevation editor's settings in the program's configuration: the
// cant diagram's group "/peralte", and the axis display colours of group
// "/eje" that the curvature band takes (read from this program's own
// configuration, as the axis editor stores them in its own).

#include "appkit/almacen_configuracion.h"
#include "editors/superelevation/nucleo/config_peralte.h"

class DiagramaCurvatura;
class wxConfigBase;

// The defaults, then what the configuration holds under "/peralte".
ConfigPeralte leeConfigPeralte(const wxConfigBase* config);
// The same from the program's configuration.
ConfigPeralte configPeralteGuardada();
// Nothing happens for a null configuration.
void escribeConfigPeralte(const ConfigPeralte& ajustes, wxConfigBase* config);

// The curvature band with the straight, curve and clothoid colours of the
// axis display settings in the program's configuration.
DiagramaCurvatura diagramaCurvaturaConfigurado();
