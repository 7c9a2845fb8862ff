#include "appkit/base/color.h"

#include "platform/texto.h"

namespace {

// strtol(pair, nullptr, 16) on the two characters at `posicion` (fewer when
// the text ends sooner), kept to one byte.
uint32_t leePar(const std::string& texto, size_t posicion) {
    if (posicion >= texto.size())
        return 0;
    const std::string par = texto.substr(posicion, 2);
    size_t i = 0;
    while (i < par.size() && (par[i] == ' ' || (par[i] >= '\t' && par[i] <= '\r')))
        ++i;
    bool negativo = false;
    if (i < par.size() && (par[i] == '+' || par[i] == '-')) {
        negativo = par[i] == '-';
        ++i;
    }
    int valor = 0;
    for (; i < par.size(); ++i) {
        const int d = plataforma::valorHexadecimal(par[i]);
        if (d < 0)
            break;
        valor = valor * 16 + d;
    }
    if (negativo)
        valor = -valor;
    // A signed pair ("-1") must not spill into the neighbouring bytes.
    return static_cast<uint32_t>(valor) & 0xFFu;
}

}  // namespace

bool ColorRGBA::setHtml(const std::string& texto) {
    if (texto.empty() || texto[0] != '#')
        return false;
    const uint32_t r = leePar(texto, 1);
    const uint32_t g = leePar(texto, 3);
    const uint32_t b = leePar(texto, 5);
    const uint32_t a = texto.size() == 9 ? leePar(texto, 7) : 255u;
    valor_ = r << 24 | g << 16 | b << 8 | a;
    return true;
}

std::string ColorRGBA::getHtml(bool conAlfa) const {
    if (conAlfa)
        return plataforma::formatea("#%02X%02X%02X%02X", getR(), getG(), getB(), getA());
    return plataforma::formatea("#%02X%02X%02X", getR(), getG(), getB());
}
