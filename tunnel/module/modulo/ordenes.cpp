// The command handlers. Every command but the version needs the tunnel
// project and its computations; while the installation does not carry them,
// the command shows its title and says so, and ends normally. Opening a
// project asks for its file through the module's file dialog.
#include "tunnel/model/proyecto.h"
#include "tunnel/module/catalogos.h"
#include "tunnel/module/llamadas.h"
#include "tunnel/module/modulo/galerix.h"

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
    sinProyectos();
}
void editarProyecto() {
    titulo(1, 5);
    sinProyectos();
}
void infoProyecto() { sinProyectos(); }
void editarSecciones() { sinProyectos(); }
void calcularPerfiles() { sinProyectos(); }
void dibujarPerfiles() { sinProyectos(); }
void dibujarTunel3D() {
    titulo(1, 3);
    sinProyectos();
}
void listadoAreas() { sinProyectos(); }
void listadoVolumenes() {
    titulo(1, 11);
    sinProyectos();
}
void listadoPuntos() {
    titulo(1, 6);
    sinProyectos();
}
void dibujarSecciones() {
    titulo(1, 10);
    sinProyectos();
}
void asignacionSecciones() {
    imprimeMensaje("%s\n", getMensaje(CAT_TUNEL, 1, 9));
    sinProyectos();
}
void listadoDesviacion() { sinProyectos(); }
void compararTransversales() { sinProyectos(); }
void interpolaSecciones() { sinProyectos(); }

void muestraVersion() {
    titulo(1, 2);
    std::string t = getMensaje(CAT_TUNEL, 1, 1);
    muestraAlerta((t + " 1.6.20\n29 Marzo 2010 12:18:11").c_str());
}

}  // namespace galerix
