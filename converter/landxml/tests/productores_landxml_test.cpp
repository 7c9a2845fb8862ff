// What other programs write in valid LandXML and the suite's files can hold:
// signed radii of circular vertical curves, vertices written twice, cross
// sections in halves, unit names spelled loosely or unknown, curves given by
// their PI only, station equations. Each fixture of tests/data shows one
// variation in the shapes producers give their files (byte-order mark, CRLF,
// namespaces with and without prefix, odd spacing). Every case converts
// through the library and through the `landxml` command: both give the same
// file and the same messages, and the file holds the geometry the closed
// forms below give (element ends within 1 mm, grade-line elevations within
// 1 mm of the exact circle or parabola every 5 m, section points exactly).

#include "converter/landxml/importacion.h"

#include "ayuda_landxml.h"
#include "models/rasante.h"
#include "models/transversal.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using pruebas::datos;

const std::string ORDEN = QUORVEL_LANDXML_ORDEN;
constexpr double MM = 0.001;
constexpr double GON = M_PI / 200.0;
constexpr double GRADO = M_PI / 180.0;

// ---------------------------------------------------------------------------
// Closed forms. Points are x easting, y northing; azimuths in radians,
// clockwise from north.

struct P {
    double x, y;
};

P avanza(P p, double azimut, double distancia) {
    return {p.x + distancia * std::sin(azimut), p.y + distancia * std::cos(azimut)};
}

// What one element of the axis must be.
struct TramoEsperado {
    int tipo;  // 0 straight, 1 curve
    double pk, longitud;
    P inicio, fin;
    double radio = 0.0;  // signed, positive turning right
};

// A circular curve given by its PI: the tangent points lie R tan(delta/2)
// from the PI along the tangents in and out.
TramoEsperado curvaPorPI(double pk, P pi, double radio, double azEntrada, double azSalida, int sentido) {
    const double delta = std::fabs(azSalida - azEntrada);
    const double t = radio * std::tan(delta / 2.0);
    return {1, pk, radio * delta, avanza(pi, azEntrada, -t), avanza(pi, azSalida, t), sentido * radio};
}

TramoEsperado recta(double pk, P inicio, double azimut, double longitud) {
    return {0, pk, longitud, inicio, avanza(inicio, azimut, longitud)};
}

// A curve from its start point and start azimuth.
TramoEsperado curva(double pk, P inicio, double azimut, double radio, double longitud, int sentido) {
    const P centro = avanza(inicio, azimut + sentido * M_PI / 2.0, radio);
    const double radial = azimut - sentido * M_PI / 2.0 + sentido * longitud / radio;
    return {1, pk, longitud, inicio, avanza(centro, radial, radio), sentido * radio};
}

void compruebaEje(const std::string& ruta, const std::vector<TramoEsperado>& tramos) {
    Eje eje;
    ASSERT_GT(eje.lee(ruta.c_str()), 0) << pruebas::leeTexto(ruta);
    for (size_t k = 0; k < tramos.size(); ++k) {
        const TramoEsperado& t = tramos[k];
        SCOPED_TRACE("tramo " + std::to_string(k));
        const int i = pruebas::verticeEnPK(eje, t.pk), j = pruebas::verticeEnPK(eje, t.pk + t.longitud);
        ASSERT_GE(i, 0) << "ningún vértice en el P.K. " << t.pk;
        ASSERT_GT(j, i) << "ningún vértice en el P.K. " << t.pk + t.longitud;
        EXPECT_EQ(eje[i].tipo, t.tipo);
        EXPECT_NEAR(eje[i].X, t.inicio.x, MM);
        EXPECT_NEAR(eje[i].Y, t.inicio.y, MM);
        EXPECT_NEAR(eje[j].X, t.fin.x, MM);
        EXPECT_NEAR(eje[j].Y, t.fin.y, MM);
        if (t.tipo == 1) {
            EXPECT_NEAR(eje[i].radio, t.radio, 1e-6);
        }
        // The axis walked to the element's end reaches it too.
        PuntoEje p;
        ASSERT_TRUE(eje.calculaPunto(t.pk + t.longitud - 0.01, 0.0, p));
        const double az = p.azimut * GON;
        EXPECT_NEAR(p.punto.x + 0.01 * std::sin(az), t.fin.x, MM);
        EXPECT_NEAR(p.punto.y + 0.01 * std::cos(az), t.fin.y, MM);
    }
    EXPECT_NEAR(eje.getPKFinal(), tramos.back().pk + tramos.back().longitud, 1e-6);
}

// A vertex of a grade line: its curve is a parabola of that length or a
// circle of that radius (0: none).
struct VerticeExacto {
    double pk, cota, acuerdo;
};

// The elevation of the exact grade line: straight grades, and in the
// curves the parabola z = recta1 + (g2 - g1) (pk - inicio)^2 / 2L, or the
// circle of radius R tangent to both grades.
double cotaExacta(const std::vector<VerticeExacto>& v, bool circular, double pk) {
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        if (v[i].acuerdo <= 0.0)
            continue;
        const double g1 = (v[i].cota - v[i - 1].cota) / (v[i].pk - v[i - 1].pk);
        const double g2 = (v[i + 1].cota - v[i].cota) / (v[i + 1].pk - v[i].pk);
        const double recta1 = v[i].cota + g1 * (pk - v[i].pk);
        if (!circular) {
            const double l = v[i].acuerdo, inicio = v[i].pk - l / 2.0;
            if (pk >= inicio && pk <= v[i].pk + l / 2.0)
                return recta1 + (g2 - g1) * (pk - inicio) * (pk - inicio) / (2.0 * l);
            continue;
        }
        const double r = v[i].acuerdo;
        const double t = r * std::tan(std::fabs(std::atan(g2) - std::atan(g1)) / 2.0);
        const double n1 = std::sqrt(1.0 + g1 * g1), n2 = std::sqrt(1.0 + g2 * g2);
        const double x1 = v[i].pk - t / n1, z1 = v[i].cota - t * g1 / n1;  // tangent points
        const double x2 = v[i].pk + t / n2;
        if (pk < x1 || pk > x2)
            continue;
        const double lado = g2 > g1 ? 1.0 : -1.0;  // the centre above a sag, below a crest
        const double cx = x1 - lado * r * g1 / n1, cz = z1 + lado * r / n1;
        return cz - lado * std::sqrt(r * r - (pk - cx) * (pk - cx));
    }
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        if (pk >= v[i].pk && pk <= v[i + 1].pk)
            return v[i].cota + (v[i + 1].cota - v[i].cota) * (pk - v[i].pk) / (v[i + 1].pk - v[i].pk);
    }
    return NAN;
}

void compruebaRasante(const std::string& ruta, const std::vector<VerticeExacto>& v, bool circular) {
    Rasante r;
    ASSERT_EQ(r.lee(ruta), static_cast<int>(v.size())) << pruebas::leeTexto(ruta);
    EXPECT_EQ(r.TipoAcuerdo, circular ? Rasante::CIRCULAR : Rasante::PARABOLICO);
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(r[static_cast<int>(i)].pk, v[i].pk);
        EXPECT_EQ(r[static_cast<int>(i)].cota, v[i].cota);
    }
    int muestras = 0;
    for (double pk = v.front().pk; pk <= v.back().pk; pk += 5.0, ++muestras) {
        double z;
        ASSERT_TRUE(r.getCota(pk, z)) << pk;
        EXPECT_NEAR(z, cotaExacta(v, circular, pk), MM) << "P.K. " << pk;
    }
    EXPECT_GT(muestras, 50);
}

struct PuntoEsperado {
    double desplazamiento, cota;
    const char* codigo;
};
struct SeccionEsperada {
    double pk;
    std::vector<PuntoEsperado> puntos;
};

void compruebaSecciones(const std::string& ruta, const std::vector<SeccionEsperada>& esperadas) {
    ListaTransversales secciones;
    ASSERT_TRUE(leeFicheroTransversales(ruta, secciones)) << pruebas::leeTexto(ruta);
    ASSERT_EQ(secciones.size(), esperadas.size()) << pruebas::leeTexto(ruta);
    auto s = secciones.begin();
    for (const SeccionEsperada& e : esperadas) {
        EXPECT_EQ(s->getPK(), e.pk);
        ASSERT_EQ(s->getNumPuntos(), static_cast<int>(e.puntos.size())) << "P.K. " << e.pk;
        for (size_t i = 0; i < e.puntos.size(); ++i) {
            const PuntoTransversal& p = s->getPunto(static_cast<int>(i));
            EXPECT_EQ(p.desplazamiento, e.puntos[i].desplazamiento) << "P.K. " << e.pk << ", punto " << i;
            EXPECT_EQ(p.cota, e.puntos[i].cota) << "P.K. " << e.pk << ", punto " << i;
            EXPECT_EQ(p.codigo, e.puntos[i].codigo) << "P.K. " << e.pk << ", punto " << i;
        }
        ++s;
    }
}

// ---------------------------------------------------------------------------
// The geometry of the fixtures.

// eje_curva_pi.xml, grads counter-clockwise from north as the schema says.
std::vector<TramoEsperado> curvaAlPrincipio() {
    const TramoEsperado c = curvaPorPI(500.0, {450000.0, 4100000.0}, 250.0, 50 * GON, 10 * GON, -1);
    return {c, recta(500.0 + c.longitud, c.fin, 10 * GON, 100.0)};
}

std::vector<TramoEsperado> curvaEntreRectas() {
    const TramoEsperado c = curvaPorPI(80.0, {450700.0, 4100500.0}, 300.0, 100 * GON, 160 * GON, 1);
    return {recta(0.0, avanza(c.inicio, 100 * GON, -80.0), 100 * GON, 80.0), c,
            recta(80.0 + c.longitud, c.fin, 160 * GON, 120.0)};
}

// unidades_sueltas.xml: "decimal dd.mm.ss", counter-clockwise from east as
// some producers write it; the curve turns right 12 30' 30" from 30 15'.
std::vector<TramoEsperado> curvaSexagesimal() {
    const double az1 = 30.25 * GRADO, az2 = (30.25 + 12.0 + 30.0 / 60.0 + 30.0 / 3600.0) * GRADO;
    const TramoEsperado c = curvaPorPI(150.0, {460200.0, 4200300.0}, 500.0, az1, az2, 1);
    return {recta(0.0, avanza(c.inicio, az1, -150.0), az1, 150.0), c, recta(150.0 + c.longitud, c.fin, az2, 80.0)};
}

std::vector<TramoEsperado> rectaPorCoordenadas() { return {recta(0.0, {461000.0, 4201000.0}, 30.25 * GRADO, 200.0)}; }

// eje_ecuaciones.xml: the continuous stations from staStart 1000.
std::vector<TramoEsperado> ejeConEcuaciones() {
    const TramoEsperado r1 = recta(1000.0, {300000.0, 4400000.0}, 0.0, 150.0);
    const TramoEsperado c = curva(1150.0, r1.fin, 0.0, 300.0, 100.0, 1);
    return {r1, c, recta(1250.0, c.fin, 100.0 / 300.0, 100.0)};
}

// eje_solo_curvas.xml: three curves and the straights between them, which
// the file leaves out.
std::vector<TramoEsperado> soloCurvas() {
    const double az0 = 30 * GON, az1 = az0 + 150.0 / 300.0, az2 = az1 - 120.0 / 400.0;
    const TramoEsperado c1 = curva(1000.0, {312400.0, 4391200.0}, az0, 300.0, 150.0, 1);
    const TramoEsperado r1 = recta(1150.0, c1.fin, az1, 80.0);
    const TramoEsperado c2 = curva(1230.0, r1.fin, az1, 400.0, 120.0, -1);
    const TramoEsperado r2 = recta(1350.0, c2.fin, az2, 60.0);
    return {c1, r1, c2, r2, curva(1410.0, r2.fin, az2, 250.0, 90.0, 1)};
}

// ---------------------------------------------------------------------------
// The table.

enum class Tipo { EJE, RASANTE, SECCIONES };

struct Variante {
    const char* que;
    const char* fichero;                                       // in tests/data
    std::vector<std::pair<std::string, std::string>> cambios;  // texts replaced in a copy of it
    Tipo tipo;
    std::vector<std::string> eleccion;  // the index, the profile's name, or the alignment and surface
    bool convierte;
    std::vector<std::string> mensajes;  // a part of each message, in order
    std::function<void(const std::string& salida)> comprueba;
};

// Failures name the case, not its bytes.
void PrintTo(const Variante& v, std::ostream* os) { *os << v.que; }

const std::string MENSAJE_ECUACIONES =
    "La alineación \"Eje con ecuaciones\" tiene 2 ecuaciones de P.K. y un eje tiene un solo P.K. continuo: se ha "
    "convertido con P.K. continuo. Ecuación del P.K. 1100.000 del eje (1100.000 atrás, 1080.000 adelante): desde "
    "ese P.K., los del eje son 20.000 m mayores que los del fichero. Ecuación del P.K. 1300.000 del eje (1280.000 "
    "atrás, 1320.000 adelante): desde ese P.K., los del eje son 20.000 m menores que los del fichero.";

const std::vector<VerticeExacto> RADIOS_CON_SIGNO = {{0, 100, 0},
                                                     {300, 108.22, 2000},
                                                     {600, 105.85, 3000},
                                                     {900, 117.85, 0}};
const std::vector<VerticeExacto> VERTICES_REPETIDOS = {{0, 200, 0}, {150, 203, 60}, {300, 200, 100}, {450, 206, 0}};
const std::vector<VerticeExacto> RASANTE_DEL_EJE = {{0, 300, 0}, {150, 303, 100}, {340, 300.15, 0}};

const std::vector<SeccionEsperada> CALZADA = {
    {0, {{-4.5, 99.91, "BERMA"}, {-3.5, 99.93, ""}, {0, 100, "EJE"}, {3.5, 99.93, ""}, {4.5, 99.91, "BERMA"}}},
    {20, {{-4.5, 100.31, "BERMA"}, {-3.5, 100.33, ""}, {0, 100.4, "EJE"}, {3.5, 100.33, ""}, {4.5, 100.31, "BERMA"}}},
    // A whole section stays as written.
    {40, {{4.5, 100.71, "BERMA"}, {0, 100.8, "EJE"}, {-4.5, 100.71, "BERMA"}}},
};
const std::vector<SeccionEsperada> FIRME = {
    {0, {{-5, 99.4, "F"}, {-0.5, 99.5, ""}, {0.5, 99.5, ""}, {5, 99.4, "F"}}},
    {40, {{-5, 100.2, "F"}, {-0.5, 100.3, ""}, {0.5, 100.3, ""}, {5, 100.2, "F"}}},
};
const std::vector<SeccionEsperada> CALZADA_DEL_EJE = {
    {50, {{-3.5, 300.93, "BORDE"}, {0, 301, "EJE"}, {3.5, 300.93, "BORDE"}}}};

const std::pair<std::string, std::string> DIRECCION_DESCONOCIDA = {"decimal  dd.mm.ss", "turns"};

const Variante VARIANTES[] = {
    // Signed radii: -2000 on a crest and 3000 on a sag, as their grades say.
    {"radios con signo",
     "rasante_radio_negativo.xml",
     {},
     Tipo::RASANTE,
     {"Radios con signo"},
     true,
     {},
     [](const std::string& s) { compruebaRasante(s, RADIOS_CON_SIGNO, true); }},
    {"radio negativo en un acuerdo cóncavo",
     "rasante_radio_negativo.xml",
     {},
     Tipo::RASANTE,
     {"Signo contradictorio"},
     true,
     {"Rasante \"Signo contradictorio\", elemento 2 <CircCurve>: el radio es negativo, que marca un acuerdo "
      "convexo, pero las pendientes (de -1.000 % a 2.000 %) forman uno cóncavo; se ha convertido como acuerdo "
      "cóncavo de radio 2500.000."},
     [](const std::string& s) {
         compruebaRasante(s, {{0, 52, 0}, {200, 50, 2500}, {400, 54, 0}}, true);
     }},

    // A curve vertex and the end vertex written twice.
    {"vértices repetidos",
     "rasante_pvi_repetido.xml",
     {},
     Tipo::RASANTE,
     {"V\xc3\xa9rtices repetidos"},
     true,
     {"Rasante \"Vértices repetidos\" repite los vértices de los P.K. 150.000, 450.000 (mismo P.K., cota y acuerdo "
      "que el anterior); se ha tomado cada uno una vez."},
     [](const std::string& s) { compruebaRasante(s, VERTICES_REPETIDOS, false); }},
    {"dos cotas en un P.K.",
     "rasante_pvi_repetido.xml",
     {},
     Tipo::RASANTE,
     {"Dos cotas en un P.K."},
     false,
     {"Rasante \"Dos cotas en un P.K.\", elemento 3 <PVI>: hay dos vértices en el P.K. 100.000 con cotas "
      "distintas (202.000 y 202.500)."},
     nullptr},

    // Halves: marked, unmarked, in two <CrossSect> of one station; overlapping ones refused.
    {"mitades marcadas",
     "secciones_mitades.xml",
     {},
     Tipo::SECCIONES,
     {"Eje", "Calzada"},
     true,
     {},
     [](const std::string& s) { compruebaSecciones(s, CALZADA); }},
    {"mitades sin marcar",
     "secciones_mitades.xml",
     {},
     Tipo::SECCIONES,
     {"Eje", "Firme"},
     true,
     {},
     [](const std::string& s) { compruebaSecciones(s, FIRME); }},
    {"mitades que se solapan",
     "secciones_mitades.xml",
     {},
     Tipo::SECCIONES,
     {"Eje", "Cuneta"},
     false,
     {"Secciones \"Eje: Cuneta\": en el P.K. 20.000 hay dos secciones de la superficie \"Cuneta\" cuyos "
      "desplazamientos se solapan (de -6.000 a 1.000 y de 0.000 a 6.000 m), y no se pueden unir en una."},
     nullptr},

    // Unit names with doubled blanks and odd case: everything converts, the
    // curve's directions read as degrees, minutes and seconds.
    {"unidades sueltas: curva por su PI",
     "unidades_sueltas.xml",
     {},
     Tipo::EJE,
     {"0"},
     true,
     {},
     [](const std::string& s) { compruebaEje(s, curvaSexagesimal()); }},
    {"unidades sueltas: recta",
     "unidades_sueltas.xml",
     {},
     Tipo::EJE,
     {"1"},
     true,
     {},
     [](const std::string& s) { compruebaEje(s, rectaPorCoordenadas()); }},
    {"unidades sueltas: rasante",
     "unidades_sueltas.xml",
     {},
     Tipo::RASANTE,
     {"Rasante del eje"},
     true,
     {},
     [](const std::string& s) { compruebaRasante(s, RASANTE_DEL_EJE, false); }},
    {"unidades sueltas: secciones",
     "unidades_sueltas.xml",
     {},
     Tipo::SECCIONES,
     {"Curva por su PI", "Calzada"},
     true,
     {},
     [](const std::string& s) { compruebaSecciones(s, CALZADA_DEL_EJE); }},

    // An unknown direction unit refuses only the curve that needs its directions.
    {"unidad desconocida: curva por su PI",
     "unidades_sueltas.xml",
     {DIRECCION_DESCONOCIDA},
     Tipo::EJE,
     {"0"},
     false,
     {"Alineación \"Curva por su PI\", elemento 2 <Curve>: su dirección dirStart no se puede leer porque la unidad "
      "directionUnit=\"turns\" del fichero no se conoce."},
     nullptr},
    {"unidad desconocida: recta",
     "unidades_sueltas.xml",
     {DIRECCION_DESCONOCIDA},
     Tipo::EJE,
     {"1"},
     true,
     {},
     [](const std::string& s) { compruebaEje(s, rectaPorCoordenadas()); }},
    {"unidad desconocida: rasante",
     "unidades_sueltas.xml",
     {DIRECCION_DESCONOCIDA},
     Tipo::RASANTE,
     {"Rasante del eje"},
     true,
     {},
     [](const std::string& s) { compruebaRasante(s, RASANTE_DEL_EJE, false); }},
    {"unidad desconocida: secciones",
     "unidades_sueltas.xml",
     {DIRECCION_DESCONOCIDA},
     Tipo::SECCIONES,
     {"Curva por su PI", "Calzada"},
     true,
     {},
     [](const std::string& s) { compruebaSecciones(s, CALZADA_DEL_EJE); }},

    // Curves by their PI only.
    {"curva por su PI al principio",
     "eje_curva_pi.xml",
     {},
     Tipo::EJE,
     {"0"},
     true,
     {},
     [](const std::string& s) { compruebaEje(s, curvaAlPrincipio()); }},
    {"curva por su PI entre rectas",
     "eje_curva_pi.xml",
     {},
     Tipo::EJE,
     {"1"},
     true,
     {},
     [](const std::string& s) { compruebaEje(s, curvaEntreRectas()); }},
    // A length that disagrees with the PI, the directions and the radius:
    // the geometry stands, and one message gives both lengths.
    {"curva por su PI que no cuadra",
     "eje_curva_pi.xml",
     {},
     Tipo::EJE,
     {"2"},
     true,
     {"Alineación \"Curva que no cuadra\", elemento 2 <Curve>: la curva que dan su PI, sus direcciones y su radio "
      "mide 282.743 m y su atributo length=\"282.793339\" dice 282.793 m; se ha convertido con la longitud de su "
      "geometría (282.743 m)."},
     [](const std::string& s) { compruebaEje(s, curvaEntreRectas()); }},
    // Within a millimetre it converts.
    {"curva por su PI que cuadra por poco",
     "eje_curva_pi.xml",
     {{"282.793339", "282.744139"}},
     Tipo::EJE,
     {"2"},
     true,
     {},
     [](const std::string& s) {
         std::vector<TramoEsperado> t = curvaEntreRectas();
         t[1].longitud = 282.744139;  // the stated length gives the stations
         t[2].pk = 80.0 + t[1].longitud;
         compruebaEje(s, t);
     }},
    // The same curve in the other producers' convention (clockwise from north).
    {"curva por su PI en otra convención",
     "eje_curva_pi.xml",
     {{"dirStart=\"300.000000\" dirEnd=\"240.000000\"><PI pntRef", "dirStart=\"100\" dirEnd=\"160\"><PI pntRef"}},
     Tipo::EJE,
     {"1"},
     true,
     {},
     [](const std::string& s) { compruebaEje(s, curvaEntreRectas()); }},

    // Alignments that list only their curves: the straights between them
    // are built when the gap lies on both tangents.
    {"solo curvas",
     "eje_solo_curvas.xml",
     {},
     Tipo::EJE,
     {"0"},
     true,
     {},
     [](const std::string& s) { compruebaEje(s, soloCurvas()); }},
    {"solo curvas por su PI",
     "eje_solo_curvas.xml",
     {},
     Tipo::EJE,
     {"1"},
     true,
     {},
     [](const std::string& s) { compruebaEje(s, soloCurvas()); }},
    {"solo curvas con un hueco fuera de la tangente",
     "eje_solo_curvas.xml",
     {},
     Tipo::EJE,
     {"2"},
     false,
     {"Alineación \"Hueco fuera de la tangente\", elemento 3 <Curve>: no empieza donde acaba el elemento anterior"},
     nullptr},
    // A curve's start station that the straight before it does not give.
    {"solo curvas con un P.K. que no da la recta",
     "eje_solo_curvas.xml",
     {{"staStart=\"1230.000000\"", "staStart=\"1231.000000\""}},
     Tipo::EJE,
     {"0"},
     false,
     {"el elemento que empieza en el P.K. 1231.000 no está donde lo ponen las longitudes de los anteriores "
      "(1230.000)"},
     nullptr},

    // Station equations: continuous stations and one message.
    {"ecuaciones de P.K.",
     "eje_ecuaciones.xml",
     {},
     Tipo::EJE,
     {"0"},
     true,
     {MENSAJE_ECUACIONES},
     [](const std::string& s) { compruebaEje(s, ejeConEcuaciones()); }},
};

class Productores : public ::testing::TestWithParam<Variante> {
protected:
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;

    std::string entrada(const Variante& v) {
        if (v.cambios.empty())
            return datos(v.fichero);
        std::string texto = pruebas::leeTexto(datos(v.fichero));
        for (const auto& [de, a] : v.cambios) {
            const auto p = texto.find(de);
            EXPECT_NE(p, std::string::npos) << de;
            if (p != std::string::npos)
                texto.replace(p, de.size(), a);
        }
        const std::string ruta = tmp / "cambiado.xml";
        EXPECT_TRUE(pruebas::escribeTexto(ruta, texto));
        return ruta;
    }
};

int convierte(const Variante& v, const std::string& xml, const std::string& salida) {
    const std::vector<std::string>& e = v.eleccion;
    switch (v.tipo) {
    case Tipo::EJE: return landxml::convierteEje(std::stoi(e[0]), xml.c_str(), salida.c_str(), "");
    case Tipo::RASANTE: return landxml::convierteRasante(e[0].c_str(), xml.c_str(), salida.c_str());
    case Tipo::SECCIONES:
        return landxml::convierteTransversales(e[0].c_str(), e[1].c_str(), xml.c_str(), salida.c_str());
    }
    return -1;
}

std::vector<std::string> argumentos(const Variante& v, const std::string& xml, const std::string& salida) {
    const char* orden = v.tipo == Tipo::EJE ? "eje" : v.tipo == Tipo::RASANTE ? "rasante" : "transversales";
    std::vector<std::string> a{ORDEN, orden, xml};
    a.insert(a.end(), v.eleccion.begin(), v.eleccion.end());
    a.push_back(salida);
    return a;
}

TEST_P(Productores, LaBibliotecaYLaOrdenConviertenIgualYDicenLoMismo) {
    const Variante& v = GetParam();
    const std::string xml = entrada(v), salida = tmp / "biblioteca.out";

    // The library.
    pruebas::Mensajes mensajes;
    const int r = convierte(v, xml, salida);
    EXPECT_EQ(r, v.convierte ? 1 : 0) << mensajes.todos();
    const std::vector<std::string> textos = mensajes.textos();
    ASSERT_EQ(textos.size(), v.mensajes.size()) << mensajes.todos();
    std::string todos;
    for (size_t i = 0; i < textos.size(); ++i) {
        EXPECT_NE(textos[i].find(v.mensajes[i]), std::string::npos) << textos[i];
        todos += (i > 0 ? "\n" : "") + textos[i];
    }
    EXPECT_EQ(landxml::mensajesDeLaUltimaLlamada(), todos);
    const std::string escrito = pruebas::leeTexto(salida);
    EXPECT_EQ(escrito.empty(), !v.convierte);

    // The command, under the C locale and a Spanish one: the same file, the
    // same messages on its error stream, and exit status 0 when it converted.
    std::vector<const char*> locales{"C"};
    if (pruebas::LocaleTemporal("es_ES.UTF-8").disponible())
        locales.push_back("es_ES.UTF-8");
    for (const char* locale : locales) {
        SCOPED_TRACE(locale);
        const std::string salidaOrden = tmp / (std::string("orden-") + locale + ".out");
        const pruebas::Ejecucion e = pruebas::ejecuta(argumentos(v, xml, salidaOrden), locale);
        EXPECT_EQ(e.estado, v.convierte ? 0 : 1) << e.errores;
        std::string errores;
        for (const std::string& t : textos)
            errores += "landxml: " + t + "\n";
        EXPECT_EQ(e.errores, errores);
        EXPECT_EQ(e.salida, "");
        EXPECT_EQ(pruebas::leeTexto(salidaOrden), escrito);
    }

    if (v.convierte && v.comprueba)
        v.comprueba(salida);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Productores, ::testing::ValuesIn(VARIANTES),
                         [](const auto& info) { return pruebas::nombreDeCaso(info.param.que, info.index); });

// The edges of those rules, inline: what joins, what stays apart, what is refused.
TEST(ProductoresEnLinea, RasantesYSecciones) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    const struct {
        const char* contenido;  // a <ProfAlign name='P'> body, or <CrossSect> elements of surface 'S'
        bool rasante;
        bool convierte;
        const char* mensaje;                // part of the one message, nullptr for none
        std::vector<PuntoEsperado> puntos;  // of the section at P.K. 10
    } casos[] = {
        // A negative radius on a crest, with a length that agrees with it.
        {"<PVI>0 10</PVI><CircCurve radius='-1000' length='40.000'>100 12</CircCurve><PVI>200 10</PVI>",
         true,
         true,
         nullptr,
         {}},
        {"<PVI>0 10</PVI><CircCurve radius='-1000' length='80'>100 12</CircCurve><PVI>200 10</PVI>",
         true,
         false,
         "la longitud no concuerda con el radio",
         {}},
        {"<PVI>0 10</PVI><ParaCurve length='-40'>100 12</ParaCurve><PVI>200 10</PVI>",
         true,
         false,
         "la longitud es negativa",
         {}},
        // Written twice: the first vertex too; twice with another curve is no copy.
        {"<PVI>0 10</PVI><PVI>0.0 10.0</PVI><PVI>100 12</PVI>", true, true, "repite el vértice del P.K. 0.000", {}},
        {"<PVI>0 10</PVI><ParaCurve length='20'>50 11</ParaCurve><ParaCurve length='30'>50 11</ParaCurve>"
         "<PVI>100 10</PVI>",
         true,
         false,
         "hay dos vértices en el P.K. 50.000 con acuerdos distintos",
         {}},
        // Halves that meet at the axis point: that point once, with the code one of them gives.
        {"<CrossSect sta='10'><DesignCrossSectSurf name='S'><CrossSectPnt>0 5</CrossSectPnt><CrossSectPnt>3 4.9"
         "</CrossSectPnt></DesignCrossSectSurf><DesignCrossSectSurf name='S'><CrossSectPnt>-3 4.9</CrossSectPnt>"
         "<CrossSectPnt code='EJE'>0 5</CrossSectPnt></DesignCrossSectSurf></CrossSect>",
         false,
         true,
         nullptr,
         {{-3, 4.9, ""}, {0, 5, "EJE"}, {3, 4.9, ""}}},
        // A kerb at the axis: two elevations at one offset stay two points.
        {"<CrossSect sta='10'><DesignCrossSectSurf name='S' side='left'><CrossSectPnt>-3 4.9</CrossSectPnt>"
         "<CrossSectPnt>0 5</CrossSectPnt></DesignCrossSectSurf><DesignCrossSectSurf name='S' side='right'>"
         "<CrossSectPnt>0 5.15</CrossSectPnt><CrossSectPnt>3 5.1</CrossSectPnt></DesignCrossSectSurf></CrossSect>",
         false,
         true,
         nullptr,
         {{-3, 4.9, ""}, {0, 5, ""}, {0, 5.15, ""}, {3, 5.1, ""}}},
        // Marked halves join left first whatever their offsets; two left ones are no pair.
        {"<CrossSect sta='10'><DesignCrossSectSurf name='S' side=' Right '><CrossSectPnt>0 5</CrossSectPnt>"
         "</DesignCrossSectSurf><DesignCrossSectSurf name='S' side='LEFT'><CrossSectPnt>-2 5</CrossSectPnt>"
         "<CrossSectPnt>0.5 5</CrossSectPnt></DesignCrossSectSurf></CrossSect>",
         false,
         true,
         nullptr,
         {{-2, 5, ""}, {0.5, 5, ""}, {0, 5, ""}}},
        {"<CrossSect sta='10'><DesignCrossSectSurf name='S' side='left'><CrossSectPnt>-2 5</CrossSectPnt>"
         "<CrossSectPnt>0.5 5</CrossSectPnt></DesignCrossSectSurf><DesignCrossSectSurf name='S' side='left'>"
         "<CrossSectPnt>0 5</CrossSectPnt></DesignCrossSectSurf></CrossSect>",
         false,
         false,
         "hay dos secciones de la superficie \"S\"",
         {}},
        // Three pieces with gaps, in any order.
        {"<CrossSect sta='10'><DesignCrossSectSurf name='S'><CrossSectPnt>4 1</CrossSectPnt><CrossSectPnt>6 1"
         "</CrossSectPnt></DesignCrossSectSurf><DesignCrossSectSurf name='S'><CrossSectPnt>-6 1</CrossSectPnt>"
         "</DesignCrossSectSurf><DesignCrossSectSurf name='S'><CrossSectPnt>1 2</CrossSectPnt><CrossSectPnt>-1 2"
         "</CrossSectPnt></DesignCrossSectSurf></CrossSect>",
         false,
         true,
         nullptr,
         {{-6, 1, ""}, {-1, 2, ""}, {1, 2, ""}, {4, 1, ""}, {6, 1, ""}}},
        {"<CrossSect sta='10'><DesignCrossSectSurf name='S'><CrossSectPnt>-1 1</CrossSectPnt><CrossSectPnt>1 1"
         "</CrossSectPnt></DesignCrossSectSurf><DesignCrossSectSurf name='S'><CrossSectPnt>-1 1</CrossSectPnt>"
         "<CrossSectPnt>1 1</CrossSectPnt></DesignCrossSectSurf><DesignCrossSectSurf name='S'><CrossSectPnt>3 1"
         "</CrossSectPnt></DesignCrossSectSurf></CrossSect>",
         false,
         false,
         "en el P.K. 10.000 hay 3 secciones de la superficie \"S\"",
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        const std::string xml = tmp / "en_linea.xml", salida = tmp / "en_linea.out";
        std::remove(salida.c_str());
        const std::string cuerpo = c.rasante ? std::string("<Profile><ProfAlign name='P'>") + c.contenido +
                                                   "</ProfAlign></Profile>"
                                             : std::string("<CrossSects>") + c.contenido + "</CrossSects>";
        ASSERT_TRUE(pruebas::escribeTexto(xml, "<LandXML><Alignments><Alignment name='A'>" + cuerpo +
                                                   "</Alignment></Alignments></LandXML>"));
        pruebas::Mensajes mensajes;
        const int r = c.rasante ? landxml::convierteRasante("P", xml.c_str(), salida.c_str())
                                : landxml::convierteTransversales("A", "S", xml.c_str(), salida.c_str());
        EXPECT_EQ(r, c.convierte ? 1 : 0) << mensajes.todos();
        ASSERT_EQ(mensajes.textos().size(), c.mensaje != nullptr ? 1u : 0u) << mensajes.todos();
        if (c.mensaje != nullptr) {
            EXPECT_NE(mensajes.textos()[0].find(c.mensaje), std::string::npos) << mensajes.textos()[0];
        }
        EXPECT_EQ(pruebas::leeTexto(salida).empty(), !c.convierte);
        if (c.convierte && !c.rasante)
            compruebaSecciones(salida, {{10, c.puntos}});
    }
}

// The lists of a file whose direction unit is unknown still offer everything.
TEST(ProductoresListas, UnaUnidadDeDireccionDesconocidaNoVaciaLasListas) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    std::string texto = pruebas::leeTexto(datos("unidades_sueltas.xml"));
    texto.replace(texto.find("decimal  dd.mm.ss"), 17, "turns");
    const std::string xml = tmp / "turns.xml", lista = tmp / "lista";
    ASSERT_TRUE(pruebas::escribeTexto(xml, texto));
    ASSERT_EQ(landxml::listaEjes(xml.c_str(), lista.c_str()), 1);
    EXPECT_EQ(pruebas::leeTexto(lista), "Curva por su PI\nRecta por coordenadas\n");
    ASSERT_EQ(landxml::listaRasantes(xml.c_str(), lista.c_str()), 1);
    EXPECT_EQ(pruebas::leeTexto(lista), "Rasante del eje\n");
    ASSERT_EQ(landxml::listaTransversales(xml.c_str(), lista.c_str()), 1);
    EXPECT_EQ(pruebas::leeTexto(lista), "Curva por su PI: Calzada\n");
    EXPECT_EQ(landxml::mensajesDeLaUltimaLlamada(), "");
}

}  // namespace
