// The cant diagram's DXF drawing, read back by an independent reader
// (ezdxf), and the surveyed-point files of the curvature line.

#include "editors/superelevation/nucleo/curvatura_puntos.h"
#include "editors/superelevation/nucleo/exporta_peralte.h"

#include "appbase/tests/python_prueba.h"
#include "models/peralte.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>

#include <fstream>
#include <string>

namespace {

// Checks the drawing of rows 0 (2, -2) and 100 (4, -4) drawn with the
// vertical factor given as argv[2].
const char* const kComprobacion = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
f = float(sys.argv[2])
capas = sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints')  # ezdxf adds it
assert capas == sorted(['0', 'P_K_', 'Acotacion', 'Eje', 'Peralte_izquierdo', 'Peralte_derecho']), capas
msp = doc.modelspace()
def vertices(capa):
    pls = [p for p in msp.query('POLYLINE') if p.dxf.layer == capa]
    assert len(pls) == 1, (capa, len(pls))
    return [tuple(round(c, 6) for c in (v.dxf.location[0], v.dxf.location[1])) for v in pls[0].vertices]
assert vertices('Peralte_izquierdo') == [(0, 2 * f), (100, 4 * f)], vertices('Peralte_izquierdo')
assert vertices('Peralte_derecho') == [(0, -2 * f), (100, -4 * f)], vertices('Peralte_derecho')
lineas = [(round(l.dxf.start[0], 6), round(l.dxf.start[1], 6), round(l.dxf.end[0], 6), round(l.dxf.end[1], 6))
          for l in msp.query('LINE')]
assert (0, 0, 100, 0) in lineas, lineas
for x, y in ((0, 2 * f), (0, -2 * f), (100, 4 * f), (100, -4 * f)):
    assert any(a == x and c == x and {b, d} == {0, y} for a, b, c, d in lineas), (x, y, lineas)
textos = [t.dxf.text for t in msp.query('TEXT')]
for t in ('2.000', '-2.000', '4.000', '-4.000'):
    assert t in textos, textos
assert any(t.startswith('0+100') for t in textos), textos
izq = doc.layers.get('Peralte_izquierdo').color
print(izq)
)";

// The Python check spells out the values of these two rows, so the two must be changed together.
// Left and right have opposite signs and the rows differ, so swapped sides or rows would show.
ejes::Peralte tablaDePrueba() {
    ejes::Peralte t;
    t.setPeralte(0.0, 2.0, -2.0);
    t.setPeralte(100.0, 4.0, -4.0);
    return t;
}

TEST(ExportaPeralteDXF, CapasPolilineasOrdenadasYTextosConElFactorVertical) {
    // The drawing is checked by ezdxf in a Python process, so the module is asked for before any
    // file is made.
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"), "python3-ezdxf no está instalado");
    pruebas::CarpetaTemporal tmp;
    // Two factors show that heights are stretched and labels are not. With 5 the left line runs
    // from height 10 to 20, with 10 from 20 to 40, while the texts stay 2.000 and 4.000.
    for (double factor : {5.0, 10.0}) {
        const std::string ruta = tmp / "peralte.dxf";
        ConfigPeralte ajustes;
        ajustes.colorIzquierdo = ColorRGBA(0, 0, 255);
        ASSERT_TRUE(exportaPeralteDXF(tablaDePrueba(), ruta, factor, ajustes));
        std::string salida;
        // A failed assert in the script ends Python with a code other than 0, and its output,
        // which names the values found, becomes the test's message.
        EXPECT_EQ(pruebas::ejecutaPython(kComprobacion, {ruta, std::to_string(factor)}, salida), 0) << salida;
        // On success the script prints just the colour index of the left layer, so the output
        // begins with it.
        EXPECT_EQ(salida.substr(0, 1), "5") << "the left layer takes the export's own blue (index 5): " << salida;
    }
}

TEST(ExportaPeralteDXF, UnFicheroQueNoSePuedeEscribirSeDiceYNoTocaElAnterior) {
    pruebas::CarpetaTemporal tmp;
    std::string error;
    // The folder does not exist, so the file cannot be created and the call must return false.
    EXPECT_FALSE(exportaPeralteDXF(tablaDePrueba(), tmp / "no/existe/peralte.dxf", 5.0, ConfigPeralte(), &error));
    // A good drawing already in place stays whole when the table cannot be
    // written (a number that is not finite).
    const std::string ruta = tmp / "bueno.dxf";
    ASSERT_TRUE(exportaPeralteDXF(tablaDePrueba(), ruta, 5.0, ConfigPeralte()));
    std::ifstream f(ruta);
    // The extra parentheses round the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string antes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // 1e308 * 10.0 is beyond the largest double, about 1.8e308, and becomes infinity, so the
    // scaled heights are not finite.
    EXPECT_FALSE(exportaPeralteDXF(tablaDePrueba(), ruta, 1e308 * 10.0, ConfigPeralte()));
    std::ifstream g(ruta);
    const std::string despues((std::istreambuf_iterator<char>(g)), std::istreambuf_iterator<char>());
    EXPECT_EQ(antes, despues);
}

// A record is three numbers, station, x and y, whatever white space or line ends lie between them.
// Reading stops at the first thing that is not a whole record; the points before it are kept and
// incompleto is set.
TEST(PuntosCurvatura, RegistrosEstacionXY) {
    pruebas::CarpetaTemporal tmp;
    struct Caso {
        const char* texto;
        size_t puntos;
        bool incompleto;
    } casos[] = {
        {"0 100 200\n10 110 200\n20 120 210\n", 3, false},
        {"0 100 200\r\n10 110 200\r\n20 120 210", 3, false},       // CRLF, no last line end
        {"0\t100 200 10\n110\n200", 2, false},                     // any white space separates
        {"0 100 200\n10 110 200\nPK X Y\n20 120 210\n", 2, true},  // stops at the word, ends
        {"0 100 200\n10 110\n", 1, true},                          // a cut record is dropped
        {"Estacion X Y\n", 0, true},
        {"", 0, false},
    };
    for (const Caso& c : casos) {
        const std::string ruta = tmp / "puntos.txt";
        // Binary mode keeps the CRLF cases as written on every platform. The unnamed stream closes
        // at the end of the statement, so the reader finds the whole text.
        std::ofstream(ruta, std::ios::binary) << c.texto;
        const LecturaCurvatura l = leePuntosCurvatura(ruta);
        // An empty file counts as opened: abierto tells that the file could be read, not that it
        // held points.
        EXPECT_TRUE(l.abierto);
        EXPECT_EQ(l.puntos.size(), c.puntos) << c.texto;
        EXPECT_EQ(l.incompleto, c.incompleto) << c.texto;
    }
    std::ofstream(tmp / "puntos.txt") << "0 100 200\n10 110 200\n20 120 210\n";
    const LecturaCurvatura l = leePuntosCurvatura(tmp / "puntos.txt");
    ASSERT_EQ(l.puntos.size(), 3u);
    // The station comes first in the file but ends up in z: "10 110 200" gives x 110, y 200, z 10.
    const double esperado[3][3] = {{100, 200, 0}, {110, 200, 10}, {120, 210, 20}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.puntos[i].x, esperado[i][0]);
        EXPECT_EQ(l.puntos[i].y, esperado[i][1]);
        EXPECT_EQ(l.puntos[i].z, esperado[i][2]);
    }
    EXPECT_FALSE(leePuntosCurvatura(tmp / "no_existe.txt").abierto);
}

// A value that no drawing can take refuses the file, with the line it is on;
// a word or a cut record says where the reading stopped.
TEST(PuntosCurvatura, ValoresNoFinitosRechazanElFicheroConSuLinea) {
    pruebas::CarpetaTemporal tmp;
    struct Caso {
        const char* texto;
        size_t puntos;
        bool noFinito;
        long linea;
    } casos[] = {
        {"0 100 200\n10 inf 200\n20 120 210\n", 0, true, 2},
        {"0 100 200\r\n10 110 200\r\n20 120 nan\r\n", 0, true, 3},
        {"0 100 200\n10 110 1e999\n", 0, true, 2},
        {"0 100 200\n-INF 110 200\n", 0, true, 2},
        {"0 100 200\n10 110 -1e400\n", 0, true, 2},
        {"0 100 200\n10 110 200\nPK X Y\n", 2, false, 3},
        {"0 100 200\n10 110\n\n", 1, false, 2},
        {"\xEF\xBB\xBF"
         "0 100 200\r\n10 110 200\r\n",
         2, false, 0},                    // a byte-order mark
        {"0 100 1e-320\n", 1, false, 0},  // tiny, but a number
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string ruta = tmp / "puntos.txt";
        std::ofstream(ruta, std::ios::binary) << c.texto;
        const LecturaCurvatura l = leePuntosCurvatura(ruta);
        EXPECT_TRUE(l.abierto);
        // A value that is not finite discards the good points read before it too, while a word or
        // a cut record leaves them.
        EXPECT_EQ(l.puntos.size(), c.puntos);
        EXPECT_EQ(l.noFinito, c.noFinito);
        // A refused value counts as incomplete as well, so incompleto is true whenever a line is
        // given.
        EXPECT_EQ(l.incompleto, c.linea != 0);
        EXPECT_EQ(l.linea, c.linea);
        for (const Punto3D& p : l.puntos)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

}  // namespace
