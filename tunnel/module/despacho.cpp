/*
 * Frames each call into the module: start, run a handler with its usage record, close what it left
 * open, and release everything on unloading.
 */
#include "tunnel/module/despacho.h"

#include "host/arx.h"
#include "roadlib/configuracion.h"
#include "tunnel/module/catalogos.h"
#include "tunnel/module/error.h"
#include "tunnel/module/ficheros.h"
#include "tunnel/module/llamadas.h"
#include "tunnel/module/textos.h"

namespace galerix {

void fijaRaicesConfiguracion() {
    RegistroConf::setRaices("Software\\Quorvel\\XkeGalerix\\Config", "Software\\Quorvel\\XkeGalerix\\ConfigDef");
}

bool empiezaInvocacion(int& codigo) {
    if (cambioIdioma())
        descargaCatalogos();
    // After a fatal error the call is refused before its function code is read, so codigo keeps
    // the caller's value.
    if (hayErrorFatal())
        return false;
    codigo = acedGetFunCode();
    devuelveNada();
    return true;
}

int ejecutaConRegistroUso(const std::string& clave, const char* nombre, void (*manejador)()) {
    iniciaRegistroUso(clave, nombre);
    int estado = RTNORM;
    try {
        manejador();
    } catch (const errorLeve&) {
        estado = RTNONE;
    }
    terminaRegistroUso(clave, nombre);
    return estado;
}

void terminaInvocacion() {
    cierraFicheros();
    cierraObjetosAbiertos();
}

void liberaModulo() {
    descargaCatalogos();
    liberaTablaFicheros();
}

}  // namespace galerix
