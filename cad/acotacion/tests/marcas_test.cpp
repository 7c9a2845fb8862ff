// Station texts and the stations where the annotation puts its marks.

#include "acotacion_prueba.h"

#include "platform/texto.h"
#include "roadlib/geometria.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using pruebas::ejeDe;
using pruebas::ejeRectaCurva;

struct CasoPK {
    double pk;
    const char* texto;
};

// The sign of the station stands between kilometres and metres, and a second minus leads the text
// only from -1000 down: -1500 gives " -1-500 " but -999.5 gives " 0-999.500 ". Decimals appear
// only when the rounded metres have a fraction.
const CasoPK casosPK[] = {
    {1234.5, " 1+234.500 "},       {1005, " 1+005 "},       {0, " 0+000 "},
    {-1500, " -1-500 "},           {-500.5, " 0-500.500 "}, {12, " 0+012 "},
    {99.5, " 0+099.500 "},         {-5.25, " 0-005.250 "},  {2000, " 2+000 "},
    {1234.5678, " 1+234.568 "},  // rounded to millimetres
    {999.9996, " 1+000 "},       // rounding reaches the next kilometre
    {-1000, " -1-000 "},           {-999.5, " 0-999.500 "}, {123456789, " 123456+789 "},
    {3.0e13, " 30000000000+000 "},  // kilometres beyond the int range
};

TEST(FormateaPK, TableOfStations) {
    for (const auto& c : casosPK)
        EXPECT_EQ(formateaPK(c.pk), c.texto) << c.pk;
}

// Spanish writes a decimal comma, so a formatter that followed the locale would turn " 1+234.500 "
// into " 1+234,500 ".
TEST(FormateaPK, SameTextsUnderASpanishLocale) {
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    ASSERT_TRUE(es.disponible());
    for (const auto& c : casosPK)
        EXPECT_EQ(formateaPK(c.pk), c.texto) << c.pk;
}

// The texts are written without printf: they are printf's, byte for byte,
// over stations of every size and rounding (a linear congruence spreads
// them over the digits).
TEST(FormateaPK, TheTextsPrintfWrites) {
    const auto conPrintf = [](double pk) {
        // Rounding comes before the split, so that a carry reaches the kilometres: 999.9996
        // becomes 1000, then 1 kilometre and 0 metres, never "0+1000".
        const double v = std::fabs(redondea(pk, 3));
        const double km = std::trunc(v * 0.001);
        const double m = v - km * 1000.0;
        std::string texto = plataforma::formatea(pk <= -1000.0 ? " -%.0f" : " %.0f", km);
        // The sign comes from the station before rounding: -0.0004 rounds to zero metres and still
        // gives " 0-000 ".
        texto += pk >= 0.0 ? '+' : '-';
        texto += m < 10.0 ? "00" : m < 100.0 ? "0" : "";
        return texto + plataforma::formatea(m != std::trunc(m) ? "%0.3lf " : "%0.0lf ", m);
    };
    // A fixed seed makes each run try the same stations, and unsigned overflow wraps by
    // definition, which the congruence relies on.
    uint64_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // The exponent runs from -3 to 12, so the scale goes from a thousandth to 1e12.
        const double escala = std::pow(10.0, static_cast<double>((x >> 20) % 16) - 3.0);
        // The top 53 bits over 2^53 give a fraction in [0, 1). Subtracting 0.25 makes about a
        // quarter of the stations negative.
        const double pk = (static_cast<double>(x >> 11) / 9007199254740992.0 - 0.25) * escala;
        ASSERT_EQ(formateaPK(pk), conPrintf(pk)) << pk;
    }
    // Picked by hand: half millimetres, a carry into the next kilometre, a negative that rounds
    // away, and magnitudes whose kilometres take nearly 300 digits.
    for (double pk : {0.0005, 0.0015, 999.9995, -0.0004, 1e300, -1e300, 4500000.125})
        EXPECT_EQ(formateaPK(pk), conPrintf(pk)) << pk;
}

class MarcasAcotacionTest : public pruebas::PruebaAcotacion {};

// Both ends are inclusive, and the exclusions are multipliers, not stations: step 10 from 1 to 24
// without {10, 20} leaves out 100 and 200. Multiplying, rather than adding the step repeatedly,
// keeps rounding errors from building up.
std::vector<double> multiplos(double paso, int desde, int hasta, std::initializer_list<int> sin = {}) {
    std::vector<double> r;
    for (int k = desde; k <= hasta; ++k) {
        bool fuera = false;
        for (int s : sin)
            fuera = fuera || s == k;
        if (!fuera)
            r.push_back(k * paso);
    }
    return r;
}

void compara(const std::vector<double>& obtenidas, const std::vector<double>& esperadas, const char* que) {
    // The sizes must match before the loop indexes both vectors. A fatal failure here leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(obtenidas.size(), esperadas.size()) << que;
    for (size_t i = 0; i < esperadas.size(); ++i)
        EXPECT_NEAR(obtenidas[i], esperadas[i], 1e-9) << que << " #" << i;
}

TEST_F(MarcasAcotacionTest, DefaultsOnTheAxisOfThreeVertices) {
    const Eje eje = ejeRectaCurva();
    MarcasAcotacion m;
    ASSERT_TRUE(calculaMarcasAcotacion(eje, 0, 250, m));
    compara(m.cortas, multiplos(10, 1, 24, {10, 20}), "short marks: 10 to 240 but 100 and 200");
    EXPECT_EQ(m.cortas.size(), 22u);
    compara(m.largas, {100, 200}, "long marks");
    // Singular marks are reported as vertex indices, the form dibujaPuntoSingular takes, while the
    // other two lists hold stations.
    EXPECT_EQ(m.singulares, (std::vector<int>{0, 1, 2}));
}

struct CasoEspaciado {
    const char* nombre;
    double corta, larga;
    double desde, hasta;
    std::vector<double> cortas, largas;
};

TEST_F(MarcasAcotacionTest, SpacingsAndRanges) {
    // The start of the range does not limit the marks from below, it only drops a mark that falls
    // on it: from 30 to 60 with step 10, the marks are 10, 20, 40 and 50. The end does limit them.
    // In the inexact case 3 x 0.2 is the start 0.6, 11 x 0.2 is the long mark 2.2, and 50 x 0.2 is
    // the excluded end.
    const CasoEspaciado casos[] = {
        {"no short marks", 0, 100, 0, 250, {}, {100, 200}},
        {"negative spacing is none", -10, 100, 0, 250, {}, {100, 200}},
        {"no long marks: short marks at every multiple", 50, 0, 0, 250, {50, 100, 150, 200}, {}},
        {"marks before the range are drawn too", 50, 100, 120, 250, {50, 150}, {100, 200}},
        {"range ends are left out", 10, 100, 30, 60, multiplos(10, 1, 5, {3}), {}},
        // Steps that are not exact in binary: counted steps keep long-mark
        // stations free of short marks and leave out the range end 0.6.
        {"binary-inexact steps", 0.2, 2.2, 0.6, 10, multiplos(0.2, 1, 49, {3, 11, 22, 33, 44}), {2.2, 4.4, 6.6, 8.8}},
        {"a tenth", 0.1, 0.5, 0, 2, multiplos(0.1, 1, 19, {5, 10, 15}), {0.5, 1.0, 1.5}},
    };
    for (const auto& c : casos) {
        // A new axis for each case keeps the spacings of one from reaching the next.
        Eje eje = ejeRectaCurva();
        eje.getAcotacion().marcaCorta = c.corta;
        eje.getAcotacion().marcaLarga = c.larga;
        MarcasAcotacion m;
        ASSERT_TRUE(calculaMarcasAcotacion(eje, c.desde, c.hasta, m)) << c.nombre;
        compara(m.cortas, c.cortas, c.nombre);
        compara(m.largas, c.largas, c.nombre);
    }
}

TEST_F(MarcasAcotacionTest, WalksStartAfterTheFirstStation) {
    // The axis starts off the grid: marks are multiples of the spacing, so the first is 1010 and
    // not 1015. The end, 1250, is itself a multiple of 10 and is left out.
    const Eje eje = ejeDe({{{1005, 0, 0, 100, 0, 0}}, {{1250, 0, 0, 0, 0, 0}}});
    MarcasAcotacion m;
    ASSERT_TRUE(calculaMarcasAcotacion(eje, 1005, 1250, m));
    // front() and back() are undefined on an empty vector, so the test stops here if there are no
    // marks.
    ASSERT_FALSE(m.cortas.empty());
    EXPECT_DOUBLE_EQ(m.cortas.front(), 1010);
    EXPECT_DOUBLE_EQ(m.cortas.back(), 1240);
    compara(m.largas, {1100, 1200}, "long marks");
}

TEST_F(MarcasAcotacionTest, LongMarkOnAVertexGivesWayToTheSingularMark) {
    // The second vertex is at station 100, where a long mark would also fall. It must appear once,
    // as vertex 1 among the singular points.
    const Eje eje = ejeDe({{{0, 0, 0, 100, 0, 0}}, {{100, 100, 0, 100, 0, 300}}, {{250, 0, 0, 0, 0, 0}}});
    MarcasAcotacion m;
    ASSERT_TRUE(calculaMarcasAcotacion(eje, 0, 250, m));
    compara(m.largas, {200}, "long marks");
    EXPECT_EQ(m.singulares, (std::vector<int>{0, 1, 2}));
}

TEST_F(MarcasAcotacionTest, SingularPoints) {
    struct Caso {
        const char* nombre;
        int acotaPS;
        double desde, hasta;
        std::vector<int> vertices;
    } casos[] = {
        {"every vertex in range, one of two close ones", 1, 0, 250, {0, 1, 3}},
        {"a range in the middle", 1, 100, 200, {1}},
        {"range ends are included", 1, 120, 250, {1, 3}},
        {"switched off", 0, 0, 250, {}},
    };
    // Vertices 1 and 2 are 0.0005 apart.
    Eje eje = ejeDe({{{0, 0, 0, 100, 0, 0}},
                     {{120, 120, 0, 100, 0, 0}},
                     {{120.0005, 120.0005, 0, 100, 0, 0}},
                     {{250, 0, 0, 0, 0, 0}}});
    // This makes sure the two close vertices both survive building the axis; otherwise the missing
    // index 2 below would prove nothing about the calculation.
    ASSERT_EQ(eje.getNumElementos(), 4);
    for (const auto& c : casos) {
        // The axis is shared by the cases, so each one sets the switch again. With it off the
        // calculation still succeeds and the list is just empty.
        eje.getAcotacion().acotaPS = c.acotaPS;
        MarcasAcotacion m;
        ASSERT_TRUE(calculaMarcasAcotacion(eje, c.desde, c.hasta, m)) << c.nombre;
        EXPECT_EQ(m.singulares, c.vertices) << c.nombre;
    }
}

// A micrometre over 250 m would ask for 250 million marks, about 2 GB of doubles, while a
// millimetre asks for 250000 and is accepted. The limit lies somewhere between.
TEST_F(MarcasAcotacionTest, AbsurdSpacingIsRefusedInsteadOfExhaustingMemory) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* nombre;
        double corta, larga, desde, hasta;
        bool aceptada;
    } casos[] = {
        {"a micrometre on 250 m", 1e-6, 100, 0, 250, false},
        {"long marks every micrometre", 10, 1e-6, 0, 250, false},
        {"not a number", nan, 100, 0, 250, false},
        {"infinite", inf, 100, 0, 250, false},
        {"infinite long spacing", 10, inf, 0, 250, false},
        {"range end not a number", 10, 100, 0, nan, false},
        {"range end infinite", 10, 100, 0, inf, false},
        {"a millimetre on 250 m is fine", 0.001, 100, 0, 250, true},
    };
    for (const auto& c : casos) {
        Eje eje = ejeRectaCurva();
        eje.getAcotacion().marcaCorta = c.corta;
        eje.getAcotacion().marcaLarga = c.larga;
        MarcasAcotacion m;
        EXPECT_EQ(calculaMarcasAcotacion(eje, c.desde, c.hasta, m), c.aceptada) << c.nombre;
        if (!c.aceptada) {
            // One bad spacing refuses the whole calculation: with long marks every micrometre, the
            // short marks at a valid 10 are not delivered either.
            EXPECT_TRUE(m.cortas.empty() && m.largas.empty() && m.singulares.empty()) << c.nombre;
        }
    }
}

}  // namespace
