#pragma once
// The axis display settings in the program's configuration, under the group
// "/eje", in the stored forms of ConfigVistaEje. The configuration's current
// path is left as it was.

#include "editors/axis/nucleo/config_vista_eje.h"

class wxConfigBase;

// The defaults, then what the configuration holds; the defaults alone for a
// null configuration.
ConfigVistaEje leeConfigVistaEje(const wxConfigBase* config);
// The settings of the program's configuration (the global configuration
// object is created when the program has none yet).
ConfigVistaEje configVistaEjeGuardada();
// Nothing happens for a null configuration.
void escribeConfigVistaEje(const ConfigVistaEje& ajustes, wxConfigBase* config);
