// The support dialog that follows an error, in a real window: its texts come
// from the basic catalogue and the user closes it (QUORVEL_CAPTURA_DIALOGOS
// keeps its picture).
#include "tunnel/base/tests/ayuda_galerix.h"
#include "host/procesos.h"
#include "host/wx/dialogo_wx.h"
#include "tunnel/base/error.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace galerix;

// Raises the same error twice, each time with a different driver installed in the host's dialogs.
// The first driver checks a text and presses accept, and its run is judged by its list of failures
// and the host's transcript; the second has no steps and captures the window to a PNG, whose
// colours are then counted.
TEST(DialogoSoporte, TrasUnErrorEnUnaVentana) {
    pruebas_galerix::Instalacion inst;
    const char* destino = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    std::string png = std::string(destino ? destino : inst.dir.ruta()) + "/alert2.png";
    anfitrion::ConductorWx c;
    for (const char* t :
         {"espera texto2 con el dibujo y los ficheros del proyecto con los que se produjo.", "pulsa accept"}) {
        anfitrion::PasoDialogo p;
        ASSERT_TRUE(anfitrion::leePasoDialogo(t, p));
        c.anadePaso("alert2", p);
    }
    // The host gets the address of a local; EXPECT_THROW catches what lanzaError throws, so the
    // reset to null below is still reached.
    anfitrion::dialogos().fijaConductor(&c);
    EXPECT_THROW(lanzaError("No se puede abrir el fichero /obras/túnel/eje.eje"), errorLeve);
    anfitrion::dialogos().fijaConductor(nullptr);
    EXPECT_TRUE(c.fallos().empty()) << c.fallos()[0];
    std::string t = inst.interfaz.texto();
    EXPECT_NE(t.find("ALERTA: ERROR: No se puede abrir el fichero /obras/túnel/eje.eje\n"
                     "DIALOGO alert2 abierto\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("DIALOGO alert2 cerrado: estado 1\n"), std::string::npos) << t;
    // Its picture, taken before it closes.
    anfitrion::ConductorWx foto;
    foto.fijaCaptura(png);
    anfitrion::dialogos().fijaConductor(&foto);
    EXPECT_THROW(lanzaError("No se puede abrir el fichero /obras/túnel/eje.eje"), errorLeve);
    anfitrion::dialogos().fijaConductor(nullptr);
    std::string colores;
    // The %k format prints the number of distinct colours, so a blank picture would give 1 and
    // fail; a non-zero result from identify skips the check.
    if (anfitrion::ejecutaPrograma({"/usr/bin/identify", "-format", "%k", png}, &colores) == 0) {
        EXPECT_GT(std::atoi(colores.c_str()), 8);
    }
}
