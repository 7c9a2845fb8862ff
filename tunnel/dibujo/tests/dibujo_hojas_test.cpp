// Profile sheets drawn into the host's drawing (in this process): lines of
// text, the graduated frame of a profile, its grid marks, the frame blocks
// with their attributes, and the deviation labels.
#include "tunnel/dibujo/dibujo_desviacion.h"
#include "tunnel/dibujo/dibujo_hojas.h"
#include "tunnel/base/tests/ayuda_galerix.h"

#include "host/arx.h"
#include "tunnel/base/error.h"
#include "tunnel/base/textos.h"
#include "tunnel/base/variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

using namespace galerix;
namespace fs = std::filesystem;

namespace {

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
    EXPECT_THROW(leeEscalasDibujo(escalas), errorLeve);
    EXPECT_NE(inst.interfaz.texto().find("ESCALAS.DAT"), std::string::npos) << inst.interfaz.texto();
}

}  // namespace

namespace {

// The sheet formats read for a drawing: a format of a size no sheet has is
// told by its alert, naming the file and the format; the others are kept.
TEST_F(DibujoHojas, FormatoImposibleSeAvisaAlLeerLosFormatos) {
    const std::string ruta = inst.instalacion + "/datos/secciones/hojas.dat";
    pruebas::escribeTexto(ruta, "A4 297 210 20 55 10 10 0 0 0 0\nENORME 1e12 210 20 55 10 10 0 0 0 0\n");
    FormatosHoja formatos;
    ASSERT_EQ(formatos.getNumElementos(), 1);
    EXPECT_STREQ(formatos.getHoja(0).nombre, "A4");
    ASSERT_EQ(inst.interfaz.lineas.size(), 1u) << inst.interfaz.texto();
    EXPECT_EQ(inst.interfaz.lineas[0], "ALERTA: " + formateaMensaje(CAT_BASICO, 0, 125, ruta.c_str(), "ENORME"));
    EXPECT_NE(inst.interfaz.lineas[0].find("medidas imposibles; no se lee: ENORME"), std::string::npos);
}

}  // namespace
