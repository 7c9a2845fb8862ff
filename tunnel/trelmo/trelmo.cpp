// The printer set-up module. Its four functions set up the printer, the word
// processor, the drawing and the PDF outputs of the listings; each answers T
// (the set-up kept as it is).
#include "host/arx.h"

namespace {

const char* const kFunciones[] = {"C:KVR5_CONF_IMP", "C:KVR5_CONF_IMP_WORD", "C:KVR5_CONF_IMP_DIB",
                                  "C:KVR5_CONF_IMP_PDF"};
constexpr int kNumFunciones = sizeof kFunciones / sizeof kFunciones[0];

}  // namespace

extern "C" __attribute__((visibility("default"))) int acrxEntryPoint(int mensaje, void* app) {
    switch (mensaje) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(app);
        acrxRegisterAppMDIAware(app);
        break;
    case AcRx::kLoadDwgMsg:
        for (int i = 0; i < kNumFunciones; ++i)
            acedDefun(kFunciones[i], i);
        break;
    case AcRx::kUnloadDwgMsg:
        for (int i = 0; i < kNumFunciones; ++i)
            acedUndef(kFunciones[i], i);
        break;
    case AcRx::kInvkSubrMsg: {
        int codigo = acedGetFunCode();
        if (codigo >= 0 && codigo < kNumFunciones) {
            acutPrintf("%s\n", kFunciones[codigo]);
            acedRetT();
        }
        break;
    }
    default: break;
    }
    return 0;
}
