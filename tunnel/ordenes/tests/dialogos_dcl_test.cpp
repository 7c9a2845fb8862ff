// The plug-in's dialogs through the host with a scripted user: the position
// kept between runs, the tile actions and their errors, help, the dialog
// file that cannot be found and the action recorder's warning.
#include "tunnel/base/tests/ayuda_modulo.h"
#include "tunnel/base/tests/dcl_prueba.h"

#include <fstream>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {


class DialogosDCL : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        pruebas::escribeTexto(inst + "/support/Tuneles.dcl", pruebas_galerix::kTuneles);
        fs::create_directories(inst + "/help");
        // The map as a text editor on another system may leave it.
        pruebas::escribeTexto(inst + "/help/Tuneles.txt", "\xEF\xBB\xBFOtra=otra\r\nproyectos = proyectos\r\n");
    }
    std::string posicion(const char* eje) {
        return leeRegistro("Software\\Quorvel\\XkeGalerix\\Config\\Dialogos", std::string("tuneles_proyectos_") + eje);
    }
};

}  // namespace

// Moved and accepted, the dialog keeps its place; opened again it comes up
// there (closed without moving, the same place is kept, not the centre).
// Only the accepted dialog gives its values; a real that is not finite shows "-".
TEST_F(DialogosDCL, ReabreDondeSeDejoYSoloAceptadoDaSusValores) {
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_DIALOGO\n"
        "dialogo Proyectos espera area -\n"
        "dialogo Proyectos espera radio 5.500\n"
        "dialogo Proyectos mueve 120 80\n"
        "dialogo Proyectos pon nombre Túnel Norte\n"
        "dialogo Proyectos pon radio 6.25\n"
        "dialogo Proyectos pulsa accept\n"
        "orden KVR5_PRUEBA_DIALOGO\n"
        "dialogo Proyectos pon nombre descartado\n"
        "dialogo Proyectos pulsa cancel\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: nivel 0 ejecuta=5100 estado=1 abiertos=1\nIMPRIME: datos Túnel Norte 6.250\n"))
        << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: nivel 0 ejecuta=5100 estado=0 abiertos=1\nIMPRIME: datos original 5.500\n")) << t;
    EXPECT_EQ(posicion("x"), "120");
    EXPECT_EQ(posicion("y"), "80");

    // A long text (a path, a title) is read whole, up to 999 characters.
    std::string largo;
    for (int i = 0; i < 120; ++i)
        largo += "túnel";
    t = ejecuta(
        "orden KVR5_PRUEBA_DIALOGO\n"
        "dialogo Proyectos pon nombre " +
        largo + largo +
        "\n"
        "dialogo Proyectos pulsa accept\n");
    EXPECT_EQ(posicion("x"), "120") << t;
    EXPECT_EQ(posicion("y"), "80") << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: caracteres 999\n")) << t;
}

// The same key bound twice appends; with a null pointer the first entry takes
// the new function; past 50 actions nothing is bound.
TEST_F(DialogosDCL, AccionesAnadidasYReemplazadas) {
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_ACCIONES\n"
        "dialogo Proyectos pon nombre A\n"
        "dialogo Proyectos pulsa cancel\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: acciones 2\nIMPRIME: acciones 2\n")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: acciones 50, una más -5001\n")) << t;
    // The host keeps the last binding of the key: the second entry's pointer
    // with the function now in the first.
    EXPECT_TRUE(contiene(t, "IMPRIME: nombre segundo A\n")) << t;
    EXPECT_FALSE(contiene(t, "nombre primero")) << t;
    EXPECT_FALSE(contiene(t, "QUIT")) << t;
}

// An error inside a tile action of a nested dialog: the alert, the support
// dialog, both levels closed with status 0, the command ended normally and the
// data left as it was. An unexpected failure is stopped in the same place.
TEST_F(DialogosDCL, ErrorEnUnaAccionCierraTodoSinGuardar) {
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_DIALOGO\n"
        "dialogo Proyectos pon nombre a medias\n"
        "dialogo Proyectos pulsa anidar\n"
        "dialogo Proyectos pulsa error\n"
        "dialogo alert2 pulsa accept\n"
        "orden KVR5_PRUEBA_DIALOGO\n"
        "dialogo Proyectos pulsa revienta\n"
        "dialogo alert2 pulsa accept\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t,
                         "ALERTA: ERROR: fallo en el diálogo\n"
                         "DIALOGO alert2 abierto\n"))
        << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: nivel 1 ejecuta=5100 estado=0")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: nivel 0 ejecuta=5100 estado=0 abiertos=1\nIMPRIME: datos original 5.500\n")) << t;
    EXPECT_EQ(cuenta(t, "IMPRIME: datos original 5.500\n"), 2u) << t;
    EXPECT_EQ(cuenta(t, "DIALOGO alert2 abierto"), 2u) << t;
    EXPECT_FALSE(contiene(t, "FALLO")) << t;
    EXPECT_FALSE(contiene(t, "sin más pasos")) << t;
}

// Help: a key with a line in the map opens its topic; one without opens the
// help file at its first context; the 21st nested dialog's button does nothing.
TEST_F(DialogosDCL, Ayuda) {
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_DIALOGO\n"
        "dialogo Proyectos pulsa ayuda\n"
        "dialogo Proyectos pulsa cancel\n"
        "orden KVR5_PRUEBA_SOPORTE\n"
        "dialogo alert2 pulsa ayuda\n"
        "dialogo alert2 pulsa accept\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "AYUDA " + inst + "/help/proyectos.html proyectos\n")) << t;
    EXPECT_TRUE(contiene(t, "AYUDA " + inst + "/help/comun.html 1\n")) << t;

    std::string guion = "orden KVR5_PRUEBA_DIALOGO\n";
    for (int i = 0; i < 20; ++i)
        guion += "dialogo Proyectos pulsa anidar\n";
    guion += "dialogo Proyectos pulsa ayuda\n";
    for (int i = 0; i < 21; ++i)
        guion += "dialogo Proyectos pulsa cancel\n";
    t = ejecuta(guion);
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: nivel 20 ejecuta=5100 estado=0 abiertos=21\n")) << t;
    EXPECT_FALSE(contiene(t, "AYUDA")) << t;
    EXPECT_EQ(cuenta(t, "DIALOGO Proyectos abierto"), 21u) << t;
}

// A dialog file that is nowhere: the module's file dialog asks for it,
// starting in the current folder; cancelled, or answered with a file that
// is not there, the alert names it and nothing runs; chosen, the dialog runs
// from that file.
TEST_F(DialogosDCL, FicheroPerdido) {
    // A folder remembered from earlier work is not where the dialog opens.
    escribeRegistro("Software\\Quorvel\\XkeGalerix\\Config\\General", "UltimoDirectorio",
                    plataforma::ValorRegistro::texto(inst));
    std::string t = ejecuta("orden KVR5_PRUEBA_DIALOGO_PERDIDO\ncancela\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "FICHERO abrir: Buscar el fichero de diálogos Perdido | *.dcl [*.dcl] | ")) << t;
    EXPECT_TRUE(contiene(t, " | inicial \nFICHERO -> cancelado\n")) << t;
    EXPECT_TRUE(contiene(t,
                         "FICHERO -> cancelado\n"
                         "ALERTA: No se ha elegido el fichero de diálogos Perdido.\n"
                         "IMPRIME: perdido ejecuta=0 estado=0\n"))
        << t;
    EXPECT_FALSE(contiene(t, "DIALOGO Proyectos")) << t;

    t = ejecuta("orden KVR5_PRUEBA_DIALOGO_PERDIDO\nfichero " + inst + "/elegido/Otro.dcl\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t,
                         "ALERTA: No se ha elegido el fichero de diálogos Perdido.\n"
                         "IMPRIME: perdido ejecuta=0 estado=0\n"))
        << t;

    fs::create_directories(inst + "/elegido");
    pruebas::escribeTexto(inst + "/elegido/Otro.dcl", pruebas_galerix::kTuneles);
    t = ejecuta(
        "orden KVR5_PRUEBA_DIALOGO_PERDIDO\n"
        "fichero " +
        inst +
        "/elegido/Otro.dcl\n"
        "dialogo Proyectos pulsa accept\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_TRUE(contiene(t, "FICHERO -> " + inst + "/elegido/Otro.dcl\n")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO Proyectos cerrado: estado 1\nIMPRIME: perdido ejecuta=5100 estado=1\n")) << t;
}

// With the action recorder of release 17.2 recording, the warning comes first.
TEST_F(DialogosDCL, AvisoDeLaGrabadora) {
    std::string t = ejecuta(
        "fija-variable ACADVER 17.2s (LMS Tech)\n"
        "fija-variable ACTRECORDERSTATE 1\n"
        "orden KVR5_PRUEBA_DIALOGO\n"
        "dialogo Proyectos pulsa cancel\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t,
                         "AVISO [Grabadora de acciones]: La grabadora de acciones está grabando. Las órdenes de "
                         "túneles no se graban: detenga la grabación antes de usarlas.\n"
                         "DIALOGO Proyectos abierto\n"))
        << t;
    t = ejecuta(
        "fija-variable ACADVER 18.0s (LMS Tech)\n"
        "fija-variable ACTRECORDERSTATE 1\n"
        "orden KVR5_PRUEBA_DIALOGO\n");
    EXPECT_FALSE(contiene(t, "AVISO")) << t;
}

// Unloaded and loaded again (by the next command typed), the module starts
// afresh, whatever the system kept of its code: no project, nothing on its
// stacks; the limit of nested dialogs still holds.
TEST_F(DialogosDCL, DescargadoYCargadoDeNuevoEmpiezaDeCero) {
    std::string guion =
        "orden KVR5_PRUEBA_FIJA_PROYECTO\n"
        "orden KVR5_PRUEBA_APILA\n"
        "orden KVR5_PRUEBA_PILAS\n"
        "orden KVR5_PRUEBA_DESCARGA\n"
        "orden KVR5_GALERIX_VERSION\n"
        "orden KVR5_PRUEBA_PILAS\n"
        "orden KVR5_PRUEBA_DIALOGO\n";
    for (int i = 0; i < 20; ++i)
        guion += "dialogo Proyectos pulsa anidar\n";
    guion += "dialogo Proyectos pulsa ayuda\n";
    for (int i = 0; i < 21; ++i)
        guion += "dialogo Proyectos pulsa cancel\n";
    std::string t = ejecuta(guion);
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: pilas proyecto=[prueba] variables=1 dialogos=0 ficheros=0\n")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: descarga=1\n")) << t;
    const std::string despues = desde(t, "ORDEN: C:KVR5_GALERIX_VERSION");
    EXPECT_TRUE(contiene(despues, "IMPRIME: Versión")) << t;
    EXPECT_TRUE(contiene(despues, "IMPRIME: pilas proyecto=[] variables=0 dialogos=0 ficheros=0\n")) << t;
    EXPECT_TRUE(contiene(despues, "IMPRIME: nivel 20 ejecuta=5100 estado=0 abiertos=21\n")) << t;
    EXPECT_FALSE(contiene(t, "AYUDA")) << t;
    EXPECT_FALSE(contiene(t, "FALLO")) << t;
}
