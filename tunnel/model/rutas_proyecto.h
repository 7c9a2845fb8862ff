#pragma once
// Names of the files of a tunnel project, derived one from another. Both '/'
// and '\' separate folders, so that paths written on Windows still read.
#include <string>

namespace galerix {

// The text after the last separator; the whole path when it has none.
std::string getNombreFichero(const std::string& ruta);
// The text up to and including the last separator; empty when there is none.
std::string getDirectorio(const std::string& ruta);
// The path with the extension (given without its dot) in place of its own,
// or appended after a '.' when the name has none.
std::string cambiaExtension(const std::string& ruta, const std::string& extension);
// True when the path is not empty and the file opens for reading (and is a
// plain file).
bool esFicheroLegible(const std::string& ruta);

}  // namespace galerix
