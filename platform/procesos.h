#pragma once
// Programs started by the suite: always an argument vector with an absolute
// program path, never a command string through a shell.
#include <string>
#include <vector>

namespace plataforma {

// Starts argv[0] (an absolute path) with the arguments, waits until it ends
// and gives its exit status; -1 when it could not be started (relative path,
// missing program) or did not end normally. Its standard input is
// /dev/null. With `salida` its standard output is kept there; without, it
// goes where this process's goes.
int ejecutaPrograma(const std::vector<std::string>& argv, std::string* salida = nullptr);

}  // namespace plataforma
