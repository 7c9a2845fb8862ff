#include "tunnel/comun/fallo.h"

#include <atomic>

namespace galerix {

namespace {

// Set once by the layer above when it is loaded.
std::atomic<ManejadorFallo> manejador{nullptr};

}  // namespace

void fijaManejadorFallo(ManejadorFallo m) { manejador.store(m); }

void fallaModelo(const Aviso& aviso) {
    if (ManejadorFallo m = manejador.load())
        m(aviso, "");
    throw FalloModelo(aviso, "");
}

void fallaModelo(const char* texto) {
    if (ManejadorFallo m = manejador.load())
        m(Aviso(), texto);
    throw FalloModelo(Aviso(), texto ? texto : "");
}

}  // namespace galerix
