#pragma once
// The words of the lines of the plug-in's data files.
#include <cstddef>
#include <string_view>

namespace galerix {

// Characters of a text of the host, its end included.
constexpr size_t CARACTERES_TEXTO = 256;

// Copies at most `maxCaracteres` - 1 characters of `texto` (and at most
// tam - 1 bytes) and ends the copy, never in the middle of a UTF-8 sequence;
// a null text gives an empty one. The number of bytes copied.
size_t copiaCaracteres(char* destino, size_t tam, const char* texto, size_t maxCaracteres = CARACTERES_TEXTO);

// Whether the text holds a control character (a byte below 32: a NUL, a
// tab, a line end...). A name read from a file with one would not be written
// back as it was read.
bool tieneCaracterDeControl(std::string_view texto);
// A number token of a data file read by strtod from its start: false when it
// does not start with a finite number (the value is then left as it was).
bool leeNumeroToken(std::string_view token, double& valor);
// The first tokens of a line, at most `maximo`, split at any of the
// separators; gives how many were found.
int primerosTokens(std::string_view linea, std::string_view separadores, std::string_view* tokens, int maximo);

}  // namespace galerix
