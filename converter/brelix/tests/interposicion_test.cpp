// A program that links the editors' grade line and loads the conversion
// library keeps its own grade line (Flecha with six decimals), and the
// library keeps its own (three): no symbol of one binds to the other, even
// when the library is loaded into the global scope.

#include "models/rasante.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using FuncionBrelix = int (*)(const char*, const char*);

}  // namespace

TEST(BrelixInterposicion, CadaRasanteEscribeSuFlecha) {
    pruebas::CarpetaTemporal tmp;
    void* biblioteca = dlopen(QUORVEL_LIBBRELIX, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(biblioteca, nullptr) << dlerror();
    // The library lends none of its C++ code to the process.
    EXPECT_EQ(dlsym(biblioteca, "_ZNK7Rasante6guardaEPKc"), nullptr);
    EXPECT_EQ(dlsym(biblioteca, "_ZN7Rasante22calculaTangenteYFlechaEv"), nullptr);
    EXPECT_EQ(dlsym(biblioteca, "_Z14pendienteEntreRK10vrasante_tS1_"), nullptr);

    auto importa = reinterpret_cast<FuncionBrelix>(dlsym(biblioteca, "Brelix_Rasante_Importa_DragadosMDW"));
    ASSERT_NE(importa, nullptr);
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "r.mdw", "1 0 100 x 0\n2 100 102 x 2000\n3 200 101 x 0\n"));
    ASSERT_EQ(importa((tmp / "r.mdw").c_str(), (tmp / "biblioteca.ras").c_str()), 1);
    EXPECT_EQ(pruebas::leeTexto(tmp / "biblioteca.ras"),
              "     0.000  100.000     0.000    0.000    0.000\n"
              "   100.000  102.000  2000.000   30.000    0.225\n"
              "   200.000  101.000     0.000    0.000    0.000\n");

    // The program's own grade line, after the library ran in its process.
    Rasante propia;
    vrasante_t v[3] = {};
    v[0].pk = 0;
    v[0].cota = 100;
    v[1].pk = 100;
    v[1].cota = 102;
    v[1].kv = 2000;
    v[2].pk = 200;
    v[2].cota = 101;
    v[2].kv = 1000;
    propia.asigna(3, v);
    propia.calculaTangenteYFlecha();
    EXPECT_EQ(propia[2].tangente, 0.0);  // the editors' build leaves the last vertex alone
    ASSERT_TRUE(propia.guarda(tmp / "propia.ras"));
    EXPECT_EQ(pruebas::leeTexto(tmp / "propia.ras"),
              "     0.000  100.000     0.000    0.000 0.000000\n"
              "   100.000  102.000  2000.000   30.000 0.225000\n"
              "   200.000  101.000  1000.000    0.000 0.000000\n");
    dlclose(biblioteca);
}
