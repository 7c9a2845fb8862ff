// The project dialogs in real windows: the user's steps in "Proyectos" write
// the project, and both dialogs show what the project holds
// (QUORVEL_CAPTURA_DIALOGOS keeps the pictures).
#include "ayuda_ventanas.h"
#include "tunnel/ordenes/dialogos_proyecto.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace galerix;
using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

class DialogosProyectoVentana : public VentanaConObra {};

}  // namespace

TEST_F(DialogosProyectoVentana, EditaYMuestraElProyecto) {
    const Proyecto& p = getProyecto();

    // "Proyectos": the files shown, the title typed, accepted.
    anfitrion::ConductorWx wx;
    anadePasos(wx, "Proyectos",
               {"espera nomfeje variante.eje", "espera nomfrasante variante.ras", "espera nomfsecciones variante.tnl",
                "pon nombreProyecto Variante de Somosierra", "pon autor Ana Ruiz", "pulsa aceptar"});
    anfitrion::dialogos().fijaConductor(&wx);
    DialogoProyectos d(1);
    d.ficheros = p.ficheros;
    EXPECT_EQ(d.muestra(), 1);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    EXPECT_EQ(pruebas::leeTexto(obra + "/variante.inf"), "Variante de Somosierra\nAna Ruiz\n");
    // Its picture, then closed by the window: nothing is written.
    anfitrion::ConductorWx foto;
    foto.fijaCaptura(fotos + "/Proyectos-proyecto.png");
    anfitrion::dialogos().fijaConductor(&foto);
    DialogoProyectos otra(1);
    otra.ficheros = p.ficheros;
    otra.titulo = "Otro";
    otra.autor = "Otro";
    EXPECT_EQ(otra.muestra(), 0);
    EXPECT_EQ(pruebas::leeTexto(obra + "/variante.inf"), "Variante de Somosierra\nAna Ruiz\n");

    // "Informacion": the axis and its chainage range.
    anfitrion::ConductorWx info;
    anadePasos(info, "Informacion", {"espera pkInicialEje 0.000", "espera pkFinalRasante 2016.777", "pulsa accept"});
    anfitrion::dialogos().fijaConductor(&info);
    EXPECT_EQ(DialogoInformacion().muestra(), 1);
    EXPECT_TRUE(info.fallos().empty()) << info.fallos()[0];
    anfitrion::ConductorWx fotoInfo;
    fotoInfo.fijaCaptura(fotos + "/Informacion.png");
    anfitrion::dialogos().fijaConductor(&fotoInfo);
    EXPECT_EQ(DialogoInformacion().muestra(), 0);
    anfitrion::dialogos().fijaConductor(nullptr);
    EXPECT_TRUE(fs::exists(fotos + "/Informacion.png"));
}
