// The conversions that take each station once, against the plain
// definitions they replace (a scan from the first record per station), on
// generated inputs of every order: stations that go back, repeat, or are
// 0 and -0; grade lines whose stations go back; Clip PLT axes with repeated
// stations and changes of hand.

#include "ayuda_brelix.h"
#include "converter/brelix/ejes.h"
#include "converter/brelix/formatos.h"
#include "converter/brelix/transversales.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace brelix;

namespace {

// The P.K. of a point drawn from a few stations, in any order.
std::vector<double> pksAlAzar(std::mt19937& azar) {
    const double ESTACIONES[] = {0.0, -0.0, 10.0, 20.0, 20.0005, 30.0, -5.0};
    std::vector<double> pks(1 + azar() % 40);
    for (double& pk : pks)
        pk = ESTACIONES[azar() % 7];
    if (azar() % 2 == 0)
        std::sort(pks.begin(), pks.end());
    return pks;
}

}  // namespace

TEST(BrelixLineal, PuntosPorPKComoLaBusquedaDesdeElPrincipio) {
    std::mt19937 azar(1217);
    for (int caso = 0; caso < 2000; ++caso) {
        const std::vector<double> pks = pksAlAzar(azar);
        Vector<ptransver_t> puntos;
        for (size_t i = 0; i < pks.size(); ++i) {
            ptransver_t p;
            p.pk = pks[i];
            p.desplazamiento = static_cast<double>(i);
            puntos.anade(p);
        }
        SCOPED_TRACE(caso);
        const PuntosPorPK secciones(puntos);

        // listaPKs, a station at a time against the list so far.
        std::vector<double> distintos;
        for (double pk : pks) {
            if (std::find(distintos.begin(), distintos.end(), pk) == distintos.end())
                distintos.push_back(pk);
        }
        ASSERT_EQ(secciones.numPKs(), static_cast<int>(distintos.size()));
        Vector<double> lista;
        listaPKs(puntos, lista);
        ASSERT_EQ(lista.getNumElementos(), secciones.numPKs());
        for (int k = 0; k < secciones.numPKs(); ++k) {
            // The same value, sign of a zero included: the first one met.
            EXPECT_EQ(std::signbit(secciones.pk(k)), std::signbit(distintos[static_cast<size_t>(k)]));
            EXPECT_EQ(secciones.pk(k), distintos[static_cast<size_t>(k)]);
            EXPECT_EQ(std::signbit(lista[k]), std::signbit(distintos[static_cast<size_t>(k)]));

            // puntosDePK: from the start, up to the first greater station.
            Vector<ptransver_t> seccion;
            const int n = puntosDePK(puntos, secciones.pk(k), seccion);
            ASSERT_EQ(secciones.cuantos(k), n);
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(secciones.puntos(k)[i], static_cast<int>(seccion[i].desplazamiento));

            // rangoPK: the first and the last point of the station.
            Vector<ptransver_t> copia(puntos);
            int primero = 0, ultimo = 0;
            rangoPK(secciones.pk(k), copia.contiguo(), copia.getNumElementos(), primero, ultimo);
            EXPECT_EQ(secciones.primero(k), primero);
            EXPECT_EQ(secciones.ultimo(k), ultimo);
        }
    }
}

TEST(BrelixLineal, CotasEnPKsComoCotaEnPK) {
    std::mt19937 azar(2026);
    std::uniform_real_distribution<double> pk(-50.0, 250.0);
    for (int caso = 0; caso < 1000; ++caso) {
        brelix::Rasante rasante;
        const int n = static_cast<int>(azar() % 12);
        double actual = pk(azar);
        for (int i = 0; i < n; ++i) {
            vrasante_t v{};
            // Mostly increasing, sometimes the same station or one behind.
            const unsigned paso = azar() % 6;
            actual += paso == 0 ? 0.0 : paso == 1 ? -20.0 : 30.0 * paso;
            v.pk = actual;
            v.cota = 100.0 + static_cast<double>(azar() % 50) / 7.0;
            rasante.anade(v);
        }
        std::vector<double> consultas;
        for (int m = 0; m < 30; ++m)
            consultas.push_back(m % 3 == 0 && n > 0 ? rasante[static_cast<int>(azar() % n)].pk : pk(azar));
        consultas.push_back(0.0);
        consultas.push_back(-0.0);
        std::vector<double> cotas;
        std::vector<bool> encontradas;
        cotasEnPKs(rasante, consultas, cotas, encontradas);
        for (size_t m = 0; m < consultas.size(); ++m) {
            SCOPED_TRACE(::testing::Message() << "caso " << caso << ", P.K. " << consultas[m]);
            double cota = 0.0;
            EXPECT_EQ(encontradas[m], cotaEnPK(rasante, consultas[m], cota));
            EXPECT_EQ(cotas[m], cota);
        }
    }
}

namespace {

// The Clip PLT reading as its steps are written: the shift of radius and
// parameter, the removal of the first of two vertices of one station (the
// check going on past the one that stays), an inflection vertex inserted
// before a clothoid that turns the other way (the check going on past it),
// then kinds and stations that never go back.
std::vector<eje_t> leePltPasoAPaso(std::vector<eje_t> v) {
    int n = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i) {
        const eje_t siguiente = i + 1 < n ? v[static_cast<size_t>(i) + 1] : eje_t{};
        v[static_cast<size_t>(i)].longitud = i < n - 1 ? siguiente.PK - v[static_cast<size_t>(i)].PK : 0.0;
        v[static_cast<size_t>(i)].radio = siguiente.radio;
        v[static_cast<size_t>(i)].parametro = siguiente.parametro;
    }
    for (int i = 0; i < n - 1; ++i) {
        if (v[static_cast<size_t>(i)].PK == v[static_cast<size_t>(i) + 1].PK) {
            v.erase(v.begin() + i);
            --n;
        }
    }
    for (int i = 1; i <= n - 1; ++i) {
        if (v[static_cast<size_t>(i)].radio * v[static_cast<size_t>(i) - 1].radio < 0.0 &&
            v[static_cast<size_t>(i)].parametro != 0.0) {
            eje_t inflexion = v[static_cast<size_t>(i)];
            inflexion.radio = inflexion.parametro = inflexion.longitud = 0.0;
            v.insert(v.begin() + i, inflexion);
            ++n;
            ++i;
        }
    }
    for (int i = 0; i < n; ++i) {
        eje_t& e = v[static_cast<size_t>(i)];
        e.tipo = tipoElemento(e.radio, e.parametro);
        if (i > 0 && e.PK < v[static_cast<size_t>(i) - 1].PK)
            e.PK = v[static_cast<size_t>(i) - 1].PK;
    }
    return v;
}

}  // namespace

TEST(BrelixLineal, ClipPltComoSusPasos) {
    pruebas::CarpetaTemporal tmp;
    std::mt19937 azar(77);
    const double RADIOS[] = {0.0, 300.0, -300.0, 150.0, -80.0};
    for (int caso = 0; caso < 500; ++caso) {
        SCOPED_TRACE(caso);
        std::vector<eje_t> leidos(azar() % 25);
        std::string texto = "*PLT1\n";
        double pk = 0.0;
        for (size_t i = 0; i < leidos.size(); ++i) {
            const unsigned paso = azar() % 5;
            pk += paso == 0 ? 0.0 : paso == 1 ? -4.0 : 10.0 * paso;
            eje_t& v = leidos[i];
            v.PK = pk;
            v.X = 1000.0 + static_cast<double>(i);
            v.Y = 2000.0 - static_cast<double>(i);
            v.azimut = static_cast<double>(azar() % 400);
            v.radio = RADIOS[azar() % 5];
            v.parametro = azar() % 3 == 0 ? 0.0 : 120.0;
            texto += plataforma::formatea("%.4f , %.4f , %.4f , %.5f , %.4f , %.4f\n", v.PK, v.X, v.Y, v.azimut,
                                          v.radio, v.parametro);
        }
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "eje.plt", texto));
        Vector<eje_t> eje;
        const int n = leeEjeClipPlt(eje, (tmp / "eje.plt").c_str());
        const std::vector<eje_t> esperado = leePltPasoAPaso(leidos);
        ASSERT_EQ(n, static_cast<int>(esperado.size()));
        ASSERT_EQ(eje.getNumElementos(), n);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const eje_t& a = eje[i];
            const eje_t& b = esperado[static_cast<size_t>(i)];
            EXPECT_EQ(a.tipo, b.tipo);
            EXPECT_EQ(a.PK, b.PK);
            EXPECT_EQ(a.X, b.X);
            EXPECT_EQ(a.radio, b.radio);
            EXPECT_EQ(a.parametro, b.parametro);
            EXPECT_EQ(a.longitud, b.longitud);
        }
    }
}
