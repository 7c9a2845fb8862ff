// Ortivan, the axis editor.
#include "editors/axis/ui/ortivan_app.h"

wxIMPLEMENT_APP(OrtivanMDIApp);
