#pragma once
// A shared library loaded at run time, and its C functions found by name:
// how the editors reach the conversion libraries, which they never link.
//
// A bare file name is looked for in the folder named by the environment
// variable QUORVEL_BIBLIOTECAS, then beside the running program, then in the
// "lib" folder next to the program's folder (the build and install layout);
// a name with a '/' is taken as it is. The library is unloaded with the
// object.

#include <string>

namespace plataforma {

// The folder of the running program ("" when it cannot be known).
std::string carpetaPrograma();

class Biblioteca {
public:
    explicit Biblioteca(const std::string& nombre);
    ~Biblioteca();
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;

    bool cargada() const { return manejador_ != nullptr; }
    // Why the last load or lookup failed, in Spanish ("" when none did).
    const std::string& getError() const { return error_; }

    // The function of that name, null (with the reason in getError) when
    // the library is not loaded or does not export it.
    template <class Funcion>
    Funcion* funcion(const char* nombre) {
        return reinterpret_cast<Funcion*>(busca(nombre));
    }

    // The text that the library's function `const char* nombre(void)`
    // answers (its reason for the last refusal, say), or siNoHay when the
    // library has no such function or it answers nothing.
    std::string texto(const char* nombre, const std::string& siNoHay);

private:
    void* busca(const char* nombre);

    std::string nombre_;
    void* manejador_ = nullptr;
    std::string error_;
};

}  // namespace plataforma
