// The library's suite formats, shared helpers and its build of the grade line.

#include "ayuda_brelix.h"
#include "converter/brelix/formatos.h"
#include "converter/brelix/utilidades.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brelix;

namespace {

brelix::Rasante rasanteDe(std::initializer_list<vrasante_t> vertices) {
    brelix::Rasante r;
    for (const vrasante_t& v : vertices)
        r.anade(v);
    return r;
}

vrasante_t vertice(double pk, double cota, double kv = 0.0) {
    vrasante_t v{};
    v.pk = pk;
    v.cota = cota;
    v.kv = kv;
    return v;
}

}  // namespace

// The worked numbers of the library's frame and of the readers' utilities.
TEST(Brelix, OraculosDelMarcoYDeLasUtilidades) {
    pruebas::CarpetaTemporal tmp;

    // Axis kinds from radius and parameter; lengths from the next P.K.
    Vector<eje_t> eje;
    ASSERT_TRUE(leeEje(pruebas::datos("eje_tipos.eje").c_str(), eje));
    ASSERT_EQ(eje.getNumElementos(), 4);
    const struct {
        double radio, parametro;
        int tipo;
        double longitud;
    } tipos[] = {{150, 0, 1, 100}, {0, 80, 2, 100}, {150, 80, 2, 100}, {0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(eje[i].radio, tipos[i].radio);
        EXPECT_EQ(eje[i].parametro, tipos[i].parametro);
        EXPECT_EQ(eje[i].tipo, tipos[i].tipo);
        EXPECT_NEAR(eje[i].longitud, tipos[i].longitud, 1e-9);
    }

    // cuentaLineas: a missing file 0, three terminated lines 4.
    EXPECT_EQ(cuentaLineas((tmp / "no_existe.txt").c_str()), 0);
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "tres.txt", "a\nb\nc\n"));
    EXPECT_EQ(cuentaLineas((tmp / "tres.txt").c_str()), 4);

    // cambioPendiente between +2 % and -1 %: -0.03; at the first vertex the grade after it.
    const brelix::Rasante r = rasanteDe({vertice(0, 100), vertice(100, 102), vertice(200, 101)});
    EXPECT_NEAR(cambioPendiente(r, 1), -0.03, 1e-12);
    EXPECT_NEAR(cambioPendiente(r, 0), 0.02, 1e-12);
    EXPECT_NEAR(cambioPendiente(r, 2), 0.01, 1e-12);

    // intersectaSegmentosLocal: (0,0)-(10,0.2) with (100,0)-(90,0.2) cross at (50, 1);
    // bounded to the first segment there is no crossing.
    Punto3D corte;
    ASSERT_EQ(intersectaSegmentosLocal({0, 0}, {10, 0.2}, {100, 0}, {90, 0.2}, false, false, corte), 1);
    EXPECT_NEAR(corte.x, 50.0, 1e-9);
    EXPECT_NEAR(corte.y, 1.0, 1e-9);
    EXPECT_EQ(intersectaSegmentosLocal({0, 0}, {10, 0.2}, {100, 0}, {90, 0.2}, true, false, corte), 0);
    // Far from the origin the same crossing keeps its precision.
    ASSERT_EQ(intersectaSegmentosLocal({500000, 4000000}, {500010, 4000000.2}, {500100, 4000000}, {500090, 4000000.2},
                                       false, false, corte),
              1);
    EXPECT_NEAR(corte.x, 500050.0, 1e-6);
    EXPECT_NEAR(corte.y, 4000001.0, 1e-6);

    // subcadena: from column 33 of a 20-character text nothing; columns 5 to 7.
    const std::string veinte = "abcdefghijklmnopqrst";
    EXPECT_EQ(subcadena(veinte, 33, 12), "");
    EXPECT_EQ(subcadena(veinte, 5, 3), "efg");
    EXPECT_EQ(subcadena(veinte, 18, 12), "rst");
    EXPECT_EQ(subcadena(std::string(400, 'x'), 1, 400).size(), 315u);
}

TEST(Brelix, LeeEjeConCabeceraComasYFinesDeLinea) {
    pruebas::CarpetaTemporal tmp;
    const std::string conBlancos =
        "     1000.000  5000.000  20000.000 50.0000   0.000 150.000\n"
        "     1100.000  5070.711  20070.711 50.0000  80.000   0.000\n";
    const std::string conComas =
        "* cabecera\n1000.000,5000.000,20000.000,50.0000,0.000,150.000\n"
        "x\n1100.000,5070.711,20070.711,50.0000,80.000,0.000\n";
    Vector<eje_t> referencia;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "ref.eje", conBlancos));
    ASSERT_TRUE(leeEje((tmp / "ref.eje").c_str(), referencia));
    ASSERT_EQ(referencia.getNumElementos(), 2);
    for (const auto& [nombre, texto] : pruebas::variantesFinDeLinea(conComas)) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "eje.eje", texto));
        Vector<eje_t> eje;
        ASSERT_TRUE(leeEje((tmp / "eje.eje").c_str(), eje));
        ASSERT_EQ(eje.getNumElementos(), 2);  // the last line counts without its line end
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(eje[i].PK, referencia[i].PK);
            EXPECT_EQ(eje[i].X, referencia[i].X);
            EXPECT_EQ(eje[i].Y, referencia[i].Y);
            EXPECT_EQ(eje[i].radio, referencia[i].radio);
            EXPECT_EQ(eje[i].parametro, referencia[i].parametro);
        }
    }
    Vector<eje_t> nada;
    EXPECT_FALSE(leeEje((tmp / "no_existe.eje").c_str(), nada));
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "vacio.eje", "* solo cabecera\ncorto\n1 2 3 4 5\n"));
    EXPECT_FALSE(leeEje((tmp / "vacio.eje").c_str(), nada));
}

// Writing from the blocks of a vector and from one contiguous run of it
// after re-blocking gives the same file, past one block of 128 vertices too.
TEST(Brelix, EscribeEjeIgualDesdeBloquesQueTrasReagrupar) {
    pruebas::CarpetaTemporal tmp;
    Vector<eje_t> eje;
    for (int i = 0; i < 300; ++i) {
        eje_t v;
        v.PK = 1000.0 + 25.0 * i;
        v.X = 500000.0 + 17.25 * i;
        v.Y = 4000000.0 - 3.125 * i;
        v.azimut = std::fmod(7.5 * i, 400.0);
        v.radio = (i % 3 == 1) ? -250.0 : 0.0;
        v.parametro = (i % 3 == 2) ? 120.0 : 0.0;
        eje.anade(v);
    }
    ASSERT_EQ(escribeEje(eje, (tmp / "bloques.eje").c_str()), 1);
    eje_t* contiguo = eje.contiguo();
    ASSERT_NE(contiguo, nullptr);
    EXPECT_EQ(eje.getTamBloque(), 512u);
    ASSERT_EQ(escribeEjeTabla(contiguo, eje.getNumElementos(), (tmp / "tabla.eje").c_str()), 1);
    const std::string bloques = pruebas::leeTexto(tmp / "bloques.eje");
    EXPECT_EQ(bloques, pruebas::leeTexto(tmp / "tabla.eje"));
    // The format, on the first line.
    EXPECT_EQ(bloques.substr(0, bloques.find('\n') + 1),
              "       1000.000 500000.000 4000000.000  0.0000   0.000   0.000\n");

    // A value that is not finite writes nothing, and an older file stays.
    eje[5].X = NAN;
    EXPECT_EQ(escribeEje(eje, (tmp / "bloques.eje").c_str()), 0);
    EXPECT_EQ(pruebas::leeTexto(tmp / "bloques.eje"), bloques);
}

TEST(Brelix, CotaEnPKSobreElPoligono) {
    const brelix::Rasante r = rasanteDe({vertice(0, 100), vertice(100, 102), vertice(100, 104), vertice(200, 101)});
    const struct {
        double pk;
        bool encontrada;
        double cota;
    } casos[] = {
        {0, true, 100},     {50, true, 101},  {100, true, 102},  // the first bracketing pair decides
        {150, true, 102.5}, {200, true, 101}, {-1, false, 1e8}, {200.5, false, 1e8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pk);
        double cota = 0.0;
        EXPECT_EQ(cotaEnPK(r, c.pk, cota), c.encontrada);
        EXPECT_NEAR(cota, c.cota, 1e-9);
    }
    // A pair of equal stations gives the mean of its elevations.
    const brelix::Rasante igual = rasanteDe({vertice(10, 100), vertice(10, 104), vertice(20, 104)});
    double cota = 0.0;
    EXPECT_TRUE(cotaEnPK(igual, 10, cota));
    EXPECT_NEAR(cota, 102.0, 1e-9);
}

TEST(Brelix, PuntosDeLibretaYDeTopsurv) {
    pruebas::CarpetaTemporal tmp;
    const std::string libreta = "P1 1000.5 2000.25 55.5 12_1500.000\nP2 10 20 30\nsolo tres campos\n";
    for (const auto& [nombre, texto] : pruebas::variantesFinDeLinea(libreta)) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "libreta.txt", texto));
        Vector<plibreta_t> puntos;
        ASSERT_TRUE(leePuntosLibreta((tmp / "libreta.txt").c_str(), puntos));
        ASSERT_EQ(puntos.getNumElementos(), 2);
        EXPECT_EQ(puntos[0].nombre, "P1");
        EXPECT_EQ(puntos[0].x, 1000.5);
        EXPECT_EQ(puntos[0].y, 2000.25);
        EXPECT_EQ(puntos[0].z, 55.5);
        EXPECT_EQ(puntos[0].descripcion, "12_1500.000");
        EXPECT_EQ(puntos[1].descripcion, "");
    }
    Vector<plibreta_t> ninguno;
    EXPECT_FALSE(leePuntosLibreta((tmp / "no_existe.txt").c_str(), ninguno));

    auto salida = abreEscritura((tmp / "puntos.txt").c_str());
    ASSERT_TRUE(salida);
    escribePuntoTopsurv(*salida, 12, 1000, 2000, 55.25, "");
    ASSERT_TRUE(cierraFichero(salida));
    EXPECT_EQ(pruebas::leeTexto(tmp / "puntos.txt"), "   12    1000.000    2000.000   55.250 \n");
}

// The library's grade line writes Flecha with three decimals and derives the
// last vertex's curve; the editors' grade line keeps six and the interior only.
TEST(Brelix, RasanteDeLaBibliotecaFrenteALaDeLosEditores) {
    pruebas::CarpetaTemporal tmp;
    brelix::Rasante biblioteca = rasanteDe({vertice(0, 100), vertice(100, 102, 2000), vertice(200, 101, 1000)});
    ::Rasante editores;
    editores.asigna(3, biblioteca.getDatos());
    biblioteca.calculaTangenteYFlecha();
    editores.calculaTangenteYFlecha();
    EXPECT_NEAR(biblioteca[1].tangente, 30.0, 1e-9);
    EXPECT_NEAR(biblioteca[1].flecha, 0.225, 1e-12);
    EXPECT_NEAR(editores[1].tangente, 30.0, 1e-9);
    // The last vertex: the change of grade is minus the incoming -1 %.
    EXPECT_NEAR(biblioteca[2].tangente, 5.0, 1e-9);
    EXPECT_NEAR(biblioteca[2].flecha, 0.0125, 1e-12);
    EXPECT_EQ(editores[2].tangente, 0.0);
    EXPECT_EQ(editores[2].flecha, 0.0);

    biblioteca[1].flecha = 0.2254;
    ASSERT_TRUE(biblioteca.guarda(tmp / "b.ras"));
    const std::string texto = pruebas::leeTexto(tmp / "b.ras");
    EXPECT_EQ(texto.substr(0, texto.find('\n') + 1), "     0.000  100.000     0.000    0.000    0.000\n");
    EXPECT_NE(texto.find("   100.000  102.000  2000.000   30.000    0.225\n"), std::string::npos) << texto;
    editores[1].flecha = 0.2254;
    ASSERT_TRUE(editores.guarda(tmp / "e.ras"));
    EXPECT_NE(pruebas::leeTexto(tmp / "e.ras").find("   30.000 0.225400\n"), std::string::npos);

    // A value that is not finite is never written.
    biblioteca[1].kv = INFINITY;
    EXPECT_FALSE(biblioteca.guarda(tmp / "b.ras"));
    EXPECT_EQ(pruebas::leeTexto(tmp / "b.ras"), texto);
}
