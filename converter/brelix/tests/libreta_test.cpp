// The field book to Clip "*TER": the projection of points onto straights,
// curves and clothoids of an axis (against closed forms and against a
// clothoid computed from its Fresnel integrals), and the whole conversion
// through the brelix command.

#include "ayuda_brelix.h"
#include "converter/brelix/libreta.h"
#include "roadlib/geometria.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

brelix::eje_t vertice(int tipo, double pk, double x, double y, double azimutGon, double radio, double parametro) {
    brelix::eje_t v;
    v.tipo = tipo;
    v.PK = pk;
    v.X = x;
    v.Y = y;
    v.azimut = azimutGon;
    v.radio = radio;
    v.parametro = parametro;
    return v;
}

void conLongitudes(std::vector<brelix::eje_t>& eje) {
    for (size_t i = 0; i < eje.size(); ++i)
        eje[i].longitud = i + 1 < eje.size() ? eje[i + 1].PK - eje[i].PK : 0.0;
}

// A clothoid of parameter A leaving a straight that heads north from (0, 100)
// and turning right: its point s metres from the start, from the Fresnel
// integrals (east is the clothoid's y, north its x).
void puntoClotoideExacto(double A, double s, double& este, double& norte) {
    double x, y;
    pruebas::integralesFresnel(A, s, x, y);
    este = y;
    norte = 100.0 + x;
}

// Straight north from (0, 0) to station 100, clothoid A 100 of 50 m to
// radius 200 (turning right), a curve of R 200 and 100 m, and the end.
std::vector<brelix::eje_t> ejeConClotoide() {
    const double A = 100.0, L = 50.0, R = 200.0;
    double xe, ye;
    puntoClotoideExacto(A, L, xe, ye);
    const double tau = L * L / (2.0 * A * A);  // radians, clockwise from north
    // The centre of the curve is R to the right of the clothoid's end.
    const double cx = xe + R * std::cos(tau), cy = ye - R * std::sin(tau);
    const double fin = tau + 100.0 / R;
    std::vector<brelix::eje_t> eje{
        vertice(0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0),
        vertice(2, 100.0, 0.0, 100.0, 0.0, R, A),
        vertice(1, 150.0, xe, ye, tau * 200.0 / PI, R, 0.0),
        vertice(0, 250.0, cx - R * std::cos(fin), cy + R * std::sin(fin), fin * 200.0 / PI, 0.0, 0.0),
    };
    conLongitudes(eje);
    return eje;
}

std::string lineaEje(const brelix::eje_t& v) {
    return plataforma::formatea("%15.3lf %9.3lf %10.3lf %7.4lf %7.3lf %7.3lf\n", v.PK, v.X, v.Y, v.azimut, v.parametro,
                                v.radio);
}

bool existe(const std::string& ruta) {
    struct stat s;
    return stat(ruta.c_str(), &s) == 0;
}

}  // namespace

// A straight axis heading north: 3.5 m east is right (+), west left (-); the
// P.K. is the foot's distance from the start.
TEST(BrelixLibreta, ProyeccionSobreRectaYEsquina) {
    std::vector<brelix::eje_t> eje{vertice(0, 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0),
                                   vertice(0, 2000.0, 0.0, 1000.0, 100.0, 0.0, 0.0),
                                   vertice(0, 2500.0, 500.0, 1000.0, 100.0, 0.0, 0.0)};
    conLongitudes(eje);
    const struct {
        double x, y;
        int resultado;
        double pk, desplazamiento;
    } casos[] = {
        {3.5, 500.0, 1, 1500.0, 3.5},
        {-3.5, 500.0, 1, 1500.0, -3.5},
        {250.0, 996.0, 1, 2250.0, 4.0},  // on the second straight, heading east: south is right
        {600.0, -50.0, 0, 0.0, 0.0},     // beside no element and no corner
        // Beyond the corner, outside both straights: the distance to the corner.
        {-3.0, 1004.0, 1, 2000.0, -5.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(plataforma::formatea("(%g, %g)", c.x, c.y));
        brelix::eje_t r;
        double d = 0.0;
        ASSERT_EQ(brelix::proyectaPuntoEje({c.x, c.y, 0.0}, 3, eje.data(), r, d), c.resultado);
        if (c.resultado == 0)
            continue;
        EXPECT_NEAR(r.PK, c.pk, 1e-6);
        EXPECT_NEAR(d, c.desplazamiento, 1e-6);
    }
}

// A clockwise curve of R 200 (centre to the right): 5 m inside is +5, 5 m
// outside -5; the P.K. is R times the angle turned. The same curve turning
// left has the signs swapped.
TEST(BrelixLibreta, ProyeccionSobreCurvaDeRadio200) {
    for (const int sentido : {1, -1}) {
        SCOPED_TRACE(sentido);
        const double R = 200.0;
        const double cx = sentido * R;  // centre east of the start for a right turn
        // Quarter turn: the end lies R north of the centre.
        std::vector<brelix::eje_t> eje{
            vertice(1, 0.0, 0.0, 0.0, 0.0, sentido * R, 0.0),
            vertice(0, R * PI / 2.0, cx, R, sentido > 0 ? 100.0 : 300.0, 0.0, 0.0),
            vertice(0, R * PI / 2.0 + 100.0, cx + sentido * 100.0, R, sentido > 0 ? 100.0 : 300.0, 0.0, 0.0),
        };
        conLongitudes(eje);
        for (const double phi : {0.3, PI / 4.0, 1.2}) {
            for (const double radio : {R - 5.0, R + 5.0}) {
                SCOPED_TRACE(plataforma::formatea("phi %g, rho %g", phi, radio));
                const Punto3D p{cx - sentido * radio * std::cos(phi), radio * std::sin(phi), 0.0};
                brelix::eje_t r;
                double d = 0.0;
                ASSERT_EQ(brelix::proyectaPuntoEje(p, 3, eje.data(), r, d), 1);
                EXPECT_NEAR(r.PK, R * phi, 1e-4);
                EXPECT_NEAR(d, sentido * (radio < R ? 5.0 : -5.0), 1e-6);
            }
        }
    }
}

// Points beside a clothoid project within 5 mm of their exact station.
TEST(BrelixLibreta, ProyeccionJuntoAClotoideFrenteAFresnel) {
    const std::vector<brelix::eje_t> eje = ejeConClotoide();
    const double A = 100.0;
    for (const double s : {5.0, 20.0, 35.0, 48.0}) {
        for (const double d : {-4.0, 2.5, 6.0}) {
            SCOPED_TRACE(plataforma::formatea("s %g, d %g", s, d));
            double x, y;
            puntoClotoideExacto(A, s, x, y);
            const double theta = s * s / (2.0 * A * A);
            // d to the right of the direction of travel (sin theta, cos theta).
            const Punto3D p{x + d * std::cos(theta), y - d * std::sin(theta), 0.0};
            brelix::eje_t r;
            double desplazamiento = 0.0;
            ASSERT_EQ(brelix::proyectaPuntoEje(p, static_cast<int>(eje.size()), eje.data(), r, desplazamiento), 1);
            EXPECT_NEAR(r.PK, 100.0 + s, 0.005);
            EXPECT_NEAR(desplazamiento, d, 0.005);
        }
    }
}

// An element of an unknown kind is reported and skipped.
TEST(BrelixLibreta, TramoDeTipoInvalido) {
    std::vector<brelix::eje_t> eje{vertice(7, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0), vertice(0, 100.0, 0.0, 100.0, 0.0, 0, 0)};
    conLongitudes(eje);
    static std::vector<std::string> avisos;
    avisos.clear();
    setFuncionMensaje([](const char* texto) { avisos.emplace_back(texto); });
    brelix::eje_t r;
    double d;
    EXPECT_EQ(brelix::proyectaPuntoEje({1.0, 50.0, 0.0}, 2, eje.data(), r, d), 0);
    setFuncionMensaje(nullptr);
    EXPECT_EQ(avisos, std::vector<std::string>{"Tipo de tramo inválido"});
}

// The whole conversion through the library: the worked numbers, the order
// of a station's points (code number, then offset), points without a
// station or beyond the axis dropped, each input in its three line-end shapes.
TEST(BrelixLibreta, ConversionAClipTer) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "eje.eje", lineaEje(vertice(0, 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0)) +
                                                           lineaEje(vertice(0, 2000.0, 0.0, 1000.0, 0.0, 0.0, 0.0))));
    const struct {
        const char* caso;
        std::string libreta;
        std::string ter;
    } casos[] = {
        {"derecha", "1 3.5 500 712.25 12_1500.000\n", "*TER\n1500.000 , 1 , 0 , 0\n   3.500 ,  712.250\n"},
        {"izquierda", "1 -3.5 500 712.25 12_1500.000\n", "*TER\n1500.000 , 1 , 0 , 0\n  -3.500 ,  712.250\n"},
        {"orden",
         "1 6 520 10 2_1520\n"
         "2 -6 500 11 3_1500\n"
         "3 2 500 12 3_1500\n"
         "4 -9 500 13 2_1500\n"
         "5 -1 500 14 3_1500\n"
         "6 1 500 15 sinGuion\n"
         "7 1 500 16 _1500\n"    // one part only
         "8 1 3000 17 1_3000\n"  // beyond the end of the axis
         "9 1 500 18\n",         // no description
         "*TER\n1500.000 , 4 , 0 , 0\n  -9.000 ,   13.000\n  -6.000 ,   11.000\n  -1.000 ,   14.000\n"
         "   2.000 ,   12.000\n1520.000 , 1 , 0 , 0\n   6.000 ,   10.000\n"},
    };
    for (const auto& c : casos) {
        for (const auto& [forma, texto] : pruebas::variantesFinDeLinea(c.libreta)) {
            SCOPED_TRACE(std::string(c.caso) + ", " + forma);
            ASSERT_TRUE(pruebas::escribeTexto(tmp / "libreta.txt", texto));
            const pruebas::Ejecucion r = pruebas::ejecutaBrelix({"Brelix_Transver_Libreta2ClipTer", tmp / "libreta.txt",
                                                                 tmp / "eje.eje", tmp / "salida.ter"},
                                                                "es_ES.UTF-8");
            ASSERT_EQ(r.estado, 0) << r.errores;
            EXPECT_EQ(pruebas::leeTexto(tmp / "salida.ter"), c.ter);
        }
    }
}

// 5,000 points, five per station at 1,000 stations: every one is placed
// (no fixed array), each station with its five offsets in order.
TEST(BrelixLibreta, CincoMilPuntos) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "eje.eje",
                                      lineaEje(vertice(0, 0.0, 1000.0, 5000.0, 50.0, 0.0, 0.0)) +
                                          lineaEje(vertice(0, 2000.0, 1000.0 + 2000.0 / std::sqrt(2.0),
                                                           5000.0 + 2000.0 / std::sqrt(2.0), 50.0, 0.0, 0.0))));
    std::string libreta;
    const double offsets[] = {4.0, -8.0, 0.5, -2.0, 8.0};  // right of a line heading north-east
    int numero = 1;
    for (int k = 0; k < 1000; ++k) {
        const double pk = 100.0 + k;
        for (const double d : offsets) {
            const double x = 1000.0 + pk / std::sqrt(2.0) + d / std::sqrt(2.0);
            const double y = 5000.0 + pk / std::sqrt(2.0) - d / std::sqrt(2.0);
            libreta += plataforma::formatea("%d %.4f %.4f %.3f 1_%.3f\n", numero++, x, y, 50.0 + d, pk);
        }
    }
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "libreta.txt", libreta));
    const pruebas::Ejecucion r = pruebas::ejecutaBrelix(
        {"Brelix_Transver_Libreta2ClipTer", tmp / "libreta.txt", tmp / "eje.eje", tmp / "salida.ter"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    std::istringstream ter(pruebas::leeTexto(tmp / "salida.ter"));
    std::string linea;
    ASSERT_TRUE(std::getline(ter, linea));
    EXPECT_EQ(linea, "*TER");
    int estaciones = 0, puntos = 0;
    while (std::getline(ter, linea)) {
        ASSERT_EQ(linea, plataforma::formatea("%0.3lf , 5 , 0 , 0", 100.0 + estaciones));
        for (const char* esperado : {"  -8.000 ,   42.000", "  -2.000 ,   48.000", "   0.500 ,   50.500",
                                     "   4.000 ,   54.000", "   8.000 ,   58.000"}) {
            ASSERT_TRUE(std::getline(ter, linea));
            EXPECT_EQ(linea, esperado);
            ++puntos;
        }
        ++estaciones;
    }
    EXPECT_EQ(estaciones, 1000);
    EXPECT_EQ(puntos, 5000);
}

// A field book or axis that cannot be read, or a field book none of whose
// points can be placed, gives 0 and no output.
TEST(BrelixLibreta, SinPuntosColocadosNoHaySalida) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "eje.eje", lineaEje(vertice(0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0)) +
                                                           lineaEje(vertice(0, 100.0, 0.0, 100.0, 0.0, 0.0, 0.0))));
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "buena.txt", "1 1 50 10 1_50\n"));
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "fuera.txt", "1 1 500 10 1_500\n2 1 50 10 sinpk\n"));
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "vacio", ""));
    const std::vector<std::pair<std::string, std::string>> casos = {
        {tmp / "no_existe.txt", tmp / "eje.eje"}, {tmp / "buena.txt", tmp / "no_existe.eje"},
        {tmp / "fuera.txt", tmp / "eje.eje"},     {tmp / "vacio", tmp / "eje.eje"},
        {tmp / "buena.txt", tmp / "vacio"},
    };
    for (const auto& [libreta, eje] : casos) {
        SCOPED_TRACE(libreta + " " + eje);
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "vieja.ter", "anterior\n"));
        EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Transver_Libreta2ClipTer", libreta, eje, tmp / "vieja.ter"}).estado,
                  1);
        EXPECT_EQ(pruebas::leeTexto(tmp / "vieja.ter"), "anterior\n");
        EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Transver_Libreta2ClipTer", libreta, eje, tmp / "nueva.ter"}).estado,
                  1);
        EXPECT_FALSE(existe(tmp / "nueva.ter"));
    }
}
