// A test module loaded by another one: it says when it hears of a drawing,
// and its command unloads the module that loads it.
#include "host/arx.h"

#include <string>

namespace {

enum Codigo { HOLA, QUITA_CARGADOR };

std::string rutaCargador() {
    std::string propia = acedGetAppName();
    return propia.substr(0, propia.find_last_of('/') + 1) + "modulo_cargador.so";
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int acrxEntryPoint(int mensaje, void*) {
    switch (mensaje) {
    case AcRx::kInitAppMsg: acutPrintf("segundo: cargado\n"); break;
    case AcRx::kLoadDwgMsg:
        acutPrintf("segundo: dibujo abierto\n");
        acedDefun("C:SEGUNDO_HOLA", HOLA);
        acedDefun("C:SEGUNDO_QUITA_CARGADOR", QUITA_CARGADOR);
        break;
    case AcRx::kUnloadDwgMsg: acutPrintf("segundo: dibujo cerrado\n"); break;
    case AcRx::kInvkSubrMsg:
        if (acedGetFunCode() == HOLA) {
            acedRetStr("segundo");
        } else if (acedGetFunCode() == QUITA_CARGADOR) {
            int r = acedArxUnload(rutaCargador().c_str());
            acutPrintf("segundo: descarga del cargador %s\n", r == RTNORM ? "RTNORM" : "RTERROR");
            acedRetVoid();
        }
        break;
    default: break;
    }
    return AcRx::kRetOK;
}
