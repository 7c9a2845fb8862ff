#pragma once
// The frame every command of a module runs in: what each invocation from the
// host does before and after the command, the usage record around it and
// the light error that ends it. The plug-in and the test modules that stand
// in for it run their commands through it.
#include <string>

namespace galerix {

// The configuration keys of the plug-in set as the roots of its settings.
void fijaRaicesConfiguracion();
// The start of every invocation: the catalogues are dropped after a change
// of language; false after a fatal error (no command runs then). Otherwise
// gives the code the host invoked, with nothing returned to the host yet.
bool empiezaInvocacion(int& codigo);
// Runs a command between the two usage records under the key: RTNONE when
// the command ended by errorLeve, else RTNORM. Any other exception goes on
// to the caller, with the usage record left open.
int ejecutaConRegistroUso(const std::string& clave, const char* nombre, void (*manejador)());
// After every invocation: the registered files and the open objects closed.
void terminaInvocacion();
// When the module is unloaded: the catalogues and the file table freed.
void liberaModulo();

}  // namespace galerix
