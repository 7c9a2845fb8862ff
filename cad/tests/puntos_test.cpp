// Point sets: shared storage, labels, the selected vertices, bounds; and line
// sets, which keep their lines in a point set.

#include "cad/lineas.h"
#include "cad/puntos.h"
#include "contada.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace {

using namespace cad;

Puntos cuatroPuntos() {
    Puntos p(4);
    const char* etiquetas[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        p.insertaPunto({static_cast<double>(i), 10.0 * i, 0});
        p.setEtiqueta(i, etiquetas[i]);
    }
    return p;
}

TEST(PuntosCompartidos, CuentaLasCopiasYSeparaAlCambiar) {
    PuntosCompartidos a(std::vector<Punto3D>{{1, 2, 3}});
    PuntosCompartidos b(a);
    PuntosCompartidos c;
    EXPECT_EQ(c.getCuenta(), 0);
    c = b;
    EXPECT_EQ(a.getCuenta(), 3);
    EXPECT_TRUE(a.comparteCon(c));
    pruebas::asignaASiMismo(c);
    EXPECT_EQ(a.getCuenta(), 3);
    b.escritura()[0].x = 99;
    EXPECT_FALSE(b.comparteCon(a));
    EXPECT_EQ(a.getCuenta(), 2);
    EXPECT_EQ(b.getCuenta(), 1);
    EXPECT_EQ(a.lectura()[0].x, 1);
    c.libera();
    EXPECT_EQ(a.getCuenta(), 1);
    EXPECT_TRUE(c.lectura().empty());
    // A handle assigned from one sharing its block keeps it alive. (GCC 12
    // warns of a use after free here on a path it cannot rule out, where the
    // assignment frees the shared block: it never does, as the test shows.)
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    PuntosCompartidos d(a);
    d = a;
    EXPECT_EQ(a.getCuenta(), 2);
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
}

TEST(CopiaDePuntos, ComparteHastaQueUnoCambia) {
    Puntos origen = cuatroPuntos();
    std::unique_ptr<Puntos> copia(static_cast<Puntos*>(origen.clona()));
    EXPECT_TRUE(copia->compartePuntosCon(origen));
    // Reading through a const reference keeps sharing.
    const Puntos& lectura = *copia;
    EXPECT_EQ(lectura.getPunto(2).y, 20);
    EXPECT_TRUE(copia->compartePuntosCon(origen));

    copia->insertaPunto({7, 7, 7});
    EXPECT_FALSE(copia->compartePuntosCon(origen));
    EXPECT_EQ(origen.getNumPuntos(), 4);
    EXPECT_EQ(copia->getNumPuntos(), 5);

    std::unique_ptr<Puntos> otra(static_cast<Puntos*>(origen.clona()));
    otra->getPunto(0).x = 123;  // the writable form unshares first
    EXPECT_EQ(origen.getPunto(0).x, 0);
    otra->traslada({1, 1, 1});
    EXPECT_EQ(origen.getPunto(1), Punto3D(1, 10, 0));
    EXPECT_EQ(otra->getPunto(1), Punto3D(2, 11, 1));

    // Changing the source after the copy leaves the copy alone too.
    std::unique_ptr<Puntos> tercera(static_cast<Puntos*>(origen.clona()));
    origen.borraPunto(0);
    EXPECT_EQ(tercera->getNumPuntos(), 4);
    EXPECT_EQ(tercera->getEtiqueta(0), "a");
}

TEST(Etiquetas, UnaPorPuntoQueSiguenASuPunto) {
    Puntos p = cuatroPuntos();
    EXPECT_TRUE(p.hayEtiquetas());
    p.borraPunto(1);
    ASSERT_EQ(p.getNumPuntos(), 3);
    EXPECT_EQ(p.getEtiqueta(0), "a");
    EXPECT_EQ(p.getEtiqueta(1), "c");
    p.insertaPunto({5, 5, 5});
    EXPECT_EQ(p.getEtiqueta(3), "");
    p.borraPuntos();
    EXPECT_EQ(p.getNumPuntos(), 0);
    EXPECT_TRUE(p.hayEtiquetas());  // deleting points keeps the flag

    Puntos desdeLista({{1, 1, 1}, {2, 2, 2}});
    EXPECT_FALSE(desdeLista.hayEtiquetas());
    EXPECT_EQ(desdeLista.getEtiqueta(1), "");
}

TEST(Seleccion, BorrarLosVerticesSeleccionados) {
    struct Fila {
        std::vector<int> seleccion;
        std::vector<std::string> quedan;
        bool vacia;
    };
    const Fila filas[] = {
        {{0, 2}, {"b", "d"}, false},
        {{2, 0}, {"b", "d"}, false},
        {{0, 1, 2, 3}, {}, true},
        {{}, {"a", "b", "c", "d"}, false},
    };
    for (const Fila& f : filas) {
        Puntos p = cuatroPuntos();
        p.setFlags(FIGURA_SELECCIONABLE);
        p.marca(FIGURA_SELECCIONADA);
        p.getSeleccion().insert(f.seleccion.begin(), f.seleccion.end());
        EXPECT_EQ(p.borraSeleccion(), f.vacia);
        ASSERT_EQ(p.getNumPuntos(), static_cast<int>(f.quedan.size()));
        for (size_t i = 0; i < f.quedan.size(); ++i)
            EXPECT_EQ(p.getEtiqueta(static_cast<int>(i)), f.quedan[i]);
        EXPECT_TRUE(p.getSeleccion().empty());
        EXPECT_EQ(p.getFlags() & FIGURA_SELECCIONADA, 0u);
    }
}

TEST(Seleccion, TrasladarLaSeleccionLaConserva) {
    pruebas::Contada<Puntos> p;
    p.insertaPunto({0, 0, 0});
    p.insertaPunto({1, 0, 0});
    p.insertaPunto({2, 0, 0});
    p.getSeleccion().insert({0, 2});
    p.avisos = 0;
    p.trasladaSeleccion({0, 5, 0});
    EXPECT_EQ(p.getPunto(0), Punto3D(0, 5, 0));
    EXPECT_EQ(p.getPunto(1), Punto3D(1, 0, 0));
    EXPECT_EQ(p.getPunto(2), Punto3D(2, 5, 0));
    EXPECT_EQ(p.getSeleccion().size(), 2u);
    EXPECT_EQ(p.avisos, 1);
}

TEST(Seleccion, IndicesQueYaNoExistenNoSeEscriben) {
    // Vertex 3 is selected, then points are deleted underneath it.
    Puntos p = cuatroPuntos();
    p.getSeleccion().insert(3);
    p.borraPunto(0);
    p.borraPunto(0);
    p.trasladaSeleccion({1, 1, 1});
    EXPECT_EQ(p.getPunto(1), Punto3D(3, 30, 0));
    EXPECT_FALSE(p.borraSeleccion());
    EXPECT_EQ(p.getNumPuntos(), 2);
}

TEST(Seleccion, DesmarcarElBitSeleccionadoVaciaLaSeleccion) {
    Puntos p = cuatroPuntos();
    p.getSeleccion().insert(1);
    p.desmarca(0x8);
    EXPECT_EQ(p.getSeleccion().size(), 1u);
    p.desmarca(FIGURA_SELECCIONADA);
    EXPECT_TRUE(p.getSeleccion().empty());
}

TEST(Limites, CajaMediaYVentana) {
    Puntos vacio;
    Punto3D min(1, 2, 3), max(4, 5, 6);
    vacio.calculaLimites(min, max);
    EXPECT_EQ(min, Punto3D(1, 2, 3));
    EXPECT_EQ(max, Punto3D(4, 5, 6));
    EXPECT_FALSE(vacio.calculaLimitesEnVentana({0, 0, 0}, {1, 1, 1}, min, max));
    EXPECT_EQ(vacio.getPuntoReferencia(), Punto3D(0, 0, 0));

    Puntos p({{1, 5, -1}, {3, -2, 4}, {-1, 0, 0}});
    p.calculaLimites(min, max);
    EXPECT_EQ(min, Punto3D(-1, -2, -1));
    EXPECT_EQ(max, Punto3D(3, 5, 4));
    EXPECT_EQ(p.getPuntoReferencia(), Punto3D(1, 1, 1));

    // Only the points inside the window, bounds included.
    ASSERT_TRUE(p.calculaLimitesEnVentana({-1, -2, -1}, {2, 5, 0}, min, max));
    EXPECT_EQ(min, Punto3D(-1, 0, -1));
    EXPECT_EQ(max, Punto3D(1, 5, 0));
    // None inside: still true, with the start values.
    ASSERT_TRUE(p.calculaLimitesEnVentana({10, 10, 10}, {11, 11, 11}, min, max));
    EXPECT_EQ(min, Punto3D(DBL_MAX, DBL_MAX, DBL_MAX));
    EXPECT_EQ(max, Punto3D(-DBL_MAX, -DBL_MAX, -DBL_MAX));
}

TEST(IntercambioDePuntos, IntercambiaPuntosEtiquetasYSeleccion) {
    pruebas::Contada<Puntos> a, b;
    a.insertaPunto({1, 1, 1});
    a.setEtiqueta(0, "uno");
    a.getSeleccion().insert(0);
    b.insertaPunto({2, 2, 2});
    b.insertaPunto({3, 3, 3});
    a.avisos = b.avisos = 0;
    a.intercambia(b);
    ASSERT_EQ(a.getNumPuntos(), 2);
    EXPECT_EQ(a.getPunto(1), Punto3D(3, 3, 3));
    EXPECT_EQ(a.getEtiqueta(0), "");
    EXPECT_TRUE(a.getSeleccion().empty());
    EXPECT_FALSE(a.hayEtiquetas());
    ASSERT_EQ(b.getNumPuntos(), 1);
    EXPECT_EQ(b.getEtiqueta(0), "uno");
    EXPECT_EQ(b.getSeleccion().count(0), 1u);
    EXPECT_TRUE(b.hayEtiquetas());
    EXPECT_EQ(a.avisos, 1);
    EXPECT_EQ(b.avisos, 1);
    EXPECT_NE(a.getFlags() & FIGURA_MODIFICADA, 0u);
    EXPECT_NE(b.getFlags() & FIGURA_MODIFICADA, 0u);
}

TEST(Lineas, PuntosPorParejas) {
    Lineas l(8);
    EXPECT_EQ(l.getTipo(), TIPO_LINEAS);
    l.insertaLinea({0, 0, 0}, {1, 0, 0});
    l.insertaLinea({2, 2, 0}, {3, 3, 0});
    l.insertaPunto({9, 9, 9});  // belongs to no line
    EXPECT_EQ(l.getNumPuntos(), 5);
    EXPECT_EQ(l.getNumLineas(), 2);
    Punto3D a, b;
    l.getLinea(1, a, b);
    EXPECT_EQ(a, Punto3D(2, 2, 0));
    EXPECT_EQ(b, Punto3D(3, 3, 0));
    std::unique_ptr<Figura> copia(l.clona());
    ASSERT_EQ(pruebas::claseDe(*copia), typeid(Lineas));
    EXPECT_EQ(static_cast<Lineas&>(*copia).getNumLineas(), 2);
}

TEST(Lineas, MuchasDeUnaVezConUnSoloAviso) {
    pruebas::Contada<Lineas> l;
    l.insertaLinea({0, 0, 0}, {1, 0, 0});
    l.avisos = 0;
    // An odd last end belongs to no line and is left out.
    l.insertaLineas({{2, 0, 0}, {2, 5, 0}, {3, 0, 0}, {3, 7, 0}, {9, 9, 9}});
    EXPECT_EQ(l.avisos, 1);
    ASSERT_EQ(l.getNumPuntos(), 6);
    ASSERT_EQ(l.getNumLineas(), 3);
    Punto3D a, b;
    l.getLinea(2, a, b);
    EXPECT_EQ(a, Punto3D(3, 0, 0));
    EXPECT_EQ(b, Punto3D(3, 7, 0));
    EXPECT_EQ(l.getEtiqueta(5), "");
    // Nothing to add: no notice.
    l.insertaLineas({});
    l.insertaLineas({{1, 1, 1}});
    EXPECT_EQ(l.avisos, 1);
    EXPECT_EQ(l.getNumPuntos(), 6);
}

}  // namespace
