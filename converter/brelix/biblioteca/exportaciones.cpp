// The exported functions of libbrelix.so. Each one converts inside a guard:
// nothing thrown (a failed allocation) crosses into the caller, and the
// answer is then 0 with no output.

#include "converter/brelix/brelix.h"
#include "converter/brelix/ejes.h"
#include "converter/brelix/inroads.h"
#include "converter/brelix/libreta.h"
#include "converter/brelix/mxroad.h"
#include "converter/brelix/puntos.h"
#include "converter/brelix/rasantes.h"
#include "converter/brelix/secciones.h"
#include "converter/brelix/transversales.h"
#include "converter/brelix/utilidades.h"
#include "platform/ficheros.h"

#include <initializer_list>

namespace {

// Runs one conversion and gives back its answer unchanged. The sweep of old work folders sits
// inside the try as well, so an exception there also ends as 0, and the conversion is then not
// started. The exported functions come here only after their paths have passed rutasValidas.
template <class F>
int protegida(F&& conversion) {
    try {
        // What an earlier conversion killed mid-way left behind goes first.
        plataforma::limpiaCarpetasAbandonadas(brelix::PROGRAMA);
        return conversion();
    } catch (...) {
        // By the time control arrives here the conversion's locals have been destroyed, its open
        // reader and writer among them.
        return 0;
    }
}

// Tells whether the paths are neither null nor empty, and nothing more: a path to a file that does
// not exist passes and is left to the conversion. It runs before the guard, so a call with a bad
// path touches no folder.
bool rutasValidas(std::initializer_list<const char*> rutas) {
    for (const char* r : rutas) {
        if (r == nullptr || *r == '\0')
            return false;
    }
    return true;
}

}  // namespace

// Defines one exported function of two paths. The body is pasted into a lambda, which is why the
// entries below carry their own return and can name entrada and salida. A comma outside
// parentheses in the body would be taken as a third macro argument.
#define BRELIX_CONVERSION(nombre, cuerpo)                 \
    int nombre(const char* entrada, const char* salida) { \
        if (!rutasValidas({entrada, salida}))             \
            return 0;                                     \
        return protegida([&]() -> int { cuerpo; });       \
    }

// Each name here must match a declaration in brelix.h, which gives the definition its C linkage;
// callers look the functions up by that plain name. Some entries share a converter and differ in
// the last argument: the two leeRasanteClip ones pass true and false, the two importaSeccionesClip
// ones 0 and 1.
BRELIX_CONVERSION(Brelix_Eje_Importa_ClipPlt, return brelix::importaEjeClipPlt(entrada, salida))
BRELIX_CONVERSION(Brelix_Eje_Exporta_ClipPlt, return brelix::exportaEjeClipPlt(entrada, salida))
BRELIX_CONVERSION(Brelix_Eje_Importa_Inroads, return brelix::importaEjeInroads(entrada, salida))
BRELIX_CONVERSION(Brelix_Eje_Importa_Ispol, return brelix::importaEjeIspol(entrada, salida))
BRELIX_CONVERSION(Brelix_Eje_Importa_Plroad, return brelix::importaEjePlroad(entrada, salida))
BRELIX_CONVERSION(Brelix_Eje_Importa_Mxroad, return brelix::importaEjeMxroad(entrada, salida))
BRELIX_CONVERSION(Brelix_Eje_Importa_Dragados, return brelix::importaEjeDragados(entrada, salida))
BRELIX_CONVERSION(Brelix_Rasante_Importa_Inroads, return brelix::importaRasanteInroads(entrada, salida))
BRELIX_CONVERSION(Brelix_Rasante_Importa_Clip, return brelix::leeRasanteClip(entrada, salida, true))
BRELIX_CONVERSION(Brelix_Rasante_Importa_ClipTanSimple, return brelix::leeRasanteClip(entrada, salida, false))
BRELIX_CONVERSION(Brelix_Rasante_Exporta_Clip, return brelix::exportaRasanteClip(entrada, salida))
BRELIX_CONVERSION(Brelix_Rasante_Importa_Mxroad, return brelix::importaRasanteMxroad(entrada, salida))
BRELIX_CONVERSION(Brelix_Rasante_Importa_Ispol, return brelix::importaRasanteIspol(entrada, salida))
BRELIX_CONVERSION(Brelix_Rasante_Importa_DragadosMDW, return brelix::importaRasanteDragados(entrada, salida))
BRELIX_CONVERSION(Brelix_Rasante_Exporta_Ispol, return brelix::exportaRasanteIspol(entrada, salida))
BRELIX_CONVERSION(Brelix_Transver_Importa_InRoadsTXT, return brelix::leeTransversalesInroadsTxt(entrada, salida))
BRELIX_CONVERSION(Brelix_inroads2gts, return brelix::leeTransversalesInroads(entrada, salida))
BRELIX_CONVERSION(Brelix_Transver_Importa_Cliptrv, return brelix::importaClipTrv(entrada, salida))
BRELIX_CONVERSION(Brelix_Transver_Exporta_Cliptrv, return brelix::exportaClipTrv(entrada, salida))
BRELIX_CONVERSION(Brelix_Transver_Importa_Ispol, return brelix::importaTransversalesIspol(entrada, salida))
BRELIX_CONVERSION(Brelix_Transver_Importa_Mxroad, return brelix::importaTransversalesMxroad(entrada, salida))
BRELIX_CONVERSION(Brelix_Transver_ClipSeccionPlat, return brelix::importaSeccionesClip(entrada, salida, 0))
BRELIX_CONVERSION(Brelix_Transver_ClipSeccionSubras, return brelix::importaSeccionesClip(entrada, salida, 1))
BRELIX_CONVERSION(Brelix_Transver_Importa_DRAGADOSMDW, return brelix::leeTransversalesDragados(entrada, salida))
BRELIX_CONVERSION(Brelix_TransverInterpolaCota, return brelix::interpolaCotaEje(entrada, salida) ? 1 : 0)
BRELIX_CONVERSION(Brelix_Traxke2Topsurv, return brelix::exportaTopsurv(entrada, salida))
BRELIX_CONVERSION(Brelix_Puntos_Importa_Topsurv, return brelix::importaPuntosTopsurv(entrada, salida))
BRELIX_CONVERSION(Brelix_Puntos_Exporta_Dxf, return brelix::exportaPuntosDxf(entrada, salida))

int Brelix_Transver_Libreta2ClipTer(const char* puntra, const char* eje, const char* salida) {
    // Written out by hand because the macro takes exactly two paths; the order is the same, paths
    // checked first and then the guarded call.
    if (!rutasValidas({puntra, eje, salida}))
        return 0;
    return protegida([&]() -> int { return brelix::libreta2ClipTer(puntra, eje, salida); });
}
