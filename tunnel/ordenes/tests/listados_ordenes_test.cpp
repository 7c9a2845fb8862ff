// The listing commands through the host with a scripted user, on the
// example tunnel and the example gallery: the set-up dialog, the listing
// dialog, the destination dialog with a text file chosen through the file
// chooser and an HTML page, the fields moved; the printed figures checked
// against quantities computed in Python (shapely and the average-end-area
// rule) and against exact distances from the circular section.
#include "tunnel/base/tests/ayuda_modulo.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"

#include "platform/texto.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

constexpr double PI = 3.14159265358979323846;

class ListadosOrdenes : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        obra = dir / "obra";
        fs::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, fs::copy_options::recursive);
        // The program that opens the pages keeps a copy of each and its arguments.
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "paginas");
        const std::string stub = dir / "bin/xdg-open";
        pruebas::escribeTexto(stub, "#!/bin/sh\nprintf '[%s]\\n' \"$0\" \"$@\" >> '" + (dir / "abiertos.txt") +
                                        "'\nn=$(ls '" + (dir / "paginas") + "' | wc -l)\ncp \"$1\" '" +
                                        (dir / "paginas") + "/pagina'$n.html\n");
        chmod(stub.c_str(), 0755);
        const char* antes = std::getenv("PATH");
        path = antes ? antes : "/usr/bin:/bin";
        setenv("PATH", ((dir / "bin") + ":" + path).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", path.c_str(), 1); }

    std::string pagina(int n) { return dir / ("paginas/pagina" + std::to_string(n) + ".html"); }
    // The checker's verdict ("BIEN") or what it found.
    std::string comprueba(const std::vector<std::string>& args) {
        std::vector<std::string> a = {"/usr/bin/python3", std::string(QUORVEL_DATOS_MODULO) + "/comprueba_listados.py"};
        a.insert(a.end(), args.begin(), args.end());
        std::string salida;
        anfitrion::ejecutaPrograma(a, &salida);
        return salida;
    }
    std::string obra, path;
};

// The row of the text listing that starts with the name, in tokens.
std::vector<std::string> fila(const std::string& texto, const std::string& nombre) {
    std::istringstream in(texto);
    std::string l;
    while (std::getline(in, l)) {
        std::istringstream w(l);
        std::vector<std::string> t;
        std::string x;
        while (w >> x)
            t.push_back(x);
        if (!t.empty() && t[0] == nombre)
            return t;
    }
    return {};
}

}  // namespace

// The surveyed points of the example tunnel: chainage, offset, height above
// the grade line and distance from the circular section of radius 5 whose
// centre stands 1.5 above the grade line; the points off the axis have those
// columns empty. The same rows go to the text file and to the page.
TEST_F(ListadosOrdenes, PuntosDelTunelDeEjemplo) {
    std::string prj = pruebas::leeTexto(obra + "/variante.prj");
    {
        const size_t i = prj.find("PUN=");
        prj.replace(i, prj.find_first_of("\r\n", i) - i, "PUN=replanteo.pun");
    }
    pruebas::escribeTexto(obra + "/variante.prj", prj);
    const std::string texto = dir / "puntos.txt";
    std::string t = ejecuta(
        "orden KVR5_GALERIX_LISTADOPUNTOS\n"
        "fichero " +
            obra +
            "/variante.prj\n"
            "fichero " +
            texto +
            "\n"
            "dialogo ListadoDePuntos pulsa imprimir\n"
            "dialogo listado51 pon titulo Variante de Somosierra\n"
            "dialogo listado51 pon destino fich\n"
            "dialogo listado51 pulsa elegirFichero\n"
            "dialogo listado51 espera fichero " +
            texto +
            "\n"
            "dialogo listado51 pulsa aceptar\n"
            "dialogo ListadoDePuntos pulsa imprimir\n"
            "dialogo listado51 pon destino html\n"
            "dialogo listado51 pulsa aceptar\n"
            "dialogo ListadoDePuntos pulsa accept\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: Listado de puntos")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO ListadoDePuntos cerrado: estado 1")) << t;
    const std::string l = pruebas::leeTexto(texto);
    EXPECT_TRUE(contiene(l, "Variante de Somosierra")) << l;
    struct Caso {
        const char* nombre;
        double pk, angulo, radio;
        const char* desviacion;
    } casos[] = {{"A1", 150, 30, 5.2, "0.200"},
                 {"A2", 200, 90, 4.8, "-0.200"},
                 {"A3", 250, 150, 5.35, "0.350"},
                 {"A4", 300, 60, 5.12, "0.120"}};
    for (const Caso& c : casos) {
        const std::vector<std::string> f = fila(l, c.nombre);
        ASSERT_EQ(f.size(), 9u) << c.nombre << "\n" << l;
        EXPECT_EQ(f[4], plataforma::formatea("%0.3lf", c.pk)) << c.nombre;
        EXPECT_EQ(f[5], plataforma::formatea("%0.3lf", c.radio * std::cos(c.angulo * PI / 180))) << c.nombre;
        EXPECT_EQ(f[6], plataforma::formatea("%0.3lf", 1.5 + c.radio * std::sin(c.angulo * PI / 180))) << c.nombre;
        EXPECT_EQ(f[7], c.desviacion) << c.nombre;
    }
    // Off the axis: name, coordinates and code only, never 0.000.
    EXPECT_EQ(fila(l, "B1"), (std::vector<std::string>{"B1", "437183.482", "4474135.554", "640.000", "EST"})) << l;
    EXPECT_EQ(fila(l, "B2").size(), 5u) << l;
    EXPECT_EQ(comprueba({"igual", pagina(0), texto}), "BIEN\n");
    // The browser is not waited for: its record comes when it runs.
    EXPECT_TRUE(pruebas::esperaCondicion(
        [&] { return contiene(pruebas::leeTexto(dir / "abiertos.txt"), "xkelistado.html]\n"); }));
    const std::string abiertos = pruebas::leeTexto(dir / "abiertos.txt");
    EXPECT_TRUE(contiene(abiertos, "[" + (dir / "bin/xdg-open") + "]\n[")) << abiertos;
}

// Areas and volumes of the gallery: closed profiles that break beyond and
// within the frame section, checked with shapely and the average-end-area
// rule; half rings over the open arch within their chord error; perimeters
// and surfaces in the dialog; the fields moved; printed twice, the same rows.
TEST_F(ListadosOrdenes, AreasYVolumenesDeLaGaleria) {
    const std::string texto = dir / "volumenes.txt";
    std::string t = ejecuta(
        "orden KVR5_GALERIX_LISTADOVOLUMENES\n"
        "fichero " +
            obra +
            "/galeria.prj\n"
            "fichero " +
            obra +
            "/galeria.tra\n"
            "fichero " +
            texto +
            "\n"
            "dialogo ListadoDeVolumenesET espera fichero \n"
            "dialogo ListadoDeVolumenesET pulsa botonFichero\n"
            "dialogo ListadoDeVolumenesET espera fichero galeria.tra\n"
            "dialogo ListadoDeVolumenesET espera pkinicial 40.000\n"
            "dialogo ListadoDeVolumenesET espera pkfinal 160.000\n"
            "dialogo ListadoDeVolumenesET espera epsilonmaximo 5.000\n"
            "dialogo ListadoDeVolumenesET espera cotaClip -10.000\n"
            "dialogo ListadoDeVolumenesET pon pkinicial 110\n"
            "dialogo ListadoDeVolumenesET pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa imprimir\n"
            "dialogo listado51 pon destino fich\n"
            "dialogo listado51 pulsa elegirFichero\n"
            "dialogo listado51 pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa imprimir\n"
            "dialogo listado51 pon destino html\n"
            "dialogo listado51 pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa imprimir\n"
            "dialogo listado51 pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa imprimir\n"
            "dialogo listado51 pulsa campos\n"
            "dialogo camposlistado pon camposinc 0 1\n"
            "dialogo camposlistado pulsa izq\n"
            "dialogo camposlistado pon camposdis 0\n"
            "dialogo camposlistado pulsa der\n"
            "dialogo camposlistado pulsa aceptar\n"
            "dialogo listado51 pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa accept\n"
            "orden KVR5_GALERIX_LISTADOVOLUMENES\n"
            "dialogo ListadoDeVolumenesET espera fichero galeria.tra\n"
            "dialogo ListadoDeVolumenesET pon pkinicial 30\n"
            "dialogo ListadoDeVolumenesET pon pkfinal 80\n"
            "dialogo ListadoDeVolumenesET pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa imprimir\n"
            "dialogo listado51 pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa accept\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: Listado de volúmenes")) << t;
    // The measured file is the project's now.
    EXPECT_TRUE(contiene(pruebas::leeTexto(obra + "/galeria.prj"), "TRA1=galeria.tra\n"));
    const std::string marco = "-5 0 -5 4 -3 6 3 6 5 4 5 0 -5 0";
    EXPECT_EQ(comprueba({"cerrados", pagina(0), obra + "/galeria.tra", marco, "110", "170"}), "BIEN\n");
    EXPECT_EQ(comprueba({"igual", pagina(0), texto}), "BIEN\n");
    // Printed again: the same rows.
    EXPECT_EQ(comprueba({"celdas", pagina(0)}), comprueba({"celdas", pagina(1)}));
    // Two fields moved to the end and one left out.
    const std::string campos = comprueba({"celdas", pagina(2)});
    EXPECT_EQ(campos.substr(0, campos.find('\n', campos.find('\n') + 1) + 1),
              "charset windows-1252\nÁrea infraexc.|Vol. sobreexc.|Vol. infraexc.|P.K.\n")
        << campos;
    EXPECT_EQ(comprueba({"anillos", pagina(3), obra + "/galeria.tra", "5", "30", "80"}), "BIEN\n");

    // Perimeters: 36 chords of the half ring each; the surface between two
    // profiles 10 m apart is ten times that, the total length all four.
    double p = 0;
    {
        std::istringstream tra(pruebas::leeTexto(obra + "/galeria.tra"));
        double pk, x, z, x0 = 0, z0 = 0;
        std::string codigo;
        for (int i = 0; tra >> pk >> x >> z && std::getline(tra, codigo) && pk == 40; ++i, x0 = x, z0 = z)
            p += i ? std::hypot(x - x0, z - z0) : 0;
    }
    EXPECT_NEAR(p, 72 * 5.3 * std::sin(PI / 72), 1e-3);
    t = ejecuta(
        "orden KVR5_GALERIX_LISTADOAREAS\n"
        "fichero " +
            obra +
            "/galeria.prj\n"
            "fichero " +
            obra +
            "/galeria.tra\n"
            "dialogo ConfigListadoAreas pulsa botonFichero\n"
            "dialogo ConfigListadoAreas pon pkinicial 30\n"
            "dialogo ConfigListadoAreas pon pkfinal 80\n"
            "dialogo ConfigListadoAreas pulsa aceptar\n"
            "dialogo ListadoAreas espera perimetroTotal " +
            plataforma::formatea("Perímetro total: %0.3lf m", 4 * p) +
            "\n"
            "dialogo ListadoAreas espera areaTotal " +
            plataforma::formatea("Superficie total: %0.3lf m²", 30 * p) +
            "\n"
            "dialogo ListadoAreas pulsa accept\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO ListadoAreas cerrado: estado 1")) << t;
}

// A project that cannot be written still lists when the set-up changes
// nothing it stores; a text listing whose file was not chosen goes beside the
// project, and the command says where.
TEST_F(ListadosOrdenes, ProyectoDeSoloLecturaYListadoJuntoAlProyecto) {
    const std::string prj = obra + "/galeria.prj";
    std::string t = ejecuta(
        "orden KVR5_GALERIX_LISTADOVOLUMENES\n"
        "fichero " +
            prj + "\nfichero " + obra +
            "/galeria.tra\n"
            "dialogo ListadoDeVolumenesET pulsa botonFichero\n"
            "dialogo ListadoDeVolumenesET pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa accept\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    ASSERT_TRUE(contiene(pruebas::leeTexto(prj), "TRA1=galeria.tra\n"));
    const std::string antes = pruebas::leeTexto(prj);
    chmod(prj.c_str(), 0444);
    t = ejecuta(
        "orden KVR5_GALERIX_LISTADOVOLUMENES\n"
        "fichero " +
            prj +
            "\n"
            "dialogo ListadoDeVolumenesET espera fichero galeria.tra\n"
            "dialogo ListadoDeVolumenesET pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa imprimir\n"
            "dialogo listado51 pon destino fich\n"
            "dialogo listado51 pulsa aceptar\n"
            "dialogo ListadoDeVolumenes pulsa accept\n",
        {producto});
    chmod(prj.c_str(), 0644);
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_EQ(pruebas::leeTexto(prj), antes);
    std::vector<std::string> prn;
    for (const auto& e : fs::directory_iterator(obra))
        if (e.path().extension() == ".PRN")
            prn.push_back(e.path().string());
    ASSERT_EQ(prn.size(), 1u) << t;
    EXPECT_TRUE(contiene(t, "Listado guardado en " + prn[0])) << t;
    EXPECT_TRUE(contiene(pruebas::leeTexto(prn[0]), "P.K.")) << pruebas::leeTexto(prn[0]);
}

// What stops a listing: no measured profile, a measured file of another
// folder (the project keeps file names only), an empty range, a cancelled
// set-up.
TEST_F(ListadosOrdenes, SinPerfilesORangoVacio) {
    fs::create_directories(dir / "otra");
    fs::copy_file(obra + "/galeria.tra", dir / "otra/lejos.tra");
    std::string t = ejecuta(
        "orden KVR5_GALERIX_LISTADOVOLUMENES\n"
        "fichero " +
            obra +
            "/galeria.prj\n"
            "fichero " +
            (dir / "otra/lejos.tra") +
            "\n"
            "dialogo ListadoDeVolumenesET pulsa aceptar\n"
            "dialogo ListadoDeVolumenesET pulsa botonFichero\n"
            "dialogo ListadoDeVolumenesET espera fichero lejos.tra\n"
            "dialogo ListadoDeVolumenesET pulsa aceptar\n"
            "dialogo ListadoDeVolumenesET pulsa cancel\n"
            "orden KVR5_GALERIX_LISTADOAREAS\n"
            "fichero " +
            obra +
            "/galeria.tra\n"
            "dialogo ConfigListadoAreas pulsa botonFichero\n"
            "dialogo ConfigListadoAreas pon pkinicial 90\n"
            "dialogo ConfigListadoAreas pon pkfinal 80\n"
            "dialogo ConfigListadoAreas pulsa aceptar\n"
            "dialogo ListadoAreas espera perimetroTotal Perímetro total: 0.000 m\n"
            "dialogo ListadoAreas espera areaTotal Superficie total: 0.000 m²\n"
            "dialogo ListadoAreas pulsa accept\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    // "aceptar" stays disabled without a measured file; with one of another
    // folder it is refused, and the project keeps no measured file.
    EXPECT_EQ(cuenta(t, "DIALOGO ListadoDeVolumenesET: la tesela aceptar está desactivada"), 1u) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO ListadoDeVolumenesET cerrado: estado 0")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: Todos los ficheros del proyecto deben estar en la carpeta del fichero del proyecto."),
              1u)
        << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 1u) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO ListadoAreas cerrado: estado 1")) << t;
    EXPECT_TRUE(contiene(pruebas::leeTexto(obra + "/galeria.prj"), "TRA1=galeria.tra\n"));
}

namespace {

// The over-break and under-break of one open profile against section S1 at
// chainage 104 of the example tunnel (crown 6.5 above the grade line: the
// upper half circle of radius 5 about (0, 1.5) in two quarter arcs, walls
// down to -0.5, an invert arc of radius 13 about (0, 11.5)), its arcs as
// equal chords of at most 0.25 as the listing takes them; the profile closed
// along the outline between the feet of its ends, lobe by lobe (shapely).
const char* const kAreasS1 = R"(
import sys, math
from shapely.geometry import LineString, Point, Polygon
from shapely.ops import polygonize, unary_union, substring
def arco(c, r, a0, a1):
    n = math.ceil(abs(a1 - a0) * r / 0.25)
    return [(c[0] + r * math.cos(a0 + (a1 - a0) * k / n), c[1] + r * math.sin(a0 + (a1 - a0) * k / n)) for k in range(n)]
t = arco((0, 1.5), 5, math.pi, math.pi / 2) + arco((0, 1.5), 5, math.pi / 2, 0) + [(5, 1.5)]
t += arco((0, 11.5), 13, math.atan2(-12, 5), math.atan2(-12, -5)) + [(-5, -0.5), (-5, 1.5)]
m = [tuple(float(v) for v in l.split()) for l in open(sys.argv[1]) if l.strip()]
anillo, diseno = LineString(t), Polygon(t)
d1, d2 = anillo.project(Point(m[0])), anillo.project(Point(m[-1]))
if d2 > d1:
    tramo = list(substring(anillo, d1, d2).coords)
else:
    tramo = list(substring(anillo, d1, anillo.length).coords) + list(substring(anillo, 0, d2).coords)
fuera = dentro = 0.0
for lobulo in polygonize(unary_union(LineString(m + tramo[::-1] + [m[0]]))):
    if diseno.contains(lobulo.representative_point()):
        dentro += lobulo.area
    else:
        fuera += lobulo.area
print('%.6f %.6f' % (fuera, dentro))
)";

}  // namespace

// The example survey grouped every 2 m, with the two lowest points of the
// left wall of profile 104 left out of the measured file: that profile's
// left end then stands at the left springing line, where section S1's
// closed outline starts and ends. No under-break appears there (nor in the
// volumes on either side), and the over-break is that of an independent
// polygon computation against the same design outline.
TEST_F(ListadosOrdenes, PerfilConSuExtremoEnLaCosturaDeLaSeccion) {
    std::string t = ejecuta("orden KVR5_GALERIX_CALCULARPERFILES\nfichero " + obra +
                                "/variante.prj\n"
                                "fichero " +
                                obra +
                                "/medidos.tra\n"
                                "dialogo CalculaPerfiles pon intervalopk 2\n"
                                "dialogo CalculaPerfiles pulsa perfiles\n"
                                "dialogo CalculaPerfiles pulsa aceptar\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    ASSERT_TRUE(contiene(t, "Perfiles medidos calculados y guardados: 31")) << t;
    std::istringstream tra(pruebas::leeTexto(obra + "/medidos.tra"));
    std::string sin, linea, perfil104;
    int quitados = 0;
    while (std::getline(tra, linea)) {
        if (linea.rfind("104.000\t", 0) == 0) {
            if (contiene(linea, "\t41 ") || contiene(linea, "\t42 ")) {
                ++quitados;
                continue;
            }
            std::istringstream w(linea);
            double pk = 0, x = 0, z = 0;
            w >> pk >> x >> z;
            // Heights above the grade line (642.35 + 104 * 11.8 / 520).
            perfil104 += plataforma::formatea("%.3f %.17g\n", x, z - 644.71);
        }
        sin += linea + "\n";
    }
    ASSERT_EQ(quitados, 2);
    pruebas::escribeTexto(obra + "/medidos.tra", sin);

    const std::string texto = dir / "volumenes.txt";
    t = ejecuta("orden KVR5_GALERIX_LISTADOVOLUMENES\nfichero " + obra + "/variante.prj\nfichero " + texto +
                    "\n"
                    "dialogo ListadoDeVolumenesET espera fichero medidos.tra\n"
                    "dialogo ListadoDeVolumenesET pon pkinicial 100\n"
                    "dialogo ListadoDeVolumenesET pon pkfinal 160\n"
                    "dialogo ListadoDeVolumenesET pulsa aceptar\n"
                    "dialogo ListadoDeVolumenes pulsa imprimir\n"
                    "dialogo listado51 pon destino fich\n"
                    "dialogo listado51 pulsa elegirFichero\n"
                    "dialogo listado51 pulsa aceptar\n"
                    "dialogo ListadoDeVolumenes pulsa accept\n",
                {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    const std::string l = pruebas::leeTexto(texto);
    const std::vector<std::string> f = fila(l, "104.000");
    ASSERT_EQ(f.size(), 3u) << l;
    EXPECT_EQ(f[2], "0.000") << l;
    // The survey is over-break all along: no under-break area or volume.
    std::istringstream filas(l);
    int conCifras = 0;
    while (std::getline(filas, linea)) {
        std::istringstream w(linea);
        std::vector<std::string> c;
        std::string x;
        while (w >> x)
            c.push_back(x);
        if (c.size() == 3 && c[0].find('.') != std::string::npos && std::isdigit(static_cast<unsigned char>(c[0][0]))) {
            EXPECT_EQ(c[2], "0.000") << linea;
            ++conCifras;
        } else if (c.size() == 2 && std::isdigit(static_cast<unsigned char>(c[0][0]))) {
            EXPECT_EQ(c[1], "0.000") << linea;
            ++conCifras;
        }
    }
    EXPECT_EQ(conCifras, 31 + 30) << l;
    const std::string puntos = dir / "perfil104.txt";
    pruebas::escribeTexto(puntos, perfil104);
    const std::string r = ejecutaPython(dir, kAreasS1, puntos);
    double fuera = -1, dentro = -1;
    ASSERT_EQ(std::sscanf(r.c_str(), "%lf %lf", &fuera, &dentro), 2) << r;
    EXPECT_NEAR(std::stod(f[1]), fuera, 0.001) << r << l;
    EXPECT_LT(dentro, 1e-9) << r;
}

// A grade-line file the project names but that is not there is reported as
// missing, with its path, and nothing is listed.
TEST_F(ListadosOrdenes, RasanteQueFaltaSeNombra) {
    fs::remove(obra + "/variante.ras");
    std::string t = ejecuta("orden KVR5_GALERIX_LISTADOVOLUMENES\nfichero " + obra + "/variante.prj\nfichero " + obra +
                                "/galeria.tra\n"
                                "dialogo ListadoDeVolumenesET pulsa botonFichero\n"
                                "dialogo ListadoDeVolumenesET pulsa aceptar\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: No se encuentra el fichero de la rasante del proyecto: " + obra + "/variante.ras"), 1u)
        << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 1u) << t;
    EXPECT_FALSE(contiene(t, "ListadoDeVolumenes abierto")) << t;
}
