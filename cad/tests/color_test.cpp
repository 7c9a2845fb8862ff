#include "cad/color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

namespace {

// A packed colour and a colour index are both integers: neither may become
// the other without being asked for by name.
static_assert(!std::is_convertible<uint32_t, ColorRGBA>::value, "no implicit colour from a packed value");
static_assert(!std::is_convertible<int, ColorRGBA>::value, "no implicit colour from an index");
static_assert(!std::is_convertible<ColorRGBA, uint32_t>::value, "no implicit packed value from a colour");
static_assert(!std::is_convertible<ColorRGBA, int>::value, "no implicit index from a colour");
static_assert(std::is_constructible<ColorRGBA, uint32_t>::value, "explicitly from a packed value");
static_assert(ColorRGBA(0x11223344u).getValor() == 0x11223344u && ColorRGBA(-1) == ColorRGBA(0xFFFFFFFFu),
              "the packed value comes back unchanged");

struct CasoHtml {
    const char* texto;
    bool valido;
    uint32_t esperado;  // the packed value afterwards (start value when refused)
};

constexpr uint32_t kInicial = 0x12345678u;

const CasoHtml casosHtml[] = {
    {"#FF8000", true, 0xFF8000FFu},
    {"#00FF00", true, 0x00FF00FFu},
    {"#00FF0080", true, 0x00FF0080u},
    {"#B4000080", true, 0xB4000080u},
    {"#ff8000", true, 0xFF8000FFu},  // lower-case digits
    {"00FF00", false, kInicial},     // no '#'
    {"", false, kInicial},
    {"#", true, 0x000000FFu},   // every pair absent
    {"#F", true, 0x0F0000FFu},  // a short pair reads its one digit
    {"#FFF", true, 0xFF0F00FFu},
    {"#1G2345", true, 0x012345FFu},      // reading stops at the first non-hex character
    {"#GG0000", true, 0x000000FFu},      // a pair without digits gives 0
    {"#00FF008", true, 0x00FF00FFu},     // 8 characters: no alpha pair
    {"#00FF008000", true, 0x00FF00FFu},  // 11 characters: alpha only at exactly 9
    {"#-1FFFF", true, 0xFFFFFFFFu},      // a signed pair stays within its byte
};

TEST(ColorRGBA, SetHtml) {
    for (const auto& c : casosHtml) {
        ColorRGBA color(kInicial);
        EXPECT_EQ(color.setHtml(c.texto), c.valido) << c.texto;
        EXPECT_EQ(color.getValor(), c.esperado) << c.texto;
    }
}

TEST(ColorRGBA, GetHtmlAndRoundTrip) {
    const ColorRGBA color(0x0A, 0xB4, 0xFF, 0x80);
    EXPECT_EQ(color.getValor(), 0x0AB4FF80u);
    EXPECT_EQ(color.getHtml(), "#0AB4FF");
    EXPECT_EQ(color.getHtml(true), "#0AB4FF80");
    for (uint32_t v : {0u, 0xFFFFFFFFu, 0x000000FFu, 0x12AB34CDu, 0x80808000u}) {
        ColorRGBA leido;
        ASSERT_TRUE(leido.setHtml(ColorRGBA(v).getHtml(true)));
        EXPECT_EQ(leido.getValor(), v);
    }
}

TEST(ColorRGBA, ComponentsAndPackedForms) {
    const ColorRGBA rojo(0xFF0000FFu);
    EXPECT_EQ(rojo.getR(), 255);
    EXPECT_EQ(rojo.getG(), 0);
    EXPECT_EQ(rojo.getB(), 0);
    EXPECT_EQ(rojo.getA(), 255);
    EXPECT_EQ(ColorRGBA(-1).getValor(), 0xFFFFFFFFu);
    EXPECT_EQ(ColorRGBA().getValor(), 0xFFFFFFFFu);
    ColorRGBA c(0x11223344u);
    c.setAlfa(0);
    EXPECT_EQ(static_cast<uint32_t>(c), 0x11223300u);
}

}  // namespace
