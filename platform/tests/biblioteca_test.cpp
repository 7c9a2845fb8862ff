// Loading a shared library at run time and finding its functions by name.

#include "platform/biblioteca.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Suma = int(int, int);

TEST(Biblioteca, CargaPorRutaYBuscaFunciones) {
    // The path comes from a build-time macro, and the next test counts on a slash in it.
    plataforma::Biblioteca b(QUORVEL_BIBLIOTECA_PRUEBA);
    ASSERT_TRUE(b.cargada()) << b.getError();
    Suma* suma = b.funcion<Suma>("suma_prueba");
    ASSERT_NE(suma, nullptr);
    EXPECT_EQ(suma(2, 3), 5);
    EXPECT_EQ(b.funcion<Suma>("no_existe"), nullptr);
    // A failed lookup returns null and leaves its reason in getError(), which is matched by a
    // fragment that names the function.
    EXPECT_NE(b.getError().find("no tiene la función no_existe"), std::string::npos) << b.getError();
}

TEST(Biblioteca, PorNombreEnLaCarpetaIndicadaYSiNoUnError) {
    const std::string ruta = QUORVEL_BIBLIOTECA_PRUEBA;
    // A path "/x/y/libp.so" splits into "/x/y" and "libp.so", so the constructor below gets a bare
    // name.
    const std::string carpeta = ruta.substr(0, ruta.rfind('/'));
    const std::string nombre = ruta.substr(ruta.rfind('/') + 1);
    setenv("QUORVEL_BIBLIOTECAS", carpeta.c_str(), 1);
    {
        plataforma::Biblioteca b(nombre);
        EXPECT_TRUE(b.cargada()) << b.getError();
    }
    // Removed before the failing load, which then runs without the folder set above.
    unsetenv("QUORVEL_BIBLIOTECAS");
    plataforma::Biblioteca falta("libno_existe_nunca.so");
    EXPECT_FALSE(falta.cargada());
    EXPECT_NE(falta.getError().find("No se ha podido cargar la biblioteca libno_existe_nunca.so"), std::string::npos);
    // Asking an unloaded library for a function gives null too.
    EXPECT_EQ(falta.funcion<Suma>("suma_prueba"), nullptr);
    EXPECT_FALSE(plataforma::carpetaPrograma().empty());
}

}  // namespace
