#include "converter/brelix/rasantes.h"

#include "converter/brelix/registros.h"
#include "converter/brelix/utilidades.h"

#include <cmath>
#include <string_view>

namespace brelix {

int importaRasanteDragados(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente = abreLectura(entrada);
    if (!fuente)
        return 0;
    Rasante rasante;
    std::string linea;
    while (fuente->siguiente(linea)) {
        const std::string_view texto(linea);
        size_t pos = 0;
        std::string_view campos[5];
        int leidos = 0;
        while (leidos < 5 && lectura::siguienteToken(texto, pos, " \t", campos[leidos]))
            ++leidos;
        if (leidos < 5)
            continue;
        vrasante_t v{};
        v.pk = lectura::numeroOCero(std::string(campos[1]).c_str());
        v.cota = lectura::numeroOCero(std::string(campos[2]).c_str());
        v.kv = std::fabs(lectura::numeroOCero(std::string(campos[4]).c_str()));
        if (rasante.anade(v) < 0)
            return 0;
    }
    cierraFichero(fuente);
    if (rasante.getNumElementos() == 0)
        return 0;
    rasante.calculaTangenteYFlecha();
    return rasante.guarda(salida) ? 1 : 0;
}

}  // namespace brelix
