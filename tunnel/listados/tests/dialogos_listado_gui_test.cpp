// The destination dialog and the field choice of a listing in real windows,
// with their pictures (QUORVEL_CAPTURA_DIALOGOS keeps them).
#include "host/dialogos.h"
#include "host/procesos.h"
#include "host/wx/dialogo_wx.h"
#include "tunnel/listados/listado.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/tests/ayuda_galerix.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace galerix;

namespace {

// Sends a listing of one row through the framework, which is what brings up the destination
// dialog. The listing is declared last, so it ends before the output and the fields it points to.
void listado() {
    Vector<Campo> c;
    for (const char* t : {"Punto", "P.K.", "Desp.", "Dif. Cota", "Código"})
        c.anade(Campo(t, 8, "%s", CAMPO_TEXTO, ALINEA_DERECHA, true));
    SalidaListado s("Listado de puntos");
    Listado l(nullptr, &c, &s, nullptr);
    for (int i = 0; i < 4; ++i)
        c[i].setTexto("1.000");
    l.anadeFila();
}

}  // namespace

TEST(DialogosListado, EnVentanas) {
    pruebas_galerix::Instalacion inst;
    const char* carpeta = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    // With the variable unset the pictures go to the temporary installation's folder.
    std::string dir = carpeta ? carpeta : inst.dir.ruta();
    std::string destino = inst.dir / "listado.txt";
    // The destination dialog as it opens, cancelled.
    {
        anfitrion::ConductorWx c;
        c.fijaCaptura(dir + "/listado51.png");
        anfitrion::dialogos().fijaConductor(&c);
        listado();
        // The conductor is a local, so the dialogs must let go of it before the block ends.
        anfitrion::dialogos().fijaConductor(nullptr);
        EXPECT_TRUE(c.fallos().empty());
        EXPECT_FALSE(std::filesystem::exists(destino));
    }
    // The field choice opened from it, then a text file accepted.
    {
        anfitrion::ConductorWx c;
        c.fijaCaptura(dir + "/camposlistado.png");
        // The steps are played in this order, and all of them belong to listado51. The field
        // choice that "pulsa campos" opens has none of its own, so "pulsa aceptar" answers the
        // destination dialog once it is back.
        for (const std::string& t :
             std::vector<std::string>{"pon titulo Túnel de Vilanova", "pon destino fich", "pon fichero " + destino,
                                      "pulsa campos", "pulsa aceptar"}) {
            anfitrion::PasoDialogo p;
            ASSERT_TRUE(anfitrion::leePasoDialogo(t, p));
            c.anadePaso("listado51", p);
        }
        anfitrion::dialogos().fijaConductor(&c);
        listado();
        anfitrion::dialogos().fijaConductor(nullptr);
        // The message is evaluated only when the check fails, so the first element is never read
        // from an empty list.
        EXPECT_TRUE(c.fallos().empty()) << c.fallos()[0];
        EXPECT_NE(pruebas::leeTexto(destino).find("Túnel de Vilanova"), std::string::npos);
    }
    std::string colores;
    // The format asks for the number of distinct colours; more than 8 tells a drawn dialog from a
    // blank picture. Where identify cannot run, the check is skipped.
    if (anfitrion::ejecutaPrograma({"/usr/bin/identify", "-format", "%k", dir + "/listado51.png"}, &colores) == 0) {
        EXPECT_GT(std::atoi(colores.c_str()), 8);
    }
}

// With a project current, the text file proposed (no file chosen) lies in the
// project's folder, and accepting writes it there and says so.
TEST(DialogosListado, FicheroPropuestoJuntoAlProyecto) {
    pruebas_galerix::Instalacion inst;
    const char* carpeta = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    std::string dir = carpeta ? carpeta : inst.dir.ruta();
    std::filesystem::create_directories(inst.dir / "obra");
    getProyecto().ruta = inst.dir / "obra/tunel.prj";
    // A file remembered from an earlier listing would be proposed instead of the one beside the
    // project.
    ultimoFicheroDestino().clear();
    const std::string esperado = inst.dir / ("obra/" + getNombreDibujo() + ".PRN");
    {
        // Its picture, then cancelled: nothing written.
        anfitrion::ConductorWx c;
        c.fijaCaptura(dir + "/listado51_proyecto.png");
        anfitrion::dialogos().fijaConductor(&c);
        listado();
        anfitrion::dialogos().fijaConductor(nullptr);
        EXPECT_FALSE(std::filesystem::exists(esperado));
    }
    anfitrion::ConductorWx c;
    // The proposed path is checked before anything is changed. No step sets a file, so accepting
    // must write to that very path.
    for (const std::string& t :
         std::vector<std::string>{"espera fichero " + esperado, "pon destino fich", "pulsa aceptar"}) {
        anfitrion::PasoDialogo p;
        ASSERT_TRUE(anfitrion::leePasoDialogo(t, p)) << t;
        c.anadePaso("listado51", p);
    }
    anfitrion::dialogos().fijaConductor(&c);
    listado();
    anfitrion::dialogos().fijaConductor(nullptr);
    // The project is shared by the whole process, so it is cleared before later tests can find it
    // current.
    getProyecto().borra();
    EXPECT_TRUE(c.fallos().empty()) << c.fallos()[0];
    // No title is set in this test, so the text looked for is the description that listado() gives
    // its output.
    EXPECT_NE(pruebas::leeTexto(esperado).find("Listado de puntos"), std::string::npos);
    EXPECT_NE(inst.interfaz.texto().find("Listado guardado en " + esperado), std::string::npos)
        << inst.interfaz.texto();
}
