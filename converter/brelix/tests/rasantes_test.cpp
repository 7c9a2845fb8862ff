// The grade-line conversions, through the brelix command.

#include "ayuda_brelix.h"
#include "converter/brelix/rasantes.h"
#include "converter/brelix/utilidades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace {

// One record per vertex, with the fields in the column order of the file: P.K., elevation, Kv,
// tangent length T and external distance F. The round-trip test fills it by position, so
// reordering the fields would silently swap values.
struct Vertice {
    double pk, cota, kv, tangente, flecha;
};

// The vertices of a suite grade-line file.
std::vector<Vertice> leeRas(const std::string& ruta) {
    // Reads whitespace-separated numbers in fives, so line ends carry no meaning here. Reading
    // stops at the first field that is no number, and an incomplete last record is dropped, which
    // is why callers check the size before indexing.
    std::vector<Vertice> v;
    std::istringstream texto(pruebas::leeTexto(ruta));
    Vertice x;
    while (texto >> x.pk >> x.cota >> x.kv >> x.tangente >> x.flecha)
        v.push_back(x);
    return v;
}

// Returns line n, counted from 0, without its line end. A text with too few lines gives "", the
// same as a blank line.
std::string linea(const std::string& texto, int n) {
    std::istringstream s(texto);
    std::string l;
    for (int i = 0; i <= n && std::getline(s, l);) {
        if (i++ == n)
            return l;
    }
    return "";
}

}  // namespace

TEST(BrelixRasantes, ImportaClip) {
    pruebas::CarpetaTemporal tmp;
    // A title; an elevation with a tangent length; a grade of 2.5 %; then
    // two vertices on one straight grade, one with a Kv, one with a tangent.
    const std::string clip =
        "*ALZ\n"
        "Rasante de prueba\n"
        "1000.000, 600.000C, 0.000T\n"
        "1200.000, 2.5, 50.000T\n"
        "1400.000, 599.000C, 5000\n"
        "1600.000, 593.000C, 40.000T\n"
        "1800.000, 587.000C, 0.000T\n";
    // The two commands take the T of the file differently: from "50.000T" the first gives a
    // tangent of 25, half of it, and the second keeps 50.
    const struct {
        const char* exportacion;
        double tangente;
    } casos[] = {{"Brelix_Rasante_Importa_Clip", 25.0}, {"Brelix_Rasante_Importa_ClipTanSimple", 50.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportacion);
        pruebas::convierte(c.exportacion, clip, tmp);
        const std::vector<Vertice> v = leeRas(tmp / "salida");
        // The title after "*ALZ" must not count as a vertex: seven lines give five.
        ASSERT_EQ(v.size(), 5u);
        EXPECT_EQ(v[1].cota, 605.0);  // 600 + 200 x 2.5 %
        EXPECT_EQ(v[1].tangente, c.tangente);
        // Change of grade at vertex 1, as a fraction: the outgoing -3 % less the incoming +2.5 %.
        const double g1 = (599.0 - 605.0) / 200.0 - 0.025;  // -0.055
        // Kv = 2T/|g|, so T 25 gives 50 / 0.055 = 909.091. The tolerance is half of the last
        // decimal the file holds.
        EXPECT_NEAR(v[1].kv, std::fabs(2.0 * c.tangente / g1), 0.0005);
        EXPECT_NEAR(v[1].flecha, std::fabs(g1 * c.tangente / 4.0), 0.0005);
        // Vertices 2 and 3 lie between two grades of -3 %: no curve, whether
        // a Kv or a tangent length was asked (never an infinite Kv).
        for (int i : {2, 3}) {
            EXPECT_EQ(v[i].kv, 0.0);
            EXPECT_EQ(v[i].tangente, 0.0);
            EXPECT_EQ(v[i].flecha, 0.0);
        }
    }
    // Kv 5000 between +2 % and -1 %: T 75, F 0.5625 (written 0.562).
    const std::string kv = "*ALZ1\n0, 100C, 0T\n100, 102C, 5000R\n200, 101C, 0T\n";
    // The Kv carries an R suffix here, while the source above gives it bare; both forms must be
    // read.
    const std::string salida = pruebas::convierte("Brelix_Rasante_Importa_Clip", kv, tmp);
    EXPECT_EQ(linea(salida, 1), "   100.000  102.000  5000.000   75.000    0.562");

    // Refused: no "*ALZ" first line, a missing source, no vertex.
    for (const std::string& fuente : {std::string("ALZ\n1000, 600C, 0T\n"), std::string("*ALZ\ntitulo\n")}) {
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "mala", fuente));
        EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Rasante_Importa_Clip", tmp / "mala", tmp / "nada"}).estado, 1);
    }
    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Rasante_Importa_Clip", tmp / "no_existe", tmp / "nada"}).estado, 1);
    struct stat s;
    // All three refused runs share this output path, so a file left by any one of them fails the
    // check.
    EXPECT_NE(stat((tmp / "nada").c_str(), &s), 0);
}

TEST(BrelixRasantes, ImportaIspolYDragados) {
    pruebas::CarpetaTemporal tmp;
    // Comments, a title, then the three line forms; Kv from columns 33-44.
    char interior[200];
    // One field of 18 characters and eight of 13. The third field ends at column 44 and the
    // fourth, the P.K., at column 57, so changing a width moves the columns the import reads.
    std::snprintf(interior, sizeof interior, "%18.6f%13.3f%13.3f%13.3f%13.3f%13.3f%13.3f%13.3f%13.3f", 1.0, 60.0,
                  2000.0, 100.0, 102.0, 70.0, 101.4, 130.0, 101.7);
    const std::string ispol =
        "# uno\n# dos\n# tres\nTITULO\n"
        "       0.000  100.000\n" +
        std::string(interior) +
        "\n"
        "x 200.000 101.000\n"
        "\n"
        "     300.000  90.000\n";
    pruebas::convierte("Brelix_Rasante_Importa_Ispol", ispol, tmp);
    const std::vector<Vertice> v = leeRas(tmp / "salida");
    ASSERT_EQ(v.size(), 3u);  // the blank line ends the listing
    EXPECT_EQ(v[1].pk, 100.0);
    EXPECT_EQ(v[1].kv, 2000.0);
    // The grades are +2 % and -1 %, so T = 2000 x 0.03 / 2 = 30 and F = 0.03 x 30 / 4 = 0.225.
    // This agrees with the curve ends at 70 and 130 in the source line.
    EXPECT_EQ(v[1].tangente, 30.0);
    EXPECT_EQ(v[1].flecha, 0.225);
    EXPECT_EQ(v[2].tangente, 0.0);

    // A fixed-column P.K. with a blank inside.
    std::string fija(70, ' ');
    // These positions count from 0, while subcadena below counts from 1: position 45 here is
    // column 46 there.
    fija.replace(0, 18, "          1.000000");
    fija.replace(32, 12, "    2000.000");
    fija.replace(45, 12, "   1 234.567");
    fija.replace(58, 12, "     100.000");
    EXPECT_EQ(brelix::subcadena(fija, 46, 12), "   1 234.567");
    pruebas::convierte("Brelix_Rasante_Importa_Ispol", "titulo\n" + fija + "\n", tmp);
    // The blank inside the field is skipped, not taken as the end of the number, which would give
    // 1. Using at() makes an empty result fail the test instead of reading past the end.
    EXPECT_EQ(leeRas(tmp / "salida").at(0).pk, 1234.567);
}

TEST(BrelixRasantes, ExportaClipEIspol) {
    pruebas::CarpetaTemporal tmp;
    const std::string ras =
        "     0.000  100.000     0.000    0.000    0.000\n"
        "   100.000  102.000  1234.900   18.523    0.139\n"
        "   200.000  101.000     0.000    0.000    0.000\n";
    // The Kv of 1234.900 is cut to 1234, not rounded to 1235. Vertices without a curve are written
    // with a zero tangent instead of a Kv.
    EXPECT_EQ(pruebas::convierte("Brelix_Rasante_Exporta_Clip", ras, tmp), "*ALZ1\n" + (tmp / "salida") +
                                                                               "\n"
                                                                               "      0.000 ,  100.000C ,    0.000T\n"
                                                                               "    100.000 ,  102.000C ,     1234R\n"
                                                                               "    200.000 ,  101.000C ,    0.000T\n");

    const std::string listado = pruebas::convierte("Brelix_Rasante_Exporta_Ispol", ras, tmp);
    std::string cabecera = pruebas::leeTexto(pruebas::datos("cabecera_ispol.txt"));
    // The expected header holds a mark of 8 characters where the listing shows its own output
    // path, which changes with the temporary folder.
    cabecera.replace(cabecera.find("@SALIDA@"), 8, tmp / "salida");
    // This has to stop the test on failure, because the substr below throws if the listing is
    // shorter than the header.
    ASSERT_EQ(listado.substr(0, cabecera.size()), cabecera);
    // The curve line can be worked out from T 18.523: the length 37.046 is 2T, the ends are 100
    // -/+ T = 81.477 and 118.523, and the elevation at the start is 102 - 0.02 x 18.523 = 101.630.
    EXPECT_EQ(listado.substr(cabecera.size()),
              std::string(78, ' ') + "0.000      100.000\n" +
                  "          2.000000       37.046     1234.900      100.000      102.000       81.477      101.630"
                  "      118.523      101.815\n" +
                  "         -1.000000" + std::string(58, ' ') + "200.000      101.000\n");

    // A source that cannot be read, or holds no vertex: nothing written.
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "vacia.ras", "\n1 2\n"));
    for (const char* exportacion : {"Brelix_Rasante_Exporta_Clip", "Brelix_Rasante_Exporta_Ispol"}) {
        EXPECT_EQ(pruebas::ejecutaBrelix({exportacion, tmp / "no_existe.ras", tmp / "x"}).estado, 1);
        EXPECT_EQ(pruebas::ejecutaBrelix({exportacion, tmp / "vacia.ras", tmp / "x"}).estado, 1);
        struct stat s;
        EXPECT_NE(stat((tmp / "x").c_str(), &s), 0);
    }
}

// Generated grade lines: suite -> ISPOL -> suite keeps P.K., elevation and
// Kv to the millimetre; suite -> Clip -> suite gives Kv cut to a whole
// number, with T and F recomputed from it.
TEST(BrelixRasantes, IdaYVueltaPorIspolYClip) {
    pruebas::CarpetaTemporal tmp;
    std::mt19937 azar(22);
    // The first range is a grade in per cent; times 4.0 it is the rise over the 400 between
    // vertices. With grades within 3 % and Kv up to 4000, T stays near 120 at most, so
    // neighbouring curves do not overlap.
    std::uniform_real_distribution<double> cota(-3.0, 3.0), kv(800.0, 4000.0);
    std::string ras;
    std::vector<Vertice> original;
    double z = 500.0;
    for (int i = 0; i < 12; ++i) {
        // Kv and elevation are rounded to three decimals so that the text file holds them exactly
        // and any later difference comes from the conversions. The end vertices get Kv 0, as they
        // have no second grade.
        Vertice v{1000.0 + 400.0 * i, z, (i == 0 || i == 11) ? 0.0 : std::round(kv(azar) * 1000.0) / 1000.0, 0, 0};
        original.push_back(v);
        z = std::round((z + cota(azar) * 4.0) * 1000.0) / 1000.0;
    }
    // Tangents and external distances as the suite derives them.
    for (size_t i = 0; i < original.size(); ++i) {
        Vertice& v = original[i];
        if (i > 0 && i + 1 < original.size()) {
            // The 400 must match the spacing of the stations generated above.
            const double g = (original[i + 1].cota - v.cota) / 400.0 - (v.cota - original[i - 1].cota) / 400.0;
            v.tangente = std::fabs(g * v.kv / 2.0);
            v.flecha = std::fabs(g * v.tangente / 4.0);
        }
        char l[128];
        std::snprintf(l, sizeof l, "%10.3f %8.3f %9.3f %8.3f %8.3f\n", v.pk, v.cota, v.kv, v.tangente, v.flecha);
        ras += l;
    }
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "r.ras", ras));

    // Each import reads what the export before it wrote, so a failed step ends the test.
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Rasante_Exporta_Ispol", tmp / "r.ras", tmp / "r.isp"}).estado, 0);
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Rasante_Importa_Ispol", tmp / "r.isp", tmp / "ispol.ras"}).estado, 0);
    const std::vector<Vertice> ispol = leeRas(tmp / "ispol.ras");
    ASSERT_EQ(ispol.size(), original.size());
    for (size_t i = 0; i < ispol.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(ispol[i].pk, original[i].pk, 0.0005);
        EXPECT_NEAR(ispol[i].cota, original[i].cota, 0.0005);
        EXPECT_NEAR(ispol[i].kv, original[i].kv, 0.0005);
        // The tolerance is wider than for the values above because the originals keep T and F
        // unrounded, while the files carry three decimals.
        EXPECT_NEAR(ispol[i].tangente, original[i].tangente, 0.002);
        EXPECT_NEAR(ispol[i].flecha, original[i].flecha, 0.002);
    }

    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Rasante_Exporta_Clip", tmp / "r.ras", tmp / "r.alz"}).estado, 0);
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Rasante_Importa_Clip", tmp / "r.alz", tmp / "clip.ras"}).estado, 0);
    const std::vector<Vertice> clip = leeRas(tmp / "clip.ras");
    ASSERT_EQ(clip.size(), original.size());
    // The ends are left out because the change of grade needs a neighbour on both sides.
    for (size_t i = 1; i + 1 < clip.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clip[i].kv, std::trunc(original[i].kv));
        const double g = (clip[i + 1].cota - clip[i].cota) / 400.0 - (clip[i].cota - clip[i - 1].cota) / 400.0;
        // T is checked against the cut Kv, not the original one. With a change of grade of 0.05,
        // losing 0.9 of Kv moves T by 0.0225, well beyond the tolerance, so a T carried over from
        // the source would usually show up.
        EXPECT_NEAR(clip[i].tangente, std::fabs(g * clip[i].kv / 2.0), 0.002);
        EXPECT_NEAR(clip[i].flecha, std::fabs(g * clip[i].tangente / 4.0), 0.002);
    }
}
