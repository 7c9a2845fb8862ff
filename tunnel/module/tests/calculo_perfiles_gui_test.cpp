// The profile calculation dialog in a real window: the values it starts
// with, a refused interval, the tolerance switched off by the manual mode,
// the accepted values in the settings and the project
// (QUORVEL_CAPTURA_DIALOGOS keeps the picture).
#include "ayuda_ventanas.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/module/modulo/dialogo_perfiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace galerix;
using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

class CalculoPerfilesVentana : public VentanaConObra {};

}  // namespace

TEST_F(CalculoPerfilesVentana, ValoresDelDialogo) {
    // Its picture, as it opens on the example project with an output file.
    anfitrion::ConductorWx foto;
    foto.fijaCaptura(fotos + "/CalculaPerfiles.png");
    anfitrion::dialogos().fijaConductor(&foto);
    DialogoCalculaPerfiles primero;
    primero.ficheroPerfiles = obra + "/medidos.tra";
    EXPECT_EQ(primero.muestra(), 0);
    EXPECT_TRUE(fs::exists(fotos + "/CalculaPerfiles.png"));

    anfitrion::ConductorWx wx;
    anadePasos(wx, "CalculaPerfiles",
               {"espera pkinicial 0.000", "espera pkfinal 2016.778", "espera intervalopk 10.000", "espera redondeaPk 1",
                "espera ficheroPerfiles medidos.tra", "pon intervalopk 0", "pulsa aceptar", "pon intervalopk 5",
                "pon pkinicial 120", "pon perfilesmanuales 1", "pon cerrado 1", "pulsa aceptar"});
    anfitrion::dialogos().fijaConductor(&wx);
    DialogoCalculaPerfiles d;
    d.ficheroPerfiles = obra + "/medidos.tra";
    EXPECT_EQ(d.muestra(), 1);
    anfitrion::dialogos().fijaConductor(nullptr);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    const std::string texto = inst.interfaz.texto();
    EXPECT_NE(texto.find("ALERTA: El intervalo de P.K. debe ser mayor que cero."), std::string::npos) << texto;
    EXPECT_DOUBLE_EQ(d.intervaloPk, 5.0);
    EXPECT_DOUBLE_EQ(d.pkInicial, 120.0);
    EXPECT_DOUBLE_EQ(d.toleranciaPk, 0.5);
    EXPECT_EQ(d.perfilesManuales, 1);
    EXPECT_EQ(d.perfilCerrado, 1);
    // Kept for the next run, and in the project.
    DialogoCalculaPerfiles siguiente;
    EXPECT_DOUBLE_EQ(siguiente.intervaloPk, 5.0);
    EXPECT_DOUBLE_EQ(siguiente.pkInicial, 120.0);
    EXPECT_EQ(siguiente.perfilesManuales, 1);
    EXPECT_EQ(siguiente.ficheroPerfiles, obra + "/medidos.tra");
    Proyecto leido;
    ASSERT_TRUE(leido.abre(obra + "/variante.prj"));
    EXPECT_EQ(leido.ficheros[FP_MODIFICADO], obra + "/medidos.tra");
    EXPECT_EQ(leido.ficheros[FP_TRA1], obra + "/medidos.tra");
}
