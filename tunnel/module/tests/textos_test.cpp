// Dates, times and the text helpers of listings.
#include "tunnel/module/textos.h"

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

using namespace galerix;

TEST(FechasYHoras, ConElRelojFijado) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so 110 and 2 mean March 2010.
    t.tm_year = 110;
    t.tm_mon = 2;
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    // With -1, mktime itself works out whether summer time applies.
    t.tm_isdst = -1;
    std::time_t instante = std::mktime(&t);
    // The lambda keeps a copy of instante, so the second date below needs its own call.
    fijaReloj([=] { return instante; });
    EXPECT_STREQ(getFecha(), "03/03/10");
    EXPECT_STREQ(getHora(), "09:05:07");
    t.tm_year = 109;
    t.tm_mon = 11;
    t.tm_mday = 31;
    instante = std::mktime(&t);
    fijaReloj([=] { return instante; });
    EXPECT_STREQ(getFecha(), "31/12/09");
    // Drops the fixed clock so that it does not reach later tests.
    fijaReloj(nullptr);
}

TEST(AyudasTexto, RecortesAnchosYRellenos) {
    struct Caso {
        std::string texto;
        int n;
        std::string resultado;
    };
    // Widths count characters, not bytes: "túnel" cut to 3 keeps "tún", 4 bytes in UTF-8. A
    // negative width leaves the text alone.
    const std::vector<Caso> anchos = {
        {"abc", 5, "abc  "}, {"abc", 2, "ab"},    {"abc", 3, "abc"},       {"abc", -1, "abc"},
        {"abc", 0, ""},      {"túnel", 3, "tún"}, {"túnel", 7, "túnel  "},
    };
    for (const auto& c : anchos) {
        std::string t = c.texto;
        ajustaAncho(t, c.n);
        EXPECT_EQ(t, c.resultado) << c.texto << " a " << c.n;
    }
    std::string t = "  \tPK 0+100 \t\n";
    recortaDerecha(t);
    EXPECT_EQ(t, "  \tPK 0+100");
    recortaIzquierda(t);
    EXPECT_EQ(t, "PK 0+100");
    t = " \t ";
    recortaDerecha(t);
    EXPECT_EQ(t, "");
    t = "abcdef";
    rellenaCaracter(t, 3, '-');
    EXPECT_EQ(t, "---");
    // An empty text stays empty: the fill does not lengthen it to 3.
    t = "";
    rellenaCaracter(t, 3, '-');
    EXPECT_EQ(t, "");
    EXPECT_EQ(comparaTextos("a", "b"), -1);
    EXPECT_EQ(comparaTextos("b", "b"), 0);
    EXPECT_EQ(comparaTextos("c", "b"), 1);
}

TEST(AyudasTexto, EscribeCentrado) {
    pruebas::CarpetaTemporal dir;
    FILE* f = std::fopen((dir / "c.txt").c_str(), "w");
    escribeCentrado(f, "Túnel", 10);  // 5 characters: 2 blanks in front
    // The one spare column halves to 0 blanks.
    escribeCentrado(f, "abc", 4);
    // Wider than the field, so nothing is written, not even a line break.
    escribeCentrado(f, "demasiado ancho", 4);
    std::fclose(f);
    EXPECT_EQ(pruebas::leeTexto(dir / "c.txt"), "  Túnel\nabc\n");
}
