#pragma once
// The section assignment dialogs: "AsignaSecciones" lists the chainages
// from which each section of the library is in force (insert, edit, delete,
// delete all) and "EditaAsignacion" edits one of them. Every change stays
// in the dialog until "aceptar" writes the assignment file.
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/proyecto.h"

namespace galerix {

class ImplDialogoDCL;

// Reads and checks the assignment tiles of either dialog (with `edicion`,
// "EditaAsignacion"): false, with the alert, when no section is chosen, an
// umbrella lies at or before the list's first assignment or has no length.
bool leeAsignacion(bool edicion, ImplDialogoDCL& d, const BibliotecaSecciones& biblioteca,
                   const AsignacionSecciones& lista, AsignacionSeccion& asignacion);

class DialogoAsignaSecciones {
public:
    DialogoAsignaSecciones() : asignaciones("", "") {}
    // 1 when accepted, 0 otherwise (also when it cannot open).
    int muestra();
    void actualizaLista(ImplDialogoDCL& d) const;
    // The assignment edited in the list, put back in chainage order.
    void sustituye(int i, const AsignacionSeccion& a);

    FicherosProyecto ficheros;
    AsignacionSecciones asignaciones;
};

class DialogoEditaAsignacion {
public:
    DialogoEditaAsignacion() : asignaciones("", "") {}
    int muestra();

    AsignacionSeccion asignacion;
    int indice = -1;
    AsignacionSecciones asignaciones;
};

}  // namespace galerix
