#include "editors/superelevation/nucleo/config_peralte.h"

#include "platform/texto.h"

#include <cmath>

void ConfigPeralte::restauraDefecto() {
    colorIzquierdo = ColorRGBA(255, 0, 0);
    colorDerecho = ColorRGBA(0, 255, 0);
    colorTexto = ColorRGBA(255, 255, 255);
    colorLinea = ColorRGBA(255, 255, 255);
    alturaTextoPixels = 14;
    alturaTexto = 1.0;
}

namespace {

void leeColor(const AlmacenPeralte& a, const char* clave, ColorRGBA& color) {
    std::string texto;
    ColorRGBA leido;
    if (a.lee(clave, texto) && leido.setHtml(texto))
        color = leido;
}

}  // namespace

void ConfigPeralte::lee(const AlmacenPeralte& a) {
    leeColor(a, "ColorIzq", colorIzquierdo);
    leeColor(a, "ColorDer", colorDerecho);
    leeColor(a, "ColorTexto", colorTexto);
    leeColor(a, "ColorLinea", colorLinea);
    std::string texto;
    int entero = 0;
    if (a.lee("AlturaTextoPixels", texto) && plataforma::leeEntero(texto, entero))
        alturaTextoPixels = entero;
    double real = 0.0;
    if (a.lee("AlturaTexto", texto) && plataforma::leeReal(texto, real))
        alturaTexto = real;
}

void ConfigPeralte::escribe(AlmacenPeralte& a) const {
    a.escribe("ColorIzq", colorIzquierdo.getHtml());
    a.escribe("ColorDer", colorDerecho.getHtml());
    a.escribe("ColorTexto", colorTexto.getHtml());
    a.escribe("ColorLinea", colorLinea.getHtml());
    a.escribe("AlturaTextoPixels", std::to_string(alturaTextoPixels));
    a.escribe("AlturaTexto", plataforma::formatea("%.15g", alturaTexto));
}

int32_t leeAlturaPixels(const std::string& texto) { return plataforma::prefijoEntero(texto.c_str()); }

double leeAlturaUnidades(const std::string& texto) {
    const double v = plataforma::prefijoReal(plataforma::comaDecimalAPunto(texto).c_str());
    return std::isfinite(v) ? v : 0.0;
}
