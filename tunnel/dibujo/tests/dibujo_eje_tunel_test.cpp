// An axis drawn into the host's drawing, in this process: a clothoid as a
// chain of points a metre apart, a clockwise quarter circle as a bulged
// segment, the axis's data on the polyline and each vertex's data on its
// first vertex entity; drawn again with the link it replaces itself. ezdxf
// reads the saved drawing; the clothoid's points are checked against the
// Fresnel integrals worked out here.
#include "host/sesion.h"
#include "host/arx.h"
#include "roadlib/configuracion.h"
#include "tunnel/dibujo/dibujo_eje_tunel.h"
#include "tunnel/dibujo/dibujo_secciones.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/variables.h"
#include "tunnel/base/tests/ayuda_galerix.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"
#include "tunnel/base/tests/textos_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace galerix {

namespace {

// One line per polyline (its vertices, bulges and the number of its data
// items) and one per vertex entity with data (its index in the polyline).
const char* const kVuelca = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxftype() != 'POLYLINE':
        continue
    vs = list(e.vertices)
    print('POLILINEA %s %d %d' % (e.dxf.layer, e.dxf.get('color', 256), len(e.get_xdata('KVR')) - 2 if e.has_xdata('KVR') else 0))
    for i, v in enumerate(vs):
        print('V %d %.6f %.6f %.5f' % (i, v.dxf.location[0], v.dxf.location[1], v.dxf.get('bulge', 0)))
        if v.has_xdata('KVR'):
            print('D %d %s' % (i, ' '.join('%d=%s' % (c, x) for c, x in v.get_xdata('KVR')[1:-1])))
)";

// The clothoid from north with A^2 = 250, turning right: Simpson's rule.
void fresnel(double s, double& x, double& y) {
    const int n = 2000;
    const double h = s / n;
    x = y = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double t = i * h, w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        x += w * std::sin(t * t / 500.0);
        y += w * std::cos(t * t / 500.0);
    }
    x *= h / 3;
    y *= h / 3;
}

}  // namespace

TEST(DibujoEje, ClotoideArcoYDatosDelEje) {
    pruebas_galerix::Instalacion inst;
    QUORVEL_REQUIERE_COMPROBADOR(pruebas_galerix::hayEzdxf(), "python3-ezdxf no está instalado");
    std::string error;
    ASSERT_TRUE(anfitrion::sesion().abreDibujo("", error)) << error;

    // A clothoid of length 2.5 into a radius of 100, then a quarter circle.
    const double pi = std::acos(-1.0);
    double x1 = 0, y1 = 0;
    fresnel(2.5, x1, y1);
    const double a1 = 2.5 * 2.5 / 500.0;  // radians at the clothoid's end
    const double cx = x1 + 100 * std::cos(a1), cy = y1 - 100 * std::sin(a1);
    const double x2 = cx - 100 * std::cos(a1 + pi / 2), y2 = cy + 100 * std::sin(a1 + pi / 2);
    EjeDibujable eje;
    VerticeEje v;
    v.tipo = 2;
    v.radio = 100;
    v.parametro = std::sqrt(250.0);
    v.longitud = 2.5;
    eje.anade(v);
    v = VerticeEje();
    v.PK = 2.5;
    v.tipo = 1;
    v.X = x1;
    v.Y = y1;
    v.azimut = a1 * 200 / pi;
    v.radio = 100;
    v.longitud = 50 * pi;
    eje.anade(v);
    v = VerticeEje();
    v.PK = 2.5 + 50 * pi;
    v.X = x2;
    v.Y = y2;
    v.azimut = (a1 + pi / 2) * 200 / pi;
    eje.anade(v);
    eje.rutaFichero = "/obra/eje de prueba.eje";

    setVariableEntera("BLIPMODE", 1);
    eje.dibuja(true);
    EXPECT_EQ(getVariableEntera("BLIPMODE"), 1);
    const int64_t primera = eje.getEntidad()[0];
    eje.dibuja(true);
    EXPECT_NE(eje.getEntidad()[0], primera);
    EXPECT_STRNE(eje.getManejadorDibujo(), "");
    // Without the link, both copies stay.
    EjeDibujable otro;
    otro = eje;
    otro.dibuja(false);
    otro.dibuja(false);
    EXPECT_FALSE(otro.estaDibujado());

    const std::string ruta = inst.dir / "eje.dxf";
    ASSERT_TRUE(anfitrion::sesion().guardaDibujo(ruta, error)) << error;
    const std::string t = pruebas_galerix::ejecutaPython(inst.dir, kVuelca, ruta);
    std::istringstream in(t);
    std::string l, primeraPolilinea;
    int polilineas = 0;
    std::vector<std::string> lineas;
    while (std::getline(in, l)) {
        if (l.rfind("POLILINEA", 0) == 0)
            ++polilineas;
        if (polilineas == 1)
            lineas.push_back(l);
    }
    ASSERT_EQ(polilineas, 3) << t;
    // On layer "EJE" by layer colour, 28 items; three points of the clothoid
    // (s = 0, 1, 2), the arc's start with its bulge, the end.
    ASSERT_GE(lineas.size(), 8u) << t;
    EXPECT_EQ(lineas[0], "POLILINEA EJE 256 28") << t;
    double x = 0, y = 0;
    char b[200];
    for (int s = 0; s <= 2; ++s) {
        fresnel(s, x, y);
        std::snprintf(b, sizeof b, "V %d %.6f %.6f 0.00000", s, x + 0.0, y);
        EXPECT_EQ(lineas[static_cast<size_t>(s) + 1 + (s > 0 ? 1 : 0)], b) << t;
    }
    std::snprintf(b, sizeof b, "V 3 %.6f %.6f -0.41421", x1, y1);
    EXPECT_TRUE(pruebas_galerix::contiene(t, b)) << b << "\n" << t;
    std::snprintf(b, sizeof b, "V 4 %.6f %.6f 0.00000", x2, y2);
    EXPECT_TRUE(pruebas_galerix::contiene(t, b)) << b << "\n" << t;
    // Each axis vertex's 8 items on its first vertex entity: 0, 3 and 4.
    EXPECT_EQ(lineas[2].rfind("D 0 1040=0.0 1070=2 1040=0.0 1040=100.0 1040=15.81138", 0), 0u) << t;
    std::snprintf(b, sizeof b, "D 3 1040=2.5 1070=1 ");
    EXPECT_TRUE(pruebas_galerix::contiene(t, b)) << t;
    EXPECT_TRUE(pruebas_galerix::contiene(t, "D 4 1040=159.57963")) << t;
    EXPECT_FALSE(pruebas_galerix::contiene(t, "D 1 ")) << t;
    anfitrion::sesion().cierraDibujo();
}

TEST(DibujoEje, Curvatura) {
    const double pi = std::acos(-1.0);
    // A quarter circle of radius 100 clockwise, then counter-clockwise.
    EXPECT_NEAR(calculaCurvatura(100 * std::sqrt(2.0), 0, pi / 2, 100), -0.414214, 1e-6);
    EXPECT_NEAR(calculaCurvatura(100 * std::sqrt(2.0), pi / 2, 0, -100), 0.414214, 1e-6);
    // Across north: the end angle taken one turn on.
    EXPECT_NEAR(calculaCurvatura(100 * std::sqrt(2.0), 1.75 * pi, 0.25 * pi, 100), -0.414214, 1e-6);
    EXPECT_EQ(calculaCurvatura(0, 0, 1, 100), 0.0);
}

}  // namespace galerix

namespace galerix {

namespace {

// What the drawing holds, one line an entity: type, layer and, for points
// and texts, place and text.
std::string contenido() {
    auto& bd = anfitrion::sesion().bd();
    std::string t;
    char b[300];
    for (int64_t n = bd.siguiente(0); n; n = bd.siguiente(n)) {
        const anfitrion::Entidad* e = bd.entidad(n);
        if (e->tipo == "POINT" || e->tipo == "TEXT") {
            const anfitrion::Punto3 p = e->punto(10);
            std::snprintf(b, sizeof b, "%s %s %.3f %.3f %.3f [%s]\n", e->tipo.c_str(), e->capa.c_str(), p.x, p.y, p.z,
                          e->texto(1).c_str());
            t += b;
        }
    }
    return t;
}

int colorCapa(const char* capa) {
    resbuf* r = buscaEnTabla("LAYER", capa, 0);
    int c = -1;
    for (resbuf* g = r; g; g = g->rbnext)
        if (g->restype == 62)
            c = g->resval.rint;
    acutRelRb(r);
    return c;
}

}  // namespace

// The marks of a section: " ER" once when E and R coincide, " E" and " R"
// otherwise; the title of double height to the left of the origin.
TEST(DibujoEje, PuntosDeReferencia) {
    pruebas_galerix::Instalacion inst;
    std::string error;
    ASSERT_TRUE(anfitrion::sesion().abreDibujo("", error)) << error;
    dibujaPuntosReferencia({0, -1.5, 0}, {0, -1.5, 0}, {0, -1.5, 0}, 10, 20, 5, 0.15, "S1");
    EXPECT_EQ(contenido(),
              "TEXT TUNEL_INFO 9.400 20.000 5.000 [S1]\n"
              "POINT TUNEL_TEORICO 10.000 18.500 0.000 []\n"
              "POINT TUNEL_INFO 10.000 18.500 0.000 []\n"
              "TEXT TUNEL_INFO 10.000 18.500 0.000 [ ER]\n");
    anfitrion::sesion().abreDibujo("", error);
    dibujaPuntosReferencia({0, -1.5, 0}, {1.75, -1.5, 0}, {0, -1.5, 0}, 0, 0, 0, 0.15, nullptr);
    EXPECT_EQ(contenido(),
              "POINT TUNEL_TEORICO 0.000 -1.500 0.000 []\n"
              "POINT TUNEL_TEORICO 1.750 -1.500 0.000 []\n"
              "POINT TUNEL_INFO 0.000 -1.500 0.000 []\n"
              "TEXT TUNEL_INFO 0.000 -1.500 0.000 [ E]\n"
              "POINT TUNEL_INFO 1.750 -1.500 0.000 []\n"
              "TEXT TUNEL_INFO 1.750 -1.500 0.000 [ R]\n");
    anfitrion::sesion().abreDibujo("", error);
    dibujaPuntosReferencia({0, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0, 0, 0, 0.15, nullptr);
    EXPECT_EQ(contenido(),
              "POINT TUNEL_TEORICO 0.000 0.000 0.000 []\n"
              "POINT TUNEL_TEORICO 2.000 0.000 0.000 []\n"
              "POINT TUNEL_INFO 0.000 0.000 0.000 []\n"
              "TEXT TUNEL_INFO 0.000 0.000 0.000 [ ER]\n");
    anfitrion::sesion().cierraDibujo();
}

// The axis's colour kept within 1 to 255; linking an axis of one vertex
// ends the command.
TEST(DibujoEje, ColorDelEjeYEjeDeUnVertice) {
    pruebas_galerix::Instalacion inst;
    std::string error;
    ASSERT_TRUE(anfitrion::sesion().abreDibujo("", error)) << error;
    EjeDibujable eje;
    VerticeEje v;
    eje.anade(v);
    v.PK = 10;
    v.Y = 10;
    eje.anade(v);
    eje[0].longitud = 10;
    for (const auto& c : {std::make_pair(300, 255), std::make_pair(0, 1)}) {
        EnteroConf("Eje", "ColorEje", 7, -1000, 1000).setValor(c.first);
        const std::string capa = "EJE" + std::to_string(c.first);
        StrConf("Eje", "CapaEje", "EJE").setValor(capa.c_str());
        eje.dibuja(false);
        EXPECT_EQ(colorCapa(capa.c_str()), c.second) << capa;
    }
    EjeDibujable uno;
    uno.anade(VerticeEje());
    EXPECT_THROW(uno.dibuja(true), errorLeve);
    anfitrion::sesion().cierraDibujo();
}

}  // namespace galerix
