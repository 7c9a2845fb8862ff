#pragma once
// The section library dialogs: "Secciones" lists the library's sections
// (new, edit, delete, accept) and "DefinirSecciones" holds the values of
// one section, each reference distance typed or measured by picking points
// in the drawing. A dialog cannot stay open while the user picks, so both
// close with a status that names the action; the caller carries it out and
// shows the dialog again. The library file is written only by the command,
// when the list is accepted.
#include "roadlib/punto3d.h"
#include "tunnel/model/biblioteca_secciones.h"
#include "tunnel/base/polilinea.h"

#include <string>

namespace galerix {

class ImplDialogoDCL;

// The point with its y replaced by the highest y of the polyline, its arcs
// taken as points at most 0.1 apart.
Punto3D calculaPuntoCorona(const Polilinea& polilinea, const Punto3D& punto);

class DialogoDefinirSecciones {
public:
    DialogoDefinirSecciones() = default;

    double distVClaveARasante = 0.0;
    double distHEjeACentro = 0.0;
    double distHRasanteAEje = 0.0;
    double espesor = 0.0;
    double distRectaCurva = 0.0;
    int cerrada = 0;
    std::string nombre;
    int modo = 0;
    Punto3D puntoBase;
    Punto3D puntoCorona;
    // The library whose other sections' names the accepted name may not
    // take, and the index of the section edited (-1 for a new one).
    const BibliotecaSecciones* biblioteca = nullptr;
    int indice = -1;

    void cargaSeccion(const SeccionTunel& seccion);
    // Shows the dialog once: its closing status (0 when it cannot be
    // created, -1 when an error closed it).
    int muestra(bool designar);
    void leeDatos(ImplDialogoDCL& d);
    // Shows it, measuring in the drawing after statuses 2 to 5, until it is
    // accepted (1) or cancelled (0), or an error closed it (-1).
    int ejecuta();
    // Measures the distance of status 2 to 5 in the drawing; a prompt left
    // without a point changes nothing.
    void mide(int estado);
    // The checks of "aceptar": false, with the alert, for an empty name, a
    // name with a blank or a comma, or the name of another section.
    bool acepta(ImplDialogoDCL& d);
    void guardaEnSeccion(SeccionTunel& seccion) const;
};

class DialogoSecciones {
public:
    // Reads the current project's section library.
    DialogoSecciones();

    int seleccion = -1;
    BibliotecaSecciones biblioteca;

    // 1 accept, 2 new section, 3 edit section `seleccion`, 0 cancel.
    int muestra();
    void rellenaLista(ImplDialogoDCL& d) const;
    // The selected row; -1 with the alert when none is.
    int getSeleccion(ImplDialogoDCL& d) const;
    // A new section from an outline picked in the drawing, until one is
    // accepted or the pick is cancelled. False when an error closed the
    // definition dialog: the command ends.
    bool creaSeccion();
    // Section `seleccion` drawn at a picked point and edited; false as for
    // creaSeccion.
    bool editaSeccion();
};

}  // namespace galerix
