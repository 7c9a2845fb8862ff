/*
 * Checks the DXF writer in three ways: its bytes against a golden file, its content as ezdxf reads
 * it back, and its conduct on misuse and failure. A normal drawing defines layers with a colour,
 * opens the section with inicioEntidades, selects a layer by name, draws, then calls finEntidades
 * and cierra. Most cases are tables of Dibujo functions, run on a fresh writer in a temporary
 * folder. Calls out of order throw a const char* message, while bad values and a file that cannot
 * be created are remembered and make cierra answer false.
 */
#include "appbase/exporta_dxf.h"
#include "dxf_prueba.h"
#include "platform/ficheros.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Dibujo = std::function<void(ExportaDXF&)>;

// Writes a drawing with the layers "Eje 1.0" (3) and "Rojo" (1) and answers the bytes.
std::string escribe(const Dibujo& entidades) {
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "d.dxf";
    {
        // The block ends the writer's life before the file is read, while the folder outlives
        // both.
        ExportaDXF dxf(ruta.c_str());
        dxf.setCapa("Eje 1.0", 3);
        // An RGBA colour is turned into the nearest palette index, here pure red, 1. Layers have
        // to be defined before inicioEntidades, since a later definition throws.
        dxf.setCapa(std::string("Rojo"), ColorRGBA(250, 5, 5));
        dxf.inicioEntidades();
        entidades(dxf);
        // The section must be closed before cierra, which throws on an open one. A drawing that
        // closes the section itself has to open another for this call to end.
        dxf.finEntidades();
        EXPECT_TRUE(dxf.cierra());
    }
    return pruebas::leeTexto(ruta);
}

// The order and arguments of these calls fix the bytes of the golden file entidades.dxf, so a
// change here needs the same change there.
void todasLasEntidades(ExportaDXF& dxf) {
    // The layer was defined as "Eje 1.0". It can be selected by its cleaned name, as here, or by
    // another spelling that cleans to the same one, such as "Eje.1 0" further down.
    dxf.setCapa("Eje_1_0");
    dxf.punto(1.5, -2.25, ExportaDXF::POR_CAPA);
    // Overloads differ by argument count: three arguments are x, y and colour, four add z before
    // the colour. linea works alike with five or seven.
    dxf.punto(1, 2, 3, 5);
    dxf.setCapa("Rojo");
    dxf.linea(0, 0, 10, 5, ExportaDXF::POR_CAPA);
    dxf.linea(0, 0, 1, 10, 5, 2, 2);
    dxf.setCapa("Eje 1.0");
    dxf.circulo(100, 200, 1234.5678, ExportaDXF::POR_CAPA);
    dxf.inicioPolilinea(ExportaDXF::CERRADA, ExportaDXF::POR_CAPA);
    dxf.verticePolilinea(0, 0, 0);
    dxf.verticePolilinea(10, 0, 1);
    dxf.finPolilinea();
    dxf.setCapa("Rojo");
    // A packed colour is wrapped in ColorRGBA so that it goes through the palette search. Passed
    // as a plain integer it would be taken for an index and refused.
    dxf.inicioPolilinea(ExportaDXF::TRES_D, ColorRGBA(0xFF0000FFu));
    dxf.verticePolilinea3D(1, 2, 3);
    dxf.finPolilinea();
    dxf.setCapa("Eje.1 0");
    // The arguments after the text are x, y, z, height, angle in degrees and alignment (0 left, 1
    // centred, 2 right).
    dxf.texto("A\nB", 10, 20, 0, 2.5, 0, 0);
    dxf.setCapa("Rojo");
    dxf.texto("Centro", 5, 5, 1, 1, 90, 1);
}

TEST(ExportaDXF, EveryEntityKindMatchesTheGoldenFile) {
    // The golden file is compared byte by byte and needs no Python, so this test covers the format
    // even where ezdxf is not installed.
    const std::string dorado = pruebas::leeTexto(std::string(QUORVEL_TEST_DATA) + "/entidades.dxf");
    EXPECT_EQ(escribe(todasLasEntidades), dorado);
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    // Without this check a machine that lacks the locale would repeat the first comparison and
    // pass without testing the decimal comma.
    ASSERT_TRUE(es.disponible());
    EXPECT_EQ(escribe(todasLasEntidades), dorado) << "numbers keep '.' under a Spanish locale";
}

// One file per entity kind, read back by an independent DXF reader.
struct CasoLectura {
    // Serves both as the name of the DXF file and as the label in failure messages.
    const char* nombre;
    Dibujo dibujo;
    const char* entidades;  // ezdxf's reading, after the version and layers
};

const CasoLectura casosLectura[] = {
    {"point",
     [](ExportaDXF& d) {
         d.setCapa("Rojo");
         d.punto(1.5, -2.25, ExportaDXF::POR_CAPA);
         d.punto(1, 2, 3, 5);
     },
     "POINT Rojo 256 1.5000,-2.2500,0.0000\nPOINT Rojo 5 1.0000,2.0000,3.0000\n"},
    {"line",
     [](ExportaDXF& d) {
         d.setCapa("Eje_1_0");
         d.linea(0, 0, 10, 5, 4);
         d.linea(0, 0, 1, 10, 5, 2, ExportaDXF::POR_CAPA);
     },
     "LINE Eje_1_0 4 0.0000,0.0000,0.0000 10.0000,5.0000,0.0000\n"
     "LINE Eje_1_0 256 0.0000,0.0000,1.0000 10.0000,5.0000,2.0000\n"},
    {"circle",
     [](ExportaDXF& d) {
         d.setCapa("Rojo");
         // The reader prints the radius with %g, which keeps six significant digits: 1234.5678
         // reads back as 1234.57.
         d.circulo(100, 200, 1234.5678, ExportaDXF::POR_CAPA);
     },
     "CIRCLE Rojo 256 100.0000,200.0000 1234.57\n"},
    {"polyline2d",
     [](ExportaDXF& d) {
         d.setCapa("Rojo");
         // The colour can be given as an index, as here, or as a ColorRGBA, as in the 3D case
         // below. CERRADA reads back as flags=1.
         d.inicioPolilinea(ExportaDXF::CERRADA, 3);
         d.verticePolilinea(0, 0, 0);
         // The third argument is the bulge, kept per vertex: 1 is a half circle to the next
         // vertex, and a negative value bends the other way.
         d.verticePolilinea(10, 0, 1);
         d.verticePolilinea(10, 10, -0.5);
         d.finPolilinea();
     },
     "POLYLINE Rojo 3 flags=1 0.0000,0.0000/0/0 10.0000,0.0000/1/0 10.0000,10.0000/-0.5/0\n"},
    {"polyline3d",
     [](ExportaDXF& d) {
         d.setCapa("Rojo");
         // White is held by palette entries 7 and 255; the search answers the first, so the entity
         // reads back with colour 7.
         d.inicioPolilinea(ExportaDXF::TRES_D, ColorRGBA(255, 255, 255));
         d.verticePolilinea3D(1, 2, 3);
         d.verticePolilinea3D(4, 5, 6);
         d.finPolilinea();
     },
     "POLYLINE Rojo 7 flags=8 1.0000,2.0000,3.0000/32 4.0000,5.0000,6.0000/32\n"},
    {"text",
     [](ExportaDXF& d) {
         d.setCapa("Eje 1.0");
         // The given point belongs to the last line: B stands at y = 20 and A one height above it,
         // at 20 + 2.5 = 22.5.
         d.texto("A\nB", 10, 20, 0, 2.5, 0, 0);
         d.texto("Centrado", 5, 5, 1, 1.5, 0, 1);
         // Characters outside ASCII have to survive the round trip; the reader passes the text
         // through decode_dxf_unicode before printing it.
         d.texto("Año 中", 0, 0, 0, 1, 30, 2);
     },
     "TEXT Eje_1_0 256 10.0000,22.5000,0.0000 h=2.5 ang=0 halign=0 'A'\n"
     "TEXT Eje_1_0 256 10.0000,20.0000,0.0000 h=2.5 ang=0 halign=0 'B'\n"
     // A centred or right-aligned text stands on the point it was given.
     "TEXT Eje_1_0 256 5.0000,5.0000,1.0000 h=1.5 ang=0 halign=1 al=5.0000,5.0000,1.0000 'Centrado'\n"
     "TEXT Eje_1_0 256 0.0000,0.0000,0.0000 h=1 ang=30 halign=2 al=0.0000,0.0000,0.0000 'Año 中'\n"},
};

TEST(ExportaDXF, EachEntityKindReadsBackWithEzdxf) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"),
                                 "python3-ezdxf is missing: the DXF files are not read back");
    for (const auto& c : casosLectura) {
        // Each case gets its own folder and writer, so no layer selection or leftover file passes
        // from one case to the next.
        pruebas::CarpetaTemporal carpeta;
        const std::string ruta = carpeta / (std::string(c.nombre) + ".dxf");
        {
            ExportaDXF dxf(ruta.c_str());
            dxf.setCapa("Eje 1.0", 3);
            dxf.setCapa(std::string("Rojo"), ColorRGBA(250, 5, 5));
            dxf.inicioEntidades();
            c.dibujo(dxf);
            dxf.finEntidades();
            // ASSERT leaves the whole test at the first case that fails to close, as there would
            // be no finished file to read back.
            ASSERT_TRUE(dxf.cierra()) << c.nombre;
        }
        std::string salida;
        ASSERT_TRUE(pruebas::vuelcaDxf(ruta, salida)) << c.nombre << "\n" << salida;
        // Both layers are listed in every case, whether or not it draws on them, because the table
        // is made from the definitions and not from the entities.
        EXPECT_EQ(salida, std::string("AC1009\nLAYER 0 7\nLAYER Eje_1_0 3\nLAYER Rojo 1\n") + c.entidades) << c.nombre;
    }
}

TEST(ExportaDXF, MultiLineTextsStackUpwardsAlongTheAngle) {
    // Four lines (the last one empty) at 90 degrees: the first line stands
    // three heights away along the text's upward direction (-sin a, cos a),
    // with the angle taken as degrees * 3.1415 / 180; the empty last line
    // would stand on the point.
    const std::string texto = escribe([](ExportaDXF& d) {
        d.setCapa("Rojo");
        // Mixes CR LF and LF endings and ends with a line break, so that the text splits into
        // "uno", "dos", "tres" and an empty fourth line.
        d.texto("uno\r\ndos\ntres\n", 0, 0, 0, 2, 90, 0);
    });
    // The writer's own short value of pi is repeated here because the comparison is on printed
    // digits. With it cos a is about 0.0000463 and not 0, so the first line's y prints as
    // 0.000278.
    const double a = 90 * 3.1415 / 180;
    // "uno" is three lines above the last, at height 2: x = -3 x 2 x sin a prints as -6.000000 and
    // y is 3 x 2 x cos a. Codes 10 and 20 hold x and y.
    const std::string primera = " 10\n" + plataforma::formatea("%lf", -3 * 2 * std::sin(a)) + "\n 20\n" +
                                plataforma::formatea("%lf", 3 * 2 * std::cos(a)) + "\n";
    EXPECT_NE(texto.find(primera + " 30\n0.000000\n 40\n2.000000\n 72\n0\n 50\n90.000000\n  1\nuno\n"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("  1\ndos\n"), std::string::npos);
    // "tres" stands one height, not zero, from the point, at x = -2: the empty last line takes up
    // its place although it writes nothing.
    EXPECT_NE(texto.find(" 10\n-2.000000\n 20\n" + plataforma::formatea("%lf", 2 * std::cos(a)) +
                         "\n 30\n0.000000\n 40\n2.000000\n 72\n0\n 50\n90.000000\n  1\ntres\n"),
              std::string::npos);
    EXPECT_EQ(texto.find("\r"), std::string::npos) << "a CR in a text must not reach the file";
    size_t textos = 0;
    // Moving on by one character after each hit is enough to count the entities, since neither the
    // layer names nor the lines of the text contain "TEXT".
    for (size_t p = texto.find("TEXT"); p != std::string::npos; p = texto.find("TEXT", p + 1))
        ++textos;
    EXPECT_EQ(textos, 3u) << "the empty last line writes nothing";
}

// Read back by ezdxf: whatever the angle and the alignment, the last line
// stands on the point and each line lies one height above the next along the
// text's upward direction, so the lines read in their order.
TEST(ExportaDXF, TextLinesKeepTheirOrderAtEveryAngle) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"),
                                 "python3-ezdxf is missing: the DXF files are not read back");
    const double x = 100, y = 200, h = 2;
    // Eight angles by three alignments make 24 drawings. The angles cover all four quadrants,
    // where the sine and cosine change sign.
    for (const double angulo : {0.0, 30.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0}) {
        for (const int alineacion : {0, 1, 2}) {
            SCOPED_TRACE(plataforma::formatea("%g grados, alineación %d", angulo, alineacion));
            pruebas::CarpetaTemporal carpeta;
            const std::string ruta = carpeta / "t.dxf";
            {
                ExportaDXF dxf(ruta.c_str());
                dxf.setCapa("T", 1);
                dxf.inicioEntidades();
                dxf.setCapa("T");
                dxf.texto("uno\ndos\ntres", x, y, 0, h, angulo, alineacion);
                dxf.finEntidades();
                ASSERT_TRUE(dxf.cierra());
            }
            std::string salida;
            ASSERT_TRUE(pruebas::vuelcaDxf(ruta, salida)) << salida;
            // Both lists are filled in file order, so position i in one belongs to position i in
            // the other.
            std::vector<std::array<double, 2>> puntos;
            std::vector<std::string> textos;
            size_t p = 0;
            while ((p = salida.find("TEXT ", p)) != std::string::npos) {
                const std::string linea = salida.substr(p, salida.find('\n', p) - p);
                // Steps over the word just found; otherwise the next search would find the same
                // entity again and the loop would not end.
                p += 5;
                double ix, iy, iz;
                // The pattern also demands layer T and colour 256, since texto takes no colour and
                // so writes its lines by layer.
                ASSERT_EQ(std::sscanf(linea.c_str(), "TEXT T 256 %lf,%lf,%lf", &ix, &iy, &iz), 3) << linea;
                const size_t al = linea.find(" al=");
                // Left-aligned text is placed by its insertion point alone; for the other
                // alignments DXF uses a second point, which the reader prints after " al=".
                if (alineacion != 0) {
                    ASSERT_NE(al, std::string::npos) << linea;
                    double ax, ay, az;
                    ASSERT_EQ(std::sscanf(linea.c_str() + al, " al=%lf,%lf,%lf", &ax, &ay, &az), 3) << linea;
                    EXPECT_NEAR(ax, ix, 1e-4) << "an aligned text stands on its alignment point";
                    EXPECT_NEAR(ay, iy, 1e-4);
                }
                puntos.push_back({ix, iy});
                // The text is the last item of the printed line. Cutting at the last space works
                // because none of the three words has a space; the quotes come from Python's repr.
                textos.push_back(linea.substr(linea.rfind(' ') + 1));
            }
            ASSERT_EQ(textos, (std::vector<std::string>{"'uno'", "'dos'", "'tres'"}));
            // Index 2 is the last line, which must stand on the given point at any angle. The
            // tolerance matches the four decimals the reader prints.
            EXPECT_NEAR(puntos[2][0], x, 1e-4);
            EXPECT_NEAR(puntos[2][1], y, 1e-4);
            // Uses the full pi where the writer uses 3.1415. At 315 degrees that is a difference
            // of about 0.00016 radians, or 0.0003 over a height of 2, hence the wider tolerance of
            // 1e-3 below.
            const double a = angulo * M_PI / 180.0;
            for (int i = 0; i < 2; ++i) {
                // The step from a line to the one above it is (-h sin a, h cos a): (0, 2) at 0
                // degrees, (-2, 0) at 90 and (0, -2) at 180, where the upside-down text runs up
                // the page.
                EXPECT_NEAR(puntos[i][0] - puntos[i + 1][0], -h * std::sin(a), 1e-3) << i;
                EXPECT_NEAR(puntos[i][1] - puntos[i + 1][1], h * std::cos(a), 1e-3) << i;
            }
        }
    }
}

TEST(ExportaDXF, LayersAreCleanedAndKeepTheirFirstColour) {
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "capas.dxf";
    {
        ExportaDXF dxf(ruta.c_str());
        dxf.setCapa("Eje 1.0", 3);
        dxf.setCapa("Eje_1_0", 5);  // the same layer: the first colour stays
        dxf.setCapa("0", 1);        // the writer's own layer "0" keeps 7
        // CR and LF become one underscore each, giving "Mala__capa". DXF is read line by line, so
        // a break inside a name would shift all that follows.
        dxf.setCapa("Mala\r\ncapa", 2);
        dxf.setCapa(std::string("Negra"), ColorRGBA(0, 0, 0, 255));
        dxf.setCapa(std::string("Blanca"), ColorRGBA(255, 255, 255, 255));
        dxf.setCapa(std::string("Alineación"), ColorRGBA(0, 0, 255, 0));  // alpha ignored
        // Answers for the cleaned names, under which the layers are kept.
        EXPECT_TRUE(dxf.existeCapa("Eje_1_0"));
        EXPECT_TRUE(dxf.existeCapa("Mala__capa"));
        EXPECT_FALSE(dxf.existeCapa("eje_1_0")) << "names compare with their case";
        dxf.setCapa("Eje 1.0");
        dxf.inicioEntidades();
        dxf.punto(0, 0, ExportaDXF::POR_CAPA);
        dxf.finEntidades();
        ASSERT_TRUE(dxf.cierra());
    }
    // These checks need no reader, so they stand before the requirement for ezdxf.
    EXPECT_EQ(limpiaNombreCapa("Eje 1.0"), "Eje_1_0");
    EXPECT_EQ(limpiaNombreCapa("a\rb\nc"), "a_b_c");
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"),
                                 "python3-ezdxf is missing: the layer table is not read back");
    std::string salida;
    ASSERT_TRUE(pruebas::vuelcaDxf(ruta, salida)) << salida;
    EXPECT_EQ(salida,
              "AC1009\nLAYER 0 7\nLAYER Eje_1_0 3\nLAYER Mala__capa 2\nLAYER Negra 0\n"
              "LAYER Blanca 7\nLAYER Alineación 5\nPOINT Eje_1_0 256 0.0000,0.0000,0.0000\n");
}

TEST(ExportaDXF, NearestColourIndex) {
    // Exact palette colours come back as their first entry: red is 1 although 10 holds it too.
    // Others go to the nearest: grey 60 is 5 away from entry 8 (65) and 9 away from entry 250
    // (51), so it gives 8.
    struct Caso {
        uint8_t r, g, b;
        int indice;
    } casos[] = {
        {0, 0, 0, 0},         {255, 255, 255, 7},   {255, 0, 0, 1},    {250, 5, 5, 1},    {255, 255, 0, 2},
        {0, 255, 0, 3},       {0, 255, 255, 4},     {0, 0, 255, 5},    {255, 0, 255, 6},  {65, 65, 65, 8},
        {128, 128, 128, 9},   {255, 170, 170, 11},  {51, 51, 51, 250}, {80, 80, 80, 251}, {105, 105, 105, 252},
        {130, 130, 130, 253}, {190, 190, 190, 254}, {60, 60, 60, 8},
    };
    // The components are cast to int for the message because a uint8_t would be streamed as a
    // character.
    for (const auto& c : casos)
        EXPECT_EQ(indiceColorACI(c.r, c.g, c.b), c.indice) << int(c.r) << "," << int(c.g) << "," << int(c.b);

    // The rows of the palette that identify it.
    struct Fila {
        int indice;
        // Packed as red, green, blue and alpha from the highest byte down; the palette entries are
        // opaque, so the last byte is FF.
        uint32_t color;
    } filas[] = {{0, 0x000000FF},
                 {1, 0xFF0000FF},
                 {2, 0xFFFF00FF},
                 {3, 0x00FF00FF},
                 {4, 0x00FFFFFF},
                 {5, 0x0000FFFF},
                 {6, 0xFF00FFFF},
                 {7, 0xFFFFFFFF},
                 {8, 0x414141FF},
                 {9, 0x808080FF},
                 {10, 0xFF0000FF},
                 {11, 0xFFAAAAFF},
                 {250, 0x333333FF},
                 {251, 0x505050FF},
                 {252, 0x696969FF},
                 {253, 0x828282FF},
                 {254, 0xBEBEBEFF},
                 {255, 0xFFFFFFFF},
                 // hues: full and pale at each brightness, as published
                 {12, 0xBD0000FF},
                 {13, 0xBD7E7EFF},
                 {19, 0x4F3535FF},
                 {20, 0xFF3F00FF},
                 {21, 0xFFBFAAFF},
                 {22, 0xBD2E00FF},
                 {24, 0x811F00FF},
                 {26, 0x681900FF},
                 {41, 0xFFEAAAFF},
                 {60, 0xBFFF00FF},
                 {90, 0x00FF00FF},
                 {130, 0x00FFFFFF},
                 {170, 0x0000FFFF},
                 {210, 0xFF00FFFF},
                 {249, 0x4F353BFF}};
    for (const auto& f : filas)
        EXPECT_EQ(colorACI(f.indice).getValor(), f.color) << f.indice;

    // Every entry is found again, as the first entry holding its colour.
    for (int i = 0; i < 256; ++i) {
        const ColorRGBA c = colorACI(i);
        int primero = 0;
        // The loop stops at i at the latest, because that entry holds the colour itself. For i =
        // 10 it stops at 1, and for i = 255 at 7.
        while (colorACI(primero).getValor() != c.getValor())
            ++primero;
        EXPECT_EQ(indiceColorACI(c), primero) << i;
    }
}

// --- misuse ---------------------------------------------------------------------

struct CasoMalUso {
    const char* nombre;
    Dibujo llamadas;
    // The exact text thrown. Callers see these messages, so rewording one in the writer has to be
    // matched here.
    const char* mensaje;
};

// Brings the writer to the point where entities are accepted. Without the selection at the end, a
// case would fail for want of a layer and not for the misuse it is about.
void preparado(ExportaDXF& d) {
    d.setCapa("Rojo", 1);
    d.inicioEntidades();
    d.setCapa("Rojo");
}

const CasoMalUso casosMalUso[] = {
    {"define after header",
     [](ExportaDXF& d) {
         d.inicioEntidades();
         d.setCapa("Nueva", 1);
     },
     "Cabecera escrita en ExportaDXF::setCapa"},
    {"select unknown", [](ExportaDXF& d) { d.setCapa("Nada"); }, "La capa no existe en ExportaDXF::setCapa"},
    {"two sections open",
     [](ExportaDXF& d) {
         d.inicioEntidades();
         d.inicioEntidades();
     },
     "Solo puede haber una seccion entidades en ExportaDXF::inicioEntidades"},
    {"end without start", [](ExportaDXF& d) { d.finEntidades(); },
     "Fin entidades sin inicio en ExportaDXF::finEntidades"},
    {"point in polyline",
     [](ExportaDXF& d) {
         preparado(d);
         // Flags 0 start an open 2D polyline. Until finPolilinea it accepts vertices only, so the
         // entity that follows has to throw.
         d.inicioPolilinea(0, 1);
         d.punto(0, 0, 1);
     },
     "Polilinea sin terminar en ExportaDXF::punto"},
    {"3D point in polyline",
     [](ExportaDXF& d) {
         preparado(d);
         d.inicioPolilinea(0, 1);
         d.punto(0, 0, 0, 1);
     },
     "Polilinea sin terminar en ExportaDXF::punto"},
    {"circle in polyline",
     [](ExportaDXF& d) {
         preparado(d);
         d.inicioPolilinea(0, 1);
         d.circulo(0, 0, 1, 1);
     },
     "Polilinea sin terminar en ExportaDXF::circulo"},
    {"line in polyline",
     [](ExportaDXF& d) {
         preparado(d);
         d.inicioPolilinea(0, 1);
         d.linea(0, 0, 1, 1, 1);
     },
     "Polilinea sin terminar en ExportaDXF::linea"},
    {"polyline in polyline",
     [](ExportaDXF& d) {
         preparado(d);
         d.inicioPolilinea(0, 1);
         d.inicioPolilinea(0, 1);
     },
     "Polilinea sin terminar en ExportaDXF::inicioPolilinea"},
    {"text in polyline",
     [](ExportaDXF& d) {
         preparado(d);
         d.inicioPolilinea(0, 1);
         d.texto("x", 0, 0, 0, 1, 0, 0);
     },
     "Polilinea sin terminar en ExportaDXF::texto"},
    {"vertex without polyline",
     [](ExportaDXF& d) {
         preparado(d);
         d.verticePolilinea(0, 0, 0);
     },
     "Polilinea sin crear en ExportaDXF::verticePolilinea"},
    {"3D vertex without polyline",
     [](ExportaDXF& d) {
         preparado(d);
         d.verticePolilinea3D(0, 0, 0);
     },
     "Polilinea sin crear en ExportaDXF::verticePolilinea"},
    {"2D vertex in 3D",
     [](ExportaDXF& d) {
         preparado(d);
         // The flags given at the start decide which vertex call is valid: TRES_D asks for
         // verticePolilinea3D, and its absence, as with CERRADA alone, for verticePolilinea.
         d.inicioPolilinea(ExportaDXF::TRES_D, 1);
         d.verticePolilinea(0, 0, 0);
     },
     "Polilinea no creada como polilinea2D en ExportaDXF::verticePolilinea(x, y)"},
    {"3D vertex in 2D",
     [](ExportaDXF& d) {
         preparado(d);
         d.inicioPolilinea(ExportaDXF::CERRADA, 1);
         d.verticePolilinea3D(0, 0, 0);
     },
     "Polilinea no creada como polilinea3D en ExportaDXF::verticePolilinea(x, y, z)"},
    {"end without polyline",
     [](ExportaDXF& d) {
         preparado(d);
         d.finPolilinea();
     },
     "Polilinea sin crear en ExportaDXF::finPolilinea"},
    {"entity without layer",
     [](ExportaDXF& d) {
         // A section may be opened with no layer selected; the first entity is what gets refused.
         d.inicioEntidades();
         d.linea(0, 0, 1, 1, 1);
     },
     "No se ha especificado en que capa se dibuja"},
    {"polyline without layer",
     [](ExportaDXF& d) {
         d.inicioEntidades();
         d.inicioPolilinea(0, 1);
     },
     "No se ha especificado en que capa se dibuja"},
    {"close with open polyline",
     [](ExportaDXF& d) {
         preparado(d);
         d.inicioPolilinea(0, 1);
         // cierra throws here rather than answering false. The message names the destructor, and
         // an open polyline and an open section share it.
         d.cierra();
     },
     "Polilinea/Seccion sin terminar en ExportaDXF::~ExportaDXF"},
    {"close with open section",
     [](ExportaDXF& d) {
         preparado(d);
         d.cierra();
     },
     "Polilinea/Seccion sin terminar en ExportaDXF::~ExportaDXF"},
};

TEST(ExportaDXF, MisuseMessages) {
    for (const auto& c : casosMalUso) {
        pruebas::CarpetaTemporal carpeta;
        const std::string ruta = carpeta / "mal.dxf";
        // Stays as it is when the calls throw nothing, so the comparison below fails with a
        // readable text.
        std::string mensaje = "(nothing thrown)";
        {
            ExportaDXF dxf(ruta.c_str());
            try {
                c.llamadas(dxf);
            } catch (const char* m) {
                mensaje = m;
            }
        }  // destroying the writer after a refused call must not throw
        EXPECT_EQ(mensaje, c.mensaje) << c.nombre;
    }
}

TEST(ExportaDXF, AfterEndAnotherSectionMayOpen) {
    const std::string texto = escribe([](ExportaDXF& d) {
        // Closes the section that escribe opened. The new one is closed by escribe's own
        // finEntidades, which keeps the calls paired.
        d.finEntidades();
        d.inicioEntidades();
    });
    size_t secciones = 0;
    for (size_t p = texto.find("ENTITIES"); p != std::string::npos; p = texto.find("ENTITIES", p + 1))
        ++secciones;
    EXPECT_EQ(secciones, 2u);
}

// --- failures never pass for success ----------------------------------------------

// A packed colour passed where an index is asked used to be written as a
// negative index, and the drawing reported success.
TEST(ExportaDXF, ColourIndexOutOfRangeIsRefused) {
    struct Caso {
        const char* nombre;
        Dibujo dibujo;
        // Null where the full wording is not checked; the loop then looks just for the part about
        // the range.
        const char* mensaje;
    } casos[] = {
        {"layer packed colour", [](ExportaDXF& d) { d.setCapa("ROJA", 0xFF0000FF); },
         "Índice de color -16776961 fuera de 0 a 256 en la capa ROJA"},
        {"layer 257", [](ExportaDXF& d) { d.setCapa(std::string("Eje"), 257); },
         "Índice de color 257 fuera de 0 a 256 en la capa Eje"},
        {"point -1",
         [](ExportaDXF& d) {
             preparado(d);
             // A bad colour does not throw: the calls after it still run in their normal order,
             // and the failure comes out at cierra.
             d.punto(0, 0, -1);
             d.finEntidades();
         },
         "Índice de color -1 fuera de 0 a 256 en una entidad de la capa Rojo"},
        {"line 300",
         [](ExportaDXF& d) {
             preparado(d);
             d.linea(0, 0, 1, 1, 300);
             d.finEntidades();
         },
         nullptr},
        {"circle 1000",
         [](ExportaDXF& d) {
             preparado(d);
             d.circulo(0, 0, 1, 1000);
             d.finEntidades();
         },
         nullptr},
        {"polyline 999",
         [](ExportaDXF& d) {
             preparado(d);
             d.inicioPolilinea(0, 999);
             d.verticePolilinea(0, 0, 0);
             d.finPolilinea();
             d.finEntidades();
         },
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebas::CarpetaTemporal carpeta;
        const std::string ruta = carpeta / "d.dxf";
        // A file already stands at the target, to show that a refused drawing leaves it as it was.
        ASSERT_TRUE(pruebas::escribeTexto(ruta, "dibujo anterior\n"));
        {
            ExportaDXF dxf(ruta.c_str());
            c.dibujo(dxf);
            EXPECT_FALSE(dxf.correcto());
            EXPECT_FALSE(dxf.cierra());
            EXPECT_NE(dxf.getMensaje().find("fuera de 0 a 256"), std::string::npos) << dxf.getMensaje();
            if (c.mensaje != nullptr) {
                // The packed 0xFF0000FF is 4278190335, which as a signed 32-bit index is
                // 4278190335 - 4294967296 = -16776961, the number in the first message.
                EXPECT_EQ(dxf.getMensaje(), c.mensaje);
            }
        }
        // Read once the writer is destroyed, since its destructor could also have put the drawing
        // in place.
        EXPECT_EQ(pruebas::leeTexto(ruta), "dibujo anterior\n");
    }
    // The ends of the range are indexes: 0 (by block) and 256 (by layer).
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "d.dxf";
    ExportaDXF dxf(ruta.c_str());
    dxf.setCapa("Negra", 0);
    dxf.setCapa("Capa", ExportaDXF::POR_CAPA);
    dxf.inicioEntidades();
    dxf.setCapa("Negra");
    dxf.punto(0, 0, 0);
    dxf.punto(0, 0, 255);
    dxf.finEntidades();
    EXPECT_TRUE(dxf.cierra());
    EXPECT_TRUE(dxf.getMensaje().empty());
}

TEST(ExportaDXF, DestroyingACompleteDrawingEndsTheFile) {
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "d.dxf";
    {
        ExportaDXF dxf(ruta.c_str());
        EXPECT_TRUE(dxf.correcto());
    }
    // The destructor finishes the file without a call to cierra when no section or polyline is
    // open and no exception is passing through.
    EXPECT_EQ(pruebas::leeTexto(ruta), "  0\nEOF\n") << "a writer with nothing written ends the file only";
}

TEST(ExportaDXF, UnfinishedDrawingNeverReplacesTheTarget) {
    struct Caso {
        const char* nombre;
        Dibujo dibujo;
    } casos[] = {
        {"open section", [](ExportaDXF& d) { d.inicioEntidades(); }},
        {"open polyline",
         [](ExportaDXF& d) {
             preparado(d);
             d.inicioPolilinea(0, 1);
             d.verticePolilinea(0, 0, 0);
         }},
        {"entity refused half written",
         [](ExportaDXF& d) {
             try {
                 // Throws because no layer is selected. Even with the exception caught, the
                 // drawing can no longer be closed as good.
                 d.punto(1, 1, 1);
             } catch (const char*) {
             }
         }},
        {"non-finite coordinate",
         [](ExportaDXF& d) {
             preparado(d);
             // A NaN, like the infinite radius below, is recorded and not thrown; the section is
             // closed properly, so the value alone makes cierra fail.
             d.punto(std::nan(""), 0, 1);
             d.finEntidades();
         }},
        {"infinite radius",
         [](ExportaDXF& d) {
             preparado(d);
             d.circulo(0, 0, std::numeric_limits<double>::infinity(), 1);
             d.finEntidades();
         }},
    };
    for (const auto& c : casos) {
        pruebas::CarpetaTemporal carpeta;
        const std::string ruta = carpeta / "d.dxf";
        ASSERT_TRUE(pruebas::escribeTexto(ruta, "dibujo anterior\n"));
        {
            ExportaDXF dxf(ruta.c_str());
            c.dibujo(dxf);
            bool cerrado = true;
            // Both refusals count: cierra throws on an open section or polyline and answers false
            // on a recorded failure.
            try {
                cerrado = dxf.cierra();
            } catch (const char*) {
                cerrado = false;
            }
            EXPECT_FALSE(cerrado) << c.nombre;
        }
        EXPECT_EQ(pruebas::leeTexto(ruta), "dibujo anterior\n") << c.nombre;
    }
}

// An exception that leaves the scope of a writer mid-drawing used to end
// the program from the writer's destructor.
TEST(ExportaDXF, UnwindingThroughAnOpenWriterIsQuiet) {
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "d.dxf";
    std::string mensaje;
    try {
        ExportaDXF dxf(ruta.c_str());
        dxf.inicioEntidades();
        dxf.inicioPolilinea(0, 1);  // no layer selected: throws with the section open
    } catch (const char* m) {
        mensaje = m;
    }
    EXPECT_EQ(mensaje, "No se ha especificado en que capa se dibuja");
    std::string nada;
    // Nothing stood at the target before, so nothing may be there after the exception has
    // destroyed the writer.
    EXPECT_FALSE(plataforma::leeFichero(ruta, nada)) << "no half-written file is left";
}

TEST(ExportaDXF, UnwindingThroughACompleteWriterKeepsTheTarget) {
    // The drawing is between entities when something else fails: the half
    // drawing must not replace the file the user had.
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "d.dxf";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "anterior"));
    try {
        ExportaDXF dxf(ruta.c_str());
        dxf.setCapa("Eje", 1);
        // No section is open, so the destructor would normally finish the file. It has to notice
        // the exception in flight and drop the drawing instead.
        throw "fallo ajeno al escritor";
    } catch (const char*) {
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), "anterior");
}

TEST(ExportaDXF, FileThatCannotBeCreatedReportsFailure) {
    pruebas::CarpetaTemporal carpeta;
    ExportaDXF dxf((carpeta / "no/existe.dxf").c_str());
    EXPECT_FALSE(dxf.correcto());
    // The usual calls must still run without throwing when there is no file, so a caller can draw
    // as normal and look at the answer of cierra.
    dxf.setCapa("Eje", 1);
    dxf.inicioEntidades();
    dxf.setCapa("Eje");
    dxf.punto(0, 0, 1);
    dxf.finEntidades();
    EXPECT_FALSE(dxf.cierra());
    EXPECT_FALSE(dxf.cierra()) << "a second close answers the same";
}

TEST(ExportaDXF, CloseReportsSuccessOnce) {
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "d.dxf";
    ExportaDXF dxf(ruta.c_str());
    dxf.inicioEntidades();
    dxf.finEntidades();
    EXPECT_TRUE(dxf.cierra());
    EXPECT_TRUE(dxf.correcto());
    // A second close repeats the first answer and adds nothing to the file, as the search for
    // "EOF" below confirms.
    EXPECT_TRUE(dxf.cierra());
    const std::string texto = pruebas::leeTexto(ruta);
    // The ending "  0\nEOF\n" is 8 characters long; on a shorter file the subtraction in the next
    // line would wrap around.
    ASSERT_GE(texto.size(), 8u);
    EXPECT_EQ(texto.substr(texto.size() - 8), "  0\nEOF\n");
    EXPECT_EQ(texto.find("EOF"), texto.rfind("EOF")) << "the end marker is written once";
}

}  // namespace
