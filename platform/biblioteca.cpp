/*
 * Builds a short list of candidate paths for a shared library, keeps the first that loads, and
 * then looks up its C functions by name. Each lookup goes through busca, which leaves the reason
 * for a miss in error_. The object owns the handle, so a function pointer obtained from it must
 * not be called once the object is destroyed.
 */
#include "platform/biblioteca.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace plataforma {

std::string carpetaPrograma() {
    std::vector<char> ruta(4096);
    // readlink adds no terminating zero, so the text is built from the count n, not from the
    // buffer as a C string.
    const ssize_t n = readlink("/proc/self/exe", ruta.data(), ruta.size() - 1);
    if (n <= 0)
        return std::string();
    std::string r(ruta.data(), static_cast<size_t>(n));
    const size_t barra = r.rfind('/');
    return barra == std::string::npos ? std::string() : r.substr(0, barra);
}

Biblioteca::Biblioteca(const std::string& nombre) : nombre_(nombre) {
    std::vector<std::string> candidatos;
    if (nombre.find('/') != std::string::npos) {
        candidatos.push_back(nombre);
    } else {
        if (const char* carpeta = std::getenv("QUORVEL_BIBLIOTECAS"); carpeta && *carpeta)
            candidatos.push_back(std::string(carpeta) + "/" + nombre);
        const std::string programa = carpetaPrograma();
        if (!programa.empty()) {
            candidatos.push_back(programa + "/" + nombre);
            candidatos.push_back(programa + "/../lib/" + nombre);
        }
    }
    std::string motivos;
    for (const std::string& ruta : candidatos) {
        // RTLD_LOCAL keeps the library's symbols to itself: a program that
        // has classes of the same name never gets the library's.
        manejador_ = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (manejador_)
            return;
        // Each failed candidate overwrites the reason, so the message ends up with that of the
        // last path tried.
        if (const char* e = dlerror())
            motivos = e;
    }
    error_ = "No se ha podido cargar la biblioteca " + nombre + (motivos.empty() ? "" : ": " + motivos);
}

Biblioteca::~Biblioteca() {
    if (manejador_)
        dlclose(manejador_);
}

void* Biblioteca::busca(const char* nombre) {
    if (!manejador_)
        return nullptr;
    dlerror();
    void* f = dlsym(manejador_, nombre);
    if (!f)
        error_ = std::string("La biblioteca ") + nombre_ + " no tiene la función " + nombre;
    return f;
}

std::string Biblioteca::texto(const char* nombre, const std::string& siNoHay) {
    const std::string error = error_;
    using Texto = const char*();
    Texto* f = funcion<Texto>(nombre);
    error_ = error;  // a library without the function is not a failure here
    const char* t = f ? f() : nullptr;
    // The answer is copied, so it stays valid after the library is unloaded.
    return t && *t ? std::string(t) : siNoHay;
}

}  // namespace plataforma
