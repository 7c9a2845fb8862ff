// Lumbrex, the grade-line editor.
#include "editors/gradeline/ui/lumbrex_app.h"

wxIMPLEMENT_APP(LumbrexMDIApp);
