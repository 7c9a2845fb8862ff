// The road data as the plug-in reads and evaluates them, against closed-form
// results: a parabolic vertical curve, the foot of the normal to a straight
// grade, the two cant models, axes built from polylines, and the example
// axis against the road-geometry library.
#include "models/peralte.h"
#include "roadlib/configuracion.h"
#include "tunnel/model/eje_tunel.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/model/trazado_tunel.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

// Inside the plug-in's namespace, where its grade line and cant table are meant.
namespace galerix {

namespace {

class TrazadoTest : public ::testing::Test {
protected:
    pruebas_modelo::Instalacion inst;
    pruebas::CarpetaTemporal obra;
    // Why a file did not open: every file here opens (a missing grade line
    // is no reason).
    Aviso motivo;
    void TearDown() override { EXPECT_FALSE(motivo.hay()); }
};

const char* const CURVA = "0.000 48.000 0 0 0\n100.000 50.000 2000.000 30.000 0.225\n200.000 49.000 0 0 0\n";

}  // namespace

TEST_F(TrazadoTest, AcuerdoParabolicoEnAmbosEvaluadores) {
    const std::string ruta = obra.escribe("curva.ras", CURVA);
    Rasante r;
    ASSERT_EQ(r.lee(ruta, motivo), 3);
    EXPECT_EQ(r.TipoAcuerdo, Rasante::PARABOLICO);
    const EvaluadorRasante ev = creaEvaluadorRasante(ruta, motivo);
    const struct {
        double pk, cota;
    } casos[] = {{100.0, 49.775}, {85.0, 49.64375}, {115.0, 49.64375 + 0.0}, {50.0, 49.0}, {150.0, 49.5}};
    for (const auto& c : casos) {
        double z = 0.0;
        ASSERT_TRUE(r.getCota(c.pk, &z)) << c.pk;
        if (c.pk == 115.0) {
            // Symmetric to 85 about the vertex on the outgoing grade: 50 - 0.15 - 225/4000.
            EXPECT_NEAR(z, 49.79375, 1e-9);
            EXPECT_NEAR(ev.getCota(c.pk), 49.79375, 1e-9);
            continue;
        }
        EXPECT_NEAR(z, c.cota, 1e-9) << c.pk;
        EXPECT_NEAR(ev.getCota(c.pk), c.cota, 1e-9) << c.pk;
    }
}

TEST_F(TrazadoTest, AcuerdoCircularEnAmbosEvaluadores) {
    // Grades +0.1 and -0.05 joined by a circle of radius 1000 tangent to
    // both: its centre lies 1000 below the incoming grade at the tangent
    // point, (524.9222825803, -942.4953338541).
    const std::string ruta = obra.escribe("circular.ras",
                                          "0 10 0 0 0\n500 60 1000 74.953416 2.805073\n1000 35 0 0 0\n");
    Rasante r;
    ASSERT_EQ(r.lee(ruta, motivo), 3);
    EXPECT_EQ(r.TipoAcuerdo, Rasante::CIRCULAR);
    const EvaluadorRasante ev = creaEvaluadorRasante(ruta, motivo);
    EXPECT_EQ(ev.getTipo(), EvaluadorRasante::CIRCULAR);
    const struct {
        double pk, cota;
    } casos[] = {{450.0, 54.69404212873758},
                 {480.0, 56.495150849263496},
                 {500.0, 57.194057822671994},
                 {530.0, 57.49177445574935},
                 {560.0, 56.88925364998704},
                 {300.0, 40.0},
                 {700.0, 50.0}};
    for (const auto& c : casos) {
        double z = 0.0;
        ASSERT_TRUE(r.getCota(c.pk, &z)) << c.pk;
        EXPECT_NEAR(z, c.cota, 1e-4) << c.pk;
        EXPECT_NEAR(ev.getCota(c.pk), c.cota, 1e-4) << c.pk;
    }
}

TEST_F(TrazadoTest, BordesYCentinelas) {
    const std::string ruta = obra.escribe("curva.ras", CURVA);
    Rasante r;
    r.lee(ruta, motivo);
    const EvaluadorRasante ev = creaEvaluadorRasante(ruta, motivo);
    double z = 1.0;
    EXPECT_TRUE(r.getCota(0.0, &z));
    EXPECT_DOUBLE_EQ(z, 48.0);
    EXPECT_TRUE(r.getCota(200.0, &z));
    EXPECT_DOUBLE_EQ(z, 49.0);
    EXPECT_FALSE(r.getCota(-0.0005, &z));
    EXPECT_DOUBLE_EQ(z, -9999.0);
    EXPECT_FALSE(r.getCota(200.5, &z));
    EXPECT_DOUBLE_EQ(z, -9999.0);
    EXPECT_DOUBLE_EQ(ev.getCota(-0.0005), 0.0);
    EXPECT_DOUBLE_EQ(ev.getPendiente(199.5), 0.0);
    EXPECT_DOUBLE_EQ(ev.proyecta(250.0, 50.0), std::numeric_limits<double>::max());
    // Within 0.001 of the curve's start the plug-in's grade line keeps the
    // tangent; the evaluator follows the curve; they differ by the offset there.
    ASSERT_TRUE(r.getCota(70.0005, &z));
    EXPECT_NEAR(z, 48.0 + 0.02 * 70.0005, 1e-12);
    EXPECT_NEAR(ev.getCota(70.0005), z - 0.0005 * 0.0005 / 4000.0, 1e-12);
    // An empty evaluator answers every query as outside.
    const EvaluadorRasante vacio = creaEvaluadorRasante(obra / "no_existe.ras", motivo);
    EXPECT_FALSE(vacio.contiene(10.0));
    EXPECT_DOUBLE_EQ(vacio.proyecta(10.0, 1.0), std::numeric_limits<double>::max());
}

TEST_F(TrazadoTest, ProyeccionSobreRasanteRecta) {
    for (double g : {0.0, 0.03, -0.05, 0.12}) {
        const std::string ruta = obra.escribe("recta.ras", "0.000 100.000\n" + std::to_string(1000.0) + " " +
                                                               std::to_string(100.0 + 1000.0 * g) + "\n");
        const EvaluadorRasante ev = creaEvaluadorRasante(ruta, motivo);
        for (double pk0 : {120.0, 500.0, 873.25})
            for (double dz : {-6.0, 0.0, 4.5}) {
                const double z0 = 100.0 + g * pk0 + dz;
                const double pie = pk0 + g * (z0 - (100.0 + g * pk0)) / (1.0 + g * g);
                EXPECT_NEAR(ev.proyecta(pk0, z0), pie, 0.001) << g << " " << pk0 << " " << dz;
            }
    }
}

TEST_F(TrazadoTest, LecturaDeRasante) {
    struct {
        const char* nombre;
        const char* contenido;
        int vertices;
        int tipo;
    } casos[] = {
        {"dos numeros", "100.0 50.0\n200.0 51.0\n", 2, Rasante::PARABOLICO},
        {"linea de un numero y corta", "100.0 50.0\n12345\n1234\n200.0 51.0\n", 2, Rasante::PARABOLICO},
        {"ultima linea sin fin", "100.0 50.0\n200.0 51.0", 2, Rasante::PARABOLICO},
        {"CRLF", "100.0 50.0\r\n200.0 51.0\r\n", 2, Rasante::PARABOLICO},
        {"letra C", "0 48 0 0 0 C\n100 50 2000 30 0.225 C\n200 49 0 0 0 C\n", 3, Rasante::CIRCULAR},
        {"letra c minuscula no cuenta", "0 48 0 0 0 c\n100 50 2000 30 0.225 c\n200 49 0 0 0 c\n", 3,
         Rasante::PARABOLICO},
        {"no numeros", "nan 50.0\nabcde fghij\n100.0 inf\n", 0, Rasante::PARABOLICO},
    };
    for (const auto& c : casos) {
        Rasante r;
        EXPECT_EQ(r.lee(obra.escribe("r.ras", c.contenido), motivo), c.vertices) << c.nombre;
        EXPECT_EQ(r.TipoAcuerdo, c.tipo) << c.nombre;
        if (c.vertices == 2) {
            EXPECT_DOUBLE_EQ(r.vertices[1].pk, 200.0) << c.nombre;
            EXPECT_DOUBLE_EQ(r.vertices[0].kv, 0.0) << c.nombre;
        }
    }
    // The letter C makes the grade line circular although the curve fits the parabola.
    Rasante c;
    c.lee(obra.escribe("c.ras", "0 48 0 0 0 C\n100 50 2000 30 0.225 C\n200 49 0 0 0 C\n"), motivo);
    double z;
    ASSERT_TRUE(c.getCota(100.0, &z));
    EXPECT_NEAR(z, 49.775, 0.001);
    EXPECT_NE(z, 49.775);
    // A missing file reads nothing and leaves the grade line as it was.
    EXPECT_EQ(c.lee(obra / "no_existe.ras", motivo), 0);
    EXPECT_EQ(c.getNumVertices(), 3);
}

TEST_F(TrazadoTest, LosDosModelosDePeralte) {
    RealConf("Eje", "PeralteBombeo", 2.0, 0.0, 0.0).setValor(2.5);
    const std::string ruta = obra.escribe("p.per", "100 -2 -2\n200 4 0\n");
    Peralte propio;
    ejes::Peralte editores;
    ASSERT_EQ(propio.lee(ruta, motivo), 2);
    ASSERT_TRUE(editores.lee(ruta));
    double i = 9, d = 9;
    ASSERT_EQ(propio.getPeralte(150.0, &i, &d), 1);
    EXPECT_DOUBLE_EQ(i, 1.0);
    EXPECT_DOUBLE_EQ(d, -1.0);
    ASSERT_TRUE(editores.getPeralte(150.0, i, d));
    EXPECT_DOUBLE_EQ(i, 1.0);
    EXPECT_DOUBLE_EQ(d, -1.0);
    i = d = 9;
    EXPECT_EQ(propio.getPeralte(250.0, &i, &d), 0);
    EXPECT_DOUBLE_EQ(i, 9.0);
    ASSERT_TRUE(editores.getPeralte(250.0, i, d));
    EXPECT_DOUBLE_EQ(i, 0.0);
    EXPECT_DOUBLE_EQ(d, 0.0);
    // Before the first row the plug-in's table takes the first row.
    ASSERT_EQ(propio.getPeralte(50.0, &i, &d), 1);
    EXPECT_DOUBLE_EQ(i, -2.0);
    // The crown letter, and a row of tabs that only the editors' model reads.
    const std::string corona = obra.escribe("b.per", "120 B\n130 b\n140\t3\t-3\n150 1 1");
    Peralte p2;
    ASSERT_EQ(p2.lee(corona, motivo), 3);  // the last line, without a line end, is kept
    ASSERT_EQ(p2.getPeralte(120.0, &i, &d), 1);
    EXPECT_DOUBLE_EQ(i, -2.5);
    EXPECT_DOUBLE_EQ(d, -2.5);
    ejes::Peralte e2;
    e2.lee(corona);
    ASSERT_TRUE(e2.getPeralte(120.0, i, d));
    EXPECT_DOUBLE_EQ(i, -2.0);
    EXPECT_DOUBLE_EQ(d, -2.0);
    ASSERT_TRUE(e2.getPeralte(140.0, i, d));
    EXPECT_DOUBLE_EQ(i, 3.0);
}

TEST_F(TrazadoTest, EjeDesdePolilinea) {
    // A closed square: five vertices, the last 0.001 short of the first.
    const std::vector<PuntoPolilinea> cuadrado = {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}};
    Eje eje;
    ejeDesdePolilinea(eje, cuadrado, true);
    ASSERT_EQ(eje.getNumElementos(), 5);
    EXPECT_NEAR(eje[4].PK, 40.0 - 0.001, 1e-9);
    EXPECT_NEAR(eje[4].X, 0.0, 1e-9);
    EXPECT_NEAR(eje[4].Y, 0.001, 1e-9);
    EXPECT_NEAR(eje[0].azimut, 100.0, 1e-6);  // grads through the plug-in's pi
    EXPECT_NEAR(eje[1].azimut, 0.0, 1e-9);
    EXPECT_EQ(comparaPKEjes(eje, eje), 1);
    // Radii just above a whole number are rounded to it.
    for (const auto& caso : {std::pair<double, double>{150.004, 150.0}, {149.995, 149.995}}) {
        const double r = caso.first;
        const double ang = 0.5;  // radians, counter-clockwise: negative radius
        const double bulge = std::tan(ang / 4.0);
        const PuntoPolilinea p[2] = {{r, 0, 0, bulge}, {r * std::cos(ang), r * std::sin(ang), 0, 0}};
        Eje arco;
        creaEjeDesdePuntos(arco, 2, p, 0.0);
        ASSERT_EQ(arco.getNumElementos(), 2);
        EXPECT_EQ(arco[0].tipo, 1);
        EXPECT_NEAR(arco[0].radio, -caso.second, 1e-9) << r;
        EXPECT_NEAR(arco[1].PK, r * ang, 1e-9);
        // The arc's end computed from the element is the polyline's end.
        double x, y;
        ASSERT_EQ(getPuntoEnElemento(arco, 0, arco[1].PK, x, y), 1);
        if (caso.second == r) {
            EXPECT_NEAR(x, p[1].x, 1e-6);
            EXPECT_NEAR(y, p[1].y, 1e-6);
        }
    }
    // Two vertices 0.005 apart: a bulged second one replaces the first; a
    // straight one gives an element of 0.005.
    const PuntoPolilinea recto[3] = {{0, 0, 0, 0}, {0.005, 0, 0, 0}, {10, 0, 0, 0}};
    Eje a;
    creaEjeDesdePuntos(a, 3, recto, 0.0);
    ASSERT_EQ(a.getNumElementos(), 3);
    EXPECT_NEAR(a[0].longitud, 0.005, 1e-12);
    const PuntoPolilinea curvo[3] = {{0, 0, 0, 0}, {0.005, 0, 0, 0.2}, {10, 0, 0, 0}};
    Eje b;
    creaEjeDesdePuntos(b, 3, curvo, 0.0);
    ASSERT_EQ(b.getNumElementos(), 2);
    EXPECT_EQ(b[0].tipo, 1);
    EXPECT_EQ(comparaPKEjes(a, b), 0);
    Eje c = a;
    c[1].PK += 0.002;
    EXPECT_EQ(comparaPKEjes(a, c), 0);
    c[1].PK -= 0.0015;
    EXPECT_EQ(comparaPKEjes(a, c), 1);
}

TEST_F(TrazadoTest, EjeDelEjemploComoLaBibliotecaDeEjes) {
    const std::string ruta = std::string(QUORVEL_EJEMPLOS) + "/tunel/variante.eje";
    Eje propio;
    ASSERT_GT(leeEje(propio, ruta, motivo), 0);
    Eje biblioteca;
    ASSERT_EQ(biblioteca.lee(ruta.c_str()), propio.getNumElementos());
    std::mt19937 azar(46);
    std::uniform_real_distribution<double> pk(propio.getPKInicial(), propio.getPKFinal());
    std::uniform_real_distribution<double> desp(-20.0, 20.0);
    for (int k = 0; k < 10000; ++k) {
        const double s = pk(azar), d = desp(azar);
        Punto3D a, b;
        double aa, ab;
        ASSERT_TRUE(propio.getPuntoEnPK(s, d, a, aa));
        ASSERT_TRUE(biblioteca.getPuntoEnPK(s, d, b, ab));
        ASSERT_NEAR(a.x, b.x, 1e-6);
        ASSERT_NEAR(a.y, b.y, 1e-6);
        ASSERT_NEAR(aa, ab, 1e-9);
    }
    // The norm named by the header is not installed: the default norm of
    // the norm folder.
    EXPECT_NE(std::string(propio.getNorma().fichero).find("ES-KVR3.DAT"), std::string::npos);
    EXPECT_DOUBLE_EQ(propio.getNorma().velocidad, 80.0);
}

TEST_F(TrazadoTest, NormaDeLaCabecera) {
    const std::string vertices = "0 0 0 100 0 0\n100 100 0 100 0 0\n";
    // A lone asterisk, the norm NORMA1 (not installed), speed 100, integer 2.
    Eje sinNorma;
    ASSERT_EQ(leeEje(sinNorma, obra.escribe("a.eje", "* NORMA1 100 2\n" + vertices), motivo), 2);
    EXPECT_EQ(getNombreFichero(sinNorma.getNorma().fichero), "ES-KVR3.DAT");
    EXPECT_DOUBLE_EQ(sinNorma.getNorma().velocidad, 100.0);
    EXPECT_EQ(sinNorma.getNorma().entero, 2);
    // Once installed in the norm folder, the header's norm is taken.
    const std::string norma = entorno().rutaNormas("NORMA1.DAT");
    std::filesystem::create_directories(getDirectorio(norma));
    pruebas::escribeTexto(norma, "norma");
    Eje conNorma;
    ASSERT_EQ(leeEje(conNorma, obra.escribe("b.eje", "*NORMA1 90 1\r\n" + vertices), motivo), 2);
    EXPECT_EQ(std::string(conNorma.getNorma().fichero), norma);
    EXPECT_DOUBLE_EQ(conNorma.getNorma().velocidad, 90.0);
}

TEST_F(TrazadoTest, TrazadoDelProyectoYSusAvisos) {
    const std::string dir = std::string(QUORVEL_EJEMPLOS) + "/tunel/";
    TrazadoTunel t;
    EXPECT_EQ(t.lee(dir + "variante.eje", dir + "variante.ras", dir + "variante.per"), 1);
    EXPECT_GT(t.eje.getNumElementos(), 0);
    EXPECT_EQ(t.rasante.getNumVertices(), 5);
    EXPECT_EQ(t.peralte.getNumFilas(), 14);
    // The same paths read again give the same contents.
    EXPECT_EQ(t.lee(dir + "variante.eje", dir + "variante.ras", dir + "variante.per"), 1);
    EXPECT_EQ(t.rasante.getNumVertices(), 5);
    EXPECT_EQ(t.peralte.getNumFilas(), 14);

    TrazadoTunel vacio;
    EXPECT_EQ(vacio.lee("", dir + "variante.ras", dir + "variante.per"), 1);
    Punto3D p;
    double az;
    EXPECT_FALSE(vacio.eje.getPuntoEnPK(10.0, 0.0, p, az));
    EXPECT_EQ(TrazadoTunel().lee("", "", ""), 1);

    // The reason is given, and no file is left open.
    const std::string corta = obra.escribe("corta.ras", "1 2\n12\n");
    TrazadoTunel r;
    EXPECT_EQ(r.lee(dir + "variante.eje", corta, dir + "variante.per"), 0);
    EXPECT_EQ(r.motivo, Aviso(AVISO_TUNEL, 1, 35));
    EXPECT_EQ(r.peralte.getNumFilas(), 0);  // not read
    TrazadoTunel sinEje;
    EXPECT_EQ(sinEje.lee(obra.escribe("vacio.eje", "\n"), "", ""), 0);
    EXPECT_EQ(sinEje.motivo, Aviso(AVISO_TUNEL, 1, 34));
    TrazadoTunel sinPeraltes;
    EXPECT_EQ(sinPeraltes.lee("", "", obra.escribe("vacio.per", "solo\n")), 0);
    EXPECT_EQ(sinPeraltes.motivo, Aviso(AVISO_TUNEL, 1, 36));
    // A reading that succeeds again forgets the last reason.
    EXPECT_EQ(r.lee(dir + "variante.eje", dir + "variante.ras", dir + "variante.per"), 1);
    EXPECT_FALSE(r.motivo.hay());
    EXPECT_EQ(inst.interfaz.abiertos, 0);
    // A file the project names that is not there is named as missing, not
    // as a file without vertices; the files after it are not read.
    const struct {
        std::string eje, rasante, peralte, falta;
        int mensaje;
    } faltan[] = {
        {"", obra / "no_existe.ras", "", obra / "no_existe.ras", 124},
        {obra / "no_existe.eje", dir + "variante.ras", "", obra / "no_existe.eje", 123},
        {dir + "variante.eje", dir + "variante.ras", obra / "no_existe.per", obra / "no_existe.per", 125},
    };
    for (const auto& f : faltan) {
        TrazadoTunel falta;
        EXPECT_EQ(falta.lee(f.eje, f.rasante, f.peralte), 0) << f.falta;
        EXPECT_EQ(falta.motivo, Aviso(AVISO_TUNEL, 1, f.mensaje, {f.falta})) << f.falta;
        Aviso motivo;
        EXPECT_FALSE(compruebaFicheroTrazado(f.falta,
                                             f.mensaje == 123   ? FicheroTrazado::EJE
                                             : f.mensaje == 124 ? FicheroTrazado::RASANTE
                                                                : FicheroTrazado::PERALTES,
                                             motivo));
        EXPECT_EQ(motivo, falta.motivo);
    }
    EXPECT_EQ(inst.interfaz.abiertos, 0);
}

}  // namespace galerix
