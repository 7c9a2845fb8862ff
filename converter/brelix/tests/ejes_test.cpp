// The axis conversions, through the brelix command.

#include "ayuda_brelix.h"
#include "converter/brelix/formatos.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Any failure of stat counts as absent, not only a missing file.
bool existe(const std::string& ruta) {
    struct stat s;
    return stat(ruta.c_str(), &s) == 0;
}


}  // namespace

// The first field is dropped and the last two change places: 50 60 is written as 60 then 50. The
// line with three fields gives no output line.
TEST(BrelixEjes, DragadosCambiaLosDosUltimos) {
    pruebas::CarpetaTemporal tmp;
    EXPECT_EQ(pruebas::convierte("Brelix_Eje_Importa_Dragados", "1 10 20 30 40 50 60\ncorta 1 2\n", tmp),
              "10.000\t  20.000\t  30.000\t  40.000\t60.000\t50.000\n");
}

// Each P.K. is the previous one plus the previous length: 1000 + 100 = 1100, + 60 = 1160, + 80 =
// 1240. The short line adds neither a vertex nor length, and the element after "# fin" is not
// read, which leaves four.
TEST(BrelixEjes, IspolPorTipos) {
    pruebas::CarpetaTemporal tmp;
    const std::string ispol =
        "# eje de prueba\n"
        "1000.000 inicio\n"
        "# elementos\n"
        "1\t100.000\t5000.000\t20000.000\t0\t0\t50.0000\t0\n"
        "4 60.000 5070.000 20070.000 0 0 -55.0000 90\n"
        "3 80.000 5110.000 20110.000 0 0 60.0000 250\n"
        "2 5 1 2\n"  // too few fields: no element
        "2 40.000 5150.000 20150.000 0 0 70.0000 300\n"
        "# fin\n"
        "1 10 1 1 0 0 0 0\n";
    pruebas::convierte("Brelix_Eje_Importa_Ispol", ispol, tmp);
    const Vector<brelix::eje_t> eje = pruebas::ejeEscrito(tmp, true);
    ASSERT_EQ(eje.getNumElementos(), 4);
    // The last source field is a radius for kinds 2 and 3 and a parameter for kind 4. Kind 3 gives
    // a negative radius, 250 becoming -250, and kind 2 a positive one. The kind 4 element has no
    // radius of its own and takes the -250 of the element after it.
    const struct {
        double pk, azimut, radio, parametro;
        int tipo;
    } esperados[] = {{1000, 50, 0, 0, 0}, {1100, 55, -250, 90, 2}, {1160, 60, -250, 0, 1}, {1240, 70, 300, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(eje[i].PK, esperados[i].pk);
        EXPECT_EQ(eje[i].azimut, esperados[i].azimut);
        EXPECT_EQ(eje[i].radio, esperados[i].radio);
        EXPECT_EQ(eje[i].parametro, esperados[i].parametro);
        EXPECT_EQ(eje[i].tipo, esperados[i].tipo);
    }
}

// The first line is an origin added to the coordinates of each vertex, so X 100 becomes 500100. A
// vertex with a parameter takes the radius of the next one: the second goes from 0 to 300 and the
// fourth from 300 to 0, while the third has no parameter and keeps its 300.
TEST(BrelixEjes, PlroadDesplazaLosRadiosDeCadaClotoide) {
    pruebas::CarpetaTemporal tmp;
    const std::string plroad =
        "500000 4000000\n"
        "0 0 50 0 0 0\n"
        "100 0 50 0 80 100\n"
        "200 0 50 300 0 200\n"
        "300 0 50 300 80 300\n"
        "400 0 50 0 0 400\n";
    pruebas::convierte("Brelix_Eje_Importa_Plroad", plroad, tmp);
    const Vector<brelix::eje_t> eje = pruebas::ejeEscrito(tmp, true);
    ASSERT_EQ(eje.getNumElementos(), 5);
    const double radios[] = {0, 300, 300, 0, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(eje[i].radio, radios[i]);
        EXPECT_EQ(eje[i].X, 500000.0 + 100.0 * i);
        EXPECT_EQ(eje[i].Y, 4000000.0);
    }
}

// The parameter moves down one row: the 100.000 that the axis file holds at P.K. 1000 is written
// in the fifth column of the row for 1100, and the first row gets 0.
TEST(BrelixEjes, ExportaClipPlt) {
    pruebas::CarpetaTemporal tmp;
    const std::string eje =
        "* cabecera\n"
        "       1000.000  5000.000  20000.000 50.0000   0.000 100.000\n"
        "       1100.000  5070.711  20070.711 50.0000   0.000   0.000\n";
    EXPECT_EQ(pruebas::convierte("Brelix_Eje_Exporta_ClipPlt", eje, tmp),
              "*PLT1\n"
              "   1000.0000 ,    5000.0000 ,   20000.0000 ,   50.00000 ,      0.0000 ,      0.0000\n"
              "   1100.0000 ,    5070.7110 ,   20070.7110 ,   50.00000 ,    100.0000 ,      0.0000\n");
}

// Sources that cannot be read or hold no vertex: 0 and no output.
TEST(BrelixEjes, SinVerticesNoHaySalida) {
    pruebas::CarpetaTemporal tmp;
    const struct {
        const char* exportacion;
        const char* texto;
    } casos[] = {
        {"Brelix_Eje_Exporta_ClipPlt", "* cabecera\ncorto\n1 2 3\n"},
        {"Brelix_Eje_Importa_Ispol", "# solo\n# comentarios\n"},
        {"Brelix_Eje_Importa_Ispol", "1000\n1 2 3\n"},
        {"Brelix_Eje_Importa_Plroad", "0 0\n1 2 3\n"},
        {"Brelix_Eje_Importa_Dragados", "1 2 3 4 5 6\n"},
    };
    // No run here may create tmp/salida, so the file needs no removal between cases; one left by a
    // case would also fail those after it.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.exportacion) + ": " + c.texto);
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "fuente", c.texto));
        EXPECT_EQ(pruebas::ejecutaBrelix({c.exportacion, tmp / "fuente", tmp / "salida"}).estado, 1);
        EXPECT_FALSE(existe(tmp / "salida"));
        EXPECT_EQ(pruebas::ejecutaBrelix({c.exportacion, tmp / "no_existe", tmp / "salida"}).estado, 1);
        EXPECT_FALSE(existe(tmp / "salida"));
    }
}
