// The comparison of two cross-section files through the host: the second
// file is the first widened by 0.25 m on each side, its chainages 0.8 later
// (the last 1.5 later, which pairs with nothing): the range proposed runs
// from the first to the last chainage that pairs. The printed areas equal
// shapely's (the difference of the two outlines each way), the volumes the
// average-end-area rule and "Dif Pk" the chainage steps; the drawing puts
// each file's profiles on its own layer.
#include "tunnel/base/tests/ayuda_modulo.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"

#include <cmath>
#include <cstdio>
#include <sstream>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

struct Perfil {
    double pk, ancho, alto;
};
const Perfil kPerfiles[] = {{100, 5.0, 6.0}, {110, 5.4, 6.2}, {125, 4.8, 5.7}, {140, 5.1, 6.1}};
const double kRetraso[] = {0.8, 0.8, 0.8, 1.5};

// A closed ring of twelve points, clockwise from the left, the first
// repeated at the end; the second file's ring is 0.25 wider at each side.
std::string fichero(bool segundo) {
    std::string t;
    for (size_t i = 0; i < 4; ++i) {
        const Perfil& p = kPerfiles[i];
        for (int k = 0; k <= 12; ++k) {
            const double ang = M_PI - k * M_PI / 6;
            double x = p.ancho * std::cos(ang), y = 650 + p.alto * std::sin(ang) * (std::sin(ang) > 0 ? 1 : 0.4);
            if (segundo && std::fabs(x) > 1e-9)
                x += x > 0 ? 0.25 : -0.25;
            char l[160];
            std::snprintf(l, sizeof l, "%.3f\t%.6f\t%.6f\r\n", p.pk + (segundo ? kRetraso[i] : 0), x, y);
            t += l;
        }
    }
    return t;
}

// The areas between the rings by shapely (or, without it, by the areas of
// the rings, the second holding the first), the volumes by the
// average-end-area rule, for the pairs within 1.0 and in the range.
const char* const kOraculo = R"(
import sys
def anillos(ruta):
    r = {}
    for l in open(ruta, newline=''):
        pk, x, y = (float(v) for v in l.split())
        r.setdefault(pk, []).append((x, y))
    return r
a, b = anillos(sys.argv[1]), anillos(sys.argv[2])
def area(p):
    return abs(sum(p[i][0] * p[i + 1][1] - p[i + 1][0] * p[i][1] for i in range(len(p) - 1))) / 2
try:
    from shapely.geometry import Polygon
    def areas(p, q):
        P, Q = Polygon(p), Polygon(q)
        return Q.difference(P).area, P.difference(Q).area
except ImportError:
    def areas(p, q):
        return area(q) - area(p), 0.0
filas = []
for pk in sorted(a):
    otros = [k for k in b if abs(k - pk) < 1.0]
    if not otros:
        continue
    fuera, dentro = areas(a[pk], b[otros[0]])
    if filas:
        q = filas[-1]
        h = (pk - q[0]) / 2
        print('VOL %.3f %.3f %.3f' % (pk - q[0], (fuera + q[1]) * h, (dentro + q[2]) * h))
    filas.append((pk, fuera, dentro))
    print('FILA %.3f %.3f %.3f' % (pk, fuera, dentro))
)";

const char* const kDibujo = R"(
import sys, ezdxf
msp = ezdxf.readfile(sys.argv[1]).modelspace()
for capa in ('Transversal1', 'Transversal2'):
    print(capa, len(msp.query('POLYLINE[layer=="%s"]' % capa)))
print('COTAS', len(msp.query('TEXT[layer=="TUNEL_COTAS"]')))
for t in msp.query('TEXT[layer=="TUNEL_INFO"]'):
    print('TEXTO', t.dxf.text)
)";

// The lines of the text listing holding numbers, each as its numbers.
std::vector<std::vector<double>> numerosListado(const std::string& t) {
    std::vector<std::vector<double>> r;
    std::istringstream f(t);
    std::string l;
    while (std::getline(f, l)) {
        std::istringstream w(l);
        std::vector<double> v;
        std::string p;
        bool todo = true;
        while (w >> p) {
            char* fin = nullptr;
            double x = std::strtod(p.c_str(), &fin);
            if (fin && *fin == '\0')
                v.push_back(x);
            else if (p != "|")
                todo = false;
        }
        if (todo && !v.empty())
            r.push_back(v);
    }
    return r;
}

class Comparacion : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        instalaFormatosDeHoja();
        obra = dir / "obra";
        fs::create_directories(obra);
        pruebas::escribeTexto(obra + "/primero.tra", fichero(false));
        pruebas::escribeTexto(obra + "/segundo.tra", fichero(true));
    }
    std::string obra;
};

}  // namespace

TEST_F(Comparacion, AreasVolumenesYDibujo) {
    const std::string listado = obra + "/volumenes.txt", dxf = obra + "/comparacion.dxf";
    std::string t = ejecuta(
        "orden KVR5_GALERIX_COMPARARTRANSVERSALES\n"
        "fichero " +
            obra + "/primero.tra\nfichero " + obra +
            "/segundo.tra\n"
            "punto 500 800\n"
            "dialogo ComparaTransversales pulsa transversal1\n"
            "dialogo ComparaTransversales pulsa transversal2\n"
            "dialogo ComparaTransversales espera rango1 [100.000 - 140.000]\n"
            "dialogo ComparaTransversales espera rango2 [100.800 - 141.500]\n"
            "dialogo ComparaTransversales espera pkInicial 100.000\n"
            "dialogo ComparaTransversales espera pkFinal 125.000\n"
            "dialogo ComparaTransversales pulsa aceptar\n"
            "dialogo VolumenTransversales pulsa imprimir\n"
            "dialogo listado51 pon destino fich\n"
            "dialogo listado51 pon fichero " +
            listado +
            "\n"
            "dialogo listado51 pulsa aceptar\n"
            "dialogo VolumenTransversales pulsa dibujar\n"
            "dialogo DibujaTransversales pon dimpapel 0\n"
            "dialogo DibujaTransversales espera numPerfiles 4\n"
            "dialogo DibujaTransversales espera numHojas 1 (2x2)\n"
            "dialogo DibujaTransversales pon alttexto 0\n"
            "dialogo DibujaTransversales pulsa aceptar\n"
            "dialogo DibujaTransversales pon alttexto 0.2\n"
            "dialogo DibujaTransversales pulsa aceptar\n"
            "guarda " +
            dxf + "\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "se cancela")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: La altura del texto"), 1u) << t;

    std::string salida;
    pruebas::escribeTexto(dir / "oraculo.py", kOraculo);
    ASSERT_EQ(anfitrion::ejecutaPrograma({"/usr/bin/python3", dir / "oraculo.py", obra + "/primero.tra",
                                          obra + "/segundo.tra"},
                                         &salida),
              0)
        << salida;
    // Three pairs (100, 110, 125): the rows, and before the second and third
    // the chainage step and the volumes.
    std::vector<std::vector<double>> esperado;
    std::istringstream o(salida);
    std::string clave;
    while (o >> clave) {
        std::vector<double> v(3);
        o >> v[0] >> v[1] >> v[2];
        esperado.push_back(v);
    }
    ASSERT_EQ(esperado.size(), 5u) << salida;
    EXPECT_NEAR(esperado[1][0], 10, 1e-9);
    EXPECT_NEAR(esperado[3][0], 15, 1e-9);
    EXPECT_GT(esperado[0][1], 1.0);
    const auto filas = numerosListado(pruebas::leeTexto(listado));
    ASSERT_GE(filas.size(), 6u) << pruebas::leeTexto(listado);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(filas[i].size(), 3u) << i << "\n" << pruebas::leeTexto(listado);
        for (size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(filas[i][j], esperado[i][j], 1.5e-3) << i << " " << j << "\n" << pruebas::leeTexto(listado);
    }
    // The totals leave the first row out.
    ASSERT_EQ(filas[5].size(), 2u) << pruebas::leeTexto(listado);
    EXPECT_NEAR(filas[5][0], esperado[1][1] + esperado[3][1], 2e-3);
    EXPECT_NEAR(filas[5][1], esperado[1][2] + esperado[3][2], 2e-3);

    if (!hayEzdxf())
        GTEST_SKIP() << "sin ezdxf";
    const std::string r = ejecutaPython(dir, kDibujo, dxf);
    EXPECT_TRUE(contiene(r, "Transversal1 3\n")) << r;
    EXPECT_TRUE(contiene(r, "Transversal2 3\n")) << r;
    EXPECT_TRUE(contiene(r, "TEXTO P.K.=100.000\n")) << r;
    EXPECT_TRUE(contiene(r, "TEXTO P.K.=125.000\n")) << r;
    EXPECT_FALSE(contiene(r, "TEXTO P.K.=140.000\n")) << r;
    EXPECT_TRUE(contiene(r, "COTAS ")) << r;
    EXPECT_FALSE(contiene(r, "COTAS 0\n")) << r;
}

// A file without profiles leaves nothing to compare: "aceptar" names it and
// the dialog stays open.
TEST_F(Comparacion, FicheroSinPerfilesSeAvisa) {
    pruebas::escribeTexto(obra + "/vacio.tra", "\r\n");
    std::string t = ejecuta(
        "orden KVR5_GALERIX_COMPARARTRANSVERSALES\n"
        "fichero " +
            obra + "/primero.tra\nfichero " + obra +
            "/vacio.tra\n"
            "dialogo ComparaTransversales pulsa transversal1\n"
            "dialogo ComparaTransversales pulsa transversal2\n"
            "dialogo ComparaTransversales pulsa aceptar\n"
            "dialogo ComparaTransversales pulsa cancel\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El fichero de perfiles medidos vacio.tra no tiene ningún perfil."), 1u) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO ComparaTransversales cerrado: estado 0")) << t;
    EXPECT_FALSE(contiene(t, "VolumenTransversales")) << t;
}
