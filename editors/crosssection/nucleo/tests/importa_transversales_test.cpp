// The cross-section imports: MXRoad files as that program and hand editors
// write them, and LandXML through the real conversion library and through a
// stand-in that answers as a faulty one would; never a scratch file left
// behind, never half an import.

#include "editors/crosssection/nucleo/importa_transversales.h"

#include "models/ficheros_transversales.h"
#include "platform/testsupport/prueba_conversores.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A point together with its section's station, so that a whole file compares as one flat vector.
struct Punto {
    double pk, desplazamiento, cota;
    std::string codigo;
    // Exact comparison of doubles is enough here: the expected literals and the imported text
    // spell the same decimal values.
    bool operator==(const Punto& o) const {
        return pk == o.pk && desplazamiento == o.desplazamiento && cota == o.cota && codigo == o.codigo;
    }
};

// GoogleTest prints values through this operator when a comparison fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Punto& p) {
    return os << "{" << p.pk << ", " << p.desplazamiento << ", " << p.cota << ", \"" << p.codigo << "\"}";
}

// Every section's points in list order; a section without points as one
// entry with its P.K. and the code "<vacia>".
std::vector<Punto> puntosDe(const FicheroTransversales& f) {
    // The vector keeps the order of sections and points, so the comparisons also check where a
    // joined point ends up.
    std::vector<Punto> r;
    for (const Transversal& t : f.getTransversales()) {
        if (t.getNumPuntos() == 0)
            r.push_back({t.getPK(), 0, 0, "<vacia>"});
        for (int i = 0; i < t.getNumPuntos(); ++i)
            r.push_back({t.getPK(), t.getPunto(i).desplazamiento, t.getPunto(i).cota, t.getPunto(i).codigo});
    }
    return r;
}

// ---------------------------------------------------------------------------
// MXRoad

TEST(ImportaMxroad, Secciones) {
    pruebas::CarpetaTemporal tmp;
    const std::vector<Punto> tres = {{100, -5, 10, "MOS"}, {100, 0, 10.5, "MOS"}, {100, 5, 10, "MOS"}};
    // In the repeated station case, 120.0004 is rounded to 120.000, so its point follows the first
    // 120 and comes before 100. In the case with text between sections, "solo" is skipped for
    // having one word and "   120 1" for starting with a blank; were the latter taken as a header,
    // the real one after it would be read as a point.
    const struct {
        const char* caso;
        std::string contenido;
        std::vector<Punto> puntos;
    } casos[] = {
        {"una linea de tres pares", "100 3\n-5 10 0 10.5 5 10\n", tres},
        {"un par por linea, CRLF", "100 3\r\n-5 10\r\n0 10.5\r\n5 10\r\n", tres},
        {"marca de orden y sin fin de linea",
         "\xEF\xBB\xBF"
         "100\t3\n-5 10 0 10.5\n\n5 10",
         tres},
        {"cuatro pares con tres pedidos",
         "100 3\n-5 10 0 10.5 5 10 7 9\n",
         {{100, -5, 10, "MOS"}, {100, 0, 10.5, "MOS"}, {100, 5, 10, "MOS"}, {100, 7, 9, "MOS"}}},
        {"en el orden del fichero, un P.K. repetido se junta con el primero",
         "120 1\n0 11\n100 1\n0 10\n120.0004 1\n1 12\n",
         {{120, 0, 11, "MOS"}, {120, 1, 12, "MOS"}, {100, 0, 10, "MOS"}}},
        {"texto entre secciones",
         "100 1\n0 10\nsolo\n   120 1\n120 1\n0 11\n",
         {{100, 0, 10, "MOS"}, {120, 0, 11, "MOS"}}},
        {"cabecera con mas texto", "100 1 CALZADA 3\n0 10\n", {{100, 0, 10, "MOS"}}},
    };
    for (const auto& c : casos) {
        FicheroTransversales f;
        std::string error;
        EXPECT_TRUE(importaTransversalesMxroad(tmp.escribe("s.mos", c.contenido), &f, &error)) << c.caso << error;
        EXPECT_EQ(puntosDe(f), c.puntos) << c.caso;
        // Sections brought in by an import do not count as an edit of the file.
        EXPECT_FALSE(f.estaModificado());
    }
}

TEST(ImportaMxroad, FallosNoImportanNada) {
    pruebas::CarpetaTemporal tmp;
    // The two tab cases fail at different checks, because only blanks split pairs. "-5\t10 0\t10.5
    // 5\t10" gives three tokens, an odd number, so the pairs are refused; "-5\t10 0\t10.5" gives
    // two, passes that check and fails when "-5\t10" is read as a number. Several cases put a good
    // section before the bad one, which shows that sections already parsed are dropped too.
    const struct {
        const char* caso;
        std::string contenido;
        const char* motivo;
    } casos[] = {
        {"tabulador dentro de los pares", "100 3\n-5\t10 0\t10.5 5\t10\n", "pares"},
        {"tabulador en dos pares", "100 2\n-5\t10 0\t10.5\n", "no es un n\u00famero"},
        {"cota que falta", "100 1\n0 10\n120 2\n-5 10 0\n", "l\u00ednea 4"},
        {"coma decimal", "100 1\n-5,5 10\n", "no es un n\u00famero"},
        {"acaba antes de sus pares", "100 1\n0 10\n120 3\n-5 10 0 10.5\n", "acaba antes"},
        {"vacio", "", "ninguna secci\u00f3n"},
        {"solo texto", "MXROAD\n  listado\n", "ninguna secci\u00f3n"},
        {"numero de puntos que no es un numero", "3 a\n0 10\n", "La l\u00ednea 1 del fichero"},
        {"numero de puntos con letras", "100 1\n0 10\n120 3a\n0 11\n", "La l\u00ednea 3 del fichero"},
        {"cabecera sin puntos", "100 1\n0 10\n120 0\n", "La l\u00ednea 3 del fichero"},
        {"cabecera de puntos negativos", "100 -2\n", "La l\u00ednea 1 del fichero"},
        {"P.K. que no es un numero", "100 1\n0 10\nSeccion 2\n0 11\n", "La l\u00ednea 3 del fichero"},
        {"texto de dos palabras", "100 1\n0 10\nSeccion siguiente\n", "La l\u00ednea 3 del fichero"},
    };
    for (const auto& c : casos) {
        FicheroTransversales f;
        // One section is there beforehand, so a count of 1 afterwards shows that the failed import
        // neither added nor cleared anything.
        f.anadeTransversal(Transversal());
        std::string error;
        EXPECT_FALSE(importaTransversalesMxroad(tmp.escribe("s.mos", c.contenido), &f, &error)) << c.caso;
        EXPECT_NE(error.find(c.motivo), std::string::npos) << c.caso << ": " << error;
        EXPECT_EQ(f.getNumTransversales(), 1) << c.caso << ": nothing half imported";
    }
    FicheroTransversales f;
    std::string error;
    EXPECT_FALSE(importaTransversalesMxroad(tmp / "no_existe.mos", &f, &error));
    EXPECT_NE(error.find("no existe"), std::string::npos) << error;
    // A null file object is refused before the source is opened, and `error` is not written.
    EXPECT_FALSE(importaTransversalesMxroad(tmp.escribe("s.mos", "100 0\n"), nullptr, &error));
}

// A repeated station is one section at import, and the import says so: the
// saved file then opens without a word.
TEST(ImportaMxroad, UnPKRepetidoSeJuntaYSeDiceAlImportar) {
    pruebas::CarpetaTemporal tmp;
    const std::string fuente = tmp.escribe("s.mos", "100 1\r\n0 10\r\n120 2\r\n0 11 1 12\r\n100 1\r\n5 10.5\r\n");
    FicheroTransversales f;
    std::string error, aviso;
    ASSERT_TRUE(importaTransversalesMxroad(fuente, &f, &error, &aviso)) << error;
    EXPECT_EQ(puntosDe(f), (std::vector<Punto>{
                               {100, 0, 10, "MOS"}, {100, 5, 10.5, "MOS"}, {120, 0, 11, "MOS"}, {120, 1, 12, "MOS"}}));
    EXPECT_NE(aviso.find("l\u00ednea 5, P.K. 100.000"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("l\u00ednea 1"), std::string::npos) << aviso;
    const std::string guardado = tmp / "s.tra";
    ASSERT_TRUE(f.guarda(guardado, &error)) << error;
    FicheroTransversales releido;
    // A text that reading must replace: were the string empty from the start, the check below
    // would pass even if `lee` never wrote to it.
    std::string alAbrir = "sin leer";
    ASSERT_TRUE(releido.lee(guardado, &error, &alAbrir)) << error;
    EXPECT_EQ(alAbrir, "");
    EXPECT_EQ(puntosDe(releido), puntosDe(f));
    // Without a repeated station there is nothing to say.
    ASSERT_TRUE(importaTransversalesMxroad(tmp.escribe("t.mos", "100 1\n0 10\n"), &f, &error, &aviso));
    // `aviso` still held the notice of the earlier import, so this checks that a clean import
    // empties it.
    EXPECT_EQ(aviso, "");
}

// ---------------------------------------------------------------------------
// LandXML

class ImportaLandXML : public pruebas::PruebaConversores {
protected:
    // Call one of these two before importing: the importer asks for the library by its bare name,
    // so the fixture decides which one answers.
    void conReal() { usaBibliotecas(QUORVEL_LANDXML_REAL); }
    void conFalso() { usaBibliotecas(QUORVEL_CONVERSOR_FALSO); }
};

TEST_F(ImportaLandXML, ConLaBibliotecaRealEligeElSegundoConjunto) {
    conReal();
    const std::string xml = std::string(QUORVEL_DATOS_LANDXML) + "/secciones.xml";
    FicheroTransversales f;
    std::vector<std::string> vistas;
    std::string error;
    ASSERT_TRUE(importaTransversalesLandXML(
        xml, &f,
        [&](const std::vector<std::string>& lineas) {
            // The lines are copied out to be checked after the import, and index 1, counted from
            // 0, picks the second set.
            vistas = lineas;
            return 1;
        },
        &error))
        << error;
    for (const std::string& l : vistas)
        EXPECT_NE(l.find(": "), std::string::npos) << l;
    ASSERT_GE(vistas.size(), 2u);
    EXPECT_EQ(vistas[0], "Eje principal: Calzada");
    EXPECT_EQ(vistas[1], "Eje principal: Explanada");
    // The "Explanada" surface of the main alignment, in P.K. order.
    EXPECT_EQ(puntosDe(f), (std::vector<Punto>{
                               {1020, -5, 600, ""}, {1020, 5, 600, ""}, {1040, -5, 600.6, ""}, {1040, 5, 600.6, ""}}));
    EXPECT_EQ(restos(), 0);

    // Cancelled: nothing imported, nothing left behind.
    FicheroTransversales cancelado;
    // The list is still made before the user cancels, so this path has its own scratch file to
    // clear away.
    EXPECT_TRUE(importaTransversalesLandXML(
        xml, &cancelado, [](const std::vector<std::string>&) { return -1; }, &error));
    EXPECT_EQ(cancelado.getNumTransversales(), 0);
    EXPECT_EQ(restos(), 0);

    // A file with alignments and no cross section: no choice to make.
    bool preguntado = false;
    // The callback would pick the first set if it were called; `preguntado` staying false shows
    // that the empty list is refused before the question.
    EXPECT_FALSE(importaTransversalesLandXML(
        std::string(QUORVEL_DATOS_LANDXML) + "/eje_clotoides.xml", &cancelado,
        [&](const std::vector<std::string>&) {
            preguntado = true;
            return 0;
        },
        &error));
    EXPECT_FALSE(preguntado);
    EXPECT_EQ(error, "El fichero no contiene ning\u00fan conjunto de secciones transversales.");
    EXPECT_EQ(restos(), 0);
}

TEST_F(ImportaLandXML, LineasYRespuestasDeUnConversorDefectuoso) {
    conFalso();
    FicheroTransversales f;
    std::string error;
    // The names reach the converter split at the ": ".
    ASSERT_TRUE(importaTransversalesLandXML(
        "trazado.xml", &f, [](const std::vector<std::string>&) { return 1; }, &error))
        << error;
    EXPECT_EQ(puntosDe(f), (std::vector<Punto>{{100, -1, 10, "Eje 1"}, {100, 1, 10, "Explanada"}}));
    EXPECT_EQ(restos(), 0);

    // Each row stops the import at a later or different step. "falla.xml" still lists two sets, so
    // it gets as far as the conversion; index 5 is out of range for the two lines of
    // "trazado.xml".
    const struct {
        const char* fuente;
        int eleccion;
        const char* motivo;
    } casos[] = {
        {"sinespacio.xml", 0, "alineaci\u00f3n: superficie"},
        {"final.xml", 0, "alineaci\u00f3n: superficie"},
        {"falla.xml", 0, "No se han podido convertir"},
        {"vacio.xml", 0, "ning\u00fan conjunto"},
        {"trazado.xml", 5, "No existe"},
    };
    for (const auto& c : casos) {
        FicheroTransversales vacio;
        // Cleared so that the reason left by the previous case cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(importaTransversalesLandXML(
            c.fuente, &vacio, [&](const std::vector<std::string>&) { return c.eleccion; }, &error))
            << c.fuente;
        EXPECT_NE(error.find(c.motivo), std::string::npos) << c.fuente << ": " << error;
        EXPECT_EQ(vacio.getNumTransversales(), 0) << c.fuente;
        EXPECT_EQ(restos(), 0) << c.fuente;
    }

    // A repeated station is said at import, of the file the user chose.
    FicheroTransversales repetido;
    std::string aviso;
    ASSERT_TRUE(importaTransversalesLandXML(
        "repetido.xml", &repetido, [](const std::vector<std::string>&) { return 1; }, &error, &aviso))
        << error;
    // The notice names the source the user chose and the station, with no line numbers, since
    // those would belong to the scratch file.
    EXPECT_EQ(aviso,
              "Al importar el fichero repetido.xml, las secciones de un mismo P.K. se han juntado en una: "
              "P.K. 100.000.");
    EXPECT_EQ(
        puntosDe(repetido),
        (std::vector<Punto>{{100, -1, 10, "Eje 1"}, {100, 1, 10, "Explanada"}, {100, 2, 10.5, ""}, {120, 0, 11, ""}}));
    EXPECT_EQ(restos(), 0);
    ASSERT_TRUE(importaTransversalesLandXML(
        "trazado.xml", &repetido, [](const std::vector<std::string>&) { return 1; }, &error, &aviso));
    // The same string held the notice above, so a conversion without repeats must empty it.
    EXPECT_EQ(aviso, "");
}

}  // namespace
