#pragma once
// Programs started by the suite: always an argument vector with an absolute
// program path, never a command string through a shell. Standard input is
// /dev/null.
#include <string>
#include <vector>

namespace plataforma {

// Starts argv[0] (an absolute path) with the arguments, waits until it ends
// and gives its exit status; -1 when it could not be started (relative path,
// missing program), 128 plus the signal when a signal ended it. With `salida` its standard
// output is kept there; without, it goes where this process's goes.
int ejecutaPrograma(const std::vector<std::string>& argv, std::string* salida = nullptr);

// As ejecutaPrograma, for programs that must answer soon (the print
// system's): its standard error is kept in `error` (when given), and one
// still running after `limiteMs` milliseconds (0: no limit) is killed, -1
// then, with `error` saying so in Spanish.
int ejecutaProgramaLimitado(const std::vector<std::string>& argv, int limiteMs, std::string* salida,
                            std::string* error);

// Starts argv[0] (an absolute path) with the arguments and does not wait for
// it: viewers and documents stay open as long as the user wants while the
// program goes on. It is reaped when it ends. False when it could not be
// started.
bool lanzaPrograma(const std::vector<std::string>& argv);

}  // namespace plataforma
