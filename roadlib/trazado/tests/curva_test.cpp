// The circular-curve element against the closed forms of the circle.

#include "ayuda_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pruebas_trazado;

namespace {

void esperaPunto(const Punto3D& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// The end of an arc by the chord: 2 R sin(L / 2R) along the azimuth plus
// half the turn (radius in the vertex convention).
Punto3D finPorCuerda(const Punto3D& inicio, double azimut, double radio, double longitud) {
    const double giro = longitud / radio;  // radians, positive to the right
    const double cuerda = 2.0 * radio * std::sin(giro / 2.0);
    const double direccion = azimut * M_PI / 200.0 + giro / 2.0;
    return {inicio.x + cuerda * std::sin(direccion), inicio.y + cuerda * std::cos(direccion)};
}

EtCurva curva(double x, double y, double azimut, double radio, double longitud) {
    return EtCurva(vertice(1, x, y, azimut, radio, 0.0, longitud));
}

}  // namespace

TEST(EtCurva, DesdeVerticeALaDerecha) {
    EtCurva c = curva(0, 0, 0, 100, 157.0796);
    esperaPunto(c.getCentro(), 100, 0);
    esperaPunto(c.getPuntoFinal(), 99.999967, 100.0, 1e-6);
    EXPECT_NEAR(c.getAzimutFinal(), 100.0, 1e-4);
    EXPECT_DOUBLE_EQ(c.getRadio(), -100.0);  // internal: negative turns right
    EXPECT_DOUBLE_EQ(c.getRadioEje(), 100.0);
    EXPECT_NEAR(c.getLongitud(), 157.0796, 1e-9);
    EXPECT_TRUE(c.estaCalculado());
}

TEST(EtCurva, PuntosYAzimutesPorLaCuerda) {
    struct Caso {
        double x, y, azimut, radio, longitud;
    };
    const Caso casos[] = {
        {0, 0, 0, 100, 50},      {1000, 2000, 50, -250, 120},    {500000, 4000000, 399.9, 800, 300},
        {-20, 35, 230, 60, 300}, {10, 10, 123.456, -1500, 1000}, {0, 0, 300, 100, 628},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.azimut);
        const EtCurva c = curva(k.x, k.y, k.azimut, k.radio, k.longitud);
        for (double s : {0.0, k.longitud / 3.0, k.longitud}) {
            Punto3D p;
            c.getPuntoEn(s, p);
            const Punto3D esperado = finPorCuerda({k.x, k.y}, k.azimut, k.radio, s);
            esperaPunto(p, esperado.x, esperado.y, 1e-7);
            const double azimut = trazado::reduceAzimut(k.azimut + s / k.radio * 200.0 / M_PI);
            EXPECT_LT(trazado::difAzimut(c.getAzimutEn(s), azimut), 1e-9);
        }
    }
}

TEST(EtCurva, LongitudLimitadaAUnaVuelta) {
    EtCurva c = curva(0, 0, 0, 100, 50);
    c.setLongitud(2.0 * M_PI * 100.0 + 5.0);
    EXPECT_NEAR(c.getLongitud(), 2.0 * M_PI * 100.0 - 0.001, 1e-9);
    c.setLongitud(2.0 * M_PI * 100.0);
    EXPECT_NEAR(c.getLongitud(), 2.0 * M_PI * 100.0 - 0.001, 1e-9);
}

TEST(EtCurva, CortadaANadaSigueEnSuCircunferencia) {
    // An arc cut to length 0 stays a point of its circle at its start (it
    // does not jump to the centre keeping its old length).
    EtCurva c = curva(0, 0, 0, 100, 50);
    c.setLongitud(0.0);
    EXPECT_DOUBLE_EQ(c.getLongitud(), 0.0);
    esperaPunto(c.getPuntoInicial(), 0, 0);
    EXPECT_NEAR(c.getAzimutInicial(), 0.0, 1e-12);

    EtCurva d = curva(0, 0, 0, 100, 50);
    ElementoTrazado* resto = d.divide(0.0);
    ASSERT_NE(resto, nullptr);
    EXPECT_DOUBLE_EQ(d.getLongitud(), 0.0);
    EXPECT_NEAR(resto->getLongitud(), 50.0, 1e-9);
    esperaPunto(resto->getPuntoInicial(), 0, 0);
    delete resto;
}

TEST(EtCurva, InvertirDosVecesDejaElMismoArco) {
    const EtCurva original = curva(1000, 2000, 350, -300, 400);
    EtCurva c = original;
    c.invierte();
    esperaPunto(c.getPuntoInicial(), original.getPuntoFinal().x, original.getPuntoFinal().y, 1e-9);
    EXPECT_LT(trazado::difAzimut(c.getAzimutInicial(), original.getAzimutFinal() + 200.0), 1e-9);
    EXPECT_DOUBLE_EQ(c.getRadioEje(), 300.0);
    c.invierte();
    EXPECT_TRUE(c.esIgual(original));
    esperaPunto(c.getPuntoFinal(), original.getPuntoFinal().x, original.getPuntoFinal().y, 1e-9);
}

TEST(EtCurva, CambiaRadioConservaInicioYDireccion) {
    for (double nuevo : {-200.0, -50.0, 100.0, 30.0}) {
        SCOPED_TRACE(nuevo);
        EtCurva c = curva(0, 0, 0, 100, 100);  // internal -100
        const double barrido = c.getAngulo();
        c.cambiaRadio(nuevo);
        esperaPunto(c.getPuntoInicial(), 0, 0);
        EXPECT_NEAR(c.getAzimutInicial(), 0.0, 1e-9);
        EXPECT_DOUBLE_EQ(c.getRadio(), nuevo);
        EXPECT_NEAR(c.getAngulo(), barrido, 1e-12);
        // Heading north from (0, 0) the centre lies |R| east for a right turn
        // (internal R < 0) and |R| west for a left one.
        esperaPunto(c.getCentro(), -nuevo, 0);
    }
    // From right to left: the mirror image about the start tangent.
    EtCurva derecha = curva(0, 0, 0, 100, 100);
    EtCurva izquierda = curva(0, 0, 0, -100, 100);
    derecha.cambiaRadio(100.0);
    EXPECT_TRUE(derecha.esIgual(izquierda));
    esperaPunto(derecha.getPuntoFinal(), izquierda.getPuntoFinal().x, izquierda.getPuntoFinal().y, 1e-9);
}

TEST(EtCurva, IntersectaCurva) {
    // Full circles (a hair short of a turn) of radius 1.25 about (-1, 0) and (1, 0) meet at (0, +-0.75).
    const double vuelta = 2.0 * M_PI * 1.25 - 0.0005;
    EtCurva a = curva(-1, -1.25, 100, -1.25, vuelta);  // centre (-1, 0)
    EtCurva b = curva(1, -1.25, 100, -1.25, vuelta);   // centre (1, 0)
    esperaPunto(a.getCentro(), -1, 0);
    esperaPunto(b.getCentro(), 1, 0);
    std::vector<Punto3D> cortes;
    ASSERT_EQ(a.intersectaCurva(b, cortes), 2);
    EXPECT_NEAR(std::fabs(cortes[0].x), 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(cortes[0].y), 0.75, 1e-9);
    EXPECT_NEAR(cortes[0].y, -cortes[1].y, 1e-9);

    EXPECT_EQ(a.intersectaCurva(a, cortes), 0);  // with itself
    EtCurva lejos = curva(10, -1.25, 100, -1.25, vuelta);
    EXPECT_EQ(a.intersectaCurva(lejos, cortes), 0);  // too far apart
    // Concentric circles never cross: no point and no NaN.
    EtCurva dentro = curva(-1, -1, 100, -1, 2.0 * M_PI - 0.0005);
    esperaPunto(dentro.getCentro(), -1, 0);
    EXPECT_EQ(a.intersectaCurva(dentro, cortes), 0);
    EXPECT_TRUE(cortes.empty());
    // Same circle, overlapping arcs: concentric too.
    EtCurva solapada = curva(-1, -1.25, 100, -1.25, 3.0);
    EXPECT_EQ(a.intersectaCurva(solapada, cortes), 0);
}

TEST(EtCurva, IntersectaRecta) {
    // The circle of radius 100 about (100, 0), the right arc from (0, 0) to (100, 100).
    const EtCurva c = curva(0, 0, 0, 100, 50 * M_PI);
    struct Caso {
        const char* nombre;
        Punto3D a, b;
        std::vector<Punto3D> cortes;
    };
    const double y60 = std::sqrt(100.0 * 100.0 - 40.0 * 40.0);
    const Caso casos[] = {
        {"one crossing inside the arc", {60, -200}, {60, 200}, {{60, y60}}},
        {"line misses the circle", {300, -200}, {300, 200}, {}},
        {"segment short of the arc", {60, 200}, {60, 300}, {}},
        {"both crossings, one outside the arc", {-50, 50}, {300, 50}, {{100 - std::sqrt(7500.0), 50}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::vector<Punto3D> cortes;
        ASSERT_EQ(c.intersectaRecta(EtRecta(k.a, k.b), cortes), static_cast<int>(k.cortes.size()));
        for (size_t i = 0; i < k.cortes.size(); ++i)
            esperaPunto(cortes[i], k.cortes[i].x, k.cortes[i].y, 1e-9);
        EXPECT_EQ(EtRecta(k.a, k.b).intersecta(c, cortes), static_cast<int>(k.cortes.size()));
    }
}

TEST(EtCurva, ContieneAnguloQueCruzaCero) {
    EtCurva c;
    const double a1 = 350.0 * M_PI / 180.0, a2 = 10.0 * M_PI / 180.0;
    c.setArco({0, 0}, 10.0, a1, a2);  // counter-clockwise through angle 0
    EXPECT_TRUE(c.contieneAngulo(100.0));
    EXPECT_FALSE(c.contieneAngulo(300.0));
    EXPECT_NEAR(c.getAngulo(), 20.0 * M_PI / 180.0, 1e-12);
    EXPECT_FALSE(c.esCircunferencia());
}

TEST(EtCurva, ContienePunto) {
    const EtCurva c = curva(0, 0, 0, 100, 50 * M_PI);  // quarter circle about (100, 0)
    double d = -1.0;
    const double r = std::sqrt(0.5) * 100;
    EXPECT_TRUE(c.contienePunto({100 - r, r}, 0.001, &d));
    EXPECT_NEAR(d, 25 * M_PI, 1e-9);
    EXPECT_TRUE(c.contienePunto({100 - r - 0.0009, r}, 0.001));
    EXPECT_FALSE(c.contienePunto({100 - r - 0.002, r}, 0.001));
    EXPECT_FALSE(c.contienePunto({100 - r, -r}, 0.001));  // on the circle, outside the arc
    EXPECT_TRUE(c.contienePunto(c.getPuntoFinal(), 0.001, &d));
    EXPECT_NEAR(d, 50 * M_PI, 1e-9);
    Punto3D pie;
    EXPECT_TRUE(c.proyecta({50, 50}, pie));
    esperaPunto(pie, 100 - r, r);
}

TEST(EtCurva, Paralela) {
    const EtCurva c = curva(0, 0, 0, 100, 100);
    struct Caso {
        double desplazamiento, radioEje;
    };
    for (const Caso& k : {Caso{2, 98}, Caso{-2, 102}}) {
        ElementoTrazado* p = c.creaParalela(k.desplazamiento);
        EXPECT_NEAR(static_cast<EtCurva*>(p)->getRadioEje(), k.radioEje, 1e-9);
        esperaPunto(p->getPuntoInicial(), k.desplazamiento, 0);
        esperaPunto(static_cast<EtCurva*>(p)->getCentro(), 100, 0);
        delete p;
    }
}

TEST(EtCurva, Vertice) {
    const EtCurva c = curva(0, 0, 0, 100, 50 * M_PI);
    VerticeEje v;
    c.getVertice(v, 1);
    EXPECT_EQ(v.tipo, 1);
    EXPECT_NEAR(v.radio, 100, 1e-12);
    EXPECT_NEAR(v.azimut, 0, 1e-12);
    c.getVertice(v, 0);
    // Travelled backwards from (100, 100) heading west, a right curve turns left.
    EXPECT_NEAR(v.X, 100, 1e-9);
    EXPECT_NEAR(v.Y, 100, 1e-9);
    EXPECT_NEAR(v.azimut, 300, 1e-9);
    EXPECT_DOUBLE_EQ(v.radio, -100);
    // And that vertex gives back the same arc.
    EtCurva atras(v);
    atras.invierte();
    EXPECT_TRUE(atras.esIgual(c));
}

TEST(EtCurva, VerticeDeLasTangentes) {
    Punto3D v;
    ASSERT_TRUE(curva(0, 0, 0, 100, 50 * M_PI).getVerticeTangentes(v));
    esperaPunto(v, 0, 100, 1e-9);
    ASSERT_TRUE(curva(0, 0, 0, -100, 25 * M_PI).getVerticeTangentes(v));
    esperaPunto(v, 0, 100 * std::tan(M_PI / 8), 1e-9);
    EXPECT_FALSE(curva(0, 0, 0, 100, 100 * M_PI).getVerticeTangentes(v));  // half a turn: parallel tangents
}

TEST(EtCurva, RecortaHasta) {
    // Right quarter circle about (100, 0) from (0, 0) to (100, 100); cut at 45 degrees.
    const double r = std::sqrt(0.5) * 100;
    const Punto3D p = {100 - r, r};
    {
        EtCurva c = curva(0, 0, 0, 100, 50 * M_PI);
        c.recortaHasta(p, 50.0);  // the arc's own direction at p: the part behind p stays
        esperaPunto(c.getPuntoInicial(), 0, 0);
        esperaPunto(c.getPuntoFinal(), p.x, p.y, 1e-9);
    }
    {
        EtCurva c = curva(0, 0, 0, 100, 50 * M_PI);
        c.recortaHasta(p, 250.0);  // back along the arc: the part ahead stays
        esperaPunto(c.getPuntoInicial(), p.x, p.y, 1e-9);
        esperaPunto(c.getPuntoFinal(), 100, 100, 1e-9);
    }
    {
        EtCurva c = curva(0, 0, 0, 100, 50 * M_PI);
        c.recortaHasta(p, 150.0);  // across the arc: nothing changes
        EXPECT_NEAR(c.getLongitud(), 50 * M_PI, 1e-9);
    }
}

TEST(EtCurva, CompruebaVecinos) {
    // 1 straight, 2 curve, 3 clothoid; the curve tested by index.
    struct Caso {
        std::vector<int> tipos;
        int indice;
        bool admite;
    };
    const Caso casos[] = {
        {{2, 1}, 0, true},         // first
        {{1, 2}, 1, true},         // last
        {{1, 2, 1}, 1, true},      // between straights
        {{1, 2, 3}, 1, false},     // a clothoid that ends the alignment
        {{1, 2, 3, 1}, 1, true},   // a clothoid with a straight beyond
        {{1, 2, 3, 3}, 1, false},  // a clothoid with a clothoid beyond
        {{1, 3, 2, 1}, 2, true},   // a clothoid behind with a straight beyond
        {{3, 2, 1}, 1, false},     // a clothoid behind that starts the alignment
        {{3, 3, 2, 1}, 2, false},  // a clothoid behind with a clothoid beyond
    };
    for (const Caso& k : casos) {
        Alineacion a;
        Constructor c(a, {0, 0}, 0);
        for (size_t j = 0; j < k.tipos.size(); ++j) {
            // Radii that let every neighbour meet: curves of 300 right,
            // clothoids from or to 300 right.
            if (k.tipos[j] == 1)
                c.recta(50);
            else if (k.tipos[j] == 2)
                c.curva(300, 50);
            else
                c.clotoide(j > 0 && k.tipos[j - 1] == 2 ? 300 : 0,
                           j + 1 < k.tipos.size() && k.tipos[j + 1] == 2 ? 300 : 0, 100);
        }
        EXPECT_EQ(a.getElementoTrazado(k.indice)->compruebaVecinos(), k.admite) << k.indice;
    }
}

TEST(EtCurva, ReglasDeVecinos) {
    const EtCurva c = curva(0, 0, 0, 300, 50);
    EtClotoide desde300, desdeMenos300, hasta300, hasta3002, infinita;
    desde300.setDatos({}, 0, 300, 0, 100);
    desdeMenos300.setDatos({}, 0, -300, 0, 100);
    hasta300.setDatos({}, 0, 0, 300, 100);
    hasta3002.setDatos({}, 0, 0, 300.002, 100);
    infinita.setDatos({}, 0, 0, 0, 100);
    EXPECT_TRUE(c.admiteSiguienteClotoide(desde300));
    EXPECT_FALSE(c.admiteSiguienteClotoide(desdeMenos300));
    EXPECT_TRUE(c.admiteSiguienteClotoide(infinita));
    EXPECT_TRUE(c.admiteAnteriorClotoide(hasta300));
    EXPECT_FALSE(c.admiteAnteriorClotoide(hasta3002));
    // Double dispatch: the curve asks the other element's rule about itself.
    EXPECT_TRUE(c.admiteSiguiente(desde300));
    EXPECT_FALSE(c.admiteSiguiente(desdeMenos300));
    EXPECT_TRUE(c.admiteAnterior(hasta300));
    EXPECT_FALSE(c.admiteAnterior(hasta3002));
    EXPECT_TRUE(c.admiteSiguiente(EtRecta({0, 0}, {1, 1})));
    EXPECT_TRUE(c.admiteAnterior(curva(5, 5, 30, -20, 10)));
}

TEST(EtCurva, CambiosDelArco) {
    struct Caso {
        const char* nombre;
        void (*aplica)(EtCurva&);
        Punto3D inicio, centro;
        double azimut, longitud;
    };
    // Right quarter circle about (100, 0) from (0, 0) heading north.
    const double cuarto = 50 * M_PI;
    const Caso casos[] = {
        {"setPuntoInicial moves the arc",
         [](EtCurva& c) {
             c.setPuntoInicial({10, 20});
         },
         {10, 20},
         {110, 20},
         0,
         cuarto},
        {"setAzimutInicial turns it about its start",
         [](EtCurva& c) { c.setAzimutInicial(100); },
         {0, 0},
         {0, -100},
         100,
         cuarto},
        {"setPuntoFinal ends it towards a point",
         [](EtCurva& c) {
             c.setPuntoFinal({100, 300});
         },
         {0, 0},
         {100, 0},
         0,
         cuarto},
        {"setPuntoFinal half way",
         [](EtCurva& c) {
             c.setPuntoFinal({0, 100});
         },
         {0, 0},
         {100, 0},
         0,
         cuarto / 2},
        {"setRadio keeps centre and angles", [](EtCurva& c) { c.setRadio(-50); }, {50, 0}, {100, 0}, 0, cuarto / 2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EtCurva c = curva(0, 0, 0, 100, cuarto);
        k.aplica(c);
        esperaPunto(c.getPuntoInicial(), k.inicio.x, k.inicio.y);
        esperaPunto(c.getCentro(), k.centro.x, k.centro.y);
        EXPECT_LT(trazado::difAzimut(c.getAzimutInicial(), k.azimut), 1e-9);
        EXPECT_NEAR(c.getLongitud(), k.longitud, 1e-9);
    }
    // Without a radius only the azimuth and the length are kept.
    EtCurva sinRadio;
    sinRadio.setAzimutInicial(50);
    EXPECT_DOUBLE_EQ(sinRadio.getAzimutInicial(), 50);
    sinRadio.setLongitud(12);
    EXPECT_DOUBLE_EQ(sinRadio.getLongitud(), 12);
    Punto3D p;
    EXPECT_TRUE(curva(0, 0, 0, 100, cuarto).getPuntoAzimut(350, p));
    esperaPunto(p, 100 - std::sqrt(0.5) * 100, std::sqrt(0.5) * 100);
    EXPECT_FALSE(curva(0, 0, 0, 100, cuarto).getPuntoAzimut(150, p));
}
