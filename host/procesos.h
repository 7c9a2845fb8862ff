#pragma once
// Programs started by the host or its modules: always an argument vector with
// an absolute program path, never a command string through a shell.
#include <string>
#include <vector>

namespace anfitrion {

// Starts argv[0] (an absolute path) with the arguments, waits until it ends
// and gives its exit status; -1 when it could not be started (relative path,
// missing program). With `salida` the program's standard output is kept there.
int ejecutaPrograma(const std::vector<std::string>& argv, std::string* salida = nullptr);

// A private folder (mode 0700) for temporary files of this process, made
// once and removed at exit. Empty when it cannot be made.
const std::string& carpetaTemporalPrivada();

}  // namespace anfitrion
