// The drag restriction of the vertex polygon, as a table of vertex,
// proposed station and result.

#include "editors/gradeline/nucleo/restriccion_rasante.h"

#include "editors/gradeline/nucleo/tests/rasante_prueba.h"

#include <gtest/gtest.h>

namespace {

TEST(RestriccionMovimientoRasante, EntreLasCurvasDeLosVecinos) {
    // Curves of T 30 at 100 and T 20 at 200: vertex 1 between 0 + 0 + 30 and
    // 200 - 20 - 30; vertex 2 between 100 + 30 + 20 and 300 - 0 - 20.
    RestriccionMovimientoRasante r;
    r.setRasante(pruebas::rasanteDe(
        {{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.2}, {200, 99, 1000, 20, 0.1}, {300, 98, 0, 0, 0}}));
    const struct {
        int vertice;
        double propuesto, resultado;
    } casos[] = {
        {1, 120.0, 120.0}, {1, 10.0, 30.0},   {1, 160.0, 150.0}, {1, 150.0, 150.0},  // upper bound reached
        {2, 140.0, 150.0}, {2, 290.0, 280.0}, {2, 210.0, 210.0},                     //
        {0, -50.0, -50.0}, {0, 500.0, 70.0},                                         // first: upper side only
        {3, 250.0, 250.0}, {3, 100.0, 220.0}, {3, 900.0, 900.0},                     // last: lower side only
        {7, 55.0, 55.0},   {-1, 55.0, 55.0},                                         // no such vertex
    };
    for (const auto& k : casos) {
        const Punto3D p = r.restringe(k.vertice, Punto3D(1, 2, 3), Punto3D(k.propuesto, 123.0, 7.0));
        EXPECT_EQ(p.x, k.resultado) << k.vertice << " " << k.propuesto;
        EXPECT_EQ(p.y, 123.0);
        EXPECT_EQ(p.z, 7.0);
    }
}

TEST(RestriccionMovimientoRasante, LimitesCruzadosGanaElSuperior) {
    // Vertex 1's neighbours leave no room: lower 0 + 10 + 40 = 50 and upper
    // 80 - 10 - 40 = 30. Whatever is proposed, the upper bound holds.
    RestriccionMovimientoRasante r;
    r.setRasante(pruebas::rasanteDe({{0, 0, 0, 10, 0}, {40, 1, 0, 40, 0}, {80, 0, 0, 10, 0}}));
    for (double x : {0.0, 40.0, 60.0, 100.0})
        EXPECT_EQ(r.restringe(1, Punto3D(), Punto3D(x, 0, 0)).x, 30.0) << x;
}

}  // namespace

#include "cad/contenedor.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "cad/restriccion.h"
#include "editors/gradeline/nucleo/dibujo_rasante.h"

namespace {

TEST(RestriccionMovimientoRasante, ArrastrarUnVerticeDelPoligonoInstalada) {
    // The vertex polygon as the profile draws it (elevations times 5), the
    // restriction installed as the editor does, then the figure's own move.
    const Rasante r = pruebas::rasanteDe(
        {{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.2}, {200, 99, 1000, 20, 0.1}, {300, 98, 0, 0, 0}});
    ContenedorFiguras c;
    DibujoRasante d(1.0, 5.0, true);
    d.dibujaRasante(r, c, true);
    auto* poligono = dynamic_cast<cad::Polilinea*>(c.buscaFiguraPorAtributo(kAtributoPoligonoRasante));
    ASSERT_NE(poligono, nullptr);
    ASSERT_NE(poligono->getModifica(), nullptr);
    auto* restriccion = new RestriccionMovimientoRasante();
    restriccion->setRasante(r);
    cad::instalaRestriccionMovimiento(restriccion);
    const uint32_t modoAnterior = modoRestriccion;

    // Free (16): past the next curve stops at 200 - 20 - 30; the
    // elevation goes where it was taken.
    modoRestriccion = 16;
    poligono->getModifica()->mueveVertice(1, Punto3D(190, 520, 0), true);
    EXPECT_EQ(poligono->getPunto(1).x, 150.0);
    EXPECT_EQ(poligono->getPunto(1).y, 520.0);
    // "P.K Fijo" (17): the station stays whatever is proposed.
    modoRestriccion = 17;
    poligono->getModifica()->mueveVertice(2, Punto3D(260, 480, 0), true);
    EXPECT_EQ(poligono->getPunto(2).x, 200.0);
    EXPECT_EQ(poligono->getPunto(2).y, 480.0);

    modoRestriccion = modoAnterior;
    cad::instalaRestriccionMovimiento(nullptr);
}

}  // namespace
