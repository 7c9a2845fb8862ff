// The snap searches of every figure kind against a synthetic pick ray, cell
// by cell: what each kind finds, the tie rules (the candidate met first, or
// the one the kind names), and the searches that find nothing, which answer
// false and leave their output alone.

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/lineas.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "cad/puntos.h"
#include "cad/segmento.h"
#include "cad/texto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace cad;

constexpr double TOL = 1e-9;
// What the output holds before a search; a search that answers false must
// leave it so.
const Punto3D CENTINELA(99, -99, 99);

// A vertical pick ray through (x, y), as a plan view gives it: its midpoint
// is (x, y, 0).
struct Rayo {
    Punto3D p1, p2;
};
Rayo rayo(double x, double y) { return {{x, y, 5}, {x, y, -5}}; }

using Busqueda = std::function<bool(const ReferenciaFigura&, Punto3D&)>;

// The searches by name, each with the ray (and list, index or point) given.
Busqueda getPrimerPunto() {
    return [](const ReferenciaFigura& r, Punto3D& p) { return r.getPrimerPunto(p); };
}
Busqueda getUltimoPunto() {
    return [](const ReferenciaFigura& r, Punto3D& p) { return r.getUltimoPunto(p); };
}
Busqueda getPunto(int i) {
    return [i](const ReferenciaFigura& r, Punto3D& p) { return r.getPunto(i, p); };
}
Busqueda getCentro(int i) {
    return [i](const ReferenciaFigura& r, Punto3D& p) { return r.getCentro(i, p); };
}
Busqueda getCuadrante(int i, Punto3D cerca) {
    return [i, cerca](const ReferenciaFigura& r, Punto3D& p) { return r.getCuadrante(i, cerca, p); };
}

using DeRayo = bool (ReferenciaFigura::*)(const Punto3D&, const Punto3D&, Punto3D&) const;
using DeLista = bool (ReferenciaFigura::*)(const std::vector<int>&, const Punto3D&, const Punto3D&, Punto3D&) const;

Busqueda porRayo(DeRayo busqueda, Rayo r) {
    return [busqueda, r](const ReferenciaFigura& h, Punto3D& p) { return (h.*busqueda)(r.p1, r.p2, p); };
}
Busqueda enLista(DeLista busqueda, std::vector<int> indices, Rayo r) {
    return
        [busqueda, indices, r](const ReferenciaFigura& h, Punto3D& p) { return (h.*busqueda)(indices, r.p1, r.p2, p); };
}

const DeRayo PUNTO_FINAL = &ReferenciaFigura::buscaPuntoFinal;
const DeRayo PUNTO = &ReferenciaFigura::buscaPunto;
const DeRayo CERCANO = &ReferenciaFigura::buscaCercano;
const DeRayo MEDIO = &ReferenciaFigura::buscaPuntoMedio;
const DeRayo CENTRO = &ReferenciaFigura::buscaCentro;
const DeRayo PERPENDICULAR = &ReferenciaFigura::buscaPerpendicular;
const DeRayo TANGENTE = &ReferenciaFigura::buscaTangente;
const DeRayo CUADRANTE = &ReferenciaFigura::buscaCuadrante;

const DeLista PUNTO_FINAL_LISTA = &ReferenciaFigura::buscaPuntoFinalEnLista;
const DeLista PUNTO_LISTA = &ReferenciaFigura::buscaPuntoEnLista;
const DeLista CERCANO_LISTA = &ReferenciaFigura::buscaCercanoEnLista;
const DeLista MEDIO_LISTA = &ReferenciaFigura::buscaPuntoMedioEnLista;
const DeLista CENTRO_LISTA = &ReferenciaFigura::buscaCentroEnLista;
const DeLista PERPENDICULAR_LISTA = &ReferenciaFigura::buscaPerpendicularEnLista;
const DeLista TANGENTE_LISTA = &ReferenciaFigura::buscaTangenteEnLista;
const DeLista CUADRANTE_LISTA = &ReferenciaFigura::buscaCuadranteEnLista;

// The ray searches and EnLista searches that a kind leaves unanswered, all
// at once.
std::vector<std::pair<std::string, Busqueda>> todasLasBusquedas(Rayo r) {
    return {
        {"getPrimerPunto", getPrimerPunto()},
        {"getUltimoPunto", getUltimoPunto()},
        {"getPunto", getPunto(0)},
        {"getCentro", getCentro(0)},
        {"getCuadrante", getCuadrante(0, r.p1)},
        {"buscaPuntoFinal", porRayo(PUNTO_FINAL, r)},
        {"buscaPunto", porRayo(PUNTO, r)},
        {"buscaCercano", porRayo(CERCANO, r)},
        {"buscaPuntoMedio", porRayo(MEDIO, r)},
        {"buscaCentro", porRayo(CENTRO, r)},
        {"buscaPerpendicular", porRayo(PERPENDICULAR, r)},
        {"buscaTangente", porRayo(TANGENTE, r)},
        {"buscaCuadrante", porRayo(CUADRANTE, r)},
        {"buscaPuntoFinalEnLista", enLista(PUNTO_FINAL_LISTA, {0, 1}, r)},
        {"buscaPuntoEnLista", enLista(PUNTO_LISTA, {0, 1}, r)},
        {"buscaCercanoEnLista", enLista(CERCANO_LISTA, {0, 1}, r)},
        {"buscaPuntoMedioEnLista", enLista(MEDIO_LISTA, {0, 1}, r)},
        {"buscaCentroEnLista", enLista(CENTRO_LISTA, {0, 1}, r)},
        {"buscaPerpendicularEnLista", enLista(PERPENDICULAR_LISTA, {0, 1}, r)},
        {"buscaTangenteEnLista", enLista(TANGENTE_LISTA, {0, 1}, r)},
        {"buscaCuadranteEnLista", enLista(CUADRANTE_LISTA, {0, 1}, r)},
    };
}

struct Fila {
    const char* caso;
    Busqueda busqueda;
    bool hallado;
    Punto3D esperado;
};

void compruebaFilas(const Figura& figura, const std::vector<Fila>& filas) {
    ASSERT_NE(figura.getReferencia(), nullptr);
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        Punto3D obtenido = CENTINELA;
        EXPECT_EQ(f.busqueda(*figura.getReferencia(), obtenido), f.hallado);
        const Punto3D esperado = f.hallado ? f.esperado : CENTINELA;
        EXPECT_NEAR(obtenido.x, esperado.x, TOL);
        EXPECT_NEAR(obtenido.y, esperado.y, TOL);
        EXPECT_NEAR(obtenido.z, esperado.z, TOL);
    }
}

// Every search not named in `respondidas` answers false.
void compruebaLasDemasFallan(const Figura& figura, const std::vector<std::string>& respondidas, Rayo r) {
    for (const auto& [nombre, busqueda] : todasLasBusquedas(r)) {
        if (std::find(respondidas.begin(), respondidas.end(), nombre) != respondidas.end())
            continue;
        SCOPED_TRACE(nombre);
        Punto3D obtenido = CENTINELA;
        EXPECT_FALSE(busqueda(*figura.getReferencia(), obtenido));
        EXPECT_EQ(obtenido, CENTINELA);
    }
}

std::unique_ptr<Polilinea> polilinea(const std::vector<Punto3D>& puntos, const std::vector<double>& curvaturas = {}) {
    auto p = std::make_unique<Polilinea>();
    for (size_t i = 0; i < puntos.size(); ++i)
        p->anadeVertice(puntos[i], i < curvaturas.size() ? curvaturas[i] : 0.0);
    return p;
}

// --- Polylines ---

TEST(ReferenciaPolilinea, TramosRectos) {
    // (0,0) -> (10,0) -> (10,10).
    auto p = polilinea({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // A ray slanting through (3, 0, 0).
    const Rayo oblicuo{{3, 5, 5}, {3, -5, -5}};
    compruebaFilas(*p, {
                           {"primer punto", getPrimerPunto(), true, {0, 0, 0}},
                           {"ultimo punto", getUltimoPunto(), true, {10, 10, 0}},
                           {"punto final", porRayo(PUNTO_FINAL, rayo(9, 1)), true, {10, 0, 0}},
                           // Halfway between vertices 0 and 1: the first met wins.
                           {"punto final empate", porRayo(PUNTO_FINAL, rayo(5, 0)), true, {0, 0, 0}},
                           {"cercano", porRayo(CERCANO, rayo(3, 2)), true, {3, 0, 0}},
                           {"cercano en el segundo tramo", porRayo(CERCANO, rayo(11, 5)), true, {10, 5, 0}},
                           {"cercano oblicuo", porRayo(CERCANO, oblicuo), true, {3, 0, 0}},
                           // Beyond the ends of both segments.
                           {"cercano fuera", porRayo(CERCANO, rayo(12, -3)), false, {}},
                           {"tangente", porRayo(TANGENTE, rayo(3, 2)), true, {3, 0, 0}},
                           {"punto medio", porRayo(MEDIO, rayo(9, 4)), true, {10, 5, 0}},
                           // (5, 0) and (10, 5) are just as far: the first segment's wins.
                           {"punto medio empate", porRayo(MEDIO, rayo(7.5, 2.5)), true, {5, 0, 0}},
                           {"perpendicular", porRayo(PERPENDICULAR, rayo(4, 3)), true, {4, 0, 0}},
                           {"perpendicular al segundo", porRayo(PERPENDICULAR, rayo(8, 9)), true, {10, 9, 0}},
                           {"perpendicular fuera", porRayo(PERPENDICULAR, rayo(12, -3)), false, {}},
                           {"centro", porRayo(CENTRO, rayo(0, 0)), true, p->getPuntoReferencia()},
                           {"centro de un tramo recto", getCentro(0), false, {}},
                           {"cuadrante de un tramo recto", getCuadrante(0, {1, 1, 0}), false, {}},
                       });
    compruebaLasDemasFallan(*p,
                            {"getPrimerPunto", "getUltimoPunto", "buscaPuntoFinal", "buscaCercano", "buscaPuntoMedio",
                             "buscaCentro", "buscaPerpendicular", "buscaTangente", "getCentro", "getCuadrante"},
                            rayo(3, 2));
}

TEST(ReferenciaPolilinea, TramoCurvo) {
    // A half circle from (1, 0) to (-1, 0) about the origin, through (0, 1).
    auto p = polilinea({{1, 0, 0}, {-1, 0, 0}}, {1});
    compruebaFilas(*p,
                   {
                       // Where the line from the centre to the ray cuts the circle.
                       {"cercano", porRayo(CERCANO, rayo(0, 3)), true, {0, 1, 0}},
                       {"cercano en diagonal", porRayo(CERCANO, rayo(3, 3)), true, {std::sqrt(0.5), std::sqrt(0.5), 0}},
                       // The circle's point need not lie on the arc.
                       {"cercano del otro lado", porRayo(CERCANO, rayo(0, -3)), true, {0, -1, 0}},
                       // A ray through the centre gives no line to cut with.
                       {"cercano desde el centro", porRayo(CERCANO, rayo(0, 0)), false, {}},
                       {"tangente", porRayo(TANGENTE, rayo(0, 3)), true, {0, 1, 0}},
                       {"punto medio del arco", porRayo(MEDIO, rayo(0, 0)), true, {0, 1, 0}},
                       // The perpendicular takes the chord.
                       {"perpendicular a la cuerda", porRayo(PERPENDICULAR, rayo(0.5, 7)), true, {0.5, 0, 0}},
                       {"centro del arco", getCentro(0), true, {0, 0, 0}},
                       {"centro de un tramo que no existe", getCentro(1), false, {}},
                       {"cuadrante sur", getCuadrante(0, {0.1, -5, 0}), true, {0, -1, 0}},
                       {"cuadrante este", getCuadrante(0, {5, 0.2, 0}), true, {1, 0, 0}},
                       {"cuadrante de un tramo que no existe", getCuadrante(3, {5, 0.2, 0}), false, {}},
                   });
}

TEST(ReferenciaPolilinea, CercanoEntreTramosRectosYCurvos) {
    // The straight segment (0,5) -> (10,5) and, from (10,5), a half circle of
    // radius 5 to (10,-5) about (10,0). A ray at (12, 1) has no point on the
    // straight segment's span; on the circle it finds where the line from
    // the centre through (12, 1) cuts it.
    auto p = polilinea({{0, 5, 0}, {10, 5, 0}, {10, -5, 0}}, {0, 1});
    Punto3D obtenido = CENTINELA;
    ASSERT_TRUE(p->getReferencia()->buscaCercano(rayo(12, 1).p1, rayo(12, 1).p2, obtenido));
    const double d = std::sqrt(2.0 * 2.0 + 1.0);
    EXPECT_NEAR(obtenido.x, 10 + 5 * 2 / d, TOL);
    EXPECT_NEAR(obtenido.y, 5 * 1 / d, TOL);
    // Right above the straight segment its own point wins (measure 0).
    ASSERT_TRUE(p->getReferencia()->buscaCercano(rayo(4, 5).p1, rayo(4, 5).p2, obtenido));
    EXPECT_NEAR(obtenido.x, 4, TOL);
    EXPECT_NEAR(obtenido.y, 5, TOL);
}

TEST(ReferenciaPolilinea, PolilineaVaciaNoEncuentraNada) {
    auto p = polilinea({});
    compruebaLasDemasFallan(*p, {"buscaCentro"}, rayo(1, 1));
    // Its reference point is still a centre.
    compruebaFilas(*p, {{"centro", porRayo(CENTRO, rayo(1, 1)), true, p->getPuntoReferencia()}});
}

// --- Point sets ---

TEST(ReferenciaPuntos, PuntosYListas) {
    Puntos p(std::vector<Punto3D>{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    compruebaFilas(p, {
                          {"punto 2", getPunto(2), true, {4, 4, 0}},
                          {"punto que no existe", getPunto(4), false, {}},
                          {"punto negativo", getPunto(-1), false, {}},
                          {"mas cercano", porRayo(PUNTO, rayo(3.5, 0.2)), true, {4, 0, 0}},
                          {"empate", porRayo(PUNTO, rayo(2, 0)), true, {0, 0, 0}},
                          {"en lista", enLista(PUNTO_LISTA, {3, 1}, rayo(1, 3.5)), true, {0, 4, 0}},
                          // The nearest point of all is 0, but only 1 and 2 are listed.
                          {"solo los de la lista", enLista(PUNTO_LISTA, {1, 2}, rayo(0, 0)), true, {4, 0, 0}},
                          {"lista sin puntos validos", enLista(PUNTO_LISTA, {7, -1}, rayo(0, 0)), false, {}},
                          {"lista vacia", enLista(PUNTO_LISTA, {}, rayo(0, 0)), false, {}},
                      });
    compruebaLasDemasFallan(p, {"getPunto", "buscaPunto", "buscaPuntoEnLista"}, rayo(1, 1));
    Puntos vacio;
    compruebaLasDemasFallan(vacio, {}, rayo(1, 1));
}

// --- Segments ---

TEST(ReferenciaSegmento, ExtremosPieYMedio) {
    Segmento s({0, 0, 0}, {10, 0, 0});
    const Rayo oblicuo{{3, 5, 5}, {7, -5, -5}};  // its midpoint is (5, 0, 0)
    compruebaFilas(s, {
                          {"primer punto", getPrimerPunto(), true, {0, 0, 0}},
                          {"ultimo punto", getUltimoPunto(), true, {10, 0, 0}},
                          {"punto final", porRayo(PUNTO_FINAL, rayo(3, 1)), true, {0, 0, 0}},
                          {"punto final empate", porRayo(PUNTO_FINAL, rayo(5, 7)), true, {10, 0, 0}},
                          {"cercano", porRayo(CERCANO, rayo(3, 2)), true, {3, 0, 0}},
                          {"cercano oblicuo", porRayo(CERCANO, oblicuo), true, {5, 0, 0}},
                          {"cercano mas alla del final", porRayo(CERCANO, rayo(12, 1)), false, {}},
                          {"cercano antes del principio", porRayo(CERCANO, rayo(-0.5, 1)), false, {}},
                          {"perpendicular", porRayo(PERPENDICULAR, rayo(3, 2)), true, {3, 0, 0}},
                          {"perpendicular fuera", porRayo(PERPENDICULAR, rayo(12, 1)), false, {}},
                          {"tangente", porRayo(TANGENTE, rayo(3, 2)), true, {3, 0, 0}},
                          {"punto medio", porRayo(MEDIO, rayo(-50, 30)), true, {5, 0, 0}},
                      });
    compruebaLasDemasFallan(s,
                            {"getPrimerPunto", "getUltimoPunto", "buscaPuntoFinal", "buscaCercano", "buscaPuntoMedio",
                             "buscaPerpendicular", "buscaTangente"},
                            rayo(3, 2));
    Segmento punto({1, 1, 0}, {1, 1, 0});
    compruebaFilas(punto, {{"cercano de un segmento sin largo", porRayo(CERCANO, rayo(1, 1)), false, {}}});
}

// --- Circles ---

TEST(ReferenciaCirculo, CentroYCuadrantes) {
    Circulo c({10, 10, 0}, 2);
    compruebaFilas(c, {
                          {"centro", porRayo(CENTRO, rayo(0, 0)), true, {10, 10, 0}},
                          {"centro del elemento", getCentro(3), true, {10, 10, 0}},
                          {"cuadrante este", porRayo(CUADRANTE, rayo(13, 10.5)), true, {12, 10, 0}},
                          {"cuadrante norte", porRayo(CUADRANTE, rayo(10.5, 15)), true, {10, 12, 0}},
                          // From the centre all four are as near: east comes first.
                          {"cuadrante desde el centro", porRayo(CUADRANTE, rayo(10, 10)), true, {12, 10, 0}},
                          {"cuadrante cerca de un punto", getCuadrante(0, {10, 7, 0}), true, {10, 8, 0}},
                      });
    compruebaLasDemasFallan(c, {"buscaCentro", "getCentro", "buscaCuadrante", "getCuadrante"}, rayo(13, 10));
}

// --- Arcs ---

TEST(ReferenciaArco, ExtremosCentroYCuadrantes) {
    // A quarter from (2, 0) to (0, 2) about the origin; its radius field says 3.
    Arco a;
    a.setInicio({2, 0, 0});
    a.setFin({0, 2, 0});
    a.setRadio(3);
    compruebaFilas(a, {
                          {"primer punto", getPrimerPunto(), true, {2, 0, 0}},
                          {"ultimo punto", getUltimoPunto(), true, {0, 2, 0}},
                          {"punto final", porRayo(PUNTO_FINAL, rayo(2, 0.5)), true, {2, 0, 0}},
                          {"punto final empate", porRayo(PUNTO_FINAL, rayo(1, 1)), true, {0, 2, 0}},
                          {"centro", porRayo(CENTRO, rayo(5, 5)), true, {0, 0, 0}},
                          {"centro del elemento", getCentro(0), true, {0, 0, 0}},
                          // The whole circle's quadrants, at the radius field's distance.
                          {"cuadrante oeste", porRayo(CUADRANTE, rayo(-2.5, 0.3)), true, {-3, 0, 0}},
                          {"cuadrante sur", porRayo(CUADRANTE, rayo(0.2, -2.5)), true, {0, -3, 0}},
                          {"cuadrante empate", porRayo(CUADRANTE, rayo(0, 0)), true, {3, 0, 0}},
                      });
    compruebaLasDemasFallan(a,
                            {"getPrimerPunto", "getUltimoPunto", "buscaPuntoFinal", "buscaCentro", "getCentro",
                             "buscaCuadrante"},
                            rayo(1, 1));
}

// --- Texts ---

TEST(ReferenciaTexto, TodoLlevaAlPuntoDeInsercion) {
    Texto t({3, 4, 1}, "texto", 2, 1);
    const Punto3D insercion(3, 4, 1);
    const std::vector<std::string> respondidas = {
        "buscaPuntoFinal",        "buscaCercano",       "buscaPuntoMedio",           "buscaPerpendicular",
        "buscaTangente",          "buscaCuadrante",     "buscaPuntoFinalEnLista",    "buscaCercanoEnLista",
        "buscaPuntoMedioEnLista", "buscaCentroEnLista", "buscaPerpendicularEnLista", "buscaTangenteEnLista",
        "buscaCuadranteEnLista",
    };
    for (Rayo r : {rayo(0, 0), rayo(-100, 50)}) {
        for (const auto& [nombre, busqueda] : todasLasBusquedas(r)) {
            if (std::find(respondidas.begin(), respondidas.end(), nombre) == respondidas.end())
                continue;
            compruebaFilas(t, {{nombre.c_str(), busqueda, true, insercion}});
        }
        compruebaLasDemasFallan(t, respondidas, r);
    }
    // The list is ignored, even an empty one.
    compruebaFilas(t, {{"lista vacia", enLista(CERCANO_LISTA, {}, rayo(0, 0)), true, insercion}});
}

// --- Line sets ---

TEST(ReferenciaLineas, LaLineaMasCercana) {
    Lineas l;
    l.insertaLinea({0, 0, 0}, {10, 0, 0});
    l.insertaLinea({0, 5, 0}, {10, 5, 0});
    l.insertaPunto({100, 100, 0});  // an odd last point belongs to no line
    compruebaFilas(l, {
                          {"punto final", porRayo(PUNTO_FINAL, rayo(3, 1)), true, {0, 0, 0}},
                          // Both ends of line 1 are as near: the second wins.
                          {"punto final empate", porRayo(PUNTO_FINAL, rayo(5, 4)), true, {10, 5, 0}},
                          {"cercano", porRayo(CERCANO, rayo(3, 4)), true, {3, 5, 0}},
                          // The nearest line's foot is beyond its end: nothing, and no other line.
                          {"cercano fuera", porRayo(CERCANO, rayo(12, 4)), false, {}},
                          {"perpendicular", porRayo(PERPENDICULAR, rayo(3, 1)), true, {3, 0, 0}},
                          {"tangente", porRayo(TANGENTE, rayo(3, 4)), true, {3, 5, 0}},
                          {"punto medio", porRayo(MEDIO, rayo(3, 4)), true, {5, 5, 0}},
                          // Halfway between the lines the lower index wins.
                          {"punto medio empate", porRayo(MEDIO, rayo(3, 2.5)), true, {5, 0, 0}},
                          // The odd point is no line end.
                          {"punto suelto", porRayo(PUNTO_FINAL, rayo(100, 100)), true, {10, 5, 0}},
                      });
    compruebaLasDemasFallan(
        l, {"buscaPuntoFinal", "buscaCercano", "buscaPuntoMedio", "buscaPerpendicular", "buscaTangente"}, rayo(3, 4));
    Lineas solo;
    solo.insertaPunto({1, 1, 0});
    compruebaLasDemasFallan(solo, {}, rayo(1, 1));
}

}  // namespace
