// The fast grade-line evaluator: its own rules, checked against closed forms
// and against the grade line's own elevations where the two must agree.

#include "models/evaluador_rasante.h"

#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/configuracion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

using Fila = std::array<double, 5>;  // pk, cota, kv, tangente, flecha

// Stores the rows as given, deriving nothing, so a test can hold values that contradict each
// other. The kind matters to a later setKv, which derives the tangent length and external distance
// by it.
Rasante rasanteDe(std::initializer_list<Fila> filas, int tipo = Rasante::PARABOLICO) {
    Rasante r;
    for (const Fila& f : filas)
        r.anade(vrasante_t{f[0], f[1], f[2], f[3], f[4], 0, 0, 0});
    r.TipoAcuerdo = tipo;
    return r;
}

// The circle of radius r tangent to both grades through (pkV, zV).
double cotaCirculoTangente(double pkV, double zV, double g1, double g2, double r, double pk) {
    // Unit normals of the two grades, both pointing up. The centre lies at signed distance `lado`
    // from both lines, below them for a crest and above for a sag, which gives two linear
    // equations solved here by Cramer's rule. Equal grades make `det` 0, so the grades must
    // differ. With grades 0.01 and -0.02 at (100, 101) and radius 2000 the centre comes out near
    // (90, -1899.2).
    const double n1x = -g1 / std::hypot(1.0, g1), n1y = 1.0 / std::hypot(1.0, g1);
    const double n2x = -g2 / std::hypot(1.0, g2), n2y = 1.0 / std::hypot(1.0, g2);
    const bool cresta = g2 < g1;
    const double lado = cresta ? -r : r;
    const double det = n1x * n2y - n2x * n1y;
    const double cx = pkV + (lado * n2y - lado * n1y) / det;
    const double cy = zV + (n1x * lado - n2x * lado) / det;
    const double h = std::sqrt(r * r - (pk - cx) * (pk - cx));
    // A crest uses the upper half of the circle, a sag the lower.
    return cresta ? cy + h : cy - h;
}

class Evaluador : public ::testing::Test {
protected:
    pruebas::RegistroDePrueba registro;
};

TEST_F(Evaluador, CoincideConLaRasanteFueraDeLosMargenes) {
    // Two parabolic curves: a crest at 100 and a sag at 200.
    Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {200, 99, 0, 0, 0}, {320, 101.4, 0, 0, 0}});
    ASSERT_EQ(r.setKv(1, 1000.0), 1);
    ASSERT_EQ(r.setKv(2, 1500.0), 1);
    const EvaluadorRasante ev(r);
    ASSERT_EQ(ev.getTipo(), EvaluadorRasante::PARABOLICO);
    // Ends of the curves, from T = Kv * |change of grade| / 2: 1000 * 0.03 / 2 = 15 around station
    // 100, and 1500 * 0.04 / 2 = 30 around station 200.
    const double extremos[] = {85, 115, 200 - 30, 200 + 30};
    int comparados = 0;
    for (double pk = 0.0; pk <= 320.0; pk += 0.37) {
        bool cercaDeUnExtremo = false;
        for (double e : extremos)
            cercaDeUnExtremo = cercaDeUnExtremo || std::fabs(pk - e) <= 0.001;
        if (cercaDeUnExtremo)
            continue;
        double z = 0.0;
        ASSERT_TRUE(r.getCota(pk, z));
        EXPECT_NEAR(ev.getCota(pk), z, 1e-9) << pk;
        ++comparados;
    }
    // The loop visits 865 stations; this fails if the skipping ever leaves the comparison nearly
    // empty.
    EXPECT_GT(comparados, 800);
    // Inside the 0.001 margin the grade line takes the straight grade, the
    // evaluator the curve.
    double z = 0.0;
    r.getCota(85.0005, z);
    EXPECT_NEAR(z, 100.850005, 1e-9);
    // The parabola departs from the grade by x^2 / (2 Kv), here 1.25e-10, so only a tolerance as
    // fine as 1e-12 tells the curve from the straight grade.
    EXPECT_NEAR(ev.getCota(85.0005), 100.850005 - 0.0005 * 0.0005 / 2000.0, 1e-12);
}

TEST_F(Evaluador, AcuerdoCircularFrenteAlCirculoTangente) {
    Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {200, 99, 0, 0, 0}}, Rasante::CIRCULAR);
    ASSERT_EQ(r.setKv(1, 2000.0), 1);
    const EvaluadorRasante ev(r);
    ASSERT_EQ(ev.getTipo(), EvaluadorRasante::CIRCULAR);
    // The tangent length is about 30, so the curve runs from about 70 to 130, and 71 and 129 lie
    // just inside its ends. The literal elevations check the result independently of the helper's
    // formula; they have six decimals, hence the wider tolerance.
    struct Caso {
        double pk, cota;
    } casos[] = {{71, 100.709751}, {85, 100.793762}, {100, 100.775021}, {115, 100.643775}, {129, 100.419753}};
    for (const Caso& c : casos) {
        EXPECT_NEAR(ev.getCota(c.pk), cotaCirculoTangente(100, 101, 0.01, -0.02, 2000, c.pk), 1e-8) << c.pk;
        EXPECT_NEAR(ev.getCota(c.pk), c.cota, 1e-6) << c.pk;
    }
    EXPECT_NEAR(ev.getCota(40.0), 100.4, 1e-12);
    EXPECT_NEAR(ev.getCota(160.0), 99.8, 1e-12);
}

TEST_F(Evaluador, CurvaQuePasaDeLaMitadDelTramo) {
    // The stretch 100-140 has its middle at 120; the sag at 140 (R 3000,
    // T 30) reaches back to about 110, past the middle.
    Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {140, 100.6, 0, 0, 0}, {300, 102.2, 0, 0, 0}},
                          Rasante::CIRCULAR);
    // With R 500 the crest's tangent length is about 5, so its curve ends near 105, short of the
    // sag's start near 110: the two tangents take 35 of the stretch's 40 metres.
    ASSERT_EQ(r.setKv(1, 500.0), 1);
    ASSERT_EQ(r.setKv(2, 3000.0), 1);
    ASSERT_FALSE(haySolapamiento(r, 1));
    ASSERT_FALSE(haySolapamiento(r, 2));
    const EvaluadorRasante ev(r);
    ASSERT_EQ(ev.getTipo(), EvaluadorRasante::CIRCULAR);
    // The first three stations are nearer to the crest at 100 than to the sag at 140, so choosing
    // the curve by the nearest vertex would fail on them.
    for (double pk : {111.0, 115.0, 119.5, 125.0, 160.0}) {
        const double esperada = cotaCirculoTangente(140, 100.6, -0.01, 0.01, 3000, pk);
        EXPECT_NEAR(ev.getCota(pk), esperada, 1e-8) << pk;
        double z = 0.0;
        ASSERT_TRUE(r.getCota(pk, z));
        EXPECT_NEAR(z, esperada, 1e-8) << pk;
    }
    // The crest at 100 is still found on its own side.
    EXPECT_NEAR(ev.getCota(102.0), cotaCirculoTangente(100, 101, 0.01, -0.01, 500, 102.0), 1e-8);
}

TEST_F(Evaluador, TramosPorBiseccion) {
    Rasante r = rasanteDe({{0, 1, 0, 0, 0}, {100, 2, 0, 0, 0}, {200, 3, 0, 0, 0}, {300, 4, 0, 0, 0}});
    const EvaluadorRasante ev(r);
    const int n = ev.getNumVertices();
    struct Caso {
        double pk;
        int tramo;
    } casos[] = {{0, 0},   {50, 0},      {150, 1},      {250, 2},
                 {300, 2}, {-0.001, -1}, {300.001, -1}, {std::numeric_limits<double>::quiet_NaN(), -1}};
    // The last station belongs to the last stretch, while stations outside and NaN answer -1.
    for (const Caso& c : casos)
        EXPECT_EQ(ev.buscaTramo(c.pk, 0, n), c.tramo) << c.pk;
    // A station shared by two stretches may answer either of them, so the test checks that the
    // stretch brackets it, not its index.
    for (double pk : {100.0, 200.0}) {
        const int i = ev.buscaTramo(pk, 0, n);
        ASSERT_GE(i, 0);
        EXPECT_LE(ev.getVertice(i).pk, pk);
        EXPECT_GE(ev.getVertice(i + 1).pk, pk);
    }
    const EvaluadorRasante dos(rasanteDe({{0, 1, 0, 0, 0}, {100, 2, 0, 0, 0}}));
    // With two vertices the last station reaches the last vertex itself.
    EXPECT_EQ(dos.buscaTramo(100, 0, 2), 1);
    // The index answered here is the last vertex's own, with no vertex after it, so the elevation
    // cannot come from interpolating towards i + 1.
    EXPECT_EQ(dos.getCota(100), 2.0);
    const EvaluadorRasante uno(rasanteDe({{50, 7, 0, 0, 0}}));
    EXPECT_EQ(uno.buscaTramo(50, 0, 1), 0);
    EXPECT_EQ(uno.getCota(50), 7.0);
    EXPECT_EQ(EvaluadorRasante().buscaTramo(0, 0, 0), -1);
}

TEST_F(Evaluador, VerticesApinadosYDispersos) {
    // Sixty vertices within 0.06 m, then a few kilometres apart: most of the
    // stations share one slice of the range.
    Rasante r;
    // Elevations cycle through 100, 100.01 and 100.02, giving neighbouring stretches grades of 10
    // or -20: landing one stretch off shows at once.
    for (int i = 0; i < 60; ++i)
        r.anade(vrasante_t{i * 0.001, 100.0 + (i % 3) * 0.01, 0, 0, 0, 0, 0, 0});
    for (double pk : {1000.0, 1700.0, 4000.0})
        r.anade(vrasante_t{pk, 100.0 + pk / 1000.0, 0, 0, 0, 0, 0, 0});
    const EvaluadorRasante ev(r);
    // The fine step puts at least two stations in each millimetre stretch; past 0.1 the coarse
    // step covers the kilometres. No vertex has a curve, so the polygon is the exact answer.
    for (double pk = 0.0; pk <= 4000.0; pk = pk < 0.1 ? pk + 0.00037 : pk + 3.7) {
        double poligonal = 0.0;
        ASSERT_TRUE(r.getCotaPoligonal(pk, poligonal));
        EXPECT_NEAR(ev.getCota(pk), poligonal, 1e-9) << pk;
        const int i = ev.buscaTramo(pk, 0, ev.getNumVertices());
        ASSERT_GE(i, 0) << pk;
        // The expected grade comes from the stretch just found, which keeps the check valid at a
        // vertex, where the grade jumps.
        EXPECT_NEAR(ev.getPendienteTangente(pk), pendienteEntre(ev.getVertice(i), ev.getVertice(i + 1)), 1e-9) << pk;
    }
}

TEST_F(Evaluador, FueraDeLaRasanteTodoEsCero) {
    // The middle vertex is a consistent parabola: T = 2000 * 0.03 / 2 = 30 and F = 30^2 / (2 *
    // 2000) = 0.225.
    Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.225}, {200, 99, 0, 0, 0}});
    const EvaluadorRasante ev(r);
    for (double pk : {-1.0, 200.5, 1e9}) {
        EXPECT_EQ(ev.getCota(pk), 0.0) << pk;
        EXPECT_EQ(ev.getPendienteTangente(pk), 0.0) << pk;
        EXPECT_EQ(ev.getPendiente(pk), 0.0) << pk;
        EXPECT_FALSE(ev.contiene(pk));
    }
    EXPECT_EQ(ev.getCota(200.0), 99.0) << "the last vertex gives its own elevation";
    EXPECT_EQ(ev.getPendiente(199.5), 0.0) << "one metre on lies outside";
    EXPECT_NEAR(ev.getPendiente(40.0), 0.01, 1e-12);
    // getPendiente is the rise over the next metre and so follows the curve: 100.796 - 100.79375 =
    // 0.00225 here. getPendienteTangente ignores the curve and gives the stretch's 0.01 at the
    // same station.
    EXPECT_NEAR(ev.getPendiente(85.0), ev.getCota(86.0) - ev.getCota(85.0), 0.0);
    EXPECT_NEAR(ev.getPendienteTangente(85.0), 0.01, 1e-15);
    EXPECT_NEAR(ev.getPendienteTangente(150.0), -0.02, 1e-15);
    const EvaluadorRasante vacio;
    EXPECT_EQ(vacio.getCota(0.0), 0.0);
    EXPECT_EQ(vacio.getPKInicial(), 0.0);
    EXPECT_EQ(vacio.getPKFinal(), 0.0);
    EXPECT_EQ(vacio.getVertice(3).pk, 0.0);
}

TEST_F(Evaluador, SuPropioVotoSinAjustes) {
    // Setting 1 is circular, the opposite of what the evaluator must answer in the first two
    // cases, so reading the setting would be noticed.
    EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 0).setValor(1);
    // Two vertices: parabolic, whatever the setting says.
    const EvaluadorRasante dos(rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}}));
    EXPECT_EQ(dos.getTipo(), EvaluadorRasante::PARABOLICO);
    // One parabolic and one circular vote: the grade line keeps the setting,
    // the evaluator says parabolic.
    const double tCirculo = 2000 * std::fabs(std::tan((std::atan(-0.02) - std::atan(0.01)) / 2.0));
    Rasante empate = rasanteDe(
        {{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0}, {200, 99, 2000, tCirculo, 0}, {300, 100, 0, 0, 0}});
    empate.actualizaAcuerdos();
    EXPECT_EQ(empate.TipoAcuerdo, Rasante::CIRCULAR);
    EXPECT_EQ(EvaluadorRasante(empate).getTipo(), EvaluadorRasante::PARABOLICO);
    // A tie at one vertex is a circular vote for both.
    const double t = 3000 * std::tan(std::atan(0.02));
    const EvaluadorRasante simetrico(rasanteDe({{0, 100, 0, 0, 0}, {100, 102, 3000, t, 0}, {200, 100, 0, 0, 0}}));
    EXPECT_EQ(simetrico.getTipo(), EvaluadorRasante::CIRCULAR);
}

TEST_F(Evaluador, ValoresDegeneradosDanCotasFinitas) {
    // The rows go in through anade because the setters would derive matching values or refuse
    // them, and these contradictions would never reach the evaluator.
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        int tipo;
    } casos[] = {
        {"tangente sin Kv", {{0, 100, 0, 0, 0}, {100, 101, 0, 30, 0.2}, {200, 99, 0, 0, 0}}, Rasante::PARABOLICO},
        {"tangente sin radio",
         {{0, 100, 0, 0, 0}, {100, 101, 0, 30, 0.2}, {200, 99, 2000, 30, 0.2}, {300, 99, 0, 0, 0}},
         Rasante::CIRCULAR},
        {"dos vertices en un P.K.",
         {{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {100, 105, 2000, 10, 0.1}, {200, 99, 0, 0, 0}},
         Rasante::PARABOLICO},
        {"P.K. desordenados",
         {{0, 100, 0, 0, 0}, {150, 101, 0, 0, 0}, {50, 102, 0, 0, 0}, {200, 99, 0, 0, 0}},
         Rasante::PARABOLICO},
        {"flecha sin curva: puntos alineados",
         {{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0}, {200, 99, 0, 0, 0}, {300, 99, 10, 30, 0}},
         Rasante::CIRCULAR},
    };
    for (const Caso& c : casos) {
        Rasante r;
        for (const Fila& f : c.filas)
            r.anade(vrasante_t{f[0], f[1], f[2], f[3], f[4], 0, 0, 0});
        const EvaluadorRasante ev(r);
        // Half metres are exact in binary, so the loop lands exactly on the vertices, on the
        // doubled station 100 and on curve ends such as 70, where a division by zero would show.
        for (double pk = 0.0; pk <= 200.0; pk += 0.5) {
            EXPECT_TRUE(std::isfinite(ev.getCota(pk))) << c.nombre << " " << pk;
            EXPECT_TRUE(std::isfinite(ev.getPendiente(pk))) << c.nombre << " " << pk;
        }
    }
    // Kv 0 with a tangent: the straight grade, not a division by zero.
    const EvaluadorRasante sinKv(rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 30, 0.2}, {200, 99, 0, 0, 0}}));
    // Station 90 is within the 30 metre tangent of the vertex at 100, yet the answer is the plain
    // grade: 100 + 0.01 * 90.
    EXPECT_NEAR(sinKv.getCota(90.0), 100.9, 1e-12);
}

TEST_F(Evaluador, CopiasYVertices) {
    Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.225}, {200, 99, 0, 0, 0}});
    EvaluadorRasante a(r);
    const EvaluadorRasante b(a);
    EXPECT_EQ(b.getNumVertices(), 3);
    EXPECT_EQ(b.getVertice(1).kv, 2000.0);
    // Compared exactly, since a copy has to give the very same result as its source.
    EXPECT_EQ(b.getCota(85.0), a.getCota(85.0));
    EXPECT_EQ(b.getPKInicial(), 0.0);
    EXPECT_EQ(b.getPKFinal(), 200.0);
    EvaluadorRasante c;
    // Filling an empty evaluator answers the curve kind its vote decides, as building one from the
    // grade line does.
    EXPECT_EQ(c.copiaVertices(r), EvaluadorRasante::PARABOLICO);
    EXPECT_EQ(c.getNumVertices(), 3);
}

}  // namespace
