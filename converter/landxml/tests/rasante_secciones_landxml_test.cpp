// Profiles into grade lines and cross-section sets into section files, read
// back with the suite's own models and compared with the closed forms of the
// curves and with the values the fixtures state.

#include "converter/landxml/importacion.h"

#include "ayuda_landxml.h"
#include "models/rasante.h"
#include "models/transversal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using pruebas::datos;

// GoogleTest builds a new fixture object for each TEST_F, so tests don't share these members.
// Iterations of a loop inside one test do share them, and there a file written by one case is
// still in place for the next unless the test removes or overwrites it.
class Importacion : public ::testing::Test {
protected:
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
};

// Listing doesn't filter by convertibility: "Rasante mixta" is expected here, although
// RasantesQueNoSeConvierten shows that its conversion is refused.
TEST_F(Importacion, ListaDeRasantesPorNombre) {
    const std::string lista = tmp / "lista";
    ASSERT_EQ(landxml::listaRasantes(datos("rasantes.xml").c_str(), lista.c_str()), 1);
    // The names are compared as UTF-8 bytes, so the accented letter is spelled as two hex escapes.
    // A hex escape runs on while hex digits follow; here the "l" ends it, but a letter from a to f
    // in that place would be swallowed.
    EXPECT_EQ(pruebas::leeTexto(lista), "Rasante parab\xc3\xb3lica\nRasante circular\nRasante mixta\n");
    // A file without profiles lists none.
    ASSERT_EQ(landxml::listaRasantes(datos("eje_grados.xml").c_str(), lista.c_str()), 1);
    // The same path still holds the three names from the first call, so this also checks that the
    // second call replaces the old content. An empty list counts as success and returns 1.
    EXPECT_EQ(pruebas::leeTexto(lista), "");
}

struct VerticeEsperado {
    double pk, cota, kv;
};

// Parabolic: Kv = L/|dg|, T = L/2, F = |dg| T/4, stations and elevations as stated.
TEST_F(Importacion, RasanteParabolica) {
    const std::string salida = tmp / "importado.ras";
    pruebas::Mensajes mensajes;
    ASSERT_EQ(landxml::convierteRasante("Rasante parab\xc3\xb3lica", datos("rasantes.xml").c_str(), salida.c_str()), 1)
        << mensajes.todos();
    Rasante r;
    // lee gives the number of vertices read. The ASSERT stops the test on a wrong count, before
    // the loop indexes r[0] to r[3].
    ASSERT_EQ(r.lee(salida), 4);
    EXPECT_EQ(r.TipoAcuerdo, Rasante::PARABOLICO);
    // dg is the size of the grade change, without sign. The grades are 6/200 = 0.03, -7.5/250 =
    // -0.03 and 4.2/140 = 0.03, so the crest at 1200 and the sag at 1450 both have 0.06. The end
    // vertices carry no curve and use zeros.
    const struct {
        double pk, cota, longitud, dg;
    } esperados[] = {{1000, 600, 0, 0}, {1200, 606, 120, 0.06}, {1450, 598.5, 160, 0.06}, {1590, 602.7, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const auto& e = esperados[i];
        EXPECT_EQ(r[i].pk, e.pk) << i;
        EXPECT_EQ(r[i].cota, e.cota) << i;
        // The end vertices have dg = 0, so the test avoids 0/0 and expects kv = 0 there. For the
        // curves it gives 120/0.06 = 2000 and 160/0.06 = 2666.67; the second has no finite decimal
        // form, hence the tolerance in the comparison.
        const double kv = e.dg > 0 ? e.longitud / e.dg : 0.0;
        EXPECT_NEAR(r[i].kv, kv, 0.0005) << i;
        EXPECT_NEAR(r[i].tangente, e.longitud / 2, 0.0005) << i;
        // With T = 60 and T = 80 the expected values are 0.06 * 60 / 4 = 0.9 and 0.06 * 80 / 4 =
        // 1.2. Both are positive, for the crest and for the sag alike.
        EXPECT_NEAR(r[i].flecha, e.dg * e.longitud / 2 / 4, 1e-6) << i;
    }
    // The curve ends where its length says: the elevation at the tangent
    // points is that of the straight grades.
    double z;
    // Station 1140 is 1200 - T with T = 60, where the curve meets the incoming grade: 606 - 60 *
    // 0.03 = 604.2.
    ASSERT_TRUE(r.getCota(1140.0, z));
    EXPECT_NEAR(z, 604.2, 1e-6);
    // At the vertex station the curve is farthest from the corner of the grades, by the 0.9
    // computed above. This is a crest, so the road passes below the vertex, at 605.1.
    ASSERT_TRUE(r.getCota(1200.0, z));
    EXPECT_NEAR(z, 606.0 - 0.9, 1e-6);
}

// Circular: the radius is kept, T = R tan(a/2) with a the angle between the grades.
TEST_F(Importacion, RasanteCircular) {
    const std::string salida = tmp / "importado.ras";
    pruebas::Mensajes mensajes;
    ASSERT_EQ(landxml::convierteRasante("Rasante circular", datos("rasantes.xml").c_str(), salida.c_str()), 1)
        << mensajes.todos();
    Rasante r;
    ASSERT_EQ(r.lee(salida), 4);
    EXPECT_EQ(r.TipoAcuerdo, Rasante::CIRCULAR);
    // The grades follow from the vertices below: 10/200, -12/200 and 5.7/190. Changing a station
    // or an elevation means recomputing them, since the expected tangents depend on them.
    const double g[] = {0.05, -0.06, 0.03};
    const double radios[] = {2000, 1500};
    const double pks[] = {1000, 1200, 1400, 1590}, cotas[] = {600, 610, 598, 603.7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].pk, pks[i]);
        EXPECT_EQ(r[i].cota, cotas[i]);
    }
    // Only the two inner vertices have curves, so vertex i takes radios[i - 1] and lies between
    // g[i - 1] and g[i].
    for (int i = 1; i <= 2; ++i) {
        // The angle is the difference of the arctangents, not of the grades. At vertex 1 it is
        // atan(0.05) + atan(0.06), about 0.10989, which gives T = 2000 * tan(0.05494), about
        // 110.0.
        const double a = std::fabs(std::atan(g[i]) - std::atan(g[i - 1]));
        EXPECT_EQ(r[i].kv, radios[i - 1]) << i;
        EXPECT_NEAR(r[i].tangente, radios[i - 1] * std::tan(a / 2), 0.0005) << i;
    }
}

TEST_F(Importacion, RasantesQueNoSeConvierten) {
    const std::string xml = datos("rasantes.xml"), salida = tmp / "r.ras";
    // Names must match whole: "Rasante" begins all three names in the list and is still refused.
    // An empty name is refused too, and doesn't fall back to the first profile.
    const struct {
        const char* nombre;
        const char* mensaje;
    } casos[] = {{"Rasante mixta", "mezcla acuerdos"},
                 {"Rasante", "ninguna rasante con el nombre"},
                 {"Terreno", "ninguna rasante con el nombre"},
                 {"", "ninguna rasante con el nombre"}};
    for (const auto& c : casos) {
        // The collector is created anew in each iteration, so the count of exactly one message
        // belongs to this case alone.
        pruebas::Mensajes mensajes;
        EXPECT_EQ(landxml::convierteRasante(c.nombre, xml.c_str(), salida.c_str()), 0) << c.nombre;
        ASSERT_EQ(mensajes.textos().size(), 1u) << c.nombre;
        EXPECT_NE(mensajes.textos()[0].find(c.mensaje), std::string::npos) << mensajes.textos()[0];
        // No case here succeeds, so the shared output path must still have no content after each
        // refusal.
        EXPECT_TRUE(pruebas::leeTexto(salida).empty());
    }
}

// Profiles written inline: what a grade line cannot hold is refused, what
// it can is converted.
TEST_F(Importacion, PerfilesEnLinea) {
    // The accepted curves are the degenerate ones: length 0, and length 40 where both grades are
    // 0.02. In the overlap case the half lengths 30 + 30 exceed the 30 between stations 50 and 80.
    // Stations must strictly increase, so both 100 then 90 and a repeated 0 are refused.
    const struct {
        const char* contenido;
        bool convierte;
    } casos[] = {
        {"<PVI>0 10</PVI><PVI>100 12</PVI>", true},
        {"<PVI>0 10</PVI><ParaCurve length='0'>50 11</ParaCurve><PVI>100 11</PVI>", true},
        // No change of grade: no curve can be kept, and none is needed.
        {"<PVI>0 10</PVI><ParaCurve length='40'>50 11</ParaCurve><PVI>100 12</PVI>", true},
        {"<PVI>0 10</PVI><UnsymParaCurve lengthIn='20' lengthOut='30'>50 11</UnsymParaCurve><PVI>100 10</PVI>", false},
        {"<PVI>0 10</PVI><ParaCurve length='60'>50 11</ParaCurve><ParaCurve length='60'>80 10</ParaCurve>"
         "<PVI>150 12</PVI>",
         false},  // the curves overlap
        {"<PVI>0 10</PVI><PVI>100 12</PVI><PVI>90 13</PVI>", false},
        {"<PVI>0 10</PVI><PVI>0 12</PVI>", false},
        {"<ParaCurve length='20'>0 10</ParaCurve><PVI>100 12</PVI>", false},
        {"<PVI>0 10</PVI>", false},
        {"<PVI>0 10 3</PVI><PVI>100 12</PVI>", false},
        {"<PVI>0</PVI><PVI>100 12</PVI>", false},
        {"<PVI>0 diez</PVI><PVI>100 12</PVI>", false},
        {"<PVI>0 10</PVI><ParaCurve>50 11</ParaCurve><PVI>100 10</PVI>", false},
        {"<PVI>0 10</PVI><ParaCurve length='INF'>50 11</ParaCurve><PVI>100 10</PVI>", false},
        {"<PVI>0 10</PVI><CircCurve>50 11</CircCurve><PVI>100 10</PVI>", false},
        {"<PVI>0 10</PVI><PVI>1e300 12</PVI>", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        const std::string xml = tmp / "perfil.xml", salida = tmp / "perfil.ras";
        // The cases share one output path, and the first ones do write it. Without this removal a
        // later refused case would read the old profile and lee would return a positive count.
        std::remove(salida.c_str());
        ASSERT_TRUE(pruebas::escribeTexto(
            xml, std::string("<LandXML><Alignments><Alignment name='A'><Profile><ProfAlign name='P'>") + c.contenido +
                     "</ProfAlign></Profile></Alignment></Alignments></LandXML>"));
        pruebas::Mensajes mensajes;
        EXPECT_EQ(landxml::convierteRasante("P", xml.c_str(), salida.c_str()), c.convierte ? 1 : 0) << mensajes.todos();
        // A successful conversion stays silent, even where a curve is dropped for lack of a grade
        // change; a refusal gives exactly one message.
        EXPECT_EQ(mensajes.textos().size(), c.convierte ? 0u : 1u);
        Rasante r;
        EXPECT_EQ(r.lee(salida) > 0, c.convierte);
    }
}

TEST_F(Importacion, DosRasantesConElMismoNombreNoSeConfunden) {
    const std::string xml = tmp / "dos.xml", salida = tmp / "dos.ras";
    // The same fragment goes under two alignments, so the profile name alone, which is all that
    // convierteRasante receives, can't decide between them. The call must refuse and report how
    // many it found.
    const std::string perfil = "<Profile><ProfAlign name='Rasante'><PVI>0 1</PVI><PVI>10 2</PVI></ProfAlign></Profile>";
    ASSERT_TRUE(pruebas::escribeTexto(xml, "<LandXML><Alignments><Alignment name='A'>" + perfil +
                                               "</Alignment><Alignment name='B'>" + perfil +
                                               "</Alignment></Alignments></LandXML>"));
    pruebas::Mensajes mensajes;
    EXPECT_EQ(landxml::convierteRasante("Rasante", xml.c_str(), salida.c_str()), 0);
    ASSERT_EQ(mensajes.textos().size(), 1u);
    EXPECT_NE(mensajes.textos()[0].find("2 rasantes"), std::string::npos);
}

TEST_F(Importacion, ListaDeSecciones) {
    const std::string lista = tmp / "lista";
    ASSERT_EQ(landxml::listaTransversales(datos("secciones.xml").c_str(), lista.c_str()), 1);
    // Each line is the alignment name, ": " and the surface name. A surface appears once per
    // alignment however many stations have it: "Calzada" of the main axis is listed once, though
    // the next test reads it at three stations.
    EXPECT_EQ(pruebas::leeTexto(lista), "Eje principal: Calzada\nEje principal: Explanada\nEje en S: Calzada\n");
}

// Each set gives one section per station that has the surface, sorted by
// station, with the points, elevations and codes as stated.
TEST_F(Importacion, SeccionesDeCadaConjunto) {
    const std::string xml = datos("secciones.xml"), salida = tmp / "importado.tra";
    pruebas::Mensajes mensajes;
    ASSERT_EQ(landxml::convierteTransversales("Eje principal", "Calzada", xml.c_str(), salida.c_str()), 1)
        << mensajes.todos();
    ListaTransversales secciones;
    ASSERT_TRUE(leeFicheroTransversales(salida, secciones));
    // This count also bounds k in the loop below, which indexes pks and cotas, both with three
    // entries.
    ASSERT_EQ(secciones.size(), 3u);
    const double pks[] = {1020, 1040, 1060}, cotas[] = {600.6, 601.2, 601.8};
    int k = 0;
    for (const Transversal& t : secciones) {
        EXPECT_EQ(t.getPK(), pks[k]);
        ASSERT_EQ(t.getNumPuntos(), 4);
        // dz is relative to the elevation at the axis, so one table serves the three stations: at
        // 1040 the point at 3.5 is expected at 601.2 - 0.07 = 601.13. That point has no code and
        // must come back with an empty one.
        const struct {
            double d, dz;
            const char* codigo;
        } puntos[] = {{-4.5, -0.09, "BERMA"}, {0, 0, "EJE"}, {3.5, -0.07, ""}, {4.5, -0.09, "BERMA"}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(t.getPunto(i).desplazamiento, puntos[i].d);
            EXPECT_NEAR(t.getPunto(i).cota, cotas[k] + puntos[i].dz, 1e-9);
            EXPECT_EQ(t.getPunto(i).codigo, puntos[i].codigo);
        }
        ++k;
    }

    ASSERT_EQ(landxml::convierteTransversales("Eje principal", "Explanada", xml.c_str(), salida.c_str()), 1);
    // Emptying the list first makes the next size count only the sections of the newly written
    // file.
    secciones.clear();
    ASSERT_TRUE(leeFicheroTransversales(salida, secciones));
    ASSERT_EQ(secciones.size(), 2u);  // the section at 1060 has no such surface
    EXPECT_EQ(secciones.front().getPK(), 1020.0);
    EXPECT_EQ(secciones.back().getPunto(1).desplazamiento, 5.0);

    ASSERT_EQ(landxml::convierteTransversales("Eje en S", "Calzada", xml.c_str(), salida.c_str()), 1);
    secciones.clear();
    ASSERT_TRUE(leeFicheroTransversales(salida, secciones));
    ASSERT_EQ(secciones.size(), 1u);
    EXPECT_EQ(secciones.front().getPK(), 10.0);
}

// The editors split a list line at its first ':'; an alignment whose name
// holds one still gets its own set, and names not in the file are refused.
TEST_F(Importacion, ConjuntosPorLaLineaDeLaLista) {
    const std::string xml = tmp / "dos.xml", salida = tmp / "s.tra", lista = tmp / "lista";
    const std::string seccion =
        "<CrossSects><CrossSect sta='5'><DesignCrossSectSurf name='Firme'><CrossSectPnt>-1 2</CrossSectPnt>"
        "</DesignCrossSectSurf></CrossSect></CrossSects>";
    ASSERT_TRUE(pruebas::escribeTexto(xml, "<LandXML><Alignments><Alignment name='Eje: 2'>" + seccion +
                                               "</Alignment><Alignment name='Eje'>" + seccion +
                                               "</Alignment></Alignments></LandXML>"));
    ASSERT_EQ(landxml::listaTransversales(xml.c_str(), lista.c_str()), 1);
    EXPECT_EQ(pruebas::leeTexto(lista), "Eje: 2: Firme\nEje: Firme\n");
    pruebas::Mensajes mensajes;
    // "Eje: 2: Firme" split gives "Eje" and "2: Firme".
    EXPECT_EQ(landxml::convierteTransversales("Eje", "2: Firme", xml.c_str(), salida.c_str()), 1) << mensajes.todos();
    EXPECT_EQ(landxml::convierteTransversales("Eje", "Firme", xml.c_str(), salida.c_str()), 1) << mensajes.todos();
    EXPECT_EQ(landxml::convierteTransversales("Eje", "Calzada", xml.c_str(), salida.c_str()), 0);
    EXPECT_EQ(landxml::convierteTransversales("Otro", "Firme", xml.c_str(), salida.c_str()), 0);
    EXPECT_EQ(landxml::convierteTransversales(nullptr, nullptr, xml.c_str(), salida.c_str()), 0);
    // One message for each of the three refusals, null names included, and none from the two
    // conversions before them.
    EXPECT_EQ(mensajes.textos().size(), 3u);
}

TEST_F(Importacion, SeccionesQueNoSeConvierten) {
    // Stations are compared as numbers, so '1' and '1.0' are the same one and count as a
    // duplicate. A surface without points isn't an error in itself in this table: the message
    // expected is that no section with points is left.
    const struct {
        const char* contenido;
        const char* mensaje;
    } casos[] = {
        {"<CrossSect><DesignCrossSectSurf name='F'><CrossSectPnt>0 1</CrossSectPnt></DesignCrossSectSurf></CrossSect>",
         "falta el atributo sta"},
        {"<CrossSect sta='x'><DesignCrossSectSurf name='F'><CrossSectPnt>0 1</CrossSectPnt></DesignCrossSectSurf>"
         "</CrossSect>",
         "no es un número"},
        {"<CrossSect sta='1'><DesignCrossSectSurf name='F'><CrossSectPnt>0</CrossSectPnt></DesignCrossSectSurf>"
         "</CrossSect>",
         "desplazamiento y una cota"},
        {"<CrossSect sta='1'><DesignCrossSectSurf name='F'><CrossSectPnt>0 INF</CrossSectPnt></DesignCrossSectSurf>"
         "</CrossSect>",
         "no es un número"},
        {"<CrossSect sta='1'><DesignCrossSectSurf name='F'><CrossSectPnt dataFormat='Slope Distance'>0.02 3"
         "</CrossSectPnt></DesignCrossSectSurf></CrossSect>",
         "no se pueden convertir"},
        {"<CrossSect sta='1'><DesignCrossSectSurf name='F'><CrossSectPnt>0 1</CrossSectPnt></DesignCrossSectSurf>"
         "</CrossSect><CrossSect sta='1.0'><DesignCrossSectSurf name='F'><CrossSectPnt>0 2</CrossSectPnt>"
         "</DesignCrossSectSurf></CrossSect>",
         "dos secciones"},
        {"<CrossSect sta='1'><DesignCrossSectSurf name='F'/></CrossSect>", "ninguna sección con puntos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        const std::string xml = tmp / "s.xml", salida = tmp / "s.tra";
        ASSERT_TRUE(pruebas::escribeTexto(xml, std::string("<LandXML><Alignments><Alignment name='A'><CrossSects>") +
                                                   c.contenido + "</CrossSects></Alignment></Alignments></LandXML>"));
        pruebas::Mensajes mensajes;
        EXPECT_EQ(landxml::convierteTransversales("A", "F", xml.c_str(), salida.c_str()), 0);
        // The ASSERT protects the access to textos()[0] on the next line, and requires that each
        // faulty input is reported once.
        ASSERT_EQ(mensajes.textos().size(), 1u);
        EXPECT_NE(mensajes.textos()[0].find(c.mensaje), std::string::npos) << mensajes.textos()[0];
        EXPECT_TRUE(pruebas::leeTexto(salida).empty());
    }
}

}  // namespace
