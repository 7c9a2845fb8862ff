#pragma once
// The project dialogs: "Proyectos" creates or edits the current tunnel
// project (title, author, its files, the editors of its road files) and
// "Informacion" shows what the project holds. Nothing reaches the project
// until "aceptar"; then the project file, its title file and, for a new
// project, its assignment file are written.
#include "tunnel/model/proyecto.h"

#include <string>

namespace galerix {

class ImplDialogoDCL;

class DialogoProyectos {
public:
    // 0 creates a project, 1 edits the current one.
    explicit DialogoProyectos(int modoDialogo) : modo(modoDialogo) {}
    // 1 after a successful acceptance, 0 when cancelled.
    int muestra();
    // Fills the tiles from the fields; the road files are read again each time.
    void actualiza(ImplDialogoDCL& d, bool contarPuntos) const;
    // The slots edited here in the project; on the first failure (a file
    // outside the project's folder, a file that cannot be written) the alert
    // and false, the project untouched.
    bool acepta();

    int modo;
    FicherosProyecto ficheros;
    std::string titulo;
    std::string autor;
};

class DialogoInformacion {
public:
    int muestra();
};

}  // namespace galerix
