#pragma once
// The grade-line display settings in the program's configuration, under
// the group "/rasante", in the stored forms of ConfigVistaRasante. The
// configuration's current path is left as it was.

#include "editors/gradeline/nucleo/config_vista_rasante.h"

class wxConfigBase;

// The defaults, then what the configuration holds; the defaults alone for a
// null configuration.
ConfigVistaRasante leeConfigVistaRasante(const wxConfigBase* config);
// The settings of the program's configuration (the global configuration
// object is created when the program has none yet): what every drawing and
// page made after a change sees.
ConfigVistaRasante configVistaRasanteGuardada();
// Nothing happens for a null configuration.
void escribeConfigVistaRasante(const ConfigVistaRasante& ajustes, wxConfigBase* config);
