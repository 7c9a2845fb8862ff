// The room of a profile drawing, worked by hand: a circle of radius 5 with
// measured points at radius 5.3, an open arch whose feet stay out of the
// box, the section's reference points; and two compared sections drawn
// about the centre of the first, away from the axis.
#include "tunnel/model/tests/contornos_prueba.h"
#include "tunnel/model/extension_perfil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models/transversal.h"
#include "roadlib/eje.h"
#include "tunnel/model/cotas_desviacion.h"

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;

// The arch of radius r over the road, clockwise from (-r, 0) to (r, 0).
Eje arco(double r) {
    const double x[] = {-r, 0, r}, y[] = {0, r, 0}, az[] = {0, 100, 200};
    Eje e;
    for (int i = 0; i < 3; ++i) {
        VerticeEje v;
        v.X = x[i];
        v.Y = y[i];
        v.PK = i * r * PI / 2;
        v.tipo = i < 2 ? 1 : 0;
        v.radio = i < 2 ? r : 0;
        v.longitud = i < 2 ? r * PI / 2 : 0;
        v.azimut = az[i];
        e.anade(v);
    }
    return e;
}

AsignacionSecciones asignaciones(const Eje& contorno, Punto3D r = {}) {
    AsignacionSecciones a("/nonexistent/a.asg", "/nonexistent/a.tnl");
    SeccionTunel s;
    s.nombre = "S1";
    s.R = r;
    s.setContorno(contorno);
    a.getBiblioteca().inserta(s);
    AsignacionSeccion x;
    x.pk = 100;
    x.nombre = "S1";
    a.inserta(x);
    x.pk = 200;
    a.inserta(x);
    return a;
}

// Points at radius r about (0, z0), every 45 degrees from `desde`.
Transversal medido(double pk, double r, double z0, double desde, double hasta) {
    Transversal t;
    t.setPK(pk);
    int k = 1;
    for (double g = desde; g < hasta; g += 45, ++k) {
        PuntoTransversal p;
        p.desplazamiento = r * std::cos(g * PI / 180);
        p.cota = z0 + r * std::sin(g * PI / 180);
        p.codigo = "P" + std::to_string(k) + " HA";
        t.anadePunto(p);
    }
    return t;
}

void caja(const Extension& e, double x0, double y0, double x1, double y1, const char* caso) {
    EXPECT_NEAR(e.xmin, x0, 1e-6) << caso;
    EXPECT_NEAR(e.ymin, y0, 1e-6) << caso;
    EXPECT_NEAR(e.xmax, x1, 1e-6) << caso;
    EXPECT_NEAR(e.ymax, y1, 1e-6) << caso;
}

}  // namespace

TEST(ExtensionPerfil, CirculoConEtiquetas) {
    AsignacionSecciones a = asignaciones(circuloDeCuartos(5));
    const Transversal t = medido(150, 5.3, 100, 22.5, 360);
    // Without label texts the outline bounds everything (the points at
    // 5.3 cos 22.5 = 4.897 stay inside it).
    caja(calculaExtensionPerfil(t, a, 100, -10, 0.1, 0, false), -5, -5, 5, 5, "sin textos");
    // "P1 +0.300": 9 characters of 0.1 outwards along the radius from 5.3.
    const double r = 6.2 * std::cos(22.5 * PI / 180);
    caja(calculaExtensionPerfil(t, a, 100, -10, 0.1, COTA_NOMBRE | COTA_DESVIACION, false), -r, -r, r, r, "con textos");
    // Points at or below the clip level get no label: only those above 100 + 1.
    const double y = 5.3 * std::sin(67.5 * PI / 180) + 0.9 * std::sin(67.5 * PI / 180);
    caja(calculaExtensionPerfil(t, a, 100, 1, 0.1, COTA_NOMBRE | COTA_DESVIACION, false), -r, -5, r, y, "recorte");
    // No section past the last assignment: the measured points alone.
    Transversal lejos = medido(250, 5.3, 100, 22.5, 360);
    const double m = 5.3 * std::cos(22.5 * PI / 180);
    caja(calculaExtensionPerfil(lejos, a, 100, -10, 0.1, COTA_NOMBRE | COTA_DESVIACION, false), -m, -m, m, m,
         "sin seccion");
    // The section's reference point R counts where it stands (at E's level).
    AsignacionSecciones conR = asignaciones(circuloDeCuartos(5), {-7, -6, 0});
    caja(calculaExtensionPerfil(t, conR, 100, -10, 0.1, 0, false), -7, -5, 5, 5, "punto R");
}

// An open arch is extended downwards to place it on the road; those feet
// (20 m below) stay out of the box unless the outline is closed along the
// road.
TEST(ExtensionPerfil, ArcoAbierto) {
    AsignacionSecciones a = asignaciones(arco(5));
    const Transversal t = medido(150, 5.3, 100, 22.5, 180);
    const Extension e = calculaExtensionPerfil(t, a, 100, -10, 0.1, 0, false);
    caja(e, -5, 0, 5, 5, "abierto");
    const Extension cerrado = calculaExtensionPerfil(t, a, 100, -10, 0.1, 0, true);
    EXPECT_NEAR(cerrado.ymax, 5, 1e-6);
    EXPECT_LT(cerrado.ymin, 1e-6);
    EXPECT_GT(cerrado.ymin, -1.0);
}

// The first section: walls at offsets 5 and 15 from 100 to 108, centred on
// (10, 104); the second 0.5 outside it. Every label " +0.500" (7 characters
// of 0.1) stands outwards of its point in the moved frame.
TEST(ExtensionPerfil, Comparacion) {
    Transversal t1, t2;
    t1.setPK(10);
    t2.setPK(10);
    for (auto [o, z] : {std::pair{5.0, 100.0}, {5.0, 108.0}, {15.0, 108.0}, {15.0, 100.0}})
        t1.anadePunto({o, z, ""});
    for (auto [o, z] : {std::pair{4.5, 102.0}, {4.5, 106.0}, {8.0, 108.5}, {12.0, 108.5}, {15.5, 106.0}, {15.5, 102.0}})
        t2.anadePunto({o, z, ""});
    caja(calculaExtensionComparacion(t1, t2, 0.1, 0), -5.5, -4, 5.5, 4.5, "sin textos");
    caja(calculaExtensionComparacion(t1, t2, 0.1, COTA_DESVIACION), -6.2, -4, 6.2, 5.2, "con textos");
}

}  // namespace galerix
