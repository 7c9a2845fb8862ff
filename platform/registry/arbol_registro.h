#pragma once
// In-memory contents of one registry root, and its .reg text form.

#include "platform/registry/registro.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plataforma {

class ArbolRegistro {
public:
    bool existeClave(const std::string& clave) const;
    const ValorRegistro* busca(const std::string& clave, const std::string& nombre) const;
    void escribe(const std::string& clave, const std::string& nombre, const ValorRegistro& valor);
    bool borraValor(const std::string& clave, const std::string& nombre);
    bool borraClave(const std::string& clave);
    std::vector<std::string> subclaves(const std::string& clave) const;
    std::vector<std::string> nombresValores(const std::string& clave) const;
    void vacia() {
        claves_.clear();
        preambulo_.clear();
    }

    // .reg export text with the root's name ("HKEY_LOCAL_MACHINE" ...), with
    // the comments and the lines that were not understood where they stood.
    std::string aTexto(const char* nombreRaiz) const;
    // Reads .reg text as a person may have written it; keys of other roots
    // are kept under their path anyway. Lines are taken as UTF-8, or as
    // windows-1252 when they are not valid UTF-8; a text that starts with a
    // byte order mark is UTF-8 or UTF-16 (as regedit exports) as it says.
    // A line ends at LF, with any CRs just before it; only a hex list goes
    // on over a final '\' into the lines that carry it on. Blanks around '=' are
    // allowed; a text without its closing quote runs to the end of the line,
    // and an unquoted value that is no dword:, hex: or hex(n): is a text: both
    // are read as meant and noted. Comments are kept, and so is, verbatim, a
    // line that cannot be read (noted too), so a later write loses neither.
    // The notes (Spanish, one per line concerned: its number and what was
    // made of it) go to `avisos` when given.
    void deTexto(const std::string& texto, std::vector<std::pair<int, std::string>>* avisos = nullptr);

    // Canonical form of a key path: no leading, trailing or doubled '\'.
    static std::string normalizaClave(const std::string& clave);

private:
    struct Clave {
        std::string nombre;  // as first written
        std::vector<std::pair<std::string, ValorRegistro>> valores;
        // Comments and unreadable lines, each after that many of the values.
        std::vector<std::pair<size_t, std::string>> lineas;
    };
    static std::string minusculas(const std::string& t);
    Clave& creaClave(const std::string& clave);

    std::map<std::string, Clave> claves_;  // by lower-case canonical path
    std::vector<std::string> preambulo_;   // such lines before the first key
};

}  // namespace plataforma
