// Point sets: shared storage, labels, the selected vertices, bounds; and line
// sets, which keep their lines in a point set.

#include "cad/lineas.h"
#include "cad/polilinea.h"
#include "cad/puntos.h"
#include "cad/registro.h"
#include "contada.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <utility>

namespace {

using namespace cad;

// The fixture puts point i at (i, 10i, 0) with its own letter, so either a coordinate or a label
// tells which original point sits at an index after deletions: y = 20 and "c" both mean the third.
Puntos cuatroPuntos() {
    Puntos p(4);
    const char* etiquetas[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        p.insertaPunto({static_cast<double>(i), 10.0 * i, 0});
        p.setEtiqueta(i, etiquetas[i]);
    }
    return p;
}

// The count is followed through each step: a alone holds 1, the copy b makes 2, and assigning b to
// c makes 3. Every handle on one block reports the same number.
TEST(PuntosCompartidos, CuentaLasCopiasYSeparaAlCambiar) {
    PuntosCompartidos a(std::vector<Punto3D>{{1, 2, 3}});
    PuntosCompartidos b(a);
    PuntosCompartidos c;
    // A default handle holds no block at all, so its count is 0 and not 1.
    EXPECT_EQ(c.getCuenta(), 0);
    c = b;
    EXPECT_EQ(a.getCuenta(), 3);
    EXPECT_TRUE(a.comparteCon(c));
    // Assigning a handle to itself must neither drop its share nor add one, so the count stays at
    // 3.
    pruebas::asignaASiMismo(c);
    EXPECT_EQ(a.getCuenta(), 3);
    // Asking for the writable list gives b a block of its own before the write. The old block goes
    // from 3 holders to 2 (a and c), b's new one has 1, and a still reads x = 1.
    b.escritura()[0].x = 99;
    EXPECT_FALSE(b.comparteCon(a));
    EXPECT_EQ(a.getCuenta(), 2);
    EXPECT_EQ(b.getCuenta(), 1);
    EXPECT_EQ(a.lectura()[0].x, 1);
    // Giving up c's share leaves a as the only holder. The released handle can still be read and
    // gives an empty list.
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

    // An insertion changes the list, so the copy must separate first: it ends with five points
    // while the source keeps four.
    copia->insertaPunto({7, 7, 7});
    EXPECT_FALSE(copia->compartePuntosCon(origen));
    EXPECT_EQ(origen.getNumPuntos(), 4);
    EXPECT_EQ(copia->getNumPuntos(), 5);

    std::unique_ptr<Puntos> otra(static_cast<Puntos*>(origen.clona()));
    otra->getPunto(0).x = 123;  // the writable form unshares first
    EXPECT_EQ(origen.getPunto(0).x, 0);
    // The translation touches only the separated block: point 1 goes from (1, 10, 0) to (2, 11, 1)
    // in the copy and stays put in the source.
    otra->traslada({1, 1, 1});
    EXPECT_EQ(origen.getPunto(1), Punto3D(1, 10, 0));
    EXPECT_EQ(otra->getPunto(1), Punto3D(2, 11, 1));

    // Changing the source after the copy leaves the copy alone too.
    std::unique_ptr<Puntos> tercera(static_cast<Puntos*>(origen.clona()));
    // The change is now made on the source's side. The copy must keep all four points and also the
    // label "a" of the deleted one, so labels are separated as well as points.
    origen.borraPunto(0);
    EXPECT_EQ(tercera->getNumPuntos(), 4);
    EXPECT_EQ(tercera->getEtiqueta(0), "a");
}

TEST(Etiquetas, UnaPorPuntoQueSiguenASuPunto) {
    Puntos p = cuatroPuntos();
    EXPECT_TRUE(p.hayEtiquetas());
    // Removing "b" moves "c" down to index 1. Labels and points must shift together, or each later
    // label would name its neighbour.
    p.borraPunto(1);
    ASSERT_EQ(p.getNumPuntos(), 3);
    EXPECT_EQ(p.getEtiqueta(0), "a");
    EXPECT_EQ(p.getEtiqueta(1), "c");
    p.insertaPunto({5, 5, 5});
    EXPECT_EQ(p.getEtiqueta(3), "");
    p.borraPuntos();
    EXPECT_EQ(p.getNumPuntos(), 0);
    EXPECT_TRUE(p.hayEtiquetas());  // deleting points keeps the flag

    // A set built from a list of points has the label flag off, yet asking for a label is still
    // allowed and gives an empty text.
    Puntos desdeLista({{1, 1, 1}, {2, 2, 2}});
    EXPECT_FALSE(desdeLista.hayEtiquetas());
    EXPECT_EQ(desdeLista.getEtiqueta(1), "");
}

TEST(Seleccion, BorrarLosVerticesSeleccionados) {
    // The selected indices refer to the numbering before any deletion. Taking out 0 and then 2 one
    // after the other would shift the list to b, c, d and wrongly remove "d", leaving b and c. The
    // expected rest is b and d, whatever order the indices were selected in.
    struct Fila {
        std::vector<int> seleccion;
        std::vector<std::string> quedan;
        // The value borraSeleccion must return: true when no point is left afterwards. With
        // nothing selected it is false, as the four points remain.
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
        // The selected bit is set by hand in every row, so the check at the end shows that
        // borraSeleccion clears it even when the selection was empty.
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
    // The counter is reset so that notices from the insertions do not mix with the one under test:
    // moving two selected vertices must give a single notice, not one per vertex.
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
    // The two deletions leave "c" and "d" at indices 0 and 1, while the selection still holds 3,
    // now past the end. Moving the selection must skip it, so "d" stays at (3, 30, 0), and
    // deleting the selection must remove nothing.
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
    // Clearing some other bit must leave the selected vertices alone; clearing the selected bit
    // empties them, so the flag and the set do not disagree.
    p.desmarca(0x8);
    EXPECT_EQ(p.getSeleccion().size(), 1u);
    p.desmarca(FIGURA_SELECCIONADA);
    EXPECT_TRUE(p.getSeleccion().empty());
}

TEST(Limites, CajaMediaYVentana) {
    Puntos vacio;
    // The limits start with recognisable values because an empty set leaves them as they were. A
    // caller must therefore set them beforehand or check that there are points.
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
    // The reference point is the mean of the points, not the middle of the box: x is (1 + 3 - 1)/3
    // = 1 and y is (5 - 2 + 0)/3 = 1, while the middle of the box would have y = 1.5.
    EXPECT_EQ(p.getPuntoReferencia(), Punto3D(1, 1, 1));

    // Only the points inside the window, bounds included.
    ASSERT_TRUE(p.calculaLimitesEnVentana({-1, -2, -1}, {2, 5, 0}, min, max));
    // The point (3, -2, 4) is out because its x passes 2. The other two lie on the window's faces,
    // at y = 5 and x = -1, and count as inside.
    EXPECT_EQ(min, Punto3D(-1, 0, -1));
    EXPECT_EQ(max, Punto3D(1, 5, 0));
    // None inside: still true, with the start values.
    ASSERT_TRUE(p.calculaLimitesEnVentana({10, 10, 10}, {11, 11, 11}, min, max));
    // The minimum is larger than the maximum here, so a true result alone does not mean a usable
    // box. A caller has to check for this inverted one.
    EXPECT_EQ(min, Punto3D(DBL_MAX, DBL_MAX, DBL_MAX));
    EXPECT_EQ(max, Punto3D(-DBL_MAX, -DBL_MAX, -DBL_MAX));
}

TEST(Limites, UnaCajaGrandePorTramosEsLaDeUnaPasada) {
    // Large arrays are boxed range by range, side by side: the result must be
    // the single pass's, NaNs and signed zeros included.
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> valor(-1e6, 1e6);
    const double nan = std::nan("");
    // The sizes cover a single point, both sides of 65536, where a second range would begin, and
    // larger arrays whose length is not always a multiple of it.
    for (size_t n : {size_t{1}, size_t{65536}, size_t{65537}, size_t{200000}, size_t{1000003}}) {
        // Case 0 has plain values. Case 1 adds NaNs and one negative zero to the large arrays.
        // Case 2 also makes the other z values positive zeros, so the sign of the result depends
        // on how ties are settled, and puts a NaN in the first point.
        for (int caso = 0; caso < 3; ++caso) {
            std::vector<Punto3D> v(n);
            for (Punto3D& p : v)
                p = Punto3D(valor(azar), valor(azar), caso == 2 ? 0.0 : valor(azar));
            if (caso >= 1 && n > 70000) {
                v[65536].x = nan;  // a range starting with a NaN
                v[n - 1].y = nan;
                v[n / 2].z = -0.0;
            }
            if (caso == 2)
                v[0].x = nan;  // the first point's NaN stays
            // The reference starts from the first point and takes the rest in index order.
            // Comparisons with a NaN are false, so the starting value and the order can decide the
            // result, and the split version has to reproduce both.
            Punto3D esperadoMin = v[0], esperadoMax = v[0];
            for (const Punto3D& p : v) {
                esperadoMin = minimo(esperadoMin, p);
                esperadoMax = maximo(esperadoMax, p);
            }
            Punto3D min, max;
            cad::cajaDePuntos(v.data(), v.size(), min, max);
            for (int eje = 0; eje < 3; ++eje) {
                const double a[] = {min.x, min.y, min.z, max.x, max.y, max.z};
                const double e[] = {esperadoMin.x, esperadoMin.y, esperadoMin.z,
                                    esperadoMax.x, esperadoMax.y, esperadoMax.z};
                // The six values are laid out as the minimum's three axes and then the maximum's,
                // so eje and eje + 3 are the two limits of one axis: for y, 1 and 4.
                for (int k : {eje, eje + 3}) {
                    // NaNs are only required to be NaN on both sides, since they never compare
                    // equal. Other values are compared by their bytes, because an ordinary
                    // comparison would take 0.0 and -0.0 as equal.
                    if (std::isnan(e[k]))
                        EXPECT_TRUE(std::isnan(a[k])) << n << " " << caso << " " << k;
                    else
                        EXPECT_EQ(std::memcmp(&a[k], &e[k], sizeof(double)), 0) << n << " " << caso << " " << k;
                }
            }
        }
    }
}

TEST(IntercambioDePuntos, IntercambiaPuntosEtiquetasYSeleccion) {
    pruebas::Contada<Puntos> a, b;
    a.insertaPunto({1, 1, 1});
    a.setEtiqueta(0, "uno");
    a.getSeleccion().insert(0);
    b.insertaPunto({2, 2, 2});
    b.insertaPunto({3, 3, 3});
    // Both counters are reset after the setup, so the exchange alone must account for the one
    // notice that each side receives.
    a.avisos = b.avisos = 0;
    a.intercambia(b);
    ASSERT_EQ(a.getNumPuntos(), 2);
    EXPECT_EQ(a.getPunto(1), Punto3D(3, 3, 3));
    EXPECT_EQ(a.getEtiqueta(0), "");
    EXPECT_TRUE(a.getSeleccion().empty());
    // The label flag travels with the contents: a takes over b's unlabelled state and b receives
    // a's flag with "uno".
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
    // The class is asserted first because the cast below does no check of its own.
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
    // Two points were there and four of the five given are added. The fifth is dropped rather than
    // stored, since it would otherwise pair with the first end of the next insertion.
    ASSERT_EQ(l.getNumPuntos(), 6);
    ASSERT_EQ(l.getNumLineas(), 3);
    Punto3D a, b;
    l.getLinea(2, a, b);
    EXPECT_EQ(a, Punto3D(3, 0, 0));
    EXPECT_EQ(b, Punto3D(3, 7, 0));
    EXPECT_EQ(l.getEtiqueta(5), "");
    // Nothing to add: no notice.
    l.insertaLineas({});
    // A lone end rounds down to no lines, so it must act like an empty list: no points added and
    // no notice sent.
    l.insertaLineas({{1, 1, 1}});
    EXPECT_EQ(l.avisos, 1);
    EXPECT_EQ(l.getNumPuntos(), 6);
    // An empty set takes the array itself, its odd last end still left out.
    pruebas::Contada<cad::Lineas> vacia;
    std::vector<Punto3D> extremos = {{0, 0, 0}, {1, 1, 1}, {5, 5, 5}};
    vacia.insertaLineas(std::move(extremos));
    EXPECT_EQ(vacia.avisos, 1);
    ASSERT_EQ(vacia.getNumLineas(), 1);
    vacia.getLinea(0, a, b);
    EXPECT_EQ(b, Punto3D(1, 1, 1));
    EXPECT_EQ(vacia.getEtiqueta(1), "");
}

// --- Sets whose labels are all empty hold no label array ---

// Reaches the writable list of labels, which makes it when there is none.
template <typename Base>
struct ConLista : Base {
    using Base::Base;
    using Base::etiquetas;
};

// The buffer is exactly as long as getTamanoDatos says, so the writer must not need more than
// that. It starts zeroed, which keeps comparisons between two records repeatable.
std::vector<uint8_t> registroDe(const Figura& f) {
    std::vector<uint8_t> b(f.getTamanoDatos());
    EscritorBytes escritor(b.data(), b.size());
    f.guardaDatos(escritor);
    EXPECT_TRUE(escritor.ok());
    return b;
}

std::string flujoDe(const Figura& f) {
    std::ostringstream salida;
    f.guarda(salida);
    return salida.str();
}

// The labels are read one by one through a const reference and never through the writable list, so
// using this helper does not create the list whose absence the tests check.
std::vector<std::string> etiquetasDe(const Puntos& p) {
    std::vector<std::string> e;
    for (int i = 0; i < p.getNumPuntos(); ++i)
        e.push_back(p.getEtiqueta(i));
    return e;
}

TEST(EtiquetasVacias, SinTextoNoHayListaYCadaEtiquetaEsVacia) {
    ConLista<Puntos> p(std::vector<Punto3D>(1000, Punto3D(1, 2, 3)));
    EXPECT_TRUE(p.sinEtiquetas());
    EXPECT_EQ(p.getEtiqueta(999), "");
    ConLista<Puntos> q(std::vector<Punto3D>(3, Punto3D()));
    q.insertaPunto({1, 1, 1});
    q.setEtiqueta(1, "");  // an empty text makes no list but sets the flag
    EXPECT_TRUE(q.sinEtiquetas());
    EXPECT_TRUE(q.hayEtiquetas());
    EXPECT_EQ(etiquetasDe(q), std::vector<std::string>(4));
    // The writable list always has one label per point.
    EXPECT_EQ(p.etiquetas().size(), 1000u);
    EXPECT_EQ(q.etiquetas().size(), 4u);
    // sinEtiquetas tells whether a list exists, not whether any label has text: the list just made
    // holds 1000 empty labels and the answer is already false.
    EXPECT_FALSE(p.sinEtiquetas());
    EXPECT_EQ(etiquetasDe(p), std::vector<std::string>(1000));
}

TEST(EtiquetasVacias, UnaEtiquetaEnUnaCopiaNoTocaElOriginal) {
    Puntos origen(std::vector<Punto3D>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    Puntos copia(origen);
    EXPECT_TRUE(copia.compartePuntosCon(origen));
    copia.setEtiqueta(2, "PK 0+040");
    EXPECT_EQ(copia.getEtiqueta(2), "PK 0+040");
    EXPECT_EQ(copia.getEtiqueta(1), "");
    EXPECT_EQ(origen.getEtiqueta(2), "");
    EXPECT_TRUE(origen.sinEtiquetas());
    EXPECT_TRUE(copia.compartePuntosCon(origen));  // the points are still shared
    // The label follows its point through insertions and removals.
    copia.insertaPunto({4, 0, 0});
    copia.borraPunto(0);
    ASSERT_EQ(copia.getNumPuntos(), 4);
    // The label was set at index 2. The insertion goes at the end and does not move it, and
    // removing point 0 brings it to index 1.
    EXPECT_EQ(etiquetasDe(copia), (std::vector<std::string>{"", "PK 0+040", "", ""}));
    // A copy of the labelled one shares its labels until one of them changes.
    Puntos tercera(copia);
    EXPECT_TRUE(tercera.comparteEtiquetasCon(copia));
    // Writing to one holder of a shared label list must separate it first, so the other's label 0
    // stays empty while "PK 0+040" is kept in both.
    tercera.setEtiqueta(0, "A");
    EXPECT_FALSE(tercera.comparteEtiquetasCon(copia));
    EXPECT_EQ(copia.getEtiqueta(0), "");
    EXPECT_EQ(tercera.getEtiqueta(1), "PK 0+040");
    // Deleting every point leaves no list behind.
    tercera.borraPuntos();
    tercera.insertaPunto({9, 9, 9});
    EXPECT_TRUE(tercera.sinEtiquetas());
    EXPECT_EQ(tercera.getEtiqueta(0), "");
}

// Every edit gives the same labels and the same records whether the empty
// labels are held in a list or not.
TEST(EtiquetasVacias, CadaEdicionIgualConListaQueSinElla) {
    // Each edit is applied to two polylines with the same five vertices, at x = 0 to 4. The name
    // only serves to tell which edit failed.
    struct Caso {
        const char* nombre;
        std::function<void(Polilinea&)> edita;
    };
    // Only the second vertex has a label, so inserting this polyline into one without a list
    // forces a list to be made, with empty labels for the vertices around it.
    const Polilinea conEtiqueta = [] {
        Polilinea o;
        o.anadeVertice({50, 50, 0});
        o.anadeVertice({60, 50, 0}, 0.0, "otra");
        return o;
    }();
    const Polilinea sinEtiqueta = [] {
        Polilinea o;
        o.anadeVertices({{70, 0, 0}, {80, 0, 0}});
        return o;
    }();
    const std::vector<Caso> casos = {
        {"nada", [](Polilinea&) {}},
        {"vertice sin etiqueta",
         [](Polilinea& p) {
             p.insertaVertice(1, {0.5, 0, 0});
         }},
        {"vertice con etiqueta",
         [](Polilinea& p) {
             p.insertaVertice(1, {0.5, 0, 0}, 0.0, "v");
         }},
        {"varios vertices",
         [](Polilinea& p) {
             p.anadeVertices({{7, 0, 0}, {8, 0, 0}});
         }},
        {"insertar polilinea con etiqueta", [&](Polilinea& p) { p.insertaPolilinea(2, conEtiqueta); }},
        {"insertar polilinea sin etiqueta", [&](Polilinea& p) { p.insertaPolilinea(2, sinEtiqueta); }},
        {"insertarse en si misma", [](Polilinea& p) { p.insertaPolilinea(1, p); }},
        {"borrar uno", [](Polilinea& p) { p.borraVertice(2); }},
        {"borrar tramo", [](Polilinea& p) { p.borraRango(1, 3); }},
        {"borrar indices",
         [](Polilinea& p) {
             p.borraIndices({0, 2, 4});
         }},
        {"invertir", [](Polilinea& p) { p.invierteSentido(); }},
        {"etiquetar e invertir",
         [](Polilinea& p) {
             // The label makes a list where there was none, and reversing must then carry it from
             // vertex 0 to vertex 4.
             p.setEtiqueta(0, "inicio");
             p.invierteSentido();
         }},
        {"reponer vacias",
         [](Polilinea& p) {
             p.reponeVertices({1, 3}, {{9, 9, 0}, {8, 8, 0}}, {0, 0}, {"", ""});
         }},
        {"reponer con texto",
         [](Polilinea& p) {
             // The indices are positions in the finished polyline: five vertices and two more make
             // seven, so 6 is the last one. Only the second text is not empty, which is enough to
             // need a list.
             p.reponeVertices({0, 6}, {{9, 9, 0}, {8, 8, 0}}, {0, 0}, {"", "r"});
         }},
        {"trasladar",
         [](Polilinea& p) {
             p.traslada({1, 1, 1});
         }},
    };
    for (const Caso& c : casos) {
        Polilinea sinLista;
        sinLista.anadeVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
        ConLista<Polilinea> conLista;
        conLista.anadeVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
        conLista.etiquetas();  // the empty labels held in a list
        // These two checks guard the comparison: if both polylines held their labels in the same
        // way, equal results would prove nothing.
        ASSERT_FALSE(conLista.sinEtiquetas());
        ASSERT_TRUE(sinLista.sinEtiquetas());
        c.edita(sinLista);
        c.edita(conLista);
        EXPECT_EQ(etiquetasDe(sinLista), etiquetasDe(conLista)) << c.nombre;
        EXPECT_EQ(registroDe(sinLista), registroDe(conLista)) << c.nombre;
        EXPECT_EQ(flujoDe(sinLista), flujoDe(conLista)) << c.nombre;
        EXPECT_EQ(sinLista.hayEtiquetas(), conLista.hayEtiquetas()) << c.nombre;
        EXPECT_EQ(sinLista.getTamanoDatos(), conLista.getTamanoDatos()) << c.nombre;
    }
}

TEST(EtiquetasVacias, IdaYVueltaPorRegistroYFlujo) {
    for (const bool marcadas : {false, true}) {
        Puntos sinLista(std::vector<Punto3D>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
        if (marcadas)
            sinLista.setEtiqueta(0, "");  // the flag on, every label empty
        ConLista<Puntos> conLista(std::vector<Punto3D>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
        if (marcadas)
            conLista.setEtiqueta(0, "");
        // The list has to be made explicitly, since setting an empty label only turns the flag on.
        conLista.etiquetas();
        ASSERT_FALSE(conLista.sinEtiquetas());
        const std::vector<uint8_t> registro = registroDe(sinLista);
        const std::string flujo = flujoDe(sinLista);
        EXPECT_EQ(registro, registroDe(conLista)) << marcadas;
        EXPECT_EQ(flujo, flujoDe(conLista)) << marcadas;
        // One end of line per empty label in the buffer form.
        EXPECT_EQ(std::vector<uint8_t>(registro.end() - 3, registro.end()), std::vector<uint8_t>(3, '\n'));

        Puntos deRegistro;
        LectorBytes lector(registro.data(), registro.size());
        ASSERT_TRUE(deRegistro.leeDatos(lector));
        Puntos deFlujo;
        std::istringstream entrada(flujo);
        deFlujo.lee(entrada);
        for (const Puntos* leido : {&deRegistro, &deFlujo}) {
            ASSERT_EQ(leido->getNumPuntos(), 3);
            EXPECT_EQ(leido->getPunto(2), Punto3D(7, 8, 9));
            // Reading back empty labels must not build a list, whichever form they came from and
            // whether or not the source had one.
            EXPECT_TRUE(leido->sinEtiquetas());
            EXPECT_EQ(etiquetasDe(*leido), std::vector<std::string>(3));
            EXPECT_EQ(registroDe(*leido), registro);
        }
        // The flag is compared for the stream form only. For the buffer form the test asks for the
        // same labels and the same bytes when written again.
        EXPECT_EQ(deFlujo.hayEtiquetas(), marcadas);
        EXPECT_EQ(flujoDe(deFlujo), flujo);
    }
    // A label with text comes back in both forms.
    Puntos p(std::vector<Punto3D>{{1, 2, 3}, {4, 5, 6}});
    // Only the second point is labelled, so the empty first label must be written and read as
    // well, or "B" would come back on point 0.
    p.setEtiqueta(1, "B");
    std::istringstream entrada(flujoDe(p));
    Puntos deFlujo;
    deFlujo.lee(entrada);
    EXPECT_EQ(etiquetasDe(deFlujo), (std::vector<std::string>{"", "B"}));
    const std::vector<uint8_t> registro = registroDe(p);
    LectorBytes lector(registro.data(), registro.size());
    Puntos deRegistro;
    ASSERT_TRUE(deRegistro.leeDatos(lector));
    EXPECT_EQ(etiquetasDe(deRegistro), (std::vector<std::string>{"", "B"}));
}

}  // namespace

namespace {

TEST(VerticesDeUnaVez, LaPolilineaVaciaSeQuedaConLaLista) {
    cad::Polilinea p;
    std::vector<Punto3D> muestras{{0, 0, 0}, {1, 2, 0}, {2, 1, 0}};
    // The address is noted before the move, because afterwards the vector no longer gives access
    // to that storage.
    const Punto3D* datos = muestras.data();
    p.anadeVertices(std::move(muestras));
    ASSERT_EQ(p.getNumPuntos(), 3);
    // The const view picks the reading form of getPunto, so looking at the address cannot itself
    // separate or copy the points.
    EXPECT_EQ(&std::as_const(p).getPunto(0), datos);  // taken, not copied
    EXPECT_EQ(p.getCurvatura(2), 0.0);
    EXPECT_TRUE(p.sinEtiquetas());
    // A polyline with vertices copies them after its own, labels kept.
    p.setEtiqueta(2, "fin");
    p.anadeVertices(std::vector<Punto3D>{{3, 3, 0}});
    ASSERT_EQ(p.getNumPuntos(), 4);
    EXPECT_EQ(p.getPunto(3), Punto3D(3, 3, 0));
    EXPECT_EQ(p.getEtiqueta(2), "fin");
    EXPECT_EQ(p.getEtiqueta(3), "");
    // The polyline is open, so four vertices give three segments.
    EXPECT_EQ(p.getNumTramos(), 3);
}

}  // namespace
