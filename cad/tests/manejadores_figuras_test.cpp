// The selection and modification handlers of the point set, segment, circle,
// arc, text and line set, cell by cell: what each edit leaves, that each
// change notifies once, and the cells that do nothing.

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/contenedor.h"
#include "cad/figura_vacia.h"
#include "cad/lineas.h"
#include "cad/malla.h"
#include "cad/manejadores.h"
#include "cad/puntos.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "contada.h"
#include "figuras_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace cad;

// Slack for coordinates and radii that come out of reflections and square roots. Lists of small
// whole numbers are compared exactly instead.
constexpr double TOL = 1e-12;

// Compares each coordinate on its own, so a failure names the axis that is off and does not hide
// the other two.
void esperaPunto(const Punto3D& obtenido, const Punto3D& esperado) {
    EXPECT_NEAR(obtenido.x, esperado.x, TOL);
    EXPECT_NEAR(obtenido.y, esperado.y, TOL);
    EXPECT_NEAR(obtenido.z, esperado.z, TOL);
}

// Copies the points in index order, so that a whole set can be compared with a list in a single
// check, order and count included.
std::vector<Punto3D> puntosDe(const Puntos& p) {
    std::vector<Punto3D> v;
    for (int i = 0; i < p.getNumPuntos(); ++i)
        v.push_back(p.getPunto(i));
    return v;
}

// The x alone is enough to tell which points are left, because ochoPuntos gives each point its own
// index as x.
std::vector<double> xDe(const Puntos& p) {
    std::vector<double> v;
    for (const Punto3D& q : puntosDe(p))
        v.push_back(q.x);
    return v;
}

using Accion = std::function<void(ModificaFigura&)>;

// An edit that a kind leaves undone, and a join that it refuses.
const Accion SIN_EFECTO[] = {
    [](ModificaFigura& m) {
        m.reservada2(1, 2, {1, 1, 1}, true);
    },
    [](ModificaFigura& m) { m.intercambiaVertices(0, 1); },
    [](ModificaFigura& m) {
        m.mueveTramo(0, {1, 1, 1}, true);
    },
    [](ModificaFigura& m) {
        m.reservada8(1, 2, {1, 1, 1}, true);
    },
    [](ModificaFigura& m) { m.borraTramo(0); },
    [](ModificaFigura& m) {
        m.curvaTramo(0, {1, 7, 0});
    },
    [](ModificaFigura& m) { m.setCurvatura(0, 0.5); },
    [](ModificaFigura& m) {
        m.reservada13({1, 1, 1}, {2, 2, 2}, true);
    },
    [](ModificaFigura& m) {
        m.escala(2, {1, 1, 1});
    },
    [](ModificaFigura& m) { m.escalaOrigen(2); },
    [](ModificaFigura& m) {
        // This segment matches the first line of the set in ModificaLineas, so its refusal there
        // is not for want of a common point.
        Segmento s({0, 0, 0}, {1, 0, 0});
        EXPECT_FALSE(m.une(&s));
        Polilinea p;
        p.anadeVertice({0, 0, 0});
        // The polyline ends at (12, 10, 0), where the arc of ModificaArco starts: the arc refuses
        // the join although the ends touch.
        p.anadeVertice({12, 10, 0});
        EXPECT_FALSE(m.une(&p));
    },
};

// Checks that none of the edits of SIN_EFECTO, nor the extra ones given,
// changes the figure or notifies.
template <class Figura>
void compruebaSinEfecto(const std::function<std::unique_ptr<pruebas::Contada<Figura>>()>& crea,
                        const std::vector<Accion>& otras) {
    // The shared edits come first and the extra ones after them. The trace counts from 0, so
    // numbers 0 to 10 belong to SIN_EFECTO and 11 is the first extra edit of the calling test.
    std::vector<Accion> acciones(std::begin(SIN_EFECTO), std::end(SIN_EFECTO));
    acciones.insert(acciones.end(), otras.begin(), otras.end());
    for (size_t i = 0; i < acciones.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "accion " << i);
        // A new figure for each edit, so that one edit that does change something cannot spoil the
        // result of those that follow.
        auto f = crea();
        // The comparison is made on the figure's record, so a change to any stored value counts,
        // not just to the points.
        const auto antes = pruebas::registroDe(*f);
        // Cleared after building, because the calls that fill the figure may have counted notices
        // of their own.
        f->avisos = 0;
        // Needs a figure with a modification handler, as the pointer is dereferenced unchecked. A
        // text, whose getModifica gives null, cannot be passed here.
        acciones[i](*f->getModifica());
        EXPECT_EQ(pruebas::registroDe(*f), antes);
        EXPECT_EQ(f->avisos, 0);
    }
}

// --- Selection ---

TEST(SeleccionaFiguras, CadaTipoSeleccionaLoSuyo) {
    using Seleccion = std::function<void(SeleccionaFigura&)>;
    // Vertex 2 exists in the point set but not in a segment, which is flagged as selected all the
    // same: the index is not what decides there.
    const Seleccion vertice = [](SeleccionaFigura& s) { s.seleccionaVertice(2); };
    // Selects two vertices and removes one, which must leave the other in the set: {1} and not an
    // empty selection.
    const Seleccion quitaVertice = [](SeleccionaFigura& s) {
        s.seleccionaVertice(2);
        s.seleccionaVertice(1);
        s.deseleccionaVertice(2);
    };
    const Seleccion tramo = [](SeleccionaFigura& s) { s.seleccionaTramo(0); };
    const Seleccion figura = [](SeleccionaFigura& s) { s.selecciona(); };
    // Run after the action of each row. The expected values therefore also say that deselecting a
    // stretch or the whole figure takes away neither the flag nor the chosen vertices.
    const Seleccion nada = [](SeleccionaFigura& s) {
        s.deseleccionaTramo(0);
        s.deselecciona();
    };
    // Three points, so that vertex 2 is the last one and vertex 3 the first that does not exist.
    auto puntos = [] { return std::make_unique<Puntos>(std::vector<Punto3D>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}); };
    auto segmento = [] { return std::make_unique<Segmento>(Punto3D(0, 0, 0), Punto3D(1, 0, 0)); };
    auto circulo = [] { return std::make_unique<Circulo>(Punto3D(0, 0, 0), 1); };
    auto arco = [] { return std::make_unique<Arco>(); };
    auto texto = [] { return std::make_unique<Texto>(Punto3D(0, 0, 0), "t", 1, 0); };
    auto lineas = [] {
        auto l = std::make_unique<Lineas>();
        l->insertaLinea({0, 0, 0}, {1, 0, 0});
        l->insertaLinea({0, 1, 0}, {1, 1, 0});
        return l;
    };
    struct Fila {
        const char* caso;
        std::function<std::unique_ptr<Figura>()> crea;
        Seleccion accion;
        std::unordered_set<int> vertices;  // of a point set
        bool seleccionada;
    };
    // Three behaviours are set out here. A point set remembers vertices, a segment or an arc
    // raises its flag for a vertex or a stretch but not for selecciona(), and the circle, text and
    // line set rows change nothing.
    const Fila filas[] = {
        // A point set keeps the vertex but leaves the figure's flag alone.
        {"puntos vertice", puntos, vertice, {2}, false},
        {"puntos quita vertice", puntos, quitaVertice, {1}, false},
        {"puntos vertice que no existe", puntos, [](SeleccionaFigura& s) { s.seleccionaVertice(3); }, {}, false},
        {"puntos tramo", puntos, tramo, {}, false},
        {"puntos figura", puntos, figura, {}, false},
        {"segmento vertice", segmento, vertice, {}, true},
        {"segmento tramo", segmento, tramo, {}, true},
        {"segmento figura", segmento, figura, {}, false},
        {"segmento quita vertice", segmento, [](SeleccionaFigura& s) { s.deseleccionaVertice(0); }, {}, false},
        {"arco vertice", arco, vertice, {}, true},
        {"arco tramo", arco, tramo, {}, true},
        {"arco figura", arco, figura, {}, false},
        {"circulo vertice", circulo, vertice, {}, false},
        {"circulo tramo", circulo, tramo, {}, false},
        {"circulo figura", circulo, figura, {}, false},
        {"texto vertice", texto, vertice, {}, false},
        {"texto tramo", texto, tramo, {}, false},
        {"lineas vertice", lineas, vertice, {}, false},
        {"lineas tramo", lineas, tramo, {}, false},
        {"lineas figura", lineas, figura, {}, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        std::unique_ptr<Figura> fig = f.crea();
        // Starts with the selected flag clear, so that finding it set afterwards can be put down
        // to the action.
        fig->setFlags(FIGURA_SELECCIONABLE);
        ASSERT_NE(fig->getSelecciona(), nullptr);
        f.accion(*fig->getSelecciona());
        nada(*fig->getSelecciona());
        EXPECT_EQ((fig->getFlags() & FIGURA_SELECCIONADA) != 0, f.seleccionada);
        // The list of vertices is checked for point sets alone; in the other rows the empty list
        // is just a filler and the flag is what counts.
        if (fig->getTipo() == TIPO_PUNTOS) {
            EXPECT_EQ(static_cast<Puntos*>(fig.get())->getSeleccion(), f.vertices);
        }
    }
}

// --- Point sets ---

std::unique_ptr<pruebas::Contada<Puntos>> ochoPuntos() {
    // The 8 given to the constructor adds no points. The eight points come from the loop, and p7
    // is the last.
    auto p = std::make_unique<pruebas::Contada<Puntos>>(8);
    for (int i = 0; i < 8; ++i)
        p->insertaPunto({static_cast<double>(i), 1, 0});
    for (int i = 0; i < 8; ++i)
        p->setEtiqueta(i, "p" + std::to_string(i));
    return p;
}

TEST(ModificaPuntos, BorrarPuntos) {
    struct Fila {
        const char* caso;
        Accion accion;
        std::vector<double> quedan;
        int avisos;
    };
    // The end of a range is not included: 2 to 5 removes points 2, 3 and 4. An end past the last
    // point is cut back, so 6 to 20 removes 6 and 7, but a negative start is not: -1 to 3 removes
    // nothing. An edit that removes nothing must not notify either.
    const Fila filas[] = {
        {"un punto", [](ModificaFigura& m) { m.borraVertice(3); }, {0, 1, 2, 4, 5, 6, 7}, 1},
        {"punto que no existe", [](ModificaFigura& m) { m.borraVertice(8); }, {0, 1, 2, 3, 4, 5, 6, 7}, 0},
        {"rango 2-5", [](ModificaFigura& m) { m.borraRangoVertices(2, 5); }, {0, 1, 5, 6, 7}, 1},
        {"rango al reves", [](ModificaFigura& m) { m.borraRangoVertices(5, 2); }, {0, 1, 2, 3, 4, 5, 6, 7}, 0},
        {"rango vacio", [](ModificaFigura& m) { m.borraRangoVertices(4, 4); }, {0, 1, 2, 3, 4, 5, 6, 7}, 0},
        // A range past the last point stops there.
        {"rango hasta mas alla", [](ModificaFigura& m) { m.borraRangoVertices(6, 20); }, {0, 1, 2, 3, 4, 5}, 1},
        {"rango negativo", [](ModificaFigura& m) { m.borraRangoVertices(-1, 3); }, {0, 1, 2, 3, 4, 5, 6, 7}, 0},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        // Each row starts from the full eight points, so the rows do not depend on their order.
        auto p = ochoPuntos();
        p->avisos = 0;
        f.accion(*p->getModifica());
        EXPECT_EQ(xDe(*p), f.quedan);
        EXPECT_EQ(p->avisos, f.avisos);
        // Each label goes with its point.
        for (int i = 0; i < p->getNumPuntos(); ++i)
            EXPECT_EQ(p->getEtiqueta(i), "p" + std::to_string(static_cast<int>(p->getPunto(i).x)));
    }
}

TEST(ModificaPuntos, BorrarSeleccionadosNoSeDeshace) {
    ContenedorFiguras c;
    // The container takes the set over, and the plain pointer stays behind to look at it. It must
    // not be used once the container is gone.
    auto* p = ochoPuntos().release();
    c.insertaFigura(p);
    // With a history active, an undo step could be recorded; without one, the zero expected below
    // would prove nothing.
    historialActivo = &c.getHistorial();
    // Index 12 has no point and must be passed over. The others refer to positions before any
    // deletion, so removing one must not shift the next: 1, 3 and 6 go, and 0, 2, 4, 5 and 7 stay.
    p->getSeleccion() = {6, 1, 3, 12};
    p->avisos = 0;
    p->getModifica()->borraVerticesSeleccionados();
    // The history belongs to the local container, so the global pointer has to be cleared before
    // the container is destroyed, or later tests would find it dangling.
    historialActivo = nullptr;
    EXPECT_EQ(xDe(*p), (std::vector<double>{0, 2, 4, 5, 7}));
    // The old indices would now name other points, so the selection has to end up empty.
    EXPECT_TRUE(p->getSeleccion().empty());
    // Three points are deleted, yet there is a single notice for the whole edit.
    EXPECT_EQ(p->avisos, 1);
    EXPECT_EQ(c.getHistorial().getNumDeshacer(), 0);
}

TEST(ModificaPuntos, ReflejarYLoQueNoHace) {
    auto p = ochoPuntos();
    // A plane is given by a point and its normal. This one is x = 0, so each x changes sign while
    // order and labels stay.
    p->getModifica()->simetria(Plano({0, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(xDe(*p), (std::vector<double>{0, -1, -2, -3, -4, -5, -6, -7}));
    EXPECT_EQ(p->getEtiqueta(3), "p3");
    // The handler of a point set deletes and mirrors, but moving a vertex, moving the whole set
    // and changing a radius leave it as it was, whether the point is given as absolute or
    // relative.
    compruebaSinEfecto<Puntos>([] { return ochoPuntos(); }, {
                                                                [](ModificaFigura& m) {
                                                                    m.mueveVertice(1, {5, 5, 5}, true);
                                                                },
                                                                [](ModificaFigura& m) {
                                                                    m.mueve({5, 5, 5}, true);
                                                                },
                                                                [](ModificaFigura& m) {
                                                                    m.mueve({5, 5, 5}, false);
                                                                },
                                                                [](ModificaFigura& m) { m.setRadio(3); },
                                                                [](ModificaFigura& m) {
                                                                    m.setRadioPorPunto({3, 3, 0}, true);
                                                                },
                                                            });
}

// A custom figure that draws itself, with the point set's handlers.
class Rejilla : public FiguraVacia {
public:
    Rejilla() = default;
    Rejilla(const Rejilla& otra) = default;
    // Builds a Rejilla, so that the copy keeps the class and with it whatever the class overrides.
    Figura* clona() const override { return new Rejilla(*this); }
};

TEST(ModificaPuntos, LaMallaYLaFiguraVaciaUsanLosDelConjunto) {
    Malla malla;
    malla.insertaPunto({1, 0, 0});
    malla.insertaPunto({2, 0, 0});
    // The mesh has no faces here; the point is that its handler acts on the mesh's own points.
    malla.getModifica()->borraVertice(0);
    EXPECT_EQ(xDe(malla), (std::vector<double>{2}));
    Rejilla vacia;
    // The plane is x = 1, so the reference point at the origin lands at 2 * 1 - 0 = 2.
    vacia.getModifica()->simetria(Plano({1, 0, 0}, {1, 0, 0}));
    esperaPunto(vacia.getPuntoReferencia(), {2, 0, 0});
}

// --- Segments ---

TEST(ModificaSegmento, ExtremosYTraslado) {
    struct Fila {
        const char* caso;
        Accion accion;
        Punto3D primero, segundo;
    };
    // The segment runs from (0, 1, 3) to (4, 0, 0). With true the vertex goes to the given point,
    // and with false the point is added to it: (0, 1, 3) plus (1, 1, 0) is (1, 2, 3). The end that
    // is not named must stay where it was.
    const Fila filas[] = {
        {"vertice 0 absoluto",
         [](ModificaFigura& m) {
             m.mueveVertice(0, {1, 1, 0}, true);
         },
         {1, 1, 0},
         {4, 0, 0}},
        {"vertice 0 relativo",
         [](ModificaFigura& m) {
             m.mueveVertice(0, {1, 1, 0}, false);
         },
         {1, 2, 3},
         {4, 0, 0}},
        {"vertice 1 relativo",
         [](ModificaFigura& m) {
             m.mueveVertice(1, {1, 0, 0}, false);
         },
         {0, 1, 3},
         {5, 0, 0}},
        // Any vertex but 0 is the second point.
        {"vertice 5",
         [](ModificaFigura& m) {
             m.mueveVertice(5, {7, 7, 0}, true);
         },
         {0, 1, 3},
         {7, 7, 0}},
        {"vertice -1",
         [](ModificaFigura& m) {
             m.mueveVertice(-1, {7, 7, 0}, true);
         },
         {0, 1, 3},
         {7, 7, 0}},
        // Always a displacement.
        {"mueve",
         [](ModificaFigura& m) {
             // The true is ignored here. Both ends shift by (1, 2, 3), so the first goes from (0,
             // 1, 3) to (1, 3, 6).
             m.mueve({1, 2, 3}, true);
         },
         {1, 3, 6},
         {5, 2, 3}},
        {"simetria",
         [](ModificaFigura& m) {
             // The plane is z = 0: the 3 turns into -3, and the second end, which lies on the
             // plane, does not move.
             m.simetria(Plano({0, 0, 0}, {0, 0, 1}));
         },
         {0, 1, -3},
         {4, 0, 0}},
    };
    // The two ends differ in all three coordinates, so swapped ends or a mixed-up axis cannot pass
    // unnoticed.
    auto crea = [] { return std::make_unique<pruebas::Contada<Segmento>>(Punto3D(0, 1, 3), Punto3D(4, 0, 0)); };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        auto s = crea();
        s->avisos = 0;
        f.accion(*s->getModifica());
        Punto3D primero, segundo;
        s->getPuntos(primero, segundo);
        esperaPunto(primero, f.primero);
        esperaPunto(segundo, f.segundo);
        // One notice per edit, even when both ends have moved.
        EXPECT_EQ(s->avisos, 1);
    }
    // A segment keeps its two points whatever is asked of it: the deletions do nothing, and it has
    // no radius to set.
    compruebaSinEfecto<Segmento>(crea, {
                                           [](ModificaFigura& m) { m.borraVertice(0); },
                                           [](ModificaFigura& m) { m.borraRangoVertices(0, 1); },
                                           [](ModificaFigura& m) { m.borraVerticesSeleccionados(); },
                                           [](ModificaFigura& m) { m.setRadio(3); },
                                           [](ModificaFigura& m) {
                                               m.setRadioPorPunto({3, 3, 0}, true);
                                           },
                                       });
}

// --- Circles ---

TEST(ModificaCirculo, CentroYRadio) {
    struct Fila {
        const char* caso;
        Accion accion;
        Punto3D centro;
        double radio;
    };
    const Fila filas[] = {
        {"mueve relativo",
         [](ModificaFigura& m) {
             m.mueve({1, 0, 0}, false);
         },
         {11, 10, 0},
         1},
        {"mueve absoluto",
         [](ModificaFigura& m) {
             // For a circle the flag does count, unlike for a segment: with true the given point
             // becomes the centre.
             m.mueve({1, 0, 0}, true);
         },
         {1, 0, 0},
         1},
        {"radio", [](ModificaFigura& m) { m.setRadio(3); }, {10, 10, 0}, 3},
        {"radio por punto",
         [](ModificaFigura& m) {
             // The new radius is the distance from the centre: (13, 14) lies (3, 4) away from (10,
             // 10), which gives 5.
             m.setRadioPorPunto({13, 14, 0}, true);
         },
         {10, 10, 0},
         5},
        {"radio por punto relativo",
         [](ModificaFigura& m) {
             // The flag makes no difference. Taken as a displacement, the point would be (23, 24,
             // 0) and the radius about 19.1, but the result is still 5.
             m.setRadioPorPunto({13, 14, 0}, false);
         },
         {10, 10, 0},
         5},
        {"radio por punto en 3D",
         [](ModificaFigura& m) {
             // The height counts too: (2, 0, 1) from the centre gives the root of 5, where the
             // plan view alone would give 2.
             m.setRadioPorPunto({12, 10, 1}, true);
         },
         {10, 10, 0},
         std::sqrt(5.0)},
        {"simetria",
         [](ModificaFigura& m) {
             // The plane x = 0 takes the centre from 10 to -10, and the radius does not change.
             m.simetria(Plano({0, 0, 0}, {1, 0, 0}));
         },
         {-10, 10, 0},
         1},
    };
    auto crea = [] { return std::make_unique<pruebas::Contada<Circulo>>(Punto3D(10, 10, 0), 1.0); };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        auto c = crea();
        c->avisos = 0;
        f.accion(*c->getModifica());
        esperaPunto(c->getCentro(), f.centro);
        EXPECT_NEAR(c->getRadio(), f.radio, TOL);
        EXPECT_EQ(c->avisos, 1);
    }
    // A circle is moved as a whole and not by its vertices, so mueveVertice does nothing.
    compruebaSinEfecto<Circulo>(crea, {
                                          [](ModificaFigura& m) {
                                              m.mueveVertice(0, {3, 3, 0}, true);
                                          },
                                          [](ModificaFigura& m) { m.borraVertice(0); },
                                          [](ModificaFigura& m) { m.borraRangoVertices(0, 1); },
                                          [](ModificaFigura& m) { m.borraVerticesSeleccionados(); },
                                      });
}

// --- Arcs ---

TEST(ModificaArco, ExtremosCentroYRadio) {
    struct Fila {
        const char* caso;
        Accion accion;
        Punto3D inicio, fin, centro;
        double radio;
    };
    // The arc is the quarter from (12, 10) to (10, 12) around (10, 10), with radius 2. Ends,
    // centre and radius are stored separately, and an edit changes the one it names without
    // adjusting the rest. With the start at (1, 1) the radius is still 2, although the distance to
    // the centre is now larger.
    const Fila filas[] = {
        {"inicio absoluto",
         [](ModificaFigura& m) {
             m.mueveVertice(0, {1, 1, 0}, true);
         },
         {1, 1, 0},
         {10, 12, 0},
         {10, 10, 0},
         2},
        {"inicio relativo",
         [](ModificaFigura& m) {
             m.mueveVertice(0, {1, 0, 0}, false);
         },
         {13, 10, 0},
         {10, 12, 0},
         {10, 10, 0},
         2},
        {"fin relativo",
         [](ModificaFigura& m) {
             // Vertex 3 stands for the end just as vertex 1 does in the next row; 0 is the start.
             m.mueveVertice(3, {0, 1, 0}, false);
         },
         {12, 10, 0},
         {10, 13, 0},
         {10, 10, 0},
         2},
        {"fin absoluto",
         [](ModificaFigura& m) {
             m.mueveVertice(1, {5, 5, 0}, true);
         },
         {12, 10, 0},
         {5, 5, 0},
         {10, 10, 0},
         2},
        // Only the centre moves.
        {"mueve relativo",
         [](ModificaFigura& m) {
             m.mueve({1, 0, 0}, false);
         },
         {12, 10, 0},
         {10, 12, 0},
         {11, 10, 0},
         2},
        {"mueve absoluto",
         [](ModificaFigura& m) {
             m.mueve({1, 0, 0}, true);
         },
         {12, 10, 0},
         {10, 12, 0},
         {1, 0, 0},
         2},
        {"radio", [](ModificaFigura& m) { m.setRadio(7); }, {12, 10, 0}, {10, 12, 0}, {10, 10, 0}, 7},
        {"radio por punto",
         [](ModificaFigura& m) {
             // The radius becomes 5 by the same distance of (3, 4), and the ends stay 2 away from
             // the centre.
             m.setRadioPorPunto({13, 14, 0}, true);
         },
         {12, 10, 0},
         {10, 12, 0},
         {10, 10, 0},
         5},
        // The quarter from east to north, mirrored across y = 0, is the
        // quarter from south to east: still counter-clockwise, so the images
        // of the ends change roles (not three quarters from east to south).
        {"simetria",
         [](ModificaFigura& m) {
             // The images are (12, -10) for the old start and (10, -12) for the old end. They are
             // stored the other way round, so the start is now (10, -12).
             m.simetria(Plano({0, 0, 0}, {0, 1, 0}));
         },
         {10, -12, 0},
         {12, -10, 0},
         {10, -10, 0},
         2},
        // A horizontal plane leaves the plan view, and the ends, as they were.
        {"simetria horizontal",
         [](ModificaFigura& m) {
             // The plane is z = 1, so the height goes from 0 to 2 for the ends and the centre
             // alike. The sense of turn seen from above does not change, and the ends must not be
             // swapped here.
             m.simetria(Plano({0, 0, 1}, {0, 0, 1}));
         },
         {12, 10, 2},
         {10, 12, 2},
         {10, 10, 2},
         2},
    };
    auto crea = [] {
        auto a = std::make_unique<pruebas::Contada<Arco>>();
        a->setInicio({12, 10, 0});
        a->setFin({10, 12, 0});
        a->setCentro({10, 10, 0});
        a->setRadio(2);
        return a;
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        auto a = crea();
        // The setters that build the arc may have notified already, so the count starts here.
        a->avisos = 0;
        f.accion(*a->getModifica());
        esperaPunto(a->getInicio(), f.inicio);
        esperaPunto(a->getFin(), f.fin);
        esperaPunto(a->getCentro(), f.centro);
        EXPECT_NEAR(a->getRadio(), f.radio, TOL);
        // The radius setter alone would not notify.
        EXPECT_EQ(a->avisos, 1);
    }
    // An arc cannot lose its ends: the three deletions leave it as it was.
    compruebaSinEfecto<Arco>(crea, {
                                       [](ModificaFigura& m) { m.borraVertice(0); },
                                       [](ModificaFigura& m) { m.borraRangoVertices(0, 1); },
                                       [](ModificaFigura& m) { m.borraVerticesSeleccionados(); },
                                   });
}

// --- Texts and line sets ---

TEST(ModificaFiguras, ElTextoNoTieneManejadorDeModificacion) {
    // Code that edits figures of any kind has to check getModifica for null before using it, and a
    // text is the case that shows it.
    Texto t({1, 2, 0}, "t", 1, 0);
    EXPECT_EQ(t.getModifica(), nullptr);
}

TEST(ModificaLineas, TrasladoYSimetria) {
    auto crea = [] {
        auto l = std::make_unique<pruebas::Contada<Lineas>>();
        l->insertaLinea({0, 0, 0}, {1, 0, 0});
        l->insertaLinea({0, 2, 0}, {1, 2, 0});
        // One end of each line is selected. The moves below must still take all four points, and
        // borraVerticesSeleccionados has something to delete and yet must delete nothing.
        l->getSeleccion() = {0, 3};
        return l;
    };
    struct Fila {
        const char* caso;
        Accion accion;
        std::vector<Punto3D> quedan;
    };
    const Fila filas[] = {
        {"mueve",
         [](ModificaFigura& m) {
             // The flag is ignored, as in a segment: true and false both shift all the points by
             // (1, 1, 0), and this row and the next expect the same list.
             m.mueve({1, 1, 0}, true);
         },
         {{1, 1, 0}, {2, 1, 0}, {1, 3, 0}, {2, 3, 0}}},
        {"mueve relativo",
         [](ModificaFigura& m) {
             m.mueve({1, 1, 0}, false);
         },
         {{1, 1, 0}, {2, 1, 0}, {1, 3, 0}, {2, 3, 0}}},
        {"simetria",
         [](ModificaFigura& m) {
             // The plane is y = 1, so the lines at 0 and 2 trade heights. The points keep their
             // order: the first line is still the first, now at y = 2.
             m.simetria(Plano({0, 1, 0}, {0, 1, 0}));
         },
         {{0, 2, 0}, {1, 2, 0}, {0, 0, 0}, {1, 0, 0}}},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        auto l = crea();
        l->avisos = 0;
        f.accion(*l->getModifica());
        // Exact comparison is enough, because these sums and reflections of small whole numbers
        // have no rounding.
        EXPECT_EQ(puntosDe(*l), f.quedan);
        EXPECT_EQ(l->avisos, 1);
    }
    // Unlike a point set, a line set deletes nothing through its handler.
    compruebaSinEfecto<Lineas>(crea, {
                                         [](ModificaFigura& m) {
                                             // A single end cannot be moved either: the handler
                                             // shifts or mirrors the set as a whole.
                                             m.mueveVertice(0, {3, 3, 0}, true);
                                         },
                                         [](ModificaFigura& m) { m.borraVertice(0); },
                                         [](ModificaFigura& m) { m.borraRangoVertices(0, 2); },
                                         [](ModificaFigura& m) { m.borraVerticesSeleccionados(); },
                                         [](ModificaFigura& m) { m.setRadio(3); },
                                     });
}

}  // namespace
