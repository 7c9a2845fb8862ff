/*
 * Checks the station text, the round-number picker, the axis label generator and the text
 * splitters, mostly against tables of inputs and expected results. The station table runs twice
 * through one function, in the ambient locale and under a Spanish one, so both runs compare the
 * same strings. The label and splitter functions append to a vector that the caller passes in.
 * Tests therefore start from a new vector for each case, or put one entry in it first to see that
 * it survives.
 */
#include "appbase/formato.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CasoPK {
    double pk;
    const char* texto;
};

// The separator shows the sign of the distance, and the kilometres repeat the minus when they are
// not zero: -1500 gives "-1-500", but -5.25 has zero kilometres and gives "0-005.250". Decimals
// appear when the metres are not whole, so 12 gives "0+012" and 1234.5 gives "1+234.500".
const CasoPK casosPK[] = {
    {1234.5, "1+234.500"}, {12.0, "0+012"},          {0.0, "0+000"},      {-5.25, "0-005.250"},
    {-1500.0, "-1-500"},   {2000.0, "2+000"},        {-0.5, "0-000.500"}, {1000.0, "1+000"},
    {99.5, "0+099.500"},   {999.9996, "0+1000.000"},  // metres printing as 1000 keep that width
    {100.0, "0+100"},      {-999.0, "0-999"},        {-1000.0, "-1-000"}, {25432.125, "25+432.125"},
    {9.5, "0+009.500"},    {5e12, "5000000000+000"},  // beyond the int range of the kilometres
};

void compruebaPK() {
    for (const auto& c : casosPK)
        EXPECT_EQ(textoPK(c.pk), c.texto) << c.pk;
}

TEST(TextoPK, Table) { compruebaPK(); }

TEST(TextoPK, SameUnderSpanishLocale) {
    // Spanish conventions use a decimal comma; a formatter that followed the locale would give
    // "1+234,500" for 1234.5.
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    ASSERT_TRUE(es.disponible());
    compruebaPK();
}

struct CasoRedondo {
    double x;
    bool redondear;
    double esperado;
};

// Results are 1, 2 or 5 times a power of ten. Without rounding it is the smallest one not below x
// (130 gives 200, 5.01 gives 10); with rounding a near one may lie below (130 gives 100). The rows
// pin the limits between neighbours: 1.49 goes to 1 and 1.5 to 2, 6.99 to 5 and 7 to 10.
const CasoRedondo casosRedondo[] = {
    {0.07, false, 0.1},  {130.0, false, 200.0}, {130.0, true, 100.0}, {2.9, true, 2.0},      {1.5, true, 2.0},
    {2.0, false, 2.0},   {1.49, true, 1.0},     {6.99, true, 5.0},    {7.0, true, 10.0},     {5.0, false, 5.0},
    {5.01, false, 10.0}, {1.0, false, 1.0},     {1e6, true, 1e6},     {0.0031, true, 0.005},
};

TEST(NumeroRedondo, Table) {
    // The tolerance is relative to the expected value, since 0.1 or 0.005 has no exact binary
    // form.
    for (const auto& c : casosRedondo)
        EXPECT_NEAR(numeroRedondo(c.x, c.redondear), c.esperado, c.esperado * 1e-12)
            << c.x << (c.redondear ? " rounded" : " ceiling");
}

TEST(NumeroRedondo, NonPositiveAndNonFiniteGiveOne) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {0.0, -3.0, inf, -inf, std::nan("")})
        for (bool r : {false, true})
            EXPECT_EQ(numeroRedondo(x, r), 1.0) << x;
}

// n is the number of labels asked for, not the number obtained: the first row below asks for 5 and
// gets 6.
struct CasoEscala {
    double minimo, maximo;
    int n;
    double paso;
    std::vector<std::string> textos;
};

TEST(EtiquetasEscala, Table) {
    // Labels are multiples of the step that enclose the range: 3..97 with step 20 runs from 0 to
    // 100, and -7..12 with step 5 from -10 to 15. The step sets the decimals for the whole list,
    // so 0.1 writes "0.0" and "1.0" while 20 writes none.
    const CasoEscala casos[] = {
        {3, 97, 5, 20, {"0", "20", "40", "60", "80", "100"}},
        {0, 1, 11, 0.1, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
        {-7, 12, 5, 5, {"-10", "-5", "0", "5", "10", "15"}},
        {1000.2, 1000.9, 3, 0.5, {"1000.0", "1000.5", "1001.0"}},
        {0.0012, 0.0047, 3, 0.002, {"0.000", "0.002", "0.004", "0.006"}},
    };
    for (const auto& c : casos) {
        std::vector<EtiquetaEscala> etiquetas;
        EXPECT_NEAR(calculaEtiquetasEscala(c.minimo, c.maximo, c.n, etiquetas), c.paso, c.paso * 1e-12)
            << c.minimo << ".." << c.maximo;
        std::vector<std::string> textos;
        for (const auto& e : etiquetas)
            textos.push_back(e.texto);
        EXPECT_EQ(textos, c.textos) << c.minimo << ".." << c.maximo;
        // Looser than the check of the step, because subtracting two values near 1000 magnifies
        // their rounding error relative to a step of 0.5.
        for (size_t i = 1; i < etiquetas.size(); ++i)
            EXPECT_NEAR(etiquetas[i].valor - etiquetas[i - 1].valor, c.paso, c.paso * 1e-9);
    }
}

TEST(EtiquetasEscala, AppendsToExistingLabels) {
    std::vector<EtiquetaEscala> etiquetas{{-1.0, "previa"}};
    calculaEtiquetasEscala(3, 97, 5, etiquetas);
    // The earlier entry plus the six labels from 0 to 100. ASSERT stops the test before the
    // indexing below if entries are lacking.
    ASSERT_EQ(etiquetas.size(), 7u);
    EXPECT_EQ(etiquetas[0].texto, "previa");
    EXPECT_EQ(etiquetas[1].texto, "0");
}

// Flat profiles, empty extents and broken inputs once hung the drawing.
TEST(EtiquetasEscala, DegenerateRangeGivesOneLabelAndStepOne) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    // Equal ends, reversed ends, fewer than two labels, infinities and NaN. In the last case both
    // ends are finite but their difference, 2e308, overflows a double.
    struct Caso {
        double minimo, maximo;
        int n;
    } casos[] = {{5, 5, 10},    {9, 3, 10},   {0, 10, 1},   {0, 10, 0},         {0, inf, 10},
                 {-inf, 0, 10}, {nan, 1, 10}, {0, nan, 10}, {-1e308, 1e308, 10}};
    for (const auto& c : casos) {
        std::vector<EtiquetaEscala> etiquetas;
        EXPECT_EQ(calculaEtiquetasEscala(c.minimo, c.maximo, c.n, etiquetas), 1.0) << c.minimo << " " << c.maximo;
        ASSERT_EQ(etiquetas.size(), 1u) << c.minimo << " " << c.maximo;
        // A NaN compares unequal even to itself, so the label's value is checked where the lower
        // end is finite.
        if (std::isfinite(c.minimo)) {
            EXPECT_EQ(etiquetas[0].valor, c.minimo);
        }
    }
}

// A step below the precision of the values no longer moves the label: the
// walk must stop rather than append the same value for ever.
TEST(EtiquetasEscala, StepLostInPrecisionTerminates) {
    std::vector<EtiquetaEscala> etiquetas;
    // Doubles near 1e20 are 16384 apart, so the two ends are neighbours. Splitting that gap among
    // 10 labels gives a step of about 2000, and adding it to 1e20 rounds back to 1e20.
    calculaEtiquetasEscala(1e20, 1e20 + 16384.0, 10, etiquetas);
    EXPECT_GE(etiquetas.size(), 1u);
    EXPECT_LE(etiquetas.size(), 44u);
}

TEST(Textos, QuitaEspacios) {
    EXPECT_EQ(quitaEspacios(" Eje  en planta "), "Ejeenplanta");
    // Spaces are removed, but tabs and line ends are kept.
    EXPECT_EQ(quitaEspacios("a\tb\nc"), "a\tb\nc");
    EXPECT_EQ(quitaEspacios(""), "");
}

TEST(Textos, SeparaTexto) {
    // Each character of separadores splits by itself, and runs of them or separators at either end
    // give no empty pieces: "a;;b" gives two pieces and ";;" none.
    struct Caso {
        const char* texto;
        const char* separadores;
        std::vector<std::string> piezas;
    } casos[] = {
        {"a;;b", ";", {"a", "b"}}, {";;", ";", {}}, {"", ";", {}}, {" 12.5, 3 ;x", " ,;", {"12.5", "3", "x"}},
        {"sin", ";", {"sin"}},
    };
    for (const auto& c : casos) {
        // With one piece already present, the returned count must be the size of the whole vector:
        // "a;;b" returns 3, not 2.
        std::vector<std::string> piezas{"previa"};
        // separaTexto takes a writable buffer, so it gets a copy rather than the string literal.
        std::string copia = c.texto;
        EXPECT_EQ(separaTexto(copia.data(), c.separadores, piezas), static_cast<int>(c.piezas.size() + 1));
        piezas.erase(piezas.begin());
        EXPECT_EQ(piezas, c.piezas) << c.texto;

        std::vector<std::string> otras;
        const std::string original = c.texto;
        EXPECT_EQ(separaTextoCopia(original.c_str(), c.separadores, otras), static_cast<int>(c.piezas.size()));
        EXPECT_EQ(otras, c.piezas);
        EXPECT_EQ(original, c.texto) << "the copy variant leaves its input alone";
    }
}

}  // namespace
