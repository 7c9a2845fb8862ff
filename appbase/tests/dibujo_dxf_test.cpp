// A drawing exported to DXF and read back by an independent reader (ezdxf).

#include "appbase/dibujo_dxf.h"

#include "appbase/exporta_dxf.h"
#include "appbase/tests/dxf_prueba.h"
#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/contenedor.h"
#include "cad/figura_vacia.h"
#include "cad/lineas.h"
#include "cad/malla.h"
#include "cad/polilinea.h"
#include "cad/puntos.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A custom figure (kind 0), as the canvas grid is.
class FiguraPropia : public cad::FiguraVacia {
public:
    // Copies through the copy constructor, so the clone is again a FiguraPropia and not its base;
    // the caller receives it as a raw pointer.
    cad::Figura* clona() const override { return new FiguraPropia(*this); }
};

// One figure of each kind on the layer "Figuras" (green), two points on the
// default layer "0" (made red here), one point on each of "Eje 1" (blue) and
// "Eje.1" (magenta), and a segment on the hidden layer "Oculta".
void llenaDibujo(ContenedorFiguras& d) {
    // Layer "0" is there before any insertaCapa. Its colour 1 must not show in the result: both
    // listings expect "LAYER 0 7", since the writer keeps 7 for its own layer "0".
    d.getCapa("0")->setIndiceColor(1);
    d.insertaFigura(new cad::Puntos(std::vector<Punto3D>{{1, 2, 3}, {4, 5, 6}}), "0");

    d.insertaCapa("Figuras", 3, true);
    // The two ends differ in z, so the 3D listing tells them apart (1 + 30 = 31 and 2 + 30 = 32),
    // while the 2D listing shows 0 for both.
    d.insertaFigura(new cad::Segmento({0, 0, 1}, {10, 0, 2}), "Figuras");
    auto* lineas = new cad::Lineas();
    lineas->insertaLinea({0, 0, 0}, {1, 1, 1});
    lineas->insertaLinea({2, 2, 2}, {3, 3, 3});
    lineas->insertaPunto({9, 9, 9});  // no partner: not written
    d.insertaFigura(lineas, "Figuras");
    // A closed square by layer; the fourth vertex's bulge is the closing arc.
    auto* cuadrado = new cad::Polilinea();
    cuadrado->anadeVertice({0, 0, 1});
    cuadrado->anadeVertice({10, 0, 1});
    cuadrado->anadeVertice({10, 10, 1});
    // The bulge shows in the 2D listing alone, where this vertex prints /0.5/0; for a 3D polyline
    // the reader prints just position and flags.
    cuadrado->anadeVertice({0, 10, 1}, 0.5);
    cuadrado->setCerrada(true);
    d.insertaFigura(cuadrado, "Figuras");
    // Open, with a palette colour: still written through the nearest index
    // of its colour, so white is 7, not 255.
    auto* abierta = new cad::Polilinea();
    abierta->anadeVertice({0, 0, 0}, -1);
    abierta->anadeVertice({5, 0, 2});
    abierta->setIndiceColor(255);
    d.insertaFigura(abierta, "Figuras");
    d.insertaFigura(new cad::Polilinea(), "Figuras");  // no points: nothing
    d.insertaFigura(new cad::Circulo({5, 5, 5}, 2.5), "Figuras");
    auto* texto = new cad::Texto({1, 2, 3}, "A\nB", 2.0, 1);
    texto->setAngulo(90);
    d.insertaFigura(texto, "Figuras");
    // Kinds without a DXF form here.
    d.insertaFigura(new cad::Poligono(*cuadrado), "Figuras");
    // Arcs, meshes, polygons and custom figures are expected to leave neither an entity nor an
    // error: the listings have no line for them, and cierra still has to answer true in exporta.
    auto* arco = new cad::Arco();
    arco->setInicio({1, 0, 0});
    arco->setFin({0, 1, 0});
    d.insertaFigura(arco, "Figuras");
    auto* malla = new cad::Malla();
    // The mesh gets a point so that being empty cannot be the reason it is left out.
    malla->insertaPunto({1, 1, 1});
    d.insertaFigura(malla, "Figuras");
    d.insertaFigura(new FiguraPropia(), "Figuras");

    d.insertaCapa("Oculta", 4, false);
    // This segment would make a valid LINE, so its absence from both listings, like that of the
    // layer itself, comes from the layer being hidden.
    d.insertaFigura(new cad::Segmento({0, 0, 0}, {1, 1, 1}), "Oculta");

    d.insertaCapa("Eje 1", 5, true);
    d.insertaFigura(new cad::Puntos(std::vector<Punto3D>{{7, 7, 7}}), "Eje 1");
    // Cleaning turns both "Eje 1" and "Eje.1" into Eje_1. The table then holds one such layer with
    // the first colour, 5, and the points of both land on it.
    d.insertaCapa("Eje.1", 6, true);
    d.insertaFigura(new cad::Puntos(std::vector<Punto3D>{{8, 8, 8}}), "Eje.1");
}

// Writes the drawing with the offset (1000, 2000, 30) and answers ezdxf's reading.
std::string exporta(ContenedorFiguras& d, bool tresD, const Punto3D* desplazamiento) {
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "dibujo.dxf";
    {
        // The inner block destroys the writer before the file is read back; carpeta lives until
        // the function returns, so the file is still there for ezdxf.
        ExportaDXF dxf(ruta.c_str());
        escribeFigurasDXF(&dxf, &d, desplazamiento, tresD);
        EXPECT_TRUE(dxf.cierra());
    }
    std::string salida;
    EXPECT_TRUE(pruebas::vuelcaDxf(ruta, salida)) << salida;
    return salida;
}

const char* const kCapas = "AC1009\nLAYER 0 7\nLAYER Figuras 3\nLAYER Eje_1 5\n";

TEST(EscribeFigurasDXF, EveryKindOfFigureIn2D) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"),
                                 "python3-ezdxf is missing: the DXF files are not read back");
    ContenedorFiguras d;
    llenaDibujo(d);
    const Punto3D desplazamiento(1000, 2000, 30);
    // In 2D z is dropped for points, lines and polylines, so the offset's 30 shows in the texts
    // alone: 3 + 30 = 33. Point (1, 2) is written at 1001, 2002. Line A of the text stands at y =
    // 2002 + 2 x cos(1.57075), about 2002.00009, which prints as 2002.0001. Colour 256 means by
    // layer.
    EXPECT_EQ(exporta(d, false, &desplazamiento),
              std::string(kCapas) +
                  "POINT 0 256 1001.0000,2002.0000,0.0000\n"
                  "POINT 0 256 1004.0000,2005.0000,0.0000\n"
                  "LINE Figuras 256 1000.0000,2000.0000,0.0000 1010.0000,2000.0000,0.0000\n"
                  "LINE Figuras 256 1000.0000,2000.0000,0.0000 1001.0000,2001.0000,0.0000\n"
                  "LINE Figuras 256 1002.0000,2002.0000,0.0000 1003.0000,2003.0000,0.0000\n"
                  "POLYLINE Figuras 256 flags=1 1000.0000,2000.0000/0/0 1010.0000,2000.0000/0/0 "
                  "1010.0000,2010.0000/0/0 1000.0000,2010.0000/0.5/0\n"
                  "POLYLINE Figuras 7 flags=0 1000.0000,2000.0000/-1/0 1005.0000,2000.0000/0/0\n"
                  "CIRCLE Figuras 256 1005.0000,2005.0000 2.5\n"
                  // Two centred lines: the last stands on the point, the
                  // first one height above it along the text's upward
                  // direction (-sin a, cos a), a = 90 x 3.1415 / 180.
                  "TEXT Figuras 256 999.0000,2002.0001,33.0000 h=2 ang=90 halign=1 "
                  "al=999.0000,2002.0001,33.0000 'A'\n"
                  "TEXT Figuras 256 1001.0000,2002.0000,33.0000 h=2 ang=90 halign=1 "
                  "al=1001.0000,2002.0000,33.0000 'B'\n"
                  "POINT Eje_1 256 1007.0000,2007.0000,0.0000\n"
                  "POINT Eje_1 256 1008.0000,2008.0000,0.0000\n");
}

TEST(EscribeFigurasDXF, EveryKindOfFigureIn3D) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"),
                                 "python3-ezdxf is missing: the DXF files are not read back");
    ContenedorFiguras d;
    llenaDibujo(d);
    const Punto3D desplazamiento(1000, 2000, 30);
    // The same drawing with z kept: point (1, 2, 3) gives 3 + 30 = 33. Polyline flags add 8 for 3D
    // to the 1 of a closed one, hence 9 and 8, and their vertices carry flag 32.
    EXPECT_EQ(exporta(d, true, &desplazamiento),
              std::string(kCapas) +
                  "POINT 0 256 1001.0000,2002.0000,33.0000\n"
                  "POINT 0 256 1004.0000,2005.0000,36.0000\n"
                  "LINE Figuras 256 1000.0000,2000.0000,31.0000 1010.0000,2000.0000,32.0000\n"
                  "LINE Figuras 256 1000.0000,2000.0000,30.0000 1001.0000,2001.0000,31.0000\n"
                  "LINE Figuras 256 1002.0000,2002.0000,32.0000 1003.0000,2003.0000,33.0000\n"
                  "POLYLINE Figuras 256 flags=9 1000.0000,2000.0000,31.0000/32 1010.0000,2000.0000,31.0000/32 "
                  "1010.0000,2010.0000,31.0000/32 1000.0000,2010.0000,31.0000/32\n"
                  "POLYLINE Figuras 7 flags=8 1000.0000,2000.0000,30.0000/32 1005.0000,2000.0000,32.0000/32\n"
                  // A circle keeps x and y only, even in 3D.
                  "CIRCLE Figuras 256 1005.0000,2005.0000 2.5\n"
                  "TEXT Figuras 256 999.0000,2002.0001,33.0000 h=2 ang=90 halign=1 "
                  "al=999.0000,2002.0001,33.0000 'A'\n"
                  "TEXT Figuras 256 1001.0000,2002.0000,33.0000 h=2 ang=90 halign=1 "
                  "al=1001.0000,2002.0000,33.0000 'B'\n"
                  "POINT Eje_1 256 1007.0000,2007.0000,37.0000\n"
                  "POINT Eje_1 256 1008.0000,2008.0000,38.0000\n");
}

TEST(EscribeFigurasDXF, WithoutVisibleLayersOnlyLayerZeroAndAnEmptySection) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"),
                                 "python3-ezdxf is missing: the DXF files are not read back");
    ContenedorFiguras d;
    d.insertaFigura(new cad::Segmento({0, 0, 0}, {1, 1, 1}), "0");
    // The layer is addressed by position here, 0 being the one named "0". Hiding it takes its
    // segment away, yet the writer still lists its own layer 0 in the table.
    d.setCapaVisible(0, false);
    EXPECT_EQ(exporta(d, false, nullptr), "AC1009\nLAYER 0 7\n");
}

TEST(EscribeFigurasDXF, NullOffsetIsZero) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"),
                                 "python3-ezdxf is missing: the DXF files are not read back");
    ContenedorFiguras d;
    d.insertaFigura(new cad::Segmento({1, 2, 3}, {4, 5, 6}), "0");
    EXPECT_EQ(exporta(d, true, nullptr), "AC1009\nLAYER 0 7\nLINE 0 256 1.0000,2.0000,3.0000 4.0000,5.0000,6.0000\n");
}

TEST(EscribeFigurasDXF, WriterWithItsHeaderWrittenRefuses) {
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "dibujo.dxf";
    ContenedorFiguras d;
    {
        ExportaDXF dxf(ruta.c_str());
        // Selecting a layer takes the name alone; defining one takes a colour too, and that is
        // refused from here on.
        dxf.setCapa(std::string("0"));  // writes the header
        try {
            // The export has to define the drawing's layers, which the writer now refuses, so the
            // exception passes through escribeFigurasDXF to its caller.
            escribeFigurasDXF(&dxf, &d, nullptr, false);
            ADD_FAILURE() << "a layer defined after the header was accepted";
        } catch (const char* mensaje) {
            EXPECT_STREQ(mensaje, "Cabecera escrita en ExportaDXF::setCapa");
        }
    }
    // Checked after the writer is gone, so that what its destructor does to the file is covered as
    // well.
    EXPECT_EQ(pruebas::leeTexto(ruta).find("ENTITIES"), std::string::npos) << "nothing of the drawing was written";
}

}  // namespace
