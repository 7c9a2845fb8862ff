#pragma once
// How the office documents reach their file: written under a temporary name
// beside it, read back whole as a package, then renamed over it. A document
// cut short by a full disk or a file-size limit never takes the file's name.
#include <string>

namespace ofimatica {

// A new, empty, uniquely named file in the folder of `ruta`; empty text when
// it cannot be made.
std::string temporalJunto(const std::string& ruta);

// Whether the file is a complete package: it opens, its directory is
// consistent and every part reads to its end with the right checksum.
bool paqueteCompleto(const std::string& ruta);

// Puts the written temporary file in place of `ruta` when it is a complete
// package that reached the disk; otherwise removes it. Whether the file now
// holds the new document.
bool colocaPaquete(const std::string& temporal, const std::string& ruta);

}  // namespace ofimatica
