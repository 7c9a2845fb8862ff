#pragma once
// The translation hook of the libraries that link no toolkit: identity until
// a program installs its translator (the editors install the toolkit's
// catalogue lookup).

#include <functional>
#include <string>

namespace plataforma {

using Traductor = std::function<std::string(const char* texto)>;

// Installs the translator for the whole process (an empty one restores identity).
void setTraductor(Traductor traductor);

// The translation of a Spanish text of the program.
std::string traduce(const char* texto);

}  // namespace plataforma
