/*
 * Turns text into numbers and back with '.' as the decimal point under any locale. The strict
 * readers take a whole token or fail, the prefix readers take what they can from the start, and
 * the readers of typed text change a comma to a point and pass the result to the strict real
 * reader. Formatting either switches the calling thread to the C locale around vsnprintf or uses
 * to_chars, which ignores locales. The last function is the one that changes the locale of the
 * whole process.
 */
#include "platform/texto.h"

#include <algorithm>

#include <langinfo.h>
#include <clocale>
#include <cstring>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace plataforma {

namespace {

locale_t localeC() {
    // Created on the first call and kept for the rest of the process, so callers must not free it.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Switches the calling thread to the C locale for as long as it lives.
class LocaleCTemporal {
public:
    LocaleCTemporal() : anterior_(uselocale(localeC())) {}
    ~LocaleCTemporal() { uselocale(anterior_); }
    LocaleCTemporal(const LocaleCTemporal&) = delete;
    LocaleCTemporal& operator=(const LocaleCTemporal&) = delete;

private:
    // What uselocale gave back, LC_GLOBAL_LOCALE if the thread had no locale of its own; other
    // threads are not affected by the switch.
    locale_t anterior_;
};

// A fixed set of characters, where isspace would ask the locale.
bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view recorta(std::string_view t) {
    while (!t.empty() && esBlanco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && esBlanco(t.back()))
        t.remove_suffix(1);
    return t;
}

}  // namespace

bool leeReal(std::string_view texto, double& valor) {
    texto = recorta(texto);
    if (texto.empty())
        return false;
    // from_chars accepts a leading minus but no plus, so one plus is dropped by hand.
    if (texto.front() == '+')
        texto.remove_prefix(1);
    if (texto.empty() || texto.front() == '+')
        return false;
    double v = 0.0;
    const char* ini = texto.data();
    const char* fin = ini + texto.size();
    auto res = std::from_chars(ini, fin, v, std::chars_format::general);
    // The ptr check makes the token count as a whole: "12a" stops at the 'a' and fails.
    if (res.ec != std::errc() || res.ptr != fin || !std::isfinite(v))
        return false;
    // from_chars accepts "nan"/"inf" spellings; isfinite already refused them.
    valor = v;
    return true;
}

bool leeEntero(std::string_view texto, int& valor) {
    texto = recorta(texto);
    if (!texto.empty() && texto.front() == '+')
        texto.remove_prefix(1);
    if (texto.empty() || texto.front() == '+')
        return false;
    int v = 0;
    const char* fin = texto.data() + texto.size();
    auto res = std::from_chars(texto.data(), fin, v, 10);
    // A value such as 2147483648 arrives here as an error in ec, not as a wrapped number.
    if (res.ec != std::errc() || res.ptr != fin)
        return false;
    valor = v;
    return true;
}

double prefijoReal(const char* texto, size_t* usados) {
    if (texto == nullptr) {
        if (usados)
            *usados = 0;
        return 0.0;
    }
    // Hexadecimal is not a number of the files: "0x1A" reads as its "0", as
    // the C libraries the files were made with read it (strtod takes it whole).
    const char* p = texto;
    // Skips the blanks strtod would skip, so that the test for "0x" looks at the sign or first
    // digit.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const char* cifra = (*p == '+' || *p == '-') ? p + 1 : p;
    char* fin = nullptr;
    double v;
    if (cifra[0] == '0' && (cifra[1] == 'x' || cifra[1] == 'X')) {
        v = (*p == '-') ? -0.0 : 0.0;
        // Points at the 'x': for " -0x1A" the value is -0.0 and usados is 3 (blank, sign and
        // zero). The cast only matches the pointer type strtod_l needs.
        fin = const_cast<char*>(cifra + 1);
    } else {
        v = strtod_l(texto, &fin, localeC());
    }
    // When there is no number, strtod_l leaves fin at texto, so this gives 0 even if blanks came
    // first.
    if (usados)
        *usados = static_cast<size_t>(fin - texto);
    return v;
}

int prefijoEntero(const char* texto) {
    if (texto == nullptr)
        return 0;
    errno = 0;
    const long v = strtol_l(texto, nullptr, 10, localeC());
    // strtol_l stops at the limits of long, and these tests bring a wider long down to int:
    // 3000000000 gives INT_MAX where long has 64 bits.
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

std::string formateaV(const char* formato, va_list args) {
    LocaleCTemporal c;
    char corto[256];
    va_list copia;
    // The first vsnprintf uses up a copy, because args is needed again when the text does not fit
    // in corto.
    va_copy(copia, args);
    const int n = std::vsnprintf(corto, sizeof corto, formato, copia);
    va_end(copia);
    if (n < 0)
        return std::string();
    if (static_cast<size_t>(n) < sizeof corto)
        return std::string(corto, static_cast<size_t>(n));
    // The extra byte is for the terminator, which the resize takes off again. A text of 255
    // characters still fits in corto; one of 256 comes here.
    std::string largo(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(largo.data(), largo.size(), formato, args);
    largo.resize(static_cast<size_t>(n));
    return largo;
}

std::string formatea(const char* formato, ...) {
    va_list args;
    va_start(args, formato);
    std::string r = formateaV(formato, args);
    va_end(args);
    return r;
}

int formateaEn(char* destino, size_t tam, const char* formato, ...) {
    LocaleCTemporal c;
    va_list args;
    va_start(args, formato);
    const int n = std::vsnprintf(destino, tam, formato, args);
    va_end(args);
    // After a failed conversion the contents cannot be relied on, so the text is made empty.
    if (n < 0 && tam > 0)
        destino[0] = '\0';
    return n;
}

int formateaFijo(char* destino, size_t tam, double valor, int ancho, int decimales) {
    // The upper bound keeps the text within cifras: a sign, 309 digits, the point and 60 decimals
    // make 371 characters.
    if (decimales < 0 || decimales > 60)
        return -1;
    char cifras[400];  // the largest double has 309 digits before the point
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, valor, std::chars_format::fixed, decimales);
    if (r.ec != std::errc())
        return -1;
    const size_t n = static_cast<size_t>(r.ptr - cifras);
    // The sign of ancho is tested before the cast, which would turn a negative width into a huge
    // one. Width 8 with "3.14" gives 4 blanks; a text longer than ancho is not cut.
    const size_t relleno = ancho > 0 && static_cast<size_t>(ancho) > n ? static_cast<size_t>(ancho) - n : 0;
    if (relleno + n > tam)
        return -1;
    std::memset(destino, ' ', relleno);
    std::memcpy(destino + relleno, cifras, n);
    return static_cast<int>(relleno + n);
}

std::string textoFijo(double valor, int decimales) {
    char cifras[400];
    const int n = formateaFijo(cifras, sizeof cifras, valor, 0, decimales);
    return n < 0 ? std::string() : std::string(cifras, static_cast<size_t>(n));
}

void copiaAcotada(char* destino, size_t tam, std::string_view texto) {
    if (tam == 0)
        return;
    // When the text is cut, texto[n] is the first byte left out, and n moves back while that is a
    // continuation byte. With tam 3, "aé" (3 bytes) starts at n = 2, steps back to 1 and copies
    // only "a".
    size_t n = texto.size() < tam - 1 ? texto.size() : tam - 1;
    if (n < texto.size()) {
        // Do not leave half a UTF-8 sequence at the end.
        while (n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(destino, texto.data(), n);
    destino[n] = '\0';
}

int valorHexadecimal(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool igualesSinMayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Plain ASCII ranges rather than tolower, so the locale has no say; "É" and "é" in UTF-8
        // stay different.
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string comaDecimalAPunto(std::string_view texto) {
    std::string t(texto);
    if (t.find('.') != std::string::npos)
        return t;
    const size_t coma = t.find(',');
    if (coma == std::string::npos || t.find(',', coma + 1) != std::string::npos)
        return t;
    t[coma] = '.';
    return t;
}

const char* const MSG_NUMERO_TECLEADO =
    "El valor escrito no es un n\u00famero. Escriba los decimales con coma o con punto, sin separar los miles.";

bool leeNumeroTecleado(std::string_view texto, double& valor) {
    std::string t(recorta(texto));
    const size_t comas = static_cast<size_t>(std::count(t.begin(), t.end(), ','));
    const size_t puntos = static_cast<size_t>(std::count(t.begin(), t.end(), '.'));
    // Both marks count together, before the replacement makes them alike. "1.234" has a single
    // mark and reads as 1.234, not as a thousand and more.
    if (comas + puntos > 1)
        return false;
    std::replace(t.begin(), t.end(), ',', '.');
    return leeReal(t, valor);
}

bool leeCeldaTecleada(std::string_view texto, double& valor) {
    // Only spaces and tabs (or nothing) make a blank cell; a lone line feed goes on to the reader
    // below and fails.
    if (texto.find_first_not_of(" \t") == std::string_view::npos) {
        valor = 0.0;
        return true;
    }
    return leeNumeroTecleado(texto, valor);
}

bool leeEnteroTecleado(std::string_view texto, int& valor) {
    double v = 0;
    // The range is checked on the double because casting one that does not fit in an int is
    // undefined. "1e3" gives 1000; "4,5" fails, as its floor is 4.
    if (!leeNumeroTecleado(texto, v) || v != std::floor(v) || v < INT_MIN || v > INT_MAX)
        return false;
    valor = static_cast<int>(v);
    return true;
}

bool ajustaLocalePrograma() {
    std::setlocale(LC_NUMERIC, "C");
    auto esUtf8 = [] {
        const char* juego = nl_langinfo(CODESET);
        return juego && (std::strcmp(juego, "UTF-8") == 0 || std::strcmp(juego, "utf8") == 0);
    };
    // A UTF-8 character set already in force is kept, with the language it came with.
    if (esUtf8())
        return true;
    // Changes LC_CTYPE alone, so the numeric setting above stands. The character set is asked for
    // again after each name that setlocale accepts.
    for (const char* nombre : {"C.UTF-8", "C.utf8", "es_ES.UTF-8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, nombre) && esUtf8())
            return true;
    return false;
}

}  // namespace plataforma
