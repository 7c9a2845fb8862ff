// The help shipped with the plug-in: every topic a map names has its page,
// and each map has its contents page; the map is read as the dialogs read it.
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/base/dialogos_dcl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(AyudaGalerix, CadaTemaDelMapaTieneSuPagina) {
    int mapas = 0;
    for (const auto& e : fs::directory_iterator(QUORVEL_GALERIX_AYUDA)) {
        if (e.path().extension() != ".txt")
            continue;
        ++mapas;
        fs::path indice = e.path();
        indice.replace_extension(".html");
        EXPECT_TRUE(fs::exists(indice)) << indice;
        std::ifstream f(e.path());
        std::string clave, igual, tema;
        int temas = 0;
        while (f >> clave >> igual >> tema) {
            ASSERT_EQ(igual, "=") << e.path();
            EXPECT_EQ(galerix::buscaTemaAyuda(e.path().string(), clave.c_str()), tema) << clave;
            EXPECT_TRUE(fs::exists(fs::path(QUORVEL_GALERIX_AYUDA) / (tema + ".html"))) << clave << " -> " << tema;
            ++temas;
        }
        EXPECT_GT(temas, 0) << e.path();
    }
    EXPECT_EQ(mapas, 2);
}

// Maps as other editors leave them: a byte-order mark, CRLF, tabs, no blanks
// around '=', keys in another case, a key without a topic.
TEST(AyudaGalerix, LecturaDelMapa) {
    pruebas::CarpetaTemporal dir;
    std::string ruta = dir / "mapa.txt";
    pruebas::escribeTexto(ruta, "\xEF\xBB\xBFPrimero=uno\r\n\tSEGUNDO \t=\tdos extra\r\nvacio\r\n\r\n");
    EXPECT_EQ(galerix::buscaTemaAyuda(ruta, "primero"), "uno");
    EXPECT_EQ(galerix::buscaTemaAyuda(ruta, "Segundo"), "dos");
    EXPECT_EQ(galerix::buscaTemaAyuda(ruta, "vacio"), "");
    EXPECT_EQ(galerix::buscaTemaAyuda(ruta, "otro"), "");
    EXPECT_EQ(galerix::buscaTemaAyuda(dir / "no_existe.txt", "primero"), "");
}
