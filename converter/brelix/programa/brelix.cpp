// brelix: runs one conversion of libbrelix.so by name.
//
//   brelix FUNCION RUTA...   runs the export FUNCION with the paths; exit
//                            status 0 when it answered non-zero, 1 when it
//                            answered 0, 2 when it could not be run
//   brelix --lista           prints the declarations of the library's type
//                            description with their help texts
//
// The library is loaded at run time from the program's folder (or the
// library folder beside it), as the editors load it.

#include <clocale>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <limits.h>
#include <string>
#include <unistd.h>

namespace {

struct Declaracion {
    const char* nombre;
    const char* parametros;
    const char* ayuda;
};

const Declaracion DECLARACIONES[] = {
#include "converter/brelix/programa/declaraciones.inc"
};

constexpr const char* BIBLIOTECA = "libbrelix.so";

std::string carpetaPrograma() {
    char ruta[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", ruta, sizeof ruta - 1);
    if (n <= 0)
        return ".";
    const std::string completa(ruta, static_cast<size_t>(n));
    const size_t barra = completa.rfind('/');
    return barra == std::string::npos ? "." : completa.substr(0, barra);
}

void* cargaBiblioteca() {
    const std::string carpeta = carpetaPrograma();
    std::string ultimoError;
    for (const std::string& ruta : {carpeta + "/" + BIBLIOTECA, carpeta + "/../lib/" + BIBLIOTECA}) {
        if (access(ruta.c_str(), F_OK) != 0)
            continue;
        if (void* biblioteca = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL))
            return biblioteca;
        const char* e = dlerror();
        ultimoError = e != nullptr ? e : ruta;
    }
    std::fprintf(stderr, "brelix: no se puede cargar la biblioteca de conversión %s%s%s\n", BIBLIOTECA,
                 ultimoError.empty() ? "" : ": ", ultimoError.c_str());
    return nullptr;
}

void uso() {
    std::fprintf(stderr,
                 "Uso: brelix FUNCION RUTA...\n"
                 "     brelix --lista\n");
}

void lista() {
    for (const Declaracion& d : DECLARACIONES)
        std::printf("int %s(%s)\t%s\n", d.nombre, d.parametros, d.ayuda);
}

}  // namespace

int main(int argc, char** argv) {
    // Messages follow the user's language; the library reads and writes its
    // numbers the same way under any locale.
    std::setlocale(LC_ALL, "");
    if (argc == 2 && std::strcmp(argv[1], "--lista") == 0) {
        lista();
        return 0;
    }
    if (argc < 2 || argv[1][0] == '-') {
        uso();
        return 2;
    }
    const char* nombre = argv[1];
    const int rutas = argc - 2;
    const int esperadas = std::strcmp(nombre, "Brelix_Transver_Libreta2ClipTer") == 0 ? 3 : 2;
    if (rutas != esperadas) {
        std::fprintf(stderr, "brelix: %s necesita %d rutas\n", nombre, esperadas);
        return 2;
    }
    void* biblioteca = cargaBiblioteca();
    if (biblioteca == nullptr)
        return 2;
    void* simbolo = std::strncmp(nombre, "Brelix_", 7) == 0 ? dlsym(biblioteca, nombre) : nullptr;
    if (simbolo == nullptr) {
        std::fprintf(stderr, "brelix: la biblioteca no tiene la función %s\n", nombre);
        dlclose(biblioteca);
        return 2;
    }
    int resultado;
    if (esperadas == 3) {
        auto funcion = reinterpret_cast<int (*)(const char*, const char*, const char*)>(simbolo);
        resultado = funcion(argv[2], argv[3], argv[4]);
    } else {
        auto funcion = reinterpret_cast<int (*)(const char*, const char*)>(simbolo);
        resultado = funcion(argv[2], argv[3]);
    }
    std::printf("%d\n", resultado);
    dlclose(biblioteca);
    return resultado != 0 ? 0 : 1;
}
