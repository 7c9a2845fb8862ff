// What the analysis tool tells of the cursor: station, offset, azimuth and,
// on curves and clothoids, radius and parameter.

#include "editors/axis/nucleo/analisis_eje.h"

#include "editors/axis/nucleo/entrada_eje.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// East from (0, 0): straight 100, clothoid A 100 to R 200 (L 50), curve R 200
// of 60, straight to the end.
Eje ejeAnalisis() {
    Eje e;
    auto anade = [&](int tipo, double a, double r, double l) {
        VerticeEje v;
        v.tipo = tipo;
        v.parametro = a;
        v.radio = r;
        v.longitud = l;
        e.anade(v);
    };
    anade(0, 0, 0, 100);
    anade(2, 100, 200, 50);
    anade(1, 0, 200, 60);
    anade(0, 0, 0, 0);
    // Start azimuths that follow the turns (clothoid L^2/2A^2, curve L/R
    // radians), so no vertex has a kink; the points follow from the elements.
    const double gon = 200.0 / M_PI;
    e[0].azimut = 100;
    e[1].azimut = 100;
    e[2].azimut = 100 + 50.0 * 50.0 / (2 * 100.0 * 100.0) * gon;
    e[3].azimut = e[2].azimut + 60.0 / 200.0 * gon;
    EntradaEje::modificaVertice(&e, 0, &e[0]);
    return e;
}

TEST(AnalisisEje, MensajesPorTipoDeElemento) {
    const Eje eje = ejeAnalisis();
    AnalisisEje a(&eje);
    // Left of the direction of travel (east) is a negative offset.
    ASSERT_TRUE(a.proyectaPunto({50, 3, 0}));
    EXPECT_EQ(a.getMensaje().substr(0, 10), "P.K.=0+050");
    EXPECT_NE(a.getMensaje().find(" Desp=-3.000 Azimut=100.000"), std::string::npos) << a.getMensaje();
    EXPECT_NEAR(a.getPie().x, 50.0, 1e-9);
    EXPECT_EQ(a.getTipo(), 0);

    ASSERT_TRUE(a.proyectaPunto({50, -2, 0}));
    EXPECT_NE(a.getMensaje().find(" Desp=2.000 Azimut=100.000"), std::string::npos) << a.getMensaje();
    EXPECT_NEAR(a.getPuntoAnterior().y, 3.0, 0);

    // On the clothoid: the radius there (A^2/l from its start) and A.
    double x = 0, y = 0;
    Punto3D p;
    double az = 0;
    ASSERT_TRUE(eje.getPuntoEnPK(125.0, 0.0, p, az));
    ASSERT_TRUE(a.proyectaPunto(p));
    EXPECT_NEAR(a.getPK(), 125.0, 0.01);
    EXPECT_EQ(a.getTipo(), 2);
    EXPECT_NEAR(a.getRadio(), 100.0 * 100.0 / 25.0, 2.0);
    EXPECT_NE(a.getMensaje().find(" Parámetro=100.000"), std::string::npos) << a.getMensaje();
    EXPECT_NE(a.getMensaje().find(" Radio="), std::string::npos);

    ASSERT_TRUE(eje.getPuntoEnPK(180.0, 0.0, p, az));
    ASSERT_TRUE(a.proyectaPunto(p));
    EXPECT_EQ(a.getTipo(), 1);
    EXPECT_NE(a.getMensaje().find(" Radio=200.000"), std::string::npos) << a.getMensaje();
    EXPECT_EQ(a.getMensaje().find("Parámetro"), std::string::npos);
    (void)x;
    (void)y;
}

TEST(AnalisisEje, FueraDelEjeNoProyecta) {
    // One straight of 100 east: a point beyond its end meets no element and
    // no joint.
    Eje eje;
    VerticeEje v;
    v.azimut = 100;
    v.longitud = 100;
    eje.anade(v);
    VerticeEje fin;
    fin.PK = 100;
    fin.X = 100;
    fin.azimut = 100;
    eje.anade(fin);
    AnalisisEje a(&eje);
    EXPECT_FALSE(a.proyectaPunto({150, 0, 0}));
    EXPECT_FALSE(a.getProyecta());
    EXPECT_EQ(a.getMensaje(), "El punto no proyecta en el eje");
    AnalisisEje vacio(nullptr);
    EXPECT_FALSE(vacio.proyectaPunto({0, 0, 0}));
    EXPECT_EQ(vacio.getMensaje(), "El punto no proyecta en el eje");
}

TEST(AnalisisEje, LaCopiaNoDependeDelOriginal) {
    auto* eje = new Eje(ejeAnalisis());
    auto* a = new AnalisisEje(eje);
    delete eje;  // the tool keeps its own snapshot
    AnalisisEje copia(*a);
    delete a;
    ASSERT_TRUE(copia.proyectaPunto({50, 3, 0}));
    EXPECT_NEAR(copia.getPK(), 50.0, 1e-6);
    EXPECT_NEAR(copia.getDesplazamiento(), -3.0, 1e-6);
}

}  // namespace
