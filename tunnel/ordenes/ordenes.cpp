// The command handlers. Opening, creating, editing and showing the tunnel
// project work (the other working commands have files of their own beside
// this one); every other command but the version needs computations the
// installation does not carry yet: it shows its title and says so, and ends
// normally. A project file is asked for through the module's file dialog.
#include "tunnel/ordenes/contexto.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/ordenes/dialogos_proyecto.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/selector_fichero.h"

#include <cstdio>
#include "tunnel/base/catalogos.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/galerix.h"

namespace galerix {

namespace {

void titulo(int g, int n) { imprimeMensaje("\n%s\n", getMensaje(CAT_TUNEL, g, n)); }

void sinProyectos() { imprimeMensaje("\n%s\n", getMensaje(CAT_TUNEL, 99, 1)); }

}  // namespace

void abrirProyecto() {
    titulo(3, 1);
    if (!haySelectorProyecto()) {
        sinProyectos();
        return;
    }
    // A cancelled choice ends the command without a message.
    if (!abreProyecto(true))
        return;
    imprimeMensaje("\n%s %s\n", getMensaje(CAT_TUNEL, 3, 2), getProyecto().getNombre().c_str());
}
void crearProyecto() {
    titulo(1, 4);
    std::string ruta = cambiaExtension(getNombreDibujo(), "prj");
    if (!pideFicheroGuardar(getMensaje(CAT_TUNEL, 1, 12), ruta, "prj"))
        return;
    Proyecto& p = getProyecto();
    const std::string rutaAntes = p.ruta, nombreAntes = p.nombre;
    p.setRuta(ruta, getNombreFichero(ruta));
    const std::string tnl = cambiaExtension(ruta, "tnl");
    if (!esFicheroLegible(tnl)) {
        if (FILE* f = std::fopen(tnl.c_str(), "w"))
            std::fclose(f);
    }
    DialogoProyectos d(0);
    // Only the accept button creates it (an error closes the dialog with 0).
    if (d.muestra() == 1)
        muestraAlerta(getMensaje(CAT_TUNEL, 1, 74));
    else  // The project that was current stays so.
        p.setRuta(rutaAntes, nombreAntes);
}
void editarProyecto() {
    titulo(1, 5);
    if (!abreProyecto(false))
        return;
    Proyecto& p = getProyecto();
    DialogoProyectos d(1);
    d.ficheros = p.ficheros;
    p.leeTituloAutor();
    d.titulo = p.titulo;
    d.autor = p.autor;
    d.muestra();
}
void infoProyecto() {
    if (!abreProyecto(false))
        return;
    DialogoInformacion().muestra();
}

void muestraVersion() {
    titulo(1, 2);
    std::string t = getMensaje(CAT_TUNEL, 1, 1);
    muestraAlerta((t + " 1.6.20\n29 Marzo 2010 12:18:11").c_str());
}

}  // namespace galerix
