/*
 * Supplies the steps around a command: the start drops catalogues of another language and fetches
 * the invoked code, the run wraps the handler in usage records, and the end closes files and
 * objects.
 */
#include "tunnel/base/despacho.h"

#include "host/arx.h"
#include "roadlib/configuracion.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/textos.h"

namespace galerix {

void fijaRaicesConfiguracion() {
    RegistroConf::setRaices("Software\\Quorvel\\XkeGalerix\\Config", "Software\\Quorvel\\XkeGalerix\\ConfigDef");
}

bool empiezaInvocacion(int& codigo) {
    if (cambioIdioma())
        descargaCatalogos();
    // Checked before the host is asked, so `codigo` stays untouched when the answer is false.
    if (hayErrorFatal())
        return false;
    codigo = acedGetFunCode();
    devuelveNada();
    return true;
}

int ejecutaConRegistroUso(const std::string& clave, const char* nombre, void (*manejador)()) {
    iniciaRegistroUso(clave, nombre);
    int estado = RTNORM;
    // Absorbing errorLeve here lets the closing usage record be written.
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
