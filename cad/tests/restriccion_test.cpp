// The vertex move restrictions: the worked cases of the toolbar's modes,
// checked against the lines they must keep the vertex on.

#include "cad/restriccion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets the process-wide word for the scope.
class Modo {
public:
    explicit Modo(uint32_t modo) : anterior_(modoRestriccion) { modoRestriccion = modo; }
    ~Modo() { modoRestriccion = anterior_; }

private:
    uint32_t anterior_;
};

void esperaPunto(const Punto3D& real, const Punto3D& esperado) {
    EXPECT_NEAR(real.x, esperado.x, 1e-12);
    EXPECT_NEAR(real.y, esperado.y, 1e-12);
    EXPECT_NEAR(real.z, esperado.z, 1e-12);
}

struct Fila {
    const char* caso;
    uint32_t modo;
    Punto3D anterior, siguiente, actual, propuesto, esperado;
};

TEST(Restriccion, ModosDeLaBarra) {
    const Punto3D a(0, 0), s(10, 10), actual(5, 2);
    const Fila filas[] = {
        {"sin restricción", 0, a, s, actual, {6, 9}, {6, 9}},
        {"sin restricción, fuera de los vecinos", 0, a, s, actual, {12, -3}, {12, -3}},
        {"P.K Fijo", 17, a, s, actual, {7, 8}, {5, 8}},
        {"Libre, más allá del siguiente", 16, a, s, actual, {12, 3}, {10, 3}},
        {"Libre, antes del anterior", 16, a, s, actual, {-4, 3}, {0, 3}},
        {"Cota Fija", 18, a, s, actual, {7, 8}, {7, 2}},
        // On the line through (0, 0) and (5, 2): y = 0.4 x.
        {"Pendiente izquierda fija", 272, a, s, actual, {6, 9}, {6, 2.4}},
        {"Pendiente izquierda fija, hacia atrás", 272, a, s, actual, {3, -7}, {3, 1.2}},
        // On the line through (5, 2) and (10, 10): y = 2 + 1.6 (x - 5).
        {"Pendiente derecha fija", 528, a, s, actual, {6, 9}, {6, 3.6}},
        {"Pendiente derecha fija, hacia atrás", 528, a, s, actual, {4, 9}, {4, 0.4}},
        // The neighbours' order does not matter: lo and hi are their extremes.
        {"Libre, vecinos al revés", 16, s, a, actual, {12, 3}, {10, 3}},
        // A descending grade, previous (0, 10), next (10, 0), vertex (5, 8):
        // the slopes are those of the real segments, not of the corners
        // (0, 0) and (10, 10) of the neighbours' box.
        {"Pendiente izquierda fija, rasante descendente", 272, {0, 10}, {10, 0}, {5, 8}, {6, 9}, {6, 7.6}},
        {"Pendiente derecha fija, rasante descendente", 528, {0, 10}, {10, 0}, {5, 8}, {6, 9}, {6, 6.4}},
        {"Pendiente izquierda fija, descendente, hacia atrás", 272, {0, 10}, {10, 0}, {5, 8}, {2, 0}, {2, 9.2}},
        // Keeping y between the neighbours.
        {"entre vecinos en y", 0x30, a, s, actual, {4, 15}, {4, 10}},
        // z is kept by bit 0x4.
        {"z fija", 0x4, {0, 0, 1}, {10, 10, 3}, {5, 2, 2}, {6, 9, 8}, {6, 9, 2}},
        // Without 0x10 the slope bits do nothing.
        {"pendiente sin 0x10", 0x100, a, s, actual, {6, 9}, {6, 9}},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        Modo modo(f.modo);
        esperaPunto(restringeVertice(f.actual, f.propuesto, f.anterior, f.siguiente), f.esperado);
    }
}

TEST(Restriccion, LosExtremosSoloConservanEjes) {
    struct FilaEjes {
        uint32_t modo;
        Punto3D esperado;
    } filas[] = {{0, {7, 8, 9}},   {0x1, {1, 8, 9}},  {0x2, {7, 2, 9}},  {0x4, {7, 8, 3}},
                 {0x7, {1, 2, 3}}, {0x10, {7, 8, 9}}, {0x310, {7, 8, 9}}};
    for (const FilaEjes& f : filas) {
        Modo modo(f.modo);
        esperaPunto(aplicaRestriccionEjes({1, 2, 3}, {7, 8, 9}), f.esperado);
    }
}

TEST(Restriccion, PendienteConElVecinoEnElMismoPuntoNoDaNaN) {
    // The slope to keep has no direction when the vertex sits on that
    // neighbour: the result is the clamped proposal, never a NaN.
    const Fila filas[] = {
        {"izquierda sobre el anterior", 272, {0, 0}, {10, 10}, {0, 0}, {3, 4}, {3, 4}},
        {"derecha sobre el siguiente", 528, {0, 0}, {10, 10}, {10, 10}, {6, 4}, {6, 4}},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        Modo modo(f.modo);
        const Punto3D r = restringeVertice(f.actual, f.propuesto, f.anterior, f.siguiente);
        ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
        esperaPunto(r, f.esperado);
    }
}

TEST(Restriccion, ElModoEmpiezaSinRestriccion) { EXPECT_EQ(modoRestriccion, 0u); }

}  // namespace
