#pragma once
// The one way a command of the plug-in gives up. Every recoverable error goes
// through lanzaError, a cancel asked by the user through interrumpeComando:
// both put the host back into a clean state (system variables restored,
// registered files closed, status bar restored, open dialogs terminated),
// tell the user and throw errorLeve, which only the command dispatcher
// catches; files being written are dropped, so an interrupted command leaves
// no half-written file. anotaErrorFatal records a failure of the plug-in's own machinery
// in "KVR.LOG" (current folder) and stops every later command, without
// throwing.
//
// lanzaError never calls itself: when it is entered again while it runs
// (a message it needs cannot be had, because a catalogue is missing or
// damaged), the inner call uses built-in texts and shows no support dialog,
// so a broken installation ends in one alert. The support dialog is shown
// only when the basic catalogue gives its texts.

#include <string>

namespace galerix {

// The exception that ends a command; it carries nothing (the user has been
// told before it is thrown).
class errorLeve {};

// Ends the command with the alert "ERROR: " and the text (message (1,2,15)
// when null); the text is copied first and cut to 248 characters.
[[noreturn]] void lanzaError(const char* texto);
// Ends the command as the user asked: message (0,0,48), no alert.
[[noreturn]] void interrumpeComando();
// 0 when the user has not asked to cancel; otherwise does not return.
int compruebaInterrupcion();
// Appends "date time text" to "KVR.LOG" in the current folder, stops every
// later command and alerts the text. The command goes on: its registered
// files stay open for it until the dispatcher closes them.
void anotaErrorFatal(const char* texto);
// The support dialog ("alert2" of the DCL file "comun").
void muestraDialogoSoporte();

// A failure of other code (an exception that is not errorLeve) caught where
// it may not travel on, as in the destructor that finishes a listing: called
// inside the catch block, it keeps the exception's type, and the command
// dispatcher reports it as the command's failure when the command returns.
void guardaFalloEjecucion();
// The type kept by guardaFalloEjecucion, which is cleared; false when none is.
bool tomaFalloEjecucion(std::string& tipo);
// Inside a catch block: the readable type of the exception being handled.
std::string tipoExcepcionActual();

// Set by anotaErrorFatal; the module clears it when it is loaded.
bool hayErrorFatal();
void borraErrorFatal();

// Characters of the text of lanzaError ("ERROR: " and it fit in 256).
constexpr int CARACTERES_ERROR = 248;

}  // namespace galerix
