// The centre deviation through the host, on the example tunnel with ten
// measured rings on circles of known centres and radii: the list, the
// printed listing and the drawing (read by ezdxf) give those centres and
// radii; a text height of 0 keeps the drawing dialog open.
#include "tunnel/base/tests/ayuda_modulo.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"

#include <cmath>
#include <cstdio>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

// The example's straight axis and even grade line up to chainage 320.
const double kX0 = 437250, kY0 = 4474180, kAzimut = 62.5 * M_PI / 200;
double cotaRasante(double pk) { return 642.35 + pk * (654.15 - 642.35) / 520.0; }

struct Anillo {
    double pk, desplazamiento, altura, radio;
};
const Anillo kAnillos[] = {{150, 0.3, 1.6, 5.1},    {160, -0.2, 1.4, 4.9},   {170, 0, 1.5, 5},
                           {180, 0.12, 1.52, 5.03}, {190, -0.05, 1.47, 5.2}, {200, 0.4, 1.1, 4.8},
                           {210, 0.01, 1.5, 5.01},  {220, -0.33, 1.8, 5.05}, {230, 0.2, 1.2, 4.95},
                           {240, 0.07, 1.55, 5.1}};

// Nine points a ring, from the left over the crown to the right (clockwise),
// as another program writes the file: CRLF, the point's name and code.
std::string ficheroAnillos() {
    std::string t;
    int id = 1;
    for (const Anillo& a : kAnillos)
        for (int k = 0; k < 9; ++k) {
            const double ang = (170 - 20 * k) * M_PI / 180;
            char l[200];
            std::snprintf(l, sizeof l, "%.3f\t%.10f\t%.10f\t%d R\r\n", a.pk, a.desplazamiento + a.radio * std::cos(ang),
                          cotaRasante(a.pk) + a.altura + a.radio * std::sin(ang), id++);
            t += l;
        }
    return t;
}

// The fitted centres of the drawing: each circle of TUNEL_DESPLAZADO with
// the point at its centre, measured from the cross at its axis point.
const char* const kCentros = R"(
import sys, ezdxf
msp = ezdxf.readfile(sys.argv[1]).modelspace()
cruces = [l for l in msp.query('LINE[layer=="TUNEL_INFO"]')
          if abs(l.dxf.start[0] - l.dxf.end[0]) < 1e-9 and abs(l.dxf.end[1] - l.dxf.start[1] - 3) < 1e-9]
puntos = [p.dxf.location for p in msp.query('POINT[layer=="TUNEL_DESPLAZADO"]')]
circulos = msp.query('CIRCLE[layer=="TUNEL_DESPLAZADO"]')
for c, x in zip(circulos, cruces):
    a = (x.dxf.start[0], x.dxf.start[1] + 1)
    p = min(puntos, key=lambda q: (q[0] - c.dxf.center[0]) ** 2 + (q[1] - c.dxf.center[1]) ** 2)
    print('CENTRO %.9f %.9f %.9f %.2e' % (c.dxf.center[0] - a[0], c.dxf.center[1] - a[1], c.dxf.radius,
                                          abs(p[0] - c.dxf.center[0]) + abs(p[1] - c.dxf.center[1])))
print('MEDIDOS', len(msp.query('POLYLINE[layer=="TUNEL_MEDIDO"]')))
print('TEORICOS', len(msp.query('POLYLINE[layer=="TUNEL_TEORICO"]')))
for t in msp.query('TEXT[layer=="TUNEL_INFO"]'):
    print('TEXTO', t.dxf.text)
)";

class Desviacion : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        instalaFormatosDeHoja();
        obra = copiaObraEjemplo();
        pruebas::escribeTexto(obra + "/anillos.tra", ficheroAnillos());
        cambiaFicheroProyecto(obra + "/variante.prj", "TRA1", "anillos.tra");
    }
    std::string obra;
};

}  // namespace

TEST_F(Desviacion, CentrosYRadiosDeLosAnillos) {
    const std::string listado = obra + "/desviacion.txt", dxf = obra + "/desviacion.dxf";
    std::string t = ejecuta("orden KVR5_GALERIX_LISTADODESVIACION\nfichero " + obra +
                                "/variante.prj\n"
                                "punto 1000 2000\n"
                                "dialogo DesviacionDialog espera ficheroPerfiles anillos.tra\n"
                                "dialogo DesviacionDialog espera pkInicial 150.000\n"
                                "dialogo DesviacionDialog espera pkFinal 240.000\n"
                                "dialogo DesviacionDialog pulsa aceptar\n"
                                "dialogo ListadoDesviacionDialog pulsa imprimir\n"
                                "dialogo listado51 pon destino fich\n"
                                "dialogo listado51 pon fichero " +
                                listado +
                                "\n"
                                "dialogo listado51 pulsa aceptar\n"
                                "dialogo ListadoDesviacionDialog pulsa dibujar\n"
                                "dialogo DibujaDesviacion pon dimpapel 0\n"
                                "dialogo DibujaDesviacion espera numHojas 1 (4x3)\n"
                                "dialogo DibujaDesviacion espera numPerfiles 10\n"
                                "dialogo DibujaDesviacion pon alttexto 0\n"
                                "dialogo DibujaDesviacion pulsa aceptar\n"
                                "dialogo DibujaDesviacion pon alttexto 0.25\n"
                                "dialogo DibujaDesviacion pulsa aceptar\n"
                                "guarda " +
                                dxf + "\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "se cancela")) << t;
    // Text height 0: the alert, and the dialog stays open.
    EXPECT_EQ(cuenta(t, "ALERTA: La altura del texto"), 1u) << t;
    EXPECT_EQ(pruebas::leeTexto(obra + "/variante.prj").find("TRA1=anillos.tra") != std::string::npos, true);

    // The listing: one row a ring, offset, height and coordinates of the centre.
    const std::string l = pruebas::leeTexto(listado);
    for (const Anillo& a : kAnillos) {
        const double x = kX0 + a.pk * std::sin(kAzimut) + a.desplazamiento * std::cos(kAzimut);
        const double y = kY0 + a.pk * std::cos(kAzimut) - a.desplazamiento * std::sin(kAzimut);
        char fila[200];
        std::snprintf(fila, sizeof fila, "%11.3f %11.3f %11.3f %11.3f %11.3f %11.3f", a.pk, a.desplazamiento, a.altura,
                      x, y, cotaRasante(a.pk) + a.altura);
        std::string f = fila;
        // Columns as the listing spaces them: compare the numbers alone.
        std::vector<std::string> numeros;
        for (size_t i = 0; i < f.size();) {
            size_t j = f.find_first_not_of(' ', i);
            if (j == std::string::npos)
                break;
            size_t k = f.find(' ', j);
            numeros.push_back(f.substr(j, k - j));
            i = k == std::string::npos ? f.size() : k;
        }
        size_t p = l.find(numeros[0]);
        ASSERT_NE(p, std::string::npos) << numeros[0] << "\n" << l;
        for (const auto& n : numeros) {
            p = l.find(n, p);
            EXPECT_NE(p, std::string::npos) << n << "\n" << l;
        }
    }

    // The drawing: each fitted centre where the ring's centre is, with its radius.
    if (!hayEzdxf())
        GTEST_SKIP() << "sin ezdxf";
    const std::string r = ejecutaPython(dir, kCentros, dxf);
    ASSERT_FALSE(contiene(r, "FALLO")) << r;
    int i = 0;
    for (size_t p = r.find("CENTRO "); p != std::string::npos; p = r.find("CENTRO ", p + 1), ++i) {
        ASSERT_LT(i, 10);
        double dx = 0, dy = 0, radio = 0, punto = 1;
        ASSERT_EQ(std::sscanf(r.c_str() + p, "CENTRO %lf %lf %lf %lf", &dx, &dy, &radio, &punto), 4);
        EXPECT_NEAR(dx, kAnillos[i].desplazamiento, 1e-6) << i;
        EXPECT_NEAR(dy, kAnillos[i].altura, 1e-6) << i;
        EXPECT_NEAR(radio, kAnillos[i].radio, 1e-6) << i;
        EXPECT_LT(punto, 1e-9) << i;
    }
    EXPECT_EQ(i, 10) << r;
    EXPECT_TRUE(contiene(r, "MEDIDOS 10\n")) << r;
    EXPECT_TRUE(contiene(r, "TEORICOS 10\n")) << r;
    EXPECT_TRUE(contiene(r, "TEXTO P.K. = 150.000\n")) << r;
    EXPECT_TRUE(contiene(r, "TEXTO X = ")) << r;
}

// A measured-profiles file without profiles leaves nothing to fit: the
// command says so and ends, instead of listing an empty table.
TEST_F(Desviacion, SinPerfilesMedidosLoDice) {
    pruebas::escribeTexto(obra + "/vacio.tra", "");
    cambiaFicheroProyecto(obra + "/variante.prj", "TRA1", "vacio.tra");
    std::string t = ejecuta("orden KVR5_GALERIX_LISTADODESVIACION\nfichero " + obra +
                                "/variante.prj\n"
                                "dialogo DesviacionDialog pulsa aceptar\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: El proyecto no tiene fichero de perfiles medidos")) << t;
    EXPECT_FALSE(contiene(t, "ListadoDesviacionDialog abierto")) << t;
}

// The listing goes by the project's measured-profiles file: a file of
// another folder, which the project could not name, is refused and the
// dialog stays open (nothing is listed, the project keeps its file); a
// dialog closed without a file ends with the message that says so.
TEST_F(Desviacion, ElProyectoDebeNombrarLosPerfilesMedidos) {
    fs::create_directories(dir / "otra");
    fs::copy_file(obra + "/anillos.tra", dir / "otra/lejos.tra");
    const std::string antes = lee(obra + "/variante.prj");
    std::string t = ejecuta("orden KVR5_GALERIX_LISTADODESVIACION\nfichero " + obra + "/variante.prj\nfichero " +
                                (dir / "otra/lejos.tra") +
                                "\n"
                                "dialogo DesviacionDialog pulsa perfiles\n"
                                "dialogo DesviacionDialog espera ficheroPerfiles lejos.tra\n"
                                "dialogo DesviacionDialog pulsa aceptar\n"
                                "dialogo DesviacionDialog pulsa cancel\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: Todos los ficheros del proyecto deben estar en la carpeta del fichero del proyecto."),
              1u)
        << t;
    EXPECT_TRUE(contiene(t, "DIALOGO DesviacionDialog cerrado: estado 0")) << t;
    EXPECT_FALSE(contiene(t, "ListadoDesviacionDialog")) << t;
    EXPECT_EQ(lee(obra + "/variante.prj"), antes);

    cambiaFicheroProyecto(obra + "/variante.prj", "TRA1", "");
    t = ejecuta("orden KVR5_GALERIX_LISTADODESVIACION\nfichero " + obra +
                    "/variante.prj\n"
                    "dialogo DesviacionDialog cierra 1\n",
                {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El proyecto no tiene fichero de perfiles medidos: elíjalo en el diálogo."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 1u) << t;
    EXPECT_FALSE(contiene(t, "ListadoDesviacionDialog")) << t;

    // A grade line the project names but that is not there: said so, with
    // its path, and nothing listed (the heights would have no grade line).
    cambiaFicheroProyecto(obra + "/variante.prj", "TRA1", "anillos.tra");
    fs::remove(obra + "/variante.ras");
    t = ejecuta("orden KVR5_GALERIX_LISTADODESVIACION\nfichero " + obra +
                    "/variante.prj\n"
                    "dialogo DesviacionDialog pulsa aceptar\n",
                {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: No se encuentra el fichero de la rasante del proyecto: " + obra + "/variante.ras"), 1u)
        << t;
    EXPECT_FALSE(contiene(t, "ListadoDesviacionDialog")) << t;
}
