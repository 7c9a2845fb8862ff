#include "tunnel/dibujo/avisos.h"

#include "tunnel/model/trazado_tunel.h"
#include "tunnel/module/catalogos.h"
#include "tunnel/module/llamadas.h"

#include <string>

namespace galerix {

static_assert(AVISO_BASICO == CAT_BASICO && AVISO_TUNEL == CAT_TUNEL, "the model names the catalogues by number");

namespace {

const char* texto(const Aviso& a, size_t i) {
    const auto* t = i < a.valores.size() ? std::get_if<std::string>(&a.valores[i]) : nullptr;
    return t ? t->c_str() : "";
}

int entero(const Aviso& a, size_t i) {
    const auto* n = i < a.valores.size() ? std::get_if<long long>(&a.valores[i]) : nullptr;
    return n ? static_cast<int>(*n) : 0;
}

}  // namespace

std::string textoAviso(const Aviso& a) {
    // The values go to the pattern as its conversions take them; the
    // catalogue checks the pattern against the same conversions.
    const std::string conversiones = conversionesEsperadas(a.catalogo, a.grupo, a.numero);
    const int c = a.catalogo, g = a.grupo, n = a.numero;
    if (conversiones == "s")
        return formateaMensaje(c, g, n, texto(a, 0));
    if (conversiones == "ss")
        return formateaMensaje(c, g, n, texto(a, 0), texto(a, 1));
    if (conversiones == "sd")
        return formateaMensaje(c, g, n, texto(a, 0), entero(a, 1));
    if (conversiones == "dd")
        return formateaMensaje(c, g, n, entero(a, 0), entero(a, 1));
    if (conversiones == "sdd")
        return formateaMensaje(c, g, n, texto(a, 0), entero(a, 1), entero(a, 2));
    if (conversiones == "sds")
        return formateaMensaje(c, g, n, texto(a, 0), entero(a, 1), texto(a, 2));
    if (conversiones == "d")
        return formateaMensaje(c, g, n, entero(a, 0));
    return getMensaje(c, g, n);
}

void muestraAviso(const Aviso& aviso) {
    if (aviso.hay())
        muestraAlerta(textoAviso(aviso).c_str());
}

void muestraAvisos(const Avisos& avisos) {
    for (const Aviso& a : avisos)
        muestraAviso(a);
}

bool hayFicheroTrazado(const std::string& ruta, FicheroTrazado fichero) {
    Aviso motivo;
    if (compruebaFicheroTrazado(ruta, fichero, motivo))
        return true;
    muestraAviso(motivo);
    return false;
}

}  // namespace galerix
