// The older form of the section library, as creating a project reads it.
#include "tunnel/model/datos_tunel.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include <gtest/gtest.h>

using namespace galerix;

namespace {
// Checks how a section library is read from text into CDatosTunel, from whole files down to single
// vertex lines. V4 is the shared sample: one closed section, S1, with two vertices. The first test
// varies it to cover line ends, stray vertices, repeated names, version 1 records and malformed
// input, then checks the values stored. The others read a vertex on its own and then derive its
// kind, and index past the ends of the lists filled from V4.
const char* const V4 =
    "*Version 4\n"
    "#S1,Compleja,Cerrada,0.300,Avance,xE:0.000,yE:0.000,xR:1.000,yR:0.000,xP:0.500,yP:0.000,xC:0.000,yC:0.000,"
    "xD:0.000,yD:0.000,dVClaveARasante:6.500,dHRasanteAEje:0.000,dHEjeACentro:0.000,xCR:0.000,yCR:1.000,dRC:0.250,"
    "Mod:DRectaCurva\n"
    "          0.000    -5.000      0.000  0.0000   0.000   0.000\n"
    "         10.000     5.000      0.000 100.0000   0.000  -5.000\n";
}  // namespace

TEST(DatosTunel, LeeSeccionesSegunSuVersion) {
    pruebas::CarpetaTemporal d;
    struct {
        const char* nombre;
        std::string contenido;
        // 1 when the library was read, 0 when it was rejected.
        int resultado;
        // A rejected file leaves 0 here even if good records came first: in the five-number case
        // S1 and its two vertices precede the bad line, yet no section remains.
        size_t secciones;
        size_t vertices;  // of the last section
    } casos[] = {
        {"version 4", V4, 1, 1, 2},
        {"ultima linea sin fin de linea", std::string(V4).substr(0, std::string(V4).size() - 1), 1, 1, 2},
        {"CRLF",
         [] {
             std::string s;
             for (char c : std::string(V4))
                 s += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return s;
         }(),
         1, 1, 2},
        {"vertice antes del primer registro",
         "*Version 4\n 1 2 3 4 5 6\n" + std::string(V4).substr(std::string(V4).find('#')), 1, 1, 2},
        {"dos secciones del mismo nombre", std::string(V4) + std::string(V4).substr(std::string(V4).find('#')), 1, 2,
         2},
        {"version 1", "*Version 1\n#V1,Simple,4.5,0.3,Retroceso,xE:1,yE:2,xR:0,yR:0,xP:0,yP:0,xC:0,yC:0,xD:0,yD:7\n", 1,
         1, 0},
        {"tipo Simplex", "*Version 1\n#V1,Simplex,4.5,0.3,Avance,xE:1,yE:2,xR:0,yR:0,xP:0,yP:0,xC:0,yC:0,xD:0,yD:7\n",
         0, 0, 0},
        {"vertice de cinco numeros", std::string(V4) + "1 2 3 4 5\n", 0, 0, 0},
    };
    for (const auto& c : casos) {
        // A new object for each case, so that no count depends on sections read by the case
        // before.
        CDatosTunel t;
        EXPECT_EQ(t.leeSecciones(d.escribe("l.tnl", c.contenido)), c.resultado) << c.nombre;
        ASSERT_EQ(static_cast<size_t>(t.secciones.getNumElementos()), c.secciones) << c.nombre;
        // Rejected files leave the list empty, so there is no last section to ask for.
        if (t.secciones.getNumElementos() > 0) {
            EXPECT_EQ(static_cast<size_t>(t.secciones.getUltimo().contorno.getNumElementos()), c.vertices) << c.nombre;
        }
    }
    CDatosTunel t;
    ASSERT_EQ(t.leeSecciones(d.escribe("l.tnl", V4)), 1);
    const CDatosSeccion& s = t.secciones[0];
    EXPECT_EQ(s.nombre, "S1");
    EXPECT_EQ(s.tipo, 2);
    EXPECT_EQ(s.cerrada, 1);
    EXPECT_DOUBLE_EQ(s.espesor, 0.3);
    EXPECT_DOUBLE_EQ(s.dVClaveARasante, 6.5);
    EXPECT_DOUBLE_EQ(s.dRC, 0.25);
    EXPECT_EQ(s.modo, 2);
    EXPECT_EQ(s.contorno[1].tipo, 1);
    EXPECT_DOUBLE_EQ(s.contorno[1].radio, -5.0);
    CDatosTunel v1;
    // The thickness is written as -0.3 here and expected as 0.3 below: the sign is dropped on
    // reading.
    v1.leeSecciones(d.escribe("v1.tnl",
                              "*Version 1\n#V1,Simple,4.5,-0.3,Retroceso,xE:1,yE:2,xR:0,yR:0,xP:0,yP:0,xC:0,yC:0,xD:0,"
                              "yD:7\n"));
    ASSERT_EQ(v1.secciones.getNumElementos(), 1);
    EXPECT_EQ(v1.secciones[0].cerrada, 0);
    EXPECT_DOUBLE_EQ(v1.secciones[0].dimension1, 4.5);
    EXPECT_DOUBLE_EQ(v1.secciones[0].espesor, 0.3);
    EXPECT_EQ(v1.secciones[0].sentido, 1);
    EXPECT_DOUBLE_EQ(v1.secciones[0].yD, 7.0);
    // A file that can't be found gives the same 0 as a malformed one.
    EXPECT_EQ(CDatosTunel().leeSecciones(d / "no_existe.tnl"), 0);
}

// The parts of a vertex line: its six numbers, then its kind from them.
TEST(DatosTunel, VerticeDelContornoYSuTipo) {
    struct {
        const char* linea;
        bool leida;
        int tipo;
    } casos[] = {
        {"0 1 2 3 0 0", true, 0}, {"0\t1 2 3 0 -5.5", true, 1}, {"0 1 2 3 40 -5.5", true, 2}, {"0 1 2 3 40", false, 0},
        {"", false, 0},
    };
    for (const auto& c : casos) {
        eje_t v;
        // Nonzero beforehand, so that the zeros expected below prove that reading resets these two
        // fields, which the line doesn't supply.
        v.z = 9;
        v.longitud = 9;
        ASSERT_EQ(leeVerticeContorno(v, c.linea), c.leida) << c.linea;
        // After a failed read the vertex's contents are not checked.
        if (!c.leida)
            continue;
        EXPECT_EQ(v.z, 0.0);
        EXPECT_EQ(v.longitud, 0.0);
        EXPECT_EQ(v.x, 1.0);
        EXPECT_EQ(v.azimut, 3.0);
        // The kind depends on the last two numbers: both zero give 0, a radius alone (0 and -5.5)
        // gives 1, and a nonzero fifth number (40 and -5.5) gives 2 despite the radius.
        calculaTipoVertice(v);
        EXPECT_EQ(v.tipo, c.tipo) << c.linea;
    }
}

// A bad index in the section or outline list ends the command with the
// list's message instead of reading past the records.
TEST(DatosTunel, IndiceFueraDeLasListasTerminaLaOrden) {
    pruebas_modelo::Instalacion inst;
    pruebas::CarpetaTemporal d;
    CDatosTunel t;
    ASSERT_EQ(t.leeSecciones(d.escribe("l.tnl", V4)), 1);
    using pruebas_modelo::falloDe;
    const Aviso fueraDeRango(AVISO_BASICO, 0, 123);
    // With one section read, 1 is the first index past the end; likewise 2 for the two-vertex
    // outline below.
    EXPECT_EQ(falloDe([&] { t.secciones[1]; }), fueraDeRango);
    EXPECT_EQ(falloDe([&] { t.secciones[-1]; }), fueraDeRango);
    EXPECT_EQ(falloDe([&] { t.secciones[0].contorno[2]; }), fueraDeRango);
    // Reading the library fills only the sections, so in these two lists even index 0 is out of
    // range.
    EXPECT_EQ(falloDe([&] { t.asignaciones[0]; }), fueraDeRango);
    EXPECT_EQ(falloDe([&] { t.puntos[0]; }), fueraDeRango);
    // The failed accesses leave the records intact and still readable.
    EXPECT_EQ(t.secciones[0].contorno[1].radio, -5.0);
}
