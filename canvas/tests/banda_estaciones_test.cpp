// The station order of the profile creation tools: the search, the ordered
// insertion and the rubber band's vertices.

#include "canvas/banda_estaciones.h"

#include "cad/polilinea.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> xs(const cad::Polilinea& p) {
    std::vector<double> r;
    for (int i = 0; i < p.getNumPuntos(); ++i)
        r.push_back(p.getPunto(i).x);
    return r;
}

TEST(BandaEstaciones, ClicsEnCualquierOrdenQuedanOrdenadosPorEstacion) {
    cad::Polilinea p;
    EXPECT_EQ(buscaPorEstacion(p, 5.0), 0);
    EXPECT_EQ(insertaPorEstacion(p, Punto3D(200, 1)), 0);
    EXPECT_EQ(insertaPorEstacion(p, Punto3D(100, 2)), 0);
    EXPECT_EQ(insertaPorEstacion(p, Punto3D(150, 3)), 1);
    EXPECT_EQ(xs(p), (std::vector<double>{100, 150, 200}));
    // A point at an existing station goes before it.
    EXPECT_EQ(insertaPorEstacion(p, Punto3D(150, 9)), 1);
    EXPECT_EQ(p.getPunto(1).y, 9.0);
    const struct {
        double x;
        int indice;
    } casos[] = {{50, 0}, {100, 0}, {120, 1}, {150, 1}, {175, 3}, {200, 3}, {250, 4}};
    for (const auto& c : casos)
        EXPECT_EQ(buscaPorEstacion(p, c.x), c.indice) << c.x;
}

TEST(BandaEstaciones, LaBandaUneElCursorConSusVecinos) {
    cad::Polilinea p;
    EXPECT_TRUE(puntosBandaEstaciones(p, Punto3D(1, 1)).empty());
    p.anadeVertices({{100, 1, 0}, {150, 2, 0}, {200, 3, 0}});
    using V = std::vector<Punto3D>;
    const Punto3D antes(50, 5), entre(120, 5), despues(250, 5);
    // Before every vertex: the first vertex only.
    EXPECT_EQ(puntosBandaEstaciones(p, antes), (V{{100, 1, 0}, antes}));
    // Between two: both.
    EXPECT_EQ(puntosBandaEstaciones(p, entre), (V{{100, 1, 0}, entre, {150, 2, 0}}));
    // After the last: the last only.
    EXPECT_EQ(puntosBandaEstaciones(p, despues), (V{{200, 3, 0}, despues}));
}

}  // namespace
