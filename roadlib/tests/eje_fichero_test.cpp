// The .eje file: reading with its clean-up, writing with the arc split, round
// trips, other line ends and locales, malformed input and failed saves.

#include "roadlib/eje.h"

#include "eje_prueba.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "roadlib/geometria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The build defines the macro as a path, and each test appends "/name.eje" to it. Holding it as a
// std::string is what lets `DATOS + "/..."` concatenate.
const std::string DATOS = QUORVEL_TEST_DATA;

// Half a turn is 200 gon or pi radians, so 50 gon gives 0.7854. The tests state azimuths and turns
// in gon, while the standard trigonometric functions and arc lengths need radians.
double gonARad(double g) { return g * M_PI / 200.0; }

// gtest builds a new fixture object for each test, so the registry and the temporary folder below
// are made anew each time and neither files nor members carry over from one test to the next.
class FicheroEje : public ::testing::Test {
protected:
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;

    std::string escribe(const std::string& nombre, const std::string& contenido) {
        return tmp.escribe(nombre, contenido);
    }
    // Goes through a real file instead of a parser call, so the text meets the same line splitting
    // and clean-up as a saved axis. The result is what `lee` returns, the number of vertices kept.
    // The file name is fixed, so a second call in the same test replaces the earlier text.
    int leeTexto(Eje& eje, const std::string& contenido) { return eje.lee(escribe("prueba.eje", contenido).c_str()); }
};

// Compares two axes record by record. A tolerance of 0.0 demands identical doubles, which the
// line-end and locale tests rely on. The ASSERT on the counts keeps the loop inside both axes, but
// it only leaves this helper: the calling test goes on. Heights are not compared.
void esperaIguales(const Eje& a, const Eje& b, double tol) {
    ASSERT_EQ(a.getNumElementos(), b.getNumElementos());
    for (int i = 0; i < a.getNumElementos(); ++i) {
        const VerticeEje& x = a.getElemento(i);
        const VerticeEje& y = b.getElemento(i);
        EXPECT_NEAR(x.PK, y.PK, tol) << i;
        EXPECT_EQ(x.tipo, y.tipo) << i;
        EXPECT_NEAR(x.X, y.X, tol) << i;
        EXPECT_NEAR(x.Y, y.Y, tol) << i;
        EXPECT_NEAR(x.azimut, y.azimut, tol) << i;
        EXPECT_NEAR(x.radio, y.radio, tol) << i;
        EXPECT_NEAR(x.parametro, y.parametro, tol) << i;
        EXPECT_NEAR(x.longitud, y.longitud, tol) << i;
    }
}

// The length and the type are not columns of the file. The length comes out as the gap to the next
// station (250 - 100 = 150) and the type follows from which of radius and parameter is set, so
// this test checks values the reader derives.
TEST_F(FicheroEje, EjeDeTresVertices) {
    Eje eje;
    // Set to 1 beforehand so that the 0 expected at the end can only come from the reading.
    eje.getAcotacion().dibujada = 1;
    ASSERT_EQ(eje.lee((DATOS + "/eje_simple.eje").c_str()), 3);
    const struct {
        double pk, longitud, radio;
        int tipo;
    } esperados[] = {{0, 100, 0, 0}, {100, 150, 500, 1}, {250, 0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(eje.getElemento(i).PK, esperados[i].pk);
        EXPECT_EQ(eje.getElemento(i).longitud, esperados[i].longitud);
        EXPECT_EQ(eje.getElemento(i).radio, esperados[i].radio);
        EXPECT_EQ(eje.getElemento(i).tipo, esperados[i].tipo);
    }
    // Points recomputed from the first: 100 m at 50 gon, then the chord of
    // 150 m of a circle of 500 turning right.
    const double x1 = 1000 + 100 * std::sin(M_PI / 4), y1 = 2000 + 100 * std::cos(M_PI / 4);
    // Azimuths run clockwise from north, which is why X takes the sine and Y the cosine.
    EXPECT_NEAR(eje.getElemento(1).X, x1, 2e-6);
    EXPECT_NEAR(eje.getElemento(1).Y, y1, 2e-6);
    // The chord is 2R·sin(angle/2). The curve turns 150/500 = 0.3 radians, so this is
    // 2·500·sin(0.15) = 149.44, and the chord points along the starting azimuth plus half the
    // turn, hence the +0.15 in the next two lines.
    const double cuerda = 1000 * std::sin(0.15);
    EXPECT_NEAR(eje.getElemento(2).X, x1 + cuerda * std::sin(M_PI / 4 + 0.15), 2e-6);
    EXPECT_NEAR(eje.getElemento(2).Y, y1 + cuerda * std::cos(M_PI / 4 + 0.15), 2e-6);
    EXPECT_STREQ(eje.getNorma().fichero, "ES-KVR3");
    EXPECT_EQ(eje.getNorma().velocidad, 80.0);
    EXPECT_EQ(eje.getAcotacion().dibujada, 0) << "reading marks the annotation as not drawn";
}

TEST_F(FicheroEje, ElFicheroDeWindowsSeLeeIgual) {
    const std::string crlf = pruebas::leeTexto(DATOS + "/eje_simple_crlf.eje");
    // These two checks protect the test from its own data: a tool that normalises line ends would
    // leave two equal fixtures and a comparison that proves nothing. This one must come first,
    // since it also ensures the text is not empty before `back()` is called.
    ASSERT_NE(crlf.find("\r\n"), std::string::npos) << "the fixture lost its CRLF line ends";
    ASSERT_NE(crlf.back(), '\n') << "and its last line has no line end";
    Eje lf, windows;
    ASSERT_EQ(lf.lee((DATOS + "/eje_simple.eje").c_str()), 3);
    ASSERT_EQ(windows.lee((DATOS + "/eje_simple_crlf.eje").c_str()), 3);
    esperaIguales(lf, windows, 0.0);
    EXPECT_STREQ(lf.getNorma().fichero, windows.getNorma().fichero);
    EXPECT_EQ(lf.getNorma().velocidad, windows.getNorma().velocidad);
}

// Each line is parsed over a header already holding "previo", 33 and 9, so the table shows which
// fields a failed line leaves alone. The name is stored as soon as it is found, but the two
// numbers change only when both are good: "* NOMBRE 90" replaces the name and still leaves the
// speed at 33.
TEST_F(FicheroEje, LineasDeCabecera) {
    const struct {
        const char* linea;
        bool completa;
        const char* nombre;
        double velocidad;
        int entero;
    } casos[] = {
        {"*ES-KVR3 80 0", true, "ES-KVR3", 80, 0},
        {"* ES-KVR3 80 0", true, "ES-KVR3", 80, 0},
        {"*NORMA 120.5 7 y lo que sigue", true, "NORMA", 120.5, 7},
        {"\t*N2   60.25\t-3\r\n", true, "N2", 60.25, -3},
        {"*SOLO", false, "SOLO", 33, 9},  // the name is kept all the same
        {"* NOMBRE 90", false, "NOMBRE", 33, 9},
        {"*X nan 3", false, "X", 33, 9},
        {"*X 1e12 3", false, "X", 33, 9},
        {"*", false, "previo", 33, 9},
        {"ES 80 0", false, "previo", 33, 9},
        {"", false, "previo", 33, 9},
    };
    for (const auto& c : casos) {
        NormaEje n;
        plataforma::copiaAcotada(n.fichero, sizeof n.fichero, "previo");
        n.velocidad = 33;
        n.entero = 9;
        // The return value tells whether the header was complete, not whether something was
        // stored. "*SOLO" gives false and yet changes the name.
        EXPECT_EQ(n.lee(c.linea), c.completa) << c.linea;
        EXPECT_STREQ(n.fichero, c.nombre) << c.linea;
        EXPECT_EQ(n.velocidad, c.velocidad) << c.linea;
        EXPECT_EQ(n.entero, c.entero) << c.linea;
    }
}

TEST_F(FicheroEje, SoloCabecera) {
    Eje eje;
    // A result of 0 counts vertices only. The header has been taken, so a caller cannot conclude
    // from 0 that the axis is unchanged.
    EXPECT_EQ(leeTexto(eje, "*NORMA2 100 0\n"), 0);
    EXPECT_EQ(eje.getNumElementos(), 0);
    EXPECT_STREQ(eje.getNorma().fichero, "NORMA2");
    EXPECT_EQ(eje.getNorma().velocidad, 100.0);
    // A later header overrides an earlier one.
    EXPECT_EQ(leeTexto(eje, "*A 50 1\n0 0 0 0 0 0\n*B 70 2\n10 0 10 0 0 0\n"), 2);
    // The first record sits between both headers and is kept. The header therefore need not come
    // first, and the last one read decides the name, the speed and the integer.
    EXPECT_STREQ(eje.getNorma().fichero, "B");
    EXPECT_EQ(eje.getNorma().entero, 2);
}

// A line is a vertex only with exactly six tokens, each finite and within ±1e9, both ends
// included. A token that is not a number counts as 0 and does not spoil the line, whereas nan,
// infinity or an overflow such as 1e400 rejects it. An underflow such as 1e-400 is simply 0.
TEST_F(FicheroEje, LineasDeVertice) {
    const struct {
        const char* linea;
        bool vertice;
        double pk, x, y, azimut, parametro, radio;
    } casos[] = {
        {"1 2 3 4 5 6", true, 1, 2, 3, 4, 5, 6},
        {"  -1.5\t2e3 3.25  4 5 -6\r\n", true, -1.5, 2000, 3.25, 4, 5, -6},
        {"1 abc 3 4 5 6", true, 1, 0, 3, 4, 5, 6},     // not a number reads as 0
        {"1 2.5x 3 4 5 6", true, 1, 2.5, 3, 4, 5, 6},  // the number at its start
        {"1 0x1A 3 4 5 6", true, 1, 0, 3, 4, 5, 6},    // no hexadecimal
        {"1 2 3 4 5 6 7", false, 0, 0, 0, 0, 0, 0},
        {"1 2 3 4 5", false, 0, 0, 0, 0, 0, 0},
        {"1 nan 3 4 5 6", false, 0, 0, 0, 0, 0, 0},
        {"1 2 -inf 4 5 6", false, 0, 0, 0, 0, 0, 0},
        {"1 2 3 infinity 5 6", false, 0, 0, 0, 0, 0, 0},
        {"1 2 3 4 5 1e400", false, 0, 0, 0, 0, 0, 0},
        {"1 2 3 4 5 2e9", false, 0, 0, 0, 0, 0, 0},  // beyond any road
        {"", false, 0, 0, 0, 0, 0, 0},
        // Numbers as C's atof reads them, whatever follows them in the token.
        {"-.5 .5 -0 +7 1e-400 0.1e1", true, -0.5, 0.5, 0, 7, 0, 1},
        {"1 - . -x 5 6", true, 1, 0, 0, 0, 5, 6},
        {"1 1.5.3 3,5 4e 5e+ 6\v", true, 1, 1.5, 3, 4, 5, 6},
        {"1\t2\r3\n4 5 6 ", true, 1, 2, 3, 4, 5, 6},
        {"1 2 3 4 -1e9 1000000000", true, 1, 2, 3, 4, -1e9, 1e9},
        {"1 2 3 4 5 -1000000000.5", false, 0, 0, 0, 0, 0, 0},
        {"1 2 3 4 5 6 x", false, 0, 0, 0, 0, 0, 0},
        {"1 2 3 4 5 nan 7", false, 0, 0, 0, 0, 0, 0},
        {"1 2 3 4 5 6e9x", false, 0, 0, 0, 0, 0, 0},
        {"\xEF\xBB\xBF"
         "1 2 3 4 5 6",
         true, 0, 2, 3, 4, 5, 6},  // a byte-order mark is no blank
    };
    for (const auto& c : casos) {
        // Built inside the loop so that the zeros expected for rejected lines are the
        // constructor's own, not leftovers from the previous case.
        VerticeEje v;
        EXPECT_EQ(v.lee(c.linea), c.vertice) << c.linea;
        // The order is that of the columns in the file, with the parameter before the radius. Both
        // arrays must follow it, or a swap of the last two columns in the reader would go
        // unnoticed.
        const double campos[] = {v.PK, v.X, v.Y, v.azimut, v.parametro, v.radio};
        const double esperados[] = {c.pk, c.x, c.y, c.azimut, c.parametro, c.radio};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(campos[i], esperados[i]) << c.linea << " field " << i;
    }
}

// The reader cleans up after the lengths are known. A record of length 0 loses its type and
// radius, and one lying between two clothoids may be dropped altogether, so the count returned can
// be lower than the number of good lines.
TEST_F(FicheroEje, TiposYLimpiezaDeLongitudesNulas) {
    Eje eje;
    // The last record's radius goes away with its type.
    ASSERT_EQ(leeTexto(eje, "0 0 0 0 0 0\n100 0 100 0 0 300\n"), 2);
    // No station follows the last record, so its length is 0 and it ends as a straight even though
    // the line gave a radius of 300.
    EXPECT_EQ(eje.getElemento(1).tipo, 0);
    EXPECT_EQ(eje.getElemento(1).radio, 0.0);

    // A zero-length curve between a clothoid ending at its radius (A^2/L =
    // 100^2/50 = 200) and one starting there disappears.
    ASSERT_EQ(leeTexto(eje,
                       "0 0 0 0 0 0\n"
                       "100 0 100 0 100 200\n"
                       "150 40 150 10 0 200\n"
                       "150 40 150 10 100 0\n"
                       "200 80 180 20 0 0\n"
                       "300 180 200 20 0 0\n"),
              5);
    // Six lines give five records. The curve at 150 is gone and the second clothoid has moved up
    // to index 2, so the two clothoids are now neighbours.
    const int tipos[] = {0, 2, 2, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(eje.getElemento(i).tipo, tipos[i]) << i;
    // The dropped curve and the clothoid after it share station 150, so the removal leaves no gap
    // between the lengths.
    EXPECT_EQ(eje.getElemento(2).PK, 150.0);

    // The same curve between two straights stays, as a straight of length 0.
    ASSERT_EQ(leeTexto(eje, "0 0 0 0 0 0\n100 0 100 0 0 200\n100 0 100 0 0 0\n200 0 200 0 0 0\n"), 4);
    EXPECT_EQ(eje.getElemento(1).tipo, 0);
    EXPECT_EQ(eje.getElemento(1).longitud, 0.0);
    EXPECT_EQ(eje.getElemento(1).radio, 0.0);

    // Two in a row: each has a neighbour of length 0, so both stay.
    ASSERT_EQ(leeTexto(eje,
                       "0 0 0 0 0 0\n"
                       "100 0 100 0 100 200\n"
                       "150 0 150 0 0 200\n"
                       "150 0 150 0 0 200\n"
                       "150 0 150 0 100 0\n"
                       "200 0 200 0 0 0\n"),
              6);
    for (int i : {2, 3}) {
        EXPECT_EQ(eje.getElemento(i).tipo, 0) << i;
        EXPECT_EQ(eje.getElemento(i).radio, 0.0) << i;
    }
    // The first record is never removed.
    ASSERT_EQ(leeTexto(eje, "0 0 0 0 0 200\n0 0 0 0 100 0\n50 0 50 0 0 0\n"), 3);
    EXPECT_EQ(eje.getElemento(0).tipo, 0);
}

// The piece length matters to the writer too: a header that does not fit in 255 characters would
// be cut when read back, which is why `escribe` refuses it in ValoresQueNoSeReleeriaNoSeGuardan.
TEST_F(FicheroEje, LineasLargasSeLeenATrozosDe255) {
    Eje eje;
    // The first 255 characters are one piece, the rest another line.
    ASSERT_EQ(leeTexto(eje, std::string(255, 'x') + "10 1 2 3 0 0\n"), 1);
    EXPECT_EQ(eje.getElemento(0).PK, 10.0);
    EXPECT_EQ(eje.getElemento(0).X, 1.0);

    // A line of ten million characters neither crashes nor yields vertices.
    std::string enorme(10 * 1024 * 1024, '7');
    // Cut into pieces of 255, the sevens make more than 41,000 lines of one token each. None has
    // six tokens, so only the line added here becomes a vertex.
    enorme += "\n0 0 0 0 0 0\n";
    EXPECT_EQ(leeTexto(eje, enorme), 1);
}

// Malformed text must still leave an axis that can be used. The table gives the number of vertices
// expected, and stations that go down, clothoids without radius and tiny radii all count as valid
// records.
TEST_F(FicheroEje, FicherosVaciosOMalos) {
    const struct {
        const char* nombre;
        std::string contenido;
        int vertices;
    } casos[] = {
        {"vacio", "", 0},
        {"saltos", "\n\n\r\n", 0},
        {"solo basura", "hola\n1 2\n* \n", 0},
        {"binario", std::string("\0\x01\xff 1 2 3\n\0\0", 12), 0},
        {"decrecientes", "100 0 0 0 0 0\n50 0 0 0 0 100\n0 0 0 0 100 0\n", 3},
        {"clotoides sin radio", "0 0 0 0 0 0\n10 0 10 0 50 0\n20 0 20 0 50 0\n30 0 30 0 0 0\n", 4},
        {"radios diminutos", "0 0 0 0 0 1e-300\n10 0 10 0 0 -1e-300\n20 0 20 0 0 0\n", 3},
        {"curva enorme", "0 0 0 0 0 0.002\n1000000000 0 0 0 0 0\n", 2},
    };
    for (const auto& c : casos) {
        Eje eje;
        EXPECT_EQ(leeTexto(eje, c.contenido), c.vertices) << c.nombre;
        // Whatever was read can be asked about and saved again.
        PuntoEje p;
        // The results of this call and of the save below are ignored on purpose: what is tested is
        // that both come back. The hardest case is "curva enorme", 1e9 m on a radius of 0.002, or
        // 5e11 radians. Halving that until each piece is under half a turn would take 2^38
        // records.
        eje.calculaPunto(eje.getPKInicial() + 1.0, 2.0, p);
        const std::string salida = tmp / "salida.eje";
        eje.escribe(salida.c_str());
    }
    Eje eje;
    // The axis is filled first, so that the 0 elements expected after the failed reading show it
    // was emptied.
    ASSERT_EQ(leeTexto(eje, "0 0 0 0 0 0\n10 0 10 0 0 0\n"), 2);
    EXPECT_EQ(eje.lee((tmp / "no existe.eje").c_str()), 0);
    EXPECT_EQ(eje.getNumElementos(), 0) << "the axis is emptied even when the file cannot be opened";
    EXPECT_EQ(eje.lee(tmp.ruta().c_str()), 0) << "a folder";
    // Reading this device to its end would never finish, so a return of 0 means it was turned down
    // for not being a regular file.
    EXPECT_EQ(eje.lee("/dev/zero"), 0) << "a device that never ends";
    EXPECT_EQ(eje.lee(nullptr), 0);
}

// The exact bytes of a written file.
TEST_F(FicheroEje, FormatoEscrito) {
    // The values are picked for their rounding at eight decimals. 4e-9 becomes 0.00000000, and the
    // azimuth 399.999999996 becomes 400.00000000 and is not wrapped to 0 afterwards. The length
    // has no column, since a reader gets it back from the stations.
    Eje eje;
    // The folder and extension disappear from the header even with backslashes as separators,
    // leaving "ES-KVR3".
    plataforma::copiaAcotada(eje.getNorma().fichero, NormaEje::TAM_FICHERO, "C:\\normas\\ES-KVR3.DAT");
    eje.getNorma().velocidad = 80;
    eje.getNorma().entero = 0;
    VerticeEje v;
    v.X = 500000;
    v.Y = 4400000.125;
    v.azimut = 50;
    v.longitud = 100.5;
    eje.anade(v);
    v.PK = 100.5;
    v.tipo = 2;
    v.X = -12.25;
    v.Y = 0.000000004;
    v.azimut = 399.999999996;
    v.radio = -250;
    v.parametro = 123.456789012;
    v.longitud = 0;
    eje.anade(v);
    const std::string ruta = tmp / "formato.eje";
    ASSERT_TRUE(eje.escribe(ruta.c_str()));
    EXPECT_EQ(
        pruebas::leeTexto(ruta),
        "* ES-KVR3   80.000 0\n"
        "\n"
        "     0.00000000      500000.00000000     4400000.12500000     50.00000000      0.00000000      0.00000000\n"
        "   100.50000000         -12.25000000           0.00000000    400.00000000    123.45678901   -250.00000000\n");

    // Without a norm name there is no header.
    eje.getNorma().fichero[0] = '\0';
    ASSERT_TRUE(eje.escribe(ruta.c_str()));
    // The file then begins directly with the first station: the blank line that follows a header
    // is left out together with it.
    EXPECT_EQ(pruebas::leeTexto(ruta).substr(0, 16), "     0.00000000 ");
    // A name with a blank inside would lose the speed when read again.
    plataforma::copiaAcotada(eje.getNorma().fichero, NormaEje::TAM_FICHERO, "/normas/mi norma.dat");
    ASSERT_TRUE(eje.escribe(ruta.c_str()));
    Eje leido;
    ASSERT_EQ(leido.lee(ruta.c_str()), 2);
    // The header is split at blanks, so "mi norma" would be read as the name "mi" with "norma" in
    // place of the speed. The writer puts an underscore for the blank instead.
    EXPECT_STREQ(leido.getNorma().fichero, "mi_norma");
    EXPECT_EQ(leido.getNorma().velocidad, 80.0);
}

TEST_F(FicheroEje, IdaYVueltaDeUnEjeConClotoides) {
    Eje original;
    ASSERT_EQ(original.lee((DATOS + "/eje_clotoides.eje").c_str()), 12);
    const std::string a = tmp / "a.eje", b = tmp / "b.eje";
    ASSERT_TRUE(original.escribe(a.c_str()));
    Eje releido;
    ASSERT_EQ(releido.lee(a.c_str()), 12);
    // Eight decimals round a value by at most 5e-9, so 1e-8 admits the rounding and nothing else.
    // The comparison of bytes further down is stricter: a second pass must not move any digit.
    esperaIguales(original, releido, 1e-8);
    EXPECT_STREQ(releido.getNorma().fichero, "ES-KVR3");
    ASSERT_TRUE(releido.escribe(b.c_str()));
    EXPECT_EQ(pruebas::leeTexto(a), pruebas::leeTexto(b)) << "writing what was read changes nothing";
}

// In this locale the decimal sign is a comma, so number functions that follow the locale would
// stop reading at the point and write commas. The axis and the file used for comparison are made
// before the switch.
TEST_F(FicheroEje, MismosBytesConLocaleEspanol) {
    Eje enC;
    ASSERT_EQ(enC.lee((DATOS + "/eje_clotoides.eje").c_str()), 12);
    const std::string a = tmp / "c.eje";
    ASSERT_TRUE(enC.escribe(a.c_str()));

    pruebas::LocaleTemporal es("es_ES.UTF-8");
    // Without the locale installed the comparison would run under the same settings twice and pass
    // for nothing, so the test is reported as skipped.
    if (!es.disponible())
        GTEST_SKIP() << "es_ES.UTF-8 is not installed";
    Eje enEs;
    ASSERT_EQ(enEs.lee((DATOS + "/eje_clotoides.eje").c_str()), 12);
    esperaIguales(enC, enEs, 0.0);
    const std::string b = tmp / "es.eje";
    ASSERT_TRUE(enEs.escribe(b.c_str()));
    EXPECT_EQ(pruebas::leeTexto(a), pruebas::leeTexto(b));
    EXPECT_EQ(pruebas::leeTexto(b).find(','), std::string::npos);
}

// Counts the entries of a folder except "." and "..", subfolders included. A folder that cannot be
// opened gives 0, which makes the check for exactly one file fail instead of passing by accident.
int ficherosEn(const std::string& carpeta) {
    int n = 0;
    if (DIR* d = opendir(carpeta.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                ++n;
        closedir(d);
    }
    return n;
}

// A save either replaces the file completely or leaves the old one as it was. Three ways of
// failing are tried: in the middle of writing, on a value that has no written form, and on a
// folder that does not exist.
TEST_F(FicheroEje, GuardarQueFallaConservaElFicheroAnterior) {
    const std::string ruta = escribe("bueno.eje", "contenido anterior\n");
    Eje eje;
    ASSERT_EQ(eje.lee((DATOS + "/eje_clotoides.eje").c_str()), 12);

    // The disk fills up half-way (a file size limit stands in for it).
    {
        // Each vertex line takes over 100 characters, so twelve of them pass 300 bytes and the
        // failure comes after some output has been written. The inner block ends the limit before
        // the old content is checked.
        pruebas::LimiteTamanoFichero disco(300);
        EXPECT_FALSE(eje.escribe(ruta.c_str()));
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), "contenido anterior\n");

    // A value that cannot be written stops the save as well.
    eje[3].X = NAN;
    EXPECT_FALSE(eje.escribe(ruta.c_str()));
    EXPECT_EQ(pruebas::leeTexto(ruta), "contenido anterior\n");
    // The one file is bueno.eje itself. Both failed saves have run by now, so a leftover from
    // either would raise the count.
    EXPECT_EQ(ficherosEn(tmp.ruta()), 1) << "no temporary file is left behind";

    EXPECT_FALSE(eje.escribe((tmp / "no/existe/x.eje").c_str()));
}

// ------------------------------------------------------------ long arcs

struct CurvaLarga {
    // Size of the turn, without sign. It may exceed a full turn of 400.
    double gon;
    // The sign gives the side: positive turns right, negative turns left.
    double radio;
};

// A curve of `gon` from (0, 0) heading north, then its end vertex.
Eje ejeConCurva(const CurvaLarga& c) {
    Eje eje;
    VerticeEje v;
    v.tipo = 1;
    v.radio = c.radio;
    // Arc length is angle times radius. For 250 gon on a radius of 200 it is 3.927 · 200 = 785.40,
    // and the absolute value keeps it positive for left turns.
    v.longitud = gonARad(c.gon) * std::fabs(c.radio);
    eje.anade(v);
    VerticeEje fin;
    fin.PK = v.longitud;
    eje.anade(fin);
    // Only the first record has its position set. The end vertex gets its coordinates from here,
    // computed from record 0 onwards.
    eje.recalculaCoordenadas(0);
    return eje;
}

// The number of pieces doubles until each is at most 199 gon, so it is a power of two and not the
// smallest count that would do. 450 gon would fit in three pieces, but two of 225 are too long and
// so it gets four of 112.5. Likewise 398 gives two of exactly 199, while 398.02 goes to four.
TEST_F(FicheroEje, CurvasDeMasDe199GonSeParten) {
    const struct {
        double gon, radio;
        int piezas;
    } casos[] = {
        {250, 200, 2}, {250, -200, 2}, {450, 80, 4},   {199, 100, 1},
        {150, 100, 1}, {900, 50, 8},   {398, 1000, 2}, {398.02, 1000, 4},
    };
    for (const auto& c : casos) {
        Eje eje = ejeConCurva({c.gon, c.radio});
        partirCurvas200(eje);
        ASSERT_EQ(eje.getNumElementos(), c.piezas + 1) << c.gon;
        // Every piece is the same share of the curve, on the same circle.
        const double centroX = c.radio, centroY = 0;
        for (int i = 0; i < c.piezas; ++i) {
            const VerticeEje& v = eje.getElemento(i);
            EXPECT_EQ(v.tipo, 1);
            // The split stations are kept at the file's eight decimals.
            EXPECT_NEAR(v.longitud, std::fabs(v.radio) * gonARad(c.gon) / c.piezas, 1e-8) << c.gon;
            EXPECT_LE(v.longitud / std::fabs(v.radio), 3.12588469073);
            EXPECT_NEAR(v.PK + v.longitud, eje.getElemento(i + 1).PK, 1e-9);
            EXPECT_NEAR(std::hypot(v.X - centroX, v.Y - centroY), std::fabs(c.radio), 2e-6) << c.gon << " " << i;
            // Turn expected at the start of piece i: its share of the whole, negative to the left.
            // Piece 1 of 250 gon on a radius of -200 starts at -125 gon.
            const double giro = gonARad(c.gon) * i / c.piezas * (c.radio > 0 ? 1 : -1);
            // `remainder` removes whole turns, so -125 gon and 275 gon count as the same direction
            // and so do the turns beyond 400 in the 900 gon case.
            EXPECT_NEAR(std::remainder(gonARad(v.azimut) - giro, 2 * M_PI), 0.0, 2e-8) << c.gon << " " << i;
        }
    }
}

// The limit itself is allowed: a curve is split only when its angle is strictly greater. The
// second half shows that setting Curvas200 to 0 makes a save leave even a curve of 250 gon whole.
TEST_F(FicheroEje, CurvaEnElLimiteOConElAjusteApagadoNoSeParte) {
    // 3.12588469073 radians on a radius of 2: the division is exact.
    for (double radio : {2.0, -2.0}) {
        Eje eje;
        VerticeEje v;
        v.tipo = 1;
        v.radio = radio;
        v.longitud = 6.25176938146;
        eje.anade(v);
        VerticeEje fin;
        fin.PK = v.longitud;
        eje.anade(fin);
        // Guards the premise of the test. If the quotient were off by one bit, the curve would lie
        // beside the limit and not on it.
        ASSERT_EQ(v.longitud / std::fabs(radio), 3.12588469073);
        partirCurvas200(eje);
        EXPECT_EQ(eje.getNumElementos(), 2);
    }
    EnteroConf("Eje", "Curvas200", 1, 0, 0).setValor(0);
    Eje eje = ejeConCurva({250, 200});
    const std::string ruta = tmp / "sin partir.eje";
    ASSERT_TRUE(eje.escribe(ruta.c_str()));
    EXPECT_EQ(eje.getNumElementos(), 2);
}

TEST_F(FicheroEje, CadaCurvaSeParteSobreSuPropioCirculo) {
    // Axes with several long curves, zero-length records, stations that go
    // back and heights: every curve is split into equal pieces that stay
    // curves of its radius on its own circle (the point at a station of the
    // whole axis would come from another element where stations go back).
    std::mt19937 azar(99);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int partidas = 0;
    int conRetroceso = 0;
    for (int prueba = 0; prueba < 60; ++prueba) {
        Eje eje;
        // Gives 2 to 13 records, as the random number stays below 1.
        const int n = 2 + static_cast<int>(u(azar) * 12);
        double pk = 0;
        bool retrocede = false;
        for (int i = 0; i < n; ++i) {
            VerticeEje v;
            v.PK = pk;
            v.X = u(azar) * 100;
            v.Y = u(azar) * 100;
            v.Z = u(azar) * 10;
            v.azimut = u(azar) * 400;
            const double t = u(azar);
            v.tipo = t < 0.5 ? 1 : (t < 0.7 ? 2 : 0);
            v.radio = v.tipo == 0 ? 0 : (u(azar) < 0.5 ? -1 : 1) * (0.5 + u(azar) * 50);
            v.parametro = v.tipo == 2 ? 20 : 0;
            const double largo = u(azar);
            // One record in ten has length 0 and another one in ten has 0.001. The rest reach up
            // to 12 radians of turn plus one metre, enough for curves of up to eight pieces.
            v.longitud = largo < 0.1 ? 0 : (largo < 0.2 ? 0.001 : std::fabs(v.radio) * u(azar) * 12 + 1);
            eje.anade(v);
            pk += v.longitud;
            if (u(azar) < 0.1) {
                // Only the station goes back. The record's own length stays as set, so here length
                // and distance between stations differ, and a split that worked from the stations
                // would give wrong pieces.
                pk -= 30;  // the next station goes back
                retrocede = true;
            }
        }
        // `partirCurvas200` changes the axis in place, so the records to compare with are copied
        // first.
        const Eje original = eje;
        partirCurvas200(eje);
        int k = 0;  // the first record made from original record j
        for (int j = 0; j < original.getNumElementos(); ++j) {
            const VerticeEje& o = original.getElemento(j);
            // Anything that is not a curve gets angle 0 and is therefore expected to come through
            // as a single record.
            const double angulo = o.tipo == 1 && std::fabs(o.radio) > 0.001 ? o.longitud / std::fabs(o.radio) : 0.0;
            int piezas = 1;
            // Works out the expected count by the same doubling: 10 radians become 5 and then 2.5,
            // which makes four pieces.
            while (angulo / piezas > 3.12588469073)
                piezas *= 2;
            // Has to stop the test, not just report, because the loop below reads up to record k +
            // piezas - 1.
            ASSERT_LE(k + piezas, eje.getNumElementos()) << prueba;
            const VerticeEje& primera = eje.getElemento(k);
            Punto3D centro;
            if (piezas > 1) {
                // The centre comes from the first piece, and the later ones are measured against
                // it. That is how a piece lying on some other circle is found.
                ASSERT_TRUE(primera.getCentro(centro));
            }
            double largo = 0;
            for (int p = 0; p < piezas; ++p) {
                const VerticeEje& v = eje.getElemento(k + p);
                EXPECT_EQ(v.tipo, o.tipo) << prueba << " " << j;
                EXPECT_EQ(v.radio, o.radio) << prueba << " " << j;
                EXPECT_NEAR(v.PK, o.PK + largo, 1e-7) << prueba << " " << j;
                if (piezas > 1) {
                    EXPECT_NEAR(v.longitud, o.longitud / piezas, 1e-7) << prueba << " " << j;
                    EXPECT_NEAR(std::hypot(v.X - centro.x, v.Y - centro.y), std::fabs(o.radio), 1e-6)
                        << prueba << " " << j << " " << p;
                    // Arc over signed radius gives the turn in radians, then in gon: 50 m on a
                    // radius of -50 is -1 radian, or -63.66 gon.
                    const double giro = (v.PK - primera.PK) / o.radio * 200.0 / M_PI;
                    EXPECT_NEAR(std::remainder(v.azimut - primera.azimut - giro, 400.0), 0.0, 1e-6)
                        << prueba << " " << j << " " << p;
                }
                largo += v.longitud;
            }
            // Each piece may be off by 1e-7, but the sum may not drift: the pieces must together
            // be as long as the original record.
            EXPECT_NEAR(largo, o.longitud, 1e-7) << prueba << " " << j;
            if (piezas > 1) {
                ++partidas;
                conRetroceso += retrocede;
            }
            k += piezas;
        }
        // After the last original record no others may remain, so nothing was added beyond the
        // expected pieces.
        EXPECT_EQ(k, eje.getNumElementos()) << prueba;
    }
    // Without these minimum counts the checks above would also pass on axes in which no curve
    // needed splitting.
    EXPECT_GT(partidas, 50) << "the axes had curves to split";
    EXPECT_GT(conRetroceso, 10) << "some of them on axes whose stations go back";
}

TEST_F(FicheroEje, ConEstacionesQueRetrocedenLaCurvaSeGuardaComoCurva) {
    // The stations go back (400 -> 100) before a curve of 250 gon: the point
    // at the curve's middle station, looked up over the whole axis, lies on
    // the first straight.
    Eje eje;
    ASSERT_EQ(eje.lee((DATOS + "/eje_retroceso.eje").c_str()), 5);
    const std::string ruta = tmp / "retroceso.eje";
    ASSERT_TRUE(eje.escribe(ruta.c_str()));
    Eje releido;
    // One record more than was read: the curve of 250 gon has become the two at indices 2 and 3,
    // which the loop below inspects.
    ASSERT_EQ(releido.lee(ruta.c_str()), 6);
    for (int i : {2, 3}) {
        const VerticeEje& v = releido.getElemento(i);
        EXPECT_EQ(v.tipo, 1) << i;
        EXPECT_EQ(v.radio, 50.0) << i;
        // Half of the curve is 125 gon on a radius of 50, that is 1.9635 · 50 = 98.1748.
        EXPECT_NEAR(v.longitud, 98.174770425, 1e-7) << i;
    }
    EXPECT_NEAR(releido.getElemento(3).azimut, 300.0 + 125.0 - 400.0, 1e-7);
    // `eje` is compared as the save left it, already split. A tolerance of 0 means the split
    // records in memory hold the very values that the file gives back.
    esperaIguales(eje, releido, 0.0);
}

// When reading, a clothoid may be turned about its start so that it meets the next vertex. This is
// done only if the turn really closes the gap; otherwise the stored azimuth is kept and the
// mismatch is left for `compruebaTangencias` to report.
TEST_F(FicheroEje, ClotoideQueNoLlegaConservaSuAzimut) {
    // The vertex after the clothoid lies far from where it ends: turning the
    // clothoid cannot bring it there, so every reading would turn it further.
    const std::string origen = DATOS + "/eje_clotoide_lejana.eje";
    Eje eje;
    ASSERT_EQ(eje.lee(origen.c_str()), 4);
    EXPECT_EQ(eje.getElemento(1).azimut, 100.0) << "the stored azimuth stays";
    Vector<errTan_t> errores;
    eje.compruebaTangencias(errores);
    bool marcado = false;
    for (int i = 0; i < errores.getNumElementos(); ++i)
        marcado = marcado || errores.getElemento(i).PK == 150.0;
    EXPECT_TRUE(marcado) << "the tangency check shows the vertex after it";
    // A clothoid that a turn brings to its next vertex is still turned: its
    // end (as the far vertex left it) turned by 1 gon about its start.
    PuntoEje fin;
    // Station 150 belongs to the next record, so the point is asked for one centimetre before the
    // clothoid ends.
    ASSERT_TRUE(eje.calculaPunto(149.99, 0.0, fin));
    const double giro = gonARad(1.0);
    const double dx = fin.punto.x - 100.0, dy = fin.punto.y;
    // Turns the end clockwise about (100, 0), the sense in which azimuths grow. A point 50 m to
    // the east would move to about (49.994, -0.785).
    const double x = 100.0 + dx * std::cos(giro) + dy * std::sin(giro);
    const double y = -dx * std::sin(giro) + dy * std::cos(giro);
    Eje cercana;
    ASSERT_EQ(leeTexto(cercana, plataforma::formatea("0 0 0 100 0 0\n100 100 0 100 100 200\n150 %.8f %.8f 108 0 0\n"
                                                     "250 0 0 108 0 0\n",
                                                     x, y)),
              4);
    // The file says 100 and the vertex was moved by 1 gon, so the reader must arrive at 101. The
    // tolerance leaves room for the centimetre between station 149.99, used as the target, and the
    // real end at 150.
    EXPECT_NEAR(cercana.getElemento(1).azimut, 101.0, 0.01);
    ASSERT_TRUE(cercana.calculaPunto(149.99, 0.0, fin));
    EXPECT_LE(std::hypot(fin.punto.x - x, fin.punto.y - y), 0.02);
}

// A name read from a file is written back whole, dots included, because cutting at the last dot
// would turn "ES.KVR3.V2" into "ES.KVR3" after one save.
TEST_F(FicheroEje, NormaConDosPuntosYRadiosDiminutosSeGuardanComoSeLeyeron) {
    Eje eje;
    ASSERT_EQ(eje.lee((DATOS + "/eje_norma_y_radio_diminuto.eje").c_str()), 4);
    EXPECT_STREQ(eje.getNorma().fichero, "ES.KVR3.V2");
    EXPECT_EQ(eje.getElemento(1).tipo, 1);
    EXPECT_EQ(eje.getElemento(2).tipo, 2);
    const std::string ruta = tmp / "norma.eje";
    ASSERT_TRUE(eje.escribe(ruta.c_str()));
    const std::string texto = pruebas::leeTexto(ruta);
    EXPECT_EQ(texto.substr(0, texto.find('\n')), "* ES.KVR3.V2  100.000 0");
    // Each round reads the file and writes it over itself, so a loss too small to show in one pass
    // would add up and change the text.
    for (int vez = 0; vez < 3; ++vez) {
        Eje releido;
        ASSERT_EQ(releido.lee(ruta.c_str()), 4);
        EXPECT_STREQ(releido.getNorma().fichero, "ES.KVR3.V2");
        EXPECT_EQ(releido.getElemento(1).tipo, 1) << "a tiny radius stays a radius";
        // At eight decimals 1e-9 would be written as 0.00000000 and the curve would come back as a
        // straight. The tight tolerance asks for digits beyond the usual ones.
        EXPECT_NEAR(releido.getElemento(1).radio, 1e-9, 1e-17);
        EXPECT_EQ(releido.getElemento(2).tipo, 2) << "a tiny parameter stays a clothoid";
        EXPECT_NEAR(releido.getElemento(2).parametro, 2e-9, 1e-17);
        ASSERT_TRUE(releido.escribe(ruta.c_str()));
        EXPECT_EQ(pruebas::leeTexto(ruta), texto);
    }
    // A name that does not come from a file is written without folder and extension.
    plataforma::copiaAcotada(eje.getNorma().fichero, NormaEje::TAM_FICHERO, "/normas/ES.KVR3.DAT");
    // Only the last extension is removed, so the inner dot of "ES.KVR3" survives.
    ASSERT_TRUE(eje.escribe(ruta.c_str()));
    EXPECT_EQ(pruebas::leeTexto(ruta).substr(0, 11), "* ES.KVR3  ");
}

// The writer refuses what the reader would reject or cut, since a file saved with such a value
// would lose a vertex or its speed on the next reading. In each refused case the old file must be
// intact.
TEST_F(FicheroEje, ValoresQueNoSeReleeriaNoSeGuardan) {
    const std::string ruta = escribe("bueno.eje", "bueno\n");
    const struct {
        const char* nombre;
        // Pointer to the member to spoil, so one loop can put a bad value in any column.
        double VerticeEje::*campo;
        double valor;
    } casos[] = {
        {"coordenada de 2e9", &VerticeEje::X, 2e9},
        {"P.K. infinito", &VerticeEje::PK, HUGE_VAL},
        {"radio NaN", &VerticeEje::radio, std::nan("")},
        {"azimut de -1e10", &VerticeEje::azimut, -1e10},
    };
    for (const auto& c : casos) {
        Eje eje = pruebas::ejeDe({{0, 0, 0, 50, 0, 0}, {100, 0, 0, 50, 0, 0}});
        eje[1].*c.campo = c.valor;
        std::string error;
        EXPECT_FALSE(eje.escribe(ruta.c_str(), &error)) << c.nombre;
        // The message counts vertices from 1, so the record at index 1 is named as vertex 2.
        EXPECT_NE(error.find("v\u00e9rtice 2"), std::string::npos) << c.nombre << ": " << error;
        EXPECT_EQ(pruebas::leeTexto(ruta), "bueno\n") << c.nombre;
    }
    // A header longer than the reader's 255 characters would lose its speed.
    Eje eje = pruebas::ejeDe({{0, 0, 0, 50, 0, 0}, {100, 0, 0, 50, 0, 0}});
    // In the layout seen in FormatoEscrito the header takes 13 characters besides the name. 250
    // letters make 263, over the limit of 255, and the 240 tried below make 253. The extension is
    // not written and does not count.
    plataforma::copiaAcotada(eje.getNorma().fichero, NormaEje::TAM_FICHERO, std::string(250, 'N') + ".DAT");
    std::string error;
    EXPECT_FALSE(eje.escribe(ruta.c_str(), &error));
    EXPECT_NE(error.find("cabecera"), std::string::npos) << error;
    EXPECT_EQ(pruebas::leeTexto(ruta), "bueno\n");
    plataforma::copiaAcotada(eje.getNorma().fichero, NormaEje::TAM_FICHERO, std::string(240, 'N') + ".DAT");
    EXPECT_TRUE(eje.escribe(ruta.c_str(), &error)) << "a name that fits";
}

TEST_F(FicheroEje, ElLectorDicePorQueNoLeyo) {
    using D = lectura::Diagnostico;
    ASSERT_EQ(mkdir((tmp / "carpeta.eje").c_str(), 0755), 0);
    const struct {
        const char* nombre;
        std::string ruta;
        int vertices;
        D::Motivo motivo;
        long linea;
    } casos[] = {
        {"bien", escribe("a.eje", "* N 80 0\n\n0 0 0 0 0 0\n10 0 0 0 0 0\n"), 2, D::BIEN, 0},
        {"no existe", tmp / "no.eje", 0, D::NO_EXISTE, 0},
        {"carpeta", tmp / "carpeta.eje", 0, D::NO_ES_FICHERO, 0},
        {"dispositivo", "/dev/zero", 0, D::NO_ES_FICHERO, 0},
        {"sin vertices", escribe("b.eje", "* N 80 0\n\n"), 0, D::SIN_DATOS, 0},
        {"linea mala", escribe("c.eje", "* N 80 0\r\n\r\n0 0 0 0 0 0\r\n10 0 0 0\r\n20 0 0 0 0 0\r\nx\r\n"), 2,
         D::LINEA_MAL, 4},
        {"solo lineas malas", escribe("d.eje", "1 2 3\n"), 0, D::LINEA_MAL, 1},
    };
    for (const auto& c : casos) {
        Eje eje;
        D d;
        d.lineaMal(99);  // whatever it held is replaced
        EXPECT_EQ(eje.lee(c.ruta.c_str(), &d), c.vertices) << c.nombre;
        EXPECT_EQ(d.motivo, c.motivo) << c.nombre;
        EXPECT_EQ(d.linea, c.linea) << c.nombre;
        // A message exists exactly when something went wrong, so callers may test it for being
        // empty.
        EXPECT_EQ(d.mensaje(c.ruta).empty(), c.motivo == D::BIEN) << c.nombre;
    }
}

// Saving is not a read-only operation: the axis in memory goes from three records to four, because
// the curve of 250 gon is replaced by its two halves. Indices held from before a save may no
// longer point to the same record.
TEST_F(FicheroEje, GuardarParteLasCurvasTambienEnMemoria) {
    Eje eje;
    ASSERT_EQ(leeTexto(eje,
                       "0 0 0 0 0 0\n100 0 100 0 0 100\n" + std::to_string(100 + gonARad(250) * 100) + " 0 0 0 0 0\n"),
              3);
    const std::string ruta = tmp / "partido.eje";
    ASSERT_TRUE(eje.escribe(ruta.c_str()));
    EXPECT_EQ(eje.getNumElementos(), 4);
    Eje releido;
    ASSERT_EQ(releido.lee(ruta.c_str()), 4);
    esperaIguales(eje, releido, 1e-7);
}

// The radius is shown without its sign and the decimals appear only when there are some. A
// clothoid shows its parameter whatever its radius, and a type outside the known ones gives an
// empty label.
TEST_F(FicheroEje, EtiquetasDeVertice) {
    const struct {
        int tipo;
        double radio, parametro;
        const char* etiqueta;
    } casos[] = {
        {0, 0, 0, "Recta"},        {1, -250, 0, "R=250"}, {1, 250.5, 0, "R=250.500"}, {2, 300, 120, "A=120"},
        {2, 0, 99.25, "A=99.250"}, {7, 10, 10, ""},       {1, 1e300, 0, "R="},  // only the start is checked: it is long
                                                                                // and must not overflow
    };
    for (const auto& c : casos) {
        VerticeEje v;
        v.tipo = c.tipo;
        v.radio = c.radio;
        v.parametro = c.parametro;
        const std::string e = v.getEtiqueta();
        if (c.radio == 1e300)
            EXPECT_EQ(e.substr(0, 2), c.etiqueta);
        else
            EXPECT_EQ(e, c.etiqueta);
    }
    VerticeEje v;
    v.tipo = 1;
    v.radio = 123456.75;
    char corto[6];
    // Six bytes hold five characters and the terminator, so "R=123456.750" is cut to "R=123" and
    // the buffer still ends properly.
    v.escribeEtiqueta(corto, sizeof corto);
    EXPECT_STREQ(corto, "R=123");
}

}  // namespace
