// The tunnel in 3D through the host, on the example tunnel with a survey of
// three rings: the saved drawing, read by ezdxf, holds the surveyed points
// where they were measured, the measured rings, and theoretical outlines
// standing square to the axis at the design's distance from it; an umbrella
// step shows as two outlines 0.02 apart. A chainage interval or a
// longitudinal step of 0 is refused and the dialog stays open.
#include "tunnel/base/tests/ayuda_modulo.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

// The axis of the example runs straight from (437250, 4474180) at azimuth
// 62.5 grads up to chainage 320; its grade line rises evenly from 642.35 at 0
// to 654.15 at 520 until the curve that starts at 384.2. Section S1 is a
// circle of radius 5 whose crown lies 6.5 above the grade line.
const double kX0 = 437250, kY0 = 4474180, kAzimut = 62.5;
double cotaRasante(double pk) { return 642.35 + pk * (654.15 - 642.35) / 520.0; }

// Nine points on the upper half of the ring at each of the chainages; with
// a spread, every other point that far either side of the ring's chainage,
// as a survey's points stand about their profile.
std::string puntosAnillos(const std::vector<double>& pks, double dispersion = 0) {
    const double a = kAzimut * M_PI / 200;
    std::string t;
    int id = 1;
    for (double pk : pks)
        for (int k = 0; k < 9; ++k) {
            const double s = pk + (k % 2 ? dispersion : -dispersion);
            const double ang = (-20 + k * 27.5) * M_PI / 180;
            const double off = 5 * std::cos(ang), alt = 1.5 + 5 * std::sin(ang);
            const double x = kX0 + s * std::sin(a) + off * std::cos(a);
            const double y = kY0 + s * std::cos(a) - off * std::sin(a);
            char l[200];
            std::snprintf(l, sizeof l, "%d, %.6f, %.6f, %.6f, R%g\r\n", id++, x, y, cotaRasante(s) + alt, pk);
            t += l;
        }
    return t;
}

// ezdxf's account: the points of PUNTOS3D_MEDIDOS, the polylines of each 3D
// layer, and for every theoretical outline on the straight its chainage,
// how far its vertices stray from one plane square to the axis and how far
// those of the crown stray from the circle of the design.
const char* const kComprueba = R"(
import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
x0, y0, az = 437250.0, 4474180.0, 62.5 * math.pi / 200
d = (math.sin(az), math.cos(az))
for e in msp.query('POINT[layer=="PUNTOS3D_MEDIDOS"]'):
    p = e.dxf.location
    print('PUNTO %.4f %.4f %.4f' % (p[0], p[1], p[2]))
for capa in ('TUNEL3D_MEDIDO', 'TUNEL3D_TEORICO'):
    print('POLILINEAS', capa, len(msp.query('POLYLINE[layer=="%s"]' % capa)))
print('LINEAS', len(msp.query('LINE[layer=="TUNEL3D_LONG"]')))
print('PUNTOSTEO', len(msp.query('POINT[layer=="TUNEL3D_TEORICO"]')))
# The circular curve from chainage 408.889 (radius 450, turning right):
# the chainage of a point from its bearing about the centre.
a1 = 68.78760269 * math.pi / 200
c = (437591.53130263 + 450 * math.cos(a1), 4474404.68684098 - 450 * math.sin(a1))
b0 = math.atan2(437591.53130263 - c[0], 4474404.68684098 - c[1])
def pkCurva(p):
    return 408.88888889 + 450 * (math.atan2(p[0] - c[0], p[1] - c[1]) - b0)
for e in msp.query('POLYLINE[layer=="TUNEL3D_TEORICO"]'):
    v = [tuple(x.dxf.location) for x in e.vertices]
    s = [(p[0] - x0) * d[0] + (p[1] - y0) * d[1] for p in v]
    pk = s[0]
    cx, cy, cz = x0 + pk * d[0], y0 + pk * d[1], 642.35 + pk * (654.15 - 642.35) / 520.0 + 1.5
    plano = max(abs(t - pk) for t in s)
    arco = max(abs(math.dist(p, (cx, cy, cz)) - 5) for p in v if p[2] >= cz - 1e-9)
    k = [pkCurva(p) for p in v]
    pared = sum(1 for a, b in zip(v, v[1:]) if math.hypot(a[0] - b[0], a[1] - b[1]) < 1e-6)
    print('SECCION %.4f plano %.2e arco %.2e vertices %d cerrada %d curva %.5f %.2e fondo %.6f pared %d' % (
        pk, plano, arco, len(v), e.is_closed, k[0], max(abs(t - k[0]) for t in k), min(p[2] for p in v) - cz + 1.5, pared))
)";

class Tunel3D : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        obra = copiaObraEjemplo();
        cambiaFicheroProyecto(obra + "/variante.prj", "PUN", "anillos.pun");
        pruebas::escribeTexto(obra + "/anillos.pun", puntosAnillos({150, 160, 170}));
    }
    std::string dibuja(const std::string& pasos, const std::string& dxf) {
        std::string g = "orden KVR5_GALERIX_DIBUJARPT3D\nfichero " + obra + "/variante.prj\n";
        std::string l;
        for (size_t i = 0, j; i < pasos.size(); i = j + 1) {
            j = pasos.find('\n', i);
            if (j == std::string::npos)
                j = pasos.size();
            if (j > i)
                g += "dialogo DibujarPerfiles3D " + pasos.substr(i, j - i) + "\n";
        }
        return ejecuta(g + "guarda " + dxf + "\n", {producto});
    }
    std::string obra;
};

std::vector<std::string> lineasCon(const std::string& t, const std::string& inicio) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < t.size()) {
        size_t j = t.find('\n', i);
        if (j == std::string::npos)
            j = t.size();
        if (t.compare(i, inicio.size(), inicio) == 0)
            r.push_back(t.substr(i, j - i));
        i = j + 1;
    }
    return r;
}

}  // namespace

TEST_F(Tunel3D, PuntosAnillosYSeccionesTeoricasEnSuSitio) {
    QUORVEL_REQUIERE_COMPROBADOR(hayEzdxf(), "python3-ezdxf no está instalado");
    const std::string dxf = obra + "/tunel3d.dxf";
    // A step of 0 and an interval of 0 are refused; the dialog stays open
    // and takes the corrected values.
    std::string t = dibuja(
        "pon pkinicial 100\npon pkfinal 300\npon intervalo 0\npulsa aceptar\npon intervalo 0.5\n"
        "pon intervalopk -1\npulsa aceptar\npon intervalopk 10\npon perfilesteo 1\n"
        "pon lineaslongitudinalesteo 1\npulsa aceptar\n",
        dxf);
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El intervalo de P.K. debe ser mayor que cero."), 2u) << t;
    EXPECT_FALSE(contiene(t, "se cancela")) << t;
    const std::string r = ejecutaPython(dir, kComprueba, dxf);
    ASSERT_FALSE(contiene(r, "FALLO")) << r;

    // The 27 surveyed points, where the survey put them.
    std::vector<std::string> puntos = lineasCon(r, "PUNTO ");
    ASSERT_EQ(puntos.size(), 27u) << r;
    std::ifstream f(obra + "/anillos.pun");
    std::string linea;
    for (size_t i = 0; std::getline(f, linea); ++i) {
        int id = 0;
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(std::sscanf(linea.c_str(), "%d, %lf, %lf, %lf", &id, &x, &y, &z), 4) << linea;
        char esperado[120];
        std::snprintf(esperado, sizeof esperado, "PUNTO %.4f %.4f %.4f", x, y, z);
        EXPECT_EQ(puntos[i], esperado);
    }
    EXPECT_TRUE(contiene(r, "POLILINEAS TUNEL3D_MEDIDO 3\n")) << r;

    // One outline at the mean chainage of each ring: in the vertical plane
    // square to the axis, the crown on the design's circle about the axis
    // point at the grade-line elevation.
    std::vector<std::string> secciones = lineasCon(r, "SECCION ");
    ASSERT_EQ(secciones.size(), 3u) << r;
    const double pks[] = {150, 160, 170};
    int vertices = 0;
    for (size_t i = 0; i < 3; ++i) {
        double pk = 0, plano = 1, arco = 1;
        int cerrada = 0;
        ASSERT_EQ(std::sscanf(secciones[i].c_str(), "SECCION %lf plano %lf arco %lf vertices %d cerrada %d", &pk,
                              &plano, &arco, &vertices, &cerrada),
                  5)
            << secciones[i];
        EXPECT_NEAR(pk, pks[i], 1e-3) << secciones[i];
        EXPECT_LT(plano, 1e-6) << secciones[i];
        EXPECT_LT(arco, 1e-6) << secciones[i];
        EXPECT_EQ(cerrada, 1) << secciones[i];
        // Arcs split and straights densified by the step of 0.5.
        EXPECT_GT(vertices, 45) << secciones[i];
        // The invert 1.5 below the grade line (to the chords of its arc, at
        // most 0.5 long), and the 2 m walls at both sides with their
        // vertices one above the other every 0.5 (the last step of the left
        // wall is the closing segment).
        double fondo = 0;
        int pared = 0;
        const size_t f = secciones[i].find("fondo ");
        ASSERT_EQ(std::sscanf(secciones[i].c_str() + f, "fondo %lf pared %d", &fondo, &pared), 2) << secciones[i];
        EXPECT_NEAR(fondo, -1.5, 3e-3) << secciones[i];
        EXPECT_EQ(pared, 7) << secciones[i];
    }
    // Points at every vertex, lines between the vertices of consecutive outlines.
    EXPECT_TRUE(contiene(r, "PUNTOSTEO " + std::to_string(3 * vertices) + "\n")) << r;
    EXPECT_TRUE(contiene(r, "LINEAS " + std::to_string(2 * vertices) + "\n")) << r;
}

// No ring in the stretch: an outline every metre, and where the umbrella of
// the assignment at 900 (steps of 12 from 600) changes, two more 0.01 either
// side of chainage 612.
TEST_F(Tunel3D, PasoDeParaguasComoDosContornos) {
    QUORVEL_REQUIERE_COMPROBADOR(hayEzdxf(), "python3-ezdxf no está instalado");
    const std::string dxf = obra + "/paraguas.dxf";
    std::string t = dibuja("pon pkinicial 605\npon pkfinal 620\npon perfilesteo 1\npulsa aceptar\n", dxf);
    ASSERT_EQ(codigo, 0) << t;
    const std::string r = ejecutaPython(dir, kComprueba, dxf);
    std::vector<std::string> secciones = lineasCon(r, "SECCION ");
    ASSERT_EQ(secciones.size(), 18u) << r;
    // On the curve each outline stands in the vertical plane through the
    // curve's centre at its chainage: every metre, and 0.01 either side of 612.
    std::vector<double> esperados;
    for (int k = 605; k <= 620; ++k) {
        if (k == 612)
            esperados.push_back(611.99);
        esperados.push_back(k);
        if (k == 612)
            esperados.push_back(612.01);
    }
    for (size_t i = 0; i < secciones.size(); ++i) {
        double pk = 0, fuera = 1;
        const size_t p = secciones[i].find("curva ");
        ASSERT_EQ(std::sscanf(secciones[i].c_str() + p, "curva %lf %lf", &pk, &fuera), 2) << secciones[i];
        EXPECT_NEAR(pk, esperados[i], 1e-6) << secciones[i];
        EXPECT_LT(fuera, 1e-6) << secciones[i];
    }
    // No ring in the window: no measured profile.
    EXPECT_TRUE(contiene(r, "POLILINEAS TUNEL3D_MEDIDO 0\n")) << r;
}

namespace {

// The vertices of every measured ring and the chainage of each surveyed point.
const char* const kAnillos = R"(
import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
x0, y0, az = 437250.0, 4474180.0, 62.5 * math.pi / 200
for e in msp.query('POLYLINE[layer=="TUNEL3D_MEDIDO"]'):
    v = [tuple(x.dxf.location) for x in e.vertices]
    print('ANILLO %.1f %d' % ((v[0][0] - x0) * math.sin(az) + (v[0][1] - y0) * math.cos(az), len(v)))
for e in msp.query('POINT[layer=="PUNTOS3D_MEDIDOS"]'):
    p = e.dxf.location
    print('PUNTO %.1f' % ((p[0] - x0) * math.sin(az) + (p[1] - y0) * math.cos(az)))
)";

}  // namespace

// A range as a listing stores it (the measured file's first and last
// chainages, 100.000 and 160.000) over rings whose points stand half a
// millimetre either side of 100 and 160: both end rings come whole, with
// all their points, and the rings outside the range come not at all.
TEST_F(Tunel3D, LosAnillosDeLosExtremosDelRangoVanEnteros) {
    QUORVEL_REQUIERE_COMPROBADOR(hayEzdxf(), "python3-ezdxf no está instalado");
    pruebas::escribeTexto(obra + "/anillos.pun", puntosAnillos({90, 100, 130, 160, 170}, 0.0004));
    const std::string dxf = obra + "/anillos.dxf";
    std::string t = dibuja("pon pkinicial 100.000\npon pkfinal 160.000\npon intervalopk 10\npulsa aceptar\n", dxf);
    ASSERT_EQ(codigo, 0) << t;
    const std::string r = ejecutaPython(dir, kAnillos, dxf);
    ASSERT_FALSE(contiene(r, "Traceback")) << r;
    std::map<std::string, int> anillos, puntos;
    for (const std::string& l : lineasCon(r, "ANILLO ")) {
        char pk[32];
        int n = 0;
        ASSERT_EQ(std::sscanf(l.c_str(), "ANILLO %31s %d", pk, &n), 2) << l;
        anillos[pk] = n;
    }
    for (const std::string& l : lineasCon(r, "PUNTO "))
        ++puntos[l.substr(6)];
    EXPECT_EQ(anillos, (std::map<std::string, int>{{"100.0", 9}, {"130.0", 9}, {"160.0", 9}})) << r;
    EXPECT_EQ(puntos, (std::map<std::string, int>{{"100.0", 9}, {"130.0", 9}, {"160.0", 9}})) << r;
}

// A road file the project names that is not there is told by the command,
// naming the file, and nothing is drawn; a grade line without vertices is
// told as such.
TEST_F(Tunel3D, FicheroDelTrazadoQueFaltaSeAvisa) {
    const struct {
        const char* clave;
        const char* fichero;
        const char* contenido;  // nullptr: the file is not there
        std::string alerta;
    } casos[] = {
        {"EJE", "no_existe.eje", nullptr, "ALERTA: No se encuentra el fichero del eje del proyecto: "},
        {"RAS", "no_existe.ras", nullptr, "ALERTA: No se encuentra el fichero de la rasante del proyecto: "},
        {"RAS", "vacia.ras", "1 2\n12\n",
         "ALERTA: No se ha podido leer la rasante del proyecto: el fichero no tiene ningún vértice válido."},
    };
    const std::string original = pruebas::leeTexto(obra + "/variante.prj");
    for (const auto& c : casos) {
        pruebas::escribeTexto(obra + "/variante.prj", original);
        cambiaFicheroProyecto(obra + "/variante.prj", c.clave, c.fichero);
        if (c.contenido)
            pruebas::escribeTexto(obra + "/" + c.fichero, c.contenido);
        const std::string dxf = obra + "/tunel3d.dxf";
        const std::string t = dibuja("", dxf);
        const std::string esperada = c.contenido ? c.alerta : c.alerta + obra + "/" + c.fichero;
        EXPECT_EQ(lineasCon(t, "ALERTA:"), std::vector<std::string>{esperada}) << t;
        EXPECT_EQ(t.find("DibujarPerfiles3D"), std::string::npos) << t;
    }
}
