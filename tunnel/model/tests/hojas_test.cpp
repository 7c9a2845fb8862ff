// Profile sheets: the arithmetic of cells on a sheet and the formats and
// scales files as people and other programs write them.
#include "tunnel/model/hojas.h"
#include "tunnel/model/tests/ayuda_modelo.h"


#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <algorithm>
#include <map>

using namespace galerix;
namespace fs = std::filesystem;

namespace {

// --- arithmetic

TEST(DistribucionHoja, CeldasAjustadasALaHoja) {
    struct {
        double ancho, alto;
        Extension caja;
        double columnas, filas, margenX, margenY;
    } casos[] = {
        {100, 50, {0, 0, 420, 297}, 4, 5, 2.5, 4.7},
        {100, 297, {0, 0, 420, 297}, 4, 1, 2.5, 0},
        // A profile wider than the sheet: no column, and no margin made of
        // a division by zero.
        {500, 50, {0, 0, 420, 297}, 0, 5, 0, 4.7},
        // A box of no size fits nothing.
        {0, 0, {0, 0, 420, 297}, 0, 0, 0, 0},
        {100, 50, Extension(), 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        DistribucionHoja d(0, 0);
        d.ajustaCeldas(c.ancho, c.alto, c.caja);
        EXPECT_EQ(d.columnas, c.columnas) << c.ancho << "x" << c.alto;
        EXPECT_EQ(d.filas, c.filas) << c.ancho << "x" << c.alto;
        EXPECT_NEAR(d.margenX, c.margenX, 1e-9) << c.ancho;
        EXPECT_NEAR(d.margenY, c.margenY, 1e-9) << c.alto;
        EXPECT_TRUE(std::isfinite(d.margenX) && std::isfinite(d.margenY));
    }
    DistribucionHoja d(0, 0);
    d.centraCelda(100, 50, {0, 0, 420, 297});
    EXPECT_EQ(d.filas, 1);
    EXPECT_EQ(d.columnas, 1);
    EXPECT_DOUBLE_EQ(d.margenX, 160);
    EXPECT_DOUBLE_EQ(d.margenY, 123.5);
}

TEST(DistribucionHoja, PosicionDeCadaCelda) {
    struct {
        int orden;
        double filas, columnas;
        int celda, fila, columna;
        bool cabe;
    } casos[] = {
        {0, 3, 2, 4, 1, 1, true},                               // down each column: cell 4 is row 1 of column 1
        {0, 3, 2, 2, 2, 0, true},                               // the last of the first column
        {1, 3, 2, 4, 2, 0, true},                               // along each row
        {1, 3, 2, 5, 2, 1, true},                               // the last cell
        {0, 3, 2, 6, 0, 2, false},                              // past the sheet
        {0, 0, 2, 4, 0, 0, false},                              // no rows: no division by zero
        {1, 3, 0, 4, 0, 0, false}, {0, 2.9, 2, 3, 1, 1, true},  // the whole part of the counts
    };
    for (const auto& c : casos) {
        DistribucionHoja d(c.filas, c.columnas, c.orden);
        int f = -1, k = -1;
        d.getFilaColumna(c.celda, f, k);
        EXPECT_EQ(f, c.fila) << c.orden << " " << c.celda;
        EXPECT_EQ(k, c.columna) << c.orden << " " << c.celda;
        EXPECT_EQ(d.cabe(c.celda), c.cabe) << c.orden << " " << c.celda;
    }
}

TEST(DistribucionHoja, CentrosYPosicionesConYSinEspejo) {
    DistribucionHoja d(2, 2, 1);
    d.setCelda(10, 5);
    d.setMargenes(1, 0.5);
    d.hoja = {100, 200, 124, 212};
    // Cell 3: row 1, column 1; a cell with its margins is 12 x 6.
    EXPECT_EQ(d.getCentroCelda(3), (Punto3D{118, 209, 0}));
    EXPECT_EQ(d.getPosicionCelda(3), (Punto3D{13, 6.5, 0}));
    d.setSentidos(1, 1);
    EXPECT_EQ(d.getCentroCelda(3), (Punto3D{106, 203, 0}));
    EXPECT_EQ(d.getPosicionCelda(3), (Punto3D{-13, -6.5, 0}));
    // One column is never mirrored in x, whatever the flag; the position is.
    DistribucionHoja una(2, 1, 0);
    una.setCelda(10, 5);
    una.hoja = {100, 200, 110, 210};
    una.setSentidos(1, 0);
    EXPECT_EQ(una.getCentroCelda(0), (Punto3D{105, 202.5, 0}));
    EXPECT_EQ(una.getPosicionCelda(0), (Punto3D{0, 0, 0}));
}

// --- installation files as they are written

class FicherosHoja : public ::testing::Test {
protected:
    std::string escribe(const std::string& nombre, const std::string& texto) {
        std::string r = dir / nombre;
        pruebas::escribeTexto(r, texto);
        return r;
    }
    pruebas::CarpetaTemporal dir;
    Avisos avisos;
    // Every file here opens.
    Aviso motivo;
    void TearDown() override { EXPECT_FALSE(motivo.hay()); }
};

TEST_F(FicherosHoja, FormatosConSusAreasDeDibujo) {
    for (const char* fin : {"\n", "\r\n"}) {
        std::string f = std::string("A4 297 210 20 10 10 10 0 0 0 0") + fin + "A3 420 297 20 10 10 10 1 2 3 4" + fin +
                        "  A2\t594 420 25 15 10 10 0 0 0 0" + fin + "roto 1 2 3" + fin + fin +
                        "PERFIL_A3 420 297 20 70 10 10 0 0 0 0";  // no line end
        Vector<hoja_t> formatos;
        ASSERT_EQ(leeFormatosHoja(formatos, escribe("hojas.dat", f), avisos, motivo), 4);
        const hoja_t& a3 = formatos[1];
        EXPECT_STREQ(a3.nombre, "A3");
        EXPECT_EQ(a3.ancho(), 420);
        EXPECT_EQ(a3.alto(), 297);
        EXPECT_EQ(a3.puntos[1], (Punto3D{20, 10, 0}));
        EXPECT_EQ(a3.puntos[2], (Punto3D{410, 287, 0}));
        EXPECT_EQ(a3.puntos[3], (Punto3D{1, 2, 0}));
        EXPECT_EQ(a3.puntos[4], (Punto3D{3, 4, 0}));
        // At 1:200 the sheet covers 84 x 59.4 m.
        EXPECT_DOUBLE_EQ(a3.ancho() * 200 / 1000, 84);
        EXPECT_DOUBLE_EQ(a3.alto() * 200 / 1000, 59.4);
        EXPECT_STREQ(formatos[2].nombre, "A2");
        EXPECT_EQ(formatos[2].puntos[2], (Punto3D{584, 410, 0}));
        EXPECT_STREQ(formatos[3].nombre, "PERFIL_A3");
    }
    // A name longer than its field is cut, not spilled.
    Vector<hoja_t> formatos;
    ASSERT_EQ(leeFormatosHoja(formatos, escribe("largo.dat", "UNNOMBREMUYLARGODEHOJA 1 2 3 4 5 6 7 8 9 10\n"), avisos,
                              motivo),
              1);
    EXPECT_STREQ(formatos[0].nombre, "UNNOMBREMUYLARG");
}

// A format of a size no sheet has is refused on reading, naming it: its
// counts of sheets along a drawing would overflow.
TEST_F(FicherosHoja, FormatoDeMedidasImposiblesSeRechaza) {
    pruebas_modelo::Instalacion inst;
    const std::string f =
        "A4 297 210 20 55 10 10 0 0 0 0\n"
        "ENORME 1e12 210 20 55 10 10 0 0 0 0\n"
        "ALTA 297 1e12 20 55 10 10 0 0 0 0\n"
        "MARGEN 297 210 1e12 55 10 10 0 0 0 0\n"
        "NULA 0 0 20 55 10 10 0 0 0 0\n"
        "DIMINUTA 1e-9 210 20 55 10 10 0 0 0 0\n"
        "INFINITA inf 210 20 55 10 10 0 0 0 0\n"
        "A0 1189 841 20 70 10 10 0 0 0 0\n";
    Vector<hoja_t> formatos;
    ASSERT_EQ(leeFormatosHoja(formatos, escribe("hojas.dat", f), avisos, motivo), 2);
    EXPECT_STREQ(formatos[0].nombre, "A4");
    EXPECT_STREQ(formatos[1].nombre, "A0");
    // Each refused format is named, in the order of the file; the file is
    // closed.
    Avisos esperados;
    for (const char* n : {"ENORME", "ALTA", "MARGEN", "NULA", "DIMINUTA"})
        esperados.push_back(Aviso(AVISO_BASICO, 0, 125, {dir / "hojas.dat", std::string(n)}));
    EXPECT_EQ(avisos, esperados);
    EXPECT_EQ(inst.interfaz.abiertos, 0);
}

// The formats and scales read the same under a locale whose decimal mark is
// a comma: the files always write a point.
TEST_F(FicherosHoja, NumerosConPuntoEnCualquierLocale) {
    pruebas::LocaleTemporal espanol("es_ES.UTF-8");
    Vector<hoja_t> formatos;
    ASSERT_EQ(leeFormatosHoja(formatos, escribe("hojas.dat", "A3 420.5 297.25 20.5 10 10 10 1.5 2 3 4\r\n"), avisos,
                              motivo),
              1);
    EXPECT_EQ(formatos[0].ancho(), 420.5);
    EXPECT_EQ(formatos[0].alto(), 297.25);
    EXPECT_EQ(formatos[0].puntos[1], (Punto3D{20.5, 10, 0}));
    EXPECT_EQ(formatos[0].puntos[3], (Punto3D{1.5, 2, 0}));
    double escalas[MAX_ESCALAS];
    ASSERT_EQ(leeEscalas(escalas, escribe("e.dat", "2.5\n1250.75 comentario\n"), motivo), 2);
    EXPECT_EQ(escalas[0], 2.5);
    EXPECT_EQ(escalas[1], 1250.75);
}

TEST_F(FicherosHoja, EscalasHastaCien) {
    double escalas[MAX_ESCALAS + 5];
    EXPECT_EQ(leeEscalas(escalas, escribe("e.dat", "100\r\n 200 comentario\r\n\r\nx\r\n500"), motivo), 3);
    EXPECT_EQ(escalas[0], 100);
    EXPECT_EQ(escalas[1], 200);
    EXPECT_EQ(escalas[2], 500);
    std::string muchas;
    for (int i = 1; i <= 120; ++i)
        muchas += std::to_string(i) + "\n";
    escalas[MAX_ESCALAS] = -1;
    EXPECT_EQ(leeEscalas(escalas, escribe("m.dat", muchas), motivo), MAX_ESCALAS);
    EXPECT_EQ(escalas[MAX_ESCALAS - 1], 100);
    EXPECT_EQ(escalas[MAX_ESCALAS], -1);
}

// The installation's own files: the sixth format is the profile sheet, and
// every format has its frame block with its attribute definitions.
TEST_F(FicherosHoja, DatosDeLaInstalacion) {
    const std::string datos = QUORVEL_GALERIX_DATOS_INSTALACION;
    Vector<hoja_t> formatos;
    ASSERT_EQ(leeFormatosHoja(formatos, datos + "/datos/secciones/hojas.dat", avisos, motivo), 6);
    EXPECT_STREQ(formatos[5].nombre, "PERFIL_A3");
    for (int i = 0; i < formatos.getNumElementos(); ++i)
        EXPECT_TRUE(fs::exists(datos + "/bloques/FORMATOS/" + formatos[i].nombre + ".dxf")) << formatos[i].nombre;
    double escalas[MAX_ESCALAS];
    int n = leeEscalas(escalas, datos + "/datos/ESCALAS.DAT", motivo);
    EXPECT_GT(n, 5);
    EXPECT_NE(std::find(escalas, escalas + n, 100.0), escalas + n);
}

}  // namespace
