// Joining straights and the DXF export of the axis drawing.

#include "editors/axis/nucleo/operaciones_eje.h"

#include "appbase/tests/python_prueba.h"
#include "editors/axis/nucleo/config_vista_eje.h"
#include "editors/axis/nucleo/entrada_eje.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/eje.h"

#include "editors/axis/nucleo/tests/eje_prueba.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>

namespace {

using pruebas::ejeDe;

// In each row the first value is the element type, the third the radius and the last the length.
// The final row of length 0 is the axis end.
TEST(UnificaRectas, TresRectasSeguidasSeUnenYLaCurvaNoSeMueve) {
    Eje e = ejeDe({{0, 0, 0, 40}, {0, 0, 0, 30}, {0, 0, 0, 30}, {1, 0, 200, 50}, {0, 0, 0, 20}, {0, 0, 0, 0}});
    // Copied by value before the merge, because unificaRectas changes the axis in place and the
    // curve moves from index 3 to index 1.
    const VerticeEje curva = static_cast<const Eje&>(e)[3];
    // The result is the number of vertices removed: three straights become one, so 6 vertices less
    // 2 leave 4.
    EXPECT_EQ(unificaRectas(e), 2);
    ASSERT_EQ(e.getNumElementos(), 4);
    const Eje& u = e;
    EXPECT_EQ(u[0].tipo, 0);
    EXPECT_NEAR(u[0].longitud, 100.0, 1e-9);
    EXPECT_EQ(u[1].tipo, 1);
    EXPECT_NEAR(u[1].X, curva.X, 1e-6);
    EXPECT_NEAR(u[1].Y, curva.Y, 1e-6);
    // Stations add up the lengths: 40 + 30 + 30 = 100 at the curve, 100 + 50 = 150 after it and
    // 150 + 20 = 170 at the end.
    EXPECT_NEAR(u[1].PK, 100.0, 1e-9);
    // The straight after the curve and the axis end stay.
    EXPECT_EQ(u[2].tipo, 0);
    EXPECT_NEAR(u[2].PK, 150.0, 1e-9);
    EXPECT_NEAR(u[3].PK, 170.0, 1e-9);
}

// Two straights of 40 and 60 followed by the end vertex: one is absorbed, and the end vertex must
// survive at X = 40 + 60 = 100.
TEST(UnificaRectas, LaRectaFinalSeConservaYSinRectasNoCambiaNada) {
    Eje e = ejeDe({{0, 0, 0, 40}, {0, 0, 0, 60}, {0, 0, 0, 0}});
    EXPECT_EQ(unificaRectas(e), 1);
    ASSERT_EQ(e.getNumElementos(), 2);
    EXPECT_NEAR(static_cast<const Eje&>(e)[0].longitud, 100.0, 1e-9);
    EXPECT_NEAR(static_cast<const Eje&>(e)[1].X, 100.0, 1e-9);

    // Two curves of opposite hand offer nothing to merge, so the result is 0 and the count taken
    // beforehand must still hold.
    Eje curvas = ejeDe({{1, 0, 200, 50}, {1, 0, -300, 50}});
    const int antes = curvas.getNumElementos();
    EXPECT_EQ(unificaRectas(curvas), 0);
    EXPECT_EQ(curvas.getNumElementos(), antes);
}

TEST(ExportaEje, CoordenadasDelMundoLejosDelOrigen) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"), "python3-ezdxf no está instalado");
    // Projected survey coordinates, hundreds of kilometres from (0, 0).
    Eje e = ejeDe({{0, 0, 0, 100}, {1, 0, 200, 50}, {0, 0, 0, 0}}, 445000.0, 4480000.0);
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "eje.dxf";
    ASSERT_TRUE(exportaEjeDXF(e, ruta, ConfigVistaEje()));
    std::string salida;
    // The script gets the path as sys.argv[1]. A failed assert makes Python exit with a nonzero
    // code, so rc carries the verdict and salida the reason. The straight runs towards +X from
    // 445000, which makes its start the smallest X of both polylines.
    const int rc = pruebas::ejecutaPython(R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
pls = [p for p in msp.query('POLYLINE') if p.dxf.layer == 'Eje']
assert len(pls) == 2, len(pls)
xs = [v.dxf.location[0] for p in pls for v in p.vertices]
ys = [v.dxf.location[1] for p in pls for v in p.vertices]
assert abs(min(xs) - 445000.0001) < 1e-3, min(xs)
assert abs(min(ys) - 4480000.0) < 1e-3 or min(ys) < 4480000.0, min(ys)
assert abs(pls[0].vertices[0].dxf.location[1] - 4480000.0) < 1e-3
marcas = [t for t in msp.query('TEXT')]
assert len(marcas) > 0
print('ok', len(xs))
)",
                                          {ruta}, salida);
    EXPECT_EQ(rc, 0) << salida;
}

TEST(ExportaEje, UnFicheroQueNoSePuedeEscribirFalla) {
    Eje e = ejeDe({{0, 0, 0, 100}, {0, 0, 0, 0}});
    // The parent folder does not exist, so the file cannot be created and the export must report
    // it by returning false.
    EXPECT_FALSE(exportaEjeDXF(e, "/nonexistent/folder/eje.dxf", ConfigVistaEje()));
}

}  // namespace

// The axis drawing of the example tunnel (the drawing that "./run.sh tuneles"
// opens) is what the editor exports from the example axis with its usual
// display settings: a change of either shows here.
TEST(ExportaEje, ElDibujoDelTunelDeEjemploEsElQueExportaElEditor) {
    Eje e;
    // Stops here if the axis does not load, since comparing the drawing of an empty axis would
    // only hide the cause.
    ASSERT_GT(e.lee(QUORVEL_EJEMPLOS "/tunel/variante.eje"), 0);
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "variante.dxf";
    // Default settings are used rather than the stored ones, so the result does not depend on the
    // configuration of whoever runs the test.
    ASSERT_TRUE(exportaEjeDXF(e, ruta, ConfigVistaEje()));
    // The whole text is compared, so a change in number format or entity order fails too, even
    // when the geometry is the same.
    EXPECT_EQ(pruebas::leeTexto(ruta), pruebas::leeTexto(QUORVEL_EJEMPLOS "/tunel/variante.dxf"));
}
