// Dates, times and the text helpers of listings.
#include "tunnel/base/textos.h"

#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

using namespace galerix;

// Each instant is built with mktime and read back through the clock by localtime_r, so the results
// don't depend on the machine's time zone. Year 110 counts from 1900 and month 2 from January as
// 0, which gives 03/03/10.
TEST(FechasYHoras, ConElRelojFijado) {
    std::tm t{};
    t.tm_year = 110;
    t.tm_mon = 2;
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    // With -1 mktime works out by itself whether summer time applies; a wrong fixed flag could
    // move the hour.
    t.tm_isdst = -1;
    std::time_t instante = std::mktime(&t);
    fijaReloj([=] { return instante; });
    EXPECT_STREQ(getFecha(), "03/03/10");
    EXPECT_STREQ(getHora(), "09:05:07");
    t.tm_year = 109;
    t.tm_mon = 11;
    t.tm_mday = 31;
    instante = std::mktime(&t);
    // The earlier lambda holds its own copy of the instant, so the new value needs a new clock.
    fijaReloj([=] { return instante; });
    EXPECT_STREQ(getFecha(), "31/12/09");
    // The clock is shared state: left in place, it would fix the time for later tests of the
    // process too.
    fijaReloj(nullptr);
}

TEST(AyudasTexto, RecortesAnchosYRellenos) {
    struct Caso {
        std::string texto;
        int n;
        std::string resultado;
    };
    // "túnel" tells characters from bytes: the accented letter takes two bytes in UTF-8, so a cut
    // to 3 characters keeps 4 bytes and padding to 7 adds 2 blanks.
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
    escribeCentrado(f, "abc", 4);
    // Wider than 4, so it leaves not even a line feed; the file ends after "abc".
    escribeCentrado(f, "demasiado ancho", 4);
    std::fclose(f);
    EXPECT_EQ(pruebas::leeTexto(dir / "c.txt"), "  Túnel\nabc\n");
}

// Records of commands that never ended push the next one further, up to
// index 11; an entry written under "S" by another program counts as taken.
TEST(RegistrosUso, HastaDoceRegistrosSinTerminar) {
    pruebas::RegistroDePrueba registro;
    const std::string k = "Software\\Quorvel\\XkeGalerix\\R18";
    for (int i = 0; i <= 11; ++i) {
        iniciaRegistroUso(k, "GALERIX_VERSION");
        EXPECT_EQ(registroUsoActual(), i);
    }
    // With 0 to 10 unfinished the search stops at 11 without looking whether it is taken, so a
    // thirteenth start gets 11 again.
    iniciaRegistroUso(k, "GALERIX_VERSION");
    EXPECT_EQ(registroUsoActual(), 11);
    auto& reg = plataforma::registro();
    const std::string r11 = k + "\\Ultimo comando\\Subcomando11";
    // "S0" makes number 0 taken when the first path is looked up, yet that path is still written
    // as "L0": the name comes from the program's own counter, which starts at 0.
    reg.escribe(plataforma::RaizRegistro::Usuario, r11, "S0", plataforma::ValorRegistro::texto("/obra/a.txt"));
    anotaFicheroLeido("/obra/a.txt");
    anotaFicheroLeido("/OBRA/B.TXT");
    anotaFicheroLeido("/obra/b.txt");  // the same path, case aside
    anotaFicheroLeido("/obra/BASICO.MSG");
    anotaFicheroEscrito("/obra/b.txt");
    plataforma::ValorRegistro v;
    ASSERT_TRUE(reg.lee(plataforma::RaizRegistro::Usuario, r11, "L0", v));
    EXPECT_EQ(v.comoTexto(), "/obra/a.txt");
    ASSERT_TRUE(reg.lee(plataforma::RaizRegistro::Usuario, r11, "L1", v));
    EXPECT_EQ(v.comoTexto(), "/OBRA/B.TXT");
    // Reads and writes share one counter: after L0 and L1 the written file gets number 2. The
    // repeated path and the .MSG file used none.
    ASSERT_TRUE(reg.lee(plataforma::RaizRegistro::Usuario, r11, "E2", v));
    EXPECT_EQ(v.comoTexto(), "/obra/b.txt");
    EXPECT_FALSE(reg.lee(plataforma::RaizRegistro::Usuario, r11, "L3", v));
    terminaRegistroUso(k, "GALERIX_VERSION");
    EXPECT_EQ(registroUsoActual(), -1);
    // The finished record 11 is free again; 0 to 10 are still taken.
    iniciaRegistroUso(k, "GALERIX_VERSION");
    EXPECT_EQ(registroUsoActual(), 11);
    EXPECT_FALSE(reg.existeClave(plataforma::RaizRegistro::Maquina, k));
}
