// Worked cases of the re-fitting of an alignment. Every successful edit must
// leave a continuous, tangent, re-stationed chain; every failed one the
// alignment exactly as it was.

#include "ayuda_pruebas.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace pruebas_trazado;

namespace {

// Compares plan coordinates only; heights are not checked.
void esperaPunto(const Punto3D& p, const Punto3D& q, double tol = 1e-6) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
}

// p turned by da gon (clockwise) about c.
Punto3D gira(const Punto3D& p, const Punto3D& c, double da) {
    // 200 gon are half a turn. Azimuths grow clockwise from +Y, hence the signs below: (0,1)
    // turned by 100 about the origin gives (1,0).
    const double r = da * M_PI / 200.0;
    const double dx = p.x - c.x, dy = p.y - c.y;
    return {c.x + dx * std::cos(r) + dy * std::sin(r), c.y - dx * std::sin(r) + dy * std::cos(r)};
}

// Shift p and centre abscissa xM of a clothoid from infinity to radius r, by
// Simpson's rule on the Fresnel integrals.
void retranqueo(double r, double a, double& p, double& xm) {
    // From A² = R·L: radius 360 with parameter 150 gives a length of 62.5 and, below, an end angle
    // of 62.5 / 720 = 0.087 rad.
    const double l = a * a / r;
    double x, y;
    pruebas::integralesFresnel(a, l, x, y);
    const double tau = l / (2 * r);
    // What remains of the end's offset after taking off the rise of the circle over the same
    // angle: the gap between the straight and the circle prolonged back to be parallel to it.
    p = y - r * (1 - std::cos(tau));
    xm = x - r * std::sin(tau);
}

// Lives outside the fixture because the hook is a plain function, with no access to the running
// test.
std::vector<std::string> mensajes;
void recogeMensaje(const char* texto) { mensajes.emplace_back(texto); }

// Gives each test an empty message list and installs the recording hook, which TearDown removes so
// that later tests outside this fixture do not write to it.
class Alineaciones : public ::testing::Test {
protected:
    void SetUp() override {
        mensajes.clear();
        setFuncionMensaje(recogeMensaje);
    }
    void TearDown() override { setFuncionMensaje(nullptr); }
    pruebas::RegistroDePrueba registro_;
};

}  // namespace

// The first straight has nothing before it, so a new length moves its start and leaves its end,
// and with it the rest of the chain, in place. Cutting 100 to 80 moves the start 20 forward, both
// on the ground and in station.
TEST_F(Alineaciones, LongitudDeLaPrimeraRecta) {
    Alineacion a;
    Constructor(a, {0, 0}, 0).recta(100).curva(200, 50).recta(100);
    ElementoTrazado* r = a.getElementoTrazado(0);
    const Punto3D fin = r->getPuntoFinal();
    ASSERT_TRUE(r->cambiaMedida(80));
    EXPECT_DOUBLE_EQ(r->getLongitud(), 80);
    esperaPunto(r->getPuntoFinal(), fin, 1e-9);
    esperaPunto(r->getPuntoInicial(), {0, 20}, 1e-9);
    EXPECT_DOUBLE_EQ(r->getPK(), 20);
    EXPECT_DOUBLE_EQ(a.getElementoTrazado(1)->getPK(), 100);  // later stations unchanged
    EXPECT_EQ(defectosCadena(a), "");
    EXPECT_EQ(a.getModificado(), 1);
}

// An intermediate straight may change only if the straight after it can be aimed again without
// breaking a tangency. The table covers both refusals, the shortest and longer accepted chains,
// and the last straight, which has nothing behind it to disturb.
TEST_F(Alineaciones, LongitudDeUnaRectaIntermedia) {
    struct Caso {
        const char* nombre;
        const char* tipos;  // r straight, c curve
        int indice;
        bool cambia;
    };
    const Caso casos[] = {
        {"followed by a curve", "rrcr", 1, false},
        {"followed by a straight and a curve", "crrc", 1, false},
        {"followed by the last straight", "crr", 1, true},
        {"followed by straights", "crrr", 1, true},
        {"the last one", "crr", 2, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Alineacion a;
        Constructor c(a, {0, 0}, 30);
        for (const char* t = k.tipos; *t; ++t)
            *t == 'r' ? c.recta(100) : c.curva(150, 60);
        // Turn the corners between straights, so that a re-aimed straight shows.
        if (a.getElementoTrazado(k.indice + 1) != nullptr && a.getElementoTrazado(k.indice + 1)->getTipo() == 1)
            a.getElementoTrazado(k.indice + 1)->giraA(60);
        // Taken after the preparing turn above, so that only the edit under test can make a
        // difference.
        const Foto antes = foto(a);
        // The last straight has no successor; the default point is then never compared.
        const Punto3D finSiguiente = k.indice + 1 < a.getNumElementos()
                                         ? a.getElementoTrazado(k.indice + 1)->getPuntoFinal()
                                         : Punto3D();
        ElementoTrazado* r = a.getElementoTrazado(k.indice);
        // The query and the edit must agree: what compruebaVecinos refuses, cambiaMedida refuses
        // as well.
        EXPECT_EQ(r->compruebaVecinos(), k.cambia);
        EXPECT_EQ(r->cambiaMedida(130), k.cambia);
        if (!k.cambia) {
            EXPECT_TRUE(foto(a) == antes);
            continue;
        }
        EXPECT_DOUBLE_EQ(r->getLongitud(), 130);
        EXPECT_EQ(defectosCadena(a), "");
        // The following straight absorbs the change: its start moves with the edited end while its
        // own end stays, which keeps everything after it in place.
        if (k.indice + 1 < a.getNumElementos())
            esperaPunto(a.getElementoTrazado(k.indice + 1)->getPuntoFinal(), finSiguiente, 1e-9);
    }
    // Lengths that are no lengths.
    Alineacion a;
    Constructor(a, {0, 0}, 30).recta(100).curva(150, 60).recta(100);
    const Foto antes = foto(a);
    // The first straight would accept a proper length, so these are refused for their value alone:
    // zero, negative, below the 0.001 tolerance, not a number and infinite.
    for (double l : {0.0, -5.0, 0.0005, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(a.getElementoTrazado(0)->cambiaMedida(l)) << l;
    EXPECT_TRUE(foto(a) == antes);
}

// Turning a curve has to carry both sides with it, because tangency fixes its neighbours'
// directions. The whole chain therefore behaves as a rigid body turning about the start of the
// edited curve.
TEST_F(Alineaciones, GiroDeUnaCurvaGiraTodo) {
    Alineacion a;
    Constructor(a, {1000, 2000}, 30).recta(100).grupo(250, 120, 80, 120).recta(150).curva(-400, 90).recta(60);
    const Foto antes = foto(a);
    std::vector<Punto3D> inicios;
    // The starts are copied before the edit, since the elements themselves are changed in place.
    for (int k = 0; k < a.getNumElementos(); ++k)
        inicios.push_back(a.getElementoTrazado(k)->getPuntoInicial());
    ElementoTrazado* c = a.getElementoTrazado(2);
    const Punto3D pivote = c->getPuntoInicial();
    // Negative, so counter-clockwise: the first straight goes from azimuth 30 to 17.5.
    const double giro = -12.5;
    ASSERT_TRUE(c->giraA(c->getAzimutInicial() + giro));
    for (int k = 0; k < a.getNumElementos(); ++k) {
        SCOPED_TRACE(k);
        esperaPunto(a.getElementoTrazado(k)->getPuntoInicial(), gira(inicios[k], pivote, giro), 1e-6);
        // The difference is folded because an azimuth may pass through north: from 5 to 392.5 it
        // reads 387.5, which is a turn of -12.5.
        EXPECT_NEAR(trazado::pliegaAzimut(a.getElementoTrazado(k)->getAzimutInicial() - antes.elementos[k][5]), giro,
                    1e-7);
        EXPECT_NEAR(a.getElementoTrazado(k)->getLongitud(), antes.elementos[k][6], 1e-7);
    }
    EXPECT_EQ(defectosCadena(a), "");
}

// What follows a turned straight depends on its neighbours. A tangent neighbour turns with it, a
// following straight is aimed again, and a following straight tied to a curve is only shifted.
TEST_F(Alineaciones, GiroDeUnaRecta) {
    {
        // Between a curve and a straight: what comes before turns with it,
        // and the following straight is aimed again keeping its end.
        Alineacion a;
        Constructor(a, {0, 0}, 0).recta(100).curva(200, 80).recta(120).esquina(20).recta(90).esquina(-40).recta(70);
        ElementoTrazado* r = a.getElementoTrazado(2);
        const Punto3D pivote = r->getPuntoInicial();
        const Punto3D inicio0 = a.getElementoTrazado(0)->getPuntoInicial();
        const Punto3D fin3 = a.getElementoTrazado(3)->getPuntoFinal();
        const Foto ultima = foto(a);
        const double giro = 7.0;
        ASSERT_TRUE(r->giraA(r->getAzimutInicial() + giro));
        esperaPunto(a.getElementoTrazado(0)->getPuntoInicial(), gira(inicio0, pivote, giro));
        esperaPunto(a.getElementoTrazado(3)->getPuntoFinal(), fin3, 1e-9);
        // The last straight keeps its place; its station follows the new length before it.
        EXPECT_EQ(foto(a).elementos[4][2], ultima.elementos[4][2]);
        EXPECT_EQ(defectosCadena(a), "");
    }
    {
        // Between two curves: both sides turn with it.
        Alineacion a;
        Constructor(a, {0, 0}, 0).recta(50).curva(200, 80).recta(120).curva(-300, 80).recta(50);
        ElementoTrazado* r = a.getElementoTrazado(2);
        const Punto3D pivote = r->getPuntoInicial();
        const Punto3D fin = a.getElementoTrazado(4)->getPuntoFinal();
        ASSERT_TRUE(r->giraA(r->getAzimutInicial() - 3));
        // The far end is beyond the second curve, so this also shows that the turn is passed on to
        // the end of the chain.
        esperaPunto(a.getElementoTrazado(4)->getPuntoFinal(), gira(fin, pivote, -3));
        EXPECT_EQ(defectosCadena(a), "");
    }
    {
        // A straight, then a straight and a curve: those are moved without turning.
        Alineacion a;
        Constructor(a, {0, 0}, 0).recta(50).recta(100).curva(-300, 80).recta(50);
        ElementoTrazado* r = a.getElementoTrazado(0);
        const double azimutCurva = a.getElementoTrazado(2)->getAzimutInicial();
        // The argument is the new azimuth, not an increment; the straight starts at 0, so here the
        // two coincide.
        ASSERT_TRUE(r->giraA(10));
        // Aiming this straight again would break its tangency with the curve behind it, so it must
        // keep its direction and shift with its new start.
        EXPECT_NEAR(a.getElementoTrazado(1)->getAzimutInicial(), 0, 1e-9);
        EXPECT_NEAR(a.getElementoTrazado(2)->getAzimutInicial(), azimutCurva, 1e-9);
        esperaPunto(a.getElementoTrazado(1)->getPuntoInicial(), r->getPuntoFinal(), 1e-9);
        EXPECT_EQ(defectosCadena(a), "");
    }
}

// Moving one element in the middle of the chain shifts them all by the same vector, without
// turning.
TEST_F(Alineaciones, Traslado) {
    Alineacion a;
    Constructor(a, {0, 0}, 0).recta(50).grupo(300, 150, 60, 150).recta(80);
    std::vector<Punto3D> inicios;
    for (int k = 0; k < a.getNumElementos(); ++k)
        inicios.push_back(a.getElementoTrazado(k)->getPuntoInicial());
    ElementoTrazado* e = a.getElementoTrazado(3);
    // Computed before the edit, while the element still has its old start.
    const Punto3D d = Punto3D(500000, 4000000) - e->getPuntoInicial();
    ASSERT_TRUE(e->trasladaA({500000, 4000000}));
    for (int k = 0; k < a.getNumElementos(); ++k)
        esperaPunto(a.getElementoTrazado(k)->getPuntoInicial(), inicios[k] + d, 1e-7);
    EXPECT_EQ(defectosCadena(a), "");
}

// A new radius slides the tangent points along the two straights, whose lines and outer ends stay.
// The crossing of the tangents, taken from the old curve, is therefore still valid after the edit.
TEST_F(Alineaciones, RadioEntreRectas) {
    // A right turn of 60 gon between straights: tangent lengths R tan(30 gon).
    Alineacion a;
    Constructor(a, {0, 0}, 20).recta(300).curva(200, 200 * 60 * M_PI / 200).recta(300);
    Punto3D v;
    ASSERT_TRUE(static_cast<EtCurva*>(a.getElementoTrazado(1))->getVerticeTangentes(v));
    const Punto3D inicio = a.getElementoTrazado(0)->getPuntoInicial();
    const Punto3D fin = a.getElementoTrazado(2)->getPuntoFinal();
    ASSERT_TRUE(a.cambiaRadio(250, a.getElementoTrazado(1), true));
    // Half the deflection is 30 gon, or 27 degrees, so the tangent length is 250 · 0.5095 = 127.4.
    const double t = 250 * std::tan(30 * M_PI / 200);
    // The negative distance steps back from the crossing along the incoming azimuth 20; the
    // outgoing one is 20 + 60 = 80.
    esperaPunto(a.getElementoTrazado(1)->getPuntoInicial(), trazado::enAzimut(v, -t, 20));
    esperaPunto(a.getElementoTrazado(1)->getPuntoFinal(), trazado::enAzimut(v, t, 80));
    EXPECT_NEAR(static_cast<EtCurva*>(a.getElementoTrazado(1))->getRadioEje(), 250, 1e-12);
    esperaPunto(a.getElementoTrazado(0)->getPuntoInicial(), inicio, 1e-9);
    esperaPunto(a.getElementoTrazado(2)->getPuntoFinal(), fin, 1e-9);
    EXPECT_EQ(defectosCadena(a), "");
    EXPECT_TRUE(mensajes.empty());

    // Too large a radius for the straights: nothing changes; the reason goes
    // to the message hook only when asked.
    const Foto antes = foto(a);
    // Radius 5000 needs tangents of about 2548, while each outer end is only about 402 from the
    // crossing.
    EXPECT_FALSE(a.cambiaRadio(5000, a.getElementoTrazado(1), false));
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(a.cambiaRadio(5000, a.getElementoTrazado(1), true));
    // Exactly one message is expected, and the silent attempt before must not have left another.
    EXPECT_EQ(mensajes, std::vector<std::string>{"AAA"});
    EXPECT_TRUE(foto(a) == antes);
}

// Between fixed straights the deflection cannot change, so a new curve length means a new radius:
// 150 over 60 gon (0.942 rad) gives about 159, and 70 gives about 74.
TEST_F(Alineaciones, LongitudDeUnaCurvaEntreRectas) {
    for (double longitud : {150.0, 70.0}) {
        SCOPED_TRACE(longitud);
        const double deflexion = 60 * M_PI / 200;
        Alineacion a;
        Constructor(a, {0, 0}, 20).recta(400).curva(200, 200 * deflexion).recta(400);
        const double l0 = a.getElementoTrazado(0)->getLongitud();
        ASSERT_TRUE(a.getElementoTrazado(1)->cambiaMedida(longitud));
        auto* c = static_cast<EtCurva*>(a.getElementoTrazado(1));
        // The length comes from a search, hence the wide tolerance. The radius below is compared
        // with the length reached, not the one asked for, and can be held to a much tighter one.
        EXPECT_NEAR(c->getLongitud(), longitud, 1e-3);
        // Same sense, the radius of that length for the same deflection.
        EXPECT_NEAR(c->getRadioEje(), c->getLongitud() / deflexion, 1e-9);
        // Both lengths are below the original 188.5, so the tangent points move towards the
        // crossing and the straight must not get shorter.
        EXPECT_EQ(a.getElementoTrazado(0)->getLongitud() < l0, longitud > 200 * deflexion);
        EXPECT_EQ(defectosCadena(a), "");
    }
}

// The curve length is searched through many trial radii; a length the
// straights cannot take used to send one message per refused trial.
TEST_F(Alineaciones, UnaLongitudDeCurvaRechazadaDaUnSoloMensaje) {
    Alineacion a;
    Constructor(a, {0, 0}, 20).recta(400).curva(200, 200 * 60 * M_PI / 200).recta(400);
    const Foto antes = foto(a);
    // A length of 3000 would need a radius of about 3183 and tangents of about 1622, far more than
    // the 502 available on each side.
    EXPECT_FALSE(a.getElementoTrazado(1)->cambiaMedida(3000));
    EXPECT_EQ(mensajes, std::vector<std::string>{"AAA"});
    EXPECT_TRUE(foto(a) == antes);
    // Without this the message of the refused edit would be counted against the successful one.
    mensajes.clear();
    ASSERT_TRUE(a.getElementoTrazado(1)->cambiaMedida(250));
    EXPECT_TRUE(mensajes.empty()) << "a search that succeeds reports nothing";
}

// The expected tangent points are computed here from the Fresnel integrals, independently of the
// fitting code, so an error common to both is unlikely to hide.
TEST_F(Alineaciones, RadioDeUnGrupoConClotoides) {
    // Straight, clothoid, curve, clothoid, straight: the group is built again
    // between the same straights with the new radius and the same parameters.
    Alineacion a;
    Constructor(a, {0, 0}, 30).recta(300).grupo(300, 150, 120, 130).recta(300);
    const Punto3D inicio = a.getElementoTrazado(0)->getPuntoInicial();
    const Punto3D fin = a.getElementoTrazado(4)->getPuntoFinal();
    Punto3D v;
    // Taken before the edit; the straights keep their lines, so the crossing does not move.
    ASSERT_TRUE(intersectaLineas(*static_cast<EtRecta*>(a.getElementoTrazado(0)),
                                 *static_cast<EtRecta*>(a.getElementoTrazado(4)), v));
    const double az1 = a.getElementoTrazado(0)->getAzimutInicial();
    const double az2 = a.getElementoTrazado(4)->getAzimutInicial();
    ASSERT_TRUE(a.cambiaRadio(360, a.getElementoTrazado(2), true));
    double p1, xm1, p2, xm2;
    // Each side has its own shift because the parameters differ, 150 on entry and 130 on exit.
    retranqueo(360, 150, p1, xm1);
    retranqueo(360, 130, p2, xm2);
    const double d = trazado::pliegaAzimut(az2 - az1) * M_PI / 200;
    // The first two terms are the tangent length of a symmetrical group. The last one corrects for
    // unequal shifts, with opposite signs on the two sides, and vanishes when both clothoids have
    // the same parameter.
    const double t1 = xm1 + (360 + p1) * std::tan(d / 2) + (p2 - p1) / std::sin(d);
    const double t2 = xm2 + (360 + p2) * std::tan(d / 2) - (p2 - p1) / std::sin(d);
    esperaPunto(a.getElementoTrazado(1)->getPuntoInicial(), trazado::enAzimut(v, -t1, az1));
    esperaPunto(a.getElementoTrazado(3)->getPuntoFinal(), trazado::enAzimut(v, t2, az2));
    // With the parameters kept, it is the lengths that follow the radius: the entry clothoid goes
    // from 75 to 22500 / 360 = 62.5.
    EXPECT_NEAR(static_cast<EtClotoide*>(a.getElementoTrazado(1))->getParametro(), 150, 1e-9);
    EXPECT_NEAR(static_cast<EtClotoide*>(a.getElementoTrazado(3))->getParametro(), 130, 1e-9);
    esperaPunto(a.getElementoTrazado(0)->getPuntoInicial(), inicio, 1e-9);
    esperaPunto(a.getElementoTrazado(4)->getPuntoFinal(), fin, 1e-9);
    EXPECT_EQ(defectosCadena(a), "");
}

// The radius of the curve stays at 300, so a clothoid length of 90 fixes the parameter as the
// square root of 90 · 300, about 164.3. The clothoid on the other side keeps its own parameter
// unless both are asked for.
TEST_F(Alineaciones, LongitudDeLasClotoidesDeUnGrupo) {
    struct Caso {
        const char* nombre;
        int indice;
        bool ambas;
        double a1, a2;  // expected parameters (R 300)
    };
    const Caso casos[] = {
        {"entry", 1, false, std::sqrt(90.0 * 300), 130},
        {"exit", 3, false, 150, std::sqrt(90.0 * 300)},
        {"both", 1, true, std::sqrt(90.0 * 300), std::sqrt(90.0 * 300)},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Alineacion a;
        Constructor(a, {0, 0}, 30).recta(300).grupo(300, 150, 120, 130).recta(300);
        auto* clotoide = static_cast<EtClotoide*>(a.getElementoTrazado(k.indice));
        // The element's own edit changes one clothoid; changing both needs the alignment's method
        // with its last argument true.
        const bool hecho = k.ambas ? a.cambiaValorClotoide(90, clotoide, true) : clotoide->cambiaMedida(90);
        ASSERT_TRUE(hecho);
        EXPECT_NEAR(static_cast<EtClotoide*>(a.getElementoTrazado(1))->getParametro(), k.a1, 1e-9);
        EXPECT_NEAR(static_cast<EtClotoide*>(a.getElementoTrazado(3))->getParametro(), k.a2, 1e-9);
        EXPECT_NEAR(clotoide->getLongitud(), 90, 1e-9);
        EXPECT_EQ(defectosCadena(a), "");
    }
}

// Each case builds a chain and tries one edit that must be refused, leaving the geometry and the
// modified mark as they were.
TEST_F(Alineaciones, EdicionesQueNoSeAdmiten) {
    struct Caso {
        const char* nombre;
        void (*construye)(Alineacion&);
        bool (*edita)(Alineacion&);
    };
    const Caso casos[] = {
        {"clothoid between two straights",
         [](Alineacion& a) {
             Constructor(a, {0, 0}, 0).recta(100).clotoide(0, 0, 100).recta(100);
         },
         [](Alineacion& a) { return a.getElementoTrazado(1)->cambiaMedida(30); }},
        {"clothoid between two clothoids",
         [](Alineacion& a) {
             Constructor(a, {0, 0}, 0).curva(300, 50).clotoide(300, 0, 100).clotoide(0, -200, 100).curva(-200, 50);
         },
         [](Alineacion& a) { return a.getElementoTrazado(1)->cambiaMedida(30); }},
        {"curve between clothoids with a third clothoid after",
         [](Alineacion& a) {
             Constructor(a, {0, 0}, 0).recta(100).grupo(300, 150, 80, 150).clotoide(0, -200, 100).curva(-200, 50);
         },
         [](Alineacion& a) { return a.cambiaRadio(320, a.getElementoTrazado(2), true); }},
        {"a curve of another alignment",
         [](Alineacion& a) {
             Constructor(a, {0, 0}, 0).recta(100).curva(300, 50).recta(100);
         },
         [](Alineacion& a) {
             // The copy has the same geometry but other element objects, so the refusal must come
             // from ownership and not from the values.
             Alineacion otra(a);
             return a.cambiaRadio(320, otra.getElementoTrazado(1), true);
         }},
        {"a straight given as the curve",
         [](Alineacion& a) {
             Constructor(a, {0, 0}, 0).recta(100).curva(300, 50).recta(100);
         },
         [](Alineacion& a) { return a.cambiaRadio(320, a.getElementoTrazado(0), true); }},
        {"a radius of the other sense beside an ovoid",
         [](Alineacion& a) {
             // The clothoid joins radii 400 and 200 of one sense; a first curve of -500 would need
             // it to change sense on the way.
             Constructor(a, {0, 0}, 0).recta(100).curva(400, 50).clotoide(400, 200, 200).curva(200, 50).recta(100);
         },
         [](Alineacion& a) { return a.cambiaRadio(-500, a.getElementoTrazado(1), true); }},
        {"radius 0",
         [](Alineacion& a) {
             Constructor(a, {0, 0}, 0).recta(100).curva(300, 50).recta(100);
         },
         [](Alineacion& a) { return a.cambiaRadio(0, a.getElementoTrazado(1), true); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Alineacion a;
        k.construye(a);
        // Makes sure that the chain is sound to begin with, so that a refusal is due to the edit
        // and not to a badly built case.
        ASSERT_EQ(defectosCadena(a), "");
        const Foto antes = foto(a);
        EXPECT_FALSE(k.edita(a));
        EXPECT_TRUE(foto(a) == antes);
        EXPECT_EQ(a.getModificado(), 0);
    }
}

// A curve at an end of the chain has a neighbour on one side only, so its outer end is free to
// move and the inner side must stay joined.
TEST_F(Alineaciones, RadioDeLasCurvasDeLosExtremos) {
    {
        // The first curve before a clothoid: the clothoid keeps its far end and its parameter.
        Alineacion a;
        Constructor(a, {0, 0}, 0).curva(300, 80).clotoide(300, 0, 150).recta(100);
        const Punto3D fin = a.getElementoTrazado(1)->getPuntoFinal();
        const double azimut = a.getElementoTrazado(1)->getAzimutFinal();
        ASSERT_TRUE(a.cambiaRadio(250, a.getElementoTrazado(0), true));
        auto* k = static_cast<EtClotoide*>(a.getElementoTrazado(1));
        // The straight behind hangs on this end, so both its position and its direction have to
        // survive the edit.
        esperaPunto(k->getPuntoFinal(), fin, 1e-7);
        EXPECT_NEAR(k->getAzimutFinal(), azimut, 1e-7);
        EXPECT_DOUBLE_EQ(k->getParametro(), 150);
        EXPECT_NEAR(k->getRadioInicial(), 250, 1e-12);
        // The parameter is kept, so the clothoid grows from 22500 / 300 = 75 to 22500 / 250 = 90.
        EXPECT_NEAR(k->getLongitud(), 150.0 * 150 / 250, 1e-9);
        EXPECT_EQ(defectosCadena(a), "");
    }
    {
        // The last curve after a clothoid: the clothoid keeps its start.
        Alineacion a;
        Constructor(a, {0, 0}, 0).recta(100).clotoide(0, -300, 150).curva(-300, 80);
        // Negative radii turn left; the sign stays the same here and only the size changes.
        ASSERT_TRUE(a.cambiaRadio(-400, a.getElementoTrazado(2), true));
        auto* k = static_cast<EtClotoide*>(a.getElementoTrazado(1));
        // The straight before runs 100 north from the origin, so this is the point where it ends.
        esperaPunto(k->getPuntoInicial(), {0, 100}, 1e-9);
        EXPECT_NEAR(k->getRadioFinal(), -400, 1e-12);
        EXPECT_NEAR(static_cast<EtCurva*>(a.getElementoTrazado(2))->getRadioEje(), -400, 1e-12);
        EXPECT_EQ(defectosCadena(a), "");
    }
    {
        // A first curve alone keeps its end; a last one its start.
        Alineacion a;
        Constructor(a, {0, 0}, 0).curva(300, 80).recta(100).curva(-200, 50);
        const Punto3D fin = a.getElementoTrazado(0)->getPuntoFinal();
        // The first edit must leave the rest of the chain usable, since the second one works on
        // the same alignment.
        ASSERT_TRUE(a.cambiaRadio(250, a.getElementoTrazado(0), true));
        esperaPunto(a.getElementoTrazado(0)->getPuntoFinal(), fin, 1e-9);
        ASSERT_TRUE(a.cambiaRadio(-150, a.getElementoTrazado(2), true));
        EXPECT_EQ(defectosCadena(a), "");
    }
}

// Copies must own clones of the elements that point back to the copy, so that editing or
// destroying one alignment never touches another.
TEST_F(Alineaciones, CopiaYAsignacionClonan) {
    Alineacion a;
    Constructor(a, {0, 0}, 0).recta(100).curva(300, 80).recta(100);
    // A starting station other than 0 shows that the stations are copied too, and not computed
    // afresh.
    a.reestaciona(1000, false);
    Alineacion b(a);
    Alineacion c;
    // Gives the target an element of its own, which the assignment has to replace and not append
    // to.
    Constructor(c, {5, 5}, 5).recta(10);
    c = a;
    pruebas::asignaASiMismo(c);  // nothing changes
    for (const Alineacion* copia : {&b, &c}) {
        ASSERT_EQ(copia->getNumElementos(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NE(copia->getElementoTrazado(k), a.getElementoTrazado(k));
            EXPECT_EQ(copia->getElementoTrazado(k)->getAlineacion(), copia);
            EXPECT_DOUBLE_EQ(copia->getElementoTrazado(k)->getPK(), a.getElementoTrazado(k)->getPK());
        }
        EXPECT_TRUE(foto(*copia) == foto(a));
        EXPECT_EQ(copia->getModificado(), 0);
    }
    // An edit of a copy reaches that copy only.
    const Foto original = foto(a);
    // The change is made on the assigned copy, and both alignments are then compared with the
    // picture taken before.
    ASSERT_TRUE(c.getElementoTrazado(1)->cambiaMedida(100));
    EXPECT_TRUE(foto(a) == original);
    EXPECT_FALSE(foto(c) == original);
    // An element already held is not taken a second time, by this alignment
    // or another; each alignment deletes only its own elements (a sanitizer
    // build sees any double delete).
    EXPECT_EQ(a.anade(a.getElementoTrazado(1)), -1);
    EXPECT_EQ(b.anade(a.getElementoTrazado(1)), -1);
    EXPECT_EQ(a.getNumElementos(), 3);
    EXPECT_EQ(b.getNumElementos(), 3);
    // A part cut off by divide points at the alignment but is held by none.
    ElementoTrazado* parte = a.getElementoTrazado(2)->divide(40);
    ASSERT_NE(parte, nullptr);
    // The return value is the index of the new last element.
    EXPECT_EQ(a.anade(parte), 3);
    EXPECT_EQ(a.getNumElementos(), 4);
    // Both parts start out at station 1180; restationing moves the second one to 1180 + 40 = 1220.
    a.reestacionaDesde(2);  // it kept the station of the element it was cut from
    EXPECT_EQ(defectosCadena(a), "");
}

// The stations after the first call are 500, 600, 680, 800 and 860; the later calls shift parts of
// that list and then close it up again.
TEST_F(Alineaciones, EstacionesYMovimientosRigidos) {
    Alineacion a;
    Constructor(a, {0, 0}, 0).recta(100).curva(300, 80).recta(120).curva(-200, 60).recta(50);
    a.getElementoTrazado(2)->cambiaMedida(120);
    a.reestaciona(500, true);
    EXPECT_EQ(a.getModificado(), 0);
    double pk = 500;
    for (int k = 0; k < a.getNumElementos(); ++k) {
        EXPECT_DOUBLE_EQ(a.getElementoTrazado(k)->getPK(), pk);
        // Each station is the previous one plus the length before it, which is the rule that the
        // loop checks.
        pk += a.getElementoTrazado(k)->getLongitud();
    }
    // Moves only what comes after index 2: element 3 goes from 800 to 810 while element 2 stays at
    // 680.
    a.mueveSiguientes(2, 0.0, 10.0);
    EXPECT_DOUBLE_EQ(a.getElementoTrazado(3)->getPK(), 810);
    EXPECT_DOUBLE_EQ(a.getElementoTrazado(2)->getPK(), 680);
    // The counterpart for what comes before index 2, so the first station drops from 500 to 490.
    a.mueveAnteriores(2, 0.0, -10.0);
    EXPECT_DOUBLE_EQ(a.getElementoTrazado(0)->getPK(), 490);
    // Recomputes from element 1 on, starting from the station and length of element 0. The gaps
    // left by the two shifts disappear, and the last station falls from 870 to 850.
    a.reestacionaDesde(1);
    EXPECT_DOUBLE_EQ(a.getElementoTrazado(4)->getPK(), 490 + 100 + 80 + 120 + 60);
}
