/*
 * Converts between UTF-8 and Windows-1252 one character at a time. siguienteCaracter is the
 * decoder that longitud and aWindows1252 step through, moving a position along until the text
 * ends. The table altos serves both directions: caracterWindows1252 indexes it by byte and
 * byteWindows1252 searches it by code point. A zero in it marks a byte with no typographic
 * character.
 */
#include "platform/codificacion.h"

namespace codificacion {

// The caller must pass pos below texto.size(), since the first byte is read unchecked. Every path
// moves pos on by at least one, which is what lets the loops over a text end.
uint32_t siguienteCaracter(const std::string& texto, size_t& pos, bool& suelto) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(texto[i]); };
    const unsigned char b0 = byte(pos);
    suelto = false;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    size_t n = 0;
    uint32_t cp = 0;
    uint32_t minimo = 0;
    // Continuation bytes, C0, C1 and anything above F4 match no branch, so n stays 0 and the byte
    // is answered as a stray one.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 1;
        cp = b0 & 0x1Fu;
        minimo = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 2;
        cp = b0 & 0x0Fu;
        minimo = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 3;
        cp = b0 & 0x07u;
        minimo = 0x10000;
    }
    bool valido = n > 0;
    // Each continuation byte adds six bits. For E2 82 AC, cp starts at 2, becomes 0x82 and then
    // 0x20AC. A sequence cut off by the end of the text is invalid.
    for (size_t i = 1; valido && i <= n; ++i) {
        if (pos + i >= texto.size() || (byte(pos + i) & 0xC0) != 0x80)
            valido = false;
        else
            cp = (cp << 6) | (byte(pos + i) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (valido && (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
        valido = false;
    if (!valido) {
        suelto = true;
        // Only the first byte is consumed, so a valid character right after a broken sequence is
        // still decoded.
        ++pos;
        return b0;
    }
    pos += n + 1;
    return cp;
}

namespace {
// The bytes 0x80 to 0x9F hold typographic characters in this code page.
const uint16_t altos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

uint32_t caracterWindows1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && altos[byte - 0x80] != 0)
        return altos[byte - 0x80];
    return byte;
}

void anadeUtf8(std::string& salida, uint32_t cp) {
    if (cp < 0x80) {
        salida += static_cast<char>(cp);
    } else if (cp < 0x800) {
        salida += static_cast<char>(0xC0 | (cp >> 6));
        salida += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        salida += static_cast<char>(0xE0 | (cp >> 12));
        salida += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        salida += static_cast<char>(0xF0 | (cp >> 18));
        salida += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        salida += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int byteWindows1252(uint32_t caracter) {
    if (caracter < 0x80 || (caracter >= 0xA0 && caracter <= 0xFF))
        return static_cast<int>(caracter);
    // The index gives the byte back: U+20AC is at 0 and gives 0x80, U+0178 is at 31 and gives
    // 0x9F.
    for (int i = 0; i < 32; ++i)
        if (altos[i] != 0 && altos[i] == caracter)
            return 0x80 + i;
    return -1;
}

size_t longitud(const std::string& texto) {
    size_t n = 0;
    bool suelto;
    for (size_t pos = 0; pos < texto.size(); ++n)
        siguienteCaracter(texto, pos, suelto);
    return n;
}

std::string aWindows1252(const std::string& texto, std::string (*sustituto)(uint32_t caracter), bool conCero) {
    std::string r;
    size_t pos = 0;
    while (pos < texto.size()) {
        bool suelto = false;
        const uint32_t c = siguienteCaracter(texto, pos, suelto);
        if (suelto) {
            r += static_cast<char>(c);
            continue;
        }
        // b is 0 only for the NUL character and -1 for one the code page lacks, so conCero affects
        // NUL alone.
        const int b = byteWindows1252(c);
        if (b > 0 || (b == 0 && conCero))
            r += static_cast<char>(b);
        else
            r += sustituto(c);
    }
    return r;
}

}  // namespace codificacion
