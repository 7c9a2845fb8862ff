// Profile sheets: the arithmetic of cells on a sheet, the formats and
// scales files as people and other programs write them, and what the
// drawing helpers put into the host's drawing (in this process): lines of
// text, the graduated frame of a profile, its grid marks, the frame blocks
// with their attributes, and the deviation labels.
#include "tunnel/model/cotas_desviacion.h"
#include "tunnel/model/hojas.h"
#include "tunnel/module/tests/ayuda_galerix.h"

#include "host/arx.h"
#include "tunnel/module/error.h"
#include "tunnel/module/textos.h"
#include "tunnel/module/variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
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

TEST(RejillaPerfil, MarcoAlrededorDelDibujo) {
    RejillaPerfil r;
    r.alturaTexto = 0.2;
    Extension m = r.getMarco({-6, -2, 6, 7});
    EXPECT_DOUBLE_EQ(m.xmin, -6 - 1 - 0.5 - 0.4);
    EXPECT_DOUBLE_EQ(m.ymin, -2 - 1 - 0.5 - 0.4);
    EXPECT_DOUBLE_EQ(m.xmax, 6);
    EXPECT_DOUBLE_EQ(m.ymax, 7.4);
    EXPECT_EQ(r.getMargenTexto(), (Punto3D{0.4, 0.4, 0}));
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
};

TEST_F(FicherosHoja, FormatosConSusAreasDeDibujo) {
    for (const char* fin : {"\n", "\r\n"}) {
        std::string f = std::string("A4 297 210 20 10 10 10 0 0 0 0") + fin + "A3 420 297 20 10 10 10 1 2 3 4" + fin +
                        "  A2\t594 420 25 15 10 10 0 0 0 0" + fin + "roto 1 2 3" + fin + fin +
                        "PERFIL_A3 420 297 20 70 10 10 0 0 0 0";  // no line end
        Vector<hoja_t> formatos;
        ASSERT_EQ(leeFormatosHoja(formatos, escribe("hojas.dat", f)), 4);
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
    ASSERT_EQ(leeFormatosHoja(formatos, escribe("largo.dat", "UNNOMBREMUYLARGODEHOJA 1 2 3 4 5 6 7 8 9 10\n")), 1);
    EXPECT_STREQ(formatos[0].nombre, "UNNOMBREMUYLARG");
}

// A format of a size no sheet has is refused on reading, naming it: its
// counts of sheets along a drawing would overflow.
TEST_F(FicherosHoja, FormatoDeMedidasImposiblesSeRechaza) {
    pruebas_galerix::Instalacion inst;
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
    ASSERT_EQ(leeFormatosHoja(formatos, escribe("hojas.dat", f)), 2);
    EXPECT_STREQ(formatos[0].nombre, "A4");
    EXPECT_STREQ(formatos[1].nombre, "A0");
    for (const char* n : {"ENORME", "ALTA", "MARGEN", "NULA", "DIMINUTA"})
        EXPECT_NE(inst.interfaz.texto().find(std::string("medidas imposibles; no se lee: ") + n), std::string::npos)
            << n << inst.interfaz.texto();
}

// The formats and scales read the same under a locale whose decimal mark is
// a comma: the files always write a point.
TEST_F(FicherosHoja, NumerosConPuntoEnCualquierLocale) {
    pruebas::LocaleTemporal espanol("es_ES.UTF-8");
    Vector<hoja_t> formatos;
    ASSERT_EQ(leeFormatosHoja(formatos, escribe("hojas.dat", "A3 420.5 297.25 20.5 10 10 10 1.5 2 3 4\r\n")), 1);
    EXPECT_EQ(formatos[0].ancho(), 420.5);
    EXPECT_EQ(formatos[0].alto(), 297.25);
    EXPECT_EQ(formatos[0].puntos[1], (Punto3D{20.5, 10, 0}));
    EXPECT_EQ(formatos[0].puntos[3], (Punto3D{1.5, 2, 0}));
    double escalas[MAX_ESCALAS];
    ASSERT_EQ(leeEscalas(escalas, escribe("e.dat", "2.5\n1250.75 comentario\n")), 2);
    EXPECT_EQ(escalas[0], 2.5);
    EXPECT_EQ(escalas[1], 1250.75);
}

TEST_F(FicherosHoja, EscalasHastaCien) {
    double escalas[MAX_ESCALAS + 5];
    EXPECT_EQ(leeEscalas(escalas, escribe("e.dat", "100\r\n 200 comentario\r\n\r\nx\r\n500")), 3);
    EXPECT_EQ(escalas[0], 100);
    EXPECT_EQ(escalas[1], 200);
    EXPECT_EQ(escalas[2], 500);
    std::string muchas;
    for (int i = 1; i <= 120; ++i)
        muchas += std::to_string(i) + "\n";
    escalas[MAX_ESCALAS] = -1;
    EXPECT_EQ(leeEscalas(escalas, escribe("m.dat", muchas)), MAX_ESCALAS);
    EXPECT_EQ(escalas[MAX_ESCALAS - 1], 100);
    EXPECT_EQ(escalas[MAX_ESCALAS], -1);
}

// The installation's own files: the sixth format is the profile sheet, and
// every format has its frame block with its attribute definitions.
TEST_F(FicherosHoja, DatosDeLaInstalacion) {
    const std::string datos = QUORVEL_GALERIX_DATOS_INSTALACION;
    Vector<hoja_t> formatos;
    ASSERT_EQ(leeFormatosHoja(formatos, datos + "/datos/secciones/hojas.dat"), 6);
    EXPECT_STREQ(formatos[5].nombre, "PERFIL_A3");
    for (int i = 0; i < formatos.getNumElementos(); ++i)
        EXPECT_TRUE(fs::exists(datos + "/bloques/FORMATOS/" + formatos[i].nombre + ".dxf")) << formatos[i].nombre;
    double escalas[MAX_ESCALAS];
    int n = leeEscalas(escalas, datos + "/datos/ESCALAS.DAT");
    EXPECT_GT(n, 5);
    EXPECT_NE(std::find(escalas, escalas + n, 100.0), escalas + n);
}

// --- drawing through the host

class DibujoHojas : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(QUORVEL_GALERIX_DATOS_INSTALACION, inst.instalacion, fs::copy_options::recursive);
        nuevoDibujo();
    }
    void TearDown() override { anfitrion::sesion().cierraDibujo(); }
    static void nuevoDibujo() {
        std::string error;
        anfitrion::sesion().abreDibujo("", error);
    }
    // Rotation of a text in radians (the drawing keeps degrees).
    static double giro(const anfitrion::Entidad* e) { return e->real(50) * 3.14159265358979323846 / 180; }
    std::vector<const anfitrion::Entidad*> entidades(const std::string& tipo, const std::string& capa = "") {
        std::vector<const anfitrion::Entidad*> r;
        auto& bd = anfitrion::sesion().bd();
        for (int64_t n = bd.siguiente(0); n; n = bd.siguiente(n)) {
            const anfitrion::Entidad* e = bd.entidad(n);
            if (e && !e->borrada && e->tipo == tipo && (capa.empty() || e->capa == capa))
                r.push_back(e);
        }
        return r;
    }
    pruebas_galerix::Instalacion inst;
};

TEST_F(DibujoHojas, ColumnaDeTextos) {
    ColumnaTextos c;
    c.setCapa("TUNEL_INFO", 7);
    c.setAltura(0.5);
    c.setPosicion(10, 20);
    c.escribeLinea("P.K. = 100.000", 1);
    c.escribeLinea("", 1);  // only moves down
    c.escribeLinea(std::string("derecha"), 2);
    c.escribeLinea("otra", 7);  // any other justification is the left one
    EXPECT_DOUBLE_EQ(c.y, 16);
    auto t = entidades("TEXT", "TUNEL_INFO");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0]->texto(1), "P.K. = 100.000");
    EXPECT_EQ(t[0]->entero(72), 1);
    EXPECT_EQ(t[0]->entero(73), 2);
    EXPECT_DOUBLE_EQ(t[0]->real(40), 0.5);
    EXPECT_DOUBLE_EQ(t[0]->punto(11).y, 20);
    EXPECT_EQ(t[1]->texto(1), "derecha");
    EXPECT_EQ(t[1]->entero(72), 2);
    EXPECT_DOUBLE_EQ(t[1]->punto(11).y, 18);
    EXPECT_EQ(t[2]->entero(72), 0);
    EXPECT_DOUBLE_EQ(t[2]->punto(10).y, 17);
}

// Marks at every whole metre of offset and elevation inside the box: with
// the origin at elevation 12.4 the nearest lie 0.4 below and 0.6 above it.
TEST_F(DibujoHojas, MarcasDeLaCuadricula) {
    RejillaPerfil r("REJILLA");
    const Punto3D o{100, 50, 0};
    r.dibujaCuadricula(o, {-2, -1.5, 2, 3}, 12.4);
    auto p = entidades("POINT", "REJILLA");
    std::map<double, int> porNivel;
    for (auto* e : p) {
        const anfitrion::Punto3 q = e->punto(10);
        EXPECT_NEAR(q.x - std::round(q.x), 0, 1e-9);
        porNivel[std::round((q.y - o.y + 12.4) * 1000) / 1000]++;
    }
    // Elevations 11 to 15 (offsets -1.5 .. 3 from 12.4), offsets -2 .. 2.
    ASSERT_EQ(porNivel.size(), 5u);
    EXPECT_EQ(porNivel.begin()->first, 11);
    EXPECT_EQ(porNivel.rbegin()->first, 15);
    EXPECT_EQ(p.size(), 25u);
    bool debajo = false, encima = false;
    for (auto* e : p) {
        debajo |= std::abs(e->punto(10).y - (o.y - 0.4)) < 1e-9;
        encima |= std::abs(e->punto(10).y - (o.y + 0.6)) < 1e-9;
    }
    EXPECT_TRUE(debajo && encima);
}

TEST_F(DibujoHojas, EjesGraduados) {
    RejillaPerfil r("REJILLA");
    r.alturaTexto = 0.25;
    const Punto3D o{0, 0, 0};
    // The drawing from offset -5.5 to 6.2, from 1.7 below to 7.3 above the axis
    // point, whose elevation is 812.6.
    r.dibujaEjes(o, {-5.5, -1.7, 6.2, 7.3}, 812.6);
    std::vector<std::string> textos;
    std::map<std::string, anfitrion::Punto3> en;
    for (auto* e : entidades("TEXT", "REJILLA")) {
        textos.push_back(e->texto(1));
        en[e->texto(1)] = e->punto(11);
    }
    // Vertical axis at x = -6.5 from y 7.3 down to -2.7; horizontal axis to 7.2.
    // Elevation labels where the elevation is whole, along the whole axis:
    // 810 (y -2.6) .. 819 (y 6.4).
    for (int z = 810; z <= 819; ++z) {
        ASSERT_TRUE(en.count(std::to_string(z))) << z;
        EXPECT_NEAR(en[std::to_string(z)].y, z - 812.6, 1e-9) << z;
        EXPECT_NEAR(en[std::to_string(z)].x, -6.5 - 0.25, 1e-9) << z;  // ticks of half 0.25
    }
    EXPECT_FALSE(en.count("809"));
    EXPECT_FALSE(en.count("820"));
    // Offsets: the width 13.7 gives n = 6.5: ticks 1..6 on both sides of 0.
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(en.count(std::to_string(k)) && en.count(std::to_string(-k))) << k;
        EXPECT_NEAR(en[std::to_string(k)].x, k, 1e-9);
        EXPECT_NEAR(en[std::to_string(-k)].x, -k, 1e-9);
        EXPECT_NEAR(en[std::to_string(k)].y, -2.7 - 0.5, 1e-9);
    }
    EXPECT_FALSE(en.count("7"));
    EXPECT_TRUE(en.count("0"));
    EXPECT_TRUE(en.count(getMensaje(CAT_TUNEL, 1, 76)));
    EXPECT_TRUE(en.count(getMensaje(CAT_TUNEL, 1, 75)));
    EXPECT_TRUE(en.count(getMensaje(CAT_TUNEL, 1, 44)));
    // Two axes, two ticks at the origin, 10 elevation and 12 offset ticks.
    EXPECT_EQ(entidades("LINE", "REJILLA").size(), 2u + 2u + 10u + 12u);
}

std::vector<std::string> atributos(const std::vector<const anfitrion::Entidad*>& a) {
    std::vector<std::string> r;
    for (auto* e : a)
        r.push_back(e->texto(1));
    return r;
}

TEST_F(DibujoHojas, MarcosConSusAtributos) {
    FormatosHoja f;
    ASSERT_EQ(f.getNumElementos(), 6);
    f.titulo = "Túnel de Somosierra";
    f.comentario = "Ana Ruiz";
    f.escala = 200;
    f.numHojas = 3;
    const int eco = getVariableEntera("CMDECHO");
    ads_point p = {10, 20, 0};
    // No format: nothing, and CMDECHO as it was.
    EXPECT_FALSE(f.insertaMarco(p, 1, "Perfiles"));
    EXPECT_TRUE(entidades("INSERT").empty());
    EXPECT_EQ(getVariableEntera("CMDECHO"), eco);

    f.formato = 2;
    ASSERT_TRUE(f.insertaMarco(p, 2, "Perfiles"));
    EXPECT_EQ(getVariableEntera("CMDECHO"), eco);
    auto ins = entidades("INSERT");
    ASSERT_EQ(ins.size(), 1u);
    EXPECT_EQ(ins[0]->texto(2), "A3");
    EXPECT_DOUBLE_EQ(ins[0]->real(41), 0.2);
    const std::string fecha = getFecha();
    EXPECT_EQ(atributos(entidades("ATTRIB")), (std::vector<std::string>{"Escala 1:200", "Túnel de Somosierra", "", "2",
                                                                        "3", "Perfiles", fecha, "Ana Ruiz"}));

    nuevoDibujo();
    f.formato = 6;
    const double longitudes[3] = {812.345, LONGITUD_SIN_VALOR, LONGITUD_SIN_VALOR};
    const double areas[4] = {1.5, 0.25, 60.125, 61.375};
    ASSERT_TRUE(f.insertaMarcoPerfil(p, 1250, longitudes, areas));
    EXPECT_EQ(atributos(entidades("ATTRIB")),
              (std::vector<std::string>{fecha, "Túnel de Somosierra", "1250.000", "812.345 m", "", "", "1.500 m2",
                                        "0.250 m2", "60.125 m2", "61.375 m2", "Ana Ruiz"}));

    // A block file that is missing leaves the sheet without frame.
    nuevoDibujo();
    fs::remove(inst.instalacion + "/bloques/FORMATOS/A3.dxf");
    f.formato = 2;
    EXPECT_FALSE(f.insertaMarco(p, 1, "Perfiles"));
    EXPECT_TRUE(entidades("INSERT").empty());
    EXPECT_EQ(getVariableEntera("CMDECHO"), eco);
}

// --- deviation labels

CotaDesviacion cota(double x, double y, double xp, double yp, double distancia, double angulo, const char* t) {
    CotaDesviacion c;
    c.x = x;
    c.y = y;
    c.xProyeccion = xp;
    c.yProyeccion = yp;
    c.distancia = distancia;
    c.angulo = angulo;
    c.etiqueta = t;
    return c;
}

TEST_F(DibujoHojas, EtiquetasDeDesviacion) {
    const double pi = 3.14159265358979;
    std::vector<CotaDesviacion> cotas = {
        // On the crown, outside: text along +y from the point, plain.
        cota(0, 5.3, 0, 5, 0.3, -pi / 2, "17 +0.300"),
        // On the left wall, inside: the text would read upside down.
        cota(-4.8, 0, -5, 0, -0.2, pi, "18 -0.200"),
        // Right wall, inside: anchored at the foot, left-aligned.
        cota(4.9, 0, 5, 0, -0.1, 0, "19 -0.100"),
        // Exactly a quarter turn: not turned.
        cota(1, 1, 1, 1, 0, 1.570796327 - 1.570796327, "20"),
    };
    dibujaCotasDesviacion(cotas, 100, 200, 0.2, COTA_LINEA);
    auto lineas = entidades("LINE", "TUNEL_ACOTACION");
    ASSERT_EQ(lineas.size(), 4u);
    EXPECT_EQ(lineas[0]->punto(10).y, 205.3);
    EXPECT_EQ(lineas[0]->punto(11).y, 205);
    auto t = entidades("TEXT", "TUNEL_COTAS");
    ASSERT_EQ(t.size(), 4u);
    // A half turn: turned back to 0, ending at the point.
    EXPECT_EQ(t[0]->texto(1), "17 +0.300 ");
    EXPECT_EQ(t[0]->entero(72), 2);
    EXPECT_NEAR(giro(t[0]), 0, 1e-6);
    EXPECT_DOUBLE_EQ(t[0]->punto(11).y, 205.3);
    // 1.5708 - pi = -1.5708 -> 4.7124: not strictly inside, plain angle.
    EXPECT_EQ(t[1]->texto(1), " 18 -0.200");
    EXPECT_EQ(t[1]->entero(72), 0);
    EXPECT_DOUBLE_EQ(t[1]->punto(11).x, 95);
    EXPECT_EQ(t[2]->texto(1), " 19 -0.100");
    EXPECT_DOUBLE_EQ(t[2]->punto(11).x, 105);
    EXPECT_NEAR(giro(t[2]), 1.570796327, 1e-6);
    EXPECT_EQ(t[3]->texto(1), " 20");

    nuevoDibujo();
    // A label whose text angle lies strictly between a quarter and three
    // quarters of a turn is turned and ends at its anchor, a blank after it.
    dibujaCotasDesviacion({cota(-3, 3, -2.9, 2.9, 0.14, -3 * pi / 4, "21")}, 0, 0, 0.2, 0);
    EXPECT_TRUE(entidades("LINE").empty());
    t = entidades("TEXT", "TUNEL_COTAS");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->texto(1), "21 ");
    EXPECT_EQ(t[0]->entero(72), 2);
    EXPECT_EQ(t[0]->entero(73), 2);
    EXPECT_NEAR(giro(t[0]), 1.570796327 + 3 * pi / 4 - 3.141592654, 1e-6);
    EXPECT_DOUBLE_EQ(t[0]->punto(11).x, -3);
}

}  // namespace

namespace {

// A formats or scales file that is missing ends the command with the file
// error, naming the file.
TEST_F(DibujoHojas, FicheroQueFaltaTerminaLaOrden) {
    fs::remove(inst.instalacion + "/datos/secciones/hojas.dat");
    EXPECT_THROW(FormatosHoja f, errorLeve);
    fs::remove(inst.instalacion + "/datos/ESCALAS.DAT");
    double escalas[MAX_ESCALAS];
    EXPECT_THROW(leeEscalas(escalas), errorLeve);
    EXPECT_NE(inst.interfaz.texto().find("ESCALAS.DAT"), std::string::npos) << inst.interfaz.texto();
}

}  // namespace
