// The sheet arithmetic of the deviation and comparison drawings, as table
// rows: how many drawings of a box fit a sheet at a scale, the sheet count
// and its text, and the layouts that do not fit.
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/ordenes/dialogos_dibujo.h"

#include <gtest/gtest.h>

using namespace galerix;

namespace {

// The formats as another editor leaves the file: CRLF, no end on the last line.
Vector<hoja_t> formatos() {
    pruebas::CarpetaTemporal dir;
    pruebas::escribeTexto(dir / "hojas.dat",
                          "A4 297 210 20 10 10 10 0 0 0 0\r\nA3 420 297 20 10 10 10 0 0 0 0\r\n"
                          "A2 594 420 20 10 10 10 0 0 0 0\r\nA1 841 594 20 10 10 10 0 0 0 0\r\n"
                          "A0 1189 841 20 10 10 10 0 0 0 0\r\nPERFIL 420 297 20 10 10 10 0 0 0 0");
    Vector<hoja_t> f;
    Avisos avisos;
    Aviso motivo;
    EXPECT_EQ(leeFormatosHoja(f, dir / "hojas.dat", avisos, motivo), 6);
    EXPECT_TRUE(avisos.empty());
    EXPECT_FALSE(motivo.hay());
    return f;
}

}  // namespace

TEST(DisposicionHojas, FilasColumnasYHojas) {
    const Vector<hoja_t> f = formatos();
    struct Caso {
        int formato;
        double escala;
        Extension caja;
        int n;
        bool cabe;
        int filas, columnas, numColumnas;
        const char* texto;
    } casos[] = {
        // Continuous: ⌊√N⌋ columns, the rows that take them all.
        {0, 100, {-5, -4, 5, 4}, 10, true, 4, 3, 3, "1 (4x3)"},
        {0, 100, {-5, -4, 5, 4}, 1, true, 1, 1, 1, "1 (1x1)"},
        // A3 at 1:100: a drawing area of 39 x 27.7 m holds 3 x 3 boxes of
        // 10 x 8; ten drawings take 2 sheets.
        {2, 100, {-5, -4, 5, 4}, 10, true, 3, 3, 1, "2 (3x3)"},
        // At 1:200 the sheet doubles and the box does not: 7 x 6 a sheet.
        {2, 200, {-5, -4, 5, 4}, 10, true, 6, 7, 1, "1 (6x7)"},
        // The profile-grid format: one drawing a sheet.
        {6, 100, {-5, -4, 5, 4}, 10, true, 1, 1, 1, "10 (1x1)"},
        // Larger than the drawing area.
        {1, 100, {-20, -15, 20, 15}, 3, false, 0, 0, 0, nullptr},
        // Nothing to draw, an empty box, a box of no width or no height.
        {0, 100, {-5, -4, 5, 4}, 0, false, 0, 0, 0, nullptr},
        {2, 100, {}, 10, false, 0, 0, 0, nullptr},
        {2, 100, {0, -4, 0, 4}, 10, false, 0, 0, 0, nullptr},
        {6, 100, {-5, 2, 5, 2}, 10, false, 0, 0, 0, nullptr},
        {0, 100, {0, 0, 0, 0}, 10, false, 3, 3, 3, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.formato) + " 1:" + std::to_string(c.escala) + " N=" + std::to_string(c.n));
        DisposicionHojas d;
        d.formato = c.formato;
        d.escala = c.escala;
        d.extensionPerfil = c.caja;
        EXPECT_EQ(d.calcula(c.n, f), c.cabe);
        if (c.cabe || c.formato != 0) {
            EXPECT_EQ(d.filas, c.filas);
            EXPECT_EQ(d.columnas, c.columnas);
            EXPECT_EQ(d.numColumnas, c.numColumnas);
        }
        if (c.texto) {
            EXPECT_EQ(d.textoHojas(c.n), c.texto);
        }
        if (c.formato > 0) {
            EXPECT_DOUBLE_EQ(d.hoja.xmax, f.getElemento(c.formato - 1).puntos[0].x * c.escala / 1000);
            EXPECT_DOUBLE_EQ(d.areaDibujo.xmin, 20 * c.escala / 1000);
        }
    }
}

// Where the drawings go: in columns down from the insertion point, or
// filling each sheet's drawing area from the top, the sheets side by side.
TEST(DisposicionHojas, CentroDeCadaCelda) {
    const Vector<hoja_t> f = formatos();
    DisposicionHojas d;
    d.extensionPerfil = {-5, -4, 5, 4};
    ASSERT_TRUE(d.calcula(10, f));
    int hoja = -1;
    ::Punto3D origen;
    bool primera = false;
    const ::Punto3D p0 = d.centroCelda(0, {100, 200, 0}, hoja, origen, primera);
    const ::Punto3D p4 = d.centroCelda(4, {100, 200, 0}, hoja, origen, primera);
    EXPECT_TRUE(p0.x > 100 && p0.y < 200);
    EXPECT_NEAR(p4.x - p0.x, 1.1 * 10, 1e-9);  // row 1, column 1: margins of 5 %
    EXPECT_NEAR(p0.y - p4.y, 1.1 * 8, 1e-9);
    d.formato = 2;
    ASSERT_TRUE(d.calcula(10, f));
    d.numColumnas = 2;
    const ::Punto3D q0 = d.centroCelda(0, {0, 0, 0}, hoja, origen, primera);
    EXPECT_EQ(hoja, 0);
    EXPECT_TRUE(primera);
    // The first row at the top of the area (2, 1)-(41, 28.7).
    EXPECT_NEAR(q0.y, 28.7 - 27.7 / 6, 1e-9);
    EXPECT_NEAR(q0.x, 2 + 39.0 / 6, 1e-9);
    const ::Punto3D q9 = d.centroCelda(9, {0, 0, 0}, hoja, origen, primera);
    EXPECT_EQ(hoja, 1);
    EXPECT_TRUE(primera);
    EXPECT_NEAR(origen.x, 1.05 * 42, 1e-9);
    EXPECT_NEAR(q9.x - q0.x, 1.05 * 42, 1e-9);
    d.centroCelda(10, {0, 0, 0}, hoja, origen, primera);
    EXPECT_FALSE(primera);
}
