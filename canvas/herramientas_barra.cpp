#include "canvas/herramientas_barra.h"

#include "canvas/estados_dibujo.h"
#include "canvas/estados_seleccion.h"
#include "canvas/estados_vertices.h"
#include "canvas/estados_vista.h"

#include <utility>

namespace {
FabricaHerramientas& fabricaHerramientas() {
    static FabricaHerramientas fabrica;
    return fabrica;
}
FabricaCoordenadas& fabricaCoordenadas() {
    static FabricaCoordenadas fabrica;
    return fabrica;
}
}  // namespace

FabricaHerramientas instalaFabricaHerramientas(FabricaHerramientas fabrica) {
    return std::exchange(fabricaHerramientas(), std::move(fabrica));
}

Estado* creaHerramienta(Herramienta herramienta) {
    if (fabricaHerramientas())
        return fabricaHerramientas()(herramienta);
    // The library's tools; the others are added here as they are built.
    switch (herramienta) {
    case Herramienta::Ventana:
        return new EstadoVentana();
    case Herramienta::Encuadre:
        return new EstadoEncuadre();
    case Herramienta::Seleccion:
        return new EstadoSeleccion();
    case Herramienta::Informacion:
        return new EstadoInformacion();
    case Herramienta::InsertaVertices:
        return new EstadoInsertaVertices();
    case Herramienta::EliminaVertices:
        return new EstadoEliminaVertices();
    case Herramienta::EliminaRangoVertices:
        return new EstadoEliminaRangoVertices();
    case Herramienta::EliminaVentanaVertices:
        return new EstadoEliminaVentanaVertices();
    case Herramienta::IntercambiaVertices:
        return new EstadoIntercambiaVertices();
    case Herramienta::Puntos:
        return new EstadoPuntos();
    case Herramienta::Linea:
        return new EstadoLinea();
    case Herramienta::Polilinea:
        return new EstadoPolilinea();
    case Herramienta::Circulos:
        return new EstadoCirculos();
    case Herramienta::Arcos:
        return new EstadoArcos(0);
    default:
        return nullptr;
    }
}

FabricaCoordenadas instalaFabricaCoordenadas(FabricaCoordenadas fabrica) {
    return std::exchange(fabricaCoordenadas(), std::move(fabrica));
}

wxWindow* creaVentanaCoordenadas(CanvasGL* canvas) {
    if (fabricaCoordenadas())
        return fabricaCoordenadas()(canvas);
    return nullptr;
}
