#include "cad/portapapeles.h"

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/lineas.h"
#include "cad/malla.h"
#include "cad/polilinea.h"
#include "cad/registro.h"
#include "cad/segmento.h"
#include "cad/texto.h"

#include <memory>

namespace {

cad::Figura* creaDeTipo(int32_t tipo) {
    switch (tipo) {
    case cad::TIPO_PUNTOS: return new cad::Puntos(16);
    case cad::TIPO_SEGMENTO: return new cad::Segmento();
    case cad::TIPO_LINEAS: return new cad::Lineas(16);
    case cad::TIPO_POLILINEA: return new cad::Polilinea(16);
    case cad::TIPO_POLIGONO: return new cad::Poligono(cad::Polilinea(16));
    case cad::TIPO_ARCO: return new cad::Arco();
    case cad::TIPO_CIRCULO: return new cad::Circulo();
    case cad::TIPO_TEXTO: return new cad::Texto();
    case cad::TIPO_MALLA: return new cad::Malla();
    default: return nullptr;  // custom figures need their own class
    }
}

}  // namespace

cad::Figura* creaFiguraDeDatos(const void* datos, size_t longitud) {
    int32_t tipo = 0;
    uint32_t flags = 0, color = 0;
    int32_t atributo = 0, indice = 0;
    cad::LectorBytes cabecera(datos, longitud);
    if (!cabecera.i32(tipo) || !cabecera.u32(flags) || !cabecera.i32(atributo) || !cabecera.u32(color) ||
        !cabecera.i32(indice))
        return nullptr;
    std::unique_ptr<cad::Figura> figura(creaDeTipo(tipo));
    if (!figura)
        return nullptr;
    cad::LectorBytes lector(datos, longitud);
    if (!figura->leeDatos(lector) || lector.leidos() != longitud)
        return nullptr;
    if (indice != cad::INDICE_POR_CAPA)
        figura->setColor(ColorRGBA(color));
    else
        figura->setIndiceColor(cad::INDICE_POR_CAPA);
    figura->setFlags(flags);
    return figura.release();
}
