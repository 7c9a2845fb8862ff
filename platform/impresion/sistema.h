#pragma once
// The print system (CUPS through its command-line clients, started by
// argument vector with absolute paths, never through a shell).
#include <string>
#include <vector>

namespace impresion {

// The absolute path of a program found in PATH; empty when there is none.
std::string buscaPrograma(const std::string& nombre);

// The printers of the print system ("lpstat -e"); none when there is no
// print system.
std::vector<std::string> impresorasSistema();
// The print system's default printer ("lpstat -d"); empty when none.
std::string impresoraPredeterminadaSistema();
// Sends the file to the printer with the job's title ("lp -d printer -t
// title -- file"). Empty when it was accepted; otherwise what went wrong.
std::string enviaAImpresora(const std::string& impresora, const std::string& titulo, const std::string& fichero);

}  // namespace impresion
