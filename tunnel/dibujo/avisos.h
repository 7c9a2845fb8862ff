#pragma once
// What the model has to tell the user, shown through the host: the text of
// an Aviso from its catalogue, and the alerts of the commands.
#include "tunnel/comun/aviso.h"

#include <string>

namespace galerix {

enum class FicheroTrazado;  // tunnel/model/trazado_tunel.h

// The message filled with its values, as the catalogue's pattern gives it
// (a plain text as it is).
std::string textoAviso(const Aviso& aviso);
// An alert with the text of the message; nothing when there is none.
void muestraAviso(const Aviso& aviso);
// An alert for each message, in order.
void muestraAvisos(const Avisos& avisos);
// The reason a data file could not be opened ends the command as every error
// of the plug-in does (lanzaError: the alert "ERROR: " and the text); no
// reason, nothing.
void terminaSiAviso(const Aviso& motivo);

// True when the road file is there or not named; otherwise false after the
// alert that names it.
bool hayFicheroTrazado(const std::string& ruta, FicheroTrazado fichero);

}  // namespace galerix
