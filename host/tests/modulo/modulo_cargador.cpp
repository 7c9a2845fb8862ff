// A test module that loads and unloads modules from inside its own calls:
// the second test module (the file beside it) when the host tells it of a
// drawing opening or closing, once armed by a command; itself, from its own
// command; and through the second module's command that unloads it.
#include "host/arx.h"

#include <string>

namespace {

enum Codigo { AL_ABRIR, AL_CERRAR, DESCARGATE, LLAMA_SEGUNDO };

bool cargaAlAbrir = false, cargaAlCerrar = false;

// The second module is built into the same folder as this one.
std::string rutaSegundo() {
    std::string propia = acedGetAppName();
    return propia.substr(0, propia.find_last_of('/') + 1) + "modulo_segundo.so";
}

void cargaSegundo(bool& armado) {
    if (!armado)
        return;
    armado = false;
    int r = acedArxLoad(rutaSegundo().c_str());
    acutPrintf("cargador: segundo cargado %s\n", r == RTNORM ? "sí" : "no");
}

void descargate() {
    int r = acedArxUnload(acedGetAppName());
    // Still running here: the host unloads this module once the command ends.
    acutPrintf("cargador: sigo en marcha tras pedir mi descarga (%s)\n", r == RTNORM ? "RTNORM" : "RTERROR");
    acedRetVoid();
}

void llamaSegundo() {
    ListaResbuf args(acutBuildList(RTSTR, "C:SEGUNDO_QUITA_CARGADOR", 0));
    resbuf* r = nullptr;
    int estado = acedInvoke(args.get(), &r);
    acutRelRb(r);
    acutPrintf("cargador: vuelvo del segundo (%s)\n", estado == RTNORM ? "RTNORM" : "RTERROR");
    acedRetVoid();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int acrxEntryPoint(int mensaje, void*) {
    switch (mensaje) {
    case AcRx::kLoadDwgMsg:
        acedDefun("C:CARGADOR_AL_ABRIR", AL_ABRIR);
        acedDefun("C:CARGADOR_AL_CERRAR", AL_CERRAR);
        acedDefun("C:CARGADOR_DESCARGATE", DESCARGATE);
        acedDefun("C:CARGADOR_LLAMA_SEGUNDO", LLAMA_SEGUNDO);
        cargaSegundo(cargaAlAbrir);
        break;
    case AcRx::kUnloadDwgMsg: cargaSegundo(cargaAlCerrar); break;
    case AcRx::kUnloadAppMsg: acutPrintf("cargador: descargado\n"); break;
    case AcRx::kInvkSubrMsg:
        switch (acedGetFunCode()) {
        case AL_ABRIR:
            cargaAlAbrir = true;
            acedRetVoid();
            break;
        case AL_CERRAR:
            cargaAlCerrar = true;
            acedRetVoid();
            break;
        case DESCARGATE: descargate(); break;
        case LLAMA_SEGUNDO: llamaSegundo(); break;
        default: break;
        }
        break;
    default: break;
    }
    return AcRx::kRetOK;
}
