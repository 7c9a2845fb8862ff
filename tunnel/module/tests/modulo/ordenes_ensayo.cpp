// Commands that the test build of the plug-in adds to its table, to drive
// the toolkit through the real dispatcher from a host script.
#include "tunnel/model/proyecto.h"
#include "tunnel/module/ficheros.h"
#include "tunnel/module/llamadas.h"
#include "tunnel/module/modulo/galerix.h"
#include "tunnel/module/progreso.h"
#include "tunnel/module/rutas.h"
#include "tunnel/module/variables.h"

#include <stdexcept>

namespace galerix {

namespace {

void estado() {
    imprimeMensaje("estado CMDECHO=%d OSMODE=%d ficheros=%d proyecto=[%s]\n", getVariableEntera("CMDECHO"),
                   getVariableEntera("OSMODE"), numeroFicherosAbiertos(), getProyecto().getNombre().c_str());
}

// Changes variables, shows the meter, opens files and fails unexpectedly.
void revienta() {
    apilaVariable("CMDECHO", 1);
    apilaVariable("OSMODE", 33);
    iniciaProgreso("\nCalculando");
    for (int i = 0; i < 5; ++i)
        pasoProgreso(10);
    abreFicheroLectura(getRutaDatos("uno.txt"));
    FILE* f = abreFicheroEscritura(getRutaDatos("dos.txt"));
    std::fputs("a medio escribir\n", f);
    estado();
    throw std::runtime_error("fallo inesperado");
}

void lanzaEntero() { throw 7; }

void fijaProyecto() { getProyecto().setRuta("/tmp/prueba.prj", "prueba"); }

const OrdenModulo kAdicionales[] = {
    {"PRUEBA_ESTADO", estado},
    {"PRUEBA_REVIENTA", revienta},
    {"PRUEBA_ENTERO", lanzaEntero},
    {"PRUEBA_FIJA_PROYECTO", fijaProyecto},
};

}  // namespace

const OrdenModulo* ordenesAdicionales(int& numero) {
    numero = static_cast<int>(sizeof kAdicionales / sizeof kAdicionales[0]);
    return kAdicionales;
}

}  // namespace galerix
