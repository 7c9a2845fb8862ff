// The profile drawing dialog in a real window, on the example tunnel with
// three measured profiles: the live count shown, the format and scale
// changed by the user, and its picture (QUORVEL_CAPTURA_DIALOGOS keeps it).
#include "tunnel/base/tests/ayuda_galerix.h"
#include "host/wx/dialogo_wx.h"
#include "platform/texto.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/ordenes/dialogo_dibujar_perfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace galerix;
namespace fs = std::filesystem;

TEST(DialogoPerfilesVentana, CuentaLasHojasYSeRetrata) {
    pruebas_galerix::Instalacion inst;
    for (const char* c : {"datos", "bloques"})
        fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/" + c, inst.instalacion + "/" + c,
                 fs::copy_options::recursive);
    const char* destino = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    const std::string fotos = destino ? destino : inst.dir.ruta();
    const std::string obra = inst.dir / "obra";
    fs::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, fs::copy_options::recursive);
    std::string tra;
    for (double pk : {150.0, 200.0, 250.0}) {
        const double z = 642.35 + (654.15 - 642.35) * pk / 520;
        for (double o : {-4.0, -2.0, 0.0, 2.0, 4.0})
            tra += plataforma::formatea("%0.3lf\t%0.3lf\t%0.3lf\t%d PIQ\n", pk, o, z + 1.5 + std::sqrt(26 - o * o), 7);
    }
    pruebas::escribeTexto(obra + "/medidos.tra", tra);
    Proyecto& p = getProyecto();
    Avisos avisos;
    ASSERT_TRUE(p.abre(obra + "/variante.prj", avisos));

    // The user's steps: the counts of the continuous layout and of A3
    // sheets at 1:100, which the settings keep for the next time.
    anfitrion::ConductorWx wx;
    for (const char* t : {"espera fichero medidos.tra", "espera numPerfiles 3", "pon escala 8", "pon dimpapel 0",
                          "espera numHojas 1 (3x1)", "pon dimpapel 2", "espera numHojas 2 (1x2)"}) {
        anfitrion::PasoDialogo paso;
        ASSERT_TRUE(anfitrion::leePasoDialogo(t, paso)) << t;
        wx.anadePaso("DibujarPerfiles2", paso);
    }
    anfitrion::dialogos().fijaConductor(&wx);
    DialogoDibujarPerfiles d;
    d.ficheroPerfiles = obra + "/medidos.tra";
    d.pkInicialEje = 0;
    d.pkFinalEje = 2016.777;
    EXPECT_EQ(d.muestra(), 0);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    // Opened again as it was left, and pictured.
    anfitrion::ConductorWx foto;
    foto.fijaCaptura(fotos + "/DibujarPerfiles2.png");
    anfitrion::dialogos().fijaConductor(&foto);
    DialogoDibujarPerfiles otra;
    otra.ficheroPerfiles = obra + "/medidos.tra";
    otra.pkInicialEje = 0;
    otra.pkFinalEje = 2016.777;
    EXPECT_EQ(otra.muestra(), 0);
    anfitrion::dialogos().fijaConductor(nullptr);
    p.borra();
    EXPECT_TRUE(fs::exists(fotos + "/DibujarPerfiles2.png"));
}
