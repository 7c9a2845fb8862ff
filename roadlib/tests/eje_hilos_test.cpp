// The axis's const queries asked from several threads at once, as the
// drawing asks them: on an axis that has not yet looked at its stations.

#include "roadlib/eje.h"

#include "platform/paralelo.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/tests/eje_prueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Every thread may be the first to ask whether the stations are in order
// (a copy of an axis does not know): the answers are those of asking one
// station after another, for stations in order and out of order.
TEST(EjeEnHilos, ConsultasDeUnEjeRecienCopiadoDesdeVariosHilos) {
    pruebas::RegistroDePrueba registro;
    Eje ordenado = pruebas::ejeSinuoso(5001);
    Eje desordenado = ordenado;
    desordenado[2500].PK -= 1000.0;  // a station behind the one before it
    for (const Eje* original : {&ordenado, &desordenado}) {
        const double pk0 = original->getPKInicial(), pkFin = original->getPKFinal();
        const size_t n = 8000;
        std::vector<double> estaciones(n);
        for (size_t i = 0; i < n; ++i)
            estaciones[i] = pk0 + (pkFin - pk0) * static_cast<double>(i) / static_cast<double>(n - 1);

        const Eje serie(*original);
        std::vector<PuntoEje> esperados(n);
        std::vector<char> hallados(n), vertices(n);
        for (size_t i = 0; i < n; ++i) {
            hallados[i] = serie.calculaPunto(estaciones[i], 2.5, esperados[i]);
            vertices[i] = serie.existeVertice(estaciones[i]);
        }

        const Eje fresco(*original);
        std::vector<PuntoEje> puntos(n);
        std::vector<char> halladosHilos(n), verticesHilos(n);
        plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
            for (size_t i = desde; i < hasta; ++i) {
                halladosHilos[i] = fresco.calculaPunto(estaciones[i], 2.5, puntos[i]);
                verticesHilos[i] = fresco.existeVertice(estaciones[i]);
            }
        });
        for (size_t i = 0; i < n; ++i) {
            ASSERT_EQ(halladosHilos[i], hallados[i]) << estaciones[i];
            ASSERT_EQ(verticesHilos[i], vertices[i]) << estaciones[i];
            if (hallados[i]) {
                ASSERT_EQ(std::memcmp(&puntos[i].punto, &esperados[i].punto, sizeof(Punto3D)), 0) << estaciones[i];
                ASSERT_EQ(puntos[i].azimut, esperados[i].azimut) << estaciones[i];
            }
        }
    }
}

}  // namespace
