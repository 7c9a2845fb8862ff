// Polylines and the bulge geometry, against the arc's closed forms: for a
// chord c and bulge b the radius is (c/2)(1 + b^2)/(2|b|), the swept angle
// 4 atan|b|, and the arc's midpoint lies b c/2 off the chord's middle.

#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "contada.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

namespace {

using namespace cad;

constexpr double PI = M_PI;
constexpr double TOL = 1e-12;

void esperaPunto(const Punto3D& p, const Punto3D& q, double tol = TOL) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
    EXPECT_NEAR(p.z, q.z, tol);
}

struct FilaCurva {
    Punto3D p1, p2;
    double b;
    double radio;
    Punto3D centro;
    double longitud;
    Punto3D medio;
};

TEST(Curvatura, CasosResueltos) {
    const FilaCurva filas[] = {
        {{1, 0, 0}, {-1, 0, 0}, 1, -1, {0, 0, 0}, PI, {0, 1, 0}},
        {{1, 0, 0}, {-1, 0, 0}, -1, 1, {0, 0, 0}, PI, {0, -1, 0}},
        {{1, 0, 0}, {-1, 0, 0}, 0.5, -1.25, {0, -0.75, 0}, 1.25 * 4 * std::atan(0.5), {0, 0.5, 0}},
        {{1, 0, 0}, {-1, 0, 0}, -0.5, 1.25, {0, 0.75, 0}, 1.25 * 4 * std::atan(0.5), {0, -0.5, 0}},
        // Longer than a half circle: b = 2 gives r = 1.25 and the centre on
        // the other side.
        {{1, 0, 0}, {-1, 0, 0}, 2, -1.25, {0, 0.75, 0}, 1.25 * 4 * std::atan(2.0), {0, 2, 0}},
        // A quarter circle about the origin, counter-clockwise from east to north.
        {{1, 0, 0}, {0, 1, 0}, std::tan(PI / 8), -1, {0, 0, 0}, PI / 2, {std::sqrt(0.5), std::sqrt(0.5), 0}},
    };
    for (const FilaCurva& f : filas) {
        SCOPED_TRACE(f.b);
        EXPECT_NEAR(calculaRadioCurvatura(f.p1, f.p2, f.b), f.radio, TOL);
        esperaPunto(calculaCentroCurvatura(f.p1, f.p2, f.b), f.centro);
        EXPECT_NEAR(calculaLongitudTramo(f.p1, f.p2, f.b), f.longitud, 1e-12);
        EXPECT_NEAR(calculaLongitudTramo(f.p1, f.p2, -f.b), f.longitud, 1e-12);
        esperaPunto(calculaPuntoMedioTramo(f.p1, f.p2, f.b), f.medio);
    }
    EXPECT_EQ(calculaRadioCurvatura({0, 0, 0}, {4, 0, 0}, 0), 0);
    EXPECT_NEAR(calculaLongitudTramo({0, 0, 0}, {3, 4, 12}, 0), 13, TOL);
}

TEST(Curvatura, ElCentroEquidistaDeLosExtremosEnCualquierDireccion) {
    const Punto3D p1(12.5, -3), p2(4, 7.25);
    for (double b : {0.1, 0.7, 1.0, 1.6, 5.0, -0.3, -1.0, -2.5}) {
        const Punto3D c = calculaCentroCurvatura(p1, p2, b);
        const double r = std::fabs(calculaRadioCurvatura(p1, p2, b));
        EXPECT_NEAR(std::hypot(p1.x - c.x, p1.y - c.y), r, 1e-9) << b;
        EXPECT_NEAR(std::hypot(p2.x - c.x, p2.y - c.y), r, 1e-9) << b;
        // The swept angle in the arc's direction is 4 atan|b|.
        const double barrido = b > 0 ? calculaAnguloBarrido(p2, p1, c) : calculaAnguloBarrido(p1, p2, c);
        EXPECT_NEAR(barrido, 4 * std::atan(std::fabs(b)), 1e-9) << b;
        // The midpoint lies on the circle, b * chord / 2 to the right of the chord.
        const Punto3D m = calculaPuntoMedioTramo(p1, p2, b);
        EXPECT_NEAR(std::hypot(m.x - c.x, m.y - c.y), r, 1e-9) << b;
        const double cuerda = std::hypot(p2.x - p1.x, p2.y - p1.y);
        const double derecha = ((m.x - p1.x) * (p2.y - p1.y) - (m.y - p1.y) * (p2.x - p1.x)) / cuerda;
        EXPECT_NEAR(derecha, b * cuerda / 2, 1e-9) << b;
    }
}

TEST(Curvatura, DiscretizarUnArco) {
    // 100 degrees counter-clockwise with 15-degree steps: the start, six
    // points on the circle, the end.
    const double a = 100 * PI / 180;
    const Punto3D inicio(2, 0, 0), fin(2 * std::cos(a), 2 * std::sin(a), 5);
    std::vector<Punto3D> puntos;
    discretizaArco(inicio, fin, {0, 0, 0}, 1, 15, puntos);
    ASSERT_EQ(puntos.size(), 8u);
    EXPECT_EQ(puntos.front(), inicio);
    EXPECT_EQ(puntos.back(), fin);
    esperaPunto(puntos[1], {2, 0, 0});
    for (int j = 1; j <= 6; ++j) {
        const double t = (j - 1) * 15 * PI / 180;
        esperaPunto(puntos[static_cast<size_t>(j)], {2 * std::cos(t), 2 * std::sin(t), 0});
    }
    // Clockwise the other way round covers 260 degrees: 17 circle points.
    puntos.clear();
    discretizaArco(inicio, fin, {0, 0, 0}, -1, 15, puntos);
    EXPECT_EQ(puntos.size(), 19u);
    // A step that is not positive gives only the ends.
    for (double paso : {0.0, -5.0, std::nan("")}) {
        puntos.clear();
        discretizaArco(inicio, fin, {0, 0, 0}, 1, paso, puntos);
        EXPECT_EQ(puntos.size(), 2u) << paso;
    }
}

Polilinea cuadrado(bool cerrada) {
    Polilinea p(4);
    p.anadeVertice({0, 0, 0});
    p.anadeVertice({1, 0, 0});
    p.anadeVertice({1, 1, 0});
    p.anadeVertice({0, 1, 0});
    p.setCerrada(cerrada);
    return p;
}

TEST(Polilinea, TramosYLongitud) {
    EXPECT_EQ(Polilinea().getNumTramos(), 0);
    Polilinea abierta = cuadrado(false);
    EXPECT_EQ(abierta.getNumTramos(), 3);
    EXPECT_NEAR(abierta.calculaLongitud(), 3, TOL);
    Polilinea cerrada = cuadrado(true);
    EXPECT_EQ(cerrada.getNumTramos(), 4);
    EXPECT_NEAR(cerrada.calculaLongitud(), 4, TOL);
    Punto3D a, b;
    double curva;
    cerrada.getTramo(3, a, b, curva);
    EXPECT_EQ(a, Punto3D(0, 1, 0));
    EXPECT_EQ(b, Punto3D(0, 0, 0));
    // A half circle on the first side adds pi/2 - 1.
    cerrada.setVertice(0, {0, 0, 0}, 1);
    EXPECT_NEAR(cerrada.calculaLongitud(), 3 + PI / 2, 1e-12);
}

TEST(Polilinea, InvertirUnCuadradoCerrado) {
    Polilinea p = cuadrado(true);
    p.invierteSentido();
    const Punto3D esperados[] = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.getPunto(i), esperados[i]);
    EXPECT_NEAR(p.calculaLongitud(), 4, TOL);
}

TEST(Polilinea, InvertirConservaLaFormaDeCadaArco) {
    Polilinea p(3);
    p.anadeVertice({0, 0, 0}, 0.3);
    p.anadeVertice({4, 0, 0}, -0.7);
    p.anadeVertice({4, 3, 0}, 0.2);
    p.setCerrada(true);
    std::vector<Punto3D> medios;
    for (int i = 0; i < 3; ++i) {
        Punto3D a, b;
        double c;
        p.getTramo(i, a, b, c);
        medios.push_back(calculaPuntoMedioTramo(a, b, c));
    }
    const double longitud = p.calculaLongitud();
    p.invierteSentido();
    EXPECT_NEAR(p.getCurvatura(0), 0.7, TOL);   // -b1
    EXPECT_NEAR(p.getCurvatura(1), -0.3, TOL);  // -b0
    EXPECT_NEAR(p.getCurvatura(2), -0.2, TOL);  // -b2
    EXPECT_NEAR(p.calculaLongitud(), longitud, 1e-9);
    // New segment j runs old segment (n - 2 - j) mod n backwards: same midpoint.
    for (int j = 0; j < 3; ++j) {
        Punto3D a, b;
        double c;
        p.getTramo(j, a, b, c);
        esperaPunto(calculaPuntoMedioTramo(a, b, c), medios[static_cast<size_t>((3 - 2 - j + 3) % 3)], 1e-9);
    }
}

TEST(Polilinea, InvertirLlevaEtiquetasYSeleccionesConSusVertices) {
    Polilinea p(4);
    p.anadeVertice({0, 0, 0}, 0, "A");
    p.anadeVertice({1, 0, 0}, 0, "B");
    p.anadeVertice({2, 0, 0}, 0, "C");
    p.anadeVertice({3, 0, 0}, 0, "D");
    p.getSeleccion().insert(0);
    p.getTramosSeleccionados().insert(0);  // from A to B
    p.invierteSentido();
    EXPECT_EQ(p.getEtiqueta(0), "D");
    EXPECT_EQ(p.getEtiqueta(3), "A");
    EXPECT_EQ(p.getPunto(3), Punto3D(0, 0, 0));
    EXPECT_EQ(p.getSeleccion().count(3), 1u);
    ASSERT_EQ(p.getTramosSeleccionados().size(), 1u);
    // Now the segment from B to A, from vertex 2 to vertex 3.
    EXPECT_EQ(p.getTramosSeleccionados().count(2), 1u);
}

TEST(Polilinea, InsertarDondeMenosAlarga) {
    struct Fila {
        Punto3D p;
        int posicion;
    };
    const Fila filas[] = {{{5, 1, 0}, 1}, {{-3, 0, 0}, 0}, {{14, 0, 0}, 2}};
    for (const Fila& f : filas) {
        Polilinea p(3);
        p.anadeVertice({0, 0, 0});
        p.anadeVertice({10, 0, 0});
        p.insertaVerticeCercano(f.p);
        ASSERT_EQ(p.getNumPuntos(), 3);
        EXPECT_EQ(p.getPunto(f.posicion), f.p);
        EXPECT_EQ(p.getCurvatura(f.posicion), 0);
    }
    Polilinea vacia;
    vacia.insertaVerticeCercano({1, 2, 3});
    ASSERT_EQ(vacia.getNumPuntos(), 1);
    EXPECT_EQ(vacia.getPunto(0), Punto3D(1, 2, 3));
    // In a closed square a point just outside the closing side goes into it:
    // inserted before vertex 0, between the last vertex and the first.
    Polilinea c = cuadrado(true);
    c.insertaVerticeCercano({-0.1, 0.5, 0});
    EXPECT_EQ(c.getPunto(0), Punto3D(-0.1, 0.5, 0));
    EXPECT_EQ(c.getPunto(4), Punto3D(0, 1, 0));
}

TEST(Polilinea, DiscretizarUnaPolilineaAbierta) {
    // The bulge of an open polyline's last vertex draws nothing.
    Polilinea p(3);
    p.anadeVertice({0, 0, 0});
    p.anadeVertice({2, 0, 0});
    p.anadeVertice({2, 2, 0}, 0.5);
    std::vector<Punto3D> puntos, medios;
    p.discretiza(15, puntos, medios);
    ASSERT_EQ(puntos.size(), 3u);
    ASSERT_EQ(medios.size(), 2u);
    EXPECT_EQ(medios[0], Punto3D(1, 0, 0));
    EXPECT_EQ(medios[1], Punto3D(2, 1, 0));
    // A vertex after an arc is listed twice: as the arc's end and as the next start.
    Polilinea q(3);
    q.anadeVertice({1, 0, 0}, 1);
    q.anadeVertice({-1, 0, 0});
    q.anadeVertice({-1, -5, 0});
    puntos.clear();
    medios.clear();
    q.discretiza(50, puntos, medios);
    // Start, three circle points (azimuths 90, 40 and -10 degrees), end, then
    // the straight segment's start again and the last vertex.
    ASSERT_EQ(puntos.size(), 7u);
    for (int j = 1; j <= 3; ++j) {
        const double az = (90.0 - 50.0 * (j - 1)) * PI / 180;
        esperaPunto(puntos[static_cast<size_t>(j)], {std::sin(az), std::cos(az), 0});
    }
    EXPECT_EQ(puntos[4], Punto3D(-1, 0, 0));
    EXPECT_EQ(puntos[5], Punto3D(-1, 0, 0));
    EXPECT_EQ(puntos[6], Punto3D(-1, -5, 0));
    esperaPunto(medios[0], {0, 1, 0});
    EXPECT_EQ(medios[1], Punto3D(-1, -2.5, 0));
}

TEST(Polilinea, LimitesConArcos) {
    Polilinea p(2);
    p.anadeVertice({1, 0, 0}, 1);  // half circle over the top
    p.anadeVertice({-1, 0, 0});
    Punto3D min, max;
    p.calculaLimites(min, max);
    esperaPunto(min, {-1, 0, 0});
    esperaPunto(max, {1, 1, 0});
    // Without bulges: the vertices' box.
    Polilinea r = cuadrado(false);
    r.calculaLimites(min, max);
    EXPECT_EQ(min, Punto3D(0, 0, 0));
    EXPECT_EQ(max, Punto3D(1, 1, 0));
    EXPECT_EQ(r.getPuntoReferencia(), Punto3D(0.5, 0.5, 0));
    EXPECT_EQ(Polilinea().getPuntoReferencia(), Punto3D(0, 0, 0));
}

TEST(Polilinea, LimitesEnVentanaCortanLosTramos) {
    Polilinea p(2);
    p.anadeVertice({-5, 1, 0});
    p.anadeVertice({5, 3, 0});
    Punto3D min, max;
    ASSERT_TRUE(p.calculaLimitesEnVentana({0, 0, -1}, {10, 10, 1}, min, max));
    esperaPunto(min, {0, 2, 0});
    esperaPunto(max, {5, 3, 0});
    // A vertical segment crossing the window's bottom edge is cut at y = 0;
    // the cuts at the window's x = 0 and x = 10 find nothing.
    Polilinea v(2);
    v.anadeVertice({4, -3, 0});
    v.anadeVertice({4, 2, 0});
    ASSERT_TRUE(v.calculaLimitesEnVentana({0, 0, -1}, {10, 10, 1}, min, max));
    esperaPunto(min, {4, 0, 0});
    esperaPunto(max, {4, 2, 0});
    Polilinea uno(1);
    uno.anadeVertice({1, 1, 0});
    EXPECT_FALSE(uno.calculaLimitesEnVentana({0, 0, 0}, {2, 2, 2}, min, max));
}

TEST(Polilinea, UnaCurvaturaPorVerticeEnCualquierEdicion) {
    Polilinea p(4);
    p.anadeVertice({0, 0, 0}, 0.1, "a");
    p.insertaVertice(0, {-1, 0, 0}, 0.2);
    p.insertaPunto({5, 5, 5});  // through the point-set interface
    ASSERT_EQ(p.getNumPuntos(), 3);
    EXPECT_EQ(p.getCurvatura(0), 0.2);
    EXPECT_EQ(p.getCurvatura(1), 0.1);
    EXPECT_EQ(p.getCurvatura(2), 0);
    EXPECT_EQ(p.getEtiqueta(1), "a");
    p.getSeleccion().insert({0, 2});
    p.borraSeleccion();
    ASSERT_EQ(p.getNumPuntos(), 1);
    EXPECT_EQ(p.getCurvatura(0), 0.1);
    p.borraVertice(0);
    EXPECT_EQ(p.getNumPuntos(), 0);
    p.anadeVertice({1, 1, 1}, 0.4);
    p.borraPuntos();
    p.anadeVertice({2, 2, 2});
    EXPECT_EQ(p.getCurvatura(0), 0);
}

TEST(Polilinea, FlagDeCurvaSoloAlFijarVerticeOTramo) {
    Polilinea p(3);
    p.anadeVertice({0, 0, 0}, 0.5);
    p.insertaVertice(1, {1, 0, 0}, 0.5);
    EXPECT_EQ(p.getFlags() & FIGURA_CURVADA, 0u);
    p.setVertice(0, {0, 0, 0}, 0);
    EXPECT_EQ(p.getFlags() & FIGURA_CURVADA, 0u);
    p.setTramo(0, {0, 1, 0}, {1, 1, 0}, -0.25);
    EXPECT_NE(p.getFlags() & FIGURA_CURVADA, 0u);
    EXPECT_EQ(p.getPunto(1), Punto3D(1, 1, 0));
    EXPECT_EQ(p.getCurvatura(0), -0.25);
}

TEST(Polilinea, InsertarOtraPolilinea) {
    Polilinea p(2);
    p.anadeVertice({0, 0, 0}, 0.1);
    p.anadeVertice({9, 0, 0}, 0.9);
    Polilinea otra(2);
    otra.anadeVertice({1, 0, 0}, 0.2, "x");
    otra.anadeVertice({2, 0, 0}, 0.3);
    p.insertaPolilinea(1, otra);
    ASSERT_EQ(p.getNumPuntos(), 4);
    EXPECT_EQ(p.getPunto(1), Punto3D(1, 0, 0));
    EXPECT_EQ(p.getCurvatura(2), 0.3);
    EXPECT_EQ(p.getEtiqueta(1), "x");
    EXPECT_TRUE(p.hayEtiquetas());
    EXPECT_EQ(p.getCurvatura(3), 0.9);
    // Into itself: the copy is taken before inserting.
    p.insertaPolilinea(0, p);
    EXPECT_EQ(p.getNumPuntos(), 8);
    EXPECT_EQ(p.getPunto(4), Punto3D(0, 0, 0));
}

TEST(Polilinea, IntercambioCompleto) {
    pruebas::Contada<Polilinea> a, b;
    a.anadeVertice({0, 0, 0}, 0.5, "a");
    a.anadeVertice({1, 0, 0});
    a.setCerrada(true);
    a.setGrosor(3.5f);
    a.getTramosSeleccionados().insert(1);
    b.anadeVertice({7, 7, 7});
    a.avisos = b.avisos = 0;
    a.intercambia(b);
    EXPECT_EQ(a.getNumPuntos(), 1);
    EXPECT_FALSE(a.esCerrada());
    EXPECT_EQ(a.getGrosor(), 1.0f);
    EXPECT_TRUE(a.getTramosSeleccionados().empty());
    EXPECT_EQ(a.getCurvatura(0), 0);
    ASSERT_EQ(b.getNumPuntos(), 2);
    EXPECT_TRUE(b.esCerrada());
    EXPECT_EQ(b.getGrosor(), 3.5f);
    EXPECT_EQ(b.getTramosSeleccionados().count(1), 1u);
    EXPECT_EQ(b.getCurvatura(0), 0.5);
    EXPECT_EQ(b.getEtiqueta(0), "a");
    EXPECT_EQ(a.avisos, 1);
    EXPECT_EQ(b.avisos, 1);
    // Exchanging back restores both.
    a.intercambia(b);
    EXPECT_EQ(a.getNumPuntos(), 2);
    EXPECT_TRUE(a.esCerrada());
}

TEST(Polilinea, CopiaYPoligono) {
    Polilinea p = cuadrado(true);
    p.setGrosor(2);
    p.getTramosSeleccionados().insert(0);
    std::unique_ptr<Figura> copia(p.clona());
    Polilinea& c = static_cast<Polilinea&>(*copia);
    EXPECT_TRUE(c.compartePuntosCon(p));
    EXPECT_TRUE(c.esCerrada());
    EXPECT_EQ(c.getGrosor(), 2.0f);
    EXPECT_TRUE(c.getTramosSeleccionados().empty());

    Poligono poligono(p);
    EXPECT_EQ(poligono.getTipo(), TIPO_POLIGONO);
    EXPECT_EQ(poligono.getNumPuntos(), 4);
    std::unique_ptr<Figura> otro(poligono.clona());
    EXPECT_EQ(pruebas::claseDe(*otro), typeid(Poligono));
    EXPECT_EQ(otro->getTipo(), TIPO_POLIGONO);
    EXPECT_EQ(pruebas::claseDe(*otro->getReferencia()), typeid(ReferenciaPolilinea));

    // Assignment keeps the target's kind and makes handlers for it.
    Poligono destino(Polilinea(1));
    static_cast<Polilinea&>(destino) = p;
    EXPECT_EQ(destino.getTipo(), TIPO_POLIGONO);
    EXPECT_EQ(destino.getNumPuntos(), 4);
    EXPECT_EQ(destino.getReferencia()->getFigura(), &destino);
}

}  // namespace
