// The `landxml` command: the import library's six functions from the shell.
//
//   landxml lista ejes|rasantes|transversales FICHERO.xml
//   landxml eje FICHERO.xml N SALIDA.eje            (N: 0-based index of the list)
//   landxml rasante FICHERO.xml NOMBRE SALIDA.ras
//   landxml transversales FICHERO.xml ALINEACION SUPERFICIE SALIDA.tra
//
// A listing prints the choices one per line. Exit status 0 on success; on
// failure 1, with the reason on the standard error stream (the library
// writes its own there).

#include "converter/landxml/landxml.h"
#include "platform/ficheros.h"
#include "platform/texto.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int uso() {
    std::fputs("Uso:\n"
               "  landxml lista ejes|rasantes|transversales FICHERO.xml\n"
               "  landxml eje FICHERO.xml N SALIDA.eje\n"
               "  landxml rasante FICHERO.xml NOMBRE SALIDA.ras\n"
               "  landxml transversales FICHERO.xml ALINEACION SUPERFICIE SALIDA.tra\n",
               stderr);
    return 2;
}

int lista(const char* que, const char* xml) {
    int (*lista)(const char*, const char*) = nullptr;
    if (std::strcmp(que, "ejes") == 0)
        lista = MyDll_seleccionaEjeLandXML;
    else if (std::strcmp(que, "rasantes") == 0)
        lista = MyDll_seleccionaRasanteLandXML;
    else if (std::strcmp(que, "transversales") == 0)
        lista = MyDll_seleccionaTransverLandXML;
    else
        return uso();
    plataforma::FicheroTemporal temporal("landxml.lst");
    if (!temporal.valido()) {
        std::fputs("landxml: no se puede crear un fichero temporal.\n", stderr);
        return 1;
    }
    std::string contenido;
    if (lista(xml, temporal.ruta().c_str()) == 0 || !plataforma::leeFichero(temporal.ruta(), contenido))
        return 1;
    return std::fwrite(contenido.data(), 1, contenido.size(), stdout) == contenido.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "lista") == 0)
        return lista(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "eje") == 0) {
        int indice;
        if (!plataforma::leeEntero(argv[3], indice)) {
            std::fprintf(stderr, "landxml: \"%s\" no es un número de alineación.\n", argv[3]);
            return 2;
        }
        return MyDll_alandxml2gtsWCE(indice, argv[2], argv[4], "") != 0 ? 0 : 1;
    }
    if (argc == 5 && std::strcmp(argv[1], "rasante") == 0)
        return MyDll_rlandxml2gtsWCE(argv[3], argv[2], argv[4]) != 0 ? 0 : 1;
    if (argc == 6 && std::strcmp(argv[1], "transversales") == 0)
        return MyDll_tralandxml2gtsWCE(argv[3], argv[4], argv[2], argv[5]) != 0 ? 0 : 1;
    return uso();
}
