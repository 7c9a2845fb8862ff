// The curvature band under the cant diagram, checked against numbers worked
// by hand from the axis files.

#include "editors/superelevation/nucleo/diagrama_curvatura.h"

#include "cad/capa.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "models/peralte.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rows of (type, parameter, radius, length) one after another from station 0.
Eje ejeDe(std::initializer_list<std::array<double, 4>> filas) {
    Eje e;
    double pk = 0.0;
    for (const auto& f : filas) {
        VerticeEje v;
        v.PK = pk;
        v.tipo = static_cast<int32_t>(f[0]);
        v.parametro = f[1];
        v.radio = f[2];
        v.longitud = f[3];
        pk += f[3];
        e.anade(v);
    }
    return e;
}

DiagramaCurvatura diagrama() {
    return DiagramaCurvatura(ColorRGBA(0, 255, 0), ColorRGBA(255, 255, 0), ColorRGBA(255, 0, 0));
}

std::vector<cad::Segmento*> segmentos(const ContenedorFiguras& c) {
    std::vector<cad::Segmento*> r;
    for (cad::Figura* f : c.getCapa("Curvatura")->getFiguras())
        if (auto* s = dynamic_cast<cad::Segmento*>(f))
            r.push_back(s);
    return r;
}

TEST(DiagramaCurvatura, RadiosDeUnEjeHechoAMano) {
    // Straight, curve R 200, straight, curve R -500, end.
    const Eje e = ejeDe({{0, 0, 0, 100}, {1, 0, 200, 50}, {0, 0, 0, 100}, {1, 0, -500, 50}, {0, 0, 0, 0}});
    DiagramaCurvatura d = diagrama();
    ContenedorFiguras c;
    d.dibuja(e, &c);
    EXPECT_EQ(d.radioMinimo, 200.0);
    EXPECT_EQ(d.radioMaximo, 500.0);
    const auto s = segmentos(c);
    ASSERT_EQ(s.size(), 6u);  // five elements and the centre line
    const double y[5] = {175.0, 190.0, 175.0, 169.0, 175.0};
    for (int i = 0; i < 5; ++i) {
        Punto3D a, b;
        s[i]->getPuntos(a, b);
        EXPECT_DOUBLE_EQ(a.y, y[i]) << i;
        EXPECT_DOUBLE_EQ(b.y, y[i]) << i;
        EXPECT_EQ(a.x, e[i].PK);
        EXPECT_EQ(b.x, e[i].PK + e[i].longitud);
    }
    EXPECT_EQ(s[1]->getColor(), ColorRGBA(255, 255, 0));
    EXPECT_EQ(s[0]->getColor(), ColorRGBA(0, 255, 0));
    Punto3D a, b;
    s[5]->getPuntos(a, b);
    EXPECT_EQ(a.x, 300.0);
    EXPECT_EQ(b.x, 0.0);
    EXPECT_EQ(a.y, 175.0);

    std::unique_ptr<cad::Texto> t(d.texto(e[1], e[0]));
    EXPECT_EQ(t->getTexto(), "R=200.000\nL=50.000");
    EXPECT_EQ(t->getModo(), cad::Texto::MODO_PANTALLA);
    EXPECT_EQ(t->getAlturaPixels(), 12);
    EXPECT_DOUBLE_EQ(t->getPuntoReferencia().x, 125.0);
    EXPECT_DOUBLE_EQ(t->getPuntoReferencia().y, 190.0);
}

// Each element's label grows away from its segment and from the centre
// line, whatever the zoom: no line of the band crosses it.
TEST(DiagramaCurvatura, LasEtiquetasQuedanFueraDeLaBanda) {
    // Straight, clothoid into R 200, curve, clothoid out, straight, the same
    // to the left with R -500, and a reverse clothoid from R 200 to R -500.
    const Eje e = ejeDe({{0, 0, 0, 100},
                         {2, 100, 200, 50},
                         {1, 0, 200, 80},
                         {2, 100, 0, 50},
                         {0, 0, 0, 100},
                         {2, 150, -500, 45},
                         {1, 0, -500, 120},
                         {2, 150, 0, 45},
                         {1, 0, 200, 60},
                         {2, 120, -500, 70},
                         {1, 0, -500, 60},
                         {0, 0, 0, 0}});
    DiagramaCurvatura d = diagrama();
    ContenedorFiguras c;
    d.dibuja(e, &c);
    const auto s = segmentos(c);
    ASSERT_EQ(s.size(), static_cast<size_t>(e.getNumElementos()) + 1);
    int debajo = 0;
    for (int i = 0; i + 1 < e.getNumElementos(); ++i) {
        std::unique_ptr<cad::Texto> t(d.texto(e[i], i > 0 ? e[i - 1] : VerticeEje()));
        Punto3D a, b;
        s[static_cast<size_t>(i)]->getPuntos(a, b);
        const double y = t->getPuntoReferencia().y;
        EXPECT_DOUBLE_EQ(t->getPuntoReferencia().x, e[i].PK + e[i].longitud * 0.5) << i;
        if (t->getAlineacionVertical() == 0) {  // lower edge on the point: the text goes up
            EXPECT_GE(y, std::max(a.y, b.y)) << i;
            EXPECT_GE(y, d.centro()) << i;
        } else {
            ASSERT_EQ(t->getAlineacionVertical(), 2) << i;  // upper edge on the point: it goes down
            EXPECT_LE(y, std::min(a.y, b.y)) << i;
            EXPECT_LE(y, d.centro()) << i;
            ++debajo;
        }
    }
    EXPECT_EQ(debajo, 5) << "the left-hand elements are labelled under the band";
}

TEST(DiagramaCurvatura, LaVarianteDeEjemploYSusPeraltes) {
    Eje e;
    ASSERT_GT(e.lee(QUORVEL_EJEMPLOS "/variante.eje"), 0);
    ejes::Peralte p;
    ASSERT_TRUE(p.lee(QUORVEL_EJEMPLOS "/variante.per"));
    DiagramaCurvatura d = diagrama();
    ContenedorFiguras c;
    d.dibuja(e, &c);
    // The exit spirals end at radius 0: the smallest |R| is 0.
    EXPECT_EQ(d.radioMinimo, 0.0);
    EXPECT_EQ(d.radioMaximo, 700.0);
    const auto s = segmentos(c);
    ASSERT_EQ(static_cast<int>(s.size()), e.getNumElementos() + 1);
    std::vector<std::array<double, 3>> curvas;  // start, end, y
    for (int i = 0; i < e.getNumElementos(); ++i) {
        Punto3D a, b;
        s[i]->getPuntos(a, b);
        EXPECT_NEAR(a.x, e[i].PK, 1e-9);
        if (i + 1 < e.getNumElementos()) {
            EXPECT_NEAR(b.x, e[i + 1].PK, 1e-6) << "element " << i << " ends at the next vertex";
        }
        if (e[i].tipo == 1) {
            EXPECT_DOUBLE_EQ(a.y, b.y);
            curvas.push_back({a.x, b.x, a.y});
        }
    }
    ASSERT_EQ(curvas.size(), 2u);
    EXPECT_NEAR(curvas[0][2], 190.556, 0.0005);
    EXPECT_NEAR(curvas[1][2], 165.000, 1e-9);
    // The full-cant rows span exactly the two curves.
    std::vector<std::array<double, 2>> plenos;
    for (int i = 0; i < p.getNumEntradas(); ++i) {
        double pk, izq, der;
        p.getFila(i, pk, izq, der);
        if ((izq == 7.0 && der == -7.0) || (izq == -6.0 && der == 6.0))
            plenos.push_back({pk, izq});
    }
    ASSERT_EQ(plenos.size(), 4u);
    EXPECT_NEAR(plenos[0][0], curvas[0][0], 0.0005);
    EXPECT_NEAR(plenos[1][0], curvas[0][1], 0.0005);
    EXPECT_NEAR(plenos[2][0], curvas[1][0], 0.0005);
    EXPECT_NEAR(plenos[3][0], curvas[1][1], 0.0005);
    EXPECT_EQ(plenos[0][1], 7.0);   // right-hand curve, cant to the right
    EXPECT_EQ(plenos[2][1], -6.0);  // left-hand curve

    // Along a clothoid the band runs from the previous radius at its start
    // to its own at its end: the entry spiral rises, the exit spiral falls.
    const VerticeEje& entrada = e[1];
    const VerticeEje& salida = e[3];
    const double h450 = curvas[0][2];
    EXPECT_NEAR(d.yEnPK(entrada.PK + 0.001, e), 175.0, 0.001);
    EXPECT_NEAR(d.yEnPK(entrada.PK + entrada.longitud * 0.5, e), (175.0 + h450) * 0.5, 1e-6);
    EXPECT_NEAR(d.yEnPK(entrada.PK + entrada.longitud - 0.001, e), h450, 0.001);
    EXPECT_NEAR(d.yEnPK(salida.PK + 0.001, e), h450, 0.001);
    EXPECT_NEAR(d.yEnPK(salida.PK + salida.longitud - 0.001, e), 175.0, 0.001);
    EXPECT_NEAR(d.yEnPK(e[2].PK + 10.0, e), h450, 1e-9);
    EXPECT_EQ(d.yEnPK(10.0, e), 175.0);
}

TEST(DiagramaCurvatura, CurvaturaMedida) {
    const Eje e = ejeDe({{0, 0, 0, 100}, {1, 0, 200, 50}, {0, 0, 0, 100}, {1, 0, -500, 50}, {0, 0, 0, 0}});
    const struct {
        std::vector<Punto3D> puntos;  // (x, y, station)
        std::vector<double> y;
    } casos[] = {
        {{{0, 0, 10}, {5, 1, 20}, {10, 0, 30}}, {175.0, 175.1, 175.0}},
        {{{0, 0, 10}, {5, -1, 20}, {10, 0, 30}}, {175.0, 174.9, 175.0}},
        {{{0, 0, 10}, {5, 0, 20}, {10, 0, 30}}, {175.0, 175.0, 175.0}},  // collinear
        {{{3, 4, 110}}, {190.0}},                                        // one point, on the curve
        {{}, {}},
    };
    for (const auto& c : casos) {
        DiagramaCurvatura d = diagrama();
        ContenedorFiguras cont;
        d.dibujaPuntos(c.puntos, e, &cont);
        const auto& figuras = cont.getCapa("Curvatura")->getFiguras();
        ASSERT_EQ(figuras.size(), 1u);
        auto* linea = dynamic_cast<cad::Polilinea*>(figuras[0]);
        ASSERT_TRUE(linea);
        ASSERT_EQ(linea->getNumPuntos(), static_cast<int>(c.y.size()));
        for (size_t i = 0; i < c.y.size(); ++i) {
            Punto3D v;
            double b;
            linea->getVertice(static_cast<int>(i), v, b);
            EXPECT_EQ(v.x, c.puntos[i].z);
            EXPECT_NEAR(v.y, c.y[i], 1e-12) << i;
        }
    }
}

TEST(DiagramaCurvatura, CasosLimite) {
    DiagramaCurvatura d = diagrama();
    ContenedorFiguras c;
    const int capas = c.getNumCapas();
    d.dibuja(ejeDe({{0, 0, 0, 0}}), &c);
    EXPECT_EQ(c.getNumCapas(), capas);  // fewer than 2 vertices: nothing
    // Curves all of one |R|: every ordinate is 0.
    const Eje igual = ejeDe({{0, 0, 0, 100}, {1, 0, 300, 50}, {1, 0, -300, 50}, {0, 0, 0, 0}});
    d.dibuja(igual, &c);
    for (cad::Segmento* s : segmentos(c)) {
        Punto3D a, b;
        s->getPuntos(a, b);
        EXPECT_EQ(a.y, 175.0);
        EXPECT_EQ(b.y, 175.0);
    }
    EXPECT_EQ(d.ordenada(0.0), 0.0);
}

}  // namespace
