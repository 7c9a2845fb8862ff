// Carvolt, the superelevation editor.
#include "editors/superelevation/ui/carvolt_app.h"

wxIMPLEMENT_APP(CarvoltMDIApp);
