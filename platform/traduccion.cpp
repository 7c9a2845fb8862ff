/*
 * Keeps one translator for the whole process and passes each text through it, or returns a copy
 * while none is installed.
 */
#include "platform/traduccion.h"

namespace plataforma {

namespace {
Traductor& traductorActual() {
    static Traductor t;
    return t;
}
}  // namespace

void setTraductor(Traductor traductor) { traductorActual() = std::move(traductor); }

std::string traduce(const char* texto) {
    if (texto == nullptr)
        return std::string();
    const Traductor& t = traductorActual();
    return t ? t(texto) : std::string(texto);
}

}  // namespace plataforma
