/*
 * Checks the text helpers of the platform layer: strict and prefix number reading, bounded and
 * fixed formatting, translation through an installable function, and conversion to Windows-1252.
 * Several tests walk a table of inputs with the expected answer beside each and print the input
 * when a row fails. The table of real numbers is shared by two tests, one of them under a Spanish
 * locale, so both must get the same answers. The translator outlives the call that sets it, so its
 * test takes it out before ending.
 */
#include "platform/texto.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using plataforma::formatea;
using plataforma::leeEntero;
using plataforma::leeReal;

struct CasoReal {
    const char* texto;
    bool valido;
    double valor;
};

// Blanks around the number, a plus sign, a missing leading zero and a trailing carriage return are
// accepted; a comma, hexadecimal, leftover letters and the words for infinity and not-a-number are
// refused. So is 1e400, beyond the largest double, about 1.8e308.
const CasoReal casosReales[] = {
    {"12", true, 12.0},    {"-1.5", true, -1.5}, {" 2.25 ", true, 2.25}, {"+3", true, 3.0},     {".5", true, 0.5},
    {"1e3", true, 1000.0}, {"1,5", false, 0.0},  {"", false, 0.0},       {"abc", false, 0.0},   {"nan", false, 0.0},
    {"inf", false, 0.0},   {"-INF", false, 0.0}, {"1e400", false, 0.0},  {"12abc", false, 0.0}, {"++1", false, 0.0},
    {"0x10", false, 0.0},  {"2.5\r", true, 2.5},
};

void compruebaReales() {
    for (const auto& c : casosReales) {
        // No row holds -99, so finding it afterwards shows that a refused text left the variable
        // alone.
        double v = -99.0;
        EXPECT_EQ(leeReal(c.texto, v), c.valido) << c.texto;
        if (c.valido)
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        else
            EXPECT_EQ(v, -99.0) << "a failed read must not change the value: " << c.texto;
    }
}

TEST(Numeros, LeeRealesEnteros) {
    compruebaReales();
    int n = 0;
    EXPECT_TRUE(leeEntero(" -42 ", n));
    EXPECT_EQ(n, -42);
    EXPECT_FALSE(leeEntero("4.2", n));
    // More than a 32-bit int holds (2147483647), so the text is refused, not wrapped or clamped.
    EXPECT_FALSE(leeEntero("99999999999", n));
    EXPECT_EQ(plataforma::prefijoEntero("12abc"), 12);
    EXPECT_EQ(plataforma::prefijoEntero("x"), 0);
    // atof as the road files were written with it: no hexadecimal.
    const struct {
        const char* texto;
        double valor;
        // Characters consumed, leading blanks included: two blanks and "-2e1" make 6, and "0x1A"
        // stops after its zero, at 1.
        size_t usados;
    } prefijos[] = {{"3.75 resto", 3.75, 4}, {"  -2e1x", -20, 6}, {".5", 0.5, 2}, {"0x1A", 0, 1},
                    {"-0X10", 0, 2},         {".x", 0, 0},        {"", 0, 0},     {"+7;", 7, 2}};
    for (const auto& c : prefijos) {
        size_t usados = 99;
        EXPECT_DOUBLE_EQ(plataforma::prefijoReal(c.texto, &usados), c.valor) << c.texto;
        EXPECT_EQ(usados, c.usados) << c.texto;
    }
    // Not finite: left for the caller to refuse.
    EXPECT_TRUE(std::isinf(plataforma::prefijoReal("1e999")));
    EXPECT_TRUE(std::isinf(plataforma::prefijoReal("-inf")));
    EXPECT_TRUE(std::isnan(plataforma::prefijoReal("nan")));
}

TEST(Numeros, IgualBajoLocaleEspanol) {
    // Spanish writes the decimal separator as a comma, which strtod and printf follow under such a
    // locale; the helpers must keep to the point.
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    ASSERT_TRUE(es.disponible()) << "the set-up script generates es_ES.UTF-8";
    compruebaReales();
    EXPECT_EQ(formatea("%0.3lf", 1234.5), "1234.500");
    EXPECT_DOUBLE_EQ(plataforma::prefijoReal("1.25"), 1.25);
}

TEST(Numeros, FormateoAcotado) {
    char corto[8];
    // The result is the whole length, as with snprintf: 1e300 has 301 digits, plus the point and
    // three decimals, 305. The buffer keeps seven characters and the terminator.
    const int n = plataforma::formateaEn(corto, sizeof corto, "%0.3lf", 1e300);
    EXPECT_GT(n, 300);
    EXPECT_EQ(std::string(corto), "1000000");
    EXPECT_EQ(formatea("%s-%d", std::string(500, 'x').c_str(), 7).size(), 502u);

    char destino[5];
    plataforma::copiaAcotada(destino, sizeof destino, "abcdefgh");
    EXPECT_STREQ(destino, "abcd");
    // Four bytes fit before the terminator; "abc" leaves one, too few for the two of ñ, so the
    // copy ends there and z is not pulled forward.
    plataforma::copiaAcotada(destino, sizeof destino, "abc\xc3\xb1z");  // "abcñz": ñ would be split
    EXPECT_STREQ(destino, "abc");
    EXPECT_TRUE(plataforma::igualesSinMayusculas("Software\\Quorvel", "SOFTWARE\\quorvel"));
    EXPECT_FALSE(plataforma::igualesSinMayusculas("abc", "abd"));
}

}  // namespace

#include "platform/traduccion.h"

namespace {

TEST(Traduccion, IdentidadHastaQueSeInstalaUnTraductor) {
    EXPECT_EQ(plataforma::traduce("Marcas cortas"), "Marcas cortas");
    plataforma::setTraductor([](const char* t) { return std::string("[") + t + "]"; });
    EXPECT_EQ(plataforma::traduce("Código"), "[Código]");
    // Null brings the identity back; a translator left in place would bracket texts in tests run
    // later in the same process.
    plataforma::setTraductor(nullptr);
    EXPECT_EQ(plataforma::traduce("Código"), "Código");
    EXPECT_EQ(plataforma::traduce(nullptr), "");
}

// The printf-free fixed format gives printf's own text: exact ties rounded
// as glibc rounds them, negative zero, huge values, widths, and random values.
TEST(Numeros, FormatoFijoComoPrintf) {
    std::mt19937_64 azar(25);
    std::vector<double> valores = {0.0,         -0.0,       0.125, 0.375,  2.5,   -2.5,
                                   1e-9,        123456.125, 1e15,  -1e300, 1e308, 4400000.123456785,
                                   0.000000005, 0.000000015};
    std::uniform_real_distribution<double> uniforme(-1e7, 1e7);
    for (int i = 0; i < 20000; ++i)
        valores.push_back(uniforme(azar));
    // The remainder is cast before subtracting, so exponents run from -40 to 39; an unsigned
    // subtraction would wrap below zero.
    for (int i = 0; i < 2000; ++i)
        valores.push_back(std::ldexp(uniforme(azar), static_cast<int>(azar() % 80) - 40));
    for (double v : valores) {
        for (int decimales : {0, 3, 8}) {
            char esperado[512], obtenido[512];
            std::snprintf(esperado, sizeof esperado, "%*.*f", 15, decimales, v);
            const int n = plataforma::formateaFijo(obtenido, sizeof obtenido, v, 15, decimales);
            ASSERT_GE(n, 0);
            ASSERT_EQ(std::string(obtenido, static_cast<size_t>(n)), esperado) << v;
            std::snprintf(esperado, sizeof esperado, "%.*f", decimales, v);
            ASSERT_EQ(plataforma::textoFijo(v, decimales), esperado) << v;
        }
    }
    for (double v : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        char esperado[64];
        std::snprintf(esperado, sizeof esperado, "%.3f", v);
        EXPECT_EQ(plataforma::textoFijo(v, 3), esperado);
    }
    char corto[4];
    // Unlike formateaEn, a text that does not fit gives -1 and not the needed length: "12.50"
    // takes five characters and 1.0 with 61 decimals takes 63, against four.
    EXPECT_EQ(plataforma::formateaFijo(corto, sizeof corto, 12.5, 0, 2), -1);
    EXPECT_EQ(plataforma::formateaFijo(corto, sizeof corto, 1.0, 0, 61), -1);
}

}  // namespace

// A lone comma with no point becomes a point; "1.234,5" and "1,2,3" come back unchanged, since
// their commas are not plainly decimal.
TEST(Numeros, ComaDecimalDeUnUsuario) {
    const struct {
        const char* escrito;
        const char* leido;
    } casos[] = {{"12,5", "12.5"},   {"-0,25", "-0.25"}, {"12.5", "12.5"}, {"1.234,5", "1.234,5"},
                 {"1,2,3", "1,2,3"}, {"", ""},           {",5", ".5"}};
    for (const auto& c : casos)
        EXPECT_EQ(plataforma::comaDecimalAPunto(c.escrito), c.leido) << c.escrito;
}

// One comma or one point may mark the decimals, but not both, so "1,234.5" is refused instead of
// guessed at; "2,5e2" reads as 2.5 times 100, 250.
TEST(Numeros, NumeroTecleadoConComaOPunto) {
    const struct {
        const char* escrito;
        bool valido;
        double valor;
    } casos[] = {{"100,5", true, 100.5}, {"-250", true, -250}, {" 12.25 ", true, 12.25}, {",5", true, 0.5},
                 {"-0,25", true, -0.25}, {"1e3", true, 1000},  {"2,5e2", true, 250},     {"1,234.5", false, 0},
                 {"1.234,5", false, 0},  {"12,5,3", false, 0}, {"1.2.3", false, 0},      {"12a", false, 0},
                 {"", false, 0},         {"  ", false, 0},     {",", false, 0},          {"nan", false, 0},
                 {"1 000", false, 0},    {"+7", true, 7}};
    for (const auto& c : casos) {
        double v = -99;
        EXPECT_EQ(plataforma::leeNumeroTecleado(c.escrito, v), c.valido) << c.escrito;
        EXPECT_DOUBLE_EQ(v, c.valido ? c.valor : -99) << c.escrito;
    }
}

#include "platform/codificacion.h"

// UTF-8 to Windows-1252 as the HTML and PDF listings write it: each
// character as its byte, a stray byte of a Windows-1252 source kept, and
// what the code page lacks as the caller's substitute.
TEST(Codificacion, AWindows1252ConSustituto) {
    auto entidad = [](uint32_t c) { return "&#" + std::to_string(c) + ";"; };
    auto interrogacion = [](uint32_t) { return std::string("?"); };
    struct Caso {
        std::string texto, html, pdf;
    } casos[] = {
        {"Año 5 €", "A\xF1o 5 \x80", "A\xF1o 5 \x80"},
        {"Épsilon → 3", "\xC9psilon &#8594; 3", "\xC9psilon ? 3"},
        {"caf\xE9", "caf\xE9", "caf\xE9"},
        {std::string("a\0b", 3), std::string("a\0b", 3), "a?b"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(codificacion::aWindows1252(c.texto, +entidad), c.html) << c.texto;
        // With false, the zero byte also goes to the substitute, so "a\0b" gives "a?b"; by default
        // it stays.
        EXPECT_EQ(codificacion::aWindows1252(c.texto, +interrogacion, false), c.pdf) << c.texto;
    }
}
