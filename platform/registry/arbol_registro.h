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
    void vacia() { claves_.clear(); }

    // .reg export text with the root's name ("HKEY_LOCAL_MACHINE" ...).
    std::string aTexto(const char* nombreRaiz) const;
    // Reads .reg text; keys of other roots are kept under their path anyway.
    // Unreadable lines are skipped.
    void deTexto(const std::string& texto);

    // Canonical form of a key path: no leading, trailing or doubled '\'.
    static std::string normalizaClave(const std::string& clave);

private:
    struct Clave {
        std::string nombre;  // as first written
        std::vector<std::pair<std::string, ValorRegistro>> valores;
    };
    static std::string minusculas(const std::string& t);
    Clave& creaClave(const std::string& clave);

    std::map<std::string, Clave> claves_;  // by lower-case canonical path
};

}  // namespace plataforma
