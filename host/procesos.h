#pragma once
// Programs started by the host or its modules: always an argument vector with
// an absolute program path, never a command string through a shell.
#include "platform/procesos.h"

#include <string>
#include <vector>

namespace anfitrion {

// Starts a program by argument vector and waits for it (the platform's).
using plataforma::ejecutaPrograma;

// A private folder (mode 0700) for temporary files of this process, made
// once and removed at exit. Empty when it cannot be made.
const std::string& carpetaTemporalPrivada();

}  // namespace anfitrion
