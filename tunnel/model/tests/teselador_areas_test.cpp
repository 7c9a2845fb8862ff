// Over- and under-break areas between two polylines: squares and strips
// worked by hand, and random measured profiles crossing a design outline
// several times against an independent polygon library (shapely, on GEOS).
#include "tunnel/model/teselador_areas.h"

#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <sstream>

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

Polilinea polilinea(std::initializer_list<std::array<double, 2>> puntos, double z = 0) {
    Polilinea p;
    for (const auto& q : puntos) {
        VerticePolilinea v;
        v.x = q[0];
        v.y = q[1];
        v.z = z;
        p.anade(v);
    }
    return p;
}

Polilinea cuadrado(double a) { return polilinea({{-a, -a}, {-a, a}, {a, a}, {a, -a}, {-a, -a}}); }

// A star-shaped outline about the origin: radius r(angle) at the given
// angles, clockwise from the first.
Polilinea polar(const std::vector<double>& angulos, const std::vector<double>& radios) {
    Polilinea p;
    for (size_t i = 0; i < angulos.size(); ++i) {
        VerticePolilinea v;
        v.x = radios[i] * std::cos(angulos[i]);
        v.y = radios[i] * std::sin(angulos[i]);
        p.anade(v);
    }
    return p;
}

}  // namespace

TEST(TeseladorAreas, CuadradosDeAreaConocida) {
    // Design square of side 2; measured squares of side 2.2 and 1.8.
    struct Caso {
        double lado;
        double fuera, dentro;
    } casos[] = {{1.1, 4.84 - 4.0, 0.0}, {0.9, 0.0, 4.0 - 3.24}, {1.0, 0.0, 0.0}};
    for (const Caso& c : casos) {
        Polilinea teorico = cuadrado(1.0), medido = cuadrado(c.lado);
        TeseladorAreas t;
        t.teselaCerradas(teorico, medido, teorico);
        EXPECT_NEAR(t.getAreaFuera(), c.fuera, 1e-12) << c.lado;
        EXPECT_NEAR(t.getAreaDentro(), c.dentro, 1e-12) << c.lado;
    }
}

TEST(TeseladorAreas, PerfilesAbiertos) {
    // Two identical open profiles enclose nothing.
    {
        Polilinea a = polilinea({{0, 0}, {2, 3}, {5, 4}, {8, 3}, {10, 0}});
        Polilinea b = a, ref = a;
        TeseladorAreas t;
        t.teselaAbiertas(ref, a, b);
        EXPECT_NEAR(t.getAreaFuera(), 0.0, 1e-12);
        EXPECT_NEAR(t.getAreaDentro(), 0.0, 1e-12);
    }
    // y = 0 and y = 1 over 10 m, the reference holding the lower half-strip:
    // the whole strip is 10, half inside.
    {
        Polilinea a = polilinea({{0, 0}, {5, 0}, {10, 0}}), b = polilinea({{0, 1}, {5, 1}, {10, 1}});
        Polilinea ref = polilinea({{-1, -1}, {-1, 0.5}, {11, 0.5}, {11, -1}, {-1, -1}});
        TeseladorAreas t;
        t.teselaAbiertas(ref, a, b);
        EXPECT_NEAR(t.getAreaFuera() + t.getAreaDentro(), 10.0, 1e-12);
        EXPECT_NEAR(t.getAreaDentro(), 5.0, 1e-12);
    }
    // A measured arch of radius 5.3 over a design arch of radius 5, both
    // open to the road: the over-break is the half ring.
    {
        std::vector<double> angulos, r5, r53;
        for (int i = 0; i <= 2000; ++i) {
            angulos.push_back(PI - PI * i / 2000.0);
            r5.push_back(5.0);
            r53.push_back(5.3);
        }
        Polilinea teorico = polar(angulos, r5), medido = polar(angulos, r53);
        Polilinea ref = teorico;
        ref.anade(ref[0]);
        TeseladorAreas t;
        t.teselaAbiertas(ref, medido, teorico);
        EXPECT_NEAR(t.getAreaFuera(), PI * (5.3 * 5.3 - 25.0) / 2.0, 1e-5);
        EXPECT_NEAR(t.getAreaDentro(), 0.0, 1e-12);
    }
}

TEST(TeseladorAreas, AnilloDentroElevacionesYAcumulacion) {
    // A closed measured outline wholly within the design one: the ring is
    // under-break, whatever the elevation of either outline. The vertices
    // the tessellator hands out come back flattened in the caller's outline
    // (the repeated first vertex is merged away and keeps its elevation).
    Polilinea teorico = cuadrado(2.0), medido = polilinea({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 7.5);
    TeseladorAreas t;
    t.teselaCerradas(teorico, medido, teorico);
    EXPECT_NEAR(t.getAreaDentro(), 16.0 - 4.0, 1e-12);
    EXPECT_NEAR(t.getAreaFuera(), 0.0, 1e-12);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(medido[i].z, 0.0) << i;
    // A second tessellation with the same object adds its triangles.
    Polilinea grande = cuadrado(3.0);
    t.teselaCerradas(teorico, grande, teorico);
    EXPECT_NEAR(t.getAreaDentro(), 12.0, 1e-12);
    EXPECT_NEAR(t.getAreaFuera(), 36.0 - 16.0, 1e-12);
}

TEST(TeseladorAreas, PerfilesAlAzarFrenteAShapely) {
    QUORVEL_REQUIERE_COMPROBADOR(std::system("/usr/bin/python3 -c 'import shapely' 2>/dev/null") == 0,
                                 "python3-shapely no está instalado");
    pruebas::CarpetaTemporal carpeta;
    std::mt19937 azar(20241218);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::ostringstream casos;
    std::vector<std::array<double, 2>> nuestras;
    for (int k = 0; k < 300; ++k) {
        const bool cerrado = k % 2 == 0;
        const int n = 8 + static_cast<int>(u(azar) * 150);
        const int ondas = 2 + static_cast<int>(u(azar) * 9);
        const double amplitud = 0.1 + u(azar) * 0.6, fase = u(azar) * 2 * PI;
        const double radio = 3.0 + u(azar) * 4.0;
        std::vector<double> angulos, teo, med;
        // Clockwise: from pi down to 0 for the open ones, a whole turn for
        // the closed ones (first vertex repeated at the end).
        const double barrido = cerrado ? 2 * PI : PI;
        for (int i = 0; i <= n; ++i) {
            const double a = (cerrado ? 2.5 : PI) - barrido * i / n;
            angulos.push_back(a);
            teo.push_back(radio * (1.0 + 0.05 * std::sin(3 * a)));
            med.push_back(radio * (1.0 + 0.05 * std::sin(3 * a)) + amplitud * std::sin(ondas * a + fase) +
                          0.05 * (u(azar) - 0.5));
        }
        if (cerrado)
            med.back() = med.front();
        else {
            angulos.back() = 0.0;
            angulos.front() = PI;
        }
        Polilinea teorico = polar(angulos, teo), medido = polar(angulos, med);
        if (!cerrado) {
            // Both ends on the same base line, y = 0.
            teorico[0].y = teorico.getUltimo().y = 0;
            medido[0].y = medido.getUltimo().y = 0;
        }
        Polilinea ref = teorico;
        if (!cerrado)
            ref.anade(ref[0]);
        TeseladorAreas t;
        if (cerrado)
            t.teselaCerradas(ref, medido, teorico);
        else
            t.teselaAbiertas(ref, medido, teorico);
        nuestras.push_back({t.getAreaFuera(), t.getAreaDentro()});
        casos << (cerrado ? 1 : 0) << ' ' << medido.getNumElementos();
        for (const Polilinea* p : {&medido, &teorico})
            for (int i = 0; i < p->getNumElementos(); ++i)
                casos << plataforma::formatea(" %.17g %.17g", (*p)[i].x, (*p)[i].y);
        casos << "\n";
    }
    const std::string entrada = carpeta.escribe("perfiles.txt", casos.str());
    const std::string guion =
        carpeta.escribe("areas.py",
                        "import sys\n"
                        "from shapely.geometry import Polygon\n"
                        "for linea in open(sys.argv[1]):\n"
                        "    v = linea.split()\n"
                        "    cerrado, n = int(v[0]), int(v[1])\n"
                        "    xy = [float(x) for x in v[2:]]\n"
                        "    pts = list(zip(xy[0::2], xy[1::2]))\n"
                        "    med, teo = pts[:n], pts[n:]\n"
                        "    # open ones are closed along their common base line\n"
                        "    m, t = Polygon(med), Polygon(teo)\n"
                        "    print('%.17g %.17g' % (m.difference(t).area, t.difference(m).area))\n");
    const std::string salida = carpeta / "areas.txt";
    const std::string orden = "/usr/bin/python3 '" + guion + "' '" + entrada + "' > '" + salida + "' 2>&1";
    ASSERT_EQ(std::system(orden.c_str()), 0) << pruebas::leeTexto(salida);
    std::istringstream areas(pruebas::leeTexto(salida));
    for (size_t k = 0; k < nuestras.size(); ++k) {
        double fuera = -1, dentro = -1;
        ASSERT_TRUE(areas >> fuera >> dentro) << k;
        EXPECT_NEAR(nuestras[k][0], fuera, 1e-6 * std::max(1.0, fuera)) << k;
        EXPECT_NEAR(nuestras[k][1], dentro, 1e-6 * std::max(1.0, dentro)) << k;
    }
}

}  // namespace galerix
