// The `landxml` command: the import library's six functions from the shell.
//
//   landxml lista ejes|rasantes|transversales FICHERO.xml
//   landxml eje FICHERO.xml N SALIDA.eje            (N: 0-based index of the list)
//   landxml rasante FICHERO.xml NOMBRE SALIDA.ras
//   landxml transversales FICHERO.xml ALINEACION SUPERFICIE SALIDA.tra
//
// A listing prints the choices one per line (the alignments numbered from 0,
// as `landxml eje` takes them). Exit status 0 on success; on
// failure 1, with the reason on the standard error stream (the library's
// last message, which the command prints); 2 for a wrong command line. A conversion that
// succeeds with remarks (a station equation the axis cannot keep...) prints
// them there too and exits 0. The library is loaded
// at run time as the editors load it.

#include "platform/biblioteca.h"
#include "platform/ficheros.h"
#include "platform/texto.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Lista = int(const char*, const char*);
using Eje = int(int, const char*, const char*, const char*);
using Rasante = int(const char*, const char*, const char*);
using Transversales = int(const char*, const char*, const char*, const char*);

int uso(FILE* f = stderr) {
    std::fputs(
        "Uso:\n"
        "  landxml lista ejes|rasantes|transversales FICHERO.xml\n"
        "  landxml eje FICHERO.xml N SALIDA.eje          (N: el número de la lista de ejes)\n"
        "  landxml rasante FICHERO.xml NOMBRE SALIDA.ras\n"
        "  landxml transversales FICHERO.xml ALINEACION SUPERFICIE SALIDA.tra\n"
        "  landxml --help\n",
        f);
    return f == stderr ? 2 : 0;
}

// The function of that name, or null after saying why on stderr.
template <class F>
F* funcion(plataforma::Biblioteca& biblioteca, const char* nombre) {
    F* f = biblioteca.funcion<F>(nombre);
    if (f == nullptr)
        std::fprintf(stderr, "landxml: %s\n", biblioteca.getError().c_str());
    return f;
}

// The library's messages of its last call, each as a line on stderr.
void escribeMensajes(plataforma::Biblioteca& biblioteca) {
    using Mensaje = const char*();
    Mensaje* f = biblioteca.funcion<Mensaje>("MyDll_ultimoMensaje");
    const char* texto = f != nullptr ? f() : nullptr;
    if (texto == nullptr || *texto == '\0')
        return;
    const std::string todos(texto);
    size_t inicio = 0;
    while (inicio <= todos.size()) {
        const size_t fin = std::min(todos.find('\n', inicio), todos.size());
        std::fprintf(stderr, "landxml: %s\n", todos.substr(inicio, fin - inicio).c_str());
        inicio = fin + 1;
    }
}

int lista(plataforma::Biblioteca& biblioteca, const char* que, const char* xml) {
    const char* nombre = std::strcmp(que, "ejes") == 0            ? "MyDll_seleccionaEjeLandXML"
                         : std::strcmp(que, "rasantes") == 0      ? "MyDll_seleccionaRasanteLandXML"
                         : std::strcmp(que, "transversales") == 0 ? "MyDll_seleccionaTransverLandXML"
                                                                  : nullptr;
    if (nombre == nullptr)
        return uso();
    Lista* f = funcion<Lista>(biblioteca, nombre);
    if (f == nullptr)
        return 1;
    plataforma::FicheroTemporal temporal("landxml.lst");
    if (!temporal.valido()) {
        std::fputs("landxml: no se puede crear un fichero temporal.\n", stderr);
        return 1;
    }
    std::string contenido;
    const int r = f(xml, temporal.ruta().c_str());
    escribeMensajes(biblioteca);
    if (r == 0)
        return 1;
    if (!plataforma::leeFichero(temporal.ruta(), contenido)) {
        std::fputs("landxml: no se puede leer la lista que ha escrito la biblioteca.\n", stderr);
        return 1;
    }
    if (std::strcmp(que, "ejes") == 0) {
        // Numbered as `landxml eje` takes them, from 0.
        std::string numerada;
        size_t inicio = 0;
        for (int n = 0; inicio < contenido.size(); ++n) {
            const size_t fin = std::min(contenido.find('\n', inicio), contenido.size());
            numerada += std::to_string(n) + "\t" + contenido.substr(inicio, fin - inicio) + "\n";
            inicio = fin + 1;
        }
        contenido = numerada;
    }
    const bool escrito = std::fwrite(contenido.data(), 1, contenido.size(), stdout) == contenido.size();
    return escrito && std::fflush(stdout) == 0 ? 0 : 1;
}

int resultado(plataforma::Biblioteca& biblioteca, int r) {
    escribeMensajes(biblioteca);
    return r != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return uso(stdout);
    const bool valida = (argc == 4 && std::strcmp(argv[1], "lista") == 0) ||
                        (argc == 5 && (std::strcmp(argv[1], "eje") == 0 || std::strcmp(argv[1], "rasante") == 0)) ||
                        (argc == 6 && std::strcmp(argv[1], "transversales") == 0);
    if (!valida)
        return uso();
    plataforma::Biblioteca biblioteca("liblandxml.so");
    if (!biblioteca.cargada()) {
        std::fprintf(stderr, "landxml: %s\n", biblioteca.getError().c_str());
        return 1;
    }
    if (std::strcmp(argv[1], "lista") == 0)
        return lista(biblioteca, argv[2], argv[3]);
    if (std::strcmp(argv[1], "eje") == 0) {
        int indice;
        if (!plataforma::leeEntero(argv[3], indice)) {
            std::fprintf(stderr, "landxml: \"%s\" no es un número de alineación.\n", argv[3]);
            return 2;
        }
        Eje* f = funcion<Eje>(biblioteca, "MyDll_alandxml2gtsWCE");
        return f != nullptr ? resultado(biblioteca, f(indice, argv[2], argv[4], "")) : 1;
    }
    if (std::strcmp(argv[1], "rasante") == 0) {
        Rasante* f = funcion<Rasante>(biblioteca, "MyDll_rlandxml2gtsWCE");
        return f != nullptr ? resultado(biblioteca, f(argv[3], argv[2], argv[4])) : 1;
    }
    Transversales* f = funcion<Transversales>(biblioteca, "MyDll_tralandxml2gtsWCE");
    return f != nullptr ? resultado(biblioteca, f(argv[3], argv[4], argv[2], argv[5])) : 1;
}
