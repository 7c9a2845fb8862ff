// Malformed and hostile input: every case either converts correctly or
// answers 0 with one message and writes nothing; none may crash (the
// sanitizer build runs these too), and no entity ever makes the library
// read another file.

#include "converter/landxml/importacion.h"

#include "ayuda_landxml.h"
#include "platform/texto.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace {

// True for anything stat can reach, a folder as well as a file. A failed stat of whatever kind
// counts as absent, so a path inside a folder that does not exist gives false.
bool existe(const std::string& ruta) {
    struct stat st;
    return stat(ruta.c_str(), &st) == 0;
}

// A valid alignment: a straight of 100 m to the north, a curve of radius 100
// turning right through 100 gon, a straight of 50 m to the east.
std::string alineacion(const std::string& cuerpo, const std::string& unidades = "<Metric linearUnit='meter'/>",
                       const std::string& atributos = "name='A' staStart='0'") {
    // The root holds exactly one alignment, so the tests here convert index 0. The defaults give
    // metres, no direction unit and a start station of 0; a case overrides only the part it is
    // about.
    return "<?xml version='1.0'?>\n<LandXML version='1.2'><Units>" + unidades + "</Units><Alignments><Alignment " +
           atributos + "><CoordGeom>" + cuerpo + "</CoordGeom></Alignment></Alignments></LandXML>\n";
}

// Coordinates are written north first, then east: "100 0" is 100 m north. The checks on the
// converted axis use X east and Y north, so the pairs appear swapped there.
const std::string RECTA = "<Line><Start>0 0</Start><End>100 0</End></Line>";
// The centre lies 100 m east of the start and 100 m south of the end, so both radii measure 100
// and the arc is a quarter circle, 50 pi or about 157.08 m long.
const std::string CURVA =
    "<Curve rot='cw' radius='100'><Start>100 0</Start><Center>100 100</Center><End>200 100</End></Curve>";
const std::string RECTA_FINAL = "<Line><Start>200 100</Start><End>200 150</End></Line>";
// Built when the program starts, from the three strings above. They must stay defined before it,
// because strings at this level are initialised in the order they are written.
const std::string VALIDA = alineacion(RECTA + CURVA + RECTA_FINAL);

// Changes the first occurrence only: replacing "<Line>" alters the first straight and leaves the
// last one. A text that is not found fails the test, since the case would otherwise run on an
// unaltered document and prove nothing.
std::string sustituye(std::string texto, const std::string& de, const std::string& a) {
    const auto p = texto.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos)
        texto.replace(p, de.size(), a);
    return texto;
}

// The content is a function, not a string, so that each document is built inside the running test.
// Failures raised by sustituye then belong to that case, and the huge documents exist only while
// they are needed.
struct Caso {
    const char* que;
    std::function<std::string()> contenido;
    // True promises more than a return value of 1: the output must have the geometry of VALIDA. A
    // new converting case therefore has to be a variation of that same alignment.
    bool convierte;
    const char* mensaje = nullptr;  // part of the refusal's message, when it matters
};

// Opening and closing tags are gathered separately and joined, which gives well-formed nesting: 2
// levels give <Feature><Feature></Feature></Feature>. A reader that called itself once per level
// could exhaust the stack at the 100,000 levels used below.
std::string profundo(int niveles) {
    std::string abre, cierra;
    for (int i = 0; i < niveles; ++i) {
        abre += "<Feature>";
        cierra += "</Feature>";
    }
    // The nest sits between the straight and the curve, so the case also shows that reading goes
    // on correctly with the elements that follow it.
    return alineacion(RECTA + abre + cierra + CURVA + RECTA_FINAL);
}

// Refusals come first, then the conversions. The binary entry passes its length of 6 explicitly,
// because its first byte is zero and a plain C string would end there. The null default of the
// message leaves its wording unchecked.
const Caso CASOS[] = {
    {"vacío", [] { return std::string(); }, false},
    {"no es XML", [] { return std::string("P.K. 0 X 100 Y 200\n"); }, false},
    {"binario", [] { return std::string("\x00\x01\xff\xfe<\x00", 6); }, false},
    {"truncado", [] { return VALIDA.substr(0, VALIDA.size() / 2); }, false},
    {"raíz equivocada", [] { return sustituye(sustituye(VALIDA, "<LandXML", "<GML"), "</LandXML>", "</GML>"); }, false},
    {"sin alineaciones", [] { return std::string("<LandXML><Units/></LandXML>"); }, false},
    {"alineación sin nombre", [] { return sustituye(VALIDA, "name='A' ", ""); }, false},
    {"sin staStart", [] { return sustituye(VALIDA, " staStart='0'", ""); }, false},
    {"staStart no numérico", [] { return sustituye(VALIDA, "staStart='0'", "staStart='cero'"); }, false},
    {"sin CoordGeom", [] { return sustituye(sustituye(VALIDA, "<CoordGeom>", ""), "</CoordGeom>", ""); }, false},
    {"CoordGeom vacío", [] { return alineacion(""); }, false},
    {"recta sin End", [] { return sustituye(VALIDA, "<End>100 0</End>", ""); }, false},
    {"curva sin rot", [] { return sustituye(VALIDA, " rot='cw'", ""); }, false},
    {"curva con rot raro", [] { return sustituye(VALIDA, "rot='cw'", "rot='derecha'"); }, false},
    {"curva sin centro", [] { return sustituye(VALIDA, "<Center>100 100</Center>", ""); }, false},
    {"coordenadas no numéricas", [] { return sustituye(VALIDA, "<Start>0 0</Start>", "<Start>abc def</Start>"); },
     false},
    {"una sola coordenada", [] { return sustituye(VALIDA, "<Start>0 0</Start>", "<Start>0</Start>"); }, false},
    {"INF como coordenada", [] { return sustituye(VALIDA, "<Start>0 0</Start>", "<Start>INF 0</Start>"); }, false},
    {"NaN como coordenada", [] { return sustituye(VALIDA, "<Start>0 0</Start>", "<Start>NaN 0</Start>"); }, false},
    {"INF como radio de curva", [] { return sustituye(VALIDA, "radius='100'", "radius='INF'"); }, false},
    {"INF como longitud", [] { return sustituye(VALIDA, "<Line>", "<Line length='INF'>"); }, false},
    {"coordenadas enormes", [] { return alineacion("<Line><Start>1e300 0</Start><End>1e300 1e300</End></Line>"); },
     false},
    {"hexadecimal", [] { return sustituye(VALIDA, "<End>100 0</End>", "<End>0x64 0</End>"); }, false},
    {"unidad lineal desconocida", [] { return alineacion(RECTA, "<Metric linearUnit='furlong'/>"); }, false},
    // A curve by its PI needs its directions, in a unit the file does not name rightly.
    {"unidad de dirección desconocida",
     [] {
         // Only the unit's name is at fault. Read as turns, 0 and -0.25 are north and east; the
         // tangent length is 100 tan 45 = 100 m, so the curve would run from 100 0 to 200 100 and
         // fit both straights.
         return alineacion(RECTA + "<Curve rot='cw' radius='100' dirStart='0' dirEnd='-0.25'><PI>200 0</PI></Curve>" +
                               RECTA_FINAL,
                           "<Metric linearUnit='meter' directionUnit='turns'/>");
     },
     false, "directionUnit=\"turns\" del fichero no se conoce"},
    {"imperial sin unidad lineal", [] { return alineacion(RECTA, "<Imperial/>"); }, false},
    {"elemento Chain", [] { return alineacion(RECTA + "<Chain>1 2</Chain>"); }, false},
    {"clotoide cúbica",
     [] {
         return alineacion(
             "<Spiral rot='cw' spiType='cubic' length='20' radiusStart='INF' radiusEnd='100'>"
             "<Start>0 0</Start><End>20 1</End></Spiral>");
     },
     false},
    {"clotoide sin radio final",
     [] {
         return alineacion("<Spiral rot='cw' length='20' radiusStart='INF'><Start>0 0</Start><End>20 1</End></Spiral>");
     },
     false},
    {"clotoide sin longitud",
     [] {
         return alineacion(
             "<Spiral rot='cw' radiusStart='INF' radiusEnd='100'><Start>0 0</Start><End>20 1</End></Spiral>");
     },
     false},
    {"clotoide recta",
     [] {
         return alineacion(
             "<Spiral rot='cw' length='20' radiusStart='INF' radiusEnd='INF'><Start>0 0</Start>"
             "<End>20 0</End></Spiral>");
     },
     false},
    {"clotoide que no acaba en su punto",
     [] {
         // A clothoid from a straight to radius 100 over 20 m moves sideways by about L*L/6R =
         // 400/600 = 0.67 m. The end point written here is 5 m to the side.
         return alineacion(
             "<Spiral rot='cw' length='20' radiusStart='INF' radiusEnd='100'><Start>0 0</Start>"
             "<PI>10 0</PI><End>20 5</End></Spiral>");
     },
     false},
    {"clotoide que empieza en un radio que nada trae",
     [] {
         // The end point does fit a clothoid from radius 200 to 100: its sideways offset is about
         // 1 + 0.333 m, slightly less once the turning is counted. What has to be refused is the
         // start, because the straight before it has no radius of 200 to hand over.
         return alineacion(RECTA +
                           "<Spiral rot='cw' length='20' radiusStart='200' radiusEnd='100'><Start>100 0</Start>"
                           "<End>119.936735 1.331025</End></Spiral>");
     },
     false, "el elemento anterior no acaba con ese radio"},
    {"dirección que contradice las coordenadas", [] { return sustituye(VALIDA, "<Line>", "<Line dir='1.0'>"); }, false,
     "no concuerda con sus coordenadas"},
    {"longitud que contradice las coordenadas", [] { return sustituye(VALIDA, "<Line>", "<Line length='90'>"); },
     false},
    {"radio que contradice las coordenadas", [] { return sustituye(VALIDA, "radius='100'", "radius='120'"); }, false},
    {"final de curva fuera del círculo", [] { return sustituye(VALIDA, "<End>200 100</End>", "<End>200 101</End>"); },
     false},
    {"hueco entre elementos",
     [] { return sustituye(VALIDA, "<Start>200 100</Start><End>200 150", "<Start>200 101</Start><End>200 150"); },
     false},
    {"P.K. de elemento que no sigue de las longitudes",
     [] { return sustituye(VALIDA, "<Curve rot='cw'", "<Curve staStart='105' rot='cw'"); }, false,
     "no está donde lo ponen las longitudes"},
    {"punto por referencia inexistente", [] { return sustituye(VALIDA, "<Start>0 0</Start>", "<Start pntRef='P9'/>"); },
     false},
    {"entidad externa en un número",
     [] {
         // The text before <LandXML is cut off and written again, since an XML declaration is
         // allowed only at the very start and the DOCTYPE must come before the root. With the
         // entity's file left unread, the coordinate has no first number and the case is refused.
         return "<?xml version='1.0'?><!DOCTYPE LandXML [<!ENTITY x SYSTEM 'file:///etc/hostname'>]>" +
                sustituye(VALIDA.substr(VALIDA.find("<LandXML")), "<Start>0 0</Start>", "<Start>&x; 0</Start>");
     },
     false},

    // These convert, and correctly.
    // 90 degrees counter-clockwise from east, in a file that declares no direction unit.
    {"dirección en otra convención", [] { return sustituye(VALIDA, "<Line>", "<Line dir='90'>"); }, true},
    {"P.K. de elemento que sigue de las longitudes",
     [] { return sustituye(VALIDA, "<Curve rot='cw'", "<Curve staStart='100.0005' rot='cw'"); }, true},
    {"números con punto final", [] { return sustituye(VALIDA, "<End>100 0</End>", "<End>100. 0.</End>"); }, true},
    {"comentarios e instrucciones",
     [] { return sustituye(VALIDA, "<CoordGeom>", "<CoordGeom><!-- planta --><?proceso x?>"); }, true},
    {"entidad externa en el nombre",
     [] {
         // The same entity inside the name, which the geometry does not depend on, so the
         // conversion must succeed. The listings print names, so this is where the text of the
         // entity's file would show up.
         return "<?xml version='1.0'?><!DOCTYPE LandXML [<!ENTITY x SYSTEM 'file:///etc/hostname'>]>" +
                sustituye(VALIDA.substr(VALIDA.find("<LandXML")), "name='A'", "name='A&x;'");
     },
     true},
    {"mil millones de risas",
     [] {
         // Nine entities, b to j, each hold six references to the one before. Fully expanded, &j;
         // would be 6^9 = 10,077,696 copies of a six-letter word, over 60 million characters from
         // a few hundred bytes.
         std::string dtd = "<!DOCTYPE LandXML [<!ENTITY a 'jajaja'>";
         // c - 1 is an int, so it is cast back to char to give the previous letter. Starting at b
         // makes the chain end in a, the only entity with plain text.
         for (char c = 'b'; c <= 'j'; ++c)
             dtd += std::string("<!ENTITY ") + c + " '&" + char(c - 1) + ";&" + char(c - 1) + ";&" + char(c - 1) +
                    ";&" + char(c - 1) + ";&" + char(c - 1) + ";&" + char(c - 1) + ";'>";
         return "<?xml version='1.0'?>" + dtd + "]>" +
                sustituye(VALIDA.substr(VALIDA.find("<LandXML")), "name='A'", "name='&j;'");
     },
     true},
    {"anidamiento de 100.000 niveles", [] { return profundo(100000); }, true},
    {"UTF-16 con BOM",
     [] {
         // FF FE is the little-endian byte-order mark. The document is pure ASCII, so each
         // character becomes its own byte followed by a zero: '<' is written 3C 00. An accented
         // letter in the source text would break this shortcut.
         std::string r = "\xff\xfe";
         for (char c : sustituye(VALIDA, "<?xml version='1.0'?>", "<?xml version='1.0' encoding='UTF-16'?>")) {
             r += c;
             r += '\0';
         }
         return r;
     },
     true},
};

// GoogleTest builds a new fixture object for each case, so no case sees the output or the listings
// of another.
class Hostil : public ::testing::TestWithParam<Caso> {
protected:
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
};

// Refused and converted documents take different checks, then both go through the three listings.
// The converted ones are compared with fixed numbers, not with another conversion.
TEST_P(Hostil, ConvierteBienONoEscribeNada) {
    const Caso& c = GetParam();
    const std::string xml = tmp / "entrada.xml", salida = tmp / "salida.eje";
    ASSERT_TRUE(pruebas::escribeTexto(xml, c.contenido()));
    pruebas::Mensajes mensajes;
    const int r = landxml::convierteEje(0, xml.c_str(), salida.c_str(), "");
    if (!c.convierte) {
        EXPECT_EQ(r, 0);
        // Asserted, not merely expected, because the following lines read element 0.
        ASSERT_EQ(mensajes.textos().size(), 1u);
        EXPECT_FALSE(mensajes.textos()[0].empty());
        if (c.mensaje != nullptr) {
            EXPECT_NE(mensajes.textos()[0].find(c.mensaje), std::string::npos) << mensajes.textos()[0];
        }
        EXPECT_FALSE(existe(salida));
    } else {
        ASSERT_EQ(r, 1) << mensajes.todos();
        Eje eje;
        // An axis has one vertex more than it has elements: the start of each element, then the
        // end of the last. Three elements give 4.
        ASSERT_EQ(eje.lee(salida.c_str()), 4);
        // The corner points of the valid alignment (x east, y north).
        const double puntos[][2] = {{0, 0}, {0, 100}, {100, 200}, {150, 200}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(eje[i].X, puntos[i][0], 1e-6);
            EXPECT_NEAR(eje[i].Y, puntos[i][1], 1e-6);
        }
        // The curve starts at station 100 and is 100 * pi/2 long, so the final straight starts at
        // about 257.080. The tolerance also shows that a curve station written as 100.0005 is
        // accepted but not carried on: stations follow the lengths.
        EXPECT_NEAR(eje[2].PK, 100 + 50 * M_PI, 1e-9);
        // Positive because the curve turns right (cw).
        EXPECT_EQ(eje[1].radio, 100.0);
    }
    // The listings take the same file without harm: a list or nothing, and
    // never the contents of a file an entity names.
    std::string secreto = pruebas::leeTexto("/etc/hostname");
    // The newline at the end of the file is dropped, since a name could carry the text without it.
    // If nothing is left, the comparison below is skipped: searching for an empty string always
    // succeeds. The cast is needed because isspace is undefined for negative char values.
    while (!secreto.empty() && std::isspace(static_cast<unsigned char>(secreto.back())))
        secreto.pop_back();
    for (auto lista : {landxml::listaEjes, landxml::listaRasantes, landxml::listaTransversales}) {
        const std::string ruta = tmp / "lista";
        // The three listings share one path, so the previous one is deleted first. Otherwise a
        // listing that writes nothing would seem to have left a file.
        std::remove(ruta.c_str());
        if (lista(xml.c_str(), ruta.c_str()) == 0)
            EXPECT_FALSE(existe(ruta));
        else
            EXPECT_TRUE(secreto.empty() || pruebas::leeTexto(ruta).find(secreto) == std::string::npos);
    }
}

// GoogleTest accepts only unique names made of letters, digits and underscores, while the
// descriptions hold spaces and accents, so the name is made from the description and the index.
INSTANTIATE_TEST_SUITE_P(Tabla, Hostil, ::testing::ValuesIn(CASOS),
                         [](const auto& info) { return pruebas::nombreDeCaso(info.param.que, info.index); });

// Paths that are no LandXML file, and outputs that cannot be written.
TEST(HostilRutas, RutasQueNoSirven) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    const std::string xml = tmp / "bien.xml";
    ASSERT_TRUE(pruebas::escribeTexto(xml, VALIDA));
    // /dev/zero never ends, so reading it to the end would never return. The last entry names the
    // input as its own output; the comparison after the loop shows that the file survived.
    const struct {
        const char* que;
        std::string entrada, salida;
    } casos[] = {
        {"no existe", tmp / "no.xml", tmp / "s.eje"},
        {"carpeta", tmp.ruta(), tmp / "s.eje"},
        {"dispositivo", "/dev/zero", tmp / "s.eje"},
        {"sin entrada", "", tmp / "s.eje"},
        {"sin salida", xml, ""},
        {"carpeta de salida inexistente", xml, tmp / "no/s.eje"},
        {"salida sobre la entrada", xml, xml},
    };
    for (const auto& c : casos) {
        pruebas::Mensajes mensajes;
        EXPECT_EQ(landxml::convierteEje(0, c.entrada.c_str(), c.salida.c_str(), ""), 0) << c.que;
        EXPECT_EQ(mensajes.textos().size(), 1u) << c.que;
        EXPECT_FALSE(existe(tmp / "s.eje")) << c.que;
    }
    EXPECT_EQ(pruebas::leeTexto(xml), VALIDA);  // the input was never overwritten
    // One collector spans the four calls that follow, and each refusal must add exactly one
    // message, hence the 4 below. A call added here changes that count.
    pruebas::Mensajes mensajes;
    EXPECT_EQ(landxml::convierteEje(0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(landxml::listaEjes(nullptr, nullptr), 0);
    EXPECT_EQ(landxml::listaEjes(xml.c_str(), xml.c_str()), 0);
    EXPECT_EQ(landxml::convierteRasante(nullptr, xml.c_str(), (tmp / "r.ras").c_str()), 0);
    EXPECT_EQ(mensajes.textos().size(), 4u);
    EXPECT_EQ(pruebas::leeTexto(xml), VALIDA);
}

// Producers write the straight end of a spiral in several ways.
TEST(HostilRutas, RadioInfinitoDeClotoide) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    // Besides the spellings of infinity, a radius of 0 and a finite 1e12 must also be taken as a
    // straight end. INF is valid here, whereas the table above refuses it as the radius of a
    // circular curve.
    for (const char* infinito : {"INF", "inf", "+INF", "Infinity", "1.#INF", "1.#INF00", "0", "1e12"}) {
        SCOPED_TRACE(infinito);
        // A straight to the north, then a clothoid to a radius of 100 m over 20 m, turning right.
        const std::string xml = tmp / "c.xml", salida = tmp / "c.eje";
        // The points come from the clothoid itself. With an end angle of 0.1 rad it advances 20(1
        // - 0.01/10) = 19.980 m and moves sideways 400/600(1 - 0.01/14) = 0.6662 m; the PI is
        // where the end tangent meets the first straight, 13.340 m along.
        ASSERT_TRUE(
            pruebas::escribeTexto(xml, alineacion(RECTA + "<Spiral rot='cw' length='20' radiusStart='" + infinito +
                                                  "' radiusEnd='100'><Start>100 0</Start><PI>113.340324 0</PI>"
                                                  "<End>119.980009 0.666191</End></Spiral>")));
        pruebas::Mensajes mensajes;
        ASSERT_EQ(landxml::convierteEje(0, xml.c_str(), salida.c_str(), ""), 1) << mensajes.todos();
        Eje eje;
        ASSERT_EQ(eje.lee(salida.c_str()), 3);
        // Vertex 1 is where the clothoid starts and carries its data: the final radius and the
        // parameter sqrt(R L) = sqrt(100 * 20), about 44.72. Azimuths are in gon, so the final 0.1
        // rad reads 6.366.
        EXPECT_EQ(eje[1].tipo, 2);
        EXPECT_NEAR(eje[1].radio, 100.0, 1e-9);
        EXPECT_NEAR(eje[1].parametro, std::sqrt(2000.0), 1e-9);
        EXPECT_NEAR(eje[1].azimut, 0.0, 1e-9);
        EXPECT_NEAR(eje[2].azimut, 0.1 * 200.0 / M_PI, 1e-6);  // turned by L/2R = 0.1 rad
    }
}

// Many sections with a surface name each: the listing stays linear.
TEST(HostilRutas, TreintaMilSuperficies) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    std::string secciones;
    // All the names differ, so each section adds a line to the listing. Comparing every name with
    // all those before it would take some 450 million comparisons.
    for (int i = 0; i < 30000; ++i)
        secciones += plataforma::formatea(
            "<CrossSect sta='%d'><DesignCrossSectSurf name='S%d'><CrossSectPnt>0 1"
            "</CrossSectPnt></DesignCrossSectSurf></CrossSect>",
            i, i);
    const std::string xml = tmp / "s.xml", lista = tmp / "lista";
    ASSERT_TRUE(pruebas::escribeTexto(xml, "<LandXML><Alignments><Alignment name='A'><CrossSects>" + secciones +
                                               "</CrossSects></Alignment></Alignments></LandXML>"));
    ASSERT_EQ(landxml::listaTransversales(xml.c_str(), lista.c_str()), 1);
    const std::string texto = pruebas::leeTexto(lista);
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 30000);
    // Guards the next line: with fewer than 10 characters the unsigned subtraction would wrap
    // round and substr would throw. "A: S29999" and its newline are exactly 10.
    ASSERT_GE(texto.size(), 10u);
    EXPECT_EQ(texto.substr(texto.size() - 10), "A: S29999\n");
}

// A failed conversion leaves an earlier output file as it was.
TEST(HostilRutas, UnFalloNoTocaLaSalidaAnterior) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    const std::string xml = tmp / "malo.xml", salida = tmp / "bueno.eje";
    ASSERT_TRUE(pruebas::escribeTexto(salida, "contenido anterior\n"));
    // The same defect as the "curva sin rot" case, so the refusal is certain and the output file
    // is the only question. It holds only if the output is not truncated before the conversion is
    // known to succeed.
    ASSERT_TRUE(pruebas::escribeTexto(xml, sustituye(VALIDA, " rot='cw'", "")));
    pruebas::Mensajes mensajes;
    EXPECT_EQ(landxml::convierteEje(0, xml.c_str(), salida.c_str(), ""), 0);
    EXPECT_EQ(pruebas::leeTexto(salida), "contenido anterior\n");
}

// A huge alignment of 100,000 elements converts whole and exactly.
TEST(HostilRutas, AlineacionDeCienMilElementos) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    // A zigzag of straights 10 m long: north, east, north, east...
    std::string cuerpo;
    // The end of each straight becomes the start of the next, so consecutive elements share
    // exactly the same text and leave no gap. Multiples of 10 are exact in a double and in three
    // decimals.
    double x = 0, y = 0;
    for (int i = 0; i < 100000; ++i) {
        // Even steps go north and odd ones east: (0,0), (0,10), (10,10) and so on. Half of the
        // 100,000 steps go each way, which gives the 500,000 m checked in both X and Y.
        const double x2 = i % 2 ? x + 10 : x, y2 = i % 2 ? y : y + 10;
        cuerpo += plataforma::formatea("<Line><Start>%.3f %.3f</Start><End>%.3f %.3f</End></Line>\n", y, x, y2, x2);
        x = x2;
        y = y2;
    }
    const std::string xml = tmp / "grande.xml", salida = tmp / "grande.eje";
    ASSERT_TRUE(pruebas::escribeTexto(xml, alineacion(cuerpo)));
    pruebas::Mensajes mensajes;
    ASSERT_EQ(landxml::convierteEje(0, xml.c_str(), salida.c_str(), ""), 1) << mensajes.todos();
    Eje eje;
    ASSERT_EQ(eje.lee(salida.c_str()), 100001);
    EXPECT_NEAR(eje.getPKFinal(), 1e6, 1e-6);
    // The axis reader recomputes each start point from the one before with
    // its rounded gon constant: over 1,000 km that drifts a tenth of a millimetre.
    EXPECT_NEAR(eje[100000].X, 500000.0, 0.001);
    EXPECT_NEAR(eje[100000].Y, 500000.0, 0.001);
    // The last element has the odd index 99999, so it heads east, 100 gon.
    EXPECT_NEAR(eje[99999].azimut, 100.0, 1e-9);
}

}  // namespace
