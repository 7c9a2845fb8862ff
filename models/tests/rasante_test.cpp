// The grade line: curve relations, overlap, the curve-kind vote, elevations
// and grades against closed forms, the pass point, and the `.ras` file.

#include "models/rasante.h"

#include "models/tests/ayuda_pruebas.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/configuracion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using Fila = std::array<double, 5>;  // pk, cota, kv, tangente, flecha

// Stores the rows exactly as given and derives nothing, so a test can set up curves whose Kv,
// tangent and F disagree. The value-initialised vertex leaves the fields outside the row at 0, and
// callers may then poke those through r[i].
Rasante rasanteDe(std::initializer_list<Fila> filas, int tipo = Rasante::PARABOLICO) {
    Rasante r;
    for (const Fila& f : filas) {
        vrasante_t v{};
        v.pk = f[0];
        v.cota = f[1];
        v.kv = f[2];
        v.tangente = f[3];
        v.flecha = f[4];
        r.anade(v);
    }
    r.TipoAcuerdo = tipo;
    return r;
}

// Writes the setting that decides the curve kind when the vertices cannot: 0 is parabolic, 1 is
// circular. Set it before the call that votes, since the vote reads it at that moment.
void fijaAjusteTipo(int valor) { EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 0).setValor(valor); }

// A crest: +1 % then -2 %, vertex at station 100, elevation 101.
Rasante cresta(int tipo) { return rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {200, 99, 0, 0, 0}}, tipo); }

// The textbook parabola of a vertical curve of length L = 2T starting at
// the station pvc: z = z_pvc + g1 u + (g2 - g1) u^2 / (2 L).
double parabola(double pkV, double zV, double g1, double g2, double t, double pk) {
    // The denominator 4T is 2L with L = 2T. For the crest at station 85 with T = 30: pvc = 70,
    // zPvc = 100.7, u = 15, so z = 100.7 + 0.15 - 0.03 * 225 / 120 = 100.79375. The result means
    // something only between pkV - t and pkV + t; the formula itself does not check that.
    const double pvc = pkV - t;
    const double zPvc = zV - g1 * t;
    const double u = pk - pvc;
    return zPvc + g1 * u + (g2 - g1) * u * u / (4.0 * t);
}

// The circle of radius r tangent to both grade lines through (pkV, zV), found
// as the point at distance r from both lines on the side of the curve.
struct CirculoTangente {
    double cx, cy, r;
    bool cresta;
    // Of the two points of the circle at a station, a crest uses the upper one and a sag the
    // lower. The station must lie within r of cx, or the square root gives NaN.
    double cota(double pk) const {
        const double h = std::sqrt(r * r - (pk - cx) * (pk - cx));
        return cresta ? cy + h : cy - h;
    }
};

// Works independently of the code under test: it intersects the two lines parallel to the grades
// at distance r, instead of using the tangent length. The grades must differ, because equal ones
// make the determinant 0.
CirculoTangente circuloTangente(double pkV, double zV, double g1, double g2, double r) {
    // Unit normals of the two grade lines, both pointing upwards since their y part is positive.
    // That fixed orientation is what lets one signed distance serve both lines.
    const double n1x = -g1 / std::hypot(1.0, g1), n1y = 1.0 / std::hypot(1.0, g1);
    const double n2x = -g2 / std::hypot(1.0, g2), n2y = 1.0 / std::hypot(1.0, g2);
    const bool cresta = g2 < g1;
    const double lado = cresta ? -r : r;  // signed distance of the centre above each line
    // Cramer's rule for n1 . (u, w) = lado and n2 . (u, w) = lado, with the vertex as origin; the
    // return adds the vertex back.
    const double det = n1x * n2y - n2x * n1y;
    const double u = (lado * n2y - lado * n1y) / det;
    const double w = (n1x * lado - n2x * lado) / det;
    return {pkV + u, zV + w, r, cresta};
}

class RasanteConAjustes : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so this member is constructed before the
    // test body runs and destroyed after it. The tests that change the curve-kind setting derive
    // from this fixture.
    pruebas::RegistroDePrueba registro;
};

// ---------------------------------------------------------------------------
// Curve relations

TEST_F(RasanteConAjustes, RelacionesDeLasCurvas) {
    // dg = -0.03; a = (atan 0.01 - atan -0.02) / 2.
    const double a = (std::atan(0.01) - std::atan(-0.02)) / 2.0;
    // For a circle, T = R tan a and F = R (1 / cos a - 1), where a is half the turn between the
    // grades. The parabolic rows use T = Kv |dg| / 2 = 2000 * 0.03 / 2 = 30 and F = T^2 / (2 Kv) =
    // 900 / 4000 = 0.225.
    const double tCirc = 2000.0 * std::tan(a);
    const double fCirc = 2000.0 * (1.0 / std::cos(a) - 1.0);
    // Tells which of the three linked values a case starts from; the other two must follow from it
    // and the grades.
    enum Setter { T, KV, F };
    struct Caso {
        const char* nombre;
        int tipo;
        Setter setter;
        double valor;
        double kv, t, f;
    } casos[] = {
        {"parabola desde Kv", Rasante::PARABOLICO, KV, 2000.0, 2000.0, 30.0, 0.225},
        {"parabola desde T", Rasante::PARABOLICO, T, 30.0, 2000.0, 30.0, 0.225},
        {"parabola desde F", Rasante::PARABOLICO, F, 0.225, 2000.0, 30.0, 0.225},
        {"valor negativo como su valor absoluto", Rasante::PARABOLICO, KV, -2000.0, 2000.0, 30.0, 0.225},
        {"circulo desde R", Rasante::CIRCULAR, KV, 2000.0, 2000.0, tCirc, fCirc},
        {"circulo desde T", Rasante::CIRCULAR, T, tCirc, 2000.0, tCirc, fCirc},
        {"circulo desde F", Rasante::CIRCULAR, F, fCirc, 2000.0, tCirc, fCirc},
    };
    // Each case starts from a fresh crest without a curve, so nothing left by an earlier setter
    // can make a relation come out right.
    for (const Caso& c : casos) {
        Rasante r = cresta(c.tipo);
        const int res = c.setter == T    ? r.setTangente(1, c.valor)
                        : c.setter == KV ? r.setKv(1, c.valor)
                                         : r.setFlecha(1, c.valor);
        EXPECT_EQ(res, 1) << c.nombre;
        const vrasante_t& v = r.getElemento(1);
        // Kv has a looser tolerance than T and F because it is in the thousands and is recovered
        // by dividing by a small quantity, which magnifies rounding.
        EXPECT_NEAR(v.kv, c.kv, 1e-6) << c.nombre;
        EXPECT_NEAR(v.tangente, c.t, 1e-9) << c.nombre;
        EXPECT_NEAR(v.flecha, c.f, 1e-9) << c.nombre;
    }
    // These literals anchor the expected values themselves. Without them, a slip in the formulas
    // above could agree with the same slip in the code under test.
    EXPECT_NEAR(tCirc, 29.999250187, 1e-8);  // the worked tangent of R = 2000
    EXPECT_NEAR(fCirc, 0.224976099, 1e-8);
}

TEST_F(RasanteConAjustes, SinCambioDePendienteNoHayCurva) {
    // Equal grades in and out: the relations would divide by zero.
    struct Caso {
        const char* nombre;
        double cotaFinal;  // 102 gives exactly equal grades
    } casos[] = {{"pendientes iguales", 102.0}, {"casi iguales", 102.0 + 1e-11}};
    for (const Caso& c : casos) {
        for (int tipo : {Rasante::PARABOLICO, Rasante::CIRCULAR}) {
            Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {200, c.cotaFinal, 0, 0, 0}}, tipo);
            // The call is accepted, not refused: it returns 1 and stores a vertex without a curve,
            // dropping the tangent of 30 it was given.
            EXPECT_EQ(r.setTangente(1, 30.0), 1);
            EXPECT_EQ(r.getElemento(1).kv, 0.0) << c.nombre;
            EXPECT_EQ(r.getElemento(1).tangente, 0.0) << c.nombre;
            EXPECT_EQ(r.setFlecha(1, 0.2), 1);
            EXPECT_EQ(r.getElemento(1).kv, 0.0) << c.nombre;
            // The bulk recomputation after a drag takes the same road.
            r[1].tangente = 30.0;
            // The tangent of 30 was written straight into the vertex, past the setter, so this
            // call meets a tangent with no change of grade and has to clear it itself.
            r.calculaKvYFlecha();
            for (int i = 0; i < 3; ++i) {
                // The end vertices are checked too, since the recomputation must not leave a NaN
                // or an infinity anywhere in the line.
                const vrasante_t& v = r.getElemento(i);
                EXPECT_TRUE(std::isfinite(v.kv) && std::isfinite(v.tangente) && std::isfinite(v.flecha));
            }
            EXPECT_EQ(r.getElemento(1).kv, 0.0) << c.nombre;
            double z;
            EXPECT_TRUE(r.getCota(100.0, z));
            EXPECT_TRUE(std::isfinite(z));
        }
    }
}

TEST_F(RasanteConAjustes, RecalculoDeTodosLosVertices) {
    // The last vertex carries a Kv of 1000 but no tangent, which shows how the two recomputations
    // treat an end: the first leaves its tangent at 0, the second turns its Kv into 0.
    Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 0, 0}, {200, 99, 0, 0, 0}, {300, 100, 1000, 0, 0}});
    r.calculaTangenteYFlecha();
    EXPECT_NEAR(r.getElemento(1).tangente, 30.0, 1e-12);
    EXPECT_NEAR(r.getElemento(1).flecha, 0.225, 1e-12);
    EXPECT_EQ(r.getElemento(3).tangente, 0.0) << "the last vertex is not visited";

    // The tangent stays while the vertex moves; Kv and F follow.
    r[1].cota = 102.0;  // +2 % then -3 %
    r[3].tangente = 0.0;
    r.calculaKvYFlecha();
    // With the vertex raised to 102 the grades are +0.02 and -0.03, so Kv = 2T / |dg| = 60 / 0.05
    // = 1200. T keeps the 30 of the earlier step.
    EXPECT_NEAR(r.getElemento(1).kv, 2.0 * 30.0 / 0.05, 1e-9);
    EXPECT_EQ(r.getElemento(3).kv, 0.0) << "a last vertex without tangent has no curve";
}

TEST_F(RasanteConAjustes, SolapamientoYRestauracionExacta) {
    // Vertices at 0, 100, 200, 300; vertex 2 has a tangent of 50.
    const auto base = [] {
        // Vertex 2 has a tangent but no Kv, so the overlap has to be judged from the tangents
        // alone.
        Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {200, 99, 0, 50, 0}, {300, 100, 0, 0, 0}});
        r[1].reservado1 = 7.0;  // must come back byte for byte too
        return r;
    };
    // Vertices 1 and 2 are 100 apart and vertex 2 takes 50, so vertex 1 may take up to 50 in the
    // parabolic kind. In the circular kind the -2 % stretch scales the lengths by about 0.9998:
    // 50.004 + 50 shrinks to about 99.98 and fits, while 50.2 + 50 gives about 100.18 and does
    // not. The 100.5 case passes the 100 back to vertex 0 as well.
    struct Caso {
        const char* nombre;
        int tipo;
        double tangente;
        int resultado;
    } casos[] = {
        {"sin solape", Rasante::PARABOLICO, 40.0, 1},
        {"se tocan: no es solape", Rasante::PARABOLICO, 50.0, 1},
        {"solapa con el siguiente", Rasante::PARABOLICO, 50.004, Rasante::REFUSADO},
        {"solapa con el anterior", Rasante::PARABOLICO, 100.5, Rasante::REFUSADO},
        // Circular tangents are projected on the horizontal with cos(atan g).
        {"en circular la proyeccion no solapa", Rasante::CIRCULAR, 50.004, 1},
        {"en circular si solapa", Rasante::CIRCULAR, 50.2, Rasante::REFUSADO},
    };
    for (const Caso& c : casos) {
        Rasante r = base();
        r.TipoAcuerdo = c.tipo;
        // A copy, not a reference: the setter writes into the same vertex, and a reference would
        // compare it with itself.
        const vrasante_t antes = r.getElemento(1);
        EXPECT_EQ(r.setTangente(1, c.tangente), c.resultado) << c.nombre;
        // A refusal has to put back the whole vertex, derived values and reserved field included.
        // An accepted tangent is compared exactly, because the given value is stored as it is and
        // not recomputed from Kv.
        if (c.resultado == Rasante::REFUSADO)
            EXPECT_EQ(std::memcmp(&antes, &r.getElemento(1), sizeof antes), 0) << c.nombre;
        else
            EXPECT_EQ(r.getElemento(1).tangente, c.tangente) << c.nombre;
    }

    Rasante fueraDeOrden = base();
    // Vertex 1 now lies beyond vertex 2, at 250 against 200. That counts as overlap whatever the
    // curve, so even a Kv of 0, which asks for no curve at all, is refused.
    fueraDeOrden[1].pk = 250.0;
    EXPECT_TRUE(haySolapamiento(fueraDeOrden, 1));
    EXPECT_EQ(fueraDeOrden.setKv(1, 0.0), Rasante::REFUSADO);
    EXPECT_FALSE(haySolapamiento(fueraDeOrden, 0)) << "the end vertices never overlap";
    EXPECT_FALSE(haySolapamiento(fueraDeOrden, 3));
}

TEST_F(RasanteConAjustes, SetKvEnElPrimerVerticeYTipoDesconocido) {
    Rasante r = rasanteDe({{0, 100, 500, 10, 0.1}, {100, 101, 0, 0, 0}, {200, 99, 0, 0, 0}});
    // The first vertex has no incoming grade, so it cannot hold a curve. The call succeeds, but
    // the curve values already there (500, 10, 0.1) are cleared rather than replaced by the
    // requested Kv.
    EXPECT_EQ(r.setKv(0, 2000.0), 1);
    EXPECT_EQ(r.getElemento(0).kv, 0.0);
    EXPECT_EQ(r.getElemento(0).tangente, 0.0);
    EXPECT_EQ(r.getElemento(0).flecha, 0.0);

    r.TipoAcuerdo = 5;  // neither kind: the value is stored, nothing derived
    EXPECT_EQ(r.setTangente(1, 12.0), 1);
    EXPECT_EQ(r.getElemento(1).tangente, 12.0);
    EXPECT_EQ(r.getElemento(1).kv, 0.0);
}

// A scratch copy answers every Kv as the grade line itself does, byte for
// byte: both kinds and an unknown one, overlapping and out-of-order
// vertices, equal stations, flat grades, the end vertices, values that are
// 0, negative, huge or not finite, and indices outside the line.
TEST(Rasante, LaCopiaDeCurvasFijaLosKvComoLaRasante) {
    // A fixed seed repeats the same vertices and steps on each run, so a failing vertex and Kv can
    // be reproduced.
    unsigned semilla = 2024;
    // Returns a value from 0 up to but not including maximo, in 100000 steps. The shift drops the
    // low bits, which repeat with short periods in this kind of generator; the unsigned arithmetic
    // wraps by definition.
    auto azar = [&semilla](double maximo) {
        semilla = semilla * 1103515245u + 12345u;
        return maximo * ((semilla >> 8) % 100000) / 100000.0;
    };
    const double raros[] = {0.0, -700.0, 1e300, std::nan(""), INFINITY, 5e-7};
    // The casts give the braced list a single element type, which the loop needs next to the plain
    // 5. That 5 is neither kind, so no relation applies.
    for (int tipo : {int(Rasante::PARABOLICO), int(Rasante::CIRCULAR), 5}) {
        // Sizes 0, 1 and 2 have no interior vertex, 3 has exactly one, and 400 gives room for the
        // irregular vertices set up below.
        for (int n : {0, 1, 2, 3, 400}) {
            SCOPED_TRACE(::testing::Message() << "tipo " << tipo << ", " << n << " vertices");
            Rasante r;
            for (int i = 0; i < n; ++i) {
                vrasante_t v{};
                // Neighbours are 100 apart with up to 80 of jitter, so a step back of 150 usually
                // puts the vertex before its predecessor.
                v.pk = 100.0 * i + azar(80.0) - (i % 37 == 5 ? 150.0 : 0.0);  // some out of order
                // The first index that matches is 7, so i - 1 always exists here. The equal
                // elevations below are guarded the same way, their first index being 3.
                if (i % 41 == 7)
                    v.pk = r.getElemento(i - 1).pk;  // equal stations
                // Odd vertices vary by up to 60 and even ones by up to 2, which gives marked
                // changes of grade; copying the previous elevation gives a flat stretch.
                v.cota = i % 29 == 3 ? r.getElemento(i - 1).cota : 500.0 + azar(i % 2 ? 60.0 : 2.0);
                // Kv, tangent and F are drawn independently, so the starting curves keep no
                // relation. Both objects have to cope with that in the same way.
                v.kv = azar(8000.0);
                v.tangente = azar(60.0);
                v.flecha = azar(1.0);
                r.anade(v);
            }
            r.TipoAcuerdo = tipo;
            // Taken once the vertices and the kind are settled. From here on both objects receive
            // the same calls in the same order, so each answer also depends on the earlier changes
            // having matched.
            CopiaCurvas copia(r);
            ASSERT_EQ(copia.getNumElementos(), n);
            int refusados = 0;
            // The extra 10 steps make the empty line run the loop too, with indices that are all
            // outside it.
            for (int paso = 0; paso < 20 * n + 10; ++paso) {
                // Gives the indices from -1 to n, so one position before the line and one past it
                // are tried as well.
                const int i = static_cast<int>(azar(n + 2.0)) - 1;
                // One step in seven takes the odd values in turn. The others alternate between a
                // small Kv, which tends to fit between its neighbours, and one of up to 9000,
                // which tends to overlap.
                const double kv = paso % 7 == 0 ? raros[paso / 7 % 6] : azar(paso % 2 ? 400.0 : 9000.0);
                const int respuesta = r.setKv(i, kv);
                ASSERT_EQ(copia.setKv(i, kv), respuesta) << "vertex " << i << ", Kv " << kv;
                // Counts only the refusals at interior vertices, so that an answer for an end or
                // an outside index cannot satisfy the bounds checked after the loop.
                refusados += respuesta == Rasante::REFUSADO && i > 0 && i < n - 1;
                if (i >= 0 && i < n) {
                    ASSERT_EQ(std::memcmp(&copia.getElemento(i), &r.getElemento(i), sizeof(vrasante_t)), 0) << i;
                }
            }
            // The comparison proves little if one outcome hardly occurs, so the 8010 steps must
            // contain both refused and accepted curves in number.
            if (n == 400) {
                EXPECT_GT(refusados, 50) << "the fixture must overlap";
                EXPECT_LT(refusados, 20 * n - 50) << "and fit";
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The curve-kind vote

TEST_F(RasanteConAjustes, VotoDelTipoDeAcuerdo) {
    // The tie case climbs and falls 2 %, so half the turn is exactly atan 0.02. The circular T,
    // 3000 tan(atan 0.02), and the parabolic one, 3000 * 0.04 / 2, are then both 60.
    const double a = std::atan(0.02);  // half angle of the symmetric crest
    const double aCresta = (std::atan(0.01) - std::atan(-0.02)) / 2.0;
    // A vertex votes for the relation its stored Kv and T keep. With Kv 2000 on the crest, T = 30
    // is parabolic and T = 29.99925 is circular, so the vote rests on less than a millimetre.
    // Where the curves do decide, the setting is chosen against the expected kind, so that merely
    // returning the setting would fail.
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        int ajuste;
        int esperado;
    } casos[] = {
        {"dos vertices: manda el ajuste", {{0, 100, 2000, 30, 0}, {100, 101, 0, 0, 0}}, 1, 1},
        {"parabolico", {{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.225}, {200, 99, 0, 0, 0}}, 1, 0},
        {"circular", {{0, 100, 0, 0, 0}, {100, 101, 2000, 2000 * std::tan(aCresta), 0}, {200, 99, 0, 0, 0}}, 0, 1},
        // Symmetric grades give the same T both ways: a tie votes circular.
        {"empate en el vertice vota circular",
         {{0, 100, 0, 0, 0}, {100, 102, 3000, 3000 * std::tan(a), 0}, {200, 100, 0, 0, 0}},
         0,
         1},
        {"sin curvas: manda el ajuste", {{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {200, 99, 0, 0, 0}}, 1, 1},
        {"un voto de cada: manda el ajuste 0",
         {{0, 100, 0, 0, 0},
          {100, 101, 2000, 30, 0},
          {200, 99, 2000, 2000 * std::tan((std::atan(-0.02) - std::atan(0.01)) / 2.0) * -1, 0},
          {300, 100, 0, 0, 0}},
         0,
         0},
        {"un voto de cada: manda el ajuste 1",
         {{0, 100, 0, 0, 0},
          {100, 101, 2000, 30, 0},
          {200, 99, 2000, 2000 * std::tan((std::atan(-0.02) - std::atan(0.01)) / 2.0) * -1, 0},
          {300, 100, 0, 0, 0}},
         1,
         1},
    };
    for (const Caso& c : casos) {
        fijaAjusteTipo(c.ajuste);
        Rasante r;
        for (const Fila& f : c.filas)
            r.anade(vrasante_t{f[0], f[1], f[2], f[3], f[4], 0, 0, 0});
        // 7 is neither kind, so the expected result can only come from the vote and not from a
        // value that was already there.
        r.TipoAcuerdo = 7;
        r.actualizaAcuerdos();
        EXPECT_EQ(r.TipoAcuerdo, c.esperado) << c.nombre;
    }
}

TEST_F(RasanteConAjustes, ElAjusteSeLeeEnCadaVoto) {
    // This crest has no curves and hence no votes, so the setting alone decides. Changing it
    // between two votes on the same object would expose a value remembered from the first.
    Rasante r = cresta(Rasante::PARABOLICO);
    fijaAjusteTipo(1);
    r.actualizaAcuerdos();
    EXPECT_EQ(r.TipoAcuerdo, 1);
    fijaAjusteTipo(0);
    r.actualizaAcuerdos();
    EXPECT_EQ(r.TipoAcuerdo, 0);
}

// The kind of a file's curves is decided when it is read, with a tolerance
// for the rounding of its three decimals: on gentle grades the parabolic and
// the circular relations may differ by less than that rounding, and such a
// vertex has no voice (the setting's kind stands when none has); elsewhere
// the curves' values tell their kind whatever the setting says; values that
// keep neither relation vote for the nearer one.
TEST_F(RasanteConAjustes, ElTipoDeUnFicheroSeDecideSobreSusDecimales) {
    // Steep grades (10 %, -8 %, 9 %, -5 %) with curves of either kind, as
    // the editor writes them.
    auto empinada = [](int tipo) {
        // The grade changes here are 0.18, 0.17 and 0.14. At the first curve T is 180 by the
        // parabola and about 179.982 by the circle, a gap far wider than the rounding to three
        // decimals, so the kind survives being written to a file.
        Rasante r = rasanteDe({{0, 100, 0, 0, 0},
                               {500, 150, 2000, 0, 0},
                               {1000, 110, 2000, 0, 0},
                               {1500, 155, 2000, 0, 0},
                               {2000, 130, 0, 0, 0}},
                              tipo);
        r.calculaTangenteYFlecha();
        pruebas::CarpetaTemporal tmp;
        const std::string ruta = tmp / "r.ras";
        // EXPECT and not ASSERT: the fatal form returns without a value, which a lambda that
        // returns a string does not allow.
        EXPECT_TRUE(r.guarda(ruta));
        return pruebas::leeTexto(ruta);
    };
    // At station 520 both relations round to 135.795, so that vertex tells nothing. At 1740 the
    // parabola gives about 110.1824 and the circle about 110.1811; the file says 110.182, which
    // settles the kind as parabolic.
    const std::string variante =
        "     0.000  642.350     0.000    0.000 0.000000\n"
        "   520.000  654.150  6500.000  135.795 1.418493\n"
        "  1180.000  641.550  4000.000   76.575 0.732960\n"
        "  1740.000  652.300  7000.000  110.182 0.867154\n"
        "  2016.777  648.900     0.000    0.000 0.000000\n";
    struct Caso {
        const char* nombre;
        std::string contenido;
        int ajuste;
        int esperado;
    } casos[] = {
        // Two vertices within the rounding of either relation, the third
        // parabolic beyond it.
        {"ejemplo, ajuste circular", variante, 1, Rasante::PARABOLICO},
        // +1 % then -1 %: T is 20.000 by either relation.
        {"empate, ajuste parabolico", "0 100\n100 101 2000 20 0.1\n200 100\n", 0, Rasante::PARABOLICO},
        {"empate, ajuste circular", "0 100\n100 101 2000 20 0.1\n200 100\n", 1, Rasante::CIRCULAR},
        {"empinada parabolica, ajuste circular", empinada(Rasante::PARABOLICO), 1, Rasante::PARABOLICO},
        {"empinada circular, ajuste parabolico", empinada(Rasante::CIRCULAR), 0, Rasante::CIRCULAR},
        // T 182 is 2 m from the parabolic 180 and 2.018 m from the circular
        // 179.982: neither relation, the nearer one.
        {"a mano: la mas cercana", "0 100\n500 150 2000 182 4\n1000 110\n", 1, Rasante::PARABOLICO},
    };
    for (const Caso& c : casos) {
        fijaAjusteTipo(c.ajuste);
        pruebas::CarpetaTemporal tmp;
        const std::string ruta = tmp / "r.ras";
        ASSERT_TRUE(pruebas::escribeTexto(ruta, c.contenido));
        Rasante r;
        ASSERT_GT(r.lee(ruta), 0) << c.nombre;
        EXPECT_EQ(r.TipoAcuerdo, c.esperado) << c.nombre;
        // One place more than the vertices read, so that a count cut to the array's capacity
        // cannot pass for agreement.
        std::vector<vrasante_t> v(static_cast<size_t>(r.getNumElementos()) + 1);
        // -1 is no kind, so the check below holds only if the reader writes its decision.
        int tipo = -1;
        EXPECT_EQ(leeVerticesRasante(tipo, ruta.c_str(), v.data(), static_cast<int>(v.size())), r.getNumElementos());
        EXPECT_EQ(tipo, c.esperado) << c.nombre << ": the array reader decides alike";
    }
}

// Recomputing a range of vertices leaves the other curves as they were.
TEST_F(RasanteConAjustes, CalcularUnTramoDejaLasOtrasCurvas) {
    // A tangent and an F of 1 mark the curves as untouched, since neither relation gives 1 for
    // these grades and a Kv of 2000.
    for (int tipo : {Rasante::PARABOLICO, Rasante::CIRCULAR}) {
        Rasante r = rasanteDe({{0, 100, 0, 0, 0},
                               {100, 103, 2000, 1, 1},
                               {200, 99, 2000, 1, 1},
                               {300, 104, 2000, 1, 1},
                               {400, 100, 2000, 1, 1},
                               {500, 102, 0, 0, 0}},
                              tipo);
        Rasante todas = r;
        todas.calculaTangenteYFlecha();
        // Both ends of the range are included: vertices 2 and 3 change, 1 and 4 do not.
        r.calculaTangenteYFlecha(2, 3);
        for (int i = 0; i < r.getNumElementos(); ++i) {
            const bool dentro = i == 2 || i == 3;
            // The comparison is exact, because a vertex recomputed in a range must go through the
            // same arithmetic as in a full recomputation. Outside the range the starting marks
            // remain, 0 at the ends and 1 in between.
            EXPECT_EQ(r[i].tangente, dentro ? todas[i].tangente : (i == 0 || i == 5 ? 0.0 : 1.0)) << tipo << " " << i;
            EXPECT_EQ(r[i].flecha, dentro ? todas[i].flecha : (i == 0 || i == 5 ? 0.0 : 1.0)) << tipo << " " << i;
        }
        // A range past either end is cut to the interior vertices.
        Rasante extremos = rasanteDe({{0, 100, 0, 5, 5}, {100, 103, 2000, 1, 1}, {200, 99, 0, 5, 5}}, tipo);
        // The ends hold a tangent and an F of 5 without a Kv. Had the range not been cut,
        // recomputing them would have replaced those values.
        extremos.calculaTangenteYFlecha(-1, 3);
        EXPECT_EQ(extremos[0].tangente, 5.0);
        EXPECT_EQ(extremos[2].tangente, 5.0);
        EXPECT_NE(extremos[1].tangente, 1.0);
    }
}

// ---------------------------------------------------------------------------
// Elevations and grades

TEST_F(RasanteConAjustes, CotasDeUnAcuerdoParabolico) {
    Rasante r = cresta(Rasante::PARABOLICO);
    ASSERT_EQ(r.setKv(1, 2000.0), 1);
    // With T = 30 the curve runs from station 70 to 130. At the vertex the line passes F below it,
    // 101 - 0.225 = 100.775; at 50 and 150 only the straight grades count.
    struct Caso {
        double pk;
        double cota;
    } casos[] = {
        {0.0, 100.0},      {50.0, 100.5},    {70.0, 100.7},      {70.0005, 100.700005},  // within 0.001: the grade
        {85.0, 100.79375}, {100.0, 100.775}, {115.0, 100.64375}, {129.9995, 100.400010},
        {130.0, 100.4},    {150.0, 100.0},   {200.0, 99.0},
    };
    for (const Caso& c : casos) {
        double z = 0.0;
        EXPECT_TRUE(r.getCota(c.pk, z)) << c.pk;
        EXPECT_NEAR(z, c.cota, 1e-9) << c.pk;
        // Leaves out the stations within 0.001 of either end of the curve, where the straight
        // grade answers in place of the parabola.
        if (c.pk > 70.001 && c.pk < 129.999) {
            EXPECT_NEAR(z, parabola(100, 101, 0.01, -0.02, 30, c.pk), 1e-9) << c.pk;
        }
        double zArray = 0.0;
        // The free function over count and pointer must give the very same double as the method,
        // so the two are compared without a tolerance.
        EXPECT_TRUE(cotaRasante(r.getNumElementos(), r.getDatos(), c.pk, zArray));
        EXPECT_EQ(zArray, z);
    }
    // Off the line the call fails and still writes the output, replacing the caller's 0 with
    // -9999.
    for (double fuera : {-0.5, 200.5}) {
        double z = 0.0;
        EXPECT_FALSE(r.getCota(fuera, z)) << fuera;
        EXPECT_EQ(z, -9999.0);
    }
}

TEST_F(RasanteConAjustes, CotasDeUnAcuerdoCircularFrenteAlCirculoTangente) {
    fijaAjusteTipo(0);  // the vote must find the kind on its own
    Rasante r = cresta(Rasante::CIRCULAR);
    ASSERT_EQ(r.setKv(1, 2000.0), 1);
    const CirculoTangente c = circuloTangente(100, 101, 0.01, -0.02, 2000);
    // The top of the circle is not at the vertex: with grades of +1 % and -2 % it falls at about
    // 90, where the tangent is level. These two checks pin down the helper before it serves as a
    // reference.
    EXPECT_NEAR(c.cx, 90.00125, 1e-5);
    EXPECT_NEAR(c.cy, -1899.19999, 1e-5);
    struct Caso {
        double pk;
        double cota;
    } casos[] = {{71, 100.709751}, {85, 100.793762}, {100, 100.775021}, {115, 100.643775}, {129, 100.419753}};
    for (const Caso& k : casos) {
        double z = 0.0;
        EXPECT_TRUE(r.getCota(k.pk, z)) << k.pk;
        // The reference circle is held to 1e-8, the table only to 1e-6 because it is written with
        // six decimals. That still separates the kinds: at 85 the circle gives 100.793762 and the
        // parabola 100.79375.
        EXPECT_NEAR(z, c.cota(k.pk), 1e-8) << k.pk;
        EXPECT_NEAR(z, k.cota, 1e-6) << k.pk;
    }
    // Outside the curve, the straight grades.
    double z = 0.0;
    EXPECT_TRUE(r.getCota(60.0, z));
    EXPECT_NEAR(z, 100.6, 1e-12);
}

TEST_F(RasanteConAjustes, CurvaEnUnaHondonada) {
    // A sag, -2 % then +1 %, circular R = 1500 and parabolic Kv = 1500.
    for (int tipo : {Rasante::PARABOLICO, Rasante::CIRCULAR}) {
        Rasante r = rasanteDe({{1000, 50, 0, 0, 0}, {1100, 48, 0, 0, 0}, {1200, 49, 0, 0, 0}}, tipo);
        ASSERT_EQ(r.setKv(1, 1500.0), 1);
        const CirculoTangente c = circuloTangente(1100, 48, -0.02, 0.01, 1500);
        const double t = r.getElemento(1).tangente;
        // T is about 22.5 for either kind (1500 * 0.03 / 2), so the curve spans roughly 1077.5 to
        // 1122.5 and these stations all fall inside it.
        for (double pk : {1080.0, 1095.0, 1100.0, 1107.0, 1120.0}) {
            double z = 0.0;
            ASSERT_TRUE(r.getCota(pk, z));
            const double esperada = tipo == Rasante::CIRCULAR ? c.cota(pk) : parabola(1100, 48, -0.02, 0.01, t, pk);
            EXPECT_NEAR(z, esperada, 1e-8) << tipo << " " << pk;
            EXPECT_GT(z, 48.0) << "a sag lies above its vertex";
        }
    }
}

TEST_F(RasanteConAjustes, TangenteConKvNuloNoEsCurva) {
    // A file line such as "100 101 0 30 0.2": a tangent without Kv.
    for (int tipo : {Rasante::PARABOLICO, Rasante::CIRCULAR}) {
        // A tangent of 30 reaches from 70 to 130, so the three stations would be on a curve if the
        // tangent alone made one. The elevation must equal the straight grade exactly, which also
        // rules out a division by the zero Kv.
        Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 30, 0.2}, {200, 99, 0, 0, 0}}, tipo);
        // The setting takes the same kind, so a vote that finds no usable curve still leaves the
        // kind under test.
        fijaAjusteTipo(tipo);
        for (double pk : {75.0, 100.0, 125.0}) {
            double z = 0.0, poligonal = 0.0;
            ASSERT_TRUE(r.getCota(pk, z));
            ASSERT_TRUE(r.getCotaPoligonal(pk, poligonal));
            EXPECT_EQ(z, poligonal) << pk;
            EXPECT_EQ(correccionParabolica(r.getNumElementos(), r.getDatos(), pk), 0.0);
        }
    }
}

TEST_F(RasanteConAjustes, PendientesEnCualquierPK) {
    Rasante r = cresta(Rasante::PARABOLICO);
    ASSERT_EQ(r.setKv(1, 2000.0), 1);
    // Inside the curve the grade changes by u / Kv from its start at 70: at 85 it is 0.01 - 15 /
    // 2000 = 0.0025, and at the vertex 0.01 - 30 / 2000 = -0.005. The two sides differ: a station
    // before the first vertex takes the first grade, one past the last vertex is rejected.
    struct Caso {
        double pk;
        bool dentro;
        double pendiente;
    } casos[] = {
        {-50.0, true, 0.01},  // up to the first vertex: the first stretch
        {50.0, true, 0.01},    {70.0, true, 0.01},   {85.0, true, 0.01 - 15.0 / 2000.0},
        {100.0, true, -0.005}, {130.0, true, -0.02}, {150.0, true, -0.02},
        {200.0, true, -0.02},  {200.1, false, 0.0},
    };
    for (const Caso& c : casos) {
        double g = 99.0;
        EXPECT_EQ(r.getPendiente(c.pk, g), c.dentro) << c.pk;
        if (c.dentro) {
            EXPECT_NEAR(g, c.pendiente, 1e-12) << c.pk;
        }
    }
    Rasante vacia;
    double g;
    EXPECT_FALSE(vacia.getPendiente(0.0, g));
}

TEST(Rasante, PendienteEntreDosVertices) {
    // Two vertices at one station have no quotient, so the result is 1e8 with the sign of the
    // rise, and 0 when the elevations practically agree: a difference of 0.5 counts as a step, one
    // of 0.0009 does not.
    struct Caso {
        double pkA, zA, pkB, zB, pendiente;
    } casos[] = {
        {0, 100, 100, 101, 0.01},  {0, 100, 50, 99, -0.02},      {10, 100, 10, 100.5, 1e8},
        {10, 100, 10, 99.5, -1e8}, {10, 100, 10, 100.0009, 0.0},
    };
    for (const Caso& c : casos) {
        const vrasante_t a{c.pkA, c.zA, 0, 0, 0, 0, 0, 0};
        const vrasante_t b{c.pkB, c.zB, 0, 0, 0, 0, 0, 0};
        EXPECT_DOUBLE_EQ(pendienteEntre(a, b), c.pendiente);
    }
}

TEST(Rasante, CambioDePendienteYSigno) {
    Rasante r = cresta(Rasante::PARABOLICO);
    // Outgoing grade minus incoming one, with a missing grade taken as 0 at either end: 0.01 - 0
    // at the first vertex, 0 - (-0.02) at the last. A negative result is a crest and a positive
    // one a sag, which is what signoAcuerdo reports.
    EXPECT_DOUBLE_EQ(diferenciaPendientes(r, 0), 0.01);
    EXPECT_DOUBLE_EQ(diferenciaPendientes(r, 1), -0.03);
    EXPECT_DOUBLE_EQ(diferenciaPendientes(r, 2), 0.02) << "the outgoing grade beyond the end counts as 0";
    EXPECT_EQ(signoAcuerdo(r, 1), -1);
    EXPECT_EQ(signoAcuerdo(r, 2), 1);
}

TEST(Rasante, CotaPoligonal) {
    Rasante r = cresta(Rasante::PARABOLICO);
    const vrasante_t* v = r.getDatos();
    // The free function takes a station this close to a vertex as the vertex itself, hence 101.0
    // at 100.00005. Interpolating would give 100.999999, which the comparison to a few units in
    // the last place would reject.
    struct Caso {
        double pk;
        bool dentro;
        double cota;
    } casos[] = {{0.0, true, 100.0},  {100.00005, true, 101.0}, {150.0, true, 100.0},
                 {200.0, true, 99.0}, {-1.0, false, -9999.0},   {201.0, false, -9999.0}};
    for (const Caso& c : casos) {
        double z = 0.0;
        EXPECT_EQ(cotaPoligonal(3, v, c.pk, z), c.dentro) << c.pk;
        EXPECT_DOUBLE_EQ(z, c.cota) << c.pk;
    }
    double z = 0.0;
    EXPECT_TRUE(r.getCotaPoligonal(100.00005, z));
    EXPECT_NEAR(z, 101.0 - 0.00005 * 0.02, 1e-12) << "the grade line's form has no vertex snap";
    // With both stations equal there is nothing to interpolate, and the result is the mean of the
    // two elevations, (1 + 3) / 2, instead of a division by zero.
    EXPECT_EQ(interpolaLineal(5.0, 1.0, 5.0, 3.0, 5.0), 2.0);
}

TEST(Rasante, CirculoPorTresPuntosYRaices) {
    double cx, cy, r;
    ASSERT_TRUE(circuloTresPuntos(-1, 0, 0, 1, 1, 0, cx, cy, r));
    EXPECT_NEAR(cx, 0.0, 1e-15);
    EXPECT_NEAR(cy, 0.0, 1e-15);
    EXPECT_NEAR(r, 1.0, 1e-15);
    // The third point is only 0.00001 off the line through the other two. Such a circle would be
    // huge and its centre mostly rounding, so the function declines.
    EXPECT_FALSE(circuloTresPuntos(0, 0, 1, 1, 2, 2.00001, cx, cy, r)) << "nearly collinear";
    double r1, r2;
    // x^2 - 3x + 2 gives the larger root first. Without real roots, as in x^2 + 1, the call fails
    // and sets both outputs to 0, wiping the earlier 2 and 1.
    ASSERT_TRUE(raicesCuadratica(1, -3, 2, r1, r2));
    EXPECT_EQ(r1, 2.0);
    EXPECT_EQ(r2, 1.0);
    EXPECT_FALSE(raicesCuadratica(1, 0, 1, r1, r2));
    EXPECT_EQ(r1, 0.0);
    EXPECT_EQ(r2, 0.0);
}

// ---------------------------------------------------------------------------
// Pass point

TEST_F(RasanteConAjustes, PuntoDePasoIdaYVuelta) {
    // The target elevation is computed from a known curve, so the solver has to find that same Kv
    // again. Each station lies within its curve: for 1500, T is 22.5 and the curve spans 77.5 to
    // 122.5, which contains 112.
    struct Caso {
        double pk;
        double kvOrigen;  // the curve whose point is the target
    } casos[] = {{85.0, 2000.0}, {100.0, 2000.0}, {112.0, 1500.0}, {92.0, 3500.0}};
    for (const Caso& c : casos) {
        const double t = 0.03 * c.kvOrigen / 2.0;
        const double objetivo = parabola(100, 101, 0.01, -0.02, t, c.pk);
        Rasante r = cresta(Rasante::PARABOLICO);
        double kv, tangente, flecha;
        ASSERT_TRUE(r.calculaPuntoPaso(c.pk, objetivo, 1, kv, tangente, flecha)) << c.pk;
        EXPECT_NEAR(kv, c.kvOrigen, 1e-6) << c.pk;
        EXPECT_NEAR(tangente, t, 1e-9) << c.pk;
        // F = |dg| T / 4, the same as T^2 / (2 Kv): with T = 30 it is 0.03 * 30 / 4 = 0.225.
        EXPECT_NEAR(flecha, 0.03 * t / 4.0, 1e-9) << c.pk;
        // Closes the loop: the tangent found goes back through the normal setter, and the
        // elevation read at the station must be the target. This also shows that the curve fits
        // between the neighbouring vertices.
        ASSERT_EQ(r.setTangente(1, tangente), 1);
        double z = 0.0;
        ASSERT_TRUE(r.getCota(c.pk, z));
        EXPECT_NEAR(z, objetivo, 1e-9) << c.pk;
    }
}

TEST_F(RasanteConAjustes, PuntoDePasoImposible) {
    Rasante r = cresta(Rasante::PARABOLICO);
    // -1 is no possible result, so the last check can tell that the failed calls left the caller's
    // Kv alone.
    double kv = -1, t = -1, f = -1;
    // Station 50 on the +1 % grade has elevation 100.5, so the target lies on the straight line
    // itself and no curve through it bends away from the grade.
    EXPECT_FALSE(r.calculaPuntoPaso(50.0, 100.5, 1, kv, t, f)) << "on the straight grade";
    EXPECT_FALSE(r.calculaPuntoPaso(250.0, 100.0, 1, kv, t, f)) << "off the grade line";
    EXPECT_FALSE(r.calculaPuntoPaso(50.0, 100.0, 7, kv, t, f)) << "no such vertex";
    Rasante recta = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {200, 102, 0, 0, 0}});
    EXPECT_FALSE(recta.calculaPuntoPaso(90.0, 100.8, 1, kv, t, f)) << "no change of grade";
    EXPECT_EQ(kv, -1);
}

// ---------------------------------------------------------------------------
// Container operations

TEST(Rasante, VistaContiguaMasAllaDeUnBloque) {
    Rasante r;
    // An empty line has no block to show, so the view is null. Code that takes the count and the
    // pointer together must accept 0 with null.
    EXPECT_EQ(r.getDatos(), nullptr);
    for (int i = 0; i < 300; ++i)
        r.anade(vrasante_t{i * 10.0, 100.0 + i, 0, 0, 0, 0, 0, 0});
    const vrasante_t* v = r.getDatos();
    ASSERT_NE(v, nullptr);
    // Room comes in whole blocks: 300 vertices give a capacity of 512, which is distinct from the
    // number of elements checked next.
    EXPECT_EQ(r.getTamBloque(), 512u);
    EXPECT_EQ(r.getNumElementos(), 300);
    for (int i = 0; i < 300; ++i) {
        // Comparing addresses proves that the view is the line's own storage and not a copy. The
        // free functions that take a count and a pointer rely on the vertices being contiguous.
        EXPECT_EQ(&v[i], &r.getElemento(i)) << "one block holds them all";
        EXPECT_EQ(v[i].pk, i * 10.0);
    }
}

TEST(Rasante, AsignacionCopiaCincoCamposYElTipo) {
    Rasante a = rasanteDe({{1, 2, 3, 4, 5}}, Rasante::CIRCULAR);
    // These two fields are filled so that the checks below can tell a field that is not copied
    // from one that was 0 in the source too.
    a[0].reservado1 = 6;
    a[0].pendiente = 8;
    Rasante b;
    b = a;
    const vrasante_t& v = b.getElemento(0);
    EXPECT_EQ(v.pk, 1);
    EXPECT_EQ(v.flecha, 5);
    EXPECT_EQ(v.reservado1, 0);
    EXPECT_EQ(v.pendiente, 0);
    EXPECT_EQ(b.TipoAcuerdo, Rasante::CIRCULAR);
    // Assigning a line to itself must not empty it before its vertices have been read.
    pruebas::asignaASiMismo(b);
    EXPECT_EQ(b.getNumElementos(), 1);
    // The copy constructor follows the same rule as assignment: the five values of the row and the
    // kind pass on, the other fields start at 0.
    Rasante c(a);
    EXPECT_EQ(c.getElemento(0).pendiente, 0);
    EXPECT_EQ(c.TipoAcuerdo, Rasante::CIRCULAR);
}

TEST(Rasante, VerticeCercanoExtremosYDesplazamiento) {
    Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {200, 99, 0, 0, 0}});
    // At 50, halfway between two vertices, the lower index wins, and likewise at 150. Stations
    // before the first vertex or past the last go to the nearest end.
    struct Caso {
        double pk;
        int indice;
    } casos[] = {{-5, 0}, {49.9, 0}, {50, 0}, {50.1, 1}, {150, 1}, {1e9, 2}};
    for (const Caso& c : casos)
        EXPECT_EQ(r.buscaVerticeCercano(c.pk), c.indice) << c.pk;
    // With no vertices there is no valid index, so the answer is -1 and callers must test it
    // before indexing. The final station of an empty line is simply 0.
    EXPECT_EQ(Rasante().buscaVerticeCercano(0), -1);
    EXPECT_EQ(r.getPKInicial(), 0);
    EXPECT_EQ(r.getPKFinal(), 200);
    EXPECT_EQ(Rasante().getPKFinal(), 0);
    r.desplazaCotas(-1.5);
    EXPECT_EQ(r.getElemento(2).cota, 97.5);
}

// ---------------------------------------------------------------------------
// The `.ras` file

void esperaIguales(const Rasante& a, const Rasante& b) {
    // Fatal, because the loop uses the count of the first line to index the second. It leaves only
    // this helper, so the calling test goes on after a mismatch.
    ASSERT_EQ(a.getNumElementos(), b.getNumElementos());
    for (int i = 0; i < a.getNumElementos(); ++i) {
        const vrasante_t& x = a.getElemento(i);
        const vrasante_t& y = b.getElemento(i);
        // Exact comparison is right here: both sides come from the same decimal text, so equal
        // text must give equal doubles. The fields that a file does not hold are left out.
        EXPECT_EQ(x.pk, y.pk) << i;
        EXPECT_EQ(x.cota, y.cota) << i;
        EXPECT_EQ(x.kv, y.kv) << i;
        EXPECT_EQ(x.tangente, y.tangente) << i;
        EXPECT_EQ(x.flecha, y.flecha) << i;
    }
    EXPECT_EQ(a.TipoAcuerdo, b.TipoAcuerdo);
}

TEST_F(RasanteConAjustes, FicheroDeEjemploLFyCRLF) {
    Rasante lf, crlf;
    ASSERT_EQ(lf.lee(pruebas::datos("crest.ras")), 3);
    ASSERT_EQ(crlf.lee(pruebas::datos("crest_crlf.ras")), 3);
    esperaIguales(lf, crlf);
    EXPECT_EQ(lf.getElemento(1).kv, 2000.0);
    EXPECT_EQ(lf.getElemento(1).flecha, 0.225);
    EXPECT_EQ(lf.TipoAcuerdo, Rasante::PARABOLICO);
    double z = 0.0;
    // At 85 the curve read from the file gives the same elevation as the one built in memory with
    // Kv 2000, so the values reach the calculation intact.
    ASSERT_TRUE(lf.getCota(85.0, z));
    EXPECT_NEAR(z, 100.79375, 1e-9);
}

TEST_F(RasanteConAjustes, LecturaDeLineas) {
    // A line needs five characters counting its line end, and that end is counted even when the
    // last line lacks it: "3 44" passes and "1 2" does not. CRLF counts as one, so "1 2\r\n" is
    // still four. After that two fields are required, missing later ones are 0, and text that does
    // not give a finite number reads as 0.
    struct Caso {
        const char* nombre;
        std::string contenido;
        std::vector<Fila> vertices;
    } casos[] = {
        {"cuatro caracteres con el salto: se salta", "1 2\n", {}},
        {"cinco caracteres: se lee", "1 22\n", {{1, 22, 0, 0, 0}}},
        {"ultima linea sin salto", "1 22\n3 44", {{1, 22, 0, 0, 0}, {3, 44, 0, 0, 0}}},
        {"corta y sin salto: se salta igual", "10 2\n1 2", {{10, 2, 0, 0, 0}}},
        {"CRLF cuenta como un salto", "1 2\r\n1 22\r\n", {{1, 22, 0, 0, 0}}},
        {"texto que no es numero da 0", "abc 5\n", {{0, 5, 0, 0, 0}}},
        {"nan e inf no son numeros", "nan 5 inf 1e999 -nan\n", {{0, 5, 0, 0, 0}}},
        {"un solo campo no da vertice", "12345\n", {}},
        {"campos opcionales y sexto ignorado", "100\t101 2000 30 0.225 C\n", {{100, 101, 2000, 30, 0.225}}},
        {"tabuladores y blancos repetidos", "\t 100 \t 101\t\t2000\n", {{100, 101, 2000, 0, 0}}},
        {"lineas en blanco", "\n\n      \n100 101\n", {{100, 101, 0, 0, 0}}},
        {"coma decimal se corta", "100,5 101,25\n", {{100, 101, 0, 0, 0}}},
        {"linea larga: el resto no es otro vertice",
         "100 101" + std::string(400, ' ') + "7 8\n200 99\n",
         {{100, 101, 0, 0, 0}, {200, 99, 0, 0, 0}}},
    };
    for (const Caso& c : casos) {
        pruebas::CarpetaTemporal tmp;
        const std::string ruta = tmp / "r.ras";
        ASSERT_TRUE(pruebas::escribeTexto(ruta, c.contenido));
        Rasante r;
        EXPECT_EQ(r.lee(ruta), static_cast<int>(c.vertices.size())) << c.nombre;
        // Bounded by both sizes, so that a reader returning too few vertices fails on the count
        // above and not by indexing past the end.
        for (size_t i = 0; i < c.vertices.size() && i < static_cast<size_t>(r.getNumElementos()); ++i) {
            const vrasante_t& v = r.getElemento(static_cast<int>(i));
            const Fila& f = c.vertices[i];
            EXPECT_EQ(v.pk, f[0]) << c.nombre;
            EXPECT_EQ(v.cota, f[1]) << c.nombre;
            EXPECT_EQ(v.kv, f[2]) << c.nombre;
            EXPECT_EQ(v.tangente, f[3]) << c.nombre;
            EXPECT_EQ(v.flecha, f[4]) << c.nombre;
        }
    }
}

TEST_F(RasanteConAjustes, FicheroQueNoSeAbre) {
    pruebas::CarpetaTemporal tmp;
    // The setting is parabolic and the line circular, so a vote held in spite of the failed read
    // would show as a changed kind.
    fijaAjusteTipo(0);
    Rasante r = cresta(Rasante::CIRCULAR);
    // A failed read still empties the line: the three vertices of the crest are gone afterwards,
    // although the kind stays.
    EXPECT_EQ(r.lee(tmp / "no-existe.ras"), 0);
    EXPECT_EQ(r.getNumElementos(), 0);
    EXPECT_EQ(r.TipoAcuerdo, Rasante::CIRCULAR) << "the kind is not touched";
    EXPECT_EQ(r.lee(tmp.ruta()), 0) << "a folder is no grade line";
    EXPECT_EQ(r.lee(std::string()), 0);

    ASSERT_TRUE(pruebas::escribeTexto(tmp / "vacio.ras", ""));
    // Put back to circular so that the change to 0 below proves that a vote took place. An empty
    // file returns 0 vertices just as an unreadable one does; only the kind tells them apart.
    r.TipoAcuerdo = Rasante::CIRCULAR;
    EXPECT_EQ(r.lee(tmp / "vacio.ras"), 0);
    EXPECT_EQ(r.TipoAcuerdo, 0) << "an empty file is read: the setting stands";
}

TEST_F(RasanteConAjustes, BasuraBinariaNoRompeNada) {
    std::string basura;
    // A fixed start makes the same 20000 bytes on each run, with zero bytes, line ends and values
    // above 127 among them.
    unsigned x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        basura += static_cast<char>(x >> 16);
    }
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "b.ras", basura));
    Rasante r;
    const int n = r.lee(tmp / "b.ras");
    // How many vertices the noise yields does not matter; the result has to match the line's own
    // count, and each value has to be finite for later arithmetic to hold.
    EXPECT_EQ(n, r.getNumElementos());
    for (int i = 0; i < n; ++i) {
        const vrasante_t& v = r.getElemento(i);
        EXPECT_TRUE(std::isfinite(v.pk) && std::isfinite(v.cota) && std::isfinite(v.kv) && std::isfinite(v.tangente) &&
                    std::isfinite(v.flecha));
    }
}

TEST_F(RasanteConAjustes, LecturaEnArrayNuncaPasaDeSuCapacidad) {
    pruebas::CarpetaTemporal tmp;
    std::string contenido;
    for (int i = 0; i < 50; ++i)
        contenido += std::to_string(i * 10) + " 100\n";
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "r.ras", contenido));
    // A heap array of exactly 20: any write past it is caught by the sanitizer build.
    std::vector<vrasante_t> destino(20);
    // 9 is no kind: it shows whether the reader wrote its decision. It is set again before the
    // missing file, where it has to survive.
    int tipo = 9;
    // The file has 50 vertices and the array 20 places: the first 20 are kept, the last being 19 *
    // 10 = 190, and the rest are left out without an error.
    EXPECT_EQ(leeVerticesRasante(tipo, (tmp / "r.ras").c_str(), destino.data(), 20), 20);
    EXPECT_EQ(destino[19].pk, 190.0);
    // None of the lines carries a curve, so the kind comes from the setting rather than from a
    // vote.
    EXPECT_EQ(tipo, 0);
    tipo = 9;
    EXPECT_EQ(leeVerticesRasante(tipo, (tmp / "no.ras").c_str(), destino.data(), 20), 0);
    EXPECT_EQ(tipo, 9);
    // Without a destination the result is 0 vertices, even though the stated capacity is 5 and the
    // file is readable.
    EXPECT_EQ(leeVerticesRasante(tipo, (tmp / "r.ras").c_str(), nullptr, 5), 0);
}

TEST_F(RasanteConAjustes, UnaSolaPasadaSobreUnFicheroQueCrece) {
    // A pipe has no length to count beforehand: its lines arrive while the
    // reader reads them, as those of a file that grows during the read.
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "tuberia.ras";
    ASSERT_EQ(mkfifo(ruta.c_str(), 0600), 0);
    // The writer needs its own thread, because opening a pipe waits for the other end to open. On
    // a single thread, the open for writing would never return.
    std::thread escritor([&ruta] {
        FILE* f = std::fopen(ruta.c_str(), "w");
        for (int i = 0; i < 3000; ++i) {
            std::fprintf(f, "%d.000 100.000\n", i);
            // Sends the text in pieces, so the reader can find the pipe empty for a while before
            // the end. The real end comes only when the writer closes it.
            if (i % 500 == 0)
                std::fflush(f);
        }
        std::fclose(f);
    });
    Rasante r;
    const int n = r.lee(ruta);
    // Joined before the checks, because destroying a thread that can still be joined ends the
    // whole program.
    escritor.join();
    EXPECT_EQ(n, 3000);
    // A reader that first counted the lines and then went back to read them would find the pipe
    // already drained; the last station shows that a single pass kept them all.
    EXPECT_EQ(r.getElemento(2999).pk, 2999.0);
}

TEST_F(RasanteConAjustes, EscrituraExactaYVueltaCompleta) {
    pruebas::CarpetaTemporal tmp;
    // Chosen to fill the columns: a negative station, an elevation of eight characters and more
    // decimals than the format keeps. The stations are not in order, and both writing and reading
    // keep the given order.
    Rasante r = rasanteDe(
        {{1234.5, 100.25, 2000, 30, 0.225}, {-12.25, -3.5, 0, 0, 0}, {1e5, 1234.5678, 12345.678, 0.001, 0.1234567}});
    ASSERT_TRUE(r.guarda(tmp / "a.ras"));
    // The same bytes as printf("%10.3f %8.3f %9.3f %8.3f %8.6f\n") (coreutils) gives.
    EXPECT_EQ(pruebas::leeTexto(tmp / "a.ras"),
              "  1234.500  100.250  2000.000   30.000 0.225000\n"
              "   -12.250   -3.500     0.000    0.000 0.000000\n"
              "100000.000 1234.568 12345.678    0.001 0.123457\n");

    Rasante leida;
    ASSERT_EQ(leida.lee(tmp / "a.ras"), 3);
    ASSERT_TRUE(leida.guarda(tmp / "b.ras"));
    // Decimals are lost once, on the first write. From then on, reading and writing must reproduce
    // the same bytes, or a line would drift with each save.
    EXPECT_EQ(pruebas::leeTexto(tmp / "b.ras"), pruebas::leeTexto(tmp / "a.ras"));
    Rasante otra;
    ASSERT_EQ(otra.lee(tmp / "b.ras"), 3);
    // Compares the two lines that were read, not the original, whose 1234.5678 became 1234.568 in
    // the file.
    esperaIguales(leida, otra);
}

TEST_F(RasanteConAjustes, MismosBytesConLocaleEspanol) {
    pruebas::CarpetaTemporal tmp;
    Rasante r;
    ASSERT_EQ(r.lee(pruebas::datos("crest.ras")), 3);
    // Written before the locale changes, as the reference for the file saved under the Spanish
    // one.
    ASSERT_TRUE(r.guarda(tmp / "c.ras"));
    // Stays in force to the end of the test, covering both reading and writing. Spanish uses a
    // decimal comma, so number conversion that follows the locale would cut 0.225 at the point and
    // write commas.
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    // Fatal, because without that locale the rest would run under the usual one and prove nothing.
    ASSERT_TRUE(es.disponible());
    Rasante enEspanol;
    ASSERT_EQ(enEspanol.lee(pruebas::datos("crest.ras")), 3);
    esperaIguales(r, enEspanol);
    ASSERT_TRUE(enEspanol.guarda(tmp / "es.ras"));
    EXPECT_EQ(pruebas::leeTexto(tmp / "es.ras"), pruebas::leeTexto(tmp / "c.ras"));
    // The sample file is already in the written format, so reading and saving it has to give back
    // its own bytes.
    EXPECT_EQ(pruebas::leeTexto(tmp / "es.ras"), pruebas::leeTexto(pruebas::datos("crest.ras")));
}

TEST_F(RasanteConAjustes, GuardarQueFallaNoTocaElFicheroAnterior) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "r.ras";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "bueno\n"));
    Rasante grande;
    // Each vertex takes a line of 48 bytes, so the thousand need about 48000, far more than the
    // limit of 4096 set below. The write therefore fails partway, after some data has already gone
    // out.
    for (int i = 0; i < 1000; ++i)
        grande.anade(vrasante_t{i * 1.0, 100.0, 0, 0, 0, 0, 0, 0});
    {
        // The limit lives only in this block, so the later saves fail for their own reasons and
        // not because of it.
        pruebas::LimiteTamanoFichero limite(4096);
        EXPECT_FALSE(grande.guarda(ruta));
    }
    // The old content survives because a failed save must not have opened or shortened the target;
    // the new text may take its place only once it is complete.
    EXPECT_EQ(pruebas::leeTexto(ruta), "bueno\n");
    EXPECT_FALSE(grande.guarda(tmp / "no-existe/r.ras"));
    EXPECT_FALSE(grande.guarda(tmp.ruta())) << "a folder cannot be replaced by a file";
}

}  // namespace
