// Profile and outline geometry: cuts at a level against the shoelace area
// and against an independent polygon clipper (shapely), bulges of outline
// arcs against tan(angle / 4), stretches of an outline across its start.
#include "tunnel/model/contorno_seccion.h"

#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/model/tests/ayuda_modelo.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <sstream>
#include <tuple>

#include "models/transversal.h"

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

Traza traza(std::initializer_list<std::array<double, 2>> puntos) {
    Traza t;
    for (const auto& p : puntos) {
        VerticeTraza v;
        v.x = p[0];
        v.y = p[1];
        t.push_back(v);
    }
    return t;
}

// Vertices (station, X, Y, azimuth, radius); lengths from the stations.
Eje contorno(std::initializer_list<std::array<double, 5>> filas) {
    Eje e;
    for (const auto& f : filas) {
        VerticeEje v;
        v.PK = f[0];
        v.X = f[1];
        v.Y = f[2];
        v.azimut = f[3];
        v.radio = f[4];
        v.tipo = v.radio != 0.0 ? 1 : 0;
        e.anade(v);
    }
    e.recalculaLongitudes();
    return e;
}

double area(const Traza& t) {
    double a = 0.0;
    for (size_t i = 0; i < t.size(); ++i) {
        const VerticeTraza& p = t[i];
        const VerticeTraza& q = t[(i + 1) % t.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2.0;
}

}  // namespace

class Contorno : public ::testing::Test {
protected:
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal carpeta;
};

TEST_F(Contorno, RecortaPorCota) {
    struct Caso {
        const char* que;
        Traza entrada;
        double h;
        Traza salida;
        bool cortada;
    };
    const Caso casos[] = {
        {"valle", traza({{0, 2}, {1, 0}, {2, 2}}), 1, traza({{0, 2}, {0.5, 1}, {1.5, 1}, {2, 2}}), true},
        {"vértice intermedio en la cota", traza({{0, 2}, {1, 1}, {2, 2}}), 1, traza({{0, 2}, {1, 1}, {2, 2}}), false},
        {"último vértice en la cota", traza({{0, 2}, {1, 3}, {2, 1}}), 1, traza({{0, 2}, {1, 3}}), false},
        {"todo debajo", traza({{0, 0}, {1, 0.5}}), 1, Traza(), false},
    };
    for (const Caso& c : casos) {
        bool cortada = !c.cortada;
        const Traza r = recortaPorCota(c.entrada, c.h, cortada);
        EXPECT_EQ(cortada, c.cortada) << c.que;
        ASSERT_EQ(r.size(), c.salida.size()) << c.que;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(r[i].x, c.salida[i].x, 1e-12) << c.que;
            EXPECT_NEAR(r[i].y, c.salida[i].y, 1e-12) << c.que;
        }
    }
    bool intacta = true;
    EXPECT_TRUE(recortaPorCota(Traza(), 1, intacta).empty());
    EXPECT_TRUE(intacta);
}

TEST_F(Contorno, PartePorCotaComoUnRecortadorIndependiente) {
    // Star-shaped polygons (simple), cut at a random level: the two parts add
    // up to the whole, and the upper one is what shapely keeps of the
    // polygon in the half-plane y >= h.
    std::mt19937 azar(1105);
    std::uniform_real_distribution<double> radio(1.0, 10.0), cota(-8.0, 8.0);
    std::ostringstream casos;
    std::vector<double> superiores;
    for (int k = 0; k < 1000; ++k) {
        const int n = 3 + static_cast<int>(azar() % 30);
        Traza t;
        for (int i = 0; i < n; ++i) {
            const double a = -2.0 * PI * i / n;  // clockwise
            const double r = radio(azar);
            VerticeTraza v;
            v.x = r * std::sin(a);
            v.y = r * std::cos(a);
            t.push_back(v);
        }
        const double h = cota(azar);
        Traza sup, inf;
        partePolilineaPorCota(t, h, sup, inf);
        const double total = area(t);
        EXPECT_NEAR(area(sup) + area(inf), total, 1e-9 * std::fabs(total)) << k;
        superiores.push_back(std::fabs(area(sup)));
        casos << plataforma::formatea("%.17g", h);
        for (const VerticeTraza& v : t)
            casos << plataforma::formatea(" %.17g %.17g", v.x, v.y);
        casos << "\n";
    }
    const std::string entrada = carpeta.escribe("poligonos.txt", casos.str());
    const std::string guion = carpeta.escribe("corta.py",
                                              "import sys\n"
                                              "from shapely.geometry import Polygon, box\n"
                                              "for linea in open(sys.argv[1]):\n"
                                              "    v = [float(x) for x in linea.split()]\n"
                                              "    h, xy = v[0], v[1:]\n"
                                              "    p = Polygon(list(zip(xy[0::2], xy[1::2])))\n"
                                              "    print('%.17g' % p.intersection(box(-100, h, 100, 100)).area)\n");
    const std::string salida = carpeta / "areas.txt";
    const std::string orden = "/usr/bin/python3 '" + guion + "' '" + entrada + "' > '" + salida + "' 2>&1";
    QUORVEL_REQUIERE_COMPROBADOR(std::system("/usr/bin/python3 -c 'import shapely' 2>/dev/null") == 0,
                                 "python3-shapely no está instalado");
    ASSERT_EQ(std::system(orden.c_str()), 0) << pruebas::leeTexto(salida);
    std::istringstream areas(pruebas::leeTexto(salida));
    for (size_t k = 0; k < superiores.size(); ++k) {
        double a = -1.0;
        ASSERT_TRUE(areas >> a) << k;
        EXPECT_NEAR(superiores[k], a, 1e-9 * std::max(1.0, a)) << k;
    }
}

TEST_F(Contorno, ArcosDelContornoComoBulge) {
    // A circle of radius 5 about the origin, clockwise, in four quarters:
    // each quarter's bulge is -tan(pi / 8).
    const double q = 5.0 * PI / 2.0;
    const Eje c = contorno(
        {{0, -5, 0, 0, 5}, {q, 0, 5, 100, 5}, {2 * q, 5, 0, 200, 5}, {3 * q, 0, -5, 300, 5}, {4 * q, -5, 0, 0, 0}});
    const Traza t = convierteEjeAPolilinea(c, true);
    ASSERT_EQ(t.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(t[static_cast<size_t>(i)].bulge, -std::tan(PI / 8.0), 1e-9) << i;
    EXPECT_EQ(t[4].bulge, 0.0);
    EXPECT_TRUE(esPolilineaCerrada(t, 0.1));
    const Traza sinExtremos = convierteEjeAPolilinea(c, false);
    ASSERT_EQ(sinExtremos.size(), 3u);
    EXPECT_EQ(sinExtremos[0].x, 0.0);
    EXPECT_EQ(sinExtremos[0].y, 5.0);
    EXPECT_TRUE(convierteEjeAPolilinea(contorno({{0, 0, 0, 100, 0}, {1, 1, 0, 100, 0}}), false).empty());

    EXPECT_FALSE(esPolilineaCerrada(traza({{0, 0}}), 0.1));
    EXPECT_FALSE(esPolilineaCerrada(traza({{0, 0}, {5, 5}, {0.1, 0}}), 0.1));
    EXPECT_TRUE(esPolilineaCerrada(traza({{0, 0}, {5, 5}, {0.05, 0.05}}), 0.1));
}

TEST_F(Contorno, TramosYUniones) {
    // A square, clockwise from the origin: up the left side, along the top,
    // down the right side, back along the bottom.
    const Eje cuadrado = contorno(
        {{0, 0, 0, 0, 0}, {10, 0, 10, 100, 0}, {20, 10, 10, 200, 0}, {30, 10, 0, 300, 0}, {40, 0, 0, 0, 0}});
    const Eje tramo = extraeTramoEje(cuadrado, 5, 15);
    ASSERT_GE(tramo.getNumElementos(), 3);
    EXPECT_NEAR(tramo[0].X, 0.0, 1e-9);
    EXPECT_NEAR(tramo[0].Y, 5.0, 1e-9);
    EXPECT_NEAR(tramo[0].PK, 5.0, 1e-9);
    const VerticeEje& ultimo = tramo[tramo.getNumElementos() - 1];
    EXPECT_NEAR(ultimo.X, 5.0, 1e-9);
    EXPECT_NEAR(ultimo.Y, 10.0, 1e-9);
    EXPECT_NEAR(ultimo.PK, 15.0, 1e-9);

    // A measured profile from near the bottom (station 38) to near the left
    // side (station 3): its ends straddle the start, so the stretch runs
    // across it, stations from 0.
    const Eje r = recortaContorno(cuadrado, traza({{2, -0.5}, {5, 5}, {-0.5, 3}}));
    ASSERT_GE(r.getNumElementos(), 3);
    EXPECT_NEAR(r[0].X, 2.0, 1e-9);
    EXPECT_NEAR(r[0].Y, 0.0, 1e-9);
    EXPECT_EQ(r[0].PK, 0.0);
    const VerticeEje& fin = r[r.getNumElementos() - 1];
    EXPECT_NEAR(fin.X, 0.0, 1e-9);
    EXPECT_NEAR(fin.Y, 3.0, 1e-9);
    EXPECT_NEAR(fin.PK, 5.0, 1e-9);
    for (int i = 1; i < r.getNumElementos(); ++i)
        EXPECT_LE(r[i - 1].PK, r[i].PK);

    // Without a measured profile, the whole outline.
    EXPECT_EQ(recortaContorno(cuadrado, Traza()).getNumElementos(), 5);

    // Outlines that do not meet: no join, the target untouched.
    Eje z = cuadrado;
    EXPECT_FALSE(uneContornos(extraeTramoEje(cuadrado, 1, 2), extraeTramoEje(cuadrado, 5, 6), z));
    EXPECT_EQ(z.getNumElementos(), 5);
}

TEST_F(Contorno, FiltraYProyectaExtremos) {
    const Eje recta = contorno({{0, 0, 0, 100, 0}, {10, 10, 0, 100, 0}});
    const EjeTransformado t(recta);
    // 0.6 from the outline goes, 0.4 stays, one beyond its end projects
    // nowhere and stays.
    const Traza f = filtraPorDistancia(traza({{1, 0.6}, {2, 0.4}, {30, 5}}), t, 0.5);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].x, 2.0);
    EXPECT_EQ(f[1].x, 30.0);

    const Traza p = proyectaExtremos(traza({{1, 3}, {9, -2}}), recta);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[0].x, 1.0, 1e-9);
    EXPECT_NEAR(p[0].y, 0.0, 1e-9);
    EXPECT_NEAR(p[3].x, 9.0, 1e-9);
    EXPECT_NEAR(p[3].y, 0.0, 1e-9);
}

}  // namespace galerix

namespace galerix {

TEST_F(Contorno, LimitesConArcos) {
    // A half circle of radius 1 over the top (bulge -1 from (-1, 0) to
    // (1, 0), clockwise), back along the chord: the box reaches y = 1 within
    // the sagitta of a 0.25 step, and no point is farther than 1 from the
    // centre.
    Traza t = traza({{-1, 0}, {1, 0}, {-1, 0}});
    t[0].bulge = -1.0;
    const Traza d = discretizaArcos(t, 0.25);
    EXPECT_GE(d.size(), 14u);  // pi / 0.25 segments along the arc
    for (size_t i = 1; i + 1 < d.size(); ++i) {
        EXPECT_NEAR(std::hypot(d[i].x, d[i].y), 1.0, 1e-12);
        EXPECT_GE(d[i].y, 0.0);
        EXPECT_LE(std::hypot(d[i].x - d[i - 1].x, d[i].y - d[i - 1].y), 0.25);
    }
    Punto3D mn, mx;
    calculaLimitesPolilinea(t, mn, mx);
    EXPECT_NEAR(mx.y, 1.0, 1.0 - std::cos(0.125));
    EXPECT_LE(mx.y, 1.0 + 1e-12);
    EXPECT_EQ(mn.x, -1.0);
    EXPECT_EQ(mx.x, 1.0);
    EXPECT_EQ(mn.y, 0.0);
    calculaLimitesPolilinea(Traza(), mn, mx);
    EXPECT_EQ(mn, Punto3D());
    EXPECT_EQ(mx, Punto3D());
}

TEST_F(Contorno, TransversalesYHerramientas) {
    Transversal tr;
    for (const auto& [x, z, c] :
         {std::tuple<double, double, const char*>{-2, 101, "A"}, {0, 100, "B"}, {2, 101.5, ""}}) {
        PuntoTransversal p;
        p.desplazamiento = x;
        p.cota = z;
        p.codigo = c;
        tr.anadePunto(p);
    }
    const Traza t = convierteTransversalAPolilinea(tr, 100);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2].x, 2.0);
    EXPECT_EQ(t[2].y, 1.5);
    // Only the points within 0.0005 of a vertex come back, with their codes.
    Traza filtro = traza({{0.0004, 0}, {-2, 1.001}, {2, 1.5}});
    const Transversal f = filtraTransversal(tr, 100, filtro);
    ASSERT_EQ(f.getNumPuntos(), 2);
    EXPECT_EQ(f.getPunto(0).codigo, "B");
    EXPECT_EQ(f.getPunto(1).desplazamiento, 2.0);

    Traza m = t;
    intercambiaYZ(m);
    EXPECT_EQ(m[2].z, 1.5);
    EXPECT_EQ(m[2].y, 0.0);
    trasladaPolilineaXYZ(m, 1, 2, 3);
    EXPECT_EQ(m[0].x, -1.0);
    EXPECT_EQ(m[0].y, 2.0);
    EXPECT_EQ(m[0].z, 4.0);
    trasladaPolilinea2D(Punto3D(1, 1, 50), m);
    EXPECT_EQ(m[0].z, 4.0);
    std::vector<Punto3D> pares;
    emparejaPuntosCercanos(traza({{0, 0}, {5, 5}}), traza({{4, 4}, {1, 0}, {-1, 0}}), pares);
    ASSERT_EQ(pares.size(), 4u);
    EXPECT_EQ(pares[1], Punto3D(1, 0));  // the first of the two at distance 1
    EXPECT_EQ(pares[3], Punto3D(4, 4));
    pares.clear();
    emparejaPuntosCercanos(t, Traza(), pares);
    EXPECT_TRUE(pares.empty());
    EXPECT_EQ(moduloVector(Punto3D(2, 3, 6)), 7.0);
}

}  // namespace galerix

namespace galerix {

TEST_F(Contorno, DeCadenaAContornoYVuelta) {
    // A closed chain with straights and arcs, clockwise: up the left side,
    // a quarter arc of radius 3 over to the right, down, back along the
    // bottom. Chain -> outline -> chain gives the same points and bulges.
    Traza t = traza({{-3, -2}, {-3, 0}, {0, 3}, {3, 3}, {3, -2}, {-3, -2}});
    t[1].bulge = -std::tan(PI / 8.0);
    // Open (the last point left out), the points come back within 1e-9.
    const Traza abierta(t.begin(), t.end() - 1);
    const Traza vueltaAbierta = convierteEjeAPolilinea(conviertePolilineaAEje(abierta), true);
    ASSERT_EQ(vueltaAbierta.size(), abierta.size());
    for (size_t i = 0; i < abierta.size(); ++i) {
        EXPECT_NEAR(vueltaAbierta[i].x, abierta[i].x, 1e-9) << i;
        EXPECT_NEAR(vueltaAbierta[i].y, abierta[i].y, 1e-9) << i;
        EXPECT_NEAR(vueltaAbierta[i].bulge, abierta[i].bulge, 1e-9) << i;
    }
    // Closed, the outline stops a hundredth of a millimetre short of its
    // start, so that its two ends stay two vertices.
    const Eje e = conviertePolilineaAEje(t);
    const Traza vuelta = convierteEjeAPolilinea(e, true);
    ASSERT_EQ(vuelta.size(), t.size());
    EXPECT_NEAR(vuelta.back().x, t.back().x, 2e-5);
    EXPECT_NEAR(vuelta.back().y, t.back().y, 2e-5);
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        EXPECT_NEAR(vuelta[i].x, t[i].x, 1e-9) << i;
        EXPECT_NEAR(vuelta[i].y, t[i].y, 1e-9) << i;
        EXPECT_NEAR(vuelta[i].bulge, t[i].bulge, 1e-9) << i;
    }
    // The arc's radius is 3, positive for a clockwise arc, and its length a
    // quarter of the circle.
    EXPECT_NEAR(e[1].radio, 3.0, 1e-9);
    EXPECT_NEAR(e[1].longitud, 3.0 * PI / 2.0, 1e-9);
    EXPECT_NEAR(e[0].PK, 0.0, 1e-12);

    // Cut at level -1: the part above runs from the left side to the right.
    const Eje arriba = recortaContornoPorCota(e, -1.0);
    ASSERT_GE(arriba.getNumElementos(), 4);
    EXPECT_NEAR(arriba[0].X, -3.0, 1e-9);
    EXPECT_NEAR(arriba[0].Y, -1.0, 1e-9);
    EXPECT_NEAR(arriba[1].radio, 3.0, 1e-9);
    const VerticeEje& fin = arriba[arriba.getNumElementos() - 1];
    EXPECT_NEAR(fin.X, 3.0, 1e-9);
    EXPECT_NEAR(fin.Y, -1.0, 1e-9);

    // Split at level 0 (closed by the chain's own repeated vertex): the lower
    // part starts at its highest vertex right of the middle, (3, 0).
    Eje sup, inf;
    parteContornoPorCota(e, 0.0, sup, inf);
    ASSERT_GT(inf.getNumElementos(), 0);
    EXPECT_NEAR(inf[0].X, 3.0, 1e-9);
    EXPECT_NEAR(inf[0].Y, 0.0, 1e-9);
    ASSERT_GT(sup.getNumElementos(), 0);
    for (int i = 0; i < sup.getNumElementos(); ++i)
        EXPECT_GE(sup[i].Y, -1e-9);
}

}  // namespace galerix

namespace galerix {

// The small tools of outlines, chains and points: insertion at an index (an
// index outside 0..count ends the command and leaves the outline), the ends,
// per-coordinate extremes, the difference and the swap.
TEST(ContornoHerramientas, VerticesExtremosYPuntos) {
    pruebas_modelo::Instalacion inst;
    Eje e = contorno({{0, 0, 0, 100, 0}, {10, 10, 0, 100, 0}});
    VerticeEje v;
    v.PK = 5;
    v.X = 5;
    insertaVerticeEn(e, 1, v);
    v.PK = 20;
    v.X = 20;
    insertaVerticeEn(e, 3, v);
    ASSERT_EQ(e.getNumElementos(), 4);
    EXPECT_EQ(e[1].X, 5.0);
    EXPECT_EQ(getUltimo(e).X, 20.0);
    using pruebas_modelo::falloDe;
    for (int i : {-1, 5})
        EXPECT_EQ(falloDe([&] { insertaVerticeEn(e, i, v); }), Aviso(AVISO_KVR, 105, 10)) << i;
    EXPECT_EQ(e.getNumElementos(), 4);
    EXPECT_EQ(falloDe([] { getUltimo(Eje()); }), Aviso(AVISO_BASICO, 0, 123));
    EXPECT_EQ(getPrimero(traza({{3, 4}, {5, 6}})).y, 4.0);
    EXPECT_EQ(falloDe([] { getPrimero(Traza()); }), Aviso(AVISO_BASICO, 0, 123));

    EXPECT_EQ(minimoComponentes(Punto3D(1, 5, -2), Punto3D(3, -1, 0)), Punto3D(1, -1, -2));
    EXPECT_EQ(maximoComponentes(Punto3D(1, 5, -2), Punto3D(3, -1, 0)), Punto3D(3, 5, 0));
    EXPECT_EQ(restaPuntos(Punto3D(1, 5, -2), Punto3D(3, -1, 0)), Punto3D(-2, 6, -2));
    Punto3D a(1, 2, 3), b(4, 5, 6);
    intercambiaPuntos(a, b);
    EXPECT_EQ(a, Punto3D(4, 5, 6));
    EXPECT_EQ(b, Punto3D(1, 2, 3));
    intercambiaPuntos(a, a);
    EXPECT_EQ(a, Punto3D(4, 5, 6));
}

}  // namespace galerix
