// Projection of points onto the axis as station and offset, and the station
// queries of the transformed axis.

#include "roadlib/eje_transformado.h"

#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/eje.h"
#include "eje_prueba.h"
#include "roadlib/geometria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <type_traits>

namespace {

const std::string DATOS = QUORVEL_TEST_DATA;

double gonARad(double g) { return g * M_PI / 200.0; }

class EjeTransformadoPrueba : public ::testing::Test {
protected:
    pruebas::RegistroDePrueba registro;

    // A straight from p0 in the direction of `azimut` (gon), `longitud` long.
    static Eje recta(double x0, double y0, double azimut, double longitud, double pk0 = 0) {
        Eje eje;
        VerticeEje v;
        v.PK = pk0;
        v.X = x0;
        v.Y = y0;
        v.azimut = azimut;
        v.longitud = longitud;
        eje.anade(v);
        VerticeEje fin;
        fin.PK = pk0 + longitud;
        fin.X = x0 + longitud * std::sin(gonARad(azimut));
        fin.Y = y0 + longitud * std::cos(gonARad(azimut));
        fin.azimut = azimut;
        eje.anade(fin);
        return eje;
    }
};

TEST_F(EjeTransformadoPrueba, ProyeccionSobreRectasDeCualquierRumbo) {
    // The point 2 m right of north at y = 30 gives station +30 and offset +2;
    // the same holds on a straight heading east or west (whose frame must not
    // be turned round) and in any other direction.
    const double rumbos[] = {0, 100, 200, 300, 99.99, 100.01, 299.97, 0.03, 50, 233.3, 399.99};
    const struct {
        double avance, lado;
    } puntos[] = {{30, 2}, {30, -2}, {0.01, 5}, {99.5, -1}, {0.25, 0}, {77.7, 12.5}};
    for (double rumbo : rumbos) {
        const Eje eje = recta(1000, -500, rumbo, 100, 10);
        const EjeTransformado t(&eje);
        const double a = gonARad(rumbo);
        for (const auto& p : puntos) {
            const double x = 1000 + p.avance * std::sin(a) + p.lado * std::cos(a);
            const double y = -500 + p.avance * std::cos(a) - p.lado * std::sin(a);
            double pk = 0, d = 0;
            ASSERT_TRUE(t.proyecta(x, y, pk, d)) << rumbo << " " << p.avance << " " << p.lado;
            EXPECT_NEAR(pk, 10 + p.avance, 1e-8) << rumbo << " " << p.avance << " " << p.lado;
            EXPECT_NEAR(d, p.lado, 1e-8) << rumbo << " " << p.avance << " " << p.lado;
            EXPECT_EQ(eje.getElemento(0).getPunto().x, 1000.0);
        }
        // Behind the start and beyond the end there is no projection.
        double pk, d;
        EXPECT_FALSE(t.proyecta(1000 - 5 * std::sin(a), -500 - 5 * std::cos(a), pk, d)) << rumbo;
        EXPECT_EQ(pk, -1.0);
    }
}

TEST_F(EjeTransformadoPrueba, FueraDeUnaEsquinaSeProyectaEnElVertice) {
    // North 100 m, then east: a right-hand corner at (0, 100).
    Eje eje;
    VerticeEje v;
    v.longitud = 100;
    eje.anade(v);
    v.PK = 100;
    v.Y = 100;
    v.azimut = 100;
    eje.anade(v);
    v.PK = 200;
    v.X = 100;
    v.longitud = 0;
    eje.anade(v);
    const EjeTransformado t(&eje);
    double pk, d;
    ASSERT_TRUE(t.proyecta(-10, 110, pk, d));
    EXPECT_EQ(pk, 100.0);
    EXPECT_NEAR(d, -std::sqrt(200.0), 1e-12) << "outside a right-hand bend is on the left";
    // Inside the corner both straights apply; the nearer wins.
    ASSERT_TRUE(t.proyecta(3, 90, pk, d));
    EXPECT_NEAR(pk, 90, 1e-9);
    EXPECT_NEAR(d, 3, 1e-9);
    ASSERT_TRUE(t.proyecta(30, 98, pk, d));
    EXPECT_NEAR(pk, 130, 1e-9);
    EXPECT_NEAR(d, 2, 1e-9);
}

TEST_F(EjeTransformadoPrueba, IdaYVueltaConElPuntoEnEstacion) {
    Eje eje;
    ASSERT_EQ(eje.lee((DATOS + "/eje_clotoides.eje").c_str()), 12);
    const EjeTransformado t(eje);
    ASSERT_EQ(t.getNumElementos(), 11);
    for (double s = 0.5; s < 950; s += 4.9) {
        const int i = eje.buscaTramo(s);
        const bool clotoide = eje.getElemento(i).tipo == 2;
        for (double d : {0.0, 4.5, -3.0}) {
            PuntoEje p;
            ASSERT_TRUE(eje.calculaPunto(s, d, p));
            double pk, desp;
            ASSERT_TRUE(t.proyecta(p.punto.x, p.punto.y, pk, desp)) << s << " " << d;
            // The clothoid's bisection finds the foot within a few
            // millimetres (its side test has a dead band of 0.001 gon).
            EXPECT_NEAR(pk, s, clotoide ? 4e-3 : 1e-7) << s << " " << d;
            EXPECT_NEAR(desp, d, clotoide ? 4e-3 : 1e-7) << s << " " << d;
        }
        // Station queries agree with the axis's own point.
        PuntoEje p;
        ASSERT_TRUE(eje.calculaPunto(s, 0.0, p));
        double x, y, az, radio;
        ASSERT_TRUE(t.getPunto(s, x, y)) << s;
        EXPECT_NEAR(x, p.punto.x, 2e-6) << s;
        EXPECT_NEAR(y, p.punto.y, 2e-6) << s;
        ASSERT_TRUE(t.getAzimut(s, az)) << s;
        EXPECT_NEAR(az, p.azimut, 2e-6) << s;
        ASSERT_TRUE(t.getRadio(s, radio)) << s;
        EXPECT_NEAR(radio, p.radio, std::fabs(p.radio) * 1e-9) << s;
        PuntoEje q;
        ASSERT_TRUE(eje.calculaPunto(s, 2.0, q));
        ASSERT_TRUE(t.getPuntoDesplazado(s, 2.0, x, y)) << s;
        EXPECT_NEAR(x, q.punto.x, 2e-6) << s;
        EXPECT_NEAR(y, q.punto.y, 2e-6) << s;

        Punto3D pie;
        ASSERT_TRUE(t.getPuntoProyectado(q.punto.x, q.punto.y, pie));
        EXPECT_NEAR(pie.x, p.punto.x, 4e-3) << s;
        EXPECT_NEAR(pie.y, p.punto.y, 4e-3) << s;
    }
}

TEST_F(EjeTransformadoPrueba, BusquedaDeEstaciones) {
    Eje eje;
    ASSERT_EQ(eje.lee((DATOS + "/eje_clotoides.eje").c_str()), 12);
    const EjeTransformado t(&eje);
    const struct {
        double pk;
        int elemento;
    } casos[] = {{0, 0},   {60, 0},   {120, 1},  {120.5, 1},    {250, 2},
                 {500, 6}, {949, 10}, {950, 10}, {950.001, -1}, {-0.001, -1}};
    for (const auto& c : casos)
        EXPECT_EQ(t.buscaElemento(c.pk, 0, t.getNumElementos()), c.elemento) << c.pk;
    double x, y;
    ASSERT_TRUE(t.getPunto(950, x, y)) << "the end of the last element is found";
    EXPECT_NEAR(x, eje.getElemento(11).X, 1e-6);
    EXPECT_NEAR(y, eje.getElemento(11).Y, 1e-6);
    double nan = NAN;
    EXPECT_EQ(t.buscaElemento(nan, 0, t.getNumElementos()), -1);
}

TEST_F(EjeTransformadoPrueba, AzimutesDeCurvasLargasEnElIntervalo) {
    // Right from 380 through north, left from 10 through north.
    const struct {
        double azimut, radio, avance, esperado;
    } casos[] = {{380, 100, 100 * gonARad(60), 40}, {10, -100, 100 * gonARad(50), 360}};
    for (const auto& c : casos) {
        Eje eje;
        VerticeEje v;
        v.tipo = 1;
        v.azimut = c.azimut;
        v.radio = c.radio;
        v.longitud = 200;
        eje.anade(v);
        VerticeEje fin;
        fin.PK = 200;
        eje.anade(fin);
        eje.recalculaCoordenadas(0);
        const EjeTransformado t(&eje);
        double az;
        ASSERT_TRUE(t.getAzimut(c.avance, az));
        EXPECT_NEAR(az, c.esperado, 1e-7);
        const TransformadaBase* e = t.getElemento(0);
        ASSERT_NE(e, nullptr);
        double bruto;
        ASSERT_TRUE(e->getAzimut(c.avance, bruto));
        EXPECT_NEAR(std::fmod(bruto + 800, 400), c.esperado, 1e-7);
    }
}

TEST_F(EjeTransformadoPrueba, EjeDeUnVerticeNoTieneElementos) {
    Eje eje;
    VerticeEje v;
    v.PK = 10;
    eje.anade(v);
    for (const Eje* e : {static_cast<const Eje*>(&eje), static_cast<const Eje*>(nullptr)}) {
        const EjeTransformado t(e);
        EXPECT_EQ(t.getNumElementos(), 0);
        double pk = 5, d, x, y, az, r;
        EXPECT_FALSE(t.proyecta(0, 0, pk, d));
        EXPECT_EQ(pk, -1.0);
        EXPECT_FALSE(t.getPunto(10, x, y));
        EXPECT_FALSE(t.getAzimut(10, az));
        EXPECT_FALSE(t.getRadio(10, r));
        Punto3D pie;
        EXPECT_FALSE(t.getPuntoProyectado(3, 4, pie));
        EXPECT_EQ(pie.x, 3.0);
        EXPECT_EQ(pie.y, 4.0);
    }
}

// The transformed axis keeps a pointer to its axis: a temporary axis would be
// gone before the first question.
static_assert(std::is_constructible<EjeTransformado, const Eje&>::value, "built on a lasting axis");
static_assert(!std::is_constructible<EjeTransformado, Eje>::value, "never on a temporary axis");
static_assert(!std::is_constructible<EjeTransformado, const Eje&&>::value, "never on a temporary axis");

TEST_F(EjeTransformadoPrueba, ElementosSeBorranPorLaBase) {
    static_assert(std::has_virtual_destructor<TransformadaBase>::value, "the kinds are deleted through the base");
    Eje eje;
    ASSERT_EQ(eje.lee((DATOS + "/eje_clotoides.eje").c_str()), 12);
    EjeTransformado t(&eje);
    for (int i = 0; i < t.getNumElementos(); ++i) {
        std::unique_ptr<TransformadaBase> copia = t.getElemento(i)->clona();
        EXPECT_EQ(copia->getTipo(), eje.getElemento(i).tipo);
    }
    const EjeTransformado copia(t);
    EXPECT_EQ(copia.getNumElementos(), 11);
    t = copia;
    EXPECT_EQ(t.getNumElementos(), 11);
}

// The search through the elements' boxes against the scan of every element
// and joint: the same station, offset and element, bit for bit, on random
// winding axes (sharp bends, crossings) and on points near the axis, far
// from it, on its vertices and on its centres.
TEST_F(EjeTransformadoPrueba, LaBusquedaPorCajasDaLoMismoQueRecorrerTodo) {
    int comparados = 0, proyectados = 0;
    for (unsigned semilla = 1; semilla <= 40; ++semilla) {
        std::mt19937 azar(semilla);
        const int vertices = std::uniform_int_distribution<int>(2, 60)(azar);
        const Eje eje = semilla == 1 ? pruebas::ejeSinuoso(41) : pruebas::ejeSinuoso(vertices, &azar);
        const EjeTransformado t(&eje);
        double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
        std::vector<Punto3D> especiales;
        for (int i = 0; i < eje.getNumElementos(); ++i) {
            const VerticeEje& v = eje.getElemento(i);
            xmin = std::min(xmin, v.X);
            xmax = std::max(xmax, v.X);
            ymin = std::min(ymin, v.Y);
            ymax = std::max(ymax, v.Y);
            especiales.push_back(v.getPunto());
            Punto3D centro;
            if (v.getCentro(centro))
                especiales.push_back(centro);
        }
        const double borde = 0.3 * std::max(xmax - xmin, ymax - ymin) + 50;
        std::uniform_real_distribution<double> x(xmin - borde, xmax + borde), y(ymin - borde, ymax + borde);
        std::normal_distribution<double> cerca(0.0, 20.0);
        for (int k = 0; k < 3000; ++k) {
            Punto3D p(x(azar), y(azar));
            if (k % 3 == 1 && !especiales.empty()) {
                p = especiales[static_cast<size_t>(k) % especiales.size()];
                if (k % 2)
                    p = p + Punto3D(cerca(azar), cerca(azar));
            }
            double pk1 = 0, o1 = 0, pk2 = 0, o2 = 0;
            int e1 = -2, e2 = -2;
            const bool r1 = t.proyecta(p.x, p.y, pk1, o1, &e1);
            const bool r2 = t.proyectaRecorriendo(p.x, p.y, pk2, o2, &e2);
            ASSERT_EQ(r1, r2) << "semilla " << semilla << ", punto " << k;
            ASSERT_EQ(e1, e2) << "semilla " << semilla << ", punto " << k;
            ASSERT_EQ(pk1, pk2) << "semilla " << semilla << ", punto " << k;
            ASSERT_EQ(o1, o2) << "semilla " << semilla << ", punto " << k;
            ++comparados;
            proyectados += r1 ? 1 : 0;
        }
    }
    EXPECT_GT(proyectados, comparados / 2);
}

// A long axis has its elements and their boxes made side by side: every
// element stands where the axis's own evaluation puts it, in order, and
// the box search still agrees with the scan.
TEST_F(EjeTransformadoPrueba, EjeLargoElementosEnSuSitio) {
    std::mt19937 azar(7);
    const Eje eje = pruebas::ejeSinuoso(6001, &azar);
    const EjeTransformado t(&eje);
    ASSERT_EQ(t.getNumElementos(), eje.getNumElementos() - 1);
    for (int i = 0; i + 1 < eje.getNumElementos(); ++i) {
        const VerticeEje& v = eje.getElemento(i);
        ASSERT_EQ(t.getElemento(i)->getPKInicial(), v.PK) << i;
        ASSERT_EQ(t.getElemento(i)->getTipo(), v.tipo) << i;
        const double s = v.PK + 0.5 * v.longitud;
        PuntoEje p;
        ASSERT_TRUE(eje.calculaPunto(s, 0.0, p)) << i;
        double x, y;
        ASSERT_TRUE(t.getPunto(s, x, y)) << i;
        ASSERT_NEAR(x, p.punto.x, 2e-6) << i;
        ASSERT_NEAR(y, p.punto.y, 2e-6) << i;
    }
    std::uniform_int_distribution<int> cual(0, eje.getNumElementos() - 1);
    std::normal_distribution<double> cerca(0.0, 30.0);
    for (int k = 0; k < 300; ++k) {
        const Punto3D p = eje.getElemento(cual(azar)).getPunto() + Punto3D(cerca(azar), cerca(azar));
        double pk1 = 0, o1 = 0, pk2 = 0, o2 = 0;
        int e1 = -2, e2 = -2;
        ASSERT_EQ(t.proyecta(p.x, p.y, pk1, o1, &e1), t.proyectaRecorriendo(p.x, p.y, pk2, o2, &e2)) << k;
        ASSERT_EQ(e1, e2) << k;
        ASSERT_EQ(pk1, pk2) << k;
        ASSERT_EQ(o1, o2) << k;
    }
}

}  // namespace
