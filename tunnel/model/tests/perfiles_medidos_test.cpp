// Measured profiles against results worked out by hand: the points file as
// other programs write it, chainages of points beside a straight axis under
// a level grade line, the grouping by chainage and by name, the thinning,
// the order of the points along the outline and the cross sections made.
#include "roadlib/eje_transformado.h"
#include "tunnel/model/eje_tunel.h"
#include "tunnel/model/perfiles_medidos.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <cmath>
#include <random>
#include <string>

namespace galerix {

namespace {

class PerfilesTest : public ::testing::Test {
protected:
    pruebas_modelo::Instalacion inst;
    pruebas::CarpetaTemporal obra;
};

PuntoPerfil punto(const std::string& nombre, double pk, double desplazamiento, double z,
                  const std::string& codigo = "") {
    PuntoPerfil p;
    p.nombre = nombre;
    p.pk = pk;
    p.desplazamiento = desplazamiento;
    p.z = z;
    p.codigo = codigo;
    return p;
}

// One point per chainage, each at its own offset.
PuntosPerfil unoPorPK(const std::vector<double>& pks) {
    PuntosPerfil r;
    for (size_t i = 0; i < pks.size(); ++i)
        r.push_back(punto("P" + std::to_string(i), pks[i], static_cast<double>(i), 0.0));
    return r;
}

std::vector<double> pksDe(const ListaTransversales& l) {
    std::vector<double> r;
    for (const Transversal& t : l.transversales)
        r.push_back(t.getPK());
    return r;
}

// The progress a computation reports, one text a call.
struct RegistroAvance : Avance {
    void inicia(const Aviso& e) override { pasos.push_back("inicia " + std::to_string(e.numero)); }
    void avanza(int hecho, int total) override { pasos.push_back(std::to_string(hecho) + "/" + std::to_string(total)); }
    void termina() override { pasos.push_back("termina"); }
    std::vector<std::string> pasos;
};

constexpr double kPi = 3.14159265358979323846;

}  // namespace

TEST_F(PerfilesTest, LeePuntosComoLosEscribenOtrosProgramas) {
    std::string largo(700, 'x');
    const std::string texto =
        "\xEF\xBB\xBF"
        "1 10.000 20.000 30.000  \r\n"
        "\r\n"
        "A-2,11.5,21.5,-3.25,CLAVE,descripcion ignorada\r"
        "solo 1 2\n"
        "P\t\t1.0 , 2.0\t3.0 " +
        largo + " y mas\n" + "sin numero x 2 3\n" + "ultimo 4 5 6";
    const std::string ruta = obra.escribe("campo.pun", texto);
    PuntosPerfil puntos;
    puntos.push_back(punto("previo", 0, 0, 0));
    ASSERT_TRUE(leePuntosPerfil(ruta, puntos));
    ASSERT_EQ(puntos.size(), 5u);
    EXPECT_EQ(puntos[1].nombre, "1");
    EXPECT_DOUBLE_EQ(puntos[1].x, 10.0);
    EXPECT_DOUBLE_EQ(puntos[1].z, 30.0);
    EXPECT_EQ(puntos[1].codigo, "");
    EXPECT_EQ(puntos[2].nombre, "A-2");
    EXPECT_DOUBLE_EQ(puntos[2].z, -3.25);
    EXPECT_EQ(puntos[2].codigo, "CLAVE");
    // The line longer than any fixed buffer is read whole, and so is the rest.
    EXPECT_EQ(puntos[3].nombre, "P");
    EXPECT_EQ(puntos[3].codigo, largo);
    EXPECT_EQ(puntos[4].nombre, "ultimo");
    EXPECT_DOUBLE_EQ(puntos[4].y, 5.0);
    EXPECT_EQ(puntos[1].pk, 0.0);
    EXPECT_FALSE(leePuntosPerfil((obra / "no_existe.pun").c_str(), puntos));
    EXPECT_EQ(puntos.size(), 5u);
}

// The points read the same under a locale whose decimal mark is a comma:
// survey files always write a point.
TEST_F(PerfilesTest, NumerosConPuntoEnCualquierLocale) {
    pruebas::LocaleTemporal espanol("es_ES.UTF-8");
    const std::string ruta = obra.escribe("campo.pun", "7 10.25 20.5 -3.125 CLAVE\r\n8,11.5,21.75,0.5\r\n");
    PuntosPerfil puntos;
    ASSERT_TRUE(leePuntosPerfil(ruta, puntos));
    ASSERT_EQ(puntos.size(), 2u);
    EXPECT_EQ(puntos[0].x, 10.25);
    EXPECT_EQ(puntos[0].y, 20.5);
    EXPECT_EQ(puntos[0].z, -3.125);
    EXPECT_EQ(puntos[0].codigo, "CLAVE");
    EXPECT_EQ(puntos[1].x, 11.5);
    EXPECT_EQ(puntos[1].y, 21.75);
    EXPECT_EQ(puntos[1].z, 0.5);
}

TEST_F(PerfilesTest, PKDesplazamientoYProfundidadJuntoAUnEjeRecto) {
    // Axis eastward from (1000, 500) at chainage 200, 300 m long; level grade
    // line at 100.
    const PuntoPolilinea v[2] = {{1000, 500, 0, 0}, {1300, 500, 0, 0}};
    Eje eje;
    creaEjeDesdePuntos(eje, 2, v, 200.0);
    EjeTransformado te(eje);
    ::Rasante r;
    r.anade(vrasante_t{0.0, 100.0, 0, 0, 0, 0, 0, 0});
    r.anade(vrasante_t{1000.0, 100.0, 0, 0, 0, 0, 0, 0});
    EvaluadorRasante ev(r);
    PuntosPerfil p;
    for (const auto& c : {std::array<double, 3>{1050, 503, 95.5}, {1120.25, 496, 104}, {900, 500, 100}}) {
        PuntoPerfil q;
        q.x = c[0];
        q.y = c[1];
        q.z = c[2];
        p.push_back(q);
    }
    for (bool inclinar : {false, true}) {
        PuntosPerfil q = p;
        // The progress goes only through what the computation is given: its
        // label, a step a point, the end; nothing through the host.
        RegistroAvance avance;
        calculaPKPuntos(te, ev, inclinar, q, avance);
        EXPECT_EQ(avance.pasos, (std::vector<std::string>{"inicia 37", "0/3", "1/3", "2/3", "termina"}));
        EXPECT_EQ(inst.interfaz.abiertos, 0);
        EXPECT_NEAR(q[0].pk, 250.0, 1e-3);
        EXPECT_NEAR(std::fabs(q[0].desplazamiento), 3.0, 1e-9);
        EXPECT_NEAR(q[0].difCota, 4.5, 1e-9);
        EXPECT_NEAR(q[1].pk, 320.25, 1e-3);
        EXPECT_NEAR(std::fabs(q[1].desplazamiento), 4.0, 1e-9);
        EXPECT_NEAR(q[1].difCota, -4.0, 1e-9);
        // The two sides of the axis carry opposite signs; the left (north) is negative.
        EXPECT_LT(q[0].desplazamiento, 0.0);
        EXPECT_GT(q[1].desplazamiento, 0.0);
        // Before the axis: no chainage.
        EXPECT_EQ(q[2].pk, -1.0);
    }
}

TEST_F(PerfilesTest, ConLaRasanteInclinadaElPKEsElPieDeLaNormal) {
    // Axis eastward from the origin; grade line z = 100 + 0.1 pk. The point
    // 10 m above chainage 50 (grade 105 there, so z = 115) has its foot on
    // the grade line at pk = (50 + 0.1 * 15) / 1.01.
    const PuntoPolilinea v[2] = {{0, 0, 0, 0}, {200, 0, 0, 0}};
    Eje eje;
    creaEjeDesdePuntos(eje, 2, v, 0.0);
    EjeTransformado te(eje);
    ::Rasante r;
    r.anade(vrasante_t{0.0, 100.0, 0, 0, 0, 0, 0, 0});
    r.anade(vrasante_t{200.0, 120.0, 0, 0, 0, 0, 0, 0});
    EvaluadorRasante ev(r);
    PuntoPerfil q;
    q.x = 50;
    q.y = -2;
    q.z = 115;
    PuntosPerfil p{q};
    Avance sinMedidor;
    calculaPKPuntos(te, ev, true, p, sinMedidor);
    EXPECT_NEAR(p[0].pk, (50 + 0.1 * 15) / 1.01, 1e-3);
    EXPECT_NEAR(p[0].difCota, 105.0 - 115.0, 1e-9);
    EXPECT_NEAR(p[0].desplazamiento, 2.0, 1e-9);
}

TEST(Perfiles, RedondeoAlIntervalo) {
    const struct {
        double valor, intervalo, esperado;
    } casos[] = {{105.0, 10, 110}, {104.99, 10, 100}, {-5, 10, 0}, {-5.01, 10, -10},
                 {2.5, 5, 5},      {20, 0, 20},       {20, -1, 20}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(redondeaAIntervalo(c.valor, c.intervalo), c.esperado) << c.valor << " / " << c.intervalo;
}

TEST(Perfiles, AgrupaPorElCentroDeLosPKExtremos) {
    // 100.3 joins 100.0 (centre 100.0); 100.9 is 0.75 from the new centre 100.15.
    CalculadorPerfiles c(0, 1000, 1, true, true);
    c.agrupaPorPK(unoPorPK({100.0, 100.3, 100.9}), 0.5);
    ASSERT_EQ(c.getNumPerfiles(), 2);
    EXPECT_EQ(c.getPerfil(0).size(), 3u);  // closed ring: two points and the copy of the first
    EXPECT_EQ(c.getPerfil(1).size(), 2u);
    // A point within reach of two profiles joins the later in chainage order,
    // though that one was made first; the window leaves out 300.
    CalculadorPerfiles d(0, 200, 1, true, false);
    d.agrupaPorPK(unoPorPK({100.8, 100.0, 100.4, 300}), 0.5);
    ASSERT_EQ(d.getNumPerfiles(), 2);
    std::vector<std::string> segundo;
    for (const PuntoPerfil& p : d.getPerfil(1))
        segundo.push_back(p.nombre);
    std::sort(segundo.begin(), segundo.end());
    segundo.erase(std::unique(segundo.begin(), segundo.end()), segundo.end());
    EXPECT_EQ(segundo, (std::vector<std::string>{"P0", "P2"}));
    // A window that ends before it starts takes nothing.
    CalculadorPerfiles e(200, 100, 1, true, false);
    ListaTransversales l;
    e.calculaAutomaticos(unoPorPK({150}), 10, 0.5, true, l);
    EXPECT_EQ(e.getNumPerfiles(), 0);
    EXPECT_TRUE(l.estaVacia());
}

TEST(Perfiles, AclaradoUnPerfilPorIntervalo) {
    const struct {
        std::vector<double> medias;
        bool incluirNoMultiplos;
        bool redondear;
        std::vector<double> escritos;
    } casos[] = {
        {{100.2, 104.9, 110.1, 118.0}, true, false, {100.2, 110.1, 118.0}},
        {{100.2, 104.9, 110.1, 118.0}, true, true, {100, 110, 120}},
        {{100.1, 109.9, 112.0}, true, false, {100.1, 109.9}},
        // From the first profile's chainage, then from chainage 0.
        {{106, 114}, true, false, {106, 114}},
        {{106, 114}, false, false, {106}},
    };
    for (const auto& c : casos) {
        CalculadorPerfiles cal(0, 1000, 1, c.incluirNoMultiplos, false);
        ListaTransversales l;
        cal.calculaAutomaticos(unoPorPK(c.medias), 10, 0.05, c.redondear, l);
        EXPECT_EQ(pksDe(l), c.escritos) << c.medias.front();
        EXPECT_EQ(cal.getNumPerfiles(), static_cast<int>(c.escritos.size()));
    }
    // Two profiles kept apart by the thinning but rounded to the same
    // chainage: only the first is written.
    CalculadorPerfiles cal(0, 1000, 1, true, false);
    ListaTransversales l;
    cal.calculaAutomaticos(unoPorPK({102.4, 104.5}), 4, 0.05, true, l);
    EXPECT_EQ(cal.getNumPerfiles(), 2);
    EXPECT_EQ(pksDe(l), (std::vector<double>{104}));
}

TEST(Perfiles, PerfilesPorNombreConMinimoDePuntos) {
    PuntosPerfil p = {punto("1", 50, -1, 0, "B"), punto("2", 20, 0, 0.5, "A"), punto("3", 21, 1, 0, "A"),
                      punto("4", 51, 1, 0, "B"), punto("5", 22, -1, 0, "A")};
    CalculadorPerfiles cal(1000, 2000, 3, true, false);  // the window does not apply
    ListaTransversales l;
    cal.calculaManuales(p, 10, false, l);
    ASSERT_EQ(cal.getNumPerfiles(), 1);
    ASSERT_EQ(l.getNumTransversales(), 1);
    const Transversal& t = l.getTransversal(0);
    // The mean is taken over the ordered profile, whose first point stands twice.
    EXPECT_DOUBLE_EQ(t.getPK(), (22 + 22 + 20 + 21) / 4.0);
    // Open: the ring 5, 2, 3 and its copy of 5 starts after its widest gap,
    // (1,0)-(-1,0); each code is "id code".
    ASSERT_EQ(t.getNumPuntos(), 4);
    EXPECT_EQ(t.getPunto(0).codigo, "5 A");
    EXPECT_EQ(t.getPunto(1).codigo, "5 A");
    EXPECT_EQ(t.getPunto(2).codigo, "2 A");
    EXPECT_EQ(t.getPunto(3).codigo, "3 A");
    EXPECT_DOUBLE_EQ(t.getPunto(0).desplazamiento, -1.0);
    EXPECT_DOUBLE_EQ(t.getPunto(2).cota, 0.5);
    // With a minimum of 2 both names give a profile, in chainage order.
    CalculadorPerfiles dos(0, 0, 2, true, true);
    ListaTransversales l2;
    dos.calculaManuales(p, 1, false, l2);
    EXPECT_EQ(pksDe(l2), (std::vector<double>{21.25, 50.333}));
    // Closed: the ring's copy of the first point and the appended one without code.
    const Transversal& b = l2.getTransversal(1);
    ASSERT_EQ(b.getNumPuntos(), 4);
    EXPECT_EQ(b.getPunto(3).codigo, "");
    EXPECT_EQ(b.getPunto(2).codigo, b.getPunto(0).codigo);
}

TEST(Perfiles, PuntosDeUnaCircunferenciaEnElOrdenDelContorno) {
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> u(0.0, 360.0);
    for (int prueba = 0; prueba < 20; ++prueba) {
        // Angles at least 5 degrees apart, so no two points share an elevation
        // or an offset by chance.
        std::vector<double> angulos;
        while (angulos.size() < 30) {
            const double a = u(azar);
            bool lejos = true;
            for (double b : angulos) {
                const double d = std::fabs(std::remainder(a - b, 360.0));
                lejos = lejos && d > 5.0 && std::fabs(std::remainder(a + b - 180.0, 360.0)) > 1.0 &&
                        std::fabs(std::remainder(a + b, 360.0)) > 1.0;
            }
            if (lejos)
                angulos.push_back(a);
        }
        std::vector<std::pair<double, double>> pts;
        for (double a : angulos)
            pts.emplace_back(5.0 * std::cos(a * kPi / 180.0), 5.0 + 5.0 * std::sin(a * kPi / 180.0));
        // Expected: from the point of smallest offset, clockwise (over the top).
        size_t inicio = 0;
        for (size_t i = 1; i < pts.size(); ++i)
            if (pts[i].first < pts[inicio].first)
                inicio = i;
        std::vector<size_t> esperado(pts.size());
        for (size_t i = 0; i < esperado.size(); ++i)
            esperado[i] = i;
        auto giro = [&](size_t i) {
            double g = std::fmod(angulos[inicio] - angulos[i], 360.0);
            return g < 0 ? g + 360.0 : g;
        };
        std::sort(esperado.begin(), esperado.end(), [&](size_t a, size_t b) { return giro(a) < giro(b); });
        const auto r = ordenaPuntosPerfil(pts, true);
        ASSERT_EQ(r.size(), pts.size() + 1);
        for (size_t i = 0; i < pts.size(); ++i)
            ASSERT_EQ(r[i], pts[esperado[i]]) << "prueba " << prueba << " posicion " << i;
        EXPECT_EQ(r.back(), r.front());
    }
}

TEST(Perfiles, BovedaSinSoleraCortadaEnElHueco) {
    // An arch from -60 to 240 degrees every 15: the floor from 240 to 300 is not measured.
    std::vector<std::pair<double, double>> pts;
    std::vector<double> angulos;
    for (int a = -60; a <= 240; a += 15)
        angulos.push_back(a);
    std::shuffle(angulos.begin(), angulos.end(), std::mt19937(3));
    for (double a : angulos)
        pts.emplace_back(5.0 * std::cos(a * kPi / 180.0), 5.0 * std::sin(a * kPi / 180.0));
    const auto r = ordenaPuntosPerfil(pts, false);
    std::vector<double> esperado;
    for (int a = 240; a >= 180; a -= 15)
        esperado.push_back(a);
    for (int a = 180; a >= -60; a -= 15)
        esperado.push_back(a);
    ASSERT_EQ(r.size(), esperado.size());
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_NEAR(r[i].first, 5.0 * std::cos(esperado[i] * kPi / 180.0), 1e-12) << i;
        EXPECT_NEAR(r[i].second, 5.0 * std::sin(esperado[i] * kPi / 180.0), 1e-12) << i;
    }
}

TEST(Perfiles, BusquedaPorCentroIgualAlRecorridoDeTodos) {
    // The plain grouping: every profile looked at, the last matching wins.
    auto simple = [](const PuntosPerfil& puntos, double a, double b, double tol) {
        std::list<std::vector<const PuntoPerfil*>> perfiles;
        for (const PuntoPerfil& p : puntos) {
            if (!(p.pk >= a && p.pk <= b))
                continue;
            std::vector<const PuntoPerfil*>* elegido = nullptr;
            for (auto& perfil : perfiles) {
                double mn = perfil[0]->pk, mx = perfil[0]->pk;
                for (const PuntoPerfil* q : perfil) {
                    mn = std::min(mn, q->pk);
                    mx = std::max(mx, q->pk);
                }
                if (std::fabs((mn + mx) / 2.0 - p.pk) < tol)
                    elegido = &perfil;
            }
            if (elegido) {
                elegido->push_back(&p);
                continue;
            }
            auto it = perfiles.begin();
            while (it != perfiles.end() && (*it)[0]->pk < p.pk)
                ++it;
            perfiles.insert(it, std::vector<const PuntoPerfil*>{&p});
        }
        std::vector<std::vector<std::string>> r;
        for (auto& perfil : perfiles) {
            r.emplace_back();
            for (const PuntoPerfil* q : perfil)
                r.back().push_back(q->nombre);
            std::sort(r.back().begin(), r.back().end());
        }
        return r;
    };
    std::mt19937 azar(11);
    for (int prueba = 0; prueba < 200; ++prueba) {
        const int n = 1 + static_cast<int>(azar() % 300);
        const double paso = (prueba % 2) ? 0.1 : 0.25;  // chainages on a grid: ties and exact reaches
        const double tol = 0.05 * static_cast<double>(1 + azar() % 12);
        PuntosPerfil puntos;
        for (int i = 0; i < n; ++i)
            puntos.push_back(
                punto(std::to_string(i), 100.0 + paso * static_cast<double>(azar() % 60), static_cast<double>(i), 0.0));
        CalculadorPerfiles c(101.0, 105.0, 0, true, true);
        c.agrupaPorPK(puntos, tol);
        std::vector<std::vector<std::string>> r;
        for (int k = 0; k < c.getNumPerfiles(); ++k) {
            r.emplace_back();
            const PuntosPerfil& perfil = c.getPerfil(k);
            for (size_t i = 0; i + 1 < perfil.size(); ++i)  // the ring's closing copy left out
                r.back().push_back(perfil[i].nombre);
            std::sort(r.back().begin(), r.back().end());
        }
        ASSERT_EQ(r, simple(puntos, 101.0, 105.0, tol)) << "prueba " << prueba;
    }
}

}  // namespace galerix
