#include "appbase/formato.h"

#include "platform/texto.h"

#include <algorithm>
#include <cmath>
#include <cstring>

std::string textoPK(double pk) {
    const double a = std::fabs(pk);
    const double km = std::trunc(a * 0.001);
    const double m = a - km * 1000.0;
    // "%.0f" prints the whole kilometres like "%d" would, without the int
    // overflow of a chainage beyond two thousand million kilometres.
    std::string texto = plataforma::textoFijo(km, 0);
    if (pk <= -1000.0)
        texto.insert(texto.begin(), '-');
    texto += pk < 0.0 ? '-' : '+';
    if (m < 100.0)
        texto += '0';
    if (m < 10.0)
        texto += '0';
    texto += plataforma::textoFijo(m, m == std::floor(m) ? 0 : 3);
    return texto;
}

namespace {

// 10^e by repeated multiplication, as the labels of the drawn scales have
// always been computed (the result differs from pow() in the last bits).
double potenciaDiez(int e) {
    double p = 1.0;
    for (int i = 0; i < e; ++i)
        p *= 10.0;
    for (int i = 0; i > e; --i)
        p *= 0.1;
    return p;
}

}  // namespace

double numeroRedondo(double x, bool redondear) {
    // log10 of zero, a negative or a non-finite value has no exponent to take:
    // without this guard the power loop below would run for ever.
    if (!(x > 0.0) || !std::isfinite(x))
        return 1.0;
    const int e = static_cast<int>(std::floor(std::log10(x)));
    const double p = potenciaDiez(e);
    const double f = x / p;
    double digito;
    if (redondear)
        digito = f < 1.5 ? 1.0 : f < 3.0 ? 2.0 : f < 7.0 ? 5.0 : 10.0;
    else
        digito = f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 5.0 ? 5.0 : 10.0;
    const double resultado = digito * potenciaDiez(e);
    // Subnormal inputs can lose the power of ten to underflow.
    return resultado > 0.0 && std::isfinite(resultado) ? resultado : 1.0;
}

double calculaEtiquetasEscala(double minimo, double maximo, int n, std::vector<EtiquetaEscala>& etiquetas) {
    const auto unaEtiqueta = [&]() {
        etiquetas.push_back({minimo, plataforma::formatea("%.0f", minimo)});
        return 1.0;
    };
    if (n < 2 || !std::isfinite(minimo) || !std::isfinite(maximo) || !(maximo > minimo) ||
        !std::isfinite(maximo - minimo))
        return unaEtiqueta();

    const double rango = numeroRedondo(maximo - minimo, false);
    const double paso = numeroRedondo(rango / (n - 1), true);
    const double primero = std::floor(minimo / paso) * paso;
    const double ultimo = std::ceil(maximo / paso) * paso;
    // About n labels are expected; a step lost in the precision of the values
    // (a tiny range far from zero) would otherwise give millions of them.
    const double cuantas = (ultimo - primero) / paso;
    if (!std::isfinite(primero) || !std::isfinite(ultimo) || !(cuantas <= 4.0 * n + 4.0))
        return unaEtiqueta();

    const int decimales = std::max(-static_cast<int>(std::floor(std::log10(paso))), 0);
    const std::string formato = plataforma::formatea("%%.%df", decimales);
    const double limite = ultimo + paso / 2.0;
    // Each label is first + i·step, never a sum of steps: no error piles up,
    // and the count above bounds the loop even where the step is lost in the
    // precision of the values.
    const int ultimaEtiqueta = static_cast<int>(cuantas) + 1;
    for (int i = 0; i <= ultimaEtiqueta; ++i) {
        const double x = primero + i * paso;
        if (!(x < limite))
            break;
        etiquetas.push_back({x, plataforma::formatea(formato.c_str(), x)});
    }
    return paso;
}

std::string quitaEspacios(const std::string& texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    for (char c : texto)
        if (c != ' ')
            resultado += c;
    return resultado;
}

int separaTexto(char* texto, const char* separadores, std::vector<std::string>& piezas) {
    if (texto != nullptr && separadores != nullptr) {
        char* resto = nullptr;
        for (char* pieza = strtok_r(texto, separadores, &resto); pieza != nullptr;
             pieza = strtok_r(nullptr, separadores, &resto))
            piezas.emplace_back(pieza);
    }
    return static_cast<int>(piezas.size());
}

int separaTextoCopia(const char* texto, const char* separadores, std::vector<std::string>& piezas) {
    if (texto == nullptr)
        return static_cast<int>(piezas.size());
    std::vector<char> copia(texto, texto + std::strlen(texto) + 1);
    return separaTexto(copia.data(), separadores, piezas);
}
