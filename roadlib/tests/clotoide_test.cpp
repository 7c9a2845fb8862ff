// The geometry core against independent numbers: Fresnel integrals and
// plane-curve quadrature (tests/data/referencias_clotoide.py, mpmath), and the
// closed forms of straights and circles.

#include "roadlib/angulos.h"
#include "roadlib/clotoide.h"
#include "roadlib/geometria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Leaves room for the rounded angle constants of the library, since the expected values here use
// exact pi.
constexpr double TOL_RECTA_CURVA = 2e-6;  // metres and gon
constexpr double TOL_CLOTOIDE = 2e-5;     // metres

double gonARad(double g) { return g * M_PI / 200.0; }

// Difference of two azimuths the short way, in gon.
double difAzimut(double a, double b) {
    // fmod keeps the sign of a - b and leaves less than one turn, so a single correction is
    // enough: 399.99 against 0.01 gives 399.98, then -0.02. Without it, two nearly equal
    // directions on either side of north would look a full turn apart.
    double d = std::fmod(a - b, 400.0);
    if (d > 200.0)
        d -= 400.0;
    if (d < -200.0)
        d += 400.0;
    return d;
}

TEST(SerieClotoide, CoincideConLasIntegralesDeFresnelHastaTauMedio) {
    // R, A, then tau, x, y from quadrature of cos(s^2/2A^2) and sin(s^2/2A^2).
    const struct {
        // tau is A^2 / (2 R^2), as in 100^2 / (2 * 200^2) = 0.125. The rows of radius 200 and -200
        // expect the same x and y, so the series must not depend on the hand of the curve.
        double R, A, tau, x, y;
    } casos[] = {
        {100, 100, 0.5, 97.528768820034454, 16.371404737570059},
        {200, 100, 0.125, 49.921931493660256, 2.0810093401773634},
        {-200, 100, 0.125, 49.921931493660256, 2.0810093401773634},
        {300, 150, 0.125, 74.882897240490384, 3.1215140102660451},
        {600, 250, 0.086805555555555556, 104.08820233061705, 3.0124599131215289},
        {90, 60, 0.22222222222222222, 39.802920223844379, 2.9525280022383093},
        {450, 300, 0.22222222222222222, 199.01460111922189, 14.762640011191547},
        {1000, 80, 0.0032, 6.3999934464031069, 0.0068266616734492459},
    };
    for (const auto& c : casos) {
        double tau, x, y;
        serieClotoide(c.R, c.A, tau, x, y);
        EXPECT_NEAR(tau, c.tau, 1e-15) << c.R << " " << c.A;
        EXPECT_NEAR(x, c.x, 1e-9) << c.R << " " << c.A;
        EXPECT_NEAR(y, c.y, 1e-9) << c.R << " " << c.A;
    }
}

TEST(SerieClotoide, MasAllaDeTauMedioEsLaSerieTruncada) {
    // The truncated series in high precision; exact Fresnel differs here
    // (about 4e-4 m in y at tau 2), and stored files were made with the series.
    const struct {
        // With A 100 the radius alone sets tau: 100^2 / (2 * 50^2) = 2. The values fix the
        // truncation itself, so a series with more terms would miss them at the larger angles even
        // though it comes nearer to Fresnel.
        double R, A, tau, x, y;
    } casos[] = {
        {70.710678118654752, 100, 1.0, 127.91904446162133, 43.878564180368909},
        {50.0, 100, 2.0, 133.51930249782724, 99.762807692632254},
        {40.0, 100, 3.125, 94.389092252488306, 126.61448644888321},
        {35.0, 100, 4.0816326530612245, 63.001907783268385, 113.05688083685405},
    };
    for (const auto& c : casos) {
        double tau, x, y;
        serieClotoide(c.R, c.A, tau, x, y);
        EXPECT_NEAR(tau, c.tau, 1e-12) << c.R;
        EXPECT_NEAR(x, c.x, 1e-9) << c.R;
        EXPECT_NEAR(y, c.y, 1e-9) << c.R;
    }
}

TEST(SerieClotoide, RadioInfinitoEsElOrigen) {
    // Started at 1 so that the checks prove each output is written; a radius of 0 stands for a
    // straight, and all three must become exactly 0.
    double tau = 1, x = 1, y = 1;
    serieClotoide(0.0, 100.0, tau, x, y);
    EXPECT_EQ(tau, 0.0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST(Radios, DesplazadoYOrdenados) {
    // A positive offset is to the right, towards the centre of a right-hand curve (positive
    // radius) and away from that of a left-hand one: 100 - 2 = 98, -100 - 2 = -102.
    EXPECT_EQ(radioDesplazado(100, 2), 98);
    EXPECT_EQ(radioDesplazado(-100, 2), -102);
    EXPECT_EQ(radioDesplazado(0.001, 2), 0) << "a radius of 0.001 or less is none";
    EXPECT_EQ(radioDesplazado(-0.0009, 2), 0);

    const struct {
        // The tighter radius comes first with its sign kept. Zero ranks as the widest, being
        // infinite, so (0, 200) gives 200 then 0; at equal size, 200 and -200, the first argument
        // stays first.
        double r1, r2, estrecho, amplio;
    } casos[] = {{0, 200, 200, 0},       {200, 0, 200, 0},       {300, 150, 150, 300},
                 {-150, 300, -150, 300}, {200, -200, 200, -200}, {0, 0, 0, 0}};
    for (const auto& c : casos) {
        double e, a;
        ordenaRadios(c.r1, c.r2, e, a);
        EXPECT_EQ(e, c.estrecho) << c.r1 << " " << c.r2;
        EXPECT_EQ(a, c.amplio) << c.r1 << " " << c.r2;
    }
}

// A clothoid element between two other records, and points along it from
// quadrature of its heading (curvature linear in the length).
struct PuntoReferencia {
    // s runs from the start of the clothoid, not of the axis; radio is signed, negative to the
    // left, with 0 for a straight.
    double s, X, Y, azimut, radio;
};

// R0 and R1 are the signed radii at the start and the end, 0 meaning infinite. In the table below
// length and parameter agree, L = A^2 * |1/R1 - 1/R0|: 100^2 / 200 = 50, or 150^2 * (1/150 -
// 1/300) = 75. The last of puntos must be the end at s = L, because registrosTramo takes the
// following record's position from it.
struct CasoTramo {
    const char* nombre;
    double x0, y0, az0, R0, R1, L, A;
    std::vector<PuntoReferencia> puntos;
};

// The clothoid sits in the middle because its record holds only the end radius; the start radius
// is in the record before it. That neighbour is a circle or, for radius 0, a straight, and gets no
// coordinates, so only stations from 100 on make sense here.
std::vector<RegistroGeometria> registrosTramo(const CasoTramo& c) {
    std::vector<RegistroGeometria> r(3);
    r[0].tipo = c.R0 != 0 ? 1 : 0;
    r[0].PK = 0;
    r[0].radio = c.R0;
    r[0].longitud = 100;
    r[1].tipo = 2;
    r[1].PK = 100;
    r[1].X = c.x0;
    r[1].Y = c.y0;
    r[1].azimut = c.az0;
    r[1].radio = c.R1;
    r[1].parametro = c.A;
    r[1].longitud = c.L;
    const PuntoReferencia& fin = c.puntos.back();
    r[2].tipo = c.R1 != 0 ? 1 : 0;
    r[2].PK = 100 + c.L;
    r[2].X = fin.X;
    r[2].Y = fin.Y;
    r[2].azimut = fin.azimut;
    r[2].radio = c.R1;
    return r;
}

// Built once and shared by several tests, some of which pick cases by position: 0 is the entry
// from a straight and 3 the ovoid from 300 to 150. Add new cases at the end.
const std::vector<CasoTramo>& casosTramo() {
    // Each case samples the start, 1/8, 1/3, 1/2, 3/4 and 99% of the length, and the end. Radii
    // follow from curvature linear in s: halfway from a straight to 200 it is 400, and halfway
    // from 300 to 150 the mean of 1/300 and 1/150 is 1/200.
    static const std::vector<CasoTramo> casos = {
        {"entrada desde recta",
         1000,
         2000,
         30,
         0,
         200,
         50,
         100,
         {{0.0, 1000.0, 2000.0, 30.0, 0},
          {6.25, 1002.841065054815, 2005.5669413602834, 30.124339799290543, 1600.0},
          {16.666666666666667, 1007.6351119275418, 2014.8147926301127, 30.884194128288307, 600.0},
          {25.0, 1011.5806709325313, 2022.1547694481013, 31.989436788648692, 400.0},
          {37.5, 1017.7990636467345, 2032.9973554807, 34.476232774459556, 266.66666666666667},
          {49.5, 1024.238024092504, 2043.1219321043265, 37.799387986218331, 202.02020202020202},
          {50.0, 1024.5182755257652, 2043.5360081906263, 37.957747154594767, 200.0}}},
        {"entrada a la izquierda",
         -500,
         700,
         380,
         0,
         -250,
         57.6,
         120,
         {{0.0, -500.0, 700.0, 380.0, 0},
          {7.2000000000000002, -502.22903020182444, 706.84626974559404, 379.88540844097384, -2000.0},
          {19.2, -506.01093872243878, 718.23467156269821, 379.1851266913695, -750.0},
          {28.800000000000001, -509.16188381799123, 727.30272392794485, 378.16653505558137, -500.0},
          {43.200000000000001, -514.23111344175701, 740.78012936807283, 375.87470387505807, -333.33333333333333},
          {57.024000000000001, -519.63818284560879, 753.50135872045825, 372.81208403190119, -252.52525252525253},
          {57.600000000000001, -519.87736339040678, 754.02535158461466, 372.66614022232546, -250.0}}},
        {"salida a recta",
         0,
         0,
         350,
         -300,
         0,
         75,
         150,
         {{0.0, 0.0, 0.0, 350.0, -300.0},
          {9.375, -6.7274028086633631, 6.528888752306105, 348.13490301064185, -342.85714285714286},
          {25.0, -18.316437490040653, 17.007537009050809, 345.57902935855846, -450.0},
          {37.5, -27.850732499847821, 25.090823232155752, 344.03168963405392, -600.0},
          {56.25, -42.446054435095338, 36.860396947665183, 342.53961204256741, -1200.0},
          {74.25, -56.631478268322964, 47.940650314969055, 342.04304862012069, -30000.0},
          {75.0, -57.223787387486731, 48.400726294941526, 342.04225284540523, 0}}},
        {"ovoide que cierra 300 a 150",
         200,
         -100,
         120,
         300,
         150,
         75,
         150,
         {{0.0, 200.0, -100.0, 120.0, 300.0},
          {9.375, 208.86741629320426, -103.04162409751582, 122.11377658793923, 266.66666666666667},
          {25.0, 223.38418461598573, -108.8140283517844, 126.18935889801815, 225.0},
          {37.5, 234.69025203458984, -114.14107876668571, 129.94718394324346, 200.0},
          {56.25, 250.95590739597261, -123.45175784628682, 136.41285350635171, 171.42857142857143},
          {74.25, 265.52586032477959, -134.00527017086958, 143.55572735231597, 150.75376884422111},
          {75.0, 266.10588389931824, -134.48073992485709, 143.8732414637843, 150.0}}},
        {"ovoide que abre 150 a 300",
         200,
         -100,
         120,
         150,
         300,
         75,
         150,
         {{0.0, 200.0, -100.0, 120.0, 150.0},
          {9.375, 208.8220008514598, -103.16797685690626, 123.85453377800684, 160.0},
          {25.0, 223.07294435214291, -109.56158128099348, 129.72613541117138, 180.0},
          {37.5, 234.03772814552484, -115.55881757013397, 133.92605752054084, 200.0},
          {56.25, 249.7454772709753, -125.78685192151526, 139.39700868932474, 240.0},
          {74.25, 264.02914138174792, -136.73458002559571, 143.71329074597695, 297.02970297029703},
          {75.0, 264.60857458252694, -137.21076997711589, 143.8732414637843, 300.0}}},
        {"ovoide a la izquierda -400 a -200",
         50,
         50,
         10,
         -400,
         -200,
         25,
         100,
         {{0.0, 50.0, 50.0, 10.0, -400.0},
          {3.125, 50.476293216787913, 53.088480805421276, 9.4715558530151913, -355.55555555555556},
          {8.3333333333333333, 51.20824246887737, 58.245069511345676, 8.452660275495462, -300.0},
          {12.5, 51.72994932172609, 62.378907672594507, 7.5132040141891354, -266.66666666666667},
          {18.75, 52.388999899391659, 68.593893832932192, 5.8967866234120734, -228.57142857142857},
          {24.75, 52.861902416666204, 74.575031033800851, 4.1110681619210077, -201.00502512562814},
          {25.0, 52.877879916690561, 74.824519934146311, 4.0316896340539249, -200.0}}},
    };
    return casos;
}

TEST(PuntoEnClotoide, CoincideConLaCurvaExacta) {
    for (const CasoTramo& c : casosTramo()) {
        const std::vector<RegistroGeometria> r = registrosTramo(c);
        for (const PuntoReferencia& p : c.puntos) {
            PuntoEje en;
            ASSERT_TRUE(calculaPuntoEnPK(3, r.data(), 100 + p.s, 0.0, en)) << c.nombre << " s=" << p.s;
            EXPECT_NEAR(en.punto.x, p.X, TOL_CLOTOIDE) << c.nombre << " s=" << p.s;
            EXPECT_NEAR(en.punto.y, p.Y, TOL_CLOTOIDE) << c.nombre << " s=" << p.s;
            EXPECT_NEAR(difAzimut(en.azimut, p.azimut), 0.0, 1e-5) << c.nombre << " s=" << p.s;
            // At the start station the vertex gives its own radius, the one
            // the clothoid reaches at its end.
            const double radio = p.s == 0.0 ? c.R1 : p.radio;
            // A radius of 0 needs its own exact check, since the ratio would divide by it. The
            // ratio serves the others because they run from 150 to 30000 in size and one absolute
            // tolerance would not fit.
            if (radio == 0.0)
                EXPECT_EQ(en.radio, 0.0) << c.nombre << " s=" << p.s;
            else
                EXPECT_NEAR(en.radio / radio, 1.0, 1e-5) << c.nombre << " s=" << p.s;
        }
    }
}

namespace {

// The point between two radii written as the series' textbook form: every
// power with pow, and the chord's angle with atan and atan2 apart.
void puntoDeReferencia(double Rs, double Rp, double Re, double A, double az0, double& azimut, double& X, double& Y) {
    const auto serie = [A](double R, double& tau, double& x, double& y) {
        tau = R == 0.0 ? 0.0 : A * A / (2.0 * R * R);
        // This is the arc length from the infinite-radius end: sqrt(2 tau) * A equals A^2 / |R|,
        // for example 100^2 / 200 = 50.
        const double m = std::sqrt(2.0 * std::fabs(tau)) * A;
        x = m * (1.0 - std::pow(tau, 2) / 10.0 + std::pow(tau, 4) / 216.0 - std::pow(tau, 6) / 9360.0 +
                 std::pow(tau, 8) / 685440.0 - std::pow(tau, 10) / 76204800.0);
        y = m * (tau / 3.0 - std::pow(tau, 3) / 42.0 + std::pow(tau, 5) / 1320.0 - std::pow(tau, 7) / 75600.0 +
                 std::pow(tau, 9) / 6894720.0);
    };
    double Rt, Rw;
    // Both ends are placed on the same clothoid measured from its infinite-radius point; the chord
    // between them is then turned into the axis direction.
    ordenaRadios(Rs, Rp, Rt, Rw);
    double tt, xt, yt, tw, xw, yw;
    serie(Rt, tt, xt, yt);
    serie(Rw, tw, xw, yw);
    const double ts = Rt == Rs ? tt : tw;
    const double dx = xw - xt, dy = yw - yt;
    const double cuerda = std::sqrt(dx * dx + dy * dy);
    const double rg = angulos::RAD_A_GON_REDONDEADO;
    // delta is the chord's angle to the x axis folded into 0 to 100 gon, while psi keeps the
    // quadrant. dx = 0 is handled apart to avoid the division.
    double delta = dx == 0.0 ? 100.0 : std::fabs(std::atan(dy / dx)) * rg;
    const double psi = std::atan2(dy, dx) * rg;
    // True when psi is negative and equal in size to delta, as for dx above 0 and dy below 0: psi
    // = -30 replaces delta 30 by 170.
    if (psi * delta < 0.0 && std::fabs(psi) - delta < geo::TOLERANCIA)
        delta = psi + 200.0;
    // Hand of the curve, +1 right and -1 left, from the first radius that is not 0: a straight has
    // no hand of its own, so the other radii are asked.
    int s = calculaSigno(Re);
    if (s == 0)
        s = calculaSigno(Rs);
    if (s == 0)
        s = calculaSigno(Rp);
    // Starting at the wide end, the chord leaves at delta less the tangent angle already turned
    // there; starting at the tight end, the curve is run backwards and both signs swap.
    const double theta = Rs == Rw ? az0 + s * delta - s * ts * rg : az0 - s * delta + s * ts * rg;
    X = cuerda * std::sin(theta * angulos::GON_A_RAD_REDONDEADO);
    Y = cuerda * std::cos(theta * angulos::GON_A_RAD_REDONDEADO);
    azimut = normalizaAzimut(az0 + s * (tt - tw) * rg);
}

}  // namespace

// The series made by products and the one atan2 give the textbook form's
// points within 1e-9 m, over clothoids from a straight and between radii,
// both hands, every direction.
TEST(PuntoEnClotoide, ComoLaFormaDeReferencia) {
    // A fixed seed makes the cases repeat from run to run, so a failure can be reproduced with the
    // same standard library.
    std::mt19937 azar(2026);
    // Clothoids of road design: the tangent angle at the tightest radius
    // below half a radian (A at most that radius), where the series holds.
    std::uniform_real_distribution<double> a(0.3, 1.0), radio(40.0, 3000.0), fraccion(0.01, 1.0), az(0.0, 400.0);
    for (int i = 0; i < 20000; ++i) {
        // Odd and even turns take opposite hands; every third case starts from a finite radius
        // about 1.5 to 2.5 times the end radius, the rest from a straight.
        const double signo = i % 2 ? 1.0 : -1.0;
        const double Re = signo * radio(azar);
        const double A = a(azar) * std::fabs(Re);
        const double Rs = i % 3 == 0 ? signo * (std::fabs(Re) * (1.5 + fraccion(azar))) : 0.0;
        // Dividing by a fraction gives a point at that share of the curvature: Re 100 and 0.25
        // give 400. The lower limit 0.01 keeps Rp within 100 times Re. Between two finite radii
        // the point is interpolated in the radius itself.
        const double Rp = Rs == 0.0 ? Re / fraccion(azar) : Rs + (Re - Rs) * fraccion(azar);
        const double az0 = az(azar);
        double azimut, X, Y, azimutRef, XRef, YRef;
        puntoClotoideEntreRadios(Rs, Rp, Re, A, az0, 0.0, 0.0, azimut, X, Y);
        puntoDeReferencia(Rs, Rp, Re, A, az0, azimutRef, XRef, YRef);
        ASSERT_NEAR(X, XRef, 1e-9) << A << " " << Rs << " " << Rp << " " << Re;
        ASSERT_NEAR(Y, YRef, 1e-9) << A << " " << Rs << " " << Rp << " " << Re;
        ASSERT_NEAR(azimut, azimutRef, 1e-9);
    }
}

TEST(PuntoEnClotoide, OvoideConLongitudDesdeElInfinitoSeResuelveDesdeElInfinito) {
    // Radii 300 then 150 with A 150: an ovoid would be 75 m long. Stored as
    // 150 m (A^2/150) it is a clothoid from infinite radius, as the one that
    // enters a curve of 150 from a straight.
    const CasoTramo& ovoide = casosTramo()[3];
    // Only L is changed, so the third record still carries the end of the 75 m ovoid; the checks
    // below therefore compare the two record lists and the radius, not reference points.
    CasoTramo c = ovoide;
    c.L = 150;
    std::vector<RegistroGeometria> r = registrosTramo(c);
    std::vector<RegistroGeometria> desdeRecta = r;
    desdeRecta[0].tipo = 0;
    desdeRecta[0].radio = 0;
    for (double s : {10.0, 75.0, 140.0}) {
        const PuntoEje a = puntoEnClotoide(r.data(), 1, 100 + s, 0.0);
        const PuntoEje b = puntoEnClotoide(desdeRecta.data(), 1, 100 + s, 0.0);
        // Exact equality: with this length the radius 300 of the record before must have no
        // influence at all, so both lists have to go through the same arithmetic.
        EXPECT_EQ(a.punto.x, b.punto.x) << s;
        EXPECT_EQ(a.punto.y, b.punto.y) << s;
        EXPECT_EQ(a.radio, b.radio) << s;
        EXPECT_NEAR(a.radio, 150.0 * 150.0 / s, 1e-3) << s;
    }
    // And with its proper length it is solved as the ovoid.
    const std::vector<RegistroGeometria> o = registrosTramo(ovoide);
    EXPECT_NEAR(puntoEnClotoide(o.data(), 1, 100 + 37.5, 0.0).radio, 200.0, 1e-6);
}

TEST(PuntoEnClotoide, RadioALaMitadYDesplazado) {
    // Straight to R 200 with A 100 (50 m): 25 m along the radius is 400;
    // the radius returned is displaced by the offset.
    const std::vector<RegistroGeometria> r = registrosTramo(casosTramo()[0]);
    EXPECT_NEAR(puntoEnClotoide(r.data(), 1, 125.0, 0.0).radio, 400.0, 1e-4);
    EXPECT_NEAR(puntoEnClotoide(r.data(), 1, 125.0, 3.0).radio, 397.0, 1e-4);
    PuntoEje en;
    ASSERT_TRUE(calculaPuntoEnPK(3, r.data(), 100.0, 0.0, en));
    EXPECT_EQ(en.radio, 200.0) << "the vertex rule at the start station";
}

// Straight and circle in closed form, with exact pi.
TEST(CalculaPuntoEnPK, RectasYCurvasEnFormaCerrada) {
    // s stays below the element length of 2000. 157.0796 is a quarter of the circle of radius 100:
    // from the origin heading north it ends at (100, 100) with azimuth 100.
    const struct {
        double x0, y0, az0, R, s;
    } casos[] = {
        {1000, 2000, 50, 0, 100},          {0, 0, 0, 0, 12.5},      {-30, 7, 333.3, 0, 250},
        {0, 0, 0, 100, 157.0796326794897}, {0, 0, 0, 100, 40},      {10, 20, 370, -250, 300},
        {500000, 4400000, 120, 1500, 900}, {5, 5, 399.9, -60, 150}, {0, 0, 200, 35, 100},
    };
    for (const auto& c : casos) {
        RegistroGeometria r[2];
        r[0].tipo = c.R != 0 ? 1 : 0;
        r[0].PK = 1000;
        r[0].X = c.x0;
        r[0].Y = c.y0;
        r[0].azimut = c.az0;
        r[0].radio = c.R;
        r[0].longitud = 2000;
        r[1].PK = 3000;

        double ex, ey, eaz;
        const double a0 = gonARad(c.az0);
        if (c.R == 0) {
            ex = c.x0 + c.s * std::sin(a0);
            ey = c.y0 + c.s * std::cos(a0);
            eaz = c.az0;
        } else {
            // Centre on the turning side; the point turns about it by s/R.
            const double xc = c.x0 + c.R * std::cos(a0);
            const double yc = c.y0 - c.R * std::sin(a0);
            // For a left-hand curve R is negative: the angle decreases and the centre lies on the
            // other side, so these lines serve both hands.
            const double a = a0 + c.s / c.R;
            ex = xc - c.R * std::cos(a);
            ey = yc + c.R * std::sin(a);
            eaz = c.az0 + c.s / c.R * 200.0 / M_PI;
        }
        PuntoEje en;
        ASSERT_TRUE(calculaPuntoEnPK(2, r, 1000 + c.s, 0.0, en));
        EXPECT_NEAR(en.punto.x, ex, TOL_RECTA_CURVA) << c.az0 << " R " << c.R << " s " << c.s;
        EXPECT_NEAR(en.punto.y, ey, TOL_RECTA_CURVA) << c.az0 << " R " << c.R << " s " << c.s;
        EXPECT_NEAR(difAzimut(en.azimut, eaz), 0.0, TOL_RECTA_CURVA) << c.az0 << " R " << c.R << " s " << c.s;
        EXPECT_EQ(en.radio, c.R);
        EXPECT_GE(en.azimut, 0.0);
        EXPECT_LT(en.azimut, 400.0);

        // Displaced sideways: the normal at the point, positive to the right.
        const double an = gonARad(eaz);
        for (double d : {2.5, -7.0}) {
            ASSERT_TRUE(calculaPuntoEnPK(2, r, 1000 + c.s, d, en));
            EXPECT_NEAR(en.punto.x, ex + d * std::cos(an), TOL_RECTA_CURVA) << d;
            EXPECT_NEAR(en.punto.y, ey - d * std::sin(an), TOL_RECTA_CURVA) << d;
            // From a point on the right the axis lies to the left, hence 100 gon less, and 100
            // more from the left side.
            EXPECT_NEAR(difAzimut(en.azimut, eaz - (d > 0 ? 100 : -100)), 0.0, TOL_RECTA_CURVA)
                << "the azimuth turns to look back at the axis";
        }
    }
}

TEST(CalculaPuntoEnPK, ReglasDelDesplazamiento) {
    RegistroGeometria r[2];
    r[0].azimut = 100;  // east
    r[0].longitud = 100;
    r[1].PK = 100;
    r[1].X = 100;
    // Offsets of 0.001 or less in size count as having no side: no quarter turn is made, the
    // azimuth stays 100 and the point slips back by |d|, 50 - 0.0005 = 49.9995. The rows pin this
    // rule, including the limit value -0.001 itself.
    const struct {
        double d, x, y, azimut;
    } casos[] = {
        {2.0, 50, -2, 0},  // 2 m south of an eastward axis; azimuth back to it
        {-2.0, 50, 2, 200},        {0.0, 50, 0, 100},
        {0.0005, 49.9995, 0, 100},  // a tiny offset moves back along the axis
        {-0.001, 49.999, 0, 100},
    };
    for (const auto& c : casos) {
        PuntoEje en;
        ASSERT_TRUE(calculaPuntoEnPK(2, r, 50.0, c.d, en));
        // cos(100 gon) with the rounded constant is 2e-10, not 0.
        EXPECT_NEAR(en.punto.x, c.x, 1e-7) << c.d;
        EXPECT_NEAR(en.punto.y, c.y, 1e-7) << c.d;
        EXPECT_NEAR(difAzimut(en.azimut, c.azimut), 0.0, 1e-9) << c.d;
    }
}

TEST(CalculaPuntoEnPK, VerticesYEsquinas) {
    // Straights of azimuth 390 and 10 meeting at (0, 100).
    RegistroGeometria r[3];
    r[0].azimut = 390;
    // The start is found by going back 100 m from the vertex along azimuth 390; sin(390 gon) is
    // -sin(10 gon), which makes X positive.
    r[0].X = 100 * std::sin(gonARad(10));
    r[0].Y = 100 - 100 * std::cos(gonARad(10));
    r[0].longitud = 100;
    r[1].PK = 100;
    r[1].Y = 100;
    r[1].azimut = 10;
    r[1].longitud = 100;
    r[2].PK = 200;
    r[2].X = 100 * std::sin(gonARad(10));
    r[2].Y = 100 + 100 * std::cos(gonARad(10));
    r[2].azimut = 10;

    PuntoEje en;
    // At a corner the answer is the mean direction of the two straights; an arithmetic mean of 390
    // and 10 would point south.
    ASSERT_TRUE(calculaPuntoEnPK(3, r, 100.0, 0.0, en));
    EXPECT_NEAR(en.azimut, 0.0, 1e-9) << "the bisector of 390 and 10 is 0, not 200";
    // Exact comparison: within the margin the stored vertex is returned, not a point computed
    // 0.0015 short of it. The next case, at 0.003, bounds that margin from the other side.
    ASSERT_TRUE(calculaPuntoEnPK(3, r, 99.9985, 0.0, en));
    EXPECT_EQ(en.punto.x, 0.0) << "0.0015 before a vertex is the vertex";
    EXPECT_EQ(en.punto.y, 100.0);
    ASSERT_TRUE(calculaPuntoEnPK(3, r, 99.997, 0.0, en));
    EXPECT_NEAR(en.azimut, 390.0, 1e-9) << "0.003 before it is on the element";
    // Stations beyond either end have no answer. NaN needs its own case because every ordering
    // comparison with it is false, so a plain below-or-above test would let it pass.
    EXPECT_FALSE(calculaPuntoEnPK(3, r, 200.5, 0.0, en));
    EXPECT_FALSE(calculaPuntoEnPK(3, r, -1.0, 0.0, en));
    EXPECT_FALSE(calculaPuntoEnPK(3, r, NAN, 0.0, en));

    // A closed axis: first and last vertex at the same point, both straights.
    RegistroGeometria c[4];
    const double az[] = {50, 150, 250};
    for (int i = 0; i < 4; ++i) {
        c[i].PK = 10.0 * i;
        c[i].longitud = i < 3 ? 10 : 0;
        c[i].azimut = i < 3 ? az[i] : 350;
    }
    c[1].X = c[1].Y = std::sqrt(50.0);
    c[2].X = std::sqrt(200.0);
    c[3].X = c[3].Y = 0;
    // Both end stations are the same vertex, so they must give the same bisector, 0 rather than
    // the arithmetic mean 200.
    ASSERT_TRUE(calculaPuntoEnPK(4, c, 0.0, 0.0, en));
    EXPECT_NEAR(en.azimut, 0.0, 1e-9) << "mean of 50 and 350 across north";
    ASSERT_TRUE(calculaPuntoEnPK(4, c, 30.0, 0.0, en));
    EXPECT_NEAR(en.azimut, 0.0, 1e-9);
}

TEST(BuscaElementoEnPK, PrimerElementoQueContieneLaEstacion) {
    RegistroGeometria r[4];
    // The repeated 100 makes element 1 zero metres long: station 100 already belongs to element 0,
    // which includes its end, and stations beyond it go to 2, so 1 is not chosen. Fewer than two
    // records hold no element and give -1.
    const double pk[] = {0, 100, 100, 250};
    for (int i = 0; i < 4; ++i)
        r[i].PK = pk[i];
    const struct {
        int n;
        double pk;
        int k;
    } casos[] = {{4, 0, 0},      {4, 50, 0},    {4, 100, 0}, {4, 100.5, 2}, {4, 250, 2},
                 {4, 250.1, -1}, {4, -0.1, -1}, {1, 0, -1},  {0, 0, -1},    {2, 100, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(buscaElementoEnPK(c.n, r, c.pk), c.k) << c.n << " " << c.pk;
}

// The side test of the bisection has a dead band of 0.001 gon, some 1.6 mm at
// the 100 m of its normal: the foot is found within a few millimetres.
constexpr double TOL_PROYECCION = 4e-3;

TEST(ProyectaEnClotoide, VuelveALaEstacionYAlDesplazamiento) {
    for (const CasoTramo& c : casosTramo()) {
        const std::vector<RegistroGeometria> r = registrosTramo(c);
        for (double s : {0.3 * c.L, 0.5 * c.L, 0.8 * c.L}) {
            for (double d : {0.0, 4.0, -6.5}) {
                PuntoEje en;
                ASSERT_TRUE(calculaPuntoEnPK(3, r.data(), 100 + s, d, en));
                double pk, az, radio, off;
                ASSERT_TRUE(proyectaEnClotoide(en.punto, r.data(), 1, 0.001, pk, az, radio, off))
                    << c.nombre << " s=" << s << " d=" << d;
                EXPECT_NEAR(pk, 100 + s, TOL_PROYECCION) << c.nombre << " s=" << s << " d=" << d;
                EXPECT_NEAR(off, d, TOL_PROYECCION) << c.nombre << " s=" << s << " d=" << d;
            }
        }
        // Not more than 0.01 inside the element's ends: no projection.
        PuntoEje cerca;
        ASSERT_TRUE(calculaPuntoEnPK(3, r.data(), 100.004, 0.0, cerca));
        double pk, az, radio, off;
        EXPECT_FALSE(proyectaEnClotoide(cerca.punto, r.data(), 1, 0.001, pk, az, radio, off)) << c.nombre;
    }
}

TEST(ProyectaEnClotoide, ToleranciaNulaTermina) {
    const std::vector<RegistroGeometria> r = registrosTramo(casosTramo()[0]);
    PuntoEje en;
    ASSERT_TRUE(calculaPuntoEnPK(3, r.data(), 120.0, 1.0, en));
    double pk, az, radio, off;
    // A search that halves its interval until it is narrower than the tolerance would never stop
    // at 0, so another limit has to end it; the answer must still be as close as before.
    EXPECT_TRUE(proyectaEnClotoide(en.punto, r.data(), 1, 0.0, pk, az, radio, off));
    EXPECT_NEAR(pk, 120.0, TOL_PROYECCION);
}

}  // namespace
