/*
 * Pins down the record search and the shared file-dialog filters. The search tests go from the
 * distance between two texts, through the splitting of choices, to the ranking of whole rows,
 * mostly on one small mixed table. The ranking call answers the number of rows at distance zero,
 * or -1 when no row is a candidate, and leaves the candidate rows in the list, nearest first. The
 * filter tests compare both tables entry by entry, because callers depend on the positions.
 */
#include "appbase/busqueda.h"
#include "appbase/filtros.h"
#include "appbase/tests/tabla_prueba.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using pruebas::TablaPrueba;

// A difference at position i, counted from 1, weighs 1/i, so early letters matter most: "abd"
// differs from "abc" only at the third and gives 1/3, while "zz" against "ab" gives 1 + 1/2.
TEST(Busqueda, TextDistance) {
    struct Caso {
        const char* s;
        const char* t;
        double distancia;
    };
    const Caso casos[] = {
        {"abc", "ABCD", 0.0},                                               // a prefix in another case is a match
        {"abc", "abd", 1.0 / 3.0}, {"xbc", "abc", 1.0}, {"abc", "", 10.0},  // an empty cell
        {"abcdef", "ab", 0.0},                                              // beyond the shorter text nothing counts
        {"zz", "ab", 1.0 + 0.5},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(distanciaTexto(c.s, c.t), c.distancia) << c.s << " / " << c.t;
}

// The leading empty entry shifts the choices by one: "Recta", the first option, sits at index 1.
// Empty pieces are kept, so a final '\n' adds an entry and an empty text gives two.
TEST(Busqueda, ChoicesStartWithAnEmptyEntry) {
    EXPECT_EQ(separaOpciones("Recta\nCurva\nClotoide"), (std::vector<std::string>{"", "Recta", "Curva", "Clotoide"}));
    EXPECT_EQ(separaOpciones("A\n"), (std::vector<std::string>{"", "A", ""}));
    EXPECT_EQ(separaOpciones(""), (std::vector<std::string>{"", ""}));
}

// The rows are chosen for their ties and gaps: two names share a beginning in different case, one
// name is empty, and rows 0 and 3 have the same chainage. The expected orders below depend on
// these values.
TablaPrueba tablaMixta() {
    TablaPrueba t({{"Nombre", Serializable::TEXTO, 0, ""},
                   {"P.K.", Serializable::REAL, 3, ""},
                   {"Tipo", Serializable::OPCION, 0, "Recta\nCurva"},
                   {"Visible", Serializable::BOOLEANO, 0, ""},
                   {"Color", Serializable::COLOR, 0, ""}});
    t.anadeFila({"Alfa", "100.000", "Recta", "1", "#FF0000"});      // 0
    t.anadeFila({"alfombra", "250.000", "Curva", "0", "#00FF00"});  // 1
    t.anadeFila({"", "120.000", "Recta", "1", "#0000FF"});          // 2
    t.anadeFila({"Beta", "100.000", "Curva", "0", "#FF0000"});      // 3
    return t;
}

TEST(Busqueda, RankingAndMatches) {
    TablaPrueba t = tablaMixta();
    std::list<int> r;
    // "alf" starts rows 0 and 1 in any case; the empty cell of row 2 adds 10;
    // "Beta" differs at all three letters (1 + 1/2 + 1/3).
    EXPECT_EQ(buscaSimilares(t, {"alf", "", "", "", ""}, r), 2);
    EXPECT_EQ(r, (std::list<int>{0, 1, 3, 2}));

    // Real columns: absolute difference; equal distances keep row order.
    EXPECT_EQ(buscaSimilares(t, {"", "110", "", "", ""}, r), 0);
    // Rows 0, 2 and 3 all lie 10 away from 110 and row 1 lies 140 away; none is at zero, hence the
    // count 0.
    EXPECT_EQ(r, (std::list<int>{0, 2, 3, 1}));
    EXPECT_EQ(buscaSimilares(t, {"", "100", "", "", ""}, r), 2);
    // Distances 0, 150, 20 and 0: the two exact rows lead and are the ones counted.
    EXPECT_EQ(r, (std::list<int>{0, 3, 2, 1}));
    // A text that is no number counts as 0.
    EXPECT_EQ(buscaSimilares(t, {"", "abc", "", "", ""}, r), 0);
    // Read as 0, the distances are the chainages themselves, so row 0 with 100 leads its equal,
    // row 3, by row order.
    EXPECT_EQ(r.front(), 0);
}

TEST(Busqueda, ChoiceRulesOutAndNeverRanks) {
    TablaPrueba t = tablaMixta();
    std::list<int> r;
    // Row 3 is the closest by name but is a curve: it is never shown.
    EXPECT_EQ(buscaSimilares(t, {"Beta", "", "Recta", "", ""}, r), 0);
    // "Alfa" against "Beta" gives 1 + 1/2 + 1/3, and the empty name of row 2 gives 10. Candidates
    // remain but none matches, so the answer is 0 and not -1.
    EXPECT_EQ(r, (std::list<int>{0, 2}));
    // The choice is compared byte for byte.
    EXPECT_EQ(buscaSimilares(t, {"", "", "recta", "", ""}, r), -1);
    EXPECT_TRUE(r.empty());
}

TEST(Busqueda, BooleanAndColourNeverInfluence) {
    TablaPrueba t = tablaMixta();
    std::list<int> r;
    // Only row 2 has this colour, and its boolean differs, yet all four rows count as matches and
    // stay in table order.
    EXPECT_EQ(buscaSimilares(t, {"", "", "", "0", "#0000FF"}, r), 4);
    EXPECT_EQ(r, (std::list<int>{0, 1, 2, 3}));
}

TEST(Busqueda, EmptyTableHasNoCandidate) {
    TablaPrueba t({{"Nombre", Serializable::TEXTO, 0, ""}});
    // The list starts with a stale entry to show that the search empties it even when there is
    // nothing to rank.
    std::list<int> r{7};
    EXPECT_EQ(buscaSimilares(t, {"x"}, r), -1);
    EXPECT_TRUE(r.empty());
}

TEST(FiltrosFichero, TheTwentyOneFiltersInTheirOrder) {
    const std::vector<std::string> esperados = {
        "Eje en planta (*.eje)|*.eje",
        "Eje en alzado (*.ras)|*.ras",
        "Fichero de Peraltes (*.per)|*.per",
        "Fichero de Bases (*.bse)|*.bse",
        "Fichero de Puntos (*.pun)|*.pun",
        "Fichero de Transversales (*.tra)|*.tra",
        "Fichero Longitudinal (*.lon)|*.lon",
        "Longitudinal o Rasante (*.lon;*.ras)|*.lon;*.ras",
        "Fichero DXF (*.dxf)|*.dxf",
        "Eje Inroads (*.asc)|*.asc",
        "Eje LandXML (*.xml)|*.xml",
        "Eje MXRoad (*.txt)|*.txt",
        "Rasante Inroads (*.asc)|*.asc",
        "Rasante LandXML (*.xml)|*.xml",
        "Rasante MXRoad (*.txt)|*.txt",
        "Imagen BMP (*.bmp)|*.bmp|Imagen JPG (*.jpg)|*.jpg|Imagen PCX (*.pcx)|*.pcx|Imagen PNG (*.png)|*.png|"
        "Imagen PNM (*.pnm)|*.pnm|Imagen TIFF (*.tif)|*.tif",
        "Fichero AVI (*.avi)|*.avi",
        "Fichero Texto (*.txt)|*.txt",
        "Fichero Excel (*.csv)|*.csv",
        "Fichero HTML (*.htm)|*.htm",
        "XkeTunel (*.tnl)|*.tnl",
    };
    // Stops the test if the size changes, since the loop below indexes `esperados` up to this
    // constant.
    ASSERT_EQ(NUM_FILTROS_FICHERO, 21);
    for (int i = 0; i < NUM_FILTROS_FICHERO; ++i)
        EXPECT_EQ(filtrosFichero[i], esperados[static_cast<size_t>(i)]) << i;

    // Reuses the texts above by index, in the file panel's own order: video (16) comes before
    // images (15). The project filter exists only in this table.
    const std::vector<std::string> comodines = {esperados[0], esperados[1],  esperados[2],  esperados[5],
                                                esperados[8], esperados[16], esperados[15], "Projecto (*.pro)|*.pro"};
    for (int i = 0; i < NUM_COMODINES_FICHERO; ++i)
        EXPECT_EQ(comodinesFichero[i], comodines[static_cast<size_t>(i)]) << i;
}

}  // namespace
