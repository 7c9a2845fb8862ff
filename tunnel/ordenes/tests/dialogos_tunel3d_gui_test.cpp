// "DibujarPerfiles3D" in a real window: a stored chainage range is shown
// instead of the axis's, the values typed are handed back and stored, and
// its picture is taken (QUORVEL_CAPTURA_DIALOGOS keeps it).
#include "ayuda_ventanas.h"
#include "roadlib/configuracion.h"
#include "tunnel/ordenes/dialogos_tunel3d.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace galerix;
using namespace pruebas_galerix;

TEST(DialogoTunel3DVentana, MuestraGuardaYSeRetrata) {
    pruebas_galerix::Instalacion inst;
    const std::string fotos = carpetaFotos(inst);
    RealConf("Tunel", "PkInicial", 0, 0, 0).setValor(0);
    RealConf("Tunel", "PkFinal", 0, 0, 0).setValor(500);

    anfitrion::ConductorWx wx;
    anadePasos(wx, "DibujarPerfiles3D",
               {"espera pkinicial 0.000", "espera pkfinal 500.000", "espera intervalo 0.500", "espera puntosmed 1",
                "espera perfilesteo 0", "pon pkfinal 420", "pon intervalo 0.25", "pon perfilesteo 1", "pon puntosteo 0",
                "pulsa aceptar"});
    anfitrion::dialogos().fijaConductor(&wx);
    DialogoDibujarPerfiles3D d;
    d.pkInicial = 100;  // the axis range, not shown: a range is stored
    d.pkFinal = 2000;
    EXPECT_EQ(d.muestra(), 1);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    EXPECT_EQ(d.pkInicial, 0);
    EXPECT_EQ(d.pkFinal, 420);
    EXPECT_EQ(d.intervaloLongitudinal, 0.25);
    // Measured points and profiles, theoretical profiles; never the measured lines.
    EXPECT_EQ(d.elementos, 1 | 2 | 16);
    EXPECT_EQ(RealConf("Tunel", "PkFinal", 0, 0, 0).getValor(), 420);
    EXPECT_EQ(EnteroConf("Tunel", "DibujarPuntosTeo", 1, 0, 0).getValor(), 0);

    // Its picture, with manual profiles (the tolerance disabled).
    EnteroConf("Tunel", "PerfilesManuales", 0, 0, 0).setValor(1);
    anfitrion::ConductorWx foto;
    foto.fijaCaptura(fotos + "/DibujarPerfiles3D.png");
    anfitrion::dialogos().fijaConductor(&foto);
    DialogoDibujarPerfiles3D otro;
    EXPECT_EQ(otro.muestra(), 0);
    anfitrion::dialogos().fijaConductor(nullptr);
    EXPECT_TRUE(std::filesystem::exists(fotos + "/DibujarPerfiles3D.png"));
    // Cancelled: the settings as they were.
    EXPECT_EQ(RealConf("Tunel", "PkFinal", 0, 0, 0).getValor(), 420);
}
