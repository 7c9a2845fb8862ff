#pragma once
// Runs small Python checks (Debian's python3 and its modules, such as ezdxf)
// on files that a test wrote: independent readers of our output.

#include <string>
#include <vector>

namespace pruebas {

// The Debian interpreter; other pythons on the PATH may lack Debian's modules.
constexpr const char* kPython = "/usr/bin/python3";

// True when the interpreter runs and can import the module.
bool hayModuloPython(const char* modulo);

// Runs the code with the arguments (sys.argv[1:]) and answers its exit
// status; standard output and error are gathered in `salida`.
int ejecutaPython(const std::string& codigo, const std::vector<std::string>& argumentos, std::string& salida);

}  // namespace pruebas
