// The exported C functions of liblandxml.so. Everything else of the library
// stays inside it (a linker version script), the message hook included: the
// library installs its own, which writes each message as a line on the
// standard error stream.

#include "converter/landxml/importacion.h"
#include "converter/landxml/landxml.h"
#include "roadlib/geometria.h"

#include <cstdio>

namespace {

void mensajeAErrorEstandar(const char* texto) { std::fprintf(stderr, "landxml: %s\n", texto); }

__attribute__((constructor)) void instalaGancho() {
    if (getFuncionMensaje() == nullptr)
        setFuncionMensaje(mensajeAErrorEstandar);
}

}  // namespace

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

}  // extern "C"
