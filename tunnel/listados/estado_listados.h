#pragma once
// What the listings keep between commands, in one object: the question for
// a listing's destination, the title and file of the last listing, the
// devices' maker and the print system's last refusal, and the numbering of
// the working files. The module's entry point owns it (in the module's
// context) and hands it over with usaEstadoListados; a program with no
// module around it gets one of its own.
#include "tunnel/listados/impresora_windows.h"
#include "tunnel/listados/listado.h"

#include <string>

namespace galerix {

struct EstadoListados {
    EleccionDestino eleccion;
    std::string ultimoTitulo;
    std::string ultimoFicheroDestino;
    FabricaDispositivo fabrica;
    std::string motivoEntrega;  // empty when the print system took the last document
    int documentos = 0;         // working files of the word-processor documents
    int trabajosPDF = 0;        // working files of the printed documents
};

EstadoListados& estadoListados();
void usaEstadoListados(EstadoListados* estado);

}  // namespace galerix
