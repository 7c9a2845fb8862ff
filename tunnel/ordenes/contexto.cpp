/*
 * Switches the state that the plug-in's layers work on, and opens or rereads the current project.
 * usaContexto hands each layer a pointer into the context, so the context must outlive its use.
 * abreProyecto fills the project that getProyecto returns, so a context has to be current before
 * it is called.
 */
#include "tunnel/ordenes/contexto.h"

#include "tunnel/base/catalogos.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/configuracion_tunel.h"

namespace galerix {

void usaContexto(Contexto* c) {
    usaEstadoBase(c ? &c->base : nullptr);
    usaProyectoActual(c ? &c->proyecto : nullptr);
    usaEstadoListados(c ? &c->listados : nullptr);
}

bool abreProyecto(bool preguntar) {
    Proyecto& p = getProyecto();
    if (preguntar || p.ruta.empty()) {
        std::string propuesta = getNombreDibujo();
        reemplazaExtension(propuesta, "prj");
        std::string elegida;
        // No selector, a refusal and an empty choice all count as cancelled, before the project is
        // touched.
        if (!getSelectorProyecto() || !getSelectorProyecto()(getMensaje(CAT_TUNEL, 1, 12), propuesta, elegida) ||
            elegida.empty())
            return false;
        std::string nombre = elegida;
        // The folder goes first, so that a dot in its name is not taken for the extension's:
        // "/v1.2/tunel.prj" gives "tunel".
        const size_t corte = nombre.find_last_of("/\\=");
        if (corte != std::string::npos)
            nombre.erase(0, corte + 1);
        const size_t punto = nombre.rfind('.');
        if (punto != std::string::npos)
            nombre.erase(punto);
        p.nombre = nombre;
        Avisos avisos;
        p.abre(elegida, avisos);
        muestraAvisos(avisos);
        reiniciaConfiguracionTunel(elegida);
    } else {
        Avisos avisos;
        p.abre(p.ruta, avisos);
        muestraAvisos(avisos);
        reiniciaConfiguracionTunel(p.ruta);
    }
    imprimeMensaje("\n%s: %s\n", getMensaje(CAT_TUNEL, 3, 3), p.nombre.c_str());
    return true;
}

}  // namespace galerix
