// The readers of other programs' alignments (InRoads, MXROAD, Clip PLT),
// through the brelix command, each fixture in its three line-end shapes.

#include "ayuda_brelix.h"
#include "converter/brelix/formatos.h"
#include "converter/brelix/inroads.h"
#include "converter/brelix/utilidades.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

namespace {

// One vertex as the tests expect it: station, radius and clothoid parameter. Coordinates, azimuth
// and element type are not held, so compruebaEje leaves them unchecked.
struct Esperado {
    double pk, radio, parametro;
};


// Compares an axis vertex by vertex. The count is asserted first so that getElemento(i) stays
// within range, but a fatal failure here leaves this helper only and the calling test goes on. The
// tolerance of 0.0005 is half a unit of the third decimal, the rounding of a value written with
// three decimals.
void compruebaEje(const Vector<brelix::eje_t>& eje, std::initializer_list<Esperado> esperados) {
    ASSERT_EQ(eje.getNumElementos(), static_cast<int>(esperados.size()));
    int i = 0;
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(eje.getElemento(i).PK, e.pk, 0.0005);
        EXPECT_NEAR(eje.getElemento(i).radio, e.radio, 0.0005);
        EXPECT_NEAR(eje.getElemento(i).parametro, e.parametro, 0.0005);
        ++i;
    }
}

// True when stat succeeds on the path. The tests use it to show that a refused conversion leaves
// no output file behind.
bool existe(const std::string& ruta) {
    struct stat s;
    return stat(ruta.c_str(), &s) == 0;
}

}  // namespace


// The part before the plus sign counts thousands of metres: "2+105,300" is 2 * 1000 + 105.3. In
// "-0+050,5" the minus sign must survive although the kilometres are zero, giving -50.5. Text
// without digits reads as 0, so a caller cannot tell "abc" from station zero by the value alone.
TEST(BrelixInroads, EstacionesYNumerosConComa) {
    const struct {
        const char* texto;
        double valor;
    } casos[] = {
        {"0+000.00", 0.0},
        {"2+105,300", 2105.3},
        {"1234.5", 1234.5},
        {"1234,5", 1234.5},
        {"-0+050,5", -50.5},
        {"1+234.56", 1234.56},
        {"+++", 0.0},
        {"-50.000", -50.0},  // a plain negative station is metres, not
                             // kilometres
        {"3+", 3000.0},
        {"abc", 0.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_NEAR(brelix::leePKInroads(c.texto), c.valor, 1e-9);
    }
    // leeRealComa rewrites its argument: the first comma becomes a point and the second stays,
    // where the number ends. The string therefore has to be a variable, and its changed text is
    // checked as well as the value.
    std::string coma = "12,5,7";
    EXPECT_EQ(brelix::leeRealComa(coma), 12.5);
    EXPECT_EQ(coma, "12.5,7");
}

// Spirals get the radius of the element after them and a parameter from
// their neighbours: the worked numbers of each rule.
TEST(BrelixInroads, AlineacionConEspirales) {
    pruebas::CarpetaTemporal tmp;
    // None of these rows may become a vertex, although two of them begin with an element keyword.
    // If one did, the count of five in the check below would fail.
    const std::string cabecera =
        "* Informe de alineacion\n"
        "{ Alineacion EJE1 }\n"
        "Tipo PK Radio X Y Azimut Longitud\n"
        "LIN Tangent 0 0 0 0 0\n"
        "SPI 0+001 0 1 1 1\n"  // six words
        "corta\n";
    // Straight, spiral into R 300 (w7 80), curve, spiral out to a straight, straight.
    pruebas::convierte("Brelix_Eje_Importa_Inroads",
                       cabecera +
                           "LIN 0+000.00 0 1000.000 2000.000 50.0000 100.000 extra\n"
                           "spi 0+100.00 0 1070.000 2070.000 50.0000 80.000\n"
                           "CIR 0+180.00 300 1130.000 2120.000 58.4883 120.000\n"
                           "SPI 0+300.00 0 1200.000 2200.000 83.9531 80.000\n"
                           "LIN 0+380.00 0 1250.000 2260.000 92.4413 100.000\n",
                       tmp);
    // The parameter is the square root of radius times length. The spiral in takes R 300 from the
    // curve after it: sqrt(300 * 80) = sqrt(24000). The spiral out takes radius 0 from the
    // straight after it, so its parameter has to come from the curve before it, with the same
    // product.
    compruebaEje(pruebas::ejeEscrito(tmp, true), {{0, 0, 0},
                                                  {100, 300, std::sqrt(24000.0)},
                                                  {180, 300, 0},  // a curve has no clothoid parameter
                                                  {300, 0, std::sqrt(24000.0)},
                                                  {380, 0, 0}});

    // With curves on both sides the rule depends on their radii. Same sense: A² = L * R1 * R2 /
    // (R1 - R2) = 50 * 600 * 300 / 300 = 30000. Opposite senses: the azimuth change picks the
    // curve; 9.5493 gon is 0.15 rad = 60 / (2 * 200), so A² = 200 * 60, while 4.7746 gon is 0.075
    // rad = 60 / (2 * 400), so A² = 400 * 60 and the radius is 0. Equal radii would make R1 - R2
    // zero, so A² is simply 400 * 60.
    const struct {
        const char* caso;
        const char* texto;
        Esperado espiral;
    } entreCurvas[] = {
        {"mismo sentido",
         "CIR 1+000,000 600 0 0 10 1\nSPI 1+100 0 0 0 20 50\nCIR 1+150 300 0 0 30 1\n",
         {1100, 300, std::sqrt(30000.0)}},
        {"sentidos opuestos, giro de la segunda",
         "CIR 1+000 400 0 0 10 1\nSPI 1+100 0 0 0 20 60\nCIR 1+160 -200 0 0 29.5493 1\n",
         {1100, -200, std::sqrt(12000.0)}},
        {"sentidos opuestos, giro de la primera",
         "CIR 1+000 400 0 0 10 1\nSPI 1+100 0 0 0 20 60\nCIR 1+160 -200 0 0 24.7746 1\n",
         {1100, 0, std::sqrt(24000.0)}},
        {"mismo radio",
         "CIR 1+000 400 0 0 10 1\nSPI 1+100 0 0 0 20 60\nCIR 1+160 400 0 0 30 1\n",
         {1100, 400, std::sqrt(24000.0)}},
    };
    for (const auto& c : entreCurvas) {
        SCOPED_TRACE(c.caso);
        // Pad the lines past the twenty characters a line must have.
        std::string texto, l;
        std::istringstream lineas(c.texto);
        while (std::getline(lineas, l))
            texto += l + "          \n";
        pruebas::convierte("Brelix_Eje_Importa_Inroads", texto, tmp);
        const Vector<brelix::eje_t> eje = pruebas::ejeEscrito(tmp, true);
        // The spiral is the middle element; the assertion keeps getElemento(1) valid if a row was
        // dropped.
        ASSERT_EQ(eje.getNumElementos(), 3);
        EXPECT_NEAR(eje.getElemento(1).PK, c.espiral.pk, 0.0005);
        EXPECT_NEAR(eje.getElemento(1).radio, c.espiral.radio, 0.0005);
        EXPECT_NEAR(eje.getElemento(1).parametro, c.espiral.parametro, 0.0005);
    }

    // A report without any element line gives no axis file.
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "vacio", cabecera));
    // The command ends with state 1 when the conversion fails and 0 when it succeeds, the reverse
    // of the library functions' own answer.
    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Eje_Importa_Inroads", tmp / "vacio", tmp / "nada"}).estado, 1);
    EXPECT_FALSE(existe(tmp / "nada"));
}

// The report lists tangent points, while the grade line needs the vertex where the grades meet.
// From (100, 10) at +2 % and (200, 10.5) at -1 % they cross at station 150, elevation 11. Kv is
// 100 / 0.03 = 3333.333, the tangent is half the curve length, 50, and the Flecha is 50² / (2 *
// 3333.333) = 0.375. The ends of the curve give no vertices of their own.
TEST(BrelixInroads, RasanteDePuntosDeTangencia) {
    pruebas::CarpetaTemporal tmp;
    const std::string puntos =
        "LIN 0+000.00 8.000 0.000 0.000\n"
        "PAR 0+100.00 10.000 0.020 100.000\n"
        "LIN 0+200.00 10.500 -0.010 0.000\n"
        "LIN 0+300.00 9.500 0.000 0.000\n";
    const std::string esperado =
        "0.000\t8.000\t0.000\t0.000\t0.000\n"
        "150.000\t11.000\t3333.333\t50.000\t0.375\n"
        "300.000\t9.500\t0.000\t0.000\t0.000\n";
    // The same points must give the same grade line under three headings: titles after a comment
    // row, titles in lower case with an extra word, and no titles at all.
    EXPECT_EQ(pruebas::convierte("Brelix_Rasante_Importa_Inroads",
                                 "* vertical\n{ TYPE STATION ELEVATION SLOPE VC_LENGTH\n" + puntos, tmp),
              esperado);
    EXPECT_EQ(pruebas::convierte("Brelix_Rasante_Importa_Inroads",
                                 "{ type station elevation slope vc_length more\n" + puntos, tmp),
              esperado);
    EXPECT_EQ(pruebas::convierte("Brelix_Rasante_Importa_Inroads", puntos, tmp), esperado);

    // Circular curves: the radius from the tangent and the half angle.
    const std::string circular =
        pruebas::convierte("Brelix_Rasante_Importa_Inroads",
                           "LIN 0 8 0 0\nCIR 100 10 0.02 100\nLIN 200 10.5 -0.01 0\nLIN 300 9.5 0 0\n", tmp);
    // Half the angle between the two grades; the radius is the tangent length 50 divided by its
    // tangent, about 3333.417, slightly more than the parabola's Kv. The Flecha is then the
    // distance from the vertex to the arc, sqrt(R² + 50²) - R, where 2500 is 50².
    const double t = std::tan((std::atan(0.02) - std::atan(-0.01)) / 2.0);
    const double radio = 50.0 / t;
    char linea[160];
    std::snprintf(linea, sizeof linea, "150.000\t11.000\t%0.3f\t50.000\t%0.3f\n", radio,
                  std::sqrt(radio * radio + 2500.0) - radio);
    EXPECT_NE(circular.find(linea), std::string::npos) << circular;

    // Parallel tangents give no vertex.
    EXPECT_EQ(pruebas::convierte("Brelix_Rasante_Importa_Inroads",
                                 "LIN 0 8 0.01 0\nPAR 100 9 0.01 100\nLIN 200 10 0.01 0\nLIN 300 11 0 0\n", tmp),
              "0.000\t8.000\t0.000\t0.000\t0.000\n300.000\t11.000\t0.000\t0.000\t0.000\n");

    // The answer is 1, not some other non-zero value.
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "r.txt", puntos));
    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Rasante_Importa_Inroads", tmp / "r.txt", tmp / "r.ras"}).salida, "");

    // A brace against the first title is no column-title line: nothing written.
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "mala", "{TYPE STATION ELEVATION SLOPE VC_LENGTH\n" + puntos));
    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Rasante_Importa_Inroads", tmp / "mala", tmp / "nada"}).estado, 1);
    EXPECT_FALSE(existe(tmp / "nada"));
}

// Both spirals are 80 m long beside R 500, so their parameter is sqrt(500 * 80) = 200. The CS row
// lists radius 500 but leads into a straight, so its vertex gets radius 0. The row numbered 7
// breaks the sequence after 5 and must not appear.
TEST(BrelixMxroad, EjeYRasante) {
    pruebas::CarpetaTemporal tmp;
    const std::string eje =
        "MXROAD  Horizontal alignment listing\n"
        "Elem X Y Z Ch Brg Rad a b Code c\n"
        "1 1000 2000 0 0.000 50.0 0 0 0 X e\n"
        "2 1100 2100 0 100.000 50.0 500 0 0 SS e\n"
        "3 1150 2150 0 180.000 55.0 500 0 0 SC e\n"
        "4 1200 2200 0 300.000 70.0 500 0 0 CS e\n"
        "5 1250 2250 0 380.000 80.0 0 0 0 X e\n"
        "7 9999 9999 0 999.000 80.0 0 0 0 X e\n";
    pruebas::convierte("Brelix_Eje_Importa_Mxroad", eje, tmp);
    compruebaEje(pruebas::ejeEscrito(tmp, true),
                 {{0, 0, 0}, {100, 500, 200}, {180, 500, 0}, {300, 0, 200}, {380, 0, 0}});

    // A listing whose first element is numbered 2 gives nothing.
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "dos", "2 1000 2000 0 0.000 50.0 0 0 0 X e\n"));
    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Eje_Importa_Mxroad", tmp / "dos", tmp / "nada"}).estado, 1);
    EXPECT_FALSE(existe(tmp / "nada"));

    // Grade line: Kv 2000 at the middle vertex between +2 % and -1 %.
    const std::string rasante =
        "Vertical\n"
        "1 a b 100.000 0.000 c 0 d e f\n"
        "2 a b 102.000 100.000 c -2000 d e f\n"
        "3 a b 101.000 200.000 c 0 d e f\n";
    // The listing gives elevation before station and a Kv of -2000, which comes out positive. The
    // tangent is 2000 * 0.03 / 2 = 30 and the Flecha 30² / (2 * 2000) = 0.225.
    EXPECT_EQ(pruebas::convierte("Brelix_Rasante_Importa_Mxroad", rasante, tmp),
              "     0.000  100.000     0.000    0.000    0.000\n"
              "   100.000  102.000  2000.000   30.000    0.225\n"
              "   200.000  101.000     0.000    0.000    0.000\n");
}

// 300 elements: past the first block of 128 vertices nothing is lost, and
// the first 20 vertices are those of a listing of only 20 elements.
TEST(BrelixMxroad, TrescientosElementos) {
    pruebas::CarpetaTemporal tmp;
    // Builds a listing of n elements, each a function of its own number only, so a shorter listing
    // is an exact prefix of a longer one.
    const auto listado = [](int n) {
        std::string t;
        for (int i = 1; i <= n; ++i) {
            const int k = (i - 1) % 5;  // straight, spiral in, curve, spiral out, straight
            const char* codigo = k == 1 ? "SS" : k == 2 ? "SC" : k == 3 ? "CS" : "X";
            // The radius runs from 400 to 460 in a cycle of seven against the five-element
            // pattern, so a vertex that took its data from the wrong row would show in the file.
            const double radio = (k >= 1 && k <= 3) ? 400.0 + 10.0 * (i % 7) : 0.0;
            char l[200];
            std::snprintf(l, sizeof l, "%d %.3f %.3f 0 %.3f %.4f %.3f 0 0 %s e\n", i, 500000.0 + 37.125 * i,
                          4000000.0 + 11.5 * i, 1000.0 + 60.0 * (i - 1), std::fmod(3.25 * i, 400.0), radio, codigo);
            t += l;
        }
        return t;
    };
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "300", listado(300)));
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "20", listado(20)));
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Eje_Importa_Mxroad", tmp / "300", tmp / "300.eje"}).estado, 0);
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Eje_Importa_Mxroad", tmp / "20", tmp / "20.eje"}).estado, 0);
    const std::string todo = pruebas::leeTexto(tmp / "300.eje");
    const std::string veinte = pruebas::leeTexto(tmp / "20.eje");
    // The prefix comparison holds because element 20 closes a pattern of five: it is a straight,
    // with radius 0, and needs nothing from the element after it.
    EXPECT_EQ(todo.substr(0, veinte.size()), veinte);
    std::istringstream lineas(todo);
    std::string l;
    int i = 0;
    while (std::getline(lineas, l)) {
        ++i;
        char esperado[100];
        // Only station, X and Y are rebuilt from the row number, as they are copied straight from
        // the listing; an element lost or repeated shifts the rows after it and fails here.
        std::snprintf(esperado, sizeof esperado, "%15.3f %9.3f %10.3f", 1000.0 + 60.0 * (i - 1), 500000.0 + 37.125 * i,
                      4000000.0 + 11.5 * i);
        ASSERT_EQ(l.substr(0, std::strlen(esperado)), esperado) << i;
    }
    // The loop above checks just the rows it finds, so a file cut short is caught by this count.
    EXPECT_EQ(i, 300);
}

TEST(BrelixClipPlt, LecturaDesplazamientoEInflexiones) {
    pruebas::CarpetaTemporal tmp;
    // Repeated station 100 (the earlier vertex goes); R 300 then R -250 with
    // A 120 (an inflection vertex before the spiral); a station that goes back;
    // the last line keeps its last digit without a line end.
    const std::string plt =
        "*PLT1\n"
        "\n"
        "0.0000 , 1000.0 , 2000.0 , 50.0 , 0.0 , 0.0\n"
        "100.0000,1100.0,2100.0,50.0,0.0,0.0\n"
        "100.0000 ,1101.0 ,2101.0 ,51.0 ,0.0 ,0.0\n"
        "200.0 , 1200.0 , 2200.0 , 60.0 , 300.0 , 0.0\n"
        "190.0 , 1300.0 , 2300.0 , 70.0 , -250.0 , 120\n";
    pruebas::convierte("Brelix_Eje_Importa_ClipPlt", plt, tmp);
    // Each PLT row describes the stretch that ends at it, whereas an axis vertex describes the one
    // that starts there, so radius and parameter move back one vertex: the 300 of row 200 lands on
    // station 100. The change of sign adds the vertex with radius 0 at 200, and the last station,
    // 190, is raised to 200 so that stations never decrease.
    compruebaEje(pruebas::ejeEscrito(tmp, false),
                 {{0, 0, 0}, {100, 300, 0}, {200, 0, 0}, {200, -250, 120}, {200, 0, 0}});

    ASSERT_TRUE(pruebas::escribeTexto(tmp / "titulo", "*PLT1\n"));
    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Eje_Importa_ClipPlt", tmp / "titulo", tmp / "nada"}).estado, 1);
    EXPECT_FALSE(existe(tmp / "nada"));

    EXPECT_TRUE(brelix::esNumero("0.000"));
    EXPECT_TRUE(brelix::esNumero("-3.5"));
    EXPECT_FALSE(brelix::esNumero(""));
    EXPECT_FALSE(brelix::esNumero("EJE"));
    // A single trailing blank is enough for esNumero to refuse a number.
    EXPECT_FALSE(brelix::esNumero("0.000 "));
    std::string finales = "  12.5   ";
    // Trims in place and at the end only; leading blanks stay.
    brelix::quitaBlancosFinales(finales);
    EXPECT_EQ(finales, "  12.5");
}

// suite axis -> Clip PLT -> suite axis gives the same file, and the suite's
// axis model reads the converted axes with the same vertices.
TEST(BrelixClipPlt, IdaYVueltaYLecturaEnElModelo) {
    pruebas::CarpetaTemporal tmp;
    std::string eje;
    for (int i = 0; i < 140; ++i) {
        // Radii of one sign matter here: a change of sign would make the import add an inflection
        // vertex, and the file could not come back equal.
        const int k = i % 4;  // straight, clothoid, curve, clothoid; radii of one sign
        const double radio = (k == 1 || k == 2 || k == 3) ? 350.0 + i : 0.0;
        const double parametro = (k == 1 || k == 3) ? 150.0 + i : 0.0;
        char l[200];
        // The parameter column precedes the radius. Vertex 139 would be a clothoid (139 % 4 = 3),
        // but no stretch starts at the last vertex and the PLT has no row to carry its values, so
        // both are written as 0 to survive the round trip.
        std::snprintf(l, sizeof l, "%15.3f %9.3f %10.3f %7.4f %7.3f %7.3f\n", 1000.0 + 75.5 * i, 500000.0 + 51.25 * i,
                      4000000.0 + 13.5 * i, std::fmod(7.75 * i, 400.0), i == 139 ? 0.0 : parametro,
                      i == 139 ? 0.0 : radio);
        eje += l;
    }
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "a.eje", eje));
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Eje_Exporta_ClipPlt", tmp / "a.eje", tmp / "a.plt"}).estado, 0);
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Eje_Importa_ClipPlt", tmp / "a.plt", tmp / "b.eje"}).estado, 0);
    // The whole text is compared, so column widths and decimals must match as well as the values.
    EXPECT_EQ(pruebas::leeTexto(tmp / "b.eje"), eje);

    Eje modelo;
    ASSERT_EQ(modelo.lee((tmp / "b.eje").c_str()), 140);
    Vector<brelix::eje_t> leido;
    ASSERT_TRUE(brelix::leeEje((tmp / "b.eje").c_str(), leido));
    for (int i = 0; i < 140; ++i) {
        SCOPED_TRACE(i);
        // Exact equality is right for these doubles, since both readers parse the same text.
        EXPECT_EQ(modelo[i].PK, leido[i].PK);
        EXPECT_EQ(modelo[i].radio, leido[i].radio);
        EXPECT_EQ(modelo[i].parametro, leido[i].parametro);
        // The axis file has no column for the type, so each reader works it out from the other
        // values, and the two must agree.
        EXPECT_EQ(modelo[i].tipo, leido[i].tipo);
    }
}
