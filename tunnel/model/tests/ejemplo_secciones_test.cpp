// The example tunnel's section library and assignment (ejemplos/tunel) are
// what our writers write for the shapes built here: a closed horseshoe, a
// larger one of the same make (so that the stretch between them changes
// gradually), and an arch open to the road. With QUORVEL_REGENERA_EJEMPLOS=1
// the test writes the example files instead of comparing them.
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/proyecto.h"

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace galerix {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double GON = 200.0 / PI;

void anade(Eje& e, double x, double y, double azimutRad, double radio) {
    VerticeEje v;
    const int n = e.getNumElementos();
    if (n > 0) {
        const VerticeEje& a = e[n - 1];
        v.PK = a.PK + a.longitud;
    }
    v.X = x;
    v.Y = y;
    v.azimut = std::fmod(azimutRad * GON + 400.0, 400.0);
    v.radio = radio;
    v.tipo = radio != 0.0 ? 1 : 0;
    e.anade(v);
}

void longitud(Eje& e, double l) { e[e.getNumElementos() - 1].longitud = l; }

// A horseshoe scaled by k, clockwise from the left springing: crown in two
// quarters of radius 5k about the origin, right wall down 2k, invert of
// radius 13k (sagitta k), left wall up to the start.
Eje herradura(double k) {
    Eje e;
    const double r = 5.0 * k, pared = 2.0 * k, ri = 13.0 * k;
    const double mitad = std::asin(5.0 / 13.0);
    anade(e, -r, 0.0, 0.0, r);
    longitud(e, r * PI / 2.0);
    anade(e, 0.0, r, PI / 2.0, r);
    longitud(e, r * PI / 2.0);
    anade(e, r, 0.0, PI, 0.0);
    longitud(e, pared);
    anade(e, r, -pared, PI + PI / 2.0 - mitad, ri);
    longitud(e, ri * 2.0 * mitad);
    anade(e, -r, -pared, 0.0, 0.0);
    longitud(e, pared);
    anade(e, -r, 0.0, 0.0, 0.0);
    return e;
}

// An arch open to the road: left wall up 2, half circle of radius 4 in two
// quarters, right wall down.
Eje boveda() {
    Eje e;
    anade(e, -4.0, -2.0, 0.0, 0.0);
    longitud(e, 2.0);
    anade(e, -4.0, 0.0, 0.0, 4.0);
    longitud(e, 2.0 * PI);
    anade(e, 0.0, 4.0, PI / 2.0, 4.0);
    longitud(e, 2.0 * PI);
    anade(e, 4.0, 0.0, PI, 0.0);
    longitud(e, 2.0);
    anade(e, 4.0, -2.0, PI, 0.0);
    return e;
}

SeccionTunel seccion(const char* nombre, const Eje& contorno, double rasante, int modo) {
    SeccionTunel s;
    s.nombre = nombre;
    s.tipo = SeccionTunel::COMPLEJA;
    s.espesor = 0.3;
    s.E = Punto3D(0.0, rasante);
    s.R = Punto3D(-1.75, rasante);
    s.P = Punto3D(0.0, rasante);
    double clave = contorno[0].Y;  // the crown: the highest vertex
    for (int i = 1; i < contorno.getNumElementos(); ++i)
        clave = std::max(clave, contorno[i].Y);
    s.dVClaveARasante = clave - rasante;
    s.modo = modo;
    s.setContorno(contorno);
    return s;
}

AsignacionSeccion asignacion(double pk, const char* nombre, double longitud = 0.0, double angulo = 0.0) {
    AsignacionSeccion a;
    a.pk = pk;
    a.nombre = nombre;
    a.longitudParaguas = longitud;
    a.anguloParaguas = angulo;
    return a;
}

}  // namespace

TEST(EjemploDelTunel, LoEscribenNuestrosEscritores) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal carpeta;
    AsignacionSecciones l;
    BibliotecaSecciones& b = l.getBiblioteca();
    ASSERT_TRUE(b.inserta(seccion("S1", herradura(1.0), -1.5, SeccionTunel::D_FIJA_CLAVE_RASANTE)));
    ASSERT_TRUE(b.inserta(seccion("S2", boveda(), -1.5, SeccionTunel::BASCULAR_SECCION)));
    ASSERT_TRUE(b.inserta(seccion("S3", herradura(1.1), -1.65, SeccionTunel::D_FIJA_CLAVE_RASANTE)));
    EXPECT_TRUE(b.getSeccion(0).getCerrada());
    EXPECT_FALSE(b.getSeccion(1).getCerrada());
    EXPECT_TRUE(b.getSeccion(2).getCerrada());
    // S1 up to 400, from S1 to S3 gradually up to 600, S3 with an umbrella
    // of 12 m at 6 degrees up to 900, then the arch to the end of the axis.
    for (const AsignacionSeccion& a : {asignacion(100, "S1"), asignacion(400, "S1"), asignacion(600, "S3"),
                                       asignacion(900, "S3", 12, 6), asignacion(2016.778, "S2")})
        ASSERT_TRUE(l.inserta(a));

    const std::string tnl = std::string(QUORVEL_EJEMPLOS) + "/tunel/variante.tnl";
    const std::string asg = std::string(QUORVEL_EJEMPLOS) + "/tunel/variante.asg";
    const char* regenera = std::getenv("QUORVEL_REGENERA_EJEMPLOS");
    if (regenera != nullptr && std::string(regenera) == "1") {
        ASSERT_TRUE(b.escribe(tnl));
        ASSERT_EQ(l.escribe(asg), 1);
    }
    ASSERT_TRUE(b.escribe(carpeta / "v.tnl"));
    ASSERT_EQ(l.escribe(carpeta / "v.asg"), 1);
    EXPECT_EQ(pruebas::leeTexto(carpeta / "v.tnl"), pruebas::leeTexto(tnl));
    EXPECT_EQ(pruebas::leeTexto(carpeta / "v.asg"), pruebas::leeTexto(asg));

    // Read as a command reads them, through the example project: every
    // assignment's section is there.
    getProyecto().borra();
    Avisos avisos;
    ASSERT_TRUE(getProyecto().abre(std::string(QUORVEL_EJEMPLOS) + "/tunel/variante.prj", avisos));
    EXPECT_TRUE(avisos.empty());
    AsignacionSecciones leida;
    getProyecto().borra();
    EXPECT_EQ(leida.getNumAsignaciones(), 5);
    EXPECT_EQ(leida.getBiblioteca().getNumSecciones(), 3);
    EXPECT_EQ(leida.getNombreSeccion(500), "S3");
    EXPECT_TRUE(leida.getBiblioteca().getSeccion(0).getCerrada());
    EXPECT_EQ(leida.getBiblioteca().getSeccion(1).modo, SeccionTunel::BASCULAR_SECCION);
}

}  // namespace galerix
