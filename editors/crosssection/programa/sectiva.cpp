// Sectiva, the cross-section editor.
#include "editors/crosssection/ui/sectiva_app.h"

wxIMPLEMENT_APP(SectivaApp);
