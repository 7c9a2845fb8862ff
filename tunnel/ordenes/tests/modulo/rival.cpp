// A module that defines one of the plug-in's command names before the
// plug-in does, so that the plug-in's registration meets a refusal.
#include "host/arx.h"

extern "C" __attribute__((visibility("default"))) int acrxEntryPoint(int mensaje, void*) {
    if (mensaje == AcRx::kLoadDwgMsg)
        acedDefun("C:KVR5_GALERIX_EDITARPROYECTO", 0);
    else if (mensaje == AcRx::kInvkSubrMsg)
        acutPrintf("orden del otro modulo\n");
    return 0;
}
