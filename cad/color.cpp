#include "cad/color.h"

#include "platform/texto.h"

#include <array>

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

// --- colour index ------------------------------------------------------------

namespace {

using Rgb = std::array<uint8_t, 3>;

// The CAD colour index: seven named colours, two greys, 24 hues in steps of
// 15 degrees from red, each at five brightnesses (255, 189, 129, 104, 79)
// fully and two-thirds-pale saturated, and six greys.
//
// Within a hue each component is a share of the brightness: 0, 1/4, 1/2,
// 3/4 or 1 in the full colour, and 2/3 + share/3 in the pale one. The
// published table rounds those shares in no single way, so its values are
// listed per brightness for the shares 0, 1/4, 1/2, 2/3, 3/4, 5/6, 11/12, 1.
constexpr uint8_t kNiveles[5][8] = {
    {0, 63, 127, 170, 191, 212, 234, 255}, {0, 46, 94, 126, 141, 157, 173, 189}, {0, 31, 64, 86, 96, 107, 118, 129},
    {0, 25, 52, 69, 78, 86, 95, 104},      {0, 19, 39, 53, 59, 66, 73, 79},
};
// Column of kNiveles for a component of q quarters (0 to 4).
constexpr int kColumnaPlena[5] = {0, 1, 2, 4, 7};
constexpr int kColumnaPalida[5] = {3, 4, 5, 6, 7};

std::array<Rgb, 256> construyePaleta() {
    std::array<Rgb, 256> p{};
    const Rgb primeros[10] = {{0, 0, 0},   {255, 0, 0},   {255, 255, 0},   {0, 255, 0},  {0, 255, 255},
                              {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {65, 65, 65}, {128, 128, 128}};
    for (int i = 0; i < 10; ++i)
        p[static_cast<size_t>(i)] = primeros[i];
    for (int i = 10; i < 250; ++i) {
        const int tono = (i - 10) / 10;  // 0 to 23
        const int nivel = (i % 10) / 2;  // brightness
        const bool palido = i % 2 == 1;
        const int sector = tono / 4, paso = tono % 4;
        // Quarters of red, green and blue along the hue circle.
        int q[3] = {0, 0, 0};
        switch (sector) {
        case 0:
            q[0] = 4;
            q[1] = paso;
            break;
        case 1:
            q[0] = 4 - paso;
            q[1] = 4;
            break;
        case 2:
            q[1] = 4;
            q[2] = paso;
            break;
        case 3:
            q[1] = 4 - paso;
            q[2] = 4;
            break;
        case 4:
            q[0] = paso;
            q[2] = 4;
            break;
        default:
            q[0] = 4;
            q[2] = 4 - paso;
            break;
        }
        Rgb c;
        for (int k = 0; k < 3; ++k)
            c[static_cast<size_t>(k)] = kNiveles[nivel][palido ? kColumnaPalida[q[k]] : kColumnaPlena[q[k]]];
        p[static_cast<size_t>(i)] = c;
    }
    const uint8_t grises[6] = {51, 80, 105, 130, 190, 255};
    for (int i = 0; i < 6; ++i)
        p[static_cast<size_t>(250 + i)] = {grises[i], grises[i], grises[i]};
    return p;
}

const std::array<Rgb, 256>& paleta() {
    static const std::array<Rgb, 256> p = construyePaleta();
    return p;
}

}  // namespace

ColorRGBA colorACI(int indice) {
    if (indice < 0 || indice > 255)
        return ColorRGBA(0xFFFFFFFFu);
    const Rgb& c = paleta()[static_cast<size_t>(indice)];
    return ColorRGBA(c[0], c[1], c[2], 255);
}

int indiceColorACI(uint8_t r, uint8_t g, uint8_t b) {
    int mejor = 0;
    long mejorDistancia = -1;
    for (int i = 0; i < 256; ++i) {
        const Rgb& c = paleta()[static_cast<size_t>(i)];
        const long dr = c[0] - r, dg = c[1] - g, db = c[2] - b;
        const long d = dr * dr + dg * dg + db * db;
        if (mejorDistancia < 0 || d < mejorDistancia) {  // the first of equals stays
            mejor = i;
            mejorDistancia = d;
        }
    }
    return mejor;
}

int indiceColorACI(ColorRGBA color) { return indiceColorACI(color.getR(), color.getG(), color.getB()); }
