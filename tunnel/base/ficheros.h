#pragma once
// Files the plug-in opens. Every file opened through these functions is
// registered in a table of at most 100 open files (paths kept whole), so that
// the error routine and the end of every command close them all.
#include "tunnel/comun/aviso.h"

#include <cstdio>
#include <string>

namespace galerix {

constexpr int MAX_FICHEROS_ABIERTOS = 100;

// Notes the file as read in the usage record, opens it for reading and
// registers it; a file that does not open ends the command with (0,0,4).
FILE* abreFicheroLectura(const std::string& ruta);
// The same without ending the command: null, with the reason it would have
// ended with in `motivo`: (0,0,2) for a full table, (0,0,3) and the path for
// a file already registered, (0,0,4) and the path for one that does not open.
FILE* abreFicheroLectura(const std::string& ruta, Aviso& motivo);
// Notes the file as written, opens it for writing and registers it; failure
// ends the command with (0,0,121) when the file exists, else (0,0,4). What is
// written goes to a temporary file beside the target, which closing the file
// puts in place: a command that ends through an error, or a write that
// failed, leaves the target as it was.
FILE* abreFicheroEscritura(const std::string& ruta);
// Closes a registered file (a written one is put in place); false when a
// write failed (the target is unchanged) or the handle is not registered
// (it is then left alone).
bool cierraFichero(FILE* f);
// Closes every registered file: written ones are put in place when
// `confirma`, else dropped (the error routine drops them).
void cierraFicheros(bool confirma = true);
// Empties the table (module unload); files still open are dropped.
void liberaTablaFicheros();
int numeroFicherosAbiertos();
// Whether the handle is still registered (the error routine closes them all).
bool ficheroAbierto(FILE* f);

// Copies byte by byte (through a temporary file beside the destination, so
// a failed copy leaves the destination as it was). The same path in both
// ends the command with (0,0,10); a file that does not open prints (0,0,11)
// with its path and ends the command.
void copiaFichero(const std::string& destino, const std::string& origen);
// The same without any message; false when nothing was copied.
bool copiaFicheroSilencioso(const std::string& destino, const std::string& origen);

}  // namespace galerix
