// Over-break, under-break and excavated areas of measured profiles against
// the theoretical section of the example gallery: closed profiles that cross
// the frame section, against an independent polygon clipper (shapely, which
// uses GEOS, not GLU); half rings over the open arch against the ring's
// area within the chord error; and surveyed points against exact distances
// from a circular section.
#include "tunnel/model/cubicacion.h"

#include "models/transversal.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/cotas_desviacion.h"
#include "tunnel/model/eje_tunel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <tuple>

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

std::string ejemplo(const char* nombre) { return std::string(QUORVEL_EJEMPLOS) + "/tunel/" + nombre; }

AsignacionSecciones galeria() { return AsignacionSecciones(ejemplo("galeria.asg"), ejemplo("galeria.tnl")); }

Transversal perfil(double pk, double z0, const std::vector<std::pair<double, double>>& puntos) {
    Transversal t;
    t.setPK(pk);
    for (const auto& [x, y] : puntos)
        t.anadePunto({x, z0 + y, ""});
    return t;
}

// One line of a case for the Python checkers: the design outline's
// vertices, a bar, the measured profile's.
void anadeCaso(std::ostringstream& casos, const std::string& teorico, const std::vector<std::pair<double, double>>& p) {
    casos << teorico << " |";
    for (const auto& [x, y] : p)
        casos << plataforma::formatea(" %.17g %.17g", x, y);
    casos << "\n";
}

// What the Python script prints for the cases, one line each; empty (after
// a failure) when it does not run.
std::string ejecutaPython(const pruebas::CarpetaTemporal& carpeta, const std::string& guion, const std::string& casos) {
    const std::string entrada = carpeta.escribe("perfiles.txt", casos);
    const std::string script = carpeta.escribe("areas.py", guion);
    const std::string salida = carpeta / "areas.txt";
    const std::string orden = "/usr/bin/python3 '" + script + "' '" + entrada + "' > '" + salida + "' 2>&1";
    const int r = std::system(orden.c_str());
    EXPECT_EQ(r, 0) << pruebas::leeTexto(salida);
    return r == 0 ? pruebas::leeTexto(salida) : std::string();
}

// Twice the chord losses of n equal chords over an arc of radius r and angle a.
double perdidaCuerdas(double r, double a, int n) {
    const double t = a / n;
    return n * r * r / 2 * (t - std::sin(t));
}

}  // namespace

// Closed profiles about the frame (walls, haunches, crown and floor), pushed
// out and pulled in so that they cross it several times: the area beyond
// the frame, the area within it and the area the profile encloses.
TEST(Cubicacion, PerfilesCerradosFrenteAShapely) {
    AsignacionSecciones a = galeria();
    auto contorno = std::make_unique<Eje>();
    bool cerrado = false;
    ASSERT_TRUE(a.calculaSeccionTeorica(150, -2, -2, 0, false, *contorno, cerrado));
    ASSERT_TRUE(cerrado);
    std::ostringstream teorico;
    for (int i = 0; i < contorno->getNumElementos(); ++i)
        teorico << plataforma::formatea(" %.17g %.17g", (*contorno)[i].X, (*contorno)[i].Y);
    pruebas::CarpetaTemporal carpeta;
    std::mt19937 azar(49);
    std::uniform_real_distribution<double> u(0, 1);
    std::ostringstream casos;
    std::vector<AreasPerfil> calculadas;
    for (int k = 0; k < 120; ++k) {
        // A ring about (0, 3): the frame's distance in each direction plus a
        // wave of 2 to 7 lobes that dips inside it.
        const int lobulos = 2 + k % 6;
        const double media = 0.4 * u(azar) - 0.1, onda = 0.1 + 0.3 * u(azar), fase = 2 * PI * u(azar);
        const int n = 40 + k % 90;
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < n; ++i) {
            const double th = 2 * PI * i / n;
            const double c = std::cos(th), s = std::sin(th);
            // Distance from (0, 3) to the frame along (c, s): the nearest
            // crossing of the ray with the frame's sides.
            double r = 1e9;
            for (int e = 0; e + 1 < contorno->getNumElementos(); ++e) {
                const double ax = (*contorno)[e].X, ay = (*contorno)[e].Y - 3;
                const double bx = (*contorno)[e + 1].X - ax, by = (*contorno)[e + 1].Y - 3 - ay;
                const double det = bx * s - by * c;
                if (std::fabs(det) < 1e-12)
                    continue;
                const double tr = (bx * ay - by * ax) / det, ts = (c * ay - s * ax) / det;
                if (tr > 0 && ts >= 0 && ts <= 1)
                    r = std::min(r, tr);
            }
            const double d = media + onda * std::sin(lobulos * th + fase);
            p.push_back({(r + d) * c, 3 + (r + d) * s});
        }
        p.push_back(p.front());
        const double z0 = 100;
        const AreasPerfil ar = calculaAreasPerfil(perfil(150, z0, p), z0, *contorno, true, 5, -10, false);
        calculadas.push_back(ar);
        anadeCaso(casos, teorico.str(), p);
    }
    QUORVEL_REQUIERE_COMPROBADOR(std::system("/usr/bin/python3 -c 'import shapely' 2>/dev/null") == 0,
                                 "python3-shapely no está instalado");
    std::istringstream areas(ejecutaPython(carpeta,
                                           "import sys\n"
                                           "from shapely.geometry import Polygon\n"
                                           "def pol(t):\n"
                                           "    v = [float(x) for x in t.split()]\n"
                                           "    return Polygon(list(zip(v[0::2], v[1::2])))\n"
                                           "for linea in open(sys.argv[1]):\n"
                                           "    t, m = linea.split('|')\n"
                                           "    t, m = pol(t), pol(m)\n"
                                           "    print('%.17g %.17g %.17g' % (m.difference(t).area,\n"
                                           "          t.difference(m).area, m.area))\n",
                                           casos.str()));
    int conAmbas = 0;
    for (size_t k = 0; k < calculadas.size(); ++k) {
        double fuera = -1, dentro = -1, total = -1;
        ASSERT_TRUE(areas >> fuera >> dentro >> total) << k;
        EXPECT_NEAR(calculadas[k].fuera, fuera, 1e-6 * std::max(1.0, fuera)) << k;
        EXPECT_NEAR(calculadas[k].dentro, dentro, 1e-6 * std::max(1.0, dentro)) << k;
        EXPECT_NEAR(calculadas[k].excavada, total, 1e-9 * total) << k;
        conAmbas += fuera > 0.1 && dentro > 0.1;
    }
    // Most profiles both over- and under-break.
    EXPECT_GT(conAmbas, 60);
}

// Half rings of radius 5.3 over the open arch of radius 5: the ring
// between them is over-break; the arch's arcs become chords of at most 0.25
// and the profile is its own 37 points, so the area lies between the ring
// less the profile's chord losses and the ring plus the arch's.
TEST(Cubicacion, AnilloSobreElArcoAbierto) {
    AsignacionSecciones a = galeria();
    auto contorno = std::make_unique<Eje>();
    bool cerrado = true;
    ASSERT_TRUE(a.calculaSeccionTeorica(50, -2, -2, 0, false, *contorno, cerrado));
    ASSERT_FALSE(cerrado);
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i <= 36; ++i)
        p.push_back({5.3 * std::cos(PI - PI * i / 36), 5.3 * std::sin(PI - PI * i / 36)});
    const AreasPerfil ar = calculaAreasPerfil(perfil(50, 100, p), 100, *contorno, false, 5, -10, false);
    const double anillo = PI * (5.3 * 5.3 - 25) / 2;
    const double perfilPerdido = perdidaCuerdas(5.3, PI, 36);
    const double arcoPerdido = perdidaCuerdas(5, PI, static_cast<int>(std::ceil(5 * PI / 0.25)));
    EXPECT_GE(ar.fuera, anillo - perfilPerdido - 1e-9);
    EXPECT_LE(ar.fuera, anillo - perfilPerdido + arcoPerdido + 1e-9);
    EXPECT_LT(ar.dentro, 1e-9);
    // The polygon between the arch's stretch (arcs at 0.25) and the profile
    // run back: the tessellator's triangles add up to its shoelace area.
    const Traza m = convierteTransversalAPolilinea(perfil(50, 100, p), 100);
    Traza anillo2 = discretizaArcos(convierteEjeAPolilinea(recortaContorno(*contorno, m), true), 0.25);
    anillo2.insert(anillo2.end(), m.rbegin(), m.rend());
    double zapato = 0;
    for (size_t i = 0; i < anillo2.size(); ++i) {
        const VerticeTraza &u = anillo2[i], &w = anillo2[(i + 1) % anillo2.size()];
        zapato += u.x * w.y - w.x * u.y;
    }
    EXPECT_NEAR(ar.fuera, std::fabs(zapato) / 2, 1e-6);
    // The profile closed by its chord: the half disc less its chord losses.
    EXPECT_NEAR(ar.excavada, PI * 5.3 * 5.3 / 2 - perfilPerdido, 1e-9);
    // The clip level cuts the profile 2 m above the grade line: only the
    // ring above it remains, a little less than 60 % of it.
    const AreasPerfil alto = calculaAreasPerfil(perfil(50, 100, p), 100, *contorno, false, 5, 2, false);
    EXPECT_LT(alto.fuera, ar.fuera * 0.8);
    EXPECT_GT(alto.fuera, ar.fuera * 0.4);
    // Nothing of the profile near the section: nothing is measured.
    const AreasPerfil lejos = calculaAreasPerfil(perfil(50, 100, p), 100, *contorno, false, 0.1, -10, false);
    EXPECT_EQ(lejos.fuera, 0);
    EXPECT_EQ(lejos.dentro, 0);
}

// Points of the example tunnel at known radii from the circular section's
// centre, 1.5 above the grade line: the deviation is the distance to the
// circle, positive outside; a point off the axis or past the grade line has
// no height and no deviation.
TEST(Cubicacion, PuntosFrenteALaSeccionCircular) {
    auto eje = std::make_unique<Eje>();
    ASSERT_GT(eje->lee(ejemplo("variante.eje").c_str()), 0);
    const EjeTransformado t(*eje);
    Rasante rasante;
    Aviso motivo;
    ASSERT_GT(rasante.lee(ejemplo("variante.ras"), motivo), 0);
    ejes::Peralte peralte;
    ASSERT_TRUE(peralte.lee(ejemplo("variante.per")));
    const AsignacionSecciones a(ejemplo("variante.asg"), ejemplo("variante.tnl"));
    const double az = 62.5 * PI / 200;
    struct Caso {
        double pk, angulo, radio;
    } casos[] = {{150, 30, 5.2}, {200, 90, 4.8}, {250, 150, 5.35}, {300, 60, 5.12}, {120, 120, 5}};
    for (const Caso& c : casos) {
        const double d = c.radio * std::cos(c.angulo * PI / 180), h = 1.5 + c.radio * std::sin(c.angulo * PI / 180);
        const double x = 437250 + c.pk * std::sin(az) + d * std::cos(az);
        const double y = 4474180 + c.pk * std::cos(az) - d * std::sin(az);
        const double grade = 642.35 + c.pk * 11.8 / 520;
        const MedidaPunto m = midePunto(x, y, grade + h, t, *eje, rasante, peralte, a);
        ASSERT_TRUE(m.enEje && m.conCota && m.conDesviacion) << c.pk;
        EXPECT_NEAR(m.pk, c.pk, 1e-6);
        EXPECT_NEAR(m.desplazamiento, d, 1e-6);
        EXPECT_NEAR(m.difCota, h, 1e-6);
        EXPECT_NEAR(m.desviacion, c.radio - 5, 1e-6) << c.pk;
    }
    // Behind the axis's start: nothing.
    const MedidaPunto detras = midePunto(437250 - 80 * std::sin(az), 4474180 - 80 * std::cos(az), 640, t, *eje, rasante,
                                         peralte, a);
    EXPECT_FALSE(detras.enEje);
    EXPECT_FALSE(detras.conCota);
    // Past its end, beyond the last bend: nothing either.
    const MedidaPunto despues = midePunto(439134.62953701 + 150 * std::sin(70.75023296 * PI / 200),
                                          4474567.87575473 + 150 * std::cos(70.75023296 * PI / 200), 650, t, *eje,
                                          rasante, peralte, a);
    EXPECT_FALSE(despues.enEje);
    // Outside a bend of a polygonal axis the nearest point is the joint.
    Eje quebrado;
    for (auto [pk, x, y, az] :
         {std::tuple{0.0, 0.0, 0.0, 0.0}, {100.0, 0.0, 100.0, 100.0}, {200.0, 100.0, 100.0, 100.0}}) {
        VerticeEje v;
        v.PK = pk;
        v.X = x;
        v.Y = y;
        v.azimut = az;
        v.longitud = pk < 200 ? 100 : 0;
        quebrado.anade(v);
    }
    const MedidaPunto esquina = midePunto(-3, 103, 650, EjeTransformado(quebrado), quebrado, rasante, peralte, a);
    EXPECT_TRUE(esquina.enEje);
    EXPECT_NEAR(esquina.pk, 100, 1e-9);
    // A grade line shorter than the axis: chainage and offset, no height.
    Rasante corta;
    corta.vertices.assign(rasante.vertices.begin(), rasante.vertices.begin() + 2);
    corta.vertices[1].pk = 100;
    const MedidaPunto fuera = midePunto(437250 + 150 * std::sin(az), 4474180 + 150 * std::cos(az), 650, t, *eje, corta,
                                        peralte, a);
    EXPECT_TRUE(fuera.enEje);
    EXPECT_NEAR(fuera.pk, 150, 1e-6);
    EXPECT_FALSE(fuera.conCota);
    EXPECT_FALSE(fuera.conDesviacion);
}

}  // namespace galerix

namespace galerix {

namespace {

// The outline's point at the station and its outward normal (left of the
// clockwise run); at a corner the mean of the normals of both sides.
struct PuntoNormal {
    double x = 0, y = 0, nx = 0, ny = 0;
};
PuntoNormal enContorno(const EjeTransformado& t, double s, double largo) {
    PuntoNormal r;
    EXPECT_TRUE(t.getPunto(std::min(std::max(s, 0.0), largo), r.x, r.y)) << s;
    double nx = 0, ny = 0;
    for (double e : {-1e-6, 1e-6}) {
        double az = 0;
        const double q = std::fmod(s + e + largo, largo);
        EXPECT_TRUE(t.getAzimut(q, az)) << q;
        nx += -std::cos(az * PI / 200);
        ny += std::sin(az * PI / 200);
    }
    const double m = std::hypot(nx, ny);
    r.nx = nx / m;
    r.ny = ny / m;
    return r;
}

// Section `nombre` of the example's library alone along the axis, placed
// at chainage 104 with cross-falls of -2 %: its closed outline.
std::unique_ptr<Eje> seccionCerrada(const pruebas::CarpetaTemporal& carpeta, const char* nombre) {
    const std::string asg = carpeta.escribe(std::string(nombre) + ".asg", std::string("1000\t") + nombre + "\n");
    const AsignacionSecciones a(asg, ejemplo("variante.tnl"));
    auto contorno = std::make_unique<Eje>();
    bool cerrado = false;
    EXPECT_TRUE(a.calculaSeccionTeorica(104, -2, -2, 0, false, *contorno, cerrado)) << nombre;
    EXPECT_TRUE(cerrado) << nombre;
    return contorno;
}

}  // namespace

// Open profiles over the closed sections of the example tunnel (S1 and S3,
// whose outlines start and end at the left springing line, at the start of
// an arc) whose ends stand beyond each vertex of the outline, at its seam
// and a millimetre to either side of it: the over-break and under-break
// against an independent computation (shapely) of the region between the
// profile and the outline's stretch between the feet of its ends, lobe by
// lobe, on the outline with the arcs as chords of at most 0.25, as the
// listing takes it.
TEST(Cubicacion, ExtremosEnLosVerticesYEnLaCosturaDelContorno) {
    pruebas::CarpetaTemporal carpeta;
    std::ostringstream casos;
    struct Calculo {
        std::string caso;
        AreasPerfil areas;
    };
    std::vector<Calculo> calculadas;
    for (const char* nombre : {"S1", "S3"}) {
        const std::unique_ptr<Eje> contorno = seccionCerrada(carpeta, nombre);
        const int n = contorno->getNumElementos();
        ASSERT_GE(n, 5) << nombre;
        const double largo = (*contorno)[n - 1].PK;
        const EjeTransformado t(*contorno);
        std::ostringstream teorico;
        for (const VerticeTraza& v : discretizaArcos(convierteEjeAPolilinea(*contorno, true), 0.25))
            teorico << plataforma::formatea(" %.17g %.17g", v.x, v.y);
        // Stations of the ends: every vertex (the first is the seam), and a
        // millimetre before and after the seam.
        std::vector<double> extremos;
        for (int i = 0; i + 1 < n; ++i)
            extremos.push_back((*contorno)[i].PK);
        extremos.insert(extremos.end(), {largo - 0.001, 0.001});
        for (double e : extremos)
            for (int lado = 0; lado < 2; ++lado)
                for (int forma = 0; forma < 3; ++forma) {
                    // The profile starts (lado 0) or ends (lado 1) at the
                    // station and covers 60 % of the outline clockwise.
                    const double recorrido = 0.6 * largo;
                    const double s0 = lado == 0 ? e : std::fmod(e - recorrido + largo, largo);
                    // Wholly outside (over-break only; the third shape with
                    // its end point twice, as the grouping of a survey
                    // leaves an open profile's first point), or crossing the
                    // outline three times each way.
                    const auto desvio = [forma](double u) {
                        return forma != 1 ? 0.1 + 0.15 * std::pow(std::sin(PI * u * 2.5), 2)
                                          : 0.1 * std::cos(2 * PI * u * 3);
                    };
                    std::vector<std::pair<double, double>> p;
                    const int pasos = 120;
                    for (int k = 0; k <= pasos; ++k) {
                        const double u = static_cast<double>(k) / pasos;
                        const PuntoNormal q = enContorno(t, std::fmod(s0 + u * recorrido, largo), largo);
                        // To the millimetre, as the measured profiles file
                        // holds them: an end beyond the seam stands exactly
                        // at its level.
                        const auto mm = [](double v) { return std::round(v * 1000) / 1000; };
                        p.push_back({mm(q.x + desvio(u) * q.nx), mm(q.y + desvio(u) * q.ny)});
                    }
                    if (forma == 2)
                        p.insert(lado == 0 ? p.begin() : p.end(), lado == 0 ? p.front() : p.back());
                    const std::string caso = plataforma::formatea("%s extremo %.3f %s forma %d", nombre, e,
                                                                  lado ? "final" : "inicial", forma);
                    calculadas.push_back(
                        {caso, calculaAreasPerfil(perfil(104, 100, p), 100, *contorno, true, 5, -10, false)});
                    anadeCaso(casos, teorico.str(), p);
                }
    }
    QUORVEL_REQUIERE_COMPROBADOR(std::system("/usr/bin/python3 -c 'import shapely' 2>/dev/null") == 0,
                                 "python3-shapely no está instalado");
    std::istringstream areas(ejecutaPython(carpeta, R"(
import sys
from shapely.geometry import LineString, Point, Polygon
from shapely.ops import polygonize, unary_union, substring
def pares(t):
    v = [float(x) for x in t.split()]
    return list(zip(v[0::2], v[1::2]))
for linea in open(sys.argv[1]):
    t, m = linea.split('|')
    t, m = pares(t), pares(m)
    diseno = Polygon(t)
    anillo = LineString(t)
    largo = anillo.length
    d1, d2 = anillo.project(Point(m[0])), anillo.project(Point(m[-1]))
    # The outline's stretch from the first end's foot to the last's, in
    # the outline's direction, across its start when it must.
    if d2 > d1:
        tramo = list(substring(anillo, d1, d2).coords)
    else:
        tramo = list(substring(anillo, d1, largo).coords) + list(substring(anillo, 0, d2).coords)
    contorno = m + tramo[::-1] + [m[0]]
    fuera = dentro = 0.0
    for lobulo in polygonize(unary_union(LineString(contorno))):
        if diseno.contains(lobulo.representative_point()):
            dentro += lobulo.area
        else:
            fuera += lobulo.area
    print('%.17g %.17g' % (fuera, dentro))
)",
                                           casos.str()));
    for (const Calculo& c : calculadas) {
        double fuera = -1, dentro = -1;
        ASSERT_TRUE(areas >> fuera >> dentro) << c.caso;
        EXPECT_NEAR(c.areas.fuera, fuera, 2e-3) << c.caso;
        EXPECT_NEAR(c.areas.dentro, dentro, 2e-3) << c.caso;
    }
}

}  // namespace galerix

namespace galerix {

// The seam of a closed section is a vertex like the others: a point just
// beyond it, at its level or a hair above or below (as heights taken from a
// grade-line elevation come out), falls on it, not on the foot of a wall
// two metres away or nowhere; its deviation label measures the real
// distance.
TEST(Cubicacion, LaCosturaEsUnVerticeMasDelContorno) {
    pruebas::CarpetaTemporal carpeta;
    for (const char* nombre : {"S1", "S3"}) {
        const std::unique_ptr<Eje> contorno = seccionCerrada(carpeta, nombre);
        ASSERT_GE(contorno->getNumElementos(), 5) << nombre;
        const EjeTransformado t(*contorno);
        const double x0 = (*contorno)[0].X, y0 = (*contorno)[0].Y;
        for (double z0 : {0.0, 100.0, 644.71, 1000.0})
            for (double d : {0.05, 0.1, 0.13, 0.3}) {
                // The height as the listings compute it: elevation less grade.
                const double y = ((y0 + z0) - z0);
                double pk = -1, desplazamiento = 0;
                ASSERT_TRUE(proyectaEnContorno(t, x0 - d, y, pk, desplazamiento)) << nombre << " " << z0;
                EXPECT_NEAR(std::fabs(desplazamiento), d, 1e-9) << nombre << " " << z0 << " " << d;
                EXPECT_LT(desplazamiento, 0) << nombre;
                double xp = 0, yp = 0;
                ASSERT_TRUE(t.getPunto(pk, xp, yp));
                EXPECT_NEAR(std::hypot(xp - x0, yp - y0), 0, 1e-6) << nombre << " " << z0 << " " << d;
                Transversal medido;
                medido.setPK(104);
                medido.anadePunto({x0 - d, y0 + z0, "P"});
                std::vector<CotaDesviacion> cotas;
                calculaCotasDesviacion(medido, z0, -10000, t, 0, cotas);
                ASSERT_EQ(cotas.size(), 1u) << nombre << " " << z0 << " " << d;
                EXPECT_NEAR(std::fabs(cotas[0].distancia), d, 1e-6) << nombre << " " << z0 << " " << d;
            }
        // Inside the outline, near the seam, the walls and arcs keep their feet.
        double pk = -1, desplazamiento = 0;
        ASSERT_TRUE(proyectaEnContorno(t, x0 + 0.2, y0 - 0.5, pk, desplazamiento));
        EXPECT_NEAR(desplazamiento, 0.2, 1e-9) << nombre;
        EXPECT_GT(pk, (*contorno)[contorno->getNumElementos() - 2].PK) << nombre;
    }
}

}  // namespace galerix
