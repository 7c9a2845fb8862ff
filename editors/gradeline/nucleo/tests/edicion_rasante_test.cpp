// What an edit of the profile's vertex polygon makes of the grade line:
// nothing when the polygon is the grade line, the moved vertices with Kv
// and F derived again only where the grades changed, or bare vertices for
// another count.

#include "cad/polilinea.h"
#include "editors/gradeline/nucleo/edicion_rasante.h"
#include "editors/gradeline/nucleo/tests/rasante_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

Rasante variante() {
    return pruebas::rasanteDe({{0.000, 642.350, 0, 0, 0},
                               {520.000, 654.150, 6500.000, 135.795, 1.418493},
                               {1180.000, 641.550, 4000.000, 76.575, 0.732960},
                               {1740.000, 652.300, 7000.000, 110.182, 0.867154},
                               {2016.777, 648.900, 0, 0, 0}});
}

cad::Polilinea poligonoDe(const Rasante& r, double escala) {
    cad::Polilinea p(r.getNumElementos());
    for (int i = 0; i < r.getNumElementos(); ++i)
        p.anadeVertice(Punto3D(r[i].pk, r[i].cota * escala, 0.0));
    return p;
}

TEST(EdicionRasante, ElPoligonoSinCambiosNoEsUnaEdicion) {
    const Rasante r = variante();
    cad::Polilinea p = poligonoDe(r, 5.0);
    EXPECT_TRUE(poligonoEsRasante(p, 5.0, r));
    p.setVertice(2, Punto3D(1180.0, 641.6 * 5.0, 0.0), 0.0);
    EXPECT_FALSE(poligonoEsRasante(p, 5.0, r));
    EXPECT_FALSE(poligonoEsRasante(poligonoDe(r, 1.0), 5.0, r));
}

TEST(EdicionRasante, SoloCambianKvYFlechaDondeCambianLasPendientes) {
    const Rasante antes = variante();
    // Kv 2000 with T rounded to the file's three decimals: deriving Kv
    // again from T would give another Kv; untouched vertices keep theirs.
    Rasante r = antes;
    cad::Polilinea p = poligonoDe(r, 5.0);
    p.setVertice(2, Punto3D(1300.0, 645.0 * 5.0, 0.0), 0.0);
    rasanteDesdePoligono(p, 5.0, r);
    ASSERT_EQ(r.getNumElementos(), 5);
    for (int i : {0, 4})
        EXPECT_EQ(std::memcmp(&r[i], &antes[i], sizeof(vrasante_t)), 0) << i;
    EXPECT_EQ(r[2].pk, 1300.0);
    EXPECT_EQ(r[2].cota, 645.0);
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(r[i].tangente, antes[i].tangente) << i;
        const double g1 = (r[i].cota - r[i - 1].cota) / (r[i].pk - r[i - 1].pk);
        const double g2 = (r[i + 1].cota - r[i].cota) / (r[i + 1].pk - r[i].pk);
        EXPECT_NEAR(r[i].kv, 2.0 * r[i].tangente / std::fabs(g2 - g1), 1e-9) << i;
    }

    // Moving the last vertex leaves the first three as they were.
    Rasante s = antes;
    cad::Polilinea q = poligonoDe(s, 5.0);
    q.setVertice(4, Punto3D(2100.0, 650.0 * 5.0, 0.0), 0.0);
    rasanteDesdePoligono(q, 5.0, s);
    for (int i : {0, 1, 2})
        EXPECT_EQ(std::memcmp(&s[i], &antes[i], sizeof(vrasante_t)), 0) << i;
}

TEST(EdicionRasante, OtroNumeroDePuntosDaVerticesDesnudos) {
    Rasante r = variante();
    cad::Polilinea p(3);
    p.anadeVertice(Punto3D(0, 500, 0));
    p.anadeVertice(Punto3D(100, 510, 0));
    p.anadeVertice(Punto3D(300, 490, 0));
    rasanteDesdePoligono(p, 5.0, r);
    ASSERT_EQ(r.getNumElementos(), 3);
    EXPECT_EQ(r[1].pk, 100.0);
    EXPECT_EQ(r[1].cota, 102.0);
    EXPECT_EQ(r[1].kv, 0.0);
    EXPECT_EQ(r[1].tangente, 0.0);
}

}  // namespace
