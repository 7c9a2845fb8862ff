// The helpers on cross-section points.

#include "ayuda_brelix.h"
#include "converter/brelix/transversales.h"

#include <gtest/gtest.h>

#include <random>

using namespace brelix;

namespace {

ptransver_t punto(double pk, double desplazamiento, double cota, const char* codigo = "") {
    ptransver_t p;
    p.pk = pk;
    p.desplazamiento = desplazamiento;
    p.cota = cota;
    p.codigo = codigo;
    return p;
}

Vector<ptransver_t> puntos(std::initializer_list<ptransver_t> lista) {
    Vector<ptransver_t> v;
    for (const ptransver_t& p : lista)
        v.anade(p);
    return v;
}

}  // namespace

// Four of the five lines become points. "corta 1" has only two fields and is skipped, while the
// third line has no code and still counts.
TEST(BrelixTransversales, LeeCodigoComoUnaPalabra) {
    pruebas::CarpetaTemporal tmp;
    const std::string texto =
        "1500 -5 100 EJE resto\n1500\t5\t102\t\tBORDE\n1500 6 103\ncorta 1\n"
        " 1520.000    0.000  101.500 \n";
    for (const auto& [nombre, contenido] : pruebas::variantesFinDeLinea(texto)) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "s.tra", contenido));
        // A fresh Vector for each variant, because leeTransversales appends to what it is given
        // and returns the total.
        Vector<ptransver_t> v;
        ASSERT_EQ(leeTransversales(v, (tmp / "s.tra").c_str()), 4);
        EXPECT_EQ(v[0].codigo, "EJE");
        EXPECT_EQ(v[1].codigo, "BORDE");
        // A carriage return left at the end of the line would show up here as a code.
        EXPECT_EQ(v[2].codigo, "");
        EXPECT_EQ(v[3].codigo, "");
        EXPECT_EQ(v[3].pk, 1520.0);
        EXPECT_EQ(v[3].cota, 101.5);
    }
    Vector<ptransver_t> v;
    EXPECT_EQ(leeTransversales(v, (tmp / "no_existe.tra").c_str()), 0);
}

// The second 20 stands after the 30 on purpose: the list of stations must not repeat it, and
// puntosDePK must not reach it.
TEST(BrelixTransversales, EstacionesRangosYCotaDelEje) {
    const Vector<ptransver_t> p = puntos(
        {punto(10, -2, 5), punto(10, 2, 7), punto(20, 1, 3), punto(30, -1, 4), punto(20, 0, 9)});
    Vector<double> pks;
    listaPKs(p, pks);
    ASSERT_EQ(pks.getNumElementos(), 3);
    EXPECT_EQ(pks[0], 10.0);
    EXPECT_EQ(pks[1], 20.0);
    EXPECT_EQ(pks[2], 30.0);

    Vector<ptransver_t> seccion;
    // Stops at the first greater station: the later point at 20 is not reached.
    EXPECT_EQ(puntosDePK(p, 20, seccion), 1);

    Vector<ptransver_t> copia(p);
    ptransver_t* tabla = copia.contiguo();
    int primero = 0, ultimo = 0;
    EXPECT_EQ(rangoPK(30, tabla, 5, primero, ultimo), 1);
    EXPECT_EQ(primero, 3);
    EXPECT_EQ(ultimo, 3);
    EXPECT_EQ(rangoPK(10, tabla, 5, primero, ultimo), 2);
    // primero and ultimo still hold the range of station 10 here, so an absent station has to
    // reset them itself.
    EXPECT_EQ(rangoPK(99, tabla, 5, primero, ultimo), 0);
    EXPECT_EQ(primero, -1);
    Vector<double> pksTabla;
    listaPKsTabla(tabla, 5, pksTabla);
    EXPECT_EQ(pksTabla.getNumElementos(), 3);

    // One section for each way out of cotaEjeSeccion. In the first, 100 + (102 - 100) * 5 / 10 =
    // 101; a point on the axis wins over interpolation; with nothing at or left of the axis the
    // result stays 0.
    const struct {
        const char* caso;
        Vector<ptransver_t> seccion;
        double cota;
    } cotas[] = {
        {"interpolada entre izquierda y derecha", puntos({punto(0, -5, 100), punto(0, 5, 102)}), 101.0},
        {"punto en el eje", puntos({punto(0, -5, 100), punto(0, 0, 100.5), punto(0, 5, 102)}), 100.5},
        {"solo a la izquierda: el ultimo", puntos({punto(0, -5, 100), punto(0, -2, 99)}), 99.0},
        {"solo a la derecha", puntos({punto(0, 2, 100), punto(0, 5, 102)}), 0.0},
        {"sin puntos", puntos({}), 0.0},
    };
    for (const auto& c : cotas) {
        SCOPED_TRACE(c.caso);
        EXPECT_NEAR(cotaEjeSeccion(c.seccion), c.cota, 1e-12);
    }
}

TEST(BrelixTransversales, CompararConToleranciaYOrdenarPorClavesExactas) {
    // Differences of 0.00005 are below the tolerance. In the last case the stations therefore
    // count as one and the offsets decide, although the first point has the smaller station.
    const struct {
        ptransver_t a, b;
        int resultado;
    } casos[] = {
        {punto(10, 1, 0), punto(10.00005, 1.00005, 0), 0},
        {punto(10, 1, 0), punto(11, 0, 0), -1},
        {punto(11, 0, 0), punto(10, 1, 0), 1},
        {punto(10, 1, 0), punto(10, 2, 0), -1},
        {punto(10, 2, 0), punto(10.00005, 1, 0), 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(comparaPuntosTransversal(c.a, c.b), c.resultado);

    // Many points within the tolerance of one another, where the tolerance
    // comparison is no order: the sort must still give the exact order.
    std::mt19937 azar(7);
    // Steps of 0.00003 put neighbours up to three steps apart within the tolerance (0.00009) and
    // those four apart outside it (0.00012). There are only 41 * 41 = 1681 different key pairs for
    // 2000 points, so equal keys are certain to occur; the elevation holds the reading position,
    // which shows whether they kept their order.
    std::uniform_int_distribution<int> paso(0, 40);
    Vector<ptransver_t> v;
    for (int i = 0; i < 2000; ++i)
        v.anade(punto(100.0 + paso(azar) * 0.00003, paso(azar) * 0.00003, i));
    ordenaPuntosTransversal(v);
    ASSERT_EQ(v.getNumElementos(), 2000);
    for (int i = 1; i < v.getNumElementos(); ++i) {
        const ptransver_t& a = v[i - 1];
        const ptransver_t& b = v[i];
        ASSERT_TRUE(a.pk < b.pk || (a.pk == b.pk && a.desplazamiento < b.desplazamiento) ||
                    (a.pk == b.pk && a.desplazamiento == b.desplazamiento && a.cota < b.cota))
            << i;  // equal keys keep the order they were read in
    }
}
