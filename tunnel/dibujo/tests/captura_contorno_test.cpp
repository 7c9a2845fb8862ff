// A section outline taken from a drawing through the host: a drawing written
// by ezdxf holds a counter-clockwise closed polyline with a half-circle arc;
// the user picks it, and the outline runs clockwise with its vertices and
// its arc.
#include "host/arx.h"
#include "host/sesion.h"
#include "tunnel/dibujo/captura_contorno.h"
#include "tunnel/base/tests/ayuda_galerix.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace galerix {

namespace {

const char* const DIBUJO = R"(import sys, ezdxf
doc = ezdxf.new("R2010")
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0, 0), (10, 0, 0), (10, 5, 1), (0, 5, 0)], format="xyb", close=True,
                   dxfattribs={"layer": "CONTORNO"})
doc.saveas(sys.argv[1])
print("BIEN")
)";

// Answers the pick with the entity on the layer, or cancels.
class InterfazDesigna : public pruebas_galerix::InterfazRegistro {
public:
    int designaEntidad(const std::string& mensaje, int64_t& entidad, anfitrion::Punto3&) override {
        preguntas.push_back(mensaje);
        if (elegida == 0)
            return RTCAN;
        entidad = elegida;
        return RTNORM;
    }
    int64_t elegida = 0;
    std::vector<std::string> preguntas;
};

}  // namespace

TEST(CapturaContorno, UnaPolilineaAntihorariaDaUnContornoHorario) {
    pruebas_galerix::Instalacion inst;
    QUORVEL_REQUIERE_COMPROBADOR(pruebas_galerix::hayEzdxf(), "python3-ezdxf no está instalado");
    const std::string ruta = inst.dir / "contorno.dxf";
    ASSERT_EQ(pruebas_galerix::ejecutaPython(inst.dir, DIBUJO, ruta).rfind("BIEN", 0), 0u);
    std::string error;
    ASSERT_TRUE(anfitrion::sesion().abreDibujo(ruta, error)) << error;
    InterfazDesigna interfaz;
    anfitrion::sesion().fijaInterfaz(&interfaz);
    auto& bd = anfitrion::sesion().bd();
    for (int64_t n = bd.siguiente(0); n; n = bd.siguiente(n))
        if (interfaz.elegida == 0 && bd.entidad(n)->capa == "CONTORNO" && bd.entidad(n)->tipo != "VERTEX" &&
            bd.entidad(n)->tipo != "SEQEND")
            interfaz.elegida = n;
    ASSERT_NE(interfaz.elegida, 0);

    Eje contorno;
    Polilinea polilinea;
    bool abierta = true;
    ASSERT_EQ(capturaContornoPolilinea(contorno, polilinea, abierta), 1);
    EXPECT_FALSE(abierta);
    ASSERT_EQ(interfaz.preguntas.size(), 1u);

    // Clockwise: the shoelace sum of its vertices is negative, and the arc,
    // now from (0, 5) over the top to (10, 5), has radius +5.
    const int n = contorno.getNumElementos();
    ASSERT_EQ(n, 5);
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        const VerticeEje& a = contorno[i];
        const VerticeEje& b = contorno[(i + 1) % n];
        area += a.X * b.Y - b.X * a.Y;
    }
    EXPECT_LT(area, 0.0);
    int arcos = 0;
    for (int i = 0; i < n; ++i) {
        const VerticeEje& v = contorno[i];
        if (v.tipo != 1)
            continue;
        ++arcos;
        EXPECT_NEAR(v.radio, 5.0, 1e-9);
        EXPECT_NEAR(v.X, 0.0, 1e-4);
        EXPECT_NEAR(v.Y, 5.0, 1e-9);
        EXPECT_NEAR(v.longitud, 5.0 * M_PI, 1e-6);
    }
    EXPECT_EQ(arcos, 1);
    // The polyline's corners are the outline's vertices.
    for (const auto& [x, y] : {std::pair<double, double>{0, 0}, {10, 0}, {10, 5}, {0, 5}}) {
        bool esta = false;
        for (int i = 0; i < n; ++i)
            esta = esta || (std::fabs(contorno[i].X - x) < 1e-4 && std::fabs(contorno[i].Y - y) < 1e-4);
        EXPECT_TRUE(esta) << x << " " << y;
    }

    // The picked entity is given back with the polyline.
    const int64_t elegida = interfaz.elegida;
    ads_name entidad = {0, 0};
    ads_point punto = {0, 0, 0};
    Polilinea leida;
    ASSERT_TRUE(seleccionaPolilinea("Contorno", entidad, punto, leida));
    EXPECT_EQ(entidad[0], elegida);
    EXPECT_EQ(leida.getNumElementos(), polilinea.getNumElementos());

    // Nothing picked: 0, the outline as it was.
    interfaz.elegida = 0;
    EXPECT_EQ(capturaContornoPolilinea(contorno, polilinea, abierta), 0);
    EXPECT_EQ(contorno.getNumElementos(), 5);
    anfitrion::sesion().fijaInterfaz(&inst.interfaz);
    anfitrion::sesion().cierraDibujo();
}

}  // namespace galerix
