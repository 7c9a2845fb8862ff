#pragma once
// The colour value of the editors: one 32-bit word packing red in bits 24-31,
// green in 16-23, blue in 8-15 and alpha in 0-7. The packed value -1
// (0xFFFFFFFF) also stands for "no colour" where a holder has none yet.
// As text: '#' and three or four pairs of hexadecimal digits (#RRGGBB or
// #RRGGBBAA).

#include <cstdint>
#include <string>

class ColorRGBA {
public:
    constexpr ColorRGBA() = default;
    // Only explicitly from and to a packed integer: a colour index and a packed
    // colour are both integers, and must never pass for one another.
    constexpr explicit ColorRGBA(uint32_t valor) : valor_(valor) {}
    constexpr explicit ColorRGBA(int valor) : valor_(static_cast<uint32_t>(valor)) {}
    constexpr ColorRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
        : valor_(static_cast<uint32_t>(r) << 24 | static_cast<uint32_t>(g) << 16 | static_cast<uint32_t>(b) << 8 | a) {}

    constexpr explicit operator uint32_t() const { return valor_; }
    constexpr uint32_t getValor() const { return valor_; }
    void setValor(uint32_t valor) { valor_ = valor; }

    constexpr uint8_t getR() const { return static_cast<uint8_t>(valor_ >> 24); }
    constexpr uint8_t getG() const { return static_cast<uint8_t>(valor_ >> 16); }
    constexpr uint8_t getB() const { return static_cast<uint8_t>(valor_ >> 8); }
    constexpr uint8_t getA() const { return static_cast<uint8_t>(valor_); }
    void setAlfa(uint8_t a) { valor_ = (valor_ & 0xFFFFFF00u) | a; }

    // Parses #RRGGBB or #RRGGBBAA. Each pair is read like C's strtol in base
    // 16 (reading stops at the first non-hexadecimal character; a pair with
    // none gives 0; a pair past the end of the text is absent, so 0). Alpha is
    // the fourth pair only when the text has exactly 9 characters, else 255.
    // False, value unchanged, when the text does not start with '#'.
    bool setHtml(const std::string& texto);

    // "#RRGGBB", or "#RRGGBBAA" with alpha; upper-case digits.
    std::string getHtml(bool conAlfa = false) const;

    constexpr bool operator==(const ColorRGBA& otro) const { return valor_ == otro.valor_; }
    constexpr bool operator!=(const ColorRGBA& otro) const { return valor_ != otro.valor_; }

private:
    uint32_t valor_ = 0xFFFFFFFFu;
};

// The colour of an entry of the CAD colour index (0 to 255), alpha 255.
ColorRGBA colorACI(int indice);

// The first entry of the colour index (0 to 255) nearest to the colour by the
// squared distance of red, green and blue; alpha is ignored.
int indiceColorACI(uint8_t r, uint8_t g, uint8_t b);
int indiceColorACI(ColorRGBA color);
