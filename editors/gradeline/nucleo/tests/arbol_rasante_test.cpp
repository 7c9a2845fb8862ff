// The icon kinds of the vertex tree, on a grade line whose grades are known.

#include "editors/gradeline/nucleo/arbol_rasante.h"

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

namespace {

// The vertex icon depends on two grades: -0.02 then 0.01 gives ICONO_VALLE, 0.02 then -0.01 gives
// ICONO_CIMA, and a zero grade after 0.02 stays ICONO_LLANO. The grade icon is expected to follow
// the sign of g alone.
TEST(ArbolRasante, IconosDePendienteYDeVertice) {
    const struct {
        double g, anterior;
        int vertice, pendiente;
    } casos[] = {
        {0.0, 0.02, ICONO_LLANO, ICONO_LLANO},     {0.01, 0.0, ICONO_SUBIDA, ICONO_SUBIDA},
        {0.01, 0.02, ICONO_SUBIDA, ICONO_SUBIDA},  {-0.01, 0.0, ICONO_BAJADA, ICONO_BAJADA},
        {-0.01, -0.5, ICONO_BAJADA, ICONO_BAJADA}, {0.01, -0.02, ICONO_VALLE, ICONO_SUBIDA},
        {-0.01, 0.02, ICONO_CIMA, ICONO_BAJADA},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(iconoVertice(c.g, c.anterior), c.vertice) << c.g << " after " << c.anterior;
        EXPECT_EQ(iconoPendiente(c.g), c.pendiente) << c.g;
    }
}

TEST(ArbolRasante, LaPendienteEnCadaVertice) {
    pruebas::RegistroDePrueba registro;
    // Grades +1 %, 0, -2 %, +1 %, -1 %; vertex 4 has a curve of T 20 (Kv 2000).
    const double filas[][4] = {{0, 100, 0, 0},  {100, 101, 0, 0},     {200, 101, 0, 0},
                               {300, 99, 0, 0}, {400, 100, 2000, 20}, {500, 99, 0, 0}};
    Rasante r;
    for (const auto& f : filas) {
        vrasante_t v{};
        v.pk = f[0];
        v.cota = f[1];
        v.kv = f[2];
        v.tangente = f[3];
        r.anade(v);
    }
    r.TipoAcuerdo = Rasante::PARABOLICO;
    // Vertices 1, 2, 3 and 5 expect the grade arriving from the vertex before, such as (99 - 101)
    // / 100 = -0.02 at vertex 3. Vertex 0 has none before it and expects the one leaving it.
    const double esperadas[] = {0.01, 0.01, 0.0, -0.02, 0.0, -0.01};
    const int iconos[] = {ICONO_SUBIDA, ICONO_SUBIDA, ICONO_LLANO, ICONO_BAJADA, ICONO_LLANO, ICONO_BAJADA};
    double anterior = 0.0;
    for (int i = 0; i < 6; ++i) {
        const double g = pendienteVertice(r, i);
        // At vertex 4 the parabola's slope at its vertex: the mean of +1 % and -1 %.
        EXPECT_NEAR(g, esperadas[i], 1e-12) << i;
        EXPECT_EQ(iconoVertice(g, anterior), iconos[i]) << i;
        // Vertex 5 is therefore compared with the 0 of vertex 4's parabola, not with the +1 %
        // before it, and gets ICONO_BAJADA instead of ICONO_CIMA.
        anterior = g;
    }
    EXPECT_EQ(pendienteVertice(r, 6), 0.0);
    EXPECT_EQ(pendienteVertice(r, -1), 0.0);
}

}  // namespace
