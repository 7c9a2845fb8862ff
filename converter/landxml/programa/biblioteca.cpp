// The exported C functions of liblandxml.so. Everything else of the library
// stays inside it (a linker version script). The library writes nothing on
// the standard streams: the caller asks for the messages of the last call.

#include "converter/landxml/importacion.h"
#include "converter/landxml/landxml.h"
#include "roadlib/geometria.h"

extern "C" {

int MyDll_seleccionaEjeLandXML(const char* fichero, const char* lista) { return landxml::listaEjes(fichero, lista); }

int MyDll_alandxml2gtsWCE(int indice, const char* fichero, const char* salida, const char* opciones) {
    return landxml::convierteEje(indice, fichero, salida, opciones);
}

int MyDll_seleccionaRasanteLandXML(const char* fichero, const char* lista) {
    return landxml::listaRasantes(fichero, lista);
}

int MyDll_rlandxml2gtsWCE(const char* nombre, const char* fichero, const char* salida) {
    return landxml::convierteRasante(nombre, fichero, salida);
}

int MyDll_seleccionaTransverLandXML(const char* fichero, const char* lista) {
    return landxml::listaTransversales(fichero, lista);
}

int MyDll_tralandxml2gtsWCE(const char* alineacion, const char* superficie, const char* fichero, const char* salida) {
    return landxml::convierteTransversales(alineacion, superficie, fichero, salida);
}

const char* MyDll_ultimoMensaje(void) { return landxml::mensajesDeLaUltimaLlamada().c_str(); }

}  // extern "C"
