// The handlers of polylines: selection, every grip edit and deletion, joins,
// the order in which a vertex move asks the installed drag restriction and
// the restriction word, the grouped undo of selected-vertex deletions, and
// the grip codes with what dragging each one does.

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/comandos.h"
#include "cad/contenedor.h"
#include "cad/lineas.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "cad/restriccion.h"
#include "cad/restriccion_movimiento.h"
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
using PolilineaContada = pruebas::Contada<Polilinea>;

constexpr double TOL = 1e-9;

void esperaPunto(const Punto3D& obtenido, const Punto3D& esperado, double tol = TOL) {
    EXPECT_NEAR(obtenido.x, esperado.x, tol);
    EXPECT_NEAR(obtenido.y, esperado.y, tol);
    EXPECT_NEAR(obtenido.z, esperado.z, tol);
}

std::vector<Punto3D> puntosDe(const Puntos& p) {
    std::vector<Punto3D> v;
    for (int i = 0; i < p.getNumPuntos(); ++i)
        v.push_back(static_cast<const Puntos&>(p).getPunto(i));
    return v;
}

std::vector<double> curvaturasDe(const Polilinea& p) {
    std::vector<double> v;
    for (int i = 0; i < p.getNumPuntos(); ++i)
        v.push_back(p.getCurvatura(i));
    return v;
}

std::vector<double> xDe(const Puntos& p) {
    std::vector<double> v;
    for (const Punto3D& q : puntosDe(p))
        v.push_back(q.x);
    return v;
}

void llena(Polilinea& p, const std::vector<Punto3D>& puntos) {
    for (const Punto3D& q : puntos)
        p.anadeVertice(q);
}

void ponCurvatura(Polilinea& p, int i, double curvatura) { p.setVertice(i, p.getPunto(i), curvatura); }

// Puts the restriction word back as it was, whatever a test set.
class ModoRestriccion {
public:
    explicit ModoRestriccion(uint32_t modo) : anterior_(modoRestriccion) { modoRestriccion = modo; }
    ~ModoRestriccion() { modoRestriccion = anterior_; }

private:
    uint32_t anterior_;
};

// Leaves no drag restriction installed at the end of the scope.
struct SinRestriccionAlSalir {
    ~SinRestriccionAlSalir() { instalaRestriccionMovimiento(nullptr); }
};

// A restriction that notes how it was asked and answers a fixed point.
class RestriccionAnotada : public RestriccionMovimiento {
public:
    struct Llamada {
        int indice;
        Punto3D actual, propuesto;
    };
    RestriccionAnotada(Punto3D respuesta, std::vector<Llamada>& llamadas, int* destruidas = nullptr)
        : respuesta_(respuesta), llamadas_(llamadas), destruidas_(destruidas) {}
    ~RestriccionAnotada() override {
        if (destruidas_ != nullptr)
            ++*destruidas_;
    }
    Punto3D restringe(int indice, const Punto3D& actual, const Punto3D& propuesto) override {
        llamadas_.push_back({indice, actual, propuesto});
        return respuesta_;
    }

private:
    Punto3D respuesta_;
    std::vector<Llamada>& llamadas_;
    int* destruidas_;
};

// --- Selection ---

TEST(SeleccionaPolilinea, VerticeTramoYFigura) {
    struct Fila {
        const char* caso;
        std::function<void(SeleccionaFigura&)> accion;
        std::unordered_set<int> vertices;
        bool seleccionada;
    };
    const Fila filas[] = {
        {"vertice dos veces",
         [](SeleccionaFigura& s) {
             s.seleccionaVertice(3);
             s.seleccionaVertice(3);
         },
         {3},
         true},
        {"dos vertices",
         [](SeleccionaFigura& s) {
             s.seleccionaVertice(1);
             s.seleccionaVertice(4);
         },
         {1, 4},
         true},
        {"vertice que no existe",
         [](SeleccionaFigura& s) {
             s.seleccionaVertice(6);
             s.seleccionaVertice(-1);
         },
         {},
         false},
        {"tramo", [](SeleccionaFigura& s) { s.seleccionaTramo(2); }, {}, true},
        {"figura", [](SeleccionaFigura& s) { s.selecciona(); }, {}, true},
        {"quitar vertice no hace nada",
         [](SeleccionaFigura& s) {
             s.seleccionaVertice(2);
             s.deseleccionaVertice(2);
         },
         {2},
         true},
        {"quitar tramo no hace nada", [](SeleccionaFigura& s) { s.deseleccionaTramo(0); }, {}, false},
        {"deseleccionar no hace nada",
         [](SeleccionaFigura& s) {
             s.selecciona();
             s.deselecciona();
         },
         {},
         true},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        std::unique_ptr<Polilinea> p(pruebas::polilinea(6));
        p->setFlags(FIGURA_SELECCIONABLE);
        f.accion(*p->getSelecciona());
        EXPECT_EQ(p->getSeleccion(), f.vertices);
        EXPECT_EQ((p->getFlags() & FIGURA_SELECCIONADA) != 0, f.seleccionada);
        // The picked segment is not kept.
        EXPECT_TRUE(p->getTramosSeleccionados().empty());
    }
}

TEST(SeleccionaPolilinea, UnaFiguraNoSeleccionableGuardaElVerticePeroNoSeMarca) {
    std::unique_ptr<Polilinea> p(pruebas::polilinea(4));
    p->getSelecciona()->seleccionaVertice(2);
    EXPECT_EQ(p->getSeleccion(), (std::unordered_set<int>{2}));
    EXPECT_EQ(p->getFlags() & FIGURA_SELECCIONADA, 0u);
}

// --- Vertex moves and the restrictions ---

TEST(ModificaPolilinea, MoverVerticeConLaPalabraDeRestriccion) {
    // Neighbours (0, 0) and (10, 10) around the vertex at (5, 2).
    struct Fila {
        uint32_t modo;
        int vertice;
        Punto3D punto;
        bool absoluto;
        Punto3D esperado;
    };
    const Fila filas[] = {
        {0, 1, {6, 9, 0}, true, {6, 9, 0}},
        {17, 1, {7, 8, 0}, true, {5, 8, 0}},
        {16, 1, {12, 3, 0}, true, {10, 3, 0}},
        {272, 1, {6, 9, 0}, true, {6, 2.4, 0}},
        {528, 1, {6, 9, 0}, true, {6, 3.6, 0}},
        {18, 1, {7, 8, 0}, true, {7, 2, 0}},
        // The same targets given as displacements from (5, 2).
        {272, 1, {1, 7, 0}, false, {6, 2.4, 0}},
        {17, 1, {2, 6, 0}, false, {5, 8, 0}},
        // The ends keep only the axis locks: no clamp, no slope.
        {16, 0, {-3, 4, 0}, true, {-3, 4, 0}},
        {272, 2, {12, 30, 0}, true, {12, 30, 0}},
        {17, 0, {-3, 4, 0}, true, {0, 4, 0}},
        {18, 2, {12, 30, 0}, true, {12, 10, 0}},
        {17, 2, {1, 1, 0}, false, {10, 11, 0}},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(::testing::Message() << "modo " << f.modo << " vertice " << f.vertice);
        ModoRestriccion modo(f.modo);
        Polilinea p;
        llena(p, {{0, 0, 0}, {5, 2, 0}, {10, 10, 0}});
        ponCurvatura(p, f.vertice, 0.25);
        p.getModifica()->mueveVertice(f.vertice, f.punto, f.absoluto);
        esperaPunto(p.getPunto(f.vertice), f.esperado, 1e-12);
        // The bulge stays, and no other vertex moved.
        EXPECT_EQ(p.getCurvatura(f.vertice), 0.25);
        EXPECT_EQ(p.getNumPuntos(), 3);
    }
}

TEST(ModificaPolilinea, LaRestriccionInstaladaActuaAntesQueLaPalabra) {
    SinRestriccionAlSalir limpia;
    std::vector<RestriccionAnotada::Llamada> llamadas;
    // The restriction answers (12, 3) whatever it is asked.
    instalaRestriccionMovimiento(new RestriccionAnotada({12, 3, 0}, llamadas));
    struct Fila {
        uint32_t modo;
        int vertice;
        Punto3D punto;
        bool absoluto;
        Punto3D propuesto;  // what the restriction must be asked
        Punto3D esperado;
    };
    const Fila filas[] = {
        // Without a word the restriction's answer is taken as it is.
        {0, 1, {6, 9, 0}, true, {6, 9, 0}, {12, 3, 0}},
        // The word then clamps the restriction's answer, not the target.
        {16, 1, {6, 9, 0}, true, {6, 9, 0}, {10, 3, 0}},
        {17, 1, {1, 7, 0}, false, {6, 9, 0}, {5, 3, 0}},
        {17, 0, {1, 1, 0}, false, {1, 1, 0}, {0, 3, 0}},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(::testing::Message() << "modo " << f.modo << " vertice " << f.vertice);
        ModoRestriccion modo(f.modo);
        llamadas.clear();
        Polilinea p;
        llena(p, {{0, 0, 0}, {5, 2, 0}, {10, 10, 0}});
        const Punto3D actual = p.getPunto(f.vertice);
        p.getModifica()->mueveVertice(f.vertice, f.punto, f.absoluto);
        ASSERT_EQ(llamadas.size(), 1u);
        EXPECT_EQ(llamadas[0].indice, f.vertice);
        esperaPunto(llamadas[0].actual, actual, 0);
        esperaPunto(llamadas[0].propuesto, f.propuesto, 0);
        esperaPunto(p.getPunto(f.vertice), f.esperado, 1e-12);
    }
}

TEST(RestriccionMovimiento, InstalarOtraBorraLaAnterior) {
    SinRestriccionAlSalir limpia;
    EXPECT_EQ(getRestriccionMovimiento(), nullptr);
    std::vector<RestriccionAnotada::Llamada> primera, segunda;
    int destruidas = 0;
    auto* a = new RestriccionAnotada({1, 1, 0}, primera, &destruidas);
    instalaRestriccionMovimiento(a);
    EXPECT_EQ(getRestriccionMovimiento(), a);
    // Installing the same one again must not delete it.
    instalaRestriccionMovimiento(a);
    EXPECT_EQ(destruidas, 0);
    auto* b = new RestriccionAnotada({2, 2, 0}, segunda, &destruidas);
    instalaRestriccionMovimiento(b);
    EXPECT_EQ(destruidas, 1);
    EXPECT_EQ(getRestriccionMovimiento(), b);
    // A drag after that asks only the second one.
    Polilinea p;
    llena(p, {{0, 0, 0}, {5, 2, 0}});
    p.getModifica()->mueveVertice(1, {7, 7, 0}, true);
    EXPECT_TRUE(primera.empty());
    EXPECT_EQ(segunda.size(), 1u);
    esperaPunto(p.getPunto(1), {2, 2, 0}, 0);
    instalaRestriccionMovimiento(nullptr);
    EXPECT_EQ(destruidas, 2);
    // With none installed the target is used unchanged.
    p.getModifica()->mueveVertice(1, {7, 7, 0}, true);
    esperaPunto(p.getPunto(1), {7, 7, 0}, 0);
}

// --- Every edit notifies once ---

TEST(ModificaPolilinea, CadaEdicionAvisaUnaVez) {
    struct Fila {
        const char* caso;
        std::function<void(ModificaFigura&)> accion;
        int avisos;
        bool modificada;  // marked modified by the update lock
    };
    const Fila filas[] = {
        {"mueveVertice",
         [](ModificaFigura& m) {
             m.mueveVertice(2, {2, 5, 0}, true);
         },
         1, true},
        {"borraVertice", [](ModificaFigura& m) { m.borraVertice(2); }, 1, true},
        {"borraRangoVertices", [](ModificaFigura& m) { m.borraRangoVertices(1, 3); }, 1, true},
        {"intercambiaVertices", [](ModificaFigura& m) { m.intercambiaVertices(0, 3); }, 1, true},
        {"mueveTramo",
         [](ModificaFigura& m) {
             m.mueveTramo(1, {0, 1, 0}, true);
         },
         1, true},
        {"borraTramo", [](ModificaFigura& m) { m.borraTramo(1); }, 1, true},
        {"curvaTramo",
         [](ModificaFigura& m) {
             m.curvaTramo(1, {1.5, 2, 0});
         },
         1, true},
        {"setCurvatura", [](ModificaFigura& m) { m.setCurvatura(1, 0.5); }, 1, true},
        {"escala",
         [](ModificaFigura& m) {
             m.escala(2, {1, 1, 0});
         },
         1, true},
        {"escalaOrigen", [](ModificaFigura& m) { m.escalaOrigen(2); }, 1, true},
        {"simetria",
         [](ModificaFigura& m) {
             m.simetria(Plano({0, 0, 0}, {1, 0, 0}));
         },
         1, true},
        {"une",
         [](ModificaFigura& m) {
             Segmento s({4, 1, 0}, {9, 9, 0});
             m.une(&s);
         },
         1, true},
        // The move of the whole polyline runs without the lock.
        {"mueve",
         [](ModificaFigura& m) {
             m.mueve({1, 1, 1}, true);
         },
         1, false},
        // What a polyline does not do, or an edit that finds nothing to do.
        {"setRadio", [](ModificaFigura& m) { m.setRadio(3); }, 0, false},
        {"setRadioPorPunto",
         [](ModificaFigura& m) {
             m.setRadioPorPunto({3, 3, 0}, true);
         },
         0, false},
        {"une sin contacto",
         [](ModificaFigura& m) {
             Segmento s({40, 1, 0}, {9, 9, 0});
             m.une(&s);
         },
         0, false},
        {"une un circulo",
         [](ModificaFigura& m) {
             Circulo c({0, 1, 0}, 2);
             m.une(&c);
         },
         0, false},
        {"vertice que no existe",
         [](ModificaFigura& m) {
             m.mueveVertice(9, {0, 0, 0}, true);
         },
         0, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        PolilineaContada p;
        llena(p, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}});
        p.avisos = 0;
        f.accion(*p.getModifica());
        EXPECT_EQ(p.avisos, f.avisos);
        EXPECT_EQ((p.getFlags() & FIGURA_MODIFICADA) != 0, f.modificada);
        EXPECT_FALSE(p.estaBloqueada());
    }
}

// --- Range deletion: the shorter path between the two vertices goes ---

TEST(ModificaPolilinea, BorrarRangoPorElCaminoMasCorto) {
    struct Fila {
        bool cerrada;
        int i, j;
        std::vector<double> quedan;  // x of the vertices left
    };
    // Open: six vertices with unit chords along x. Closed: (0,0) (1,0) (2,0)
    // (3,0) (3,1) (0,1), whose chords are 1, 1, 1, 1, 3 and the closing 1.
    const Fila filas[] = {
        // L = 5, d = 3: the rest is shorter, so vertices 5 and 0 go.
        {false, 1, 4, {1, 2, 3, 4}},
        // d = 2 < L - d = 3: vertex 2 goes.
        {false, 1, 3, {0, 1, 3, 4, 5}},
        // The same ranges picked the other way round wrap past the end and
        // give the same result.
        {false, 4, 1, {1, 2, 3, 4}},
        {false, 3, 1, {0, 1, 3, 4, 5}},
        // To the last vertex: d = 4 > 1, the one vertex before 1 goes.
        {false, 1, 5, {1, 2, 3, 4, 5}},
        {false, 0, 2, {0, 2, 3, 4, 5}},
        {false, 2, 2, {0, 1, 2, 3, 4, 5}},
        {true, 1, 3, {0, 1, 3, 3, 0}},
        // From 0 to 4 both ways are 4 long: the forward path is kept and
        // vertex 5, on the way back, goes.
        {true, 0, 4, {0, 1, 2, 3, 3}},
        {true, 3, 1, {0, 1, 3, 3, 0}},
        // From 1 to 5 the forward path is 6 long, the way back through
        // vertex 0 only 2: vertex 0 goes.
        {true, 1, 5, {1, 2, 3, 3, 0}},
        {true, 5, 1, {1, 2, 3, 3, 0}},
        // From 4 to 1 through the long top side (3 + 1 + 1): the way back is
        // shorter (1 + 1 + 1), so vertices 2 and 3 go.
        {true, 4, 1, {0, 1, 3, 0}},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(::testing::Message() << (f.cerrada ? "cerrada " : "abierta ") << f.i << "-" << f.j);
        Polilinea p;
        if (f.cerrada) {
            llena(p, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}});
            p.setCerrada(true);
        } else {
            llena(p, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
        }
        p.getSeleccion() = {0, 2};
        p.getModifica()->borraRangoVertices(f.i, f.j);
        EXPECT_EQ(xDe(p), f.quedan);
        EXPECT_TRUE(p.getSeleccion().empty());
        EXPECT_EQ(static_cast<int>(curvaturasDe(p).size()), p.getNumPuntos());
    }
}

TEST(ModificaPolilinea, BorrarRangoLlevaConsigoCurvaturasYEtiquetas) {
    Polilinea p;
    for (int i = 0; i < 6; ++i)
        p.anadeVertice({static_cast<double>(i), 0, 0}, 0.1 * i, ("v" + std::to_string(i)).c_str());
    p.getModifica()->borraRangoVertices(1, 3);
    EXPECT_EQ(xDe(p), (std::vector<double>{0, 1, 3, 4, 5}));
    EXPECT_EQ(curvaturasDe(p), (std::vector<double>{0.0, 0.1, 0.1 * 3, 0.1 * 4, 0.1 * 5}));
    EXPECT_EQ(p.getEtiqueta(2), "v3");
    // Indices that name no vertex change nothing.
    p.getModifica()->borraRangoVertices(1, 7);
    p.getModifica()->borraRangoVertices(-1, 2);
    EXPECT_EQ(p.getNumPuntos(), 5);
}

// --- Selected vertices: one undo step ---

TEST(ModificaPolilinea, BorrarSeleccionadosEsUnPasoQueSeDeshaceEntero) {
    ContenedorFiguras c;
    auto* p = new Polilinea;
    for (int i = 0; i < 6; ++i)
        p->anadeVertice({static_cast<double>(i), 1, 0}, i == 2 ? 0.5 : 0.0, i == 4 ? "cuatro" : nullptr);
    c.insertaFigura(p);
    c.setModificado(false);
    const auto antes = pruebas::registroDe(*p);
    historialActivo = &c.getHistorial();
    p->getSeleccion() = {4, 1, 2};
    p->getModifica()->borraVerticesSeleccionados();
    historialActivo = nullptr;
    EXPECT_EQ(xDe(*p), (std::vector<double>{0, 3, 5}));
    EXPECT_EQ(p->getEtiqueta(1), "");
    EXPECT_EQ(p->getCurvatura(1), 0.0);
    EXPECT_TRUE(p->getSeleccion().empty());
    EXPECT_EQ(c.getHistorial().getNumDeshacer(), 1);
    EXPECT_TRUE(c.estaModificado());
    c.getHistorial().deshace();
    // Points, bulges and labels are back, and the flag as it was.
    EXPECT_EQ(pruebas::registroDe(*p), antes);
    EXPECT_EQ(p->getEtiqueta(4), "cuatro");
    EXPECT_EQ(p->getCurvatura(2), 0.5);
    EXPECT_FALSE(c.estaModificado());
    c.getHistorial().rehace();
    EXPECT_EQ(xDe(*p), (std::vector<double>{0, 3, 5}));
}

TEST(ModificaPolilinea, BorrarSeleccionadosSinHistorialActivoValido) {
    // Whatever historialActivo names (none, another drawing's history, or a
    // history destroyed since), the deletion lands in the history of the
    // drawing that holds the polyline, notifies once and leaves a
    // consistent polyline; a polyline in no drawing loses the vertices
    // without undo.
    enum Activo { NINGUNO, OTRO, DESTRUIDO, PROPIO };
    struct Fila {
        Activo activo;
        bool enContenedor;
    };
    const Fila filas[] = {
        {NINGUNO, true}, {OTRO, true}, {DESTRUIDO, true}, {PROPIO, true}, {NINGUNO, false}, {OTRO, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(::testing::Message() << "activo " << f.activo << (f.enContenedor ? " en dibujo" : " suelta"));
        ContenedorFiguras otro;
        ContenedorFiguras propio;
        auto* p = new PolilineaContada;
        llena(*p, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
        std::unique_ptr<Polilinea> suelta;
        if (f.enContenedor)
            propio.insertaFigura(p);
        else
            suelta.reset(p);
        switch (f.activo) {
        case NINGUNO: historialActivo = nullptr; break;
        case OTRO: historialActivo = &otro.getHistorial(); break;
        case DESTRUIDO: {
            auto efimero = std::make_unique<ContenedorFiguras>();
            historialActivo = &efimero->getHistorial();
            break;
        }
        case PROPIO: historialActivo = &propio.getHistorial(); break;
        }
        p->getSeleccion() = {3, 1, 9};
        p->avisos = 0;
        p->getModifica()->borraVerticesSeleccionados();
        historialActivo = nullptr;
        EXPECT_EQ(xDe(*p), (std::vector<double>{0, 2}));
        EXPECT_EQ(static_cast<int>(curvaturasDe(*p).size()), 2);
        EXPECT_TRUE(p->getSeleccion().empty());
        EXPECT_EQ(p->avisos, 1);
        EXPECT_EQ(otro.getHistorial().getNumDeshacer(), 0);
        EXPECT_EQ(propio.getHistorial().getNumDeshacer(), f.enContenedor ? 1 : 0);
        if (f.enContenedor) {
            propio.getHistorial().deshace();
            EXPECT_EQ(xDe(*p), (std::vector<double>{0, 1, 2, 3}));
        }
    }
}

// --- The other edits ---

TEST(ModificaPolilinea, IntercambiarVerticesDejaLasCurvaturas) {
    Polilinea p;
    p.anadeVertice({0, 0, 0}, 0.1, "a");
    p.anadeVertice({1, 0, 0}, 0.2);
    p.anadeVertice({2, 5, 0}, 0.3, "c");
    p.getModifica()->intercambiaVertices(0, 2);
    EXPECT_EQ(puntosDe(p), (std::vector<Punto3D>{{2, 5, 0}, {1, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(p.getEtiqueta(0), "c");
    EXPECT_EQ(p.getEtiqueta(2), "a");
    EXPECT_EQ(curvaturasDe(p), (std::vector<double>{0.1, 0.2, 0.3}));
}

TEST(ModificaPolilinea, MoverTramoYBorrarTramo) {
    struct Fila {
        const char* caso;
        bool cerrada;
        std::function<void(ModificaFigura&)> accion;
        std::vector<Punto3D> quedan;
    };
    const Fila filas[] = {
        {"mover tramo 1",
         false,
         [](ModificaFigura& m) {
             m.mueveTramo(1, {0, 2, 1}, false);
         },
         {{0, 0, 0}, {1, 2, 1}, {2, 2, 1}, {3, 0, 0}}},
        // The closing segment of a closed polyline runs from the last vertex to the first.
        {"mover tramo de cierre",
         true,
         [](ModificaFigura& m) {
             m.mueveTramo(3, {0, 2, 0}, true);
         },
         {{0, 2, 0}, {1, 0, 0}, {2, 0, 0}, {3, 2, 0}}},
        {"tramo de cierre de una abierta",
         false,
         [](ModificaFigura& m) {
             m.mueveTramo(3, {0, 2, 0}, true);
         },
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {"borrar tramo 1", false, [](ModificaFigura& m) { m.borraTramo(1); }, {{0, 0, 0}, {3, 0, 0}}},
        {"borrar ultimo tramo", false, [](ModificaFigura& m) { m.borraTramo(2); }, {{0, 0, 0}, {1, 0, 0}}},
        {"borrar tramo sin final",
         false,
         [](ModificaFigura& m) { m.borraTramo(3); },
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {"borrar vertice", false, [](ModificaFigura& m) { m.borraVertice(0); }, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        Polilinea p;
        llena(p, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
        p.setCerrada(f.cerrada);
        ponCurvatura(p, 1, 0.5);
        f.accion(*p.getModifica());
        EXPECT_EQ(puntosDe(p), f.quedan);
    }
}

TEST(ModificaPolilinea, MoverTramoConservaSuCurvatura) {
    Polilinea p;
    llena(p, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    p.getModifica()->setCurvatura(0, -0.75);
    p.getModifica()->mueveTramo(0, {5, 5, 0}, true);
    EXPECT_EQ(curvaturasDe(p), (std::vector<double>{-0.75, 0, 0}));
    EXPECT_NE(p.getFlags() & FIGURA_CURVADA, 0u);
}

TEST(ModificaPolilinea, CurvarTramoPorLaAlturaDelArco) {
    // Chord from (0, 0) to (2, 0): a point at height s above or below the
    // chord's middle gives the bulge s / 1 (2 s over the chord), negative to
    // the left of the direction of travel; the arc's midpoint is then that
    // very point.
    struct Fila {
        Punto3D q;
        double curvatura;
        bool pasaPorQ;
    };
    const Fila filas[] = {
        {{1, 1, 0}, -1, true},
        {{1, -0.5, 0}, 0.5, true},
        {{1, 0.25, 0}, -0.25, true},
        {{1, -3, 0}, 3, true},
        // Off the middle only the height counts.
        {{7, 0.5, 0}, -0.5, false},
        {{1, 0, 0}, 0, true},
        {{-4, 0, 0}, 0, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(::testing::Message() << f.q.x << ", " << f.q.y);
        Polilinea p;
        llena(p, {{0, 0, 0}, {2, 0, 0}, {2, 5, 0}});
        p.getModifica()->curvaTramo(0, f.q);
        EXPECT_NEAR(p.getCurvatura(0), f.curvatura, 1e-12);
        esperaPunto(p.getPunto(0), {0, 0, 0}, 0);
        if (f.pasaPorQ)
            esperaPunto(calculaPuntoMedioTramo({0, 0, 0}, {2, 0, 0}, p.getCurvatura(0)), f.q, 1e-12);
    }
    // A segment without length keeps its bulge.
    Polilinea p;
    llena(p, {{1, 1, 0}, {1, 1, 0}});
    p.getModifica()->curvaTramo(0, {3, 3, 0});
    EXPECT_EQ(p.getCurvatura(0), 0.0);
}

TEST(ModificaPolilinea, MoverEscalarYReflejar) {
    struct Fila {
        const char* caso;
        std::function<void(ModificaFigura&)> accion;
        std::vector<Punto3D> quedan;
        std::vector<double> curvaturas;
    };
    const std::vector<double> iguales = {0.5, -0.25, 0}, opuestas = {-0.5, 0.25, 0};
    const Fila filas[] = {
        {"mueve relativo",
         [](ModificaFigura& m) {
             m.mueve({1, 2, 3}, false);
         },
         {{1, 2, 3}, {3, 2, 3}, {3, 6, 4}},
         iguales},
        // Always a displacement, even when called absolute.
        {"mueve absoluto",
         [](ModificaFigura& m) {
             m.mueve({1, 2, 3}, true);
         },
         {{1, 2, 3}, {3, 2, 3}, {3, 6, 4}},
         iguales},
        {"escala",
         [](ModificaFigura& m) {
             m.escala(3, {1, 1, 1});
         },
         {{-2, -2, -2}, {4, -2, -2}, {4, 10, 1}},
         iguales},
        {"escalaOrigen", [](ModificaFigura& m) { m.escalaOrigen(0.5); }, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0.5}}, iguales},
        // A vertical mirror turns every arc the other way: bulges change sign.
        {"simetria x = 1",
         [](ModificaFigura& m) {
             m.simetria(Plano({1, 0, 0}, {1, 0, 0}));
         },
         {{2, 0, 0}, {0, 0, 0}, {0, 4, 1}},
         opuestas},
        {"simetria y = x",
         [](ModificaFigura& m) {
             m.simetria(Plano({0, 0, 0}, {1, -1, 0}));
         },
         {{0, 0, 0}, {0, 2, 0}, {4, 2, 1}},
         opuestas},
        // A horizontal one leaves the plan view, and the bulges, alone.
        {"simetria z = 1",
         [](ModificaFigura& m) {
             m.simetria(Plano({0, 0, 1}, {0, 0, 1}));
         },
         {{0, 0, 2}, {2, 0, 2}, {2, 4, 1}},
         iguales},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        Polilinea p;
        p.anadeVertice({0, 0, 0}, 0.5, "a");
        p.anadeVertice({2, 0, 0}, -0.25);
        p.anadeVertice({2, 4, 1});
        f.accion(*p.getModifica());
        const std::vector<Punto3D> obtenidos = puntosDe(p);
        ASSERT_EQ(obtenidos.size(), f.quedan.size());
        for (size_t i = 0; i < obtenidos.size(); ++i)
            esperaPunto(obtenidos[i], f.quedan[i], 1e-12);
        EXPECT_EQ(curvaturasDe(p), f.curvaturas);
        EXPECT_EQ(p.getEtiqueta(0), "a");
    }
}

// The mirror image of each arc's midpoint is the midpoint of the mirrored
// arc: the arcs themselves are mirrored, not only their ends.
TEST(ModificaPolilinea, ReflejarReflejaLosArcos) {
    for (const Plano& plano :
         {Plano({1, 0, 0}, {1, 0, 0}), Plano({0, 0, 0}, {1, -1, 0}), Plano({3, 1, 0}, {0.3, 0.8, 0})}) {
        Polilinea p;
        p.anadeVertice({0, 0, 0}, 0.5);
        p.anadeVertice({2, 0, 0}, -0.25);
        p.anadeVertice({2, 4, 0}, 1.0);
        p.setCerrada(true);
        std::vector<Punto3D> medios;
        for (int i = 0; i < p.getNumTramos(); ++i) {
            Punto3D a, b;
            double c;
            p.getTramo(i, a, b, c);
            medios.push_back(plano.simetrico(calculaPuntoMedioTramo(a, b, c)));
        }
        p.getModifica()->simetria(plano);
        for (int i = 0; i < p.getNumTramos(); ++i) {
            Punto3D a, b;
            double c;
            p.getTramo(i, a, b, c);
            esperaPunto(calculaPuntoMedioTramo(a, b, c), medios[static_cast<size_t>(i)], 1e-12);
        }
    }
}

// --- Joins ---

std::unique_ptr<Polilinea> polilineaDe(const std::vector<Punto3D>& puntos) {
    auto p = std::make_unique<Polilinea>();
    llena(*p, puntos);
    return p;
}

TEST(ModificaPolilinea, UnirSegmentos) {
    // The polyline runs (0,0) (1,0) (2,0).
    struct Fila {
        const char* caso;
        Punto3D a, b;
        bool unida;
        std::vector<Punto3D> quedan;
    };
    const Fila filas[] = {
        {"fin con el primero", {-1, 3, 0}, {0, 0, 0}, true, {{-1, 3, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"inicio con el primero", {0, 0, 0}, {-1, 3, 0}, true, {{-1, 3, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"inicio con el ultimo", {2, 0, 0}, {3, 1, 0}, true, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}}},
        {"fin con el ultimo", {3, 1, 0}, {2, 0, 0}, true, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}}},
        // Within 0.0001 in every coordinate the points meet.
        {"casi el ultimo", {2.00009, -0.00009, 0.00009}, {3, 1, 0}, true, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}}},
        {"no del todo", {2.00011, 0, 0}, {3, 1, 0}, false, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"sin contacto", {5, 5, 0}, {6, 6, 0}, false, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        // A segment from the last point back to the first closes the ring at
        // both ends: each end takes the segment's far point.
        {"ambos extremos", {2, 0, 0}, {0, 0, 0}, true, {{2, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}}},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        auto p = polilineaDe({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        Segmento s(f.a, f.b);
        EXPECT_EQ(p->getModifica()->une(&s), f.unida);
        EXPECT_EQ(puntosDe(*p), f.quedan);
        EXPECT_EQ(static_cast<int>(curvaturasDe(*p).size()), p->getNumPuntos());
    }
}

TEST(ModificaPolilinea, UnirPolilineasEnCadaSentido) {
    // This polyline runs (0,0) (1,0); the other has a half-circle first
    // segment, so a reversed copy shows in its bulges.
    struct Fila {
        const char* caso;
        std::vector<Punto3D> otra;
        bool unida;
        std::vector<Punto3D> quedan;
    };
    const Fila filas[] = {
        {"primero con primero",
         {{0, 0, 0}, {-2, 0, 0}, {-2, 5, 0}},
         true,
         {{-2, 5, 0}, {-2, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}}},
        {"ultimo con primero",
         {{-2, 5, 0}, {-2, 0, 0}, {0, 0, 0}},
         true,
         {{-2, 5, 0}, {-2, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}}},
        {"primero con ultimo",
         {{1, 0, 0}, {3, 0, 0}, {3, 5, 0}},
         true,
         {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3, 5, 0}}},
        {"ultimo con ultimo",
         {{3, 5, 0}, {3, 0, 0}, {1, 0, 0}},
         true,
         {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3, 5, 0}}},
        {"sin contacto", {{7, 7, 0}, {8, 8, 0}}, false, {{0, 0, 0}, {1, 0, 0}}},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        auto p = polilineaDe({{0, 0, 0}, {1, 0, 0}});
        auto otra = polilineaDe(f.otra);
        ponCurvatura(*otra, 0, 1);
        const auto otraAntes = pruebas::registroDe(*otra);
        EXPECT_EQ(p->getModifica()->une(otra.get()), f.unida);
        EXPECT_EQ(puntosDe(*p), f.quedan);
        // The other polyline is left as it was.
        EXPECT_EQ(pruebas::registroDe(*otra), otraAntes);
        // Each arc keeps its shape: the half circle that the other
        // polyline starts with is still there, run one way or the other.
        const Punto3D medio = calculaPuntoMedioTramo(f.otra[0], f.otra[1], 1);
        int arcos = 0;
        for (int k = 0; k + 1 < p->getNumPuntos(); ++k) {
            if (p->getCurvatura(k) == 0.0)
                continue;
            ++arcos;
            Punto3D a, b;
            double curvatura;
            p->getTramo(k, a, b, curvatura);
            esperaPunto(calculaPuntoMedioTramo(a, b, curvatura), medio, 1e-12);
        }
        EXPECT_EQ(arcos, f.unida ? 1 : 0);
    }
}

TEST(ModificaPolilinea, UnirAUnaPolilineaVaciaLaCopia) {
    Polilinea p;
    p.setAtributo(7);
    p.setColor(ColorRGBA(0x11223344u));
    Polilinea otra;
    otra.anadeVertice({0, 0, 0}, 0.5, "a");
    otra.anadeVertice({4, 0, 0});
    otra.setCerrada(true);
    otra.setGrosor(3.0f);
    otra.setAtributo(9);
    ModificaFigura* modifica = p.getModifica();
    EXPECT_TRUE(modifica->une(&otra));
    EXPECT_EQ(puntosDe(p), puntosDe(otra));
    EXPECT_EQ(curvaturasDe(p), curvaturasDe(otra));
    EXPECT_EQ(p.getEtiqueta(0), "a");
    EXPECT_TRUE(p.esCerrada());
    EXPECT_EQ(p.getGrosor(), 3.0f);
    // It stays the same figure, with its own handlers.
    EXPECT_EQ(p.getAtributo(), 7);
    EXPECT_EQ(p.getColor().getValor(), 0x11223344u);
    EXPECT_EQ(p.getModifica(), modifica);
    // The handler is still alive and joins again.
    Segmento s({4, 0, 0}, {4, 4, 0});
    EXPECT_TRUE(modifica->une(&s));
    EXPECT_EQ(p.getNumPuntos(), 3);
}

TEST(ModificaPolilinea, UnirOtrosTiposNoHaceNada) {
    Circulo circulo({0, 0, 0}, 1);
    Arco arco;
    arco.setInicio({0, 0, 0});
    arco.setFin({1, 0, 0});
    Puntos puntos(std::vector<Punto3D>{{0, 0, 0}, {1, 0, 0}});
    Lineas lineas;
    lineas.insertaLinea({0, 0, 0}, {1, 0, 0});
    Texto texto({0, 0, 0}, "t", 1, 0);
    Polilinea base;
    llena(base, {{0, 0, 0}, {1, 0, 0}});
    Poligono poligono(base);
    Polilinea vacia;
    struct Fila {
        const char* caso;
        Figura* otra;
    };
    auto p = polilineaDe({{0, 0, 0}, {1, 0, 0}});
    const Fila filas[] = {
        {"circulo", &circulo}, {"arco", &arco},         {"puntos", &puntos},
        {"lineas", &lineas},   {"texto", &texto},       {"poligono", &poligono},
        {"ninguna", nullptr},  {"ella misma", p.get()}, {"polilinea vacia", &vacia},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        const auto antes = pruebas::registroDe(*p);
        EXPECT_FALSE(p->getModifica()->une(f.otra));
        EXPECT_EQ(pruebas::registroDe(*p), antes);
    }
}

// --- Grips ---

TEST(Agarres, CodigosDeCuatroLetras) {
    EXPECT_EQ(AGARRE_VERTICE, 0x56455254u);  // 'V' 'E' 'R' 'T'
    EXPECT_EQ(AGARRE_TRAMO, 0x45444745u);
    EXPECT_EQ(AGARRE_CENTRO, 0x43454E54u);
    EXPECT_EQ(AGARRE_CURVATURA, 0x5650414Eu);
    EXPECT_EQ(AGARRE_RADIO, 0x56524144u);
}

// A modification handler that notes the calls it receives.
class ModificaDeGrabacion : public ModificaFigura {
public:
    ModificaDeGrabacion() : ModificaFigura(nullptr) {}
    void mueveVertice(int i, const Punto3D& p, bool a) override { nota("mueveVertice", i, p, a); }
    void mueveTramo(int i, const Punto3D& p, bool a) override { nota("mueveTramo", i, p, a); }
    void mueve(const Punto3D& p, bool a) override { nota("mueve", -1, p, a); }
    void curvaTramo(int i, const Punto3D& p) override { nota("curvaTramo", i, p, false); }
    void setRadioPorPunto(const Punto3D& p, bool a) override { nota("setRadioPorPunto", -1, p, a); }

    std::string operacion;
    int indice = -2;
    Punto3D punto;
    bool absoluto = false;
    int llamadas = 0;

private:
    void nota(const char* o, int i, const Punto3D& p, bool a) {
        operacion = o;
        indice = i;
        punto = p;
        absoluto = a;
        ++llamadas;
    }
};

TEST(Agarres, CadaAgarreMueveLoSuyo) {
    const Punto3D anterior(1, 1, 0), actual(4, 5, 1);
    struct Fila {
        uint32_t codigo;
        const char* operacion;
        int indice;
        Punto3D punto;
        bool absoluto;
    };
    const Fila filas[] = {
        {AGARRE_VERTICE, "mueveVertice", 3, actual, true},    {AGARRE_TRAMO, "mueveTramo", 3, {3, 4, 1}, true},
        {AGARRE_CENTRO, "mueve", -1, {3, 4, 1}, false},       {AGARRE_CURVATURA, "curvaTramo", 3, actual, false},
        {AGARRE_RADIO, "setRadioPorPunto", -1, actual, true},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.operacion);
        ModificaDeGrabacion m;
        EXPECT_TRUE(aplicaAgarre(m, f.codigo, 3, anterior, actual));
        EXPECT_EQ(m.llamadas, 1);
        EXPECT_EQ(m.operacion, f.operacion);
        EXPECT_EQ(m.indice, f.indice);
        esperaPunto(m.punto, f.punto, 0);
        EXPECT_EQ(m.absoluto, f.absoluto);
    }
    ModificaDeGrabacion m;
    EXPECT_FALSE(aplicaAgarre(m, codigoCuatroLetras("VDEL"), 3, anterior, actual));
    EXPECT_EQ(m.llamadas, 0);
}

TEST(Agarres, ArrastrarLosAgarresDeUnaPolilinea) {
    ModoRestriccion modo(0);
    Polilinea p;
    llena(p, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    ModificaFigura& m = *p.getModifica();
    aplicaAgarre(m, AGARRE_VERTICE, 2, {2, 2, 0}, {3, 3, 0});
    esperaPunto(p.getPunto(2), {3, 3, 0}, 0);
    aplicaAgarre(m, AGARRE_TRAMO, 0, {1, 0, 0}, {1, -1, 0});
    esperaPunto(p.getPunto(0), {0, -1, 0}, 0);
    esperaPunto(p.getPunto(1), {2, -1, 0}, 0);
    aplicaAgarre(m, AGARRE_CURVATURA, 0, {1, -1, 0}, {1, -2, 0});
    EXPECT_NEAR(p.getCurvatura(0), 1.0, 1e-12);
    aplicaAgarre(m, AGARRE_CENTRO, -1, {0, 0, 0}, {10, 0, 0});
    esperaPunto(p.getPunto(0), {10, -1, 0}, 0);
}

}  // namespace
