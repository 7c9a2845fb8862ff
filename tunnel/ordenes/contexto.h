#pragma once
// The module's context: everything the plug-in keeps while it is loaded, in
// one object that its entry point creates when the host loads it and drops
// when the host unloads it. Each layer reaches its own part through the
// function it already had (getProyecto, the dialog stack, the variable
// stack...), handed its part when the context is made current.
#include "tunnel/listados/estado_listados.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/base/estado.h"

#include <string>

namespace galerix {

struct Contexto {
    EstadoBase base;          // the toolkit over the host
    ProyectoActual proyecto;  // the current project and its question
    EstadoListados listados;  // the listings
    // The module's own: the version checked, the menu flag of the host's
    // key cleared, the menu still to be shown with the first drawing, the
    // key of the usage records and the help file.
    bool versionComprobada = false;
    bool indicadorMenuBorrado = false;
    bool menuPendiente = true;
    std::string claveUso;
    std::string ficheroAyuda;
};

// Makes the context current in every layer (null: none is).
void usaContexto(Contexto* contexto);

// Makes a project current: asks for the file when `preguntar` or when none
// is current, else reads the current file again; then resets the tunnel
// settings when the project changed, and prints the project's name. False
// when the user cancelled the question.
bool abreProyecto(bool preguntar);

}  // namespace galerix
