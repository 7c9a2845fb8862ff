// Operations of the axis: points at stations against an exact description of
// the fixture axis, searches, insertion, reversal, parallel axis and the
// tangency check.

#include "roadlib/eje.h"

#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/configuracion.h"
#include "roadlib/geometria.h"
#include "roadlib/tests/eje_prueba.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

using pruebas::ejeDe;

// QUORVEL_TEST_DATA must be defined by the build as a string literal; file names are appended to
// it with their own leading slash.
const std::string DATOS = QUORVEL_TEST_DATA;

// Azimuths are in gon, 400 to the turn, so 200 gon is pi radians.
double gonARad(double g) { return g * M_PI / 200.0; }

// Signed difference a - b brought into [-200, 200] gon, so that azimuths either side of north
// compare as close: 399.9 against 0.1 gives 399.8, then -0.2. std::fmod keeps the sign of a - b,
// hence a correction for each side.
double difAzimut(double a, double b) {
    double d = std::fmod(a - b, 400.0);
    if (d > 200.0)
        d -= 400.0;
    if (d < -200.0)
        d += 400.0;
    return d;
}

class OperacionesEje : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this member is constructed before
    // the test body, and before any setting the body changes, and destroyed after it.
    pruebas::RegistroDePrueba registro;

    // Straight 120, clothoid A 100 to R 200, curve 200, clothoid back to a
    // straight, straight 100, clothoid A 150 to R -300, curve -300, ovoid to
    // -150, curve -150, clothoid A 150 out, straight 90 (tests/data).
    static Eje ejeClotoides() {
        // EXPECT_EQ is used because ASSERT_EQ only compiles in functions that return void. If the
        // reading fails, the axis is still returned and the calling test goes on with it.
        Eje eje;
        EXPECT_EQ(eje.lee((DATOS + "/eje_clotoides.eje").c_str()), 12);
        return eje;
    }
};

// Points of the fixture axis by quadrature of its heading
// (tests/data/referencias_clotoide.py): PK, X, Y, azimuth, radius.
const struct {
    // A positive radius turns right (azimuth grows), a negative one left, and 0 means straight. On
    // a clothoid that leaves a straight the radius is A^2 over the distance run: at 120.5, 0.5 m
    // in, 10000 / 0.5 = 20000; at 401, 1 m in, 22500 with a negative sign.
    double pk, X, Y, azimut, radio;
} PUNTOS_EJE[] = {
    {0, 500000.0, 4400000.0, 50.0, 0},
    {37.3, 500026.37508293826, 4400026.3750829383, 50.0, 0},
    {120.5, 500085.20636860611, 4400085.2063656598, 50.000795774715459, 20000.0},
    {140, 500099.08866190162, 4400098.9001054807, 51.273239544735163, 500.0},
    {169.5, 500121.2299543482, 4400118.3742469108, 57.799387986218331, 202.02020202020202},
    {170, 500121.62444584764, 4400118.6814542153, 57.957747154594767, 200.0},
    {201, 500147.47954283746, 4400135.7281987053, 67.825353626292278, 200.0},
    {249.99, 500192.80799038361, 4400153.9867779754, 83.419354950436185, 200.0},
    {262.5, 500204.9819529566, 4400156.8600358058, 86.904052429433231, 266.66666666666667},
    {299, 500241.0109322552, 4400162.6550187415, 91.377102105030949, 10000.0},
    {350, 500291.54416085516, 4400169.539262145, 91.380285203892787, 0},
    {401, 500342.07739070518, 4400176.423496374, 91.378870493287526, -22500.0},
    {437.5, 500378.18697822703, 4400181.7369642939, 89.390848415244096, -600.0},
    {474.9, 500414.76609771127, 4400189.4637745999, 83.443744561270892, -300.40053404539395},
    {500, 500438.72393142159, 4400196.9246577916, 78.117373279568176, -300.0},
    {574, 500504.63068565658, 4400230.1600402802, 62.414085561167836, -300.0},
    {600, 500525.50455275138, 4400245.6426641336, 56.01252007236049, -225.0},
    {612.5, 500534.90167555955, 4400253.8827314589, 52.254695027135184, -200.0},
    {649, 500558.91585019235, 4400281.2793691084, 38.751635977567468, -151.00671140939597},
    {680, 500573.89797999991, 4400308.355562541, 25.596242059242715, -150.0},
    {709.9, 500582.78777639853, 4400336.8516190807, 12.906287930048937, -150.0},
    {711, 500583.00531116192, 4400337.929892347, 12.440848140917962, -151.00671140939597},
    {760, 500585.4931348007, 4400386.7161636913, 395.17996404612494, -225.0},
    {859, 500563.63274143805, 4400483.0504527127, 381.03427270411728, -22500.0},
    {900, 500551.59732272533, 4400522.2441855843, 381.03285799351202, 0},
    {950, 500536.9199741963, 4400570.0414181418, 381.03285799351202, 0},
};

// Each reference station is asked on the axis and displaced to both sides. The table holds only
// axis points, so the displaced ones are derived from its azimuth.
TEST_F(OperacionesEje, PuntosDeUnEjeConClotoidesCoincidenConLaGeometriaExacta) {
    const Eje eje = ejeClotoides();
    for (const auto& r : PUNTOS_EJE) {
        for (double d : {0.0, 3.5, -12.0}) {
            PuntoEje p;
            ASSERT_TRUE(eje.calculaPunto(r.pk, d, p)) << r.pk;
            const double a = gonARad(r.azimut);
            // Azimuth runs clockwise from north, so forward is (sin a, cos a) and the right-hand
            // side is (cos a, -sin a). A positive d therefore lies to the right of the axis.
            EXPECT_NEAR(p.punto.x, r.X + d * std::cos(a), 2e-5) << r.pk << " d=" << d;
            EXPECT_NEAR(p.punto.y, r.Y - d * std::sin(a), 2e-5) << r.pk << " d=" << d;
            // For a displaced point the azimuth returned is square to the axis and looks back at
            // it: with azimuth 50 and d = 3.5 it is -50, the same as 350. With d = 0 it is the
            // heading of the axis itself.
            const double giro = d > 0 ? 100 : (d < 0 ? -100 : 0);
            EXPECT_NEAR(difAzimut(p.azimut, r.azimut - giro), 0.0, 2e-5) << r.pk << " d=" << d;
            if (d == 0.0 && r.radio == 0.0) {
                EXPECT_EQ(p.radio, 0.0) << r.pk;
            } else if (d == 0.0) {
                // The ratio gives one relative tolerance for radii from 150 to 22500, and it also
                // fails on a wrong sign. Radius 0 cannot be divided by, so it has its own branch.
                EXPECT_NEAR(p.radio / r.radio, 1.0, 1e-5) << r.pk;
            }
        }
    }
    // 0.0015 before the clothoid's start is its vertex, with its radius.
    PuntoEje p;
    ASSERT_TRUE(eje.calculaPunto(119.9985, 0.0, p));
    // Exact equality holds because the answer is the vertex's own coordinate, not a point computed
    // along the straight.
    EXPECT_EQ(p.punto.x, eje.getElemento(1).X);
    EXPECT_EQ(p.radio, 200.0);
    // 0.01 past either end is more than the snap to a vertex covers, so there is no point to give.
    EXPECT_FALSE(eje.calculaPunto(950.01, 0.0, p));
    EXPECT_FALSE(eje.calculaPunto(-0.01, 0.0, p));
}

// The axis reads its vertices in place and halves its searches when the
// stations are in order; it must answer exactly what the plain scan over a
// copy answers.
TEST_F(OperacionesEje, BusquedaPorMitadesIgualALaDeRecorrido) {
    // The fixed seed repeats the same axes in every run with the same standard library, so the
    // round number in a failure message is enough to find the case again.
    std::mt19937 azar(12345);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int prueba = 0; prueba < 40; ++prueba) {
        Eje eje;
        // One axis in four spans several blocks of its vector.
        const int n = 2 + static_cast<int>(u(azar) * (prueba % 4 == 0 ? 600 : 60));
        double pk = u(azar) * 1000 - 500;
        for (int i = 0; i < n; ++i) {
            VerticeEje v;
            // Points, azimuths and radii are drawn independently and do not join up. Only the
            // agreement of two calculations on the same records matters here, not a plausible
            // road.
            v.PK = pk;
            v.X = u(azar) * 1000;
            v.Y = u(azar) * 1000;
            v.azimut = u(azar) * 400;
            const double t = u(azar);
            v.tipo = t < 0.4 ? 0 : (t < 0.7 ? 1 : 2);
            // Straights carry radius 0; the others get 50 to 550 with either sign. Only clothoids
            // get a parameter, so each record matches its type.
            v.radio = v.tipo == 0 ? 0 : (u(azar) < 0.5 ? -1 : 1) * (50 + u(azar) * 500);
            v.parametro = v.tipo == 2 ? 30 + u(azar) * 200 : 0;
            // Some elements of length 0 and some shorter than the vertex snap.
            const double r = u(azar);
            v.longitud = r < 0.15 ? 0.0 : (r < 0.3 ? 0.0015 : u(azar) * 200);
            eje.anade(v);
            pk += v.longitud;
        }
        // The reference function takes a plain array of records. This copy does not follow the
        // axis, so later changes to a vertex must be repeated in it.
        std::vector<RegistroGeometria> copia;
        for (int i = 0; i < n; ++i)
            copia.push_back(eje.getElemento(i).getRegistro());

        // Stations far outside and NaN belong here because every ordered comparison with NaN is
        // false, which could send a halving search and a scan to different answers.
        std::vector<double> estaciones = {-1e9, 1e9, NAN};
        for (int i = 0; i < n; ++i) {
            const double v = eje.getElemento(i).PK;
            // The offsets sit on and around the 0.002 snap distance, where a search that picks the
            // neighbouring element would give another point.
            for (double d : {0.0, 0.002, -0.002, 0.0019999, -0.0019999, 0.001, 0.5})
                estaciones.push_back(v + d);
            // One representable step from the limit, towards zero: just inside the snap above a
            // positive station, just outside it above a negative one.
            estaciones.push_back(std::nextafter(v + 0.002, 0.0));
            estaciones.push_back(std::nextafter(v - 0.002, 0.0));
        }
        // Random stations run from 5 before the start to 5 past the end, so some fall outside the
        // axis.
        for (int k = 0; k < 200; ++k)
            estaciones.push_back(eje.getPKInicial() - 5 + u(azar) * (eje.getPKFinal() - eje.getPKInicial() + 10));

        for (double e : estaciones) {
            for (double d : {0.0, 1.5}) {
                PuntoEje a, b;
                const bool ra = eje.calculaPunto(e, d, a);
                const bool rb = calculaPuntoEnPK(n, copia.data(), e, d, b);
                ASSERT_EQ(ra, rb) << prueba << " " << e;
                if (ra) {
                    // Comparing bytes is stricter than ==: it tells 0.0 from -0.0, and it accepts
                    // equal NaN patterns, which == would reject.
                    ASSERT_EQ(std::memcmp(&a.punto, &b.punto, sizeof a.punto), 0) << prueba << " " << e;
                    ASSERT_EQ(std::memcmp(&a.azimut, &b.azimut, sizeof a.azimut), 0) << prueba << " " << e;
                    ASSERT_EQ(std::memcmp(&a.radio, &b.radio, sizeof a.radio), 0) << prueba << " " << e;
                }
            }
        }
        // Stations out of order are scanned, and a change through the
        // vertices is seen at the next question.
        if (n > 3) {
            // Vertex 2 now lies 10 behind vertex 1. The questions above were asked with the
            // stations in order, so an answer remembered from them would be wrong here.
            eje[2].PK = eje.getElemento(1).PK - 10;
            copia[2].PK = eje.getElemento(2).PK;
            for (double e : estaciones) {
                PuntoEje a, b;
                const bool ra = eje.calculaPunto(e, 0.0, a);
                ASSERT_EQ(ra, calculaPuntoEnPK(n, copia.data(), e, 0.0, b)) << e;
                if (ra) {
                    ASSERT_EQ(std::memcmp(&a.punto, &b.punto, sizeof a.punto), 0) << e;
                }
            }
        }
    }
}

// The axis searches by halving while it knows its stations are in order; a
// write through its vector base class must make it look again.
TEST_F(OperacionesEje, EscribirPorLaClaseBaseNoDejaViejoElOrden) {
    // Station 260 falls between the last two vertices of the axis used below (0, 100, 200, 300),
    // so in most rows placing it elsewhere breaks the order.
    VerticeEje fuera;
    fuera.PK = 260;
    fuera.Y = 260;
    // Each change receives the axis as a reference to its base class, so the calls are made
    // through the base's interface and not through members that Eje may declare itself.
    struct Fila {
        const char* caso;
        std::function<void(Vector<VerticeEje>&)> cambio;
    };
    const Fila filas[] = {
        {"operator[]", [](Vector<VerticeEje>& v) { v[1].PK = 260; }},
        {"inserta", [&](Vector<VerticeEje>& v) { v.inserta(1, fuera); }},
        {"anade", [&](Vector<VerticeEje>& v) { v.anade(fuera); }},
        {"intercambia",
         [&](Vector<VerticeEje>& v) {
             // The replacement is built complete and then swapped in. Its stations are 0, 260,
             // 200, 300, so the order breaks without any single vertex of the axis being written.
             Vector<VerticeEje> otro;
             for (int i = 0; i < v.getNumElementos(); ++i)
                 otro.anade(i == 1 ? fuera : v.getElemento(i));
             v.intercambia(otro);
         }},
        {"operator=",
         [&](Vector<VerticeEje>& v) {
             Vector<VerticeEje> otro;
             for (int i = 0; i < v.getNumElementos(); ++i)
                 otro.anade(i == 2 ? fuera : v.getElemento(i));
             // After the assignment the stations are 0, 100, 260, 300, still in order. The write
             // that follows makes them 0, 100, 50, 300, so order learned from the assigned
             // contents would not do either.
             v = otro;
             v[2].PK = 50;
         }},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        Eje eje = ejeDe({{0, 0, 0, 0, 0, 0}, {100, 0, 100, 0, 0, 0}, {200, 0, 200, 0, 0, 0}, {300, 0, 300, 0, 0, 0}});
        PuntoEje p;
        ASSERT_TRUE(eje.calculaPunto(250, 0.0, p));  // the stations are known to be in order now
        f.cambio(eje);
        // The copy is taken after the change and before the next question, so it would also show
        // stale knowledge of the order carried over by copying.
        const Eje copia(eje);
        std::vector<RegistroGeometria> registros;
        for (int i = 0; i < eje.getNumElementos(); ++i)
            registros.push_back(eje.getElemento(i).getRegistro());
        const int n = static_cast<int>(registros.size());
        // The stations pass both ends and land on vertices as well as between them.
        for (double e = -10; e <= 320; e += 5) {
            PuntoEje a, b, c;
            const bool esperado = calculaPuntoEnPK(n, registros.data(), e, 0.0, b);
            ASSERT_EQ(eje.calculaPunto(e, 0.0, a), esperado) << e;
            ASSERT_EQ(copia.calculaPunto(e, 0.0, c), esperado) << e;
            if (esperado) {
                EXPECT_EQ(a.punto, b.punto) << e;
                EXPECT_EQ(c.punto, b.punto) << e;
            }
        }
    }
}

TEST_F(OperacionesEje, EjeDeUnSoloVertice) {
    const Eje eje = ejeDe({{{25, 10, 20, 0, 0, 0}}});
    // One vertex makes no element, so no station has a stretch, not even the vertex's own.
    for (double pk : {0.0, 25.0, 25.5, -3.0})
        EXPECT_EQ(eje.buscaTramo(pk), -1) << pk;
    EXPECT_EQ(eje.getPKInicial(), 25.0);
    EXPECT_EQ(eje.getPKFinal(), 25.0);
    Vector<errTan_t> errores;
    eje.compruebaTangencias(errores);
    EXPECT_EQ(errores.getNumElementos(), 0);
    // An axis without vertices reports 0 for both ends and finds no point, even at station 0.
    const Eje vacio;
    EXPECT_EQ(vacio.getPKInicial(), 0.0);
    EXPECT_EQ(vacio.getPKFinal(), 0.0);
    PuntoEje p;
    EXPECT_FALSE(vacio.calculaPunto(0.0, 0.0, p));
}

TEST_F(OperacionesEje, Consultas) {
    const Eje eje = ejeClotoides();
    // A vertex is found at less than 0.001, so 0.0009 counts and 0.001 does not. The stretch
    // search does not snap: 119.9995 has a vertex next to it yet still belongs to stretch 0.
    // Station 950 is a vertex but starts no element, hence -1.
    const struct {
        double pk;
        bool existe;
        int tramo;
    } casos[] = {{0, true, 0},    {0.0009, true, 0},    {0.001, false, 0}, {119.9995, true, 0},
                 {120, true, 1},  {169.999, false, 1},  {170, true, 2},    {949.9, false, 10},
                 {950, true, -1}, {950.0005, true, -1}, {-0.5, false, -1}};
    for (const auto& c : casos) {
        EXPECT_EQ(eje.existeVertice(c.pk), c.existe) << c.pk;
        EXPECT_EQ(eje.buscaTramo(c.pk), c.tramo) << c.pk;
    }
    // Radius at which each element is entered, taken from the end of the one before: the clothoid
    // at 1 starts from a straight (0), the curve at 2 receives 200, and the ovoid at 7 starts at
    // -300. An index outside the axis gives 0.
    const double entrada[] = {0, 0, 200, 200, 0, 0, -300, -300, -150, -150, 0, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(eje.getRadioEntrada(i), entrada[i]) << i;
    EXPECT_EQ(eje.getRadioEntrada(-1), 0.0);
    // A clothoid whose radius has the other sign starts from a straight.
    const Eje s = ejeDe(
        {{{0, 0, 0, 0, 0, 0}}, {{100, 0, 100, 0, 0, -300}}, {{150, 0, 0, 0, 100, 200}}, {{200, 0, 0, 0, 0, 0}}});
    EXPECT_EQ(s.getRadioEntrada(2), 0.0);
    // The curve has radius -300 of its own, but it follows a straight, so it is entered with 0.
    EXPECT_EQ(s.getRadioEntrada(1), 0.0);

    // A type is given only when pk and pk + delta lie in the same element: 130 and 140 share the
    // first clothoid, while 180 is already in the curve. A negative delta looks back, so 200 and
    // 180 give the curve.
    const struct {
        double pk, delta;
        int tipo;
    } tipos[] = {{130, 10, 2}, {130, 50, -1}, {0, 0, 0}, {200, -20, 1}, {950, 0, -1}, {-5, 1, -1}, {300, 99.9, 0}};
    for (const auto& t : tipos)
        EXPECT_EQ(eje.getTipoElemento(t.pk, t.delta), t.tipo) << t.pk << " " << t.delta;

    Punto3D c;
    EXPECT_TRUE(eje.getElemento(2).getCentro(c));
    const VerticeEje& v = eje.getElemento(2);
    // The centre lies one radius to the right of the start point for a positive radius. A clothoid
    // has no single centre, which the last check expects to be refused.
    EXPECT_NEAR(c.x, v.X + 200 * std::cos(gonARad(v.azimut)), 1e-6);
    EXPECT_NEAR(c.y, v.Y - 200 * std::sin(gonARad(v.azimut)), 1e-6);
    EXPECT_FALSE(eje.getElemento(1).getCentro(c));
}

TEST_F(OperacionesEje, GruposDeCurva) {
    const Eje eje = ejeClotoides();
    // From any element of a bend the search goes back to where its entry clothoid starts: 2 and 3
    // both give 1. The ovoid at 7 counts as the entry of the curve at 8, so 8 and 9 stop there.
    // Straights and indexes outside the axis give false.
    const struct {
        int i;
        bool hay;
        int vertice, indice;
    } inicios[] = {{2, true, 1, 1}, {3, true, 1, 1}, {1, true, 1, 1}, {4, false, 0, 0}, {0, false, 0, 0},
                   {6, true, 5, 5}, {8, true, 7, 7}, {9, true, 7, 7}, {7, true, 7, 7},  {40, false, 0, 0}};
    for (const auto& c : inicios) {
        Punto3D p;
        double az = -1;
        int indice = -1;
        ASSERT_EQ(eje.buscaInicioCurva(c.i, p, az, indice), c.hay) << c.i;
        if (c.hay) {
            EXPECT_EQ(indice, c.indice) << c.i;
            EXPECT_EQ(p.x, eje.getElemento(c.vertice).X) << c.i;
            EXPECT_EQ(az, eje.getElemento(c.vertice).azimut) << c.i;
        }
    }
    // The index returned is the last element of the bend, while the point and azimuth belong to
    // the vertex after it, where that element ends: from 2, element 3 and vertex 4. The curve at 6
    // ends its own bend, because the ovoid after it belongs to the next one.
    const struct {
        int i;
        bool hay;
        int vertice, indice;
    } finales[] = {{2, true, 4, 3},  {1, true, 4, 3},  {3, true, 4, 3},  {6, true, 7, 6},   {5, true, 7, 6},
                   {9, true, 10, 9}, {8, true, 10, 9}, {0, false, 0, 0}, {11, false, 0, 0}, {-1, false, 0, 0}};
    for (const auto& c : finales) {
        Punto3D p;
        double az = -1;
        int indice = -1;
        ASSERT_EQ(eje.buscaFinCurva(c.i, p, az, indice), c.hay) << c.i;
        if (c.hay) {
            EXPECT_EQ(indice, c.indice) << c.i;
            EXPECT_EQ(p.y, eje.getElemento(c.vertice).Y) << c.i;
            EXPECT_EQ(az, eje.getElemento(c.vertice).azimut) << c.i;
        }
    }
}

TEST_F(OperacionesEje, EstacionInicialYLongitudes) {
    Eje eje = ejeClotoides();
    // The return value is the number of vertices, 0 for an empty axis. Every station shifts by the
    // same amount, so the last goes from 950 to 1950.
    EXPECT_EQ(eje.setPKInicial(1000), 12);
    EXPECT_EQ(eje.getElemento(0).PK, 1000.0);
    EXPECT_EQ(eje.getElemento(11).PK, 1950.0);
    PuntoEje p;
    ASSERT_TRUE(eje.calculaPunto(1000 + 350, 0.0, p)) << "the search follows the new stations";
    EXPECT_NEAR(p.punto.x, 500291.54416085516, 2e-5);
    Eje vacio;
    EXPECT_EQ(vacio.setPKInicial(5), 0);
}

TEST_F(OperacionesEje, InsertarUnVerticeNoCambiaLaGeometria) {
    const Eje original = ejeClotoides();
    // The cuts cover a straight, curves of both signs, clothoids entering and leaving a curve, and
    // the ovoid at 600.
    const struct {
        double pk;
        int tipo;
    } casos[] = {{60, 0}, {200, 1}, {130, 2}, {270, 2}, {600, 2}, {800, 2}, {500, 1}};
    for (const auto& c : casos) {
        Eje eje = original;
        ASSERT_TRUE(eje.insertaVertice(c.pk)) << c.pk;
        ASSERT_EQ(eje.getNumElementos(), 13);
        const int i = eje.buscaTramo(c.pk);
        ASSERT_GT(i, 0);
        const VerticeEje& nuevo = eje.getElemento(i);
        EXPECT_EQ(nuevo.PK, c.pk);
        EXPECT_EQ(nuevo.tipo, c.tipo);
        // The cut element keeps its start and now ends exactly at the new vertex.
        EXPECT_NEAR(eje.getElemento(i - 1).PK + eje.getElemento(i - 1).longitud, c.pk, 1e-9);
        // Both pieces of a clothoid keep its parameter A, since they are parts of the same spiral;
        // on straights and curves it is 0 in both.
        EXPECT_EQ(nuevo.parametro, eje.getElemento(i - 1).parametro);
        for (double s = 0; s <= 950; s += 2.5) {
            PuntoEje a, b;
            ASSERT_TRUE(original.calculaPunto(s, 1.0, a)) << s;
            ASSERT_TRUE(eje.calculaPunto(s, 1.0, b)) << s;
            // This close to the cut the new axis answers with its new vertex, which on a clothoid
            // carries the radius at the end of the piece, so the two answers may differ.
            if (std::fabs(s - c.pk) < 0.002)
                continue;
            EXPECT_NEAR(a.punto.x, b.punto.x, 2e-5) << "insert at " << c.pk << ", point at " << s;
            EXPECT_NEAR(a.punto.y, b.punto.y, 2e-5) << "insert at " << c.pk << ", point at " << s;
            EXPECT_NEAR(difAzimut(a.azimut, b.azimut), 0.0, 2e-5) << c.pk << " " << s;
            // At a clothoid's start the vertex gives the radius its record
            // ends at, which a cut in that clothoid changes.
            if (original.existeVertice(s) && original.getElemento(original.buscaTramo(s)).tipo == 2)
                continue;
            // The tolerance grows with the radius, because radii near a clothoid's flat end are
            // very large. The constant covers radius 0.
            EXPECT_NEAR(a.radio, b.radio, std::fabs(a.radio) * 1e-5 + 1e-9) << c.pk << " " << s;
        }
    }
    // A clothoid that ends at radius -300 (A 150, 75 m from a straight):
    // 30 m in it is at 22500 / 30 = 750.
    Eje eje = original;
    ASSERT_TRUE(eje.insertaVertice(430));
    // The first piece now ends at -750. The second keeps the old end radius and A, and so starts
    // at -750 instead of from a straight.
    EXPECT_NEAR(eje.getElemento(5).radio, -750.0, 1e-3);
    EXPECT_EQ(eje.getElemento(6).radio, -300.0);
    EXPECT_EQ(eje.getElemento(6).parametro, 150.0);

    // No insertion at or next to a vertex, at the end or outside.
    Eje igual = original;
    for (double pk : {120.0, 120.0009, 119.9991, 950.0, 960.0, -1.0}) {
        EXPECT_FALSE(igual.insertaVertice(pk)) << pk;
        EXPECT_EQ(igual.getNumElementos(), 12);
    }
}

TEST_F(OperacionesEje, InvertirRectaYCurva) {
    // A straight of 100 m heading north, then a right curve of 200 and 50 m.
    Eje eje = ejeDe({{{0, 0, 0, 0, 0, 0}}, {{100, 0, 0, 0, 0, 200}}, {{150, 0, 0, 0, 0, 0}}});
    const Punto3D fin = eje.getElemento(2).getPunto();
    eje.invierte();
    ASSERT_EQ(eje.getNumElementos(), 3);
    EXPECT_EQ(eje.getElemento(0).tipo, 1);
    // A right-hand curve travelled backwards turns left, so the radius changes sign.
    EXPECT_EQ(eje.getElemento(0).radio, -200.0);
    EXPECT_EQ(eje.getElemento(1).tipo, 0);
    EXPECT_EQ(eje.getElemento(0).PK, 0.0);
    EXPECT_EQ(eje.getElemento(1).PK, 50.0);
    EXPECT_EQ(eje.getElemento(2).PK, 150.0);
    EXPECT_EQ(eje.getElemento(2).longitud, 0.0);
    EXPECT_EQ(eje.getElemento(0).X, fin.x);
    // The curve turns 50 / 200 = 0.25 rad, about 15.915 gon, so the old axis ends at that azimuth
    // and the reversed one leaves at 215.915.
    EXPECT_NEAR(eje.getElemento(0).azimut, 50 / 200.0 * 200 / M_PI + 200, 1e-6);
    EXPECT_EQ(eje.getElemento(2).X, 0.0);
    EXPECT_EQ(eje.getElemento(2).Y, 0.0);
}

TEST_F(OperacionesEje, InvertirEsRecorrerAlReves) {
    const Eje original = ejeClotoides();
    Eje inverso = original;
    inverso.invierte();
    EXPECT_EQ(inverso.getPKInicial(), 0.0);
    EXPECT_EQ(inverso.getPKFinal(), 950.0);
    // Steps of 3.7 miss all the inner vertices. At a clothoid's start the radius given is the one
    // at its end, which would not match the other direction.
    for (double s = 0; s <= 950; s += 3.7) {
        PuntoEje a, b;
        ASSERT_TRUE(original.calculaPunto(s, 2.0, a)) << s;
        // The same place seen backwards: the station counts from the other end, and what was 2 m
        // to the right is 2 m to the left.
        ASSERT_TRUE(inverso.calculaPunto(950 - s, -2.0, b)) << s;
        EXPECT_NEAR(a.punto.x, b.punto.x, 2e-5) << s;
        EXPECT_NEAR(a.punto.y, b.punto.y, 2e-5) << s;
        if (std::fabs(a.radio) > 1e-9) {
            EXPECT_NEAR(a.radio, -b.radio, std::fabs(a.radio) * 1e-5) << s;
        }
    }
    // Reversing twice must restore every vertex, not only the shape. The stations return too
    // because this axis starts at 0.
    inverso.invierte();
    ASSERT_EQ(inverso.getNumElementos(), original.getNumElementos());
    for (int i = 0; i < original.getNumElementos(); ++i) {
        const VerticeEje& a = original.getElemento(i);
        const VerticeEje& b = inverso.getElemento(i);
        EXPECT_NEAR(a.PK, b.PK, 1e-6) << i;
        EXPECT_EQ(a.tipo, b.tipo) << i;
        EXPECT_NEAR(a.X, b.X, 1e-6) << i;
        EXPECT_NEAR(a.Y, b.Y, 1e-6) << i;
        EXPECT_NEAR(difAzimut(a.azimut, b.azimut), 0.0, 1e-6) << i;
        EXPECT_NEAR(a.radio, b.radio, 1e-6) << i;
        EXPECT_NEAR(a.parametro, b.parametro, 1e-6) << i;
        EXPECT_NEAR(a.longitud, b.longitud, 1e-6) << i;
    }
}

TEST_F(OperacionesEje, ParalelaDeUnaCurva) {
    // The new radius is R - d with both signs kept: 100 - 2 = 98 moves towards the centre, -100 -
    // 2 = -102 away from it, and 100 + 150 = 250 shows that a large offset outwards is allowed.
    const struct {
        double radio, d, esperado;
    } casos[] = {{100, 2, 98}, {100, -2, 102}, {-100, 2, -102}, {-100, -2, -98}, {100, -150, 250}};
    for (const auto& c : casos) {
        Eje eje = ejeDe(
            {{{0, 0, 0, 0, 0, 0}}, {{50, 0, 0, 0, 0, c.radio}}, {{130, 0, 0, 0, 0, 0}}, {{230, 0, 0, 0, 0, 0}}});
        // The straight after the curve leaves in the curve's end direction.
        eje[2].azimut = normalizaAzimut(80.0 / c.radio * 200 / M_PI);
        eje[3].azimut = eje[2].azimut;
        // ejeDe placed the points with the old azimuths, so they are computed again after the two
        // changes above.
        eje.recalculaCoordenadas(0);
        Punto3D centro;
        // The centre is taken now because calculaParalela changes the axis in place.
        ASSERT_TRUE(eje.getElemento(1).getCentro(centro));
        ASSERT_EQ(eje.calculaParalela(c.d), 4);
        const VerticeEje& curva = eje.getElemento(1);
        EXPECT_EQ(curva.radio, c.esperado);
        EXPECT_EQ(curva.tipo, 1);
        // The same centre; the length is the same angle on the new radius.
        Punto3D nuevo;
        ASSERT_TRUE(curva.getCentro(nuevo));
        EXPECT_NEAR(nuevo.x, centro.x, 1e-7);
        EXPECT_NEAR(nuevo.y, centro.y, 1e-7);
        // For radius 100 and d = 2, 80 m turn 0.8 rad, which on 98 m is 78.4 m.
        EXPECT_NEAR(curva.longitud, 80.0 / std::fabs(c.radio) * std::fabs(c.esperado), 1e-6);
        EXPECT_EQ(eje.getElemento(0).PK, 0.0);
        // The first straight heads north from X = 0, so its displacement to the right is d itself.
        // The two straights keep their 50 and 100 m, and only the curve changes the total.
        EXPECT_NEAR(eje.getElemento(0).X, c.d, 1e-12);
        EXPECT_NEAR(eje.getPKFinal(), 50 + curva.longitud + 100, 1e-6);
    }
}

TEST_F(OperacionesEje, ParalelaNoDejaRadiosNulosNiDelOtroLado) {
    const Eje original = ejeDe({{{0, 0, 0, 0, 0, 0}}, {{50, 0, 0, 0, 0, 100}}, {{130, 0, 0, 0, 0, 0}}});
    // Offsets of 100 and more would leave a radius of 0 or one with the other sign (100 - 150 =
    // -50), and 0 moves nothing. Each returns 0 and leaves the axis as it was.
    for (double d : {100.0, 100.0005, 150.0, 0.0}) {
        Eje eje = original;
        EXPECT_EQ(eje.calculaParalela(d), 0) << d;
        ASSERT_EQ(eje.getNumElementos(), 3) << d;
        EXPECT_EQ(eje.getElemento(1).radio, 100.0) << d;
        EXPECT_EQ(eje.getElemento(0).X, 0.0) << d;
    }
}

TEST_F(OperacionesEje, ParalelaDeUnaClotoideSonCuerdas) {
    // Straight 20 m, clothoid of 10 m (A^2 = 10 x 100) to a curve of 100.
    Eje eje = ejeDe({{{0, 0, 0, 0, 0, 0}},
                     {{20, 0, 0, 0, std::sqrt(1000.0), 100}},
                     {{30, 0.16665476, 29.99861, 3.18309886, 0, 100}},
                     {{60, 0, 0, 0, 0, 0}}});
    const Eje original = eje;
    // The 10 m clothoid becomes ten 1 m chords: the first straight, the chords at 1 to 10, the
    // curve at 11 and the end vertex make 13.
    ASSERT_EQ(eje.calculaParalela(-3.0), 13);
    for (int i = 1; i <= 10; ++i) {
        const VerticeEje& v = eje.getElemento(i);
        EXPECT_EQ(v.tipo, 0) << i;
        EXPECT_EQ(v.parametro, 0.0) << i;
        // Each piece starts on the displaced clothoid, one metre on.
        PuntoEje p;
        ASSERT_TRUE(original.calculaPunto(20.0 + (i - 1), -3.0, p));
        EXPECT_NEAR(v.X, p.punto.x, 1e-9) << i;
        EXPECT_NEAR(v.Y, p.punto.y, 1e-9) << i;
        // For the tenth chord this is the start of the displaced curve, so the chords must close
        // on it without a gap.
        const Punto3D s = eje.getElemento(i + 1).getPunto();
        EXPECT_NEAR(v.longitud, std::hypot(s.x - v.X, s.y - v.Y), 1e-9) << i;
        EXPECT_NEAR(v.azimut, calculaAzimut(v.getPunto(), s), 1e-9) << i;
    }
    EXPECT_EQ(eje.getElemento(11).tipo, 1);
    EXPECT_EQ(eje.getElemento(11).radio, 103.0);

    // The chords follow the step setting.
    RealConf("Eje", "DistClotoide", 1.0, 0.001, 100000.0).setValor(0.1);
    Eje fino = original;
    // 10 m in steps of 0.1 are 100 chords plus the other three vertices. A hundred additions of
    // 0.1 in double stay just below 10, which could otherwise add a tiny extra piece.
    EXPECT_EQ(fino.calculaParalela(-3.0), 103) << "0.1 m pieces: no sliver from sums that fall short";
}

TEST_F(OperacionesEje, ErroresDeTangencia) {
    Vector<errTan_t> errores;
    ejeClotoides().compruebaTangencias(errores);
    EXPECT_EQ(errores.getNumElementos(), 0) << "a consistent axis has none";

    // Two straights with different azimuths are not a tangency error.
    ejeDe({{{0, 0, 0, 0, 0, 0}}, {{100, 0, 0, 30, 0, 0}}, {{200, 0, 0, 0, 0, 0}}}).compruebaTangencias(errores);
    EXPECT_EQ(errores.getNumElementos(), 0);

    // A curve that starts 0.001 gon off the straight before it is.
    const double llega = 10.001 + 100.0 / 300.0 * 63.66197722844561;
    // The 100 m curve of radius 300 turns about 21.2207 gon, so it arrives at 31.2217, which is
    // what the third vertex holds. Only the join at 100 is off.
    const Eje eje = ejeDe({{{0, 0, 0, 10, 0, 0}}, {{100, 0, 0, 10.001, 0, 300}}, {{200, 0, 0, llega, 0, 0}}});
    eje.compruebaTangencias(errores);
    ASSERT_EQ(errores.getNumElementos(), 1);
    const errTan_t& e = errores.getElemento(0);
    EXPECT_EQ(e.PK, 100.0);
    // azimutReal is the azimuth stored in the vertex and azimutEje the one with which the previous
    // element arrives. The difference is the second minus the first: 10 - 10.001 = -0.001.
    EXPECT_EQ(e.azimutReal, 10.001);
    EXPECT_EQ(e.azimutEje, 10.0);
    EXPECT_NEAR(e.diferencia, -0.001, 1e-9);
    EXPECT_EQ(e.X, eje.getElemento(1).X);
    EXPECT_EQ(formateaErrorTangencia(e), "100.000\t10.001000\t10.000000\t-0.001000");
    EXPECT_STREQ(CABECERA_ERRORES_TANGENCIA, "P.K.\tAz Real\tAz Eje\tDiferencia");
    EXPECT_STREQ(TITULO_ERRORES_TANGENCIA, "Errores en Tangencias");
    EXPECT_STREQ(SIN_ERRORES_TANGENCIA, "No hay errores de Tangencias");

    // Across north, 399.99995 and 0.00002 are equal within 0.0001.
    Vector<errTan_t> norte;
    // Subtracted directly the azimuths differ by almost 400; taken round the circle they are
    // 0.00007 apart, below the tolerance.
    ejeDe({{{0, 0, 0, 399.99995, 0, 0}},
           {{100, 0, 0, 0.00002, 0, 300}},
           {{200, 0, 0, 0.00002 + 100.0 / 300.0 * 63.66197722844561, 0, 0}}})
        .compruebaTangencias(norte);
    EXPECT_EQ(norte.getNumElementos(), 0);

    // The tolerance is a setting; a curve arriving off the next vertex is checked too.
    RealConf("Eje", "ToleranciaTangencias", 0.0001, 0.000001, 1000000.0).setValor(0.01);
    Vector<errTan_t> tolerante;
    eje.compruebaTangencias(tolerante);
    EXPECT_EQ(tolerante.getNumElementos(), 0);
    // 50 m on radius 100 arrive at about 31.83 gon while the next vertex says 20, far beyond even
    // the wider tolerance. The following change from 20 to 0 is between straights and is not
    // reported.
    const Eje curva = ejeDe({{{0, 0, 0, 0, 0, 100}}, {{50, 0, 0, 20, 0, 0}}, {{60, 0, 0, 0, 0, 0}}});
    curva.compruebaTangencias(tolerante);
    ASSERT_EQ(tolerante.getNumElementos(), 1);
    EXPECT_NEAR(tolerante.getElemento(0).azimutEje, 50.0 / 100 * 200 / M_PI, 1e-7);
}

}  // namespace

TEST(ExisteVertice, PorMitadesComoElRecorrido) {
    // Stations in order are halved; the answer must be the scan's, also for
    // stations a hair either side of the tolerance and for repeated stations.
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> paso(0.0, 3.0);
    for (int ronda = 0; ronda < 20; ++ronda) {
        Eje eje;
        double pk = -50.0;
        for (int i = 0; i < 200; ++i) {
            VerticeEje v;
            v.PK = pk;
            eje.anade(v);
            // After every seventeenth vertex, starting with the first, the station does not
            // advance, so the next vertex repeats it and the stations are ordered but not strictly
            // increasing.
            pk += (i % 17 == 0) ? 0.0 : paso(azar);
        }
        for (int k = 0; k < 2000; ++k) {
            // Draws from 0 to 3 are stretched to 0 to 250, so the queries start 2 before the first
            // station.
            const double consulta = -52.0 + paso(azar) * 250.0 / 3.0;
            // k % 3 - 1 is -1, 0 or 1, so these queries fall on a vertex or 0.00099 to either
            // side, just within the 0.001 tolerance.
            const double cerca = eje.getElemento(k % 200).PK + (k % 3 - 1) * 0.00099;
            for (double q : {consulta, cerca}) {
                // The reference looks at every vertex with a strict comparison and assumes nothing
                // about their order.
                bool esperado = false;
                for (int i = 0; i < eje.getNumElementos(); ++i)
                    esperado = esperado || std::fabs(eje.getElemento(i).PK - q) < 0.001;
                ASSERT_EQ(eje.existeVertice(q), esperado) << q;
            }
        }
    }
}
