// brelix: runs one conversion of libbrelix.so by name.
//
//   brelix FUNCION RUTA...   runs the export FUNCION with the paths; exit
//                            status 0 when it wrote its output, 1 (with the
//                            reason on stderr) when it did not, 2 when it
//                            could not be run
//   brelix --lista           prints the declarations of the library's type
//                            description with their help texts
//   brelix --help            prints the usage (exit status 0)
//
// The library is loaded at run time as the editors load it (beside the
// program, or in the library folder next to it).

#include "platform/biblioteca.h"

#include <clocale>
#include <cstdio>
#include <cstring>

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

void uso(FILE* f) {
    std::fputs(
        "Uso: brelix FUNCION ENTRADA SALIDA\n"
        "     brelix Brelix_Transver_Libreta2ClipTer LIBRETA EJE SALIDA\n"
        "     brelix --lista     (las funciones de la biblioteca)\n"
        "     brelix --help\n",
        f);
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
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        uso(stdout);
        return 0;
    }
    if (argc < 2 || argv[1][0] == '-') {
        uso(stderr);
        return 2;
    }
    const char* nombre = argv[1];
    const int rutas = argc - 2;
    const int esperadas = std::strcmp(nombre, "Brelix_Transver_Libreta2ClipTer") == 0 ? 3 : 2;
    if (rutas != esperadas) {
        std::fprintf(stderr, "brelix: %s necesita %d rutas\n", nombre, esperadas);
        return 2;
    }
    plataforma::Biblioteca biblioteca(BIBLIOTECA);
    if (!biblioteca.cargada()) {
        std::fprintf(stderr, "brelix: %s\n", biblioteca.getError().c_str());
        return 2;
    }
    // Only the library's conversions, whatever else the loader could find.
    if (std::strncmp(nombre, "Brelix_", 7) != 0) {
        std::fprintf(stderr, "brelix: La biblioteca %s no tiene la función %s\n", BIBLIOTECA, nombre);
        return 2;
    }
    int resultado;
    if (esperadas == 3) {
        auto* funcion = biblioteca.funcion<int(const char*, const char*, const char*)>(nombre);
        if (funcion == nullptr) {
            std::fprintf(stderr, "brelix: %s\n", biblioteca.getError().c_str());
            return 2;
        }
        resultado = funcion(argv[2], argv[3], argv[4]);
    } else {
        auto* funcion = biblioteca.funcion<int(const char*, const char*)>(nombre);
        if (funcion == nullptr) {
            std::fprintf(stderr, "brelix: %s\n", biblioteca.getError().c_str());
            return 2;
        }
        resultado = funcion(argv[2], argv[3]);
    }
    if (resultado == 0) {
        std::fprintf(stderr, "brelix: %s no ha podido convertir %s: no se ha escrito %s.\n", nombre, argv[2],
                     argv[argc - 1]);
        return 1;
    }
    return 0;
}
