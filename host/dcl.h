#pragma once
// Dialog definitions in DCL: the parser of the subset the dialogs use, with
// prototypes and includes. Attributes are kept as texts; `action` attributes
// are read and never run (no code from a data file).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace anfitrion {

struct Tesela {
    std::string tipo;  // the built-in kind: "dialog", "row", "edit_box", ...
    std::map<std::string, std::string> atributos;
    std::vector<Tesela> hijos;
    std::string atributo(const std::string& nombre, const std::string& def = "") const;
    bool verdadero(const std::string& nombre) const;  // "true"
};

// The dialogs of one file (and its includes).
struct DefinicionDcl {
    std::map<std::string, Tesela> dialogos;    // by name
    std::map<std::string, Tesela> prototipos;  // other named tiles
    const Tesela* dialogo(const std::string& nombre) const;
};

// Reads a DCL file; on failure `error` names the file, the line and what was
// expected. Includes are looked for beside the file, then in `carpetas`.
bool leeDcl(const std::string& ruta, DefinicionDcl& def, std::string& error,
            const std::vector<std::string>& carpetas = {});
bool leeDclTexto(const std::string& texto, const std::string& nombreFichero, DefinicionDcl& def, std::string& error,
                 const std::vector<std::string>& carpetas = {});

// Whether a kind is one of the built-in tiles.
bool esTeselaBasica(const std::string& tipo);
bool esContenedor(const std::string& tipo);

}  // namespace anfitrion
