// The grade line as the kit's table, and its file as other programs write it
// (a curve-kind letter on every line, CRLF line ends).

#include "models/rasante_serializable.h"

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

ejes::RasanteSerializable tres() {
    ejes::RasanteSerializable r;
    const double filas[][5] = {{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.225}, {200, 99, 0, 0, 0}};
    for (const auto& f : filas) {
        vrasante_t v{};
        v.pk = f[0];
        v.cota = f[1];
        v.kv = f[2];
        v.tangente = f[3];
        v.flecha = f[4];
        r.anade(v);
    }
    // The rows carry no grade, so the first vertex gets its own by hand: one metre up in 100.
    // ColumnasYValores reads it back as column 5.
    r[0].pendiente = 0.01;
    return r;
}

TEST(RasanteSerializable, ColumnasYValores) {
    ejes::RasanteSerializable r = tres();
    int filas = 0, columnas = 0;
    r.getDimensiones(filas, columnas);
    EXPECT_EQ(filas, 3);
    EXPECT_EQ(columnas, 6);
    const char* nombres[] = {"P.K.", "Cota", "Kv", "Tangente", "Flecha", "Pendiente"};
    for (int c = 0; c < 6; ++c) {
        // The marker in opciones shows that describeColumna leaves the options of a numeric column
        // alone.
        std::string nombre, opciones = "sin tocar";
        int tipo = -1;
        r.describeColumna(c, nombre, tipo, opciones);
        EXPECT_EQ(nombre, nombres[c]);
        EXPECT_EQ(tipo, Serializable::REAL);
        EXPECT_EQ(opciones, "sin tocar");
    }
    EXPECT_EQ(r.getValor(1, 0), "100.000");
    EXPECT_EQ(r.getValor(1, 2), "2000.000");
    EXPECT_EQ(r.getValor(1, 4), "0.225");
    EXPECT_EQ(r.getValor(0, 5), "0.01000000");
    EXPECT_EQ(r.getValor(7, 1), "0.000") << "a row outside gives the text of 0";
    // The zero for a missing row keeps the decimals of its column: eight for the grade, three for
    // the elevation.
    EXPECT_EQ(r.getValor(-1, 5), "0.00000000");

    // The leading number is taken and the text after it is dropped.
    r.setValor(2, 1, "98.5abc");
    EXPECT_DOUBLE_EQ(r[2].cota, 98.5);
    r.setValor(9, 1, "5");  // nothing
    EXPECT_EQ(r.getNumElementos(), 3);
    // A bad row is ignored but a bad column throws a plain C string, so the handler must catch
    // const char*. FAIL returns from the test without throwing and cannot end up in the handler.
    try {
        r.setValor(0, 6, "1");
        FAIL() << "column 6 must throw";
    } catch (const char* texto) {
        EXPECT_STREQ(texto, "Columna invalida en RasanteSerializable::setValor");
    }
    EXPECT_THROW(r.setValor(0, -1, "1"), const char*);

    r.borraFila(5);
    EXPECT_EQ(r.getNumElementos(), 3);
    // The rows below move up, so the vertex of station 100 becomes row 0.
    r.borraFila(0);
    EXPECT_EQ(r.getValor(0, 0), "100.000");
    r.borraTodo();
    EXPECT_EQ(r.getNumElementos(), 0);
}

TEST(RasanteSerializable, UnaCopiaGuardaVerticesYTipo) {
    ejes::RasanteSerializable r = tres();
    r.TipoAcuerdo = Rasante::CIRCULAR;
    ejes::RasanteSerializable copia(r);
    EXPECT_EQ(copia.getNumElementos(), 3);
    EXPECT_EQ(copia.TipoAcuerdo, Rasante::CIRCULAR);
    EXPECT_EQ(copia.getValor(1, 3), "30.000");
    ejes::RasanteSerializable otra;
    otra = r;
    EXPECT_EQ(otra.getValor(2, 1), "99.000");
}

// The tunnel plug-in takes a sixth token P or C as the curve kind: a letter
// read is written back at the end of every line; a file without one is
// written as before.
TEST(RasanteSerializable, LaLetraDelTipoDeAcuerdoSeConserva) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    // The last letter read wins (C, then P, saves P on both lines). A line with no sixth token
    // leaves the letter as it was, and its absent fields are zero. An unknown letter clears it: P,
    // then x, gives 0 and a file without letters.
    const struct {
        const char* contenido;
        char letra;
        const char* guardado;
    } casos[] = {
        {"0 100 0 0 0 C\r\n100 101 2000 30 0.225 C\r\n200 99\r\n", 'C',
         "     0.000  100.000     0.000    0.000 0.000000 C\n   100.000  101.000  2000.000   30.000 0.225000 C\n"
         "   200.000   99.000     0.000    0.000 0.000000 C\n"},
        {"0 100 0 0 0 C\n100 101 2000 30 0.225 P\n", 'P',
         "     0.000  100.000     0.000    0.000 0.000000 P\n   100.000  101.000  2000.000   30.000 0.225000 P\n"},
        {"0 100 0 0 0 P\n100 101 2000 30 0.225 x\n", 0,
         "     0.000  100.000     0.000    0.000 0.000000\n   100.000  101.000  2000.000   30.000 0.225000\n"},
        {"0 100 0 0 0\n100 101 2000 30 0.225\n", 0,
         "     0.000  100.000     0.000    0.000 0.000000\n   100.000  101.000  2000.000   30.000 0.225000\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        ejes::RasanteSerializable r;
        ASSERT_GT(r.lee(tmp.escribe("a.ras", c.contenido)), 0);
        EXPECT_EQ(r.getLetraTipo(), c.letra);
        EXPECT_DOUBLE_EQ(r[1].flecha, 0.225);
        // Saving from a copy makes the expected text depend on the copy constructor carrying the
        // letter too.
        ejes::RasanteSerializable copia(r);
        ASSERT_TRUE(copia.guarda(tmp / "b.ras"));
        EXPECT_EQ(pruebas::leeTexto(tmp / "b.ras"), c.guardado);
    }
}

}  // namespace
