#include "canvas/herramientas_barra.h"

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
