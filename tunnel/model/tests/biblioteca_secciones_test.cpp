// The section library file: records of versions 1 to 4 as real files carry
// them (CRLF, byte-order mark, windows-1252 names, no last line end), exact
// bytes of what we write, and saving that never loses the previous file.
#include "tunnel/model/biblioteca_secciones.h"

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace galerix {

namespace {

// Tests reading and writing a section library, a text file in which each record line starting with
// # is followed by the vertex lines of its outline. The constants are fragments that the tests
// join behind a version header, sometimes with a field changed, to make complete files. Reading
// adds to what the library already holds, and a faulty line ends it with 0 while earlier sections
// stay. Writing has to produce exact bytes or leave the destination untouched. The last test feeds
// in randomly damaged files and checks what survives.
const char* const REGISTRO_V4 =
    "#S1,Compleja,Cerrada,0.300,Avance,xE:0.000,yE:-1.500,xR:-1.750,yR:-1.500,xP:1.250,yP:-1.500,xC:0.500,"
    "yC:0.250,xD:0.100,yD:-0.200,dVClaveARasante:6.500,dHRasanteAEje:1.750,dHEjeACentro:0.000,xCR:0.000,"
    "yCR:-1.000,dRC:0.250,Mod:BascularSeccion\n";
// A circle of radius 5 about the origin, clockwise, in four quarters.
const char* const CIRCULO =
    "          0.000    -5.000      0.000  0.0000   0.000   5.000\n"
    "          7.854     0.000      5.000 100.0000   0.000   5.000\n"
    "         15.708     5.000      0.000 200.0000   0.000   5.000\n"
    "         23.562     0.000     -5.000 300.0000   0.000   5.000\n"
    "         31.416    -5.000      0.000  0.0000   0.000   0.000\n";
// An arch open to the road: up the left wall, over a half circle of radius 4
// (split in two quarters), down the right wall.
const char* const BOVEDA =
    "          0.000    -4.000     -2.000  0.0000   0.000   0.000\n"
    "          2.000    -4.000      0.000  0.0000   0.000   4.000\n"
    "          8.283     0.000      4.000 100.0000   0.000   4.000\n"
    "         14.566     4.000      0.000 200.0000   0.000   0.000\n"
    "         16.566     4.000     -2.000  0.0000   0.000   0.000\n";

// Expects bare line feeds: text that already had carriage returns would end up with two of them
// per line.
std::string crlf(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '\n')
            r += '\r';
        r += c;
    }
    return r;
}

}  // namespace

class Biblioteca : public ::testing::Test {
protected:
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal carpeta;
};

TEST_F(Biblioteca, LeeLaVersion4ComoLaEscribeWindows) {
    // CRLF, a byte-order mark, a windows-1252 name ("Bóveda") and no line
    // end after the last vertex.
    std::string texto = "\xEF\xBB\xBF*Version 4\n" + std::string(REGISTRO_V4) + CIRCULO +
                        "#B\xF3veda,Compleja,Abierta,0.250,Retroceso,xE:0,yE:-2,xR:-1,yR:-2,xP:1,yP:-2,xC:0,yC:0,"
                        "xD:0,yD:0,dVClaveARasante:6,dHRasanteAEje:1,dHEjeACentro:0,xCR:0,yCR:0,dRC:0,"
                        "Mod:DFijaClaveRasante\n" +
                        BOVEDA;
    texto = crlf(texto);
    // Drops the carriage return and line feed of the last vertex. This has to follow the
    // conversion, as otherwise the second byte removed would be a digit.
    texto.resize(texto.size() - 2);
    BibliotecaSecciones b;
    ASSERT_EQ(b.lee(carpeta.escribe("lib.tnl", texto)), 1);
    EXPECT_EQ(b.getVersion(), 4);
    ASSERT_EQ(b.getNumSecciones(), 2);
    const SeccionTunel& s = b.getSeccion(0);
    EXPECT_EQ(s.nombre, "S1");
    EXPECT_EQ(s.tipo, SeccionTunel::COMPLEJA);
    // The first and last vertices of the circle are both (-5, 0), so the outline closes.
    EXPECT_TRUE(s.getCerrada());
    EXPECT_EQ(s.espesor, 0.3);
    EXPECT_EQ(s.sentido, SeccionTunel::AVANCE);
    EXPECT_EQ(s.E.y, -1.5);
    EXPECT_EQ(s.R.x, -1.75);
    EXPECT_EQ(s.P.x, 1.25);
    EXPECT_EQ(s.C.x, 0.5);
    EXPECT_EQ(s.C.y, 0.25);
    EXPECT_EQ(s.D.x, 0.1);
    EXPECT_EQ(s.D.y, -0.2);
    EXPECT_EQ(s.dVClaveARasante, 6.5);
    EXPECT_EQ(s.dHRasanteAEje, 1.75);
    EXPECT_EQ(s.CR.y, -1.0);
    EXPECT_EQ(s.dRC, 0.25);
    EXPECT_EQ(s.modo, SeccionTunel::BASCULAR_SECCION);
    // Reference vectors: R and P at the height of E.
    EXPECT_EQ(s.getVectorE(), Punto3D(0.0, -0.5, 0.0));
    EXPECT_EQ(s.getVectorR(), Punto3D(-1.75, -0.5, 0.0));
    EXPECT_EQ(s.getVectorP(), Punto3D(1.25, -0.5, 0.0));
    // The sign is reversed here: the numbers agree with CR minus D, 0 - 0.1 and -1.0 - (-0.2).
    // Decimal fractions such as 0.2 have no exact binary form, hence the tolerance.
    EXPECT_NEAR(s.getVectorD().x, -0.1, 1e-15);
    EXPECT_NEAR(s.getVectorD().y, -0.8, 1e-15);
    const Eje& c = s.getContorno();
    ASSERT_EQ(c.getNumElementos(), 5);
    // Each vertex describes the element that starts at it: radius 5 makes an arc, and the closing
    // vertex with radius 0 is of kind 0.
    EXPECT_EQ(c[1].tipo, 1);
    EXPECT_EQ(c[1].radio, 5.0);
    EXPECT_EQ(c[4].tipo, 0);
    // The length is the difference of the stations in the file, 7.854 - 0. A true quarter circle
    // would measure 7.85398, outside this tolerance. The last vertex has no successor and gets 0.
    EXPECT_NEAR(c[0].longitud, 7.854, 1e-12);
    EXPECT_EQ(c[4].longitud, 0.0);
    // The box of the circle, its arcs as points at most 0.25 apart.
    const Extension caja = s.getExtension();
    EXPECT_NEAR(caja.xmin, -5.0, 1e-9);
    EXPECT_NEAR(caja.ymax, 5.0, 1e-3);
    // Points taken on an arc can fall slightly short of its top but cannot pass it, so the upper
    // bound is much tighter than the lower one.
    EXPECT_LE(caja.ymax, 5.0 + 1e-9);
    EXPECT_NEAR(caja.ymin, -5.0, 1e-3);
    // An empty outline gives the box of the point (0, 0).
    const Extension nula = SeccionTunel().getExtension();
    EXPECT_EQ(nula.xmin, 0.0);
    EXPECT_EQ(nula.xmax, 0.0);
    EXPECT_EQ(nula.ymax, 0.0);

    const SeccionTunel& a = b.getSeccion(1);
    EXPECT_EQ(a.nombre, "B\xC3\xB3veda");
    EXPECT_FALSE(a.getCerrada());
    EXPECT_EQ(a.sentido, SeccionTunel::RETROCESO);
    EXPECT_EQ(a.modo, SeccionTunel::D_FIJA_CLAVE_RASANTE);
    // The last vertex, without its line end, is read.
    ASSERT_EQ(a.getContorno().getNumElementos(), 5);
    EXPECT_EQ(a.getContorno()[4].Y, -2.0);
}

TEST_F(Biblioteca, VersionesAnterioresYCasosDelRegistro) {
    struct Caso {
        const char* nombre;
        std::string texto;
        int version;
        int tipo;
        double dimension1, dimension2, dRC, yCR, dV;
        int modo;
        bool cerrada;
    };
    // Version 1 has no closed word and ends at yD, so the later fields are expected as 0. The
    // thickness is negative on purpose; see the last check of the loop.
    const std::string v1 =
        "*Version 1\n#V1,Simple,2.500,-0.400,Retroceso,xE:1,yE:2,xR:3,yR:4,xP:5,yP:6,xC:7,yC:8,"
        "xD:9,yD:10\n";
    // The record says Cerrada but is joined to the open arch, and the expected result is open.
    // Version 2 also ends before dRC, which stays 0.
    const std::string v2 =
        "*Version 2\n#V2,Compuesta,Cerrada,2.5,3.5,0.4,Avance,xE:1,yE:2,xR:3,yR:4,xP:5,yP:6,"
        "xC:7,yC:8,xD:9,yD:10,dVClaveARasante:6,dHRasanteAEje:1,dHEjeACentro:0,xCR:0,yCR:-1.5\n";
    // The opposite case: the record says Abierta, but the circle attached to it makes the section
    // closed.
    const std::string v3 =
        "*Version 3\n#V3,Compleja,Abierta,0.4,Avance,xE:1,yE:2,xR:3,yR:4,xP:5,yP:6,xC:7,yC:8,"
        "xD:9,yD:10,dVClaveARasante:6,dHRasanteAEje:1,dHEjeACentro:0,xCR:0,yCR:-1.5,dRC:0.75\n";
    // Version 4, a kind and mode word in other case and an unknown mode.
    const std::string v4 =
        "*Version 4\n#V4,COMPLEJA,cerrada,0.4,avance,xE:1,yE:2,xR:3,yR:4,xP:5,yP:6,xC:7,yC:8,"
        "xD:9,yD:10,dVClaveARasante:6,dHRasanteAEje:1,dHEjeACentro:0,xCR:0,yCR:-1.5,dRC:0.75,"
        "Mod:Inventado\n";
    // Files without header: read as the version their first record fits.
    const std::string sinCabecera1 = v1.substr(v1.find('#'));
    const std::string sinCabecera4 = std::string(REGISTRO_V4);
    // Kinds 0, 1 and 2 are Simple, Compuesta and Compleja. Only the last row has a known mode
    // word, BascularSeccion, whose value is 3; the others expect mode 0.
    const Caso casos[] = {
        {"version 1", v1 + CIRCULO, 1, 0, 2.5, 0.0, 0.0, 0.0, 0.0, 0, true},
        {"version 2", v2 + BOVEDA, 2, 1, 2.5, 3.5, 0.0, -1.5, 6.0, 0, false},
        {"version 3", v3 + CIRCULO, 3, 2, 0.0, 0.0, 0.75, -1.5, 6.0, 0, true},
        {"version 4", v4 + CIRCULO, 4, 2, 0.0, 0.0, 0.75, -1.5, 6.0, 0, true},
        {"sin cabecera, registro de la 1", sinCabecera1 + CIRCULO, 1, 0, 2.5, 0.0, 0.0, 0.0, 0.0, 0, true},
        {"sin cabecera, registro de la 4", sinCabecera4 + BOVEDA, 4, 2, 0.0, 0.0, 0.25, -1.0, 6.5, 3, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new library for each case, since reading adds to the sections already present and the
        // count of 1 would no longer hold.
        BibliotecaSecciones b;
        ASSERT_EQ(b.lee(carpeta.escribe("v.tnl", c.texto)), 1);
        EXPECT_EQ(b.getVersion(), c.version);
        ASSERT_EQ(b.getNumSecciones(), 1);
        const SeccionTunel& s = b.getSeccion(0);
        EXPECT_EQ(s.tipo, c.tipo);
        EXPECT_EQ(s.dimension1, c.dimension1);
        EXPECT_EQ(s.dimension2, c.dimension2);
        EXPECT_EQ(s.dRC, c.dRC);
        EXPECT_EQ(s.CR.y, c.yCR);
        EXPECT_EQ(s.dVClaveARasante, c.dV);
        // An unknown mode word falls back to 0 and the record is kept, unlike an unknown kind or
        // direction, which makes the read fail.
        EXPECT_EQ(s.modo, c.modo);
        EXPECT_EQ(s.getCerrada(), c.cerrada);
        // The -0.400 of version 1 is what tests this: a thickness is held without its sign.
        EXPECT_GE(s.espesor, 0.0);
    }
}

TEST_F(Biblioteca, CerradaSoloSiLosExtremosSeTocan) {
    // The record says "Cerrada", but the ends lie 0.1 apart: open. 0.099
    // apart: closed.
    const std::string registro = "*Version 4\n" + std::string(REGISTRO_V4);
    for (const auto& [ultimo, cerrada] : {std::pair<const char*, bool>{"0.100", false}, {"0.099", true}}) {
        // The vertices are (0, 0), (0, 1) and (ultimo, 0), so the gap between the ends is ultimo
        // itself. A gap of exactly 0.1 already counts as open.
        const std::string texto = registro + "0 0 0 0 0 0\n1 0 1 100 0 0\n2 " + ultimo + " 0 200 0 0\n";
        BibliotecaSecciones b;
        ASSERT_EQ(b.lee(carpeta.escribe("c.tnl", texto)), 1);
        ASSERT_EQ(b.getNumSecciones(), 1);
        EXPECT_EQ(b.getSeccion(0).getCerrada(), cerrada) << ultimo;
    }
}

TEST_F(Biblioteca, NombreRepetidoSeSaltaConSusVertices) {
    std::string segundo = REGISTRO_V4;
    // The first 0.300 in the record is the thickness. Changing it tells the two records named S1
    // apart.
    segundo.replace(segundo.find("0.300"), 5, "0.900");
    // The third record reuses the text after its three-character start, #S1, under the name S2. It
    // shows that reading picks up again after the skipped record.
    const std::string texto = "*Version 4\n" + std::string(REGISTRO_V4) + CIRCULO + segundo + BOVEDA + "#S2" +
                              std::string(REGISTRO_V4).substr(3) + "0 0 0 0 0 0\n5 5 0 0 0 0\n";
    BibliotecaSecciones b;
    ASSERT_EQ(b.lee(carpeta.escribe("d.tnl", texto)), 1);
    ASSERT_EQ(b.getNumSecciones(), 2);
    EXPECT_EQ(b.getSeccion(0).espesor, 0.3);
    // Ten vertices here would mean that the arch of the skipped record had been added to the first
    // section.
    EXPECT_EQ(b.getSeccion(0).getContorno().getNumElementos(), 5);
    EXPECT_EQ(b.getSeccion(1).nombre, "S2");
    EXPECT_EQ(b.getSeccion(1).getContorno().getNumElementos(), 2);
    // A read never empties the library first; names already there are kept.
    EXPECT_EQ(b.lee(carpeta / "d.tnl"), 1);
    EXPECT_EQ(b.getNumSecciones(), 2);
}

TEST_F(Biblioteca, LineasLargasYDefectuosas) {
    // A record longer than any fixed buffer stays one record.
    const std::string largo(700, 'L');
    std::string registro = REGISTRO_V4;
    // Replaces the two characters of the name, S1, and leaves the # in front of them.
    registro.replace(1, 2, largo);
    BibliotecaSecciones b;
    ASSERT_EQ(b.lee(carpeta.escribe("l.tnl", "*Version 4\n" + registro + CIRCULO)), 1);
    ASSERT_EQ(b.getNumSecciones(), 1);
    EXPECT_EQ(b.getSeccion(0).nombre, largo);
    EXPECT_EQ(b.getSeccion(0).getContorno().getNumElementos(), 5);

    // Vertex kinds: A = 0 and R = 5 an arc, A = 20 a clothoid whatever R.
    VerticeEje v;
    ASSERT_TRUE(BibliotecaSecciones::parseaVertice("1 2 3 4 0 5", v));
    EXPECT_EQ(v.tipo, 1);
    ASSERT_TRUE(BibliotecaSecciones::parseaVertice("1\t2 3 4 20 5", v));
    EXPECT_EQ(v.tipo, 2);
    // All six numbers are required and each must be finite: five are refused, and so is a nan.
    EXPECT_FALSE(BibliotecaSecciones::parseaVertice("1 2 3 4 0", v));
    EXPECT_FALSE(BibliotecaSecciones::parseaVertice("1 2 nan 4 0 0", v));

    struct Malo {
        const char* que;
        std::string texto;
    };
    // Unlike a bad line in an assignment file, which is skipped, a faulty record or vertex makes
    // the whole read return 0. The last case has a valid record followed by a vertex with four of
    // its six numbers.
    const Malo malos[] = {
        {"tipo desconocido", "*Version 4\n#X,Redonda,Cerrada,0.3,Avance,xE:0\n"},
        {"sentido desconocido",
         "*Version 1\n#X,Compleja,0.3,Lateral,xE:0,yE:0,xR:0,yR:0,xP:0,yP:0,xC:0,yC:0,xD:0,"
         "yD:0\n"},
        {"registro corto", "*Version 4\n#X,Compleja,Cerrada,0.3,Avance,xE:0,yE:0\n"},
        {"vértice corto", "*Version 4\n" + std::string(REGISTRO_V4) + "0 0 0 0\n"},
    };
    for (const Malo& m : malos) {
        BibliotecaSecciones mala;
        EXPECT_EQ(mala.lee(carpeta.escribe("m.tnl", m.texto)), 0) << m.que;
    }
    // The sections completed before the faulty line stay.
    BibliotecaSecciones parcial;
    // A result of 0 does not mean an empty library: S1 and its outline were complete before the
    // unknown kind was met.
    EXPECT_EQ(parcial.lee(
                  carpeta.escribe("p.tnl", "*Version 4\n" + std::string(REGISTRO_V4) + CIRCULO + "#X,Redonda\n")),
              0);
    EXPECT_EQ(parcial.getNumSecciones(), 1);
    EXPECT_EQ(parcial.lee(""), 0);
    EXPECT_EQ(parcial.lee(carpeta / "no-existe.tnl"), 0);
}

TEST_F(Biblioteca, EscribeLosBytesDelFormato) {
    BibliotecaSecciones b;
    ASSERT_EQ(b.lee(carpeta.escribe("o.tnl", "*Version 4\n" + std::string(REGISTRO_V4) + CIRCULO)), 1);
    SeccionTunel simple;
    simple.nombre = "T12";
    simple.tipo = SeccionTunel::SIMPLE;
    simple.dimension1 = 2.5;
    simple.espesor = -0.125;  // written as its absolute value
    // Chosen to show rounding to three decimals in both directions: 1.0004 becomes 1.000 and
    // -2.0006 becomes -2.001.
    simple.E = Punto3D(1.0004, -2.0006);
    simple.modo = SeccionTunel::D_RECTA_CURVA;
    ASSERT_TRUE(b.inserta(simple));
    // The name alone is enough to refuse it, and the library stays at two sections.
    EXPECT_FALSE(b.inserta(simple));
    // Copied so that the two records differ only in name, kind, second dimension and mode.
    SeccionTunel compuesta = simple;
    compuesta.nombre = "T13";
    compuesta.tipo = SeccionTunel::COMPUESTA;
    compuesta.dimension2 = 3.25;
    compuesta.modo = SeccionTunel::D_FIJA_CLAVE_RODADURA;
    ASSERT_TRUE(b.inserta(compuesta));
    EXPECT_EQ(b.getNombreNuevo(), "T14");

    // The kind decides how many dimensions come before the thickness: none for Compleja, one for
    // Simple, two for Compuesta. Sections without an outline are written as Abierta, with no
    // vertex lines.
    const std::string esperado =
        std::string("*Version 4\n") + REGISTRO_V4 + CIRCULO +
        "#T12,Simple,Abierta,2.500,0.125,Avance,xE:1.000,yE:-2.001,xR:0.000,yR:0.000,xP:0.000,yP:0.000,xC:0.000,"
        "yC:0.000,xD:0.000,yD:0.000,dVClaveARasante:0.000,dHRasanteAEje:0.000,dHEjeACentro:0.000,xCR:0.000,"
        "yCR:0.000,dRC:0.000,Mod:DRectaCurva\n"
        "#T13,Compuesta,Abierta,2.500,3.250,0.125,Avance,xE:1.000,yE:-2.001,xR:0.000,yR:0.000,xP:0.000,yP:0.000,"
        "xC:0.000,yC:0.000,xD:0.000,yD:0.000,dVClaveARasante:0.000,dHRasanteAEje:0.000,dHEjeACentro:0.000,"
        "xCR:0.000,yCR:0.000,dRC:0.000,Mod:DFijaClaveRodadura\n";
    pruebas::LocaleTemporal espanol("es_ES.UTF-8");  // numbers keep their point
    const std::string ruta = carpeta / "salida.tnl";
    ASSERT_TRUE(b.escribe(ruta));
    EXPECT_EQ(pruebas::leeTexto(ruta), esperado);

    // Written, read and written again: the same bytes.
    BibliotecaSecciones otra;
    ASSERT_EQ(otra.lee(ruta), 1);
    ASSERT_EQ(otra.getNumSecciones(), 3);
    ASSERT_TRUE(otra.escribe(carpeta / "otra.tnl"));
    EXPECT_EQ(pruebas::leeTexto(carpeta / "otra.tnl"), esperado);

    // Another program's reading of the record format.
    const std::string script = std::string(QUORVEL_DATOS_TUNEL) + "/lee_biblioteca.py";
    const std::string orden = "/usr/bin/python3 '" + script + "' '" + ruta + "' > '" + (carpeta / "py.txt") + "'";
    ASSERT_EQ(std::system(orden.c_str()), 0);
    // The 5 and the two 0 values agree with the vertex counts of the circle and of the two
    // sections without an outline.
    EXPECT_EQ(pruebas::leeTexto(carpeta / "py.txt"),
              "S1 Compleja Cerrada 5 BascularSeccion\n"
              "T12 Simple Abierta 0 DRectaCurva\n"
              "T13 Compuesta Abierta 0 DFijaClaveRodadura\n");
}

TEST_F(Biblioteca, UnaEscrituraFallidaDejaElFicheroAnterior) {
    BibliotecaSecciones b;
    ASSERT_EQ(b.lee(carpeta.escribe("o.tnl", "*Version 4\n" + std::string(REGISTRO_V4) + CIRCULO)), 1);
    const std::string anterior = "*Version 4\n" + std::string(REGISTRO_V4) + BOVEDA;
    // The old file holds the arch and the library the circle, so a destination that was replaced
    // or partly written cannot pass for the old one.
    const std::string ruta = carpeta.escribe("destino.tnl", anterior);
    {
        pruebas::LimiteTamanoFichero limite(100);  // the record does not fit
        EXPECT_FALSE(b.escribe(ruta));
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), anterior);
    EXPECT_FALSE(b.escribe(carpeta / "no-existe/x.tnl"));
    // A value that could not be read back is not written.
    SeccionTunel mala;
    mala.nombre = "N";
    mala.dRC = std::nan("");
    // The first round pairs a good name with a dRC that is not a number. Later rounds have a valid
    // dRC, so the name alone causes the refusal: empty, with the comma that separates fields, or
    // with a blank.
    for (const char* nombre : {"N", "", "Con,coma", "Con blanco"}) {
        // A copy per round keeps one bad section from making the next round fail as well.
        BibliotecaSecciones otra = b;
        mala.nombre = nombre;
        // Insertion accepts such values; they are only checked when the library is written.
        ASSERT_TRUE(otra.inserta(mala));
        EXPECT_FALSE(otra.escribe(ruta)) << nombre;
        EXPECT_EQ(pruebas::leeTexto(ruta), anterior);
        // Clears the bad number after the first round, so that the names that follow are tested on
        // their own.
        mala.dRC = 0.0;
    }
}

TEST_F(Biblioteca, NombreNuevo) {
    // The digits at the end are increased and lose their leading zeros, so Bov07 gives Bov8 and
    // A099 gives A100. A name without digits at the end gets a 1. So does one made only of digits:
    // 12 gives 121 and not 13.
    const std::pair<const char*, const char*> casos[] = {
        {"S9", "S10"},  {"Bov07", "Bov8"}, {"Sec", "Sec1"}, {"12", "121"},
        {"T12", "T13"}, {"A099", "A100"},  {"X0", "X1"},
    };
    BibliotecaSecciones b;
    EXPECT_EQ(b.getNombreNuevo(), "S1");
    for (const auto& [ultimo, nuevo] : casos) {
        SeccionTunel s;
        // The library grows from round to round, so names have to stay distinct; the prefix gives
        // each round a second name that inserta will accept.
        s.nombre = std::string("Otra") + ultimo;
        ASSERT_TRUE(b.inserta(s));
        s.nombre = ultimo;
        ASSERT_TRUE(b.inserta(s));
        EXPECT_EQ(b.getNombreNuevo(), nuevo) << ultimo;
    }
    // Not the highest name but the last one counts.
    SeccionTunel s;
    s.nombre = "S1";
    ASSERT_TRUE(b.inserta(s));
    EXPECT_EQ(b.getNombreNuevo(), "S2");
    // Sections stay in the order of insertion, without sorting, so the newest has the highest
    // index.
    EXPECT_EQ(b.busca("S1"), b.getNumSecciones() - 1);
    // Names are compared with their case, although kind and mode words in a record are not.
    EXPECT_EQ(b.busca("s1"), -1);
    EXPECT_TRUE(b.borra(0));
    // Evaluated after the removal: an index equal to the current count is one past the end.
    EXPECT_FALSE(b.borra(b.getNumSecciones()));
}

TEST_F(Biblioteca, FicherosDanadosNoRompenLaLectura) {
    const std::string original = "*Version 4\n" + std::string(REGISTRO_V4) + CIRCULO + "#B,Compleja,Abierta,0.25," +
                                 "Avance,xE:0,yE:0,xR:0,yR:0,xP:0,yP:0,xC:0,yC:0,xD:0,yD:0,dVClaveARasante:6," +
                                 "dHRasanteAEje:1,dHEjeACentro:0,xCR:0,yCR:0,dRC:0,Mod:DRectaCurva\n" + BOVEDA;
    // A fixed seed gives the same damaged files on each run.
    std::mt19937 azar(48);
    // Includes the characters that give the format its structure, such as the comma, # and *, so
    // that damage also creates or splits records. The array has no terminator, so sizeof is the
    // exact number of choices.
    const char especiales[] = {'\0', '\n', '\r', ',', '#', '*', ':', '.', '-', 'e', ' ', '\t', '\xff', '9'};
    for (int vuelta = 0; vuelta < 600; ++vuelta) {
        std::string s = original;
        const int cambios = 1 + static_cast<int>(azar() % 8);
        // Truncating at position 0 can empty the text, and the remainder by its size would then
        // divide by zero.
        for (int k = 0; k < cambios && !s.empty(); ++k) {
            const size_t p = azar() % s.size();
            switch (azar() % 5) {
            case 0: s[p] = static_cast<char>(azar() % 256); break;
            case 1: s[p] = especiales[azar() % sizeof especiales]; break;
            case 2: s.erase(p, 1 + azar() % 8); break;
            // Repeats up to 40 bytes in place, which can duplicate fields or line ends. The piece
            // is a separate string, so inserting it into its own source works.
            case 3: s.insert(p, s.substr(p, 1 + azar() % 40)); break;
            default: s.resize(p);
            }
        }
        BibliotecaSecciones b;
        const int r = b.lee(carpeta.escribe("m.tnl", s));
        // Either result is acceptable here, since damage may or may not hit a line that makes the
        // read fail.
        EXPECT_TRUE(r == 0 || r == 1);
        // Checked after a failed read too, because sections completed before the faulty line
        // remain in the library.
        for (int i = 0; i < b.getNumSecciones(); ++i)
            EXPECT_GE(b.getSeccion(i).espesor, 0.0);
        // The result is ignored on purpose: a damaged name may be one that the writer refuses.
        // What counts is that writing such a library runs to its end.
        if (b.getNumSecciones() > 0)
            b.escribe(carpeta / "r.tnl");
    }
}

}  // namespace galerix
