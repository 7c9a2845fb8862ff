// Segment, circle and arc.

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/segmento.h"
#include "contada.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cad;

// The box is flat: x and y run from 5 - 2 = 3 to 5 + 2 = 7, while z is 0 even though the centre
// lies at 7. The reference point does keep that 7.
TEST(Circulo, CajaEnElPlanoXY) {
    Circulo c({5, 5, 7}, 2);
    Punto3D min, max;
    c.calculaLimites(min, max);
    EXPECT_EQ(min, Punto3D(3, 3, 0));
    EXPECT_EQ(max, Punto3D(7, 7, 0));
    // The same whatever the window, even one far away.
    ASSERT_TRUE(c.calculaLimitesEnVentana({100, 100, 100}, {101, 101, 101}, min, max));
    EXPECT_EQ(min, Punto3D(3, 3, 0));
    EXPECT_EQ(max, Punto3D(7, 7, 0));
    EXPECT_EQ(c.getPuntoReferencia(), Punto3D(5, 5, 7));
}

// Three separate calls outside a lock give three notices, one each.
TEST(Circulo, SettersYTraslacionAvisan) {
    pruebas::Contada<Circulo> c;
    EXPECT_EQ(c.getTipo(), TIPO_CIRCULO);
    c.setCentro({1, 1, 1});
    c.setRadio(3);
    c.traslada({1, 0, 0});
    EXPECT_EQ(c.avisos, 3);
    EXPECT_EQ(c.getCentro(), Punto3D(2, 1, 1));
    EXPECT_EQ(c.getRadio(), 3);
}

// Each point gets the same offset, so start minus centre is still (3, 0, 0) and its length still
// matches the stored radius of 3. The reference point is the centre and moves with it.
TEST(Arco, TrasladarMueveLosTresPuntos) {
    // Moving only the centre would turn the arc into another arc: its drawn
    // radius is |start - centre|.
    Arco a;
    a.setInicio({3, 0, 0});
    a.setFin({0, 3, 0});
    a.setCentro({0, 0, 0});
    a.setRadio(3);
    a.traslada({1, 2, 3});
    EXPECT_EQ(a.getInicio(), Punto3D(4, 2, 3));
    EXPECT_EQ(a.getFin(), Punto3D(1, 5, 3));
    EXPECT_EQ(a.getCentro(), Punto3D(1, 2, 3));
    EXPECT_EQ(a.getRadio(), 3);
    EXPECT_EQ(a.getPuntoReferencia(), Punto3D(1, 2, 3));
}

// The stored radius does not shape the drawn arc, so changing it sends no notice; each of the
// three points does.
TEST(Arco, ElRadioNoAvisaYLosPuntosSi) {
    pruebas::Contada<Arco> a;
    a.setRadio(5);
    EXPECT_EQ(a.avisos, 0);
    a.setInicio({5, 0, 0});
    EXPECT_EQ(a.avisos, 1);
    a.setFin({0, 5, 0});
    a.setCentro({0, 0, 0});
    EXPECT_EQ(a.avisos, 3);
}

// With radius 1 the curve reaches one unit away from the diameter in y, yet the box has y from 0
// to 0, so it cannot be taken to enclose the drawing. Unlike the circle's box it keeps z, here 2.
// The window does not matter: a distant one still returns true with the same box.
TEST(Arco, CajaDeSusTresPuntos) {
    // A half circle over a diameter: the far side is not in the box.
    Arco a;
    a.setInicio({1, 0, 2});
    a.setFin({-1, 0, 2});
    a.setCentro({0, 0, 2});
    Punto3D min, max;
    a.calculaLimites(min, max);
    EXPECT_EQ(min, Punto3D(-1, 0, 2));
    EXPECT_EQ(max, Punto3D(1, 0, 2));
    ASSERT_TRUE(a.calculaLimitesEnVentana({5, 5, 5}, {6, 6, 6}, min, max));
    EXPECT_EQ(max, Punto3D(1, 0, 2));
}

// The box takes the smaller and larger value of each coordinate separately, so its corners need
// not be end points: (3, -1, 2) and (1, 5, 0) give the minimum (1, -1, 0). The two notices come
// from setPuntos and traslada; construction sends none.
TEST(Segmento, PuntoMedioCajaYTraslacion) {
    pruebas::Contada<Segmento> s({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(s.getTipo(), TIPO_SEGMENTO);
    EXPECT_EQ(s.getPuntoReferencia(), Punto3D(1, 2, 3));
    Punto3D min, max;
    s.setPuntos({3, -1, 2}, {1, 5, 0});
    s.calculaLimites(min, max);
    EXPECT_EQ(min, Punto3D(1, -1, 0));
    EXPECT_EQ(max, Punto3D(3, 5, 2));
    s.traslada({1, 1, 1});
    Punto3D a, b;
    s.getPuntos(a, b);
    EXPECT_EQ(a, Punto3D(4, 0, 3));
    EXPECT_EQ(b, Punto3D(2, 6, 1));
    EXPECT_EQ(s.avisos, 2);
    // The default segment has both points at the origin.
    Segmento().getPuntos(a, b);
    EXPECT_EQ(a, Punto3D(0, 0, 0));
    EXPECT_EQ(b, Punto3D(0, 0, 0));
}

// Undo of an edit exchanges the figure with the copy taken before it; the
// exchange must carry the geometry, or the undo restores nothing.
TEST(Intercambio, DeshacerUnaEdicionRestauraLaGeometria) {
    {
        // The exchange works both ways: the copy ends up holding the edited points, so exchanging
        // again would bring the edit back.
        Segmento s({0, 0, 0}, {1, 1, 1});
        std::unique_ptr<Figura> antes(s.clona());
        s.setPuntos({5, 5, 5}, {6, 6, 6});
        s.intercambia(*antes);
        Punto3D a, b;
        s.getPuntos(a, b);
        EXPECT_EQ(a, Punto3D(0, 0, 0));
        EXPECT_EQ(b, Punto3D(1, 1, 1));
        // The cast holds because clona returns a figure of the same class as its source.
        static_cast<Segmento&>(*antes).getPuntos(a, b);
        EXPECT_EQ(a, Punto3D(5, 5, 5));
    }
    {
        Circulo c({1, 1, 0}, 2);
        std::unique_ptr<Figura> antes(c.clona());
        c.traslada({4, 0, 0});
        c.setRadio(9);
        c.intercambia(*antes);
        EXPECT_EQ(c.getCentro(), Punto3D(1, 1, 0));
        EXPECT_EQ(c.getRadio(), 2);
    }
    {
        // The arc's radius is a field apart from its points, so it has to be exchanged too: 4 goes
        // to the copy and 2 comes back. The centre, not set here, starts at the origin and returns
        // there from (0, 3, 0).
        Arco a;
        a.setInicio({2, 0, 0});
        a.setRadio(2);
        std::unique_ptr<Figura> antes(a.clona());
        a.traslada({0, 3, 0});
        a.setRadio(4);
        a.intercambia(*antes);
        EXPECT_EQ(a.getInicio(), Punto3D(2, 0, 0));
        EXPECT_EQ(a.getCentro(), Punto3D(0, 0, 0));
        EXPECT_EQ(a.getRadio(), 2);
    }
}

// The values 1 to 10 are all different, so a field left out or copied into another one would show.
TEST(Copia, LasCopiasLlevanSuGeometria) {
    Arco a;
    a.setInicio({1, 2, 3});
    a.setFin({4, 5, 6});
    a.setCentro({7, 8, 9});
    a.setRadio(10);
    a.setAtributo(3);
    std::unique_ptr<Figura> copia(a.clona());
    const Arco& c = static_cast<const Arco&>(*copia);
    EXPECT_EQ(c.getInicio(), Punto3D(1, 2, 3));
    EXPECT_EQ(c.getFin(), Punto3D(4, 5, 6));
    EXPECT_EQ(c.getCentro(), Punto3D(7, 8, 9));
    EXPECT_EQ(c.getRadio(), 10);
    EXPECT_EQ(c.getAtributo(), 3);
    EXPECT_EQ(c.getTipo(), TIPO_ARCO);
}

}  // namespace
