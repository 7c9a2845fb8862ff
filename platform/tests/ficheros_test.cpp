#include "platform/ficheros.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using plataforma::FicheroSeguro;

TEST(FicheroSeguro, ReemplazaSoloAlConfirmar) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "eje.eje";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "antiguo\n"));
    {
        FicheroSeguro f(ruta);
        ASSERT_TRUE(f.abierto());
        ASSERT_TRUE(f.escribe(std::string("nuevo\n")));
        EXPECT_EQ(pruebas::leeTexto(ruta), "antiguo\n") << "nothing replaced before confirming";
        EXPECT_TRUE(f.confirma());
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), "nuevo\n");

    {
        FicheroSeguro f(ruta);
        f.escribe(std::string("a medias"));
        // Not confirmed: as if the program had found an error half-way.
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), "nuevo\n");

    {
        FicheroSeguro f(ruta);
        f.escribe(std::string("fallido"));
        f.falla();
        EXPECT_FALSE(f.confirma());
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), "nuevo\n");

    // No temporary file is left behind.
    EXPECT_EQ(system(("test $(ls -A " + tmp.ruta() + " | wc -l) -eq 1").c_str()), 0);
}

TEST(FicheroSeguro, CarpetaInexistenteFallaSinEscribir) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "no-existe/eje.eje";
    FicheroSeguro f(ruta);
    EXPECT_FALSE(f.abierto());
    EXPECT_FALSE(f.confirma());
}

TEST(FicheroSeguro, ConservaLosPermisos) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "x.ras";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "1"));
    chmod(ruta.c_str(), 0640);
    FicheroSeguro f(ruta);
    f.escribe(std::string("2"));
    ASSERT_TRUE(f.confirma());
    struct stat st;
    ASSERT_EQ(stat(ruta.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(FicheroTemporal, UnicoYBorradoAlAcabar) {
    std::string a, b;
    {
        plataforma::FicheroTemporal t1("importado.eje"), t2("importado.eje");
        ASSERT_TRUE(t1.valido());
        a = t1.ruta();
        b = t2.ruta();
        EXPECT_NE(a, b);
        EXPECT_EQ(a.substr(a.size() - 4), ".eje");
        EXPECT_EQ(access(a.c_str(), F_OK), 0);
    }
    EXPECT_NE(access(a.c_str(), F_OK), 0);
    EXPECT_NE(access(b.c_str(), F_OK), 0);
}

}  // namespace
