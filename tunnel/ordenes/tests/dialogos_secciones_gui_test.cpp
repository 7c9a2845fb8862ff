// The section library and assignment dialogs in real windows: the user's
// steps change the library and the assignments, and each dialog is
// pictured (QUORVEL_CAPTURA_DIALOGOS keeps the pictures).
#include "ayuda_ventanas.h"
#include "tunnel/ordenes/dialogos_asignacion.h"
#include "tunnel/ordenes/dialogos_secciones.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace galerix;
using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

class DialogosSeccionesVentana : public VentanaConObra {};

}  // namespace

TEST_F(DialogosSeccionesVentana, BibliotecaYDefinicion) {
    // "Secciones": a row deleted (the question answered Yes), then "Nueva...".
    anfitrion::ConductorWx wx;
    anadePasos(wx, "Secciones", {"pon listaSecciones 1", "pulsa borrarSeccion", "pulsa nuevaSeccion"});
    anfitrion::dialogos().fijaConductor(&wx);
    DialogoSecciones d;
    ASSERT_EQ(d.biblioteca.getNumSecciones(), 3);
    EXPECT_EQ(d.muestra(), 2);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    ASSERT_EQ(d.biblioteca.getNumSecciones(), 2);
    EXPECT_EQ(d.biblioteca.getSeccion(1).nombre, "S3");
    anfitrion::ConductorWx foto;
    foto.fijaCaptura(fotos + "/Secciones.png");
    anfitrion::dialogos().fijaConductor(&foto);
    EXPECT_EQ(d.muestra(), 0);
    EXPECT_TRUE(fs::exists(fotos + "/Secciones.png"));

    // "DefinirSecciones": the values shown, the mode changed to 2 and a
    // distance typed, accepted.
    DialogoDefinirSecciones def;
    def.cargaSeccion(d.biblioteca.getSeccion(0));
    def.cerrada = 0;
    anfitrion::ConductorWx wx2;
    anadePasos(wx2, "DefinirSecciones",
               {"espera nombre S1", "espera distVClaveARasante 6.500", "espera espesor 0.300", "pon avanzado 2",
                "pon distRectaCurva 1.25", "pulsa aceptar"});
    anfitrion::dialogos().fijaConductor(&wx2);
    EXPECT_EQ(def.muestra(true), 1);
    EXPECT_TRUE(wx2.fallos().empty()) << wx2.fallos()[0];
    EXPECT_EQ(def.modo, 2);
    EXPECT_DOUBLE_EQ(def.distRectaCurva, 1.25);
    // A measuring button closes with its status, keeping what was typed.
    anfitrion::ConductorWx wx4;
    anadePasos(wx4, "DefinirSecciones", {"pon espesor 0.45", "pulsa designarEspesor"});
    anfitrion::dialogos().fijaConductor(&wx4);
    def.modo = 0;
    EXPECT_EQ(def.muestra(true), 5);
    EXPECT_TRUE(wx4.fallos().empty()) << wx4.fallos()[0];
    EXPECT_DOUBLE_EQ(def.espesor, 0.45);
    // Modes 1 and 3 drop the straight-to-curve distance when accepted.
    for (const char* modo : {"pon avanzado 1", "pon avanzado 3"}) {
        def.modo = 2;
        def.distRectaCurva = 1.25;
        anfitrion::ConductorWx wx3;
        anadePasos(wx3, "DefinirSecciones", {"espera distRectaCurva 1.250", modo, "pulsa aceptar"});
        anfitrion::dialogos().fijaConductor(&wx3);
        EXPECT_EQ(def.muestra(true), 1) << modo;
        EXPECT_TRUE(wx3.fallos().empty()) << wx3.fallos()[0];
        EXPECT_EQ(def.modo, modo[13] - '0');
        EXPECT_EQ(def.distRectaCurva, 0.0) << modo;
    }
    def.modo = 0;
    anfitrion::ConductorWx foto2;
    foto2.fijaCaptura(fotos + "/DefinirSecciones.png");
    anfitrion::dialogos().fijaConductor(&foto2);
    EXPECT_EQ(def.muestra(true), 0);
    EXPECT_TRUE(fs::exists(fotos + "/DefinirSecciones.png"));
}

TEST_F(DialogosSeccionesVentana, AsignacionYEdicion) {
    // A new assignment of S2 at 1500, accepted: the file holds it in order.
    anfitrion::ConductorWx wx;
    anadePasos(wx, "AsignaSecciones",
               {"espera pkFinal 2016.778", "pon listaSecciones 1", "pon pkFinal 1500", "pulsa insertarAsignacion",
                "pulsa aceptar"});
    anfitrion::dialogos().fijaConductor(&wx);
    EXPECT_EQ(DialogoAsignaSecciones().muestra(), 1);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    EXPECT_EQ(pruebas::leeTexto(obra + "/variante.asg"),
              "100\tS1\n400\tS1\n600\tS3\n900\tS3\t12\t6\n1500\tS2\n2016.778\tS2\n");

    // Pictures of both: the list, then the edit of the umbrella's row over it.
    anfitrion::ConductorWx foto;
    foto.fijaCaptura(fotos + "/AsignaSecciones.png");
    anfitrion::dialogos().fijaConductor(&foto);
    EXPECT_EQ(DialogoAsignaSecciones().muestra(), 0);
    EXPECT_TRUE(fs::exists(fotos + "/AsignaSecciones.png"));
    anfitrion::ConductorWx foto2;
    foto2.fijaCaptura(fotos + "/EditaAsignacion.png");
    anadePasos(foto2, "AsignaSecciones", {"pon listaAsignaciones 3", "pulsa editarAsignacion", "pulsa cancel"});
    anfitrion::dialogos().fijaConductor(&foto2);
    EXPECT_EQ(DialogoAsignaSecciones().muestra(), 0);
    EXPECT_TRUE(fs::exists(fotos + "/EditaAsignacion.png"));
    EXPECT_EQ(pruebas::leeTexto(obra + "/variante.asg"),
              "100\tS1\n400\tS1\n600\tS3\n900\tS3\t12\t6\n1500\tS2\n2016.778\tS2\n");
}
