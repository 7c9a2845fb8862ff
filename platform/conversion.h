#pragma once
// The steps every import through a conversion library shares: the library
// writes what it converted, or the list of what a file holds, into a unique
// scratch file that is removed whatever happens, and the caller reads it.

#include <functional>
#include <string>
#include <vector>

namespace plataforma {

// Loads `biblioteca`, calls its `int funcion(fuente, salida)` with a scratch
// file named after `temporal` as `salida`, and hands that file's path to
// `lee`, whose answer it answers. When the function answers 0 the reason is
// `siNoConvierte`; a library or function that cannot be found gives the
// loader's reason. On false, `error` (when given) holds the reason.
bool convierteConBiblioteca(const char* biblioteca, const char* funcion, const char* fuente, const char* temporal,
                            const char* siNoConvierte, const std::function<bool(const std::string&)>& lee,
                            std::string* error);

// Calls a library's `int lista(fuente, salida)` with a scratch file named
// after `temporal` as `salida` and reads back its non-empty lines (line ends
// of either kind removed) into `lineas`. Answers what `lista` answered, or -1
// when no scratch file could be made (`lineas` then empty).
int listaDeBiblioteca(int (*lista)(const char*, const char*), const char* fuente, const char* temporal,
                      std::vector<std::string>& lineas);

// The message for a scratch file that could not be made.
extern const char* const kSinFicheroTemporal;

}  // namespace plataforma
