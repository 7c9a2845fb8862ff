/*
 * Turns figures into clipboard bytes and those bytes back into figures. Writing picks the form by
 * count: one figure gives its bare record, several give a tagged list with a length before each
 * record. Reading looks at the first word to tell the two apart and sends each record through
 * creaFiguraDeDatos, which makes an empty figure of the recorded kind and lets its own leeDatos
 * parse the bytes. Size and writing functions must stay in step, since the lengths written come
 * from getTamanoDatos.
 */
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
#include <string>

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
    // This reader just looks ahead for the kind, flags and colour. leeDatos takes the whole record
    // itself, base fields included, so it gets a second reader set at the start.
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
    // Until here unique_ptr deletes the figure on a failed read; now the caller owns it.
    return figura.release();
}

size_t tamanoDatosFiguras(const std::vector<const cad::Figura*>& figuras) {
    if (figuras.size() == 1)
        return figuras.front()->getTamanoDatos();
    if (figuras.empty())
        return 0;
    // Tag and count take 8 bytes, and each length word 4: records of 100 and 60 bytes give 8 + 104
    // + 64 = 176.
    size_t total = 8;
    for (const cad::Figura* f : figuras)
        total += 4 + f->getTamanoDatos();
    return total;
}

bool guardaDatosFiguras(const std::vector<const cad::Figura*>& figuras, cad::EscritorBytes& escritor) {
    if (figuras.size() == 1) {
        figuras.front()->guardaDatos(escritor);
        return escritor.ok();
    }
    if (figuras.empty())
        return escritor.ok();
    escritor.u32(MARCA_LISTA_FIGURAS);
    escritor.u32(static_cast<uint32_t>(figuras.size()));
    for (const cad::Figura* f : figuras) {
        escritor.u32(static_cast<uint32_t>(f->getTamanoDatos()));
        f->guardaDatos(escritor);
    }
    return escritor.ok();
}

bool creaFigurasDeDatos(const void* datos, size_t longitud, std::vector<std::unique_ptr<cad::Figura>>& figuras) {
    figuras.clear();
    cad::LectorBytes lector(datos, longitud);
    uint32_t marca = 0;
    if (!lector.u32(marca) || marca != MARCA_LISTA_FIGURAS) {
        std::unique_ptr<cad::Figura> una(creaFiguraDeDatos(datos, longitud));
        if (!una)
            return false;
        figuras.push_back(std::move(una));
        return true;
    }
    uint32_t numero = 0;
    // Every entry takes at least its length word: a count beyond that is
    // no list, and no room is reserved for it.
    if (!lector.u32(numero) || numero == 0 || numero > lector.restantes() / 4)
        return false;
    // Filled apart from the output, so a bad record halfway through leaves figuras empty.
    std::vector<std::unique_ptr<cad::Figura>> leidas;
    leidas.reserve(numero);
    for (uint32_t i = 0; i < numero; ++i) {
        uint32_t tamano = 0;
        if (!lector.u32(tamano) || tamano > lector.restantes())
            return false;
        const uint8_t* inicio = lector.posicion();
        std::unique_ptr<cad::Figura> f(creaFiguraDeDatos(inicio, tamano));
        if (!f)
            return false;
        leidas.push_back(std::move(f));
        std::string salto;
        // The figure was parsed by a reader of its own, so this one has not moved yet. Reading the
        // record into a throwaway string brings it to the next length word.
        lector.texto(tamano, salto);
    }
    if (lector.restantes() != 0)
        return false;
    figuras = std::move(leidas);
    return true;
}
